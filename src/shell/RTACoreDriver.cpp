/*
 * Tracks which channel one analyser shows, under which follow mode, and whether that is the
 * selected channel. Console messages are turned into signals for the object's own slots; outgoing
 * messages are queued by Send and leave when ActionTick flushes the queue. Follow-me is a
 * persistent local setting, and mRtaFollowingMe mirrors it through the setting's change signal.
 * The slots and setters that change the current or selected channel finish in
 * UpdateSelectedIsCurrent, which tells the models.
 */
#include "shell/RTACoreDriver.h"

#include "channels/ChannelManager.h"
#include "channels/users/QtUserPermissionManager.h"
#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"
#include "shell/ConnectionManager.h"
#include "shell/PersistentLocalSettings.h"

#include <string_view>

namespace {

constexpr UBYTE kShowLoaded = 1;

cPersistentSettingBool* FollowMeSetting()
{
    return cPersistentLocalSettings::Instance()->rtaFollowMe();
}

} // namespace

cRTACoreDriver::cRTACoreDriver(UBYTE analyserIndex, QObject* connectionManager, cChannelManager* channelManager,
    cQtUserPermissionManager* permissionManager)
    : QObject(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
    , mAnalyserIndex(analyserIndex)
    , mConnectionManager(qobject_cast<cConnectionManager*>(connectionManager))
    , mChannelManager(channelManager)
    , mPermissionManager(permissionManager)
{
    AddToInformList(DEST_RTA, PARAM_RTA_SET_STATUS, analyserIndex);
    AddToInformList(DEST_RTA, PARAM_RTA_STATUS_REPORT, analyserIndex);
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddToInformList(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);

    // A starting value that holds until a status report or SetRtaSource replaces it: analyser 0
    // follows PAFL, the others the selected channel.
    mFollowMode = analyserIndex != 0 ? FOLLOW_SELECTED : FOLLOW_PAFL;
    cSelectionManager* selection = mChannelManager ? mChannelManager->selected() : nullptr;
    if (selection && selection->channel())
        mSelectedChannel = UBYTE(selection->channel()->channelIndex());
    mCurrentChannel = mSelectedChannel;

    if (selection)
        connect(selection, &cSelectionManager::channelChanged, this, &cRTACoreDriver::SelectedChannelChangedSlot);
    // Messages reach the members through these signals, so one handled on another thread is queued
    // to the thread this object belongs to.
    connect(this, &cRTACoreDriver::UpdateRTASelection, this, &cRTACoreDriver::UpdateRTASelectionSlot);
    connect(this, &cRTACoreDriver::UpdateRTAStatus, this, &cRTACoreDriver::UpdateRTAStatusSlot);
    connect(
        FollowMeSetting(), &cPersistentSettingBool::valueChanged, this, &cRTACoreDriver::RtaFollowSettingsChangedSlot);
    // The change signal does not report a value that was already stored, so it is mirrored by
    // hand. Nothing is sent to the console for it here.
    if (FollowMeSetting()->value()) {
        mRtaFollowingMe = true;
        Q_EMIT rtaFollowingMeChanged();
    }
    if (mConnectionManager)
        connect(mConnectionManager, &cConnectionManager::cleanupSignal, this, &cRTACoreDriver::CleanupSlot);
}

cRTACoreDriver::~cRTACoreDriver() = default;

const char* cRTACoreDriver::GetName() const
{
    return "cRTACoreDriver";
}

void cRTACoreDriver::ActionTick()
{
    // Sends what Send has queued since the last tick; each Send asks for the scan that leads here.
    mQueue.Flush();
}

void cRTACoreDriver::EntrypointMessage(cBrioMessage& message)
{
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    const UBYTE param = message[PARAM_BYTE_PARAM];
    switch (message[PARAM_BYTE_DEST]) {
    case DEST_SCENEMANAGER:
        if (param == PARAM_BASE_SCENE_RECALL) {
            // A scene recall just makes the channel models stale, while a show recall also asks
            // the console for the analyser's status again.
            Q_EMIT InvalidateChannelModel();
        } else if (param == PARAM_BASE_SHOW_RECALL) {
            Q_EMIT InvalidateChannelModel();
            RequestRtaStatus();
        }
        break;
    case DEST_RTA:
        // For status reports the channel byte carries the analyser's index, so reports for another
        // analyser are dropped. The follow mode comes in the low value byte and the channel in the
        // mix byte.
        if (param == PARAM_RTA_STATUS_REPORT && message[PARAM_BYTE_CHANNEL] == mAnalyserIndex)
            Q_EMIT UpdateRTAStatus(message[PARAM_BYTE_VALUE_LO], message[PARAM_BYTE_MIX]);
        break;
    case DEST_REGISTRY:
        if (param == PARAM_BASE_NV_UPDATE) {
            Q_EMIT InvalidateChannelModel();
            // Each NV update invalidates the channel models, but the status is requested again
            // just for the one that reports kShowLoaded.
            if (message.ReadULONG(PARAM_BYTE_CHANNEL) == kShowLoaded)
                RequestRtaStatus();
        }
        break;
    default: break;
    }
}

// Takes over the console's report without sending anything, so a report cannot set off a reply.
void cRTACoreDriver::UpdateRTAStatusSlot(UBYTE FollowMode, UBYTE Channel)
{
    mFollowMode = FollowMode;
    mCurrentChannel = Channel;
    UpdateSelectedIsCurrent();
}

void cRTACoreDriver::UpdateRTASelectionSlot(UBYTE ChannelIndex)
{
    mCurrentChannel = ChannelIndex;
    UpdateSelectedIsCurrent();
}

void cRTACoreDriver::SelectedChannelChangedSlot()
{
    cSelectionManager* selection = mChannelManager ? mChannelManager->selected() : nullptr;
    cChannel* channel = selection ? selection->channel() : nullptr;
    // With no channel, or the unused one, the last real selection is kept and the analyser does
    // not move.
    if (!channel || channel->channelIndex() == mChannelManager->unusedChannel()->channelIndex())
        return;
    const auto selected = UBYTE(channel->channelIndex());
    mSelectedChannel = selected;
    // A follow-me kept from an earlier session moves the console's analyser only for a
    // user who may do so now.
    if (mRtaFollowingMe && mFollowMode == FOLLOW_SELECTED && CheckFollowMe() == eFollowCheck::Allowed) {
        mCurrentChannel = selected;
        SendFollowedChannel(selected);
    }
    UpdateSelectedIsCurrent();
}

// The mode decides which channel counts. FOLLOW_SELECTED ignores the argument and uses the
// selected channel, FOLLOW_FIXED takes the argument, and other modes keep the current channel.
void cRTACoreDriver::SetRtaSource(UBYTE followMode, UBYTE channel)
{
    mFollowMode = followMode;
    switch (followMode) {
    case FOLLOW_SELECTED:
        channel = mCurrentChannel = mSelectedChannel;
        // A refusal just leaves the follow-me setting alone; the new mode and channel are still
        // sent below.
        if (FollowMeAllowed("SetRtaSource")) {
            FollowMeSetting()->setValue(true);
            SendFollowMe();
        }
        break;
    case FOLLOW_FIXED: mCurrentChannel = channel; break;
    default: channel = mCurrentChannel; break;
    }
    SendRtaStatus(followMode, channel);
    UpdateSelectedIsCurrent();
}

void cRTACoreDriver::SetRtaChannel(UBYTE channel)
{
    SendRtaChannel(channel);
    mCurrentChannel = channel;
    UpdateSelectedIsCurrent();
}

// Switching off is not subject to the permission check and sends no message. The property's value
// is not set here: it changes in RtaFollowSettingsChangedSlot once the setting reports its new
// value.
void cRTACoreDriver::setRtaFollowingMe(bool following)
{
    if (following && !FollowMeAllowed("setRtaFollowingMe")) {
        // The control that asked shows the value that still holds.
        Q_EMIT rtaFollowingMeChanged();
        return;
    }
    FollowMeSetting()->setValue(following);
    if (following)
        SendFollowMe();
}

void cRTACoreDriver::RtaFollowSettingsChangedSlot()
{
    const bool following = FollowMeSetting()->value();
    // The constructor may already have mirrored this value, and views should hear just of real
    // changes.
    if (following == mRtaFollowingMe)
        return;
    mRtaFollowingMe = following;
    Q_EMIT rtaFollowingMeChanged();
}

void cRTACoreDriver::CleanupSlot() {}

bool cRTACoreDriver::OfflineMode() const
{
    // Without a connection manager this counts as offline, so follow-me is refused.
    return !mConnectionManager || mConnectionManager->offlineMode();
}

// The order of the checks matters: the permission lookup needs the current user's id, so a missing
// manager or user must be ruled out first. NotPermitted therefore implies a current user, which
// the log in FollowMeAllowed relies on.
cRTACoreDriver::eFollowCheck cRTACoreDriver::CheckFollowMe() const
{
    if (OfflineMode())
        return eFollowCheck::Offline;
    if (!mPermissionManager || !mPermissionManager->HasLoggedInUser() || !mPermissionManager->currentUser())
        return eFollowCheck::NoUser;
    if (!mPermissionManager->isAllowed(
            mPermissionManager->currentUser()->userId(), {cQtUserPermissionManager::USER_PERMISSION_RTA_FOLLOW}))
        return eFollowCheck::NotPermitted;
    return eFollowCheck::Allowed;
}

// The form for requests made by the user: it gives the same answer as CheckFollowMe but logs the
// reason for a refusal under the caller's name.
bool cRTACoreDriver::FollowMeAllowed(const char* caller) const
{
    switch (CheckFollowMe()) {
    case eFollowCheck::Allowed: return true;
    case eFollowCheck::Offline: BRIO_LOG_ERROR("cRTACoreDriver::%s() Follow me refused: offline", caller); break;
    case eFollowCheck::NoUser:
        BRIO_LOG_ERROR("cRTACoreDriver::%s() Follow me refused: no user logged in", caller);
        break;
    case eFollowCheck::NotPermitted:
        BRIO_LOG_ERROR("cRTACoreDriver::%s() Follow me refused: user %d lacks the RTA follow permission", caller,
            mPermissionManager->currentUser()->userId());
        break;
    }
    return false;
}

void cRTACoreDriver::UpdateSelectedIsCurrent()
{
    const bool selectedIsCurrent = mCurrentChannel == mSelectedChannel;
    if (selectedIsCurrent != mSelectedIsCurrent) {
        mSelectedIsCurrent = selectedIsCurrent;
        Q_EMIT selectedIsCurrentChanged();
    }
    // Emitted even when the flag did not change, because the mode or the channel may have. Going
    // from fixed channel 3 to fixed channel 5 with channel 1 selected leaves the flag false, yet
    // the models must move.
    Q_EMIT UpdateModels(mFollowMode, mCurrentChannel);
}

void cRTACoreDriver::SendFollowMe()
{
    Send(PARAM_RTA_FOLLOW_ME, mAnalyserIndex, mSelectedChannel, 1, 0);
}

// Unlike the other messages, this one carries no analyser index: bytes 3 and 4 are 0 and the
// channel travels in the last byte.
void cRTACoreDriver::SendFollowedChannel(UBYTE channel)
{
    Send(PARAM_RTA_FOLLOWED_CHANNEL, 0, 0, 1, channel);
}

void cRTACoreDriver::SendRtaChannel(UBYTE channel)
{
    Send(PARAM_RTA_SET_CHANNEL, mAnalyserIndex, channel, 0, 0);
}

void cRTACoreDriver::SendRtaStatus(UBYTE followMode, UBYTE channel)
{
    // The channel goes before the follow mode in the message, the reverse of this method's
    // argument order.
    Send(PARAM_RTA_SET_STATUS, mAnalyserIndex, channel, followMode, 0);
}

void cRTACoreDriver::RequestRtaStatus()
{
    Send(PARAM_RTA_STATUS_REQUEST, mAnalyserIndex, 0, 0, 0);
}

// Builds the seven-byte parameter message; the names byte3 to byte6 are positions in it, counted
// from 0.
void cRTACoreDriver::Send(UBYTE param, UBYTE byte3, UBYTE byte4, UBYTE byte5, UBYTE byte6)
{
    const char bytes[kParamMessageLength]
        = {char(DEST_RTA), char(DEST_RTA), char(param), char(byte3), char(byte4), char(byte5), char(byte6)};
    // The length is given explicitly because bytes of the message can be 0, which would end a
    // plain C string early.
    mQueue.PushBytes(std::string_view(bytes, sizeof bytes), Ov_MT_PARAM, this);
    // The driver is scanned on request, so without this the message would wait in the queue until
    // something else asked for a scan.
    RequestScan();
}
