/*
 * Applies gang settings and gang-copy data to the live state and keeps mGangTable, a lookup table
 * derived from that state, in step with it. New settings go through ApplySettings, which rebuilds
 * the table and, offline, also starts a copy between the members. GangCopy hands the work to
 * CopyGangLinkedGroups, with this object as listener when sending is on; GangMemberCopied then
 * packs a member into the one reused message and delivers it. Whoever changes gang membership in
 * the state must rebuild the table before copying.
 */
#include "mirror/mixing/GangManagerRecipient.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "state/records/GangWireForm.h"
#include "state/live/LiveState.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::size_t kGangParams = 13;
constexpr std::size_t kGangIndices = 256;
constexpr ULONG kDataAt = kParamMessageLength;
// Place of the first member in a settings message: byte 7 + 5 = 12, well inside the 24 bytes that
// EntrypointMessage demands.
constexpr ULONG kFirstMemberAt = kDataAt + 5;

} // namespace

cGangManagerRecipient::cGangManagerRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kGangParams, kGangIndices)
    , mGangCopyMessage(kGangCopyMessageLength, Ov_MT_PARAM)
{
    mGangCopyMessage.mLongForm = 1;
    mGangCopyMessage.Clear();
    mGangCopyMessage[PARAM_BYTE_DEST_AGAIN] = DEST_GANG_MANAGER;
    mGangCopyMessage[PARAM_BYTE_DEST] = DEST_REGISTRY;
    mGangCopyMessage[PARAM_BYTE_PARAM] = PARAM_BASE_GANG;
    // Starts from a valid table without gangs, because RebuildGangTable does nothing while there
    // is no state.
    std::fill(std::begin(mGangTable.gangIndex), std::end(mGangTable.gangIndex), kNVNoGang);
    ::BuildGangMemberLists(mGangTable);
    RebuildGangTable();
}

cGangManagerRecipient::~cGangManagerRecipient() = default;

void cGangManagerRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    const UBYTE param = message[PARAM_BYTE_PARAM];
    if (param == PARAM_GANG_COPY_DATA) {
        // ApplyGangCopyData and the settings decoder get raw pointers into the message, so short
        // messages are dropped here, before listeners hear of them.
        if (message.GetLength() < kGangCopyMessageLength) {
            BRIO_LOG_ERROR("%s - Gang copy data of %u bytes, %u needed: dropped", "cGangManagerRecipient",
                message.GetLength(), unsigned(kGangCopyMessageLength));
            return;
        }
        if (sNVData* state = State())
            ApplyGangCopyData(*state, message[PARAM_BYTE_CHANNEL], message.GetData() + kDataAt,
                message.GetLength() - kDataAt);
    } else if (param == PARAM_GANG_SETTINGS) {
        if (message.GetLength() < kGangSettingsMessageLength) {
            BRIO_LOG_ERROR("%s - Gang settings of %u bytes, %u needed: dropped", "cGangManagerRecipient",
                message.GetLength(), unsigned(kGangSettingsMessageLength));
            return;
        }
        ApplySettings(message);
    }
    // Reached by other parameters too, and also when no state was there to take the data.
    Inform(message, sender);
}

void cGangManagerRecipient::ApplySettings(const cBrioMessage& message)
{
    sNVData* state = State();
    if (!state)
        return;
    const UBYTE gang = message[PARAM_BYTE_CHANNEL];
    sGangSettings settings {};
    ::DeserialiseGangSettings(settings, message.GetData() + kDataAt);
    // Refused settings leave the table as it was, so there is nothing to rebuild or copy.
    if (!ApplyGangSettings(*state, gang, settings))
        return;
    // Must come before the copy below, which takes the member count and the member list from the
    // table.
    RebuildGangTable();
    cBrioSystem* system = GetBrioSystem();
    // Offline nobody else makes the members alike: they take the first member's groups.
    if (system && system->IsOffline() && mGangTable.gangs[gang].memberCount > 1)
        GangCopy(*state, mGangTable, message[kFirstMemberAt], nullptr, true);
}

