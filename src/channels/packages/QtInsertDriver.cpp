/*
 * Edits the insert of one channel: two sends, a return and a level, chosen through menus and
 * compared with the insert last loaded or applied. ReloadFromState copies the channel's record out
 * of the live state, and a signal then has InsertNVDataChangedSlot put that copy into the menus,
 * so a console message handled on another thread does not touch them directly. Choosing a type
 * runs a slot that swaps the matching index list and may move other menus. apply packs the
 * selection into mMessage and requests a scan, and ActionTick sends it. mInitialised mutes dirty
 * signals during a load, and mCoupleFx suspends the FX coupling.
 */
#include "channels/packages/QtInsertDriver.h"

#include "channels/ChannelManager.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "mirror/processing/InsertRecipient.h"
#include "state/records/ChannelTable.h"
#include "state/sockets/InsertSocketTexts.h"
#include "state/live/LiveState.h"
#include "state/records/NVDriverFields.h"
#include "state/sockets/SocketMapper.h"

#include <QMutexLocker>

namespace {

constexpr UBYTE kFxSend = ROUTING_TYPE_SINK_FX_INPUT_L;
constexpr UBYTE kFxReturn = ROUTING_TYPE_SOURCE_FXINSERT_L;
// The three routings start four bytes apart: left send at 7 to 10, right send at 11 to 14, return
// at 15 to 18. The insert settings follow from 19.
constexpr std::size_t kLeftSendAt = 7;
constexpr std::size_t kRightSendAt = 11;
constexpr std::size_t kReturnAt = 15;
constexpr std::size_t kSettingsAt = 19;

// Null without a system, and also when its socket maps are of another type, because the cast is a
// dynamic one.
const cSocketMapperObject* SystemMapper()
{
    const cBrioSystem* system = GetBrioSystem();
    return system ? dynamic_cast<const cSocketMapperObject*>(system->GetSocketMaps()) : nullptr;
}

// Points into the live record and is no copy, so the callers hold the system lock for as long as
// they read through it.
const sNVData* LiveState()
{
    const cBrioSystem* system = GetBrioSystem();
    const cNVData* live = system ? system->GetLiveState() : nullptr;
    return live ? &live->State() : nullptr;
}

// An empty list gets -1, meaning no current item, and Differs then leaves that menu out of the
// dirty check.
void SelectFirst(cMenuModel* menu)
{
    menu->setCurrentIndex(menu->items()->count() > 0 ? 0 : -1);
}

// A value the menu does not offer leaves the selection where it was.
void SelectValue(cMenuModel* menu, int value)
{
    const int row = menu->indexForValue(value);
    if (row >= 0)
        menu->setCurrentIndex(row);
}

// A menu without a current item takes part in no comparison.
bool Differs(const cMenuModel* menu, int value)
{
    return menu->CurrentMenuItem() && menu->CurrentMenuItemValue() != value;
}

// Compares first, so a refresh that yields the same text sends no change signal.
void StoreText(QString& member, const QString& text, cQtInsertDriver* driver, void (cQtInsertDriver::*changed)())
{
    if (member == text)
        return;
    member = text;
    Q_EMIT(driver->*changed)();
}

// The source the state routes to a send socket; nothing for a type no send offers.
sNVRouting SinkFeed(const sNVData& state, int type, int index)
{
    switch (type) {
    case ROUTING_TYPE_SINK_LOCAL:
    case ROUTING_TYPE_SINK_VK:
    case ROUTING_TYPE_SINK_TRUNX:
    case ROUTING_TYPE_SINK_USB:
    case ROUTING_TYPE_SINK_IOPORT:
    case ROUTING_TYPE_SINK_FX_INPUT_L:
        // The index goes into the low 16 bits and the type into the eight above: index 3 with a
        // type numbered 2 gives 0x00020003.
        return sNVRouting::FromULONG(
            cInsertRecipient::GetSinkSource(state, ULONG(UWORD(index)) | (ULONG(UBYTE(type)) << 16)));
    default: return {};
    }
}

} // namespace

