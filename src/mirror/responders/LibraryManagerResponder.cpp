/*
 * Serves library requests in an offline session. Storing, renaming and overwriting work on a
 * private copy of a library and send it in a stored notice; deleting sends a notice alone. The
 * user libraries themselves are not written here: the recipient acts on the notices. A recall
 * looks the library up and sends its record to the registry destination; for channel libraries the
 * record is first merged with the live channel, and the gang follows last. Some steps also write
 * the live state directly, such as the FX unit's name on storing and the socket preamp on recall.
 */
#include "mirror/responders/LibraryManagerResponder.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "mirror/mixing/GangManagerRecipient.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"
#include "state/records/ControlSelection.h"
#include "state/records/GangSettings.h"
#include "state/library/Library.h"
#include "state/live/LiveState.h"
#include "state/live/ProcessingDefaults.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using R = cLibraryManagerRecipient;

constexpr ULONG kNameAt = kParamMessageLength;
constexpr std::size_t kNameField = kLibraryNameLength + 1; // 16 characters and a zero byte
constexpr UBYTE kHighestStoredFxUnit = 7;
constexpr UBYTE kNoFxRecord = 0xFF; // a stored notice that names no FX record
constexpr UBYTE kLibraryVersion[4] = {1, 6, 1, 1};
constexpr ULONG kStoredLibraryKind = 4;

// The name a request carries from byte 7: at most the 17 bytes of its field and never
// past the end of the message. A name that fills the field without a zero byte comes
// out 17 characters long, which the store refuses.
std::string NameFromMessage(const cBrioMessage& message)
{
    std::string name;
    for (ULONG i = kNameAt; i < message.GetLength() && i < kNameAt + kNameField; ++i) {
        if (message[i] == 0)
            break;
        name.push_back(char(message[i]));
    }
    return name;
}

std::string NameOf(const sLibrary& record)
{
    const char* text = reinterpret_cast<const char*>(record.name);
    // The name field may be filled to the end with no zero byte, so the length is bounded instead
    // of relying on one.
    return std::string(text, strnlen(text, kLibraryNameLength));
}

void CopyBoundedName(UBYTE* to, std::size_t size, const char* name, std::size_t length)
{
    // Zeroing the whole field first removes the tail of a longer old name. A name that fills the
    // field gets no zero byte here, which is why the record has a separate terminator.
    std::memset(to, 0, size);
    std::memcpy(to, name, std::min(length, size));
}

// The selection operation of a channel-form library type.
unsigned SelectionOperation(eLibraryType type)
{
    switch (type) {
    case LIB_INPUTCHANNEL:
    case LIB_MIXCHANNEL: return CS_TYPE_CHANNEL;
    case LIB_PREAMPMODEL: return CS_TYPE_PREAMP_MODEL;
    case LIB_GATE: return CS_TYPE_GATE_AND_SIDECHAIN;
    case LIB_PEQ: return CS_TYPE_PEQ;
    case LIB_GEQ: return CS_TYPE_GEQ;
    case LIB_COMP: return CS_TYPE_COMP_AND_SIDECHAIN;
    default: return 0;
    }
}

// Ganged channels take the recalled groups they link from the channel.
void FollowGang(sNVData& state, UBYTE channel, const uControlSelection& selection)
{
    // A running gang manager does the copy. Without one, a gang table is built from the state for
    // this call alone.
    if (cGangManagerRecipient* gangs = GangManagerOfSystem()) {
        gangs->GangCopy(state, channel, &selection, true);
        return;
    }
    sGangTable table;
    RebuildGangTable(table, state);
    CopyGangLinkedGroups(state, table, channel, &selection);
}