bool cGangManagerRecipient::SetNVValueForParam(ULONG, UWORD, UBYTE, UBYTE, const void*)
{
    return true;
}

ULONG cGangManagerRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void** data) const
{
    const sNVData* state = State();
    // The result travels through data alone, as a pointer into the live state or null; the
    // returned number is 0 either way.
    if (data)
        *data = (param == PARAM_GANG_SETTINGS && state && channel < kNVGangs) ? &state->gangs[channel] : nullptr;
    return 0;
}

void cGangManagerRecipient::NVUpdate(cBrioMessage& message)
{
    sNVUpdate update;
    if (!DecodeNVUpdate(message, update))
        return;
    // These stages can leave the state with other gangs than the table was built from; the
    // remaining stages keep the table.
    if (update.stage == NV_UPDATE_STAGE_REFRESH || update.stage == NV_UPDATE_STAGE_REFRESH_AFTER
        || update.stage == NV_UPDATE_STAGE_SCENE_RECALLED)
        RebuildGangTable();
}

void cGangManagerRecipient::RebuildGangTable()
{
    if (const sNVData* state = State())
        ::RebuildGangTable(mGangTable, *state);
}

void cGangManagerRecipient::GangCopy(
    sNVData& state, const sGangTable& table, UBYTE source, const uControlSelection* restriction, bool send)
{
    // A snapshot, so that nothing told of a member while it is delivered can change
    // the member list being walked.
    const sGangTable snapshot = table;
    // The listener decides about sending: with null the members change in the given state but no
    // message goes out.
    CopyGangLinkedGroups(state, snapshot, source, restriction, send ? this : nullptr);
}

void cGangManagerRecipient::GangCopy(sNVData& state, UBYTE source, const uControlSelection* restriction, bool send)
{
    GangCopy(state, mGangTable, source, restriction, send);
}

void cGangManagerRecipient::GangMemberCopied(const sNVData& state, unsigned member)
{
    cBrioSystem* system = GetBrioSystem();
    // The packing below writes into the message's own buffer, so its presence and full length are
    // checked first.
    if (!mGangCopyMessage.GetData() || mGangCopyMessage.GetLength() < kGangCopyMessageLength) {
        BRIO_LOG_ERROR("GangCopy: error getting data block\r\n");
        return;
    }
    // The same message serves one member after another, so channel and data are both overwritten
    // before each delivery.
    mGangCopyMessage[PARAM_BYTE_CHANNEL] = UBYTE(member);
    PackGangCopyData(state, member, mGangCopyMessage.GetData() + kDataAt);
    if (system)
        system->DeliverToRecipient(mGangCopyMessage);
}

// The leading :: in this and the following wrappers picks the free function; without it the name
// would find the member itself and recurse without end.
void cGangManagerRecipient::GangSettingsToControlSelection(
    const sGangSettings& gang, uControlSelection& channel, uControlSelection& main, uControlSelection& otherMix)
{
    ::GangSettingsToControlSelection(gang, channel, main, otherMix);
}

void cGangManagerRecipient::BuildGangMemberLists(sGangTable& table)
{
    ::BuildGangMemberLists(table);
}

void cGangManagerRecipient::ClearGangFlags(uGangFlags& flags)
{
    ::ClearGangFlags(flags);
}

void cGangManagerRecipient::SerialiseGangSettings(const sGangSettings& gang, UBYTE* out)
{
    ::SerialiseGangSettings(gang, out);
}

void cGangManagerRecipient::DeserialiseGangSettings(sGangSettings& gang, const UBYTE* in)
{
    ::DeserialiseGangSettings(gang, in);
}

cGangManagerRecipient* GangManagerOfSystem()
{
    cBrioSystem* system = GetBrioSystem();
    // The cast also gives null when the destination holds a recipient of another class, so callers
    // need only one null test.
    return system ? dynamic_cast<cGangManagerRecipient*>(system->GetRecipient(DEST_GANG_MANAGER)) : nullptr;
}