cQtInsertDriver::cQtInsertDriver(cChannelManager* channelManager, UBYTE channel, QObject* parent)
    : QObject(parent)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
    , mChannelManager(channelManager)
    , mMenus(this)
    , mReturnIndexModel(mMenus.EmptyModel())
    , mSendLIndexModel(mMenus.EmptyModel())
    , mSendRIndexModel(mMenus.EmptyModel())
{
    mMessage = cBrioMessage(kInsertMessageLength, Ov_MT_PARAM);
    mMessage.mLongForm = 1;
    mMessage.Clear();
    mMessage[PARAM_BYTE_DEST_AGAIN] = DEST_INSERT;
    mMessage[PARAM_BYTE_DEST] = DEST_INSERT;
    mMessage[PARAM_BYTE_PARAM] = kInsertRoutesParam;

    connect(mMenus.ReturnTypeModel(), &cMenuModel::currentIndexChanged, this, &cQtInsertDriver::ReturnTypeChangedSlot);
    connect(mMenus.SendLTypeModel(), &cMenuModel::currentIndexChanged, this, &cQtInsertDriver::SendLTypeChangedSlot);
    connect(mMenus.SendRTypeModel(), &cMenuModel::currentIndexChanged, this, &cQtInsertDriver::SendRTypeChangedSlot);
    connect(mMenus.LevelModel(), &cMenuModel::currentIndexChanged, this, &cQtInsertDriver::dirtyStateInvalidSlot);
    for (cMenuModel* list : mMenus.IndexLists())
        connect(list, &cMenuModel::currentIndexChanged, this, &cQtInsertDriver::dirtyStateInvalidSlot);
    // applyEnabled depends on the same menus as isDirty, so chaining the signals spares each edit
    // a second emit.
    connect(this, &cQtInsertDriver::isDirtyChanged, this, &cQtInsertDriver::applyEnabledChanged);
    connect(this, &cQtInsertDriver::InsertNVDataChangedSignal, this, &cQtInsertDriver::InsertNVDataChangedSlot);
    connect(this, &cQtInsertDriver::InvalidateMenuSignal, this, &cQtInsertDriver::InvalidateMenuSlot);

    // Coupling is on for the user's edits. The loaders of the return and the two sends switch it
    // off only around their own selection.
    mCoupleFx = true;
    Target(channel);
}

cQtInsertDriver::~cQtInsertDriver() = default;

void cQtInsertDriver::SetChannel(UBYTE channel, bool)
{
    Target(channel);
}

void cQtInsertDriver::Target(UBYTE channel)
{
    // Rebuilding the lists can move selections, which would otherwise be announced as edits.
    mInitialised = false;
    {
        // The dispatch thread reads the channel when the console changes the insert.
        cBrioSystemLocker lock;
        mChannel = channel;
        mIsStereo = ChannelIsStereo(channel);
    }
    Resubscribe();
    RebuildIndexLists(true);
    mInitialised = true;
    ReloadFromState();
}

void cQtInsertDriver::Resubscribe()
{
    cBrioSystemLocker lock;
    // Drops the subscriptions for the former channel first; the two insert parameters are
    // subscribed per channel.
    RemoveFromAllInformLists();
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    AddToInformList(DEST_INSERT, kInsertRoutesParam, mChannel);
    AddToInformList(DEST_INSERT, kInsertRemoveSendParam, mChannel);
}

void cQtInsertDriver::RebuildIndexLists(bool force)
{
    const cAudioChannel* channel = mChannelManager ? mChannelManager->GetAudioChannel(mChannel) : nullptr;
    if (!channel)
        BRIO_LOG_ERROR("cQtInsertDriver::%s() - INVALID CHANNEL:%d", "RebuildIndexLists", int(mChannel));
    // Without a channel object the lists are those of a mono channel.
    mMenus.RebuildIndexLists(channel && channel->isStereo(), force, SystemMapper());
}

