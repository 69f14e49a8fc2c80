/*
 * Caches what the live state says about the gangs and sends edits of the selected gang back to the
 * gang manager. Reading runs from SelectGang or an incoming message through ReadSelectedGang,
 * which refreshes the cached settings and members before a signal hands them on. Writing runs from
 * SetGangSettings, which checks and stores a record and requests a scan, to ActionTick, which
 * serialises and sends it. mMutex guards the cached values and the queued record, and where the
 * system lock is held too it is taken first. The getters return the cached values and don't read
 * the live state.
 */
#include "drivers/channels/QtGangSettingsDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "core/system/RecipientBase.h"
#include "mirror/mixing/GangManagerRecipient.h"
#include "state/records/ChannelTable.h"
#include "state/live/LiveState.h"
#include "state/records/NVDriverFields.h"

#include <QMetaType>
#include <QMutexLocker>

namespace {

// Null while there is no system or no live state; InputsWhere then returns an empty mask.
const sNVData* LiveStateData()
{
    cBrioSystem* system = GetBrioSystem();
    cNVData* live = system ? system->GetLiveState() : nullptr;
    return live ? &live->State() : nullptr;
}

// The inputs 0 to 62 whose channel record carries a gang index for which keep() holds.
template <class tKeep> u64 InputsWhere(tKeep keep)
{
    const sNVData* state = LiveStateData();
    if (!state)
        return 0;
    // The shift needs the 64-bit one because channels reach 62. Channels 0 and 40 in a gang give
    // 0x10000000001; a plain int could not hold bit 40.
    u64 mask = 0;
    for (unsigned c = 0; c <= cQtGangSettingsDriver::kLastMemberChannel; ++c) {
        if (GetChannelType(c) == CH_TYPE_INPUT && keep(state->channels[c].gangIndex))
            mask |= u64(1) << c;
    }
    return mask;
}

} // namespace

cQtGangSettingsDriver::cQtGangSettingsDriver(QObject* parent, eBrioObjectScanStyle scanStyle)
    : QObject(parent)
    , cVoDriverBase(scanStyle)
{
    // Queued connections look argument types up by name, so the aliases used in the signals are
    // registered under exactly these spellings.
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<ULONG>("ULONG");
    qRegisterMetaType<u64>("u64");
    // The fixed bytes are filled once here. ActionTick later writes just the channel byte and the
    // record behind the header.
    mMessage = cBrioMessage(kMessageLength, Ov_MT_PARAM);
    mMessage.mLongForm = 1;
    mMessage.Clear();
    mMessage[PARAM_BYTE_DEST_AGAIN] = DEST_GANG_MANAGER;
    mMessage[PARAM_BYTE_DEST] = DEST_GANG_MANAGER;
    mMessage[PARAM_BYTE_PARAM] = PARAM_GANG_SETTINGS;
    // These four subscriptions match the reload test in EntrypointMessage, which drops everything
    // else, so a new one has to be added in both places.
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    AddToInformList(DEST_GANG_MANAGER, PARAM_GANG_SETTINGS, 0);
    if (cBrioSystem* system = GetBrioSystem())
        mGangRecipient = system->GetRecipient(DEST_GANG_MANAGER);
    // Nobody listens yet: these only fill the copies.
    ReadSelectedGang();
    RefreshGangedInputs(true);
}

cQtGangSettingsDriver::~cQtGangSettingsDriver() = default;

const char* cQtGangSettingsDriver::GetName() const
{
    return "cQtGangSettingsDriver";
}

bool cQtGangSettingsDriver::IsMemberChannel(unsigned channel)
{
    return channel <= kLastMemberChannel && GetChannelType(channel) == CH_TYPE_INPUT;
}

UBYTE cQtGangSettingsDriver::GangIndex() const
{
    QMutexLocker lock(&mMutex);
    return mGangIndex;
}

u64 cQtGangSettingsDriver::GangedInputs() const
{
    QMutexLocker lock(&mMutex);
    return mGangedInputs;
}

ULONG cQtGangSettingsDriver::SelectedSettings() const
{
    QMutexLocker lock(&mMutex);
    return mSettings;
}

u64 cQtGangSettingsDriver::SelectedMembers() const
{
    QMutexLocker lock(&mMutex);
    return mMembers;
}

cQtGangSettingsDriver::sSelectedGang cQtGangSettingsDriver::ReadSelectedGang()
{
    // One lock spans reading the index and storing the results, so settings and members belong to
    // the same gang even if another thread selects a new one. QMutex is not recursive by default,
    // so callers must not hold mMutex here.
    QMutexLocker lock(&mMutex);
    sSelectedGang read {mGangIndex, 0, 0};
    const void* data = nullptr;
    if (mGangRecipient)
        mGangRecipient->GetNVValueForParam(read.gang, 0, PARAM_GANG_SETTINGS, &data);
    // Without a recipient or a value the settings stay 0. Otherwise bits above the twelve known
    // ones are cut off.
    if (data)
        read.settings = PackGangFlags(*static_cast<const uGangFlags*>(data)) & kSettingsMask;
    const UBYTE gang = read.gang;
    read.members = InputsWhere([gang](UBYTE index) { return index == gang; });
    mSettings = read.settings;
    mMembers = read.members;
    return read;
}

