#pragma once

#include "core/BrioTypes.h"
#include "core/system/VoDriverBase.h"
#include "drivers/DeferredMessageQueue.h"

#include <QObject>
#include <QPointer>

class cChannelManager;
class cConnectionManager;
class cQtUserPermissionManager;

// One of the console's two analysers (0 or 1): keeps its follow mode (0 PAFL bus,
// 1 selected channel, 2 fixed channel) and the channel it measures in step with the
// console, follows the surface selection and offers follow-me, which lets the
// console's analyser follow this client's selection.
//
// Follow-me is granted only while a console is connected, a user is logged in and
// that user holds the RTA follow permission; otherwise the request is refused and
// logged, and the "RTAFollowMe" preference stays as it was.
//
// Messages are built on the GUI thread and sent in order from the next tick through
// the driver's deferred queue. The dispatch thread only emits signals; the follow
// state lives on the GUI thread.
class cRTACoreDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT
    Q_PROPERTY(bool selectedIsCurrent READ selectedIsCurrent NOTIFY selectedIsCurrentChanged)
    Q_PROPERTY(bool rtaFollowingMe READ rtaFollowingMe WRITE setRtaFollowingMe NOTIFY rtaFollowingMeChanged)

public:
    enum eFollowMode : UBYTE {
        FOLLOW_PAFL = 0,
        FOLLOW_SELECTED = 1,
        FOLLOW_FIXED = 2,
    };
    enum eRTAParam : UBYTE {
        PARAM_RTA_STATUS_REPORT = 12,
        PARAM_RTA_FOLLOW_ME = 14,
        PARAM_RTA_FOLLOWED_CHANNEL = 16,
        PARAM_RTA_SET_CHANNEL = 17,
        PARAM_RTA_SET_STATUS = 18,
        PARAM_RTA_STATUS_REQUEST = 27,
    };

    // Made on the GUI thread under the system lock. connectionManager is the
    // program's cConnectionManager; without one the driver counts as offline.
    cRTACoreDriver(UBYTE analyserIndex, QObject* connectionManager, cChannelManager* channelManager,
        cQtUserPermissionManager* permissionManager);
    ~cRTACoreDriver() override;

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message) override;
    void ActionTick() override;

    // The user picked a follow mode; channel counts for the fixed mode only.
    void SetRtaSource(UBYTE followMode, UBYTE channel);
    // The user picked the fixed channel.
    void SetRtaChannel(UBYTE channel);

    bool selectedIsCurrent() const { return mSelectedIsCurrent; }
    bool rtaFollowingMe() const { return mRtaFollowingMe; }
    // Stores the preference; true also asks the console to follow this client.
    void setRtaFollowingMe(bool following);

    UBYTE AnalyserIndex() const { return mAnalyserIndex; }
    UBYTE FollowMode() const { return mFollowMode; }
    UBYTE CurrentChannel() const { return mCurrentChannel; }
    UBYTE SelectedChannel() const { return mSelectedChannel; }

Q_SIGNALS:
    void rtaFollowingMeChanged();
    void selectedIsCurrentChanged();
    void UpdateRTASelection(UBYTE ChannelIndex);
    void UpdateRTAStatus(UBYTE FollowMode, UBYTE ChannelIndex);
    void InvalidateChannelModel();
    void UpdateModels(UBYTE RtaMode, UBYTE ChannelIndex);

public Q_SLOTS:
    void UpdateRTASelectionSlot(UBYTE ChannelIndex);
    void UpdateRTAStatusSlot(UBYTE FollowMode, UBYTE Channel);
    void SelectedChannelChangedSlot();
    void CleanupSlot();
    void RtaFollowSettingsChangedSlot();

private:
    enum class eFollowCheck { Allowed, Offline, NoUser, NotPermitted };

    eFollowCheck CheckFollowMe() const;
    // Logs a refusal with the caller's name; true when follow-me is allowed.
    bool FollowMeAllowed(const char* caller) const;
    bool OfflineMode() const;
    void UpdateSelectedIsCurrent();

    void SendFollowMe();
    void SendFollowedChannel(UBYTE channel);
    void SendRtaChannel(UBYTE channel);
    void SendRtaStatus(UBYTE followMode, UBYTE channel);
    void RequestRtaStatus();
    void Send(UBYTE param, UBYTE byte3, UBYTE byte4, UBYTE byte5, UBYTE byte6);

    const UBYTE mAnalyserIndex;
    QPointer<cConnectionManager> mConnectionManager;
    QPointer<cChannelManager> mChannelManager;
    QPointer<cQtUserPermissionManager> mPermissionManager;
    UBYTE mFollowMode = FOLLOW_PAFL;
    UBYTE mCurrentChannel = 0;
    UBYTE mSelectedChannel = 0;
    bool mSelectedIsCurrent = true;
    bool mRtaFollowingMe = false;
    cDeferredMessageQueue mQueue;
};