void cQtInsertDriver::ReloadFromState()
{
    {
        // The copy is stored under the system lock too, so a reload for the channel
        // before a retarget never lands after the retarget's own.
        cBrioSystemLocker lock;
        sNVRouting ret;
        sNVRouting left;
        sNVRouting right;
        UBYTE level = 0;
        const sNVData* state = LiveState();
        // With no state, or a channel past the table, the initial values above are stored, so
        // nothing of the former channel stays in the copy.
        if (state && mChannel < kNVChannelCount) {
            const sNVChannel& record = state->channels[mChannel];
            left = record.routing[NV_ROUTING_INSERT_SEND_L];
            right = record.routing[NV_ROUTING_INSERT_SEND_R];
            ret = record.routing[NV_ROUTING_INSERT_RETURN];
            level = UBYTE(record.insert.value);
        }
        // Taken inside the system lock. The reading slot takes this mutex alone, so it need not
        // wait for the system lock to fetch the copy.
        QMutexLocker copyLock(&mStateLock);
        mStateReturn = ret;
        mStateSendL = left;
        mStateSendR = right;
        mStateLevel = level;
    }
    Q_EMIT InsertNVDataChangedSignal();
}

void cQtInsertDriver::ActionTick()
{
    SendMessage(mMessage);
}

void cQtInsertDriver::EntrypointMessage(cBrioMessage& message)
{
    // The length test comes before the bytes are read, so a short message is never indexed past
    // its end.
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    const UBYTE dest = message[PARAM_BYTE_DEST];
    const UBYTE param = message[PARAM_BYTE_PARAM];
    if (dest == DEST_REGISTRY && param == PARAM_BASE_NV_UPDATE) {
        // Emitted ahead of the reload, so that the lists are rebuilt before the routing is
        // selected in them. Qt delivers queued signals to one receiver in the order they were
        // emitted.
        Q_EMIT InvalidateMenuSignal();
        ReloadFromState();
    } else if ((dest == DEST_SCENEMANAGER && (param == PARAM_BASE_SCENE_RECALL || param == PARAM_BASE_SHOW_RECALL))
        || (dest == DEST_INSERT && (param == kInsertRoutesParam || param == kInsertRemoveSendParam))) {
        ReloadFromState();
    }
}

void cQtInsertDriver::InvalidateMenuSlot()
{
    RebuildIndexLists(true);
}

// ---- loading the state into the menus ------------------------------------------------------

void cQtInsertDriver::InsertNVDataChangedSlot()
{
    // Loading moves several menus in turn. Their slots stay quiet meanwhile, and a single
    // isDirtyChanged follows at the end.
    mInitialised = false;
    sNVRouting ret;
    sNVRouting left;
    sNVRouting right;
    UBYTE level = 0;
    {
        // Released before the menus are touched, because their slots reach UpdateAssignmentTexts,
        // which takes the system lock. ReloadFromState takes the system lock first and then this
        // one, so the opposite nesting could deadlock.
        QMutexLocker lock(&mStateLock);
        ret = mStateReturn;
        left = mStateSendL;
        right = mStateSendR;
        level = mStateLevel;
    }
    // The order matters, because type slots move other menus even with coupling off. An FX return
    // resets both sends, so the return goes first; a left type on a stereo channel can move the
    // right send, so the right goes last.
    UpdateReturnSourceInternal(ret);
    UpdateSendLSinkInternal(left);
    UpdateSendRSinkInternal(right);
    UpdateInsertLevelInternal(level);
    UpdateCurrentTexts();
    mInitialised = true;
    Q_EMIT isDirtyChanged();
    Q_EMIT unassignedChanged();
    // Bypass and broken state follow the insert held in the state, not the menu selection, so an
    // unapplied edit does not change them.
    SetBypassEnabled(InsertAssignedFor(left.type, right.type, ret.type));
    SetInsertBroken(InsertBrokenFor(left.type, right.type, ret.type));
}

// The index list is passed as a reference to the member pointer, because the type slot reassigns
// that member during this call. A pointer passed by value would still name the list of the former
// type.
void cQtInsertDriver::SelectRouting(
    const sNVRouting& routing, cMenuModel* typeMenu, cMenuModel* const& indexList, const char* function)
{
    const int row = typeMenu->indexForValue(routing.type);
    if (row < 0) {
        typeMenu->setCurrentIndex(0);
        BRIO_LOG_ERROR("%s - Invalid Type: %d", function, int(routing.type));
        return;
    }
    // A new type runs its slot here, which picks the index list read next.
    typeMenu->setCurrentIndex(row);
    // If the list lacks this index, its selection stays. The menu then differs from the stored
    // routing, and the editor reports itself dirty.
    SelectValue(indexList, routing.index);
}