void cQtGangSettingsDriver::RefreshGangedInputs(bool force)
{
    const u64 mask = InputsWhere([](UBYTE index) { return index != kNVNoGang; });
    bool changed = false;
    {
        QMutexLocker lock(&mMutex);
        changed = mask != mGangedInputs;
        mGangedInputs = mask;
    }
    // Emitted after the lock is released, because a directly connected slot that calls
    // GangedInputs() would otherwise deadlock. With force the signal goes out even when the mask
    // is the same.
    if (changed || force)
        Q_EMIT inputModelInvalid();
}

void cQtGangSettingsDriver::SelectGang(UBYTE gang)
{
    if (gang >= kGangCount) {
        BRIO_LOG_ERROR("cQtGangSettingsDriver::%s GangIndex:%u out of range", "SelectGang", unsigned(gang));
        return;
    }
    sSelectedGang read {};
    {
        // The system lock covers both the index change and the read. The inner scope must end
        // before ReadSelectedGang, which locks mMutex itself, and the signal waits until both
        // locks are free.
        cBrioSystemLocker system;
        {
            QMutexLocker lock(&mMutex);
            mGangIndex = gang;
        }
        read = ReadSelectedGang();
    }
    Q_EMIT gangSettingsInvalid(read.gang, read.settings, read.members);
}

void cQtGangSettingsDriver::SetGangSettings(ULONG settings, u64 members, UBYTE firstMember)
{
    // Built aside and stored whole, so a refused request leaves the queued record as it was.
    sGangSettings record {};
    record.flags = UnpackGangFlags(settings);
    {
        cBrioSystemLocker system; // the channel table
        if (firstMember != kNoFirstMember) {
            if (!IsMemberChannel(firstMember)) {
                BRIO_LOG_ERROR("cQtGangSettingsDriver::%s FirstMember:%u is no input channel", "SetGangSettings",
                    unsigned(firstMember));
                return;
            }
            record.members[record.memberCount++] = firstMember;
        }
        // The first member is already in the record, so it is skipped here. With firstMember 5 and
        // mask bits 2, 5 and 9 the record holds 5, 2, 9. kNoFirstMember is 255, which c never
        // reaches, so nothing is skipped for it.
        for (unsigned c = 0; c <= kLastMemberChannel; ++c) {
            if (c == firstMember || !((members >> c) & 1) || GetChannelType(c) != CH_TYPE_INPUT)
                continue;
            // A full record refuses the whole request instead of sending a shortened gang. The
            // first member counts towards the limit.
            if (record.memberCount >= kGangMaxMembers) {
                BRIO_LOG_ERROR("cQtGangSettingsDriver::%s MemberCount > MAX_NUMBER_OF_GANG_MEMBERS", "SetGangSettings");
                return;
            }
            record.members[record.memberCount++] = UBYTE(c);
        }
    }
    {
        QMutexLocker lock(&mMutex);
        mRecord = record;
        // The gang is fixed now, so selecting another one before the tick does not redirect this
        // record.
        mRecordGang = mGangIndex;
        mRecordPending = true;
    }
    RequestScan();
}

void cQtGangSettingsDriver::ActionTick()
{
    {
        QMutexLocker lock(&mMutex);
        if (!mRecordPending)
            return;
        // Cleared under the same lock that copies the record out, so a request arriving during the
        // send sets it again and is not lost.
        mRecordPending = false;
        mMessage[PARAM_BYTE_CHANNEL] = mRecordGang;
        cGangManagerRecipient::SerialiseGangSettings(mRecord, mMessage.GetData() + kRecordAt);
    }
    SendMessage(mMessage);
    RefreshGangedInputs(false);
}

void cQtGangSettingsDriver::EntrypointMessage(cBrioMessage& message)
{
    // PARAM_BYTE_PARAM is an index, so the message must be longer than it before that byte may be
    // read.
    if (message.mType != Ov_MT_PARAM || message.GetLength() <= PARAM_BYTE_PARAM)
        return;
    const UBYTE dest = message[PARAM_BYTE_DEST];
    const UBYTE param = message[PARAM_BYTE_PARAM];
    const bool reload
        = (dest == DEST_SCENEMANAGER && (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL))
        || (dest == DEST_GANG_MANAGER && param == PARAM_GANG_SETTINGS)
        || (dest == DEST_REGISTRY && param == PARAM_BASE_NV_UPDATE);
    if (!reload)
        return;
    // Taken before ReadSelectedGang overwrites the cached values; the comparison below needs the
    // old ones.
    sSelectedGang before {};
    {
        QMutexLocker lock(&mMutex);
        before = {mGangIndex, mSettings, mMembers};
    }
    const sSelectedGang read = ReadSelectedGang();
    // The settings of another gang reload the selected one only when they changed it
    // (took one of its members), so an edit in progress is not thrown away for nothing.
    const bool otherGang = dest == DEST_GANG_MANAGER && message.GetLength() > PARAM_BYTE_CHANNEL
        && message[PARAM_BYTE_CHANNEL] != read.gang;
    if (!otherGang || read.settings != before.settings || read.members != before.members)
        Q_EMIT gangSettingsInvalid(read.gang, read.settings, read.members);
    // Forced, so each accepted message emits inputModelInvalid even when the set of ganged inputs
    // stayed the same.
    RefreshGangedInputs(true);
}