// Prepares the header with a cleared body; the caller writes the serialised record right behind
// the first seven bytes.
cBrioMessage RecallMessage(UBYTE channel, eLibraryType type)
{
    cBrioMessage recall(cLibraryManagerResponder::kReplyLength, Ov_MT_PARAM);
    recall.Clear();
    recall.mLongForm = 1;
    recall[PARAM_BYTE_DEST_AGAIN] = DEST_REGISTRY;
    recall[PARAM_BYTE_DEST] = DEST_REGISTRY;
    recall[PARAM_BYTE_PARAM] = PARAM_BASE_LIB_RECALL;
    recall[PARAM_BYTE_CHANNEL] = channel;
    recall[PARAM_BYTE_MIX] = UBYTE(type);
    return recall;
}

} // namespace

cLibraryManagerResponder::cLibraryManagerResponder()
    : cDestinationResponder(DEST_LIBRARYMANAGER)
{}

cLibraryManagerResponder::~cLibraryManagerResponder() = default;

cLibraryManagerRecipient* cLibraryManagerResponder::Store() const
{
    // Null when the destination has no recipient or one of another type.
    return dynamic_cast<cLibraryManagerRecipient*>(Recipient());
}

void cLibraryManagerResponder::EntrypointMessage(cBrioMessage& message)
{
    if (!IsOffline() || message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    cLibraryManagerRecipient* store = Store();
    // StoreNew, Rename and Overwrite fetch the store again without a test of their own and rely on
    // this one.
    if (!store)
        return;
    switch (message[PARAM_BYTE_PARAM]) {
    case R::PARAM_LIBRARYMANAGER_RECALL_FACTORY_PROC:
    case R::PARAM_LIBRARYMANAGER_RECALL_FACTORY_USER:
    case R::PARAM_LIBRARYMANAGER_RECALL_FACTORY_PATCH:
        // The three requests share one lookup, so the index alone picks the library and the
        // record's own type decides how it is recalled. The lookup function is used only during
        // the call.
        HandleRecallMessage(message, [store](std::size_t i) { return store->FactoryProcLibrary(i); });
        break;
    case R::PARAM_LIBRARYMANAGER_RECALL_USER_PROC:
    case R::PARAM_LIBRARYMANAGER_RECALL_USER_FX:
    case R::PARAM_LIBRARYMANAGER_RECALL_USER_USER:
    case R::PARAM_LIBRARYMANAGER_RECALL_USER_PATCH:
        HandleRecallMessage(message, [store](std::size_t i) { return store->UserLibrary(i); });
        break;
    case R::PARAM_LIBRARYMANAGER_RECALL_FACTORY_FX:
        HandleRecallMessage(message, [store](std::size_t i) { return store->FactoryFxLibrary(i); });
        break;
    case R::PARAM_LIBRARYMANAGER_STORE_NEW: StoreNew(message); break;
    case R::PARAM_LIBRARYMANAGER_RENAME: Rename(message); break;
    case R::PARAM_LIBRARYMANAGER_OVERWRITE: Overwrite(message); break;
    case R::PARAM_LIBRARYMANAGER_DELETE: Delete(message); break;
    default: break;
    }
}

void cLibraryManagerResponder::SendReply(cBrioMessage& reply)
{
    // Without a sender: only the recipient of destination 4 and its subscribers see it.
    SendLocalMessage(reply, nullptr);
}

// Takes the first slot that holds no valid library. The slot is only read: the new record is built
// in a local library and reaches the store through the notice.
void cLibraryManagerResponder::StoreNew(const cBrioMessage& message)
{
    const UBYTE channel = message[PARAM_BYTE_CHANNEL];
    cLibraryManagerRecipient* store = Store();
    cBrioMessage reply;
    for (std::size_t i = 0; i < R::kUserLibraries; ++i) {
        if (store->UserLibrary(i)->IsValid())
            continue;
        cLibrary fresh;
        const std::string name = NameFromMessage(message);
        const bool ok = StoreLibraryFromChannel(&fresh, eLibraryType(message[PARAM_BYTE_MIX]), channel, name.c_str());
        BuildLibraryStoredReply(reply, &fresh, channel, UWORD(i), ok);
        SendReply(reply);
        return;
    }
    // With every slot taken, the notice reports failure and index 0, so the index means something
    // only together with the success byte.
    BuildLibraryStoredReply(reply, nullptr, channel, 0, false);
    SendReply(reply);
}

void cLibraryManagerResponder::Rename(const cBrioMessage& message)
{
    const UWORD index = message.ReadUWORD(PARAM_BYTE_VALUE_LO);
    const cLibrary* library = Store()->UserLibrary(index);
    // The notice carries the renamed copy; the recipient stores it.
    cLibrary renamed = library ? *library : cLibrary();
    const std::string name = NameFromMessage(message);
    // An unknown index passes null here and fails; the failed notice then carries no record, so
    // the empty local library is not sent.
    const bool ok = StoreLibraryName(library ? &renamed : nullptr, name.c_str());
    // A renamed FX library must not rename the FX record the notice would name.
    const UBYTE channel = renamed.Library().type == LIB_FX ? kNoFxRecord : 0;
    cBrioMessage reply;
    BuildLibraryStoredReply(reply, &renamed, channel, index, ok);
    SendReply(reply);
}

void cLibraryManagerResponder::Overwrite(const cBrioMessage& message)
{
    const UBYTE channel = message[PARAM_BYTE_CHANNEL];
    const UWORD index = message.ReadUWORD(PARAM_BYTE_VALUE_LO);
    cBrioMessage reply;
    const cLibrary* library = Store()->UserLibrary(index);
    if (!library) {
        BuildLibraryStoredReply(reply, nullptr, channel, index, false);
        SendReply(reply);
        return;
    }
    // Refills a copy that keeps its own type and name. A store that fails half way can leave the
    // copy partly changed, but then no record goes into the notice.
    cLibrary refilled = *library;
    const std::string name = NameOf(refilled.Library());
    const bool ok = StoreLibraryFromChannel(&refilled, refilled.Library().type, channel, name.c_str());
    BuildLibraryStoredReply(reply, &refilled, channel, index, ok);
    SendReply(reply);
}

void cLibraryManagerResponder::Delete(const cBrioMessage& message)
{
    const UWORD index = message.ReadUWORD(PARAM_BYTE_VALUE_LO);
    cBrioMessage reply(kParamMessageLength, Ov_MT_PARAM);
    reply.Clear();
    reply[PARAM_BYTE_DEST_AGAIN] = DEST_LIBRARYMANAGER;
    reply[PARAM_BYTE_DEST] = DEST_LIBRARYMANAGER;
    reply[PARAM_BYTE_PARAM] = R::PARAM_LIBRARYMANAGER_DELETED;
    // Only the range of the index is checked, so an empty slot is reported as deleted too.
    reply[PARAM_BYTE_MIX] = index < R::kUserLibraries ? 1 : 0;
    reply.WriteUWORD(PARAM_BYTE_VALUE_LO, index);
    SendReply(reply);
}

void cLibraryManagerResponder::BuildLibraryStoredReply(
    cBrioMessage& message, const cLibrary* library, UBYTE channel, UWORD index, bool success)
{
    // The full length is set even for a failure, and before the clearing, so that the body is
    // cleared along with the header.
    message.SetLength(kReplyLength);
    message.mType = Ov_MT_PARAM;
    message.mLongForm = 1;
    message.Clear();
    message[PARAM_BYTE_DEST_AGAIN] = DEST_LIBRARYMANAGER;
    message[PARAM_BYTE_DEST] = DEST_LIBRARYMANAGER;
    message[PARAM_BYTE_PARAM] = R::PARAM_LIBRARYMANAGER_STORED;
    message[PARAM_BYTE_CHANNEL] = channel;
    message[PARAM_BYTE_MIX] = success ? 1 : 0;
    message.WriteUWORD(PARAM_BYTE_VALUE_LO, index);
    if (library && success)
        cLibrary::Serialise(library->Library(), message.GetData() + kParamMessageLength, kLibraryBodySize);
}

// Fills the record from the live state: the payload first, then name, type and version. A false
// result can come after the payload was written, so callers pass a library they can discard.
bool cLibraryManagerResponder::StoreLibraryFromChannel(
    cLibrary* library, eLibraryType type, UBYTE channel, const char* name)
{
    if (!name)
        name = "";
    if (!library) {
        BRIO_LOG_ERROR("%s pLibrary == nullptr Type:%d Channel:%d Name:%s", "StoreLibraryFromChannel", int(type),
            int(channel), name);
        return false;
    }
    sNVData* state = LiveState();
    if (!state)
        return false;
    sLibrary& record = library->Library();
    const std::size_t nameLength = std::strlen(name);
    if (LibraryHasChannelForm(type)) {
        const eChannelType channelType = GetChannelType(channel);
        if (channelType == CH_TYPE_INVALID)
            return false;
        sLibraryChannel& form = record.payload.channel;
        form.channel = state->channels[channel];
        // Reset first, because an overwritten record may still say it has a preamp from its
        // earlier source.
        form.hasPreamp = false;
        const sNVRouting source = form.channel.routing[NV_ROUTING_INPUT_SOURCE];
        const sNVPreamp* preamp = state->Preamp(eRoutingType(source.type), source.index);
        if (ChannelTypeHasFlag(channelType, CH_FLAG_PREAMP_SOURCE) && preamp) {
            form.hasPreamp = true;
            form.preamp = *preamp;
        }
    } else {
        switch (type) {
        case LIB_FX: {
            // A name the store refuses must not rename the live FX unit either.
            if (channel > kHighestStoredFxUnit || nameLength > kLibraryNameLength)
                return false;
            sNVFXUnit& fx = state->fxUnits[channel];
            // The live unit is named before it is copied, so the record's FX data carries the new
            // name as well.
            CopyBoundedName(fx.presetName, sizeof fx.presetName, name, nameLength);
            record.payload.fx = fx;
            break;
        }
        case LIB_USERPERMISSIONS: break;
        case LIB_INPUTPATCH:
            // The patch covers the inputs from channel 0 on, whatever channel the request names.
            for (std::size_t c = 0; c < kLibraryPatchInputs; ++c)
                record.payload.inputPatch[c] = state->channels[c].routing[NV_ROUTING_INPUT_SOURCE];
            break;
        default: BRIO_LOG_ERROR("Unhandled library type!"); return false;
        }
    }
    // FX names have passed this limit above; for the other types it is applied here: 16 characters
    // pass, 17 are refused.
    if (nameLength > kLibraryNameLength)
        return false;
    CopyBoundedName(record.name, sizeof record.name, name, nameLength);
    record.nameTerminator = 0;
    record.type = type;
    std::memcpy(record.version, kLibraryVersion, sizeof record.version);
    record.kind = kStoredLibraryKind;
    return true;
}

bool cLibraryManagerResponder::StoreLibraryName(cLibrary* library, const char* name)
{
    if (!name)
        name = "";
    if (!library) {
        BRIO_LOG_ERROR("%s(%p,%s)", "StoreLibraryName", static_cast<const void*>(library), name);
        return false;
    }
    if (!library->IsValid()) {
        BRIO_LOG_ERROR("%s(%p,%s) - Invalid library", "StoreLibraryName", static_cast<const void*>(library), name);
        return false;
    }
    sLibrary& record = library->Library();
    // Unlike a store, a rename does not refuse a long name but cuts it to the field.
    CopyBoundedName(record.name, sizeof record.name, name, std::strlen(name));
    record.nameTerminator = 0;
    if (record.type == LIB_FX) {
        // The whole FX name is cleared, so no tail of a longer old name stays behind.
        std::memset(record.payload.fx.presetName, 0, sizeof record.payload.fx.presetName);
        std::memcpy(record.payload.fx.presetName, record.name, kLibraryNameLength);
    }
    return true;
}

void cLibraryManagerResponder::HandleRecallMessage(const cBrioMessage& message, const tLibraryLookup& lookup)
{
    const UBYTE channel = message[PARAM_BYTE_CHANNEL];
    const cLibrary* library = lookup(message.ReadUWORD(PARAM_BYTE_VALUE_LO));
    if (!library)
        return;
    if (!library->IsValid()) {
        // A deleted or never filled slot holds stale data: it is not applied.
        BRIO_LOG_ERROR("%s Calling invalid library!", "HandleRecallMessage");
        return;
    }
    RecallLibrary(&library->Library(), channel);
}

void cLibraryManagerResponder::RecallLibrary(const sLibrary* record, UBYTE channel)
{
    if (!record)
        return;
    // Channel libraries must be merged with the live channel; FX and input patch records go out
    // whole, as stored.
    if (LibraryHasChannelForm(record->type)) {
        RecallChannelLibrary(*record, channel);
        return;
    }
    switch (record->type) {
    case LIB_FX:
    case LIB_INPUTPATCH: {
        cBrioMessage recall = RecallMessage(channel, record->type);
        cLibrary::Serialise(*record, recall.GetData() + kParamMessageLength, kLibraryBodySize);
        SendMessage(recall);
        break;
    }
    case LIB_USERPERMISSIONS: BRIO_LOG_ERROR("LIB_USERPERMISSIONS Unhandled"); break;
    default: break;
    }
}

void cLibraryManagerResponder::RecallChannelLibrary(const sLibrary& record, UBYTE channel)
{
    sNVData* state = LiveState();
    if (!state)
        return;
    if (channel >= kNVChannelCount) {
        BRIO_LOG_ERROR("%s channel %d out of range", "RecallLibrary", int(channel));
        return;
    }
    const cControlSelectionMasks& masks = cControlSelectionMasks::Instance();
    const UBYTE settings = state->librarySettings.flags;
    // The type gives the groups the library can set, with preamp, name, colour and HPF depending
    // on the library settings; the intersection then drops what the channel's own mask excludes.
    const uControlSelection selection
        = masks.SelectionForType(SelectionOperation(record.type), settings & R::kRecallPreamp,
              settings & R::kRecallName, settings & R::kRecallColour, settings & R::kRecallHpf)
        & masks.SelectionForChannel(channel);

    // Works on a copy, since the record belongs to the library store and has to stay as stored.
    sLibrary recalled = record;
    sLibraryChannel& form = recalled.payload.channel;
    // The socket comes from the channel as it is now, not from the source saved in the library, so
    // the recall acts on the preamp in use.
    const sNVRouting source = state->channels[channel].routing[NV_ROUTING_INPUT_SOURCE];
    sNVPreamp* livePreamp = state->Preamp(eRoutingType(source.type), source.index);
    if (selection.Has(CS_PREAMP) && record.payload.channel.hasPreamp && livePreamp) {
        cControlSelectionMasks::CopySelectedPreamp(record.payload.channel.preamp, *livePreamp, selection);
        // A stereo channel uses two neighbouring sockets, so the same settings go to the next one
        // if it has a preamp: 4 and 5, for example.
        if (ChannelIsStereo(channel)) {
            if (sNVPreamp* next = state->Preamp(eRoutingType(source.type), UWORD(source.index + 1)))
                cControlSelectionMasks::CopySelectedPreamp(record.payload.channel.preamp, *next, selection);
        }
        // Read back after the copy, so controls outside the selection travel with their live
        // values.
        form.preamp = *livePreamp;
    } else {
        // No socket is changed in this case, so the message carries default values marked as no
        // preamp, not those of the library.
        ProcessingDefaults::DefaultNVPreamp(form.preamp);
        form.hasPreamp = false;
    }
    // The live channel is the base and the selected groups are laid over it. The other way round,
    // groups outside the selection would be recalled too.
    form.channel = state->channels[channel];
    cControlSelectionMasks::CopySelectedChannel(record.payload.channel.channel, form.channel, selection);

    cBrioMessage recall = RecallMessage(channel, record.type);
    cLibrary::Serialise(recalled, recall.GetData() + kParamMessageLength, kLibraryBodySize);
    SendMessage(recall);
    // Comes after the recall is sent, because the gang members copy from the channel in the live
    // state.
    FollowGang(*state, channel, selection);
}