void cQtInsertDriver::UpdateReturnSourceInternal(const sNVRouting& routing)
{
    // Kept as the value isDirty compares with, even where the menus cannot show it.
    mReturn = routing;
    // With coupling on, loading a return that is no FX unit would reset a left FX send that has
    // yet to be reloaded.
    mCoupleFx = false;
    SelectRouting(routing, mMenus.ReturnTypeModel(), mReturnIndexModel, "UpdateReturnSourceInternal");
    mCoupleFx = true;
}

void cQtInsertDriver::UpdateSendLSinkInternal(const sNVRouting& routing)
{
    mSendL = routing;
    mCoupleFx = false;
    SelectRouting(routing, mMenus.SendLTypeModel(), mSendLIndexModel, "UpdateSendLSinkInternal");
    // CoupleFxUnit is skipped during a load, so the flag is set here from the left send.
    SetIsFxUnit(routing.type == kFxSend);
    mCoupleFx = true;
}

void cQtInsertDriver::UpdateSendRSinkInternal(const sNVRouting& routing)
{
    mSendR = routing;
    mCoupleFx = false;
    SelectRouting(routing, mMenus.SendRTypeModel(), mSendRIndexModel, "UpdateSendRSinkInternal");
    mCoupleFx = true;
}

void cQtInsertDriver::UpdateInsertLevelInternal(UBYTE level)
{
    mLevel = level;
    cMenuModel* menu = mMenus.LevelModel();
    const int row = menu->indexForValue(level);
    if (row < 0) {
        menu->setCurrentIndex(0);
        BRIO_LOG_ERROR("%s - Invalid Level: %d", "UpdateInsertLevelInternal", int(level));
        return;
    }
    menu->setCurrentIndex(row);
}

// ---- the user's edits ----------------------------------------------------------------------

void cQtInsertDriver::ReturnTypeChangedSlot()
{
    const int type = mMenus.ReturnTypeModel()->CurrentMenuItemValue();
    mReturnIndexModel = mMenus.ReturnIndexList(type);
    // Selecting the FX send runs SendLTypeChangedSlot inside this call. That slot selects the FX
    // return in turn, finds it already chosen, and the exchange ends there.
    if (type == kFxReturn) {
        mMenus.SendRTypeModel()->setCurrentIndex(0);
        SelectValue(mMenus.SendLTypeModel(), kFxSend);
    }
    Q_EMIT returnIndexModelChanged();
    SelectFirst(mReturnIndexModel);
    if (mCoupleFx)
        CoupleFxUnit(COUPLE_RETURN);
    UpdateAssignmentTexts();
    EmitDirtyWhenInitialised();
}

void cQtInsertDriver::SendLTypeChangedSlot()
{
    const cAudioChannel* channel = mChannelManager ? mChannelManager->GetAudioChannel(mChannel) : nullptr;
    if (!channel) {
        BRIO_LOG_ERROR("cQtInsertDriver::%s() - INVALID CHANNEL:%d", "SendLTypeChangedSlot", int(mChannel));
        return;
    }
    const int type = mMenus.SendLTypeModel()->CurrentMenuItemValue();
    mSendLIndexModel = mMenus.SendLIndexList(type);
    switch (type) {
    case ROUTING_TYPE_SINK_LOCAL:
    case ROUTING_TYPE_SINK_TRUNX:
    case ROUTING_TYPE_SINK_USB:
    case ROUTING_TYPE_SINK_IOPORT:
        // A stereo send starts on the next socket of the same kind for the right side.
        if (channel->isStereo()) {
            // Selecting the type runs the right side's slot, which starts on row 0, and the right
            // send then moves to row 1 while the left is put on row 0 below. With a single socket
            // in the list both stay on the same one, which applyEnabled refuses.
            SelectValue(mMenus.SendRTypeModel(), type);
            cMenuModel* right = mMenus.SendRIndexList(type);
            if (right->items()->count() > 1)
                right->setCurrentIndex(1);
        }
        break;
    case kFxSend:
        // An FX unit is fed through the left send alone, so the right send goes back to its first
        // row, on a stereo channel too.
        mMenus.SendRTypeModel()->setCurrentIndex(0);
        SelectValue(mMenus.ReturnTypeModel(), kFxReturn);
        break;
    default: break;
    }
    Q_EMIT sendLIndexModelChanged();
    SelectFirst(mSendLIndexModel);
    if (mCoupleFx)
        CoupleFxUnit(COUPLE_SEND);
    UpdateAssignmentTexts();
    EmitDirtyWhenInitialised();
}

void cQtInsertDriver::SendRTypeChangedSlot()
{
    // No coupling on this side, since the FX pairing involves only the left send and the return.
    mSendRIndexModel = mMenus.SendRIndexList(mMenus.SendRTypeModel()->CurrentMenuItemValue());
    Q_EMIT sendRIndexModelChanged();
    SelectFirst(mSendRIndexModel);
    UpdateAssignmentTexts();
    EmitDirtyWhenInitialised();
}

void cQtInsertDriver::dirtyStateInvalidSlot()
{
    UpdateAssignmentTexts();
    EmitDirtyWhenInitialised();
}

void cQtInsertDriver::EmitDirtyWhenInitialised()
{
    if (mInitialised)
        Q_EMIT isDirtyChanged();
}

// An FX unit insert takes the unit's input as the left send and its output as the
// return: choosing it on one side chooses it on the other, and leaving it on one side
// leaves it on the other.
void cQtInsertDriver::CoupleFxUnit(eCoupleSide side)
{
    const bool sendSide = side == COUPLE_SEND;
    const int own
        = sendSide ? mMenus.SendLTypeModel()->CurrentMenuItemValue() : mMenus.ReturnTypeModel()->CurrentMenuItemValue();
    if (own == (sendSide ? kFxSend : kFxReturn)) {
        SetIsFxUnit(true);
        // Choosing an FX unit puts the level back to its first entry.
        mMenus.LevelModel()->setCurrentIndex(0);
        return;
    }
    cMenuModel* other = sendSide ? mMenus.ReturnTypeModel() : mMenus.SendLTypeModel();
    // Resetting the other side runs its slot and this method once more, from that side. Neither
    // type is an FX one by then, so the nested call only clears the flag.
    if (other->CurrentMenuItemValue() == (sendSide ? kFxReturn : kFxSend))
        other->setCurrentIndex(0);
    SetIsFxUnit(false);
}

void cQtInsertDriver::SetIsFxUnit(bool fxUnit)
{
    if (mIsFxUnit == fxUnit)
        return;
    mIsFxUnit = fxUnit;
    Q_EMIT isFxUnitChanged();
}

void cQtInsertDriver::SetBypassEnabled(bool enabled)
{
    if (mBypassEnabled == enabled)
        return;
    mBypassEnabled = enabled;
    Q_EMIT bypassEnabledChanged();
}

void cQtInsertDriver::SetInsertBroken(bool broken)
{
    if (mInsertBroken == broken)
        return;
    mInsertBroken = broken;
    Q_EMIT insertBrokenChanged();
}

bool cQtInsertDriver::InsertBrokenFor(UBYTE left, UBYTE right, UBYTE ret) const
{
    // A mono channel is judged by its left send and return alone; whatever the right menu holds is
    // ignored.
    return mIsStereo ? cInsertRecipient::IsStereoInsertBroken(left, right, ret)
                     : cInsertRecipient::IsInsertBroken(left, ret);
}

bool cQtInsertDriver::InsertAssignedFor(UBYTE left, UBYTE right, UBYTE ret) const
{
    return mIsStereo ? cInsertRecipient::IsStereoInsertAssigned(left, right, ret)
                     : cInsertRecipient::IsInsertAssigned(left, ret);
}

// ---- edit against the applied insert -------------------------------------------------------

bool cQtInsertDriver::isDirty() const
{
    // Types and indexes are compared separately, so the same left type with index 3 chosen against
    // an applied 5 is dirty.
    return Differs(mMenus.ReturnTypeModel(), mReturn.type) || Differs(mMenus.SendLTypeModel(), mSendL.type)
        || Differs(mMenus.SendRTypeModel(), mSendR.type) || Differs(mReturnIndexModel, mReturn.index)
        || Differs(mSendLIndexModel, mSendL.index) || Differs(mSendRIndexModel, mSendR.index)
        || Differs(mMenus.LevelModel(), mLevel);
}

bool cQtInsertDriver::applyEnabled() const
{
    if (!isDirty())
        return false;
    const int left = mMenus.SendLTypeModel()->CurrentMenuItemValue();
    const int right = mMenus.SendRTypeModel()->CurrentMenuItemValue();
    const int ret = mMenus.ReturnTypeModel()->CurrentMenuItemValue();
    // Without a left send the only thing to apply is a complete removal, with the right send and
    // the return unassigned as well.
    if (left == ROUTING_TYPE_UNASSIGNED)
        return right == ROUTING_TYPE_UNASSIGNED && ret == ROUTING_TYPE_UNASSIGNED;
    const UBYTE leftIndex = UBYTE(mSendLIndexModel->CurrentMenuItemValue());
    // True only if the FX send differs in type or index from the applied one. Such a send is let
    // through on a stereo channel without a right send.
    const bool newFxSend = left == kFxSend && (left != mSendL.type || leftIndex != UBYTE(mSendL.index));
    if (mIsStereo && !newFxSend) {
        if (right == ROUTING_TYPE_UNASSIGNED)
            return false;
        // Both sides cannot use one socket: left and right on index 4 of the same type are
        // refused, while 4 and 5 go on to the return check.
        if (right == left && UBYTE(mSendRIndexModel->CurrentMenuItemValue()) == leftIndex)
            return false;
    }
    return ret != ROUTING_TYPE_UNASSIGNED;
}

void cQtInsertDriver::apply()
{
    if (!applyEnabled()) {
        BRIO_LOG_ERROR("cQtInsertDriver::%s() - nothing to apply on channel %d", "apply", int(mChannel));
        return;
    }
    const UBYTE left = UBYTE(mMenus.SendLTypeModel()->CurrentMenuItemValue());
    const UBYTE leftIndex = UBYTE(mSendLIndexModel->CurrentMenuItemValue());
    // A mono channel sends type 0 and index 0 for the right side, whatever the menu holds.
    const UBYTE right = mIsStereo ? UBYTE(mMenus.SendRTypeModel()->CurrentMenuItemValue()) : 0;
    const UBYTE rightIndex = mIsStereo ? UBYTE(mSendRIndexModel->CurrentMenuItemValue()) : 0;
    const UBYTE ret = UBYTE(mMenus.ReturnTypeModel()->CurrentMenuItemValue());
    const UBYTE retIndex = UBYTE(mReturnIndexModel->CurrentMenuItemValue());
    const UBYTE level = UBYTE(mMenus.LevelModel()->CurrentMenuItemValue());
    const bool assigned = InsertAssignedFor(left, right, ret);

    // The selection becomes the reference for isDirty at once, without waiting for the console to
    // report the change back.
    mSendL = sNVRouting {leftIndex, left, 0};
    mSendR = sNVRouting {rightIndex, right, 0};
    mReturn = sNVRouting {retIndex, ret, 0};
    mLevel = level;
    {
        cBrioSystemLocker lock;
        // A new insert starts in, an unassigned one bypassed; a changed one keeps its
        // bypass.
        bool bypass = !assigned;
        // The live state still holds the insert from before this apply, which is how a new insert
        // is told from a changed one.
        const sNVData* state = LiveState();
        if (state && cInsertRecipient::IsChannelInsertAssigned(*state, mChannel))
            bypass = !assigned || state->channels[mChannel].insert.in;
        sNVInsert settings {};
        settings.setting = 0;
        // The field named in carries the bypass flag, so true means bypassed. A new, complete
        // insert is sent with false.
        settings.in = bypass;
        settings.value = level;
        UBYTE* data = mMessage.GetData();
        data[PARAM_BYTE_CHANNEL] = mChannel;
        data[PARAM_BYTE_MIX] = 0;
        data[PARAM_BYTE_VALUE_LO] = 0;
        data[PARAM_BYTE_VALUE_HI] = 0;
        PackNVRouting(mSendL, data + kLeftSendAt);
        PackNVRouting(mSendR, data + kRightSendAt);
        PackNVRouting(mReturn, data + kReturnAt);
        PackNVInsert(settings, data + kSettingsAt);
        data[kInsertMessageLength - 1] = 0;
    }
    // Requested only once the message is completely filled, since ActionTick sends mMessage as it
    // stands.
    RequestScan();
    UpdateCurrentTexts();
    Q_EMIT isDirtyChanged();
    Q_EMIT unassignedChanged();
    SetBypassEnabled(assigned);
    SetInsertBroken(InsertBrokenFor(left, right, ret));
}

void cQtInsertDriver::cancel()
{
    // Returns the menus to the copy ReloadFromState last stored; the live state is not read again.
    Q_EMIT InsertNVDataChangedSignal();
}

void cQtInsertDriver::unassign()
{
    // Keeps the three resets from being announced one by one; apply sends the signal for the whole
    // change. If the menus then match the applied insert, apply logs and sends nothing.
    mInitialised = false;
    mMenus.ReturnTypeModel()->setCurrentIndex(0);
    mMenus.SendLTypeModel()->setCurrentIndex(0);
    mMenus.SendRTypeModel()->setCurrentIndex(0);
    mInitialised = true;
    apply();
}

// ---- texts ---------------------------------------------------------------------------------

void cQtInsertDriver::UpdateCurrentTexts()
{
    // These texts describe the loaded or applied insert, whereas UpdateAssignmentTexts follows the
    // menus and so changes with each edit.
    const cSocketMapperObject* mapper = SystemMapper();
    using InsertSocketTexts::SocketText;
    StoreText(mCurrentLeftSend, SocketText(mapper, mSendL.type, mSendL.index, false), this,
        &cQtInsertDriver::currentLeftSendChanged);
    StoreText(mCurrentRightSend, SocketText(mapper, mSendR.type, mSendR.index, false), this,
        &cQtInsertDriver::currentRightSendChanged);
    StoreText(mCurrentReturn, SocketText(mapper, mReturn.type, mReturn.index, true), this,
        &cQtInsertDriver::currentReturnChanged);
    UpdateAssignmentTexts();
}

void cQtInsertDriver::UpdateAssignmentTexts()
{
    const int left = mMenus.SendLTypeModel()->CurrentMenuItemValue();
    const int leftIndex = mSendLIndexModel->CurrentMenuItemValue();
    const int right = mMenus.SendRTypeModel()->CurrentMenuItemValue();
    const int rightIndex = mSendRIndexModel->CurrentMenuItemValue();
    const int ret = mMenus.ReturnTypeModel()->CurrentMenuItemValue();
    const int retIndex = mReturnIndexModel->CurrentMenuItemValue();
    const cSocketMapperObject* mapper = SystemMapper();
    QString leftText;
    QString rightText;
    QString retText;
    {
        // Covers only the reading of the live state. The texts are stored after it is released, so
        // slots on the change signals do not run under this lock.
        cBrioSystemLocker lock;
        const sNVData* state = LiveState();
        if (state) {
            leftText = InsertSocketTexts::FeedingSourceText(mapper, SinkFeed(*state, left, leftIndex));
            rightText = InsertSocketTexts::FeedingSourceText(mapper, SinkFeed(*state, right, rightIndex));
            retText = InsertSocketTexts::SourceUsageText(*state, UBYTE(ret), UWORD(retIndex));
        }
    }
    // Without a live state the three texts are empty, which clears those shown before.
    StoreText(mLeftSendAssignment, leftText, this, &cQtInsertDriver::leftSendAssignmentChanged);
    StoreText(mRightSendAssignment, rightText, this, &cQtInsertDriver::rightSendAssignmentChanged);
    StoreText(mReturnAssignment, retText, this, &cQtInsertDriver::returnAssignmentChanged);
}
