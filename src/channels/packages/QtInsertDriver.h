#pragma once

#include "channels/menus/InsertMenus.h"
#include "channels/menus/MenuModel.h"
#include "core/BrioTypes.h"
#include "core/system/VoDriverBase.h"
#include "state/sockets/RoutingTypes.h"

#include <QMutex>
#include <QObject>
#include <QString>

class cChannelManager;

// The editor of one channel's insert: where the left send (and the right one of a
// stereo channel) goes, where the return comes from and the return's level. The edit
// in the menus stays apart from the insert the console has until apply sends the whole
// insert in one message; the console's echo then reloads the menus. Lives on the GUI
// thread; the console's changes reach it from the dispatch thread as queued signals.
// Create, re-point and delete it with LockBrioSystem held.
class cQtInsertDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* returnTypeModel READ returnTypeModel CONSTANT)
    Q_PROPERTY(cMenuModel* returnIndexModel READ returnIndexModel NOTIFY returnIndexModelChanged)
    Q_PROPERTY(cMenuModel* sendLTypeModel READ sendLTypeModel CONSTANT)
    Q_PROPERTY(cMenuModel* sendLIndexModel READ sendLIndexModel NOTIFY sendLIndexModelChanged)
    Q_PROPERTY(cMenuModel* sendRTypeModel READ sendRTypeModel CONSTANT)
    Q_PROPERTY(cMenuModel* sendRIndexModel READ sendRIndexModel NOTIFY sendRIndexModelChanged)
    Q_PROPERTY(cMenuModel* insertLevelModel READ insertLevelModel CONSTANT)
    Q_PROPERTY(QString leftSendAssignment READ leftSendAssignment NOTIFY leftSendAssignmentChanged)
    Q_PROPERTY(QString rightSendAssignment READ rightSendAssignment NOTIFY rightSendAssignmentChanged)
    Q_PROPERTY(QString returnAssignment READ returnAssignment NOTIFY returnAssignmentChanged)
    Q_PROPERTY(QString currentLeftSend READ currentLeftSend NOTIFY currentLeftSendChanged)
    Q_PROPERTY(QString currentRightSend READ currentRightSend NOTIFY currentRightSendChanged)
    Q_PROPERTY(QString currentReturn READ currentReturn NOTIFY currentReturnChanged)
    Q_PROPERTY(bool isFxUnit READ isFxUnit NOTIFY isFxUnitChanged)
    Q_PROPERTY(bool isDirty READ isDirty NOTIFY isDirtyChanged)
    Q_PROPERTY(bool unassigned READ unassigned NOTIFY unassignedChanged)
    Q_PROPERTY(bool applyEnabled READ applyEnabled NOTIFY applyEnabledChanged)
    Q_PROPERTY(bool insertBroken READ insertBroken NOTIFY insertBrokenChanged)
    Q_PROPERTY(bool bypassEnabled READ bypassEnabled NOTIFY bypassEnabledChanged)

public:
    // The insert message: channel at 3, left send at 7, right send at 11, return at
    // 15, the insert settings (0, bypass, level) at 19.
    static constexpr ULONG kInsertMessageLength = 23;
    static constexpr UBYTE kInsertRoutesParam = 13;
    static constexpr UBYTE kInsertRemoveSendParam = 14;

    cQtInsertDriver(cChannelManager* channelManager, UBYTE channel, QObject* parent);
    ~cQtInsertDriver() override;

    // Re-points the editor at a channel and reloads it from the state.
    virtual void SetChannel(UBYTE channel, bool force);
    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;

    cMenuModel* returnTypeModel() const { return mMenus.ReturnTypeModel(); }
    cMenuModel* returnIndexModel() const { return mReturnIndexModel; }
    cMenuModel* sendLTypeModel() const { return mMenus.SendLTypeModel(); }
    cMenuModel* sendLIndexModel() const { return mSendLIndexModel; }
    cMenuModel* sendRTypeModel() const { return mMenus.SendRTypeModel(); }
    cMenuModel* sendRIndexModel() const { return mSendRIndexModel; }
    cMenuModel* insertLevelModel() const { return mMenus.LevelModel(); }
    QString leftSendAssignment() const { return mLeftSendAssignment; }
    QString rightSendAssignment() const { return mRightSendAssignment; }
    QString returnAssignment() const { return mReturnAssignment; }
    QString currentLeftSend() const { return mCurrentLeftSend; }
    QString currentRightSend() const { return mCurrentRightSend; }
    QString currentReturn() const { return mCurrentReturn; }
    bool isFxUnit() const { return mIsFxUnit; }
    bool isDirty() const;
    bool unassigned() const { return mSendL.type == ROUTING_TYPE_UNASSIGNED; }
    bool applyEnabled() const;
    bool insertBroken() const { return mInsertBroken; }
    bool bypassEnabled() const { return mBypassEnabled; }

    UBYTE Channel() const { return mChannel; }
    const cInsertMenus& Menus() const { return mMenus; }

    // Sends the edited insert; refused (and logged) while applyEnabled is false.
    Q_INVOKABLE void apply();
    // Puts the menus back to the insert the state has.
    Q_INVOKABLE void cancel();
    // Sends the insert with every route unassigned.
    Q_INVOKABLE void unassign();

Q_SIGNALS:
    void returnIndexModelChanged();
    void sendLIndexModelChanged();
    void sendRIndexModelChanged();
    void isFxUnitChanged();
    void isDirtyChanged();
    void applyEnabledChanged();
    void insertBrokenChanged();
    void unassignedChanged();
    void bypassEnabledChanged();
    void leftSendAssignmentChanged();
    void rightSendAssignmentChanged();
    void returnAssignmentChanged();
    void currentLeftSendChanged();
    void currentRightSendChanged();
    void currentReturnChanged();
    void InsertNVDataChangedSignal();
    void InvalidateMenuSignal();

public Q_SLOTS:
    void ReturnTypeChangedSlot();
    void SendLTypeChangedSlot();
    void SendRTypeChangedSlot();
    void InsertNVDataChangedSlot();
    void InvalidateMenuSlot();
    void dirtyStateInvalidSlot();

private:
    enum eCoupleSide { COUPLE_SEND, COUPLE_RETURN };

    // Points the editor at the channel: subscriptions, index lists, then the state.
    void Target(UBYTE channel);
    void Resubscribe();
    void RebuildIndexLists(bool force);
    void ReloadFromState();
    void UpdateReturnSourceInternal(const sNVRouting& routing);
    void UpdateSendLSinkInternal(const sNVRouting& routing);
    void UpdateSendRSinkInternal(const sNVRouting& routing);
    // Selects the type of the routing in a side's type menu and its index in the list
    // the type picks; an unknown type selects unassigned.
    void SelectRouting(
        const sNVRouting& routing, cMenuModel* typeMenu, cMenuModel* const& indexList, const char* function);
    void UpdateInsertLevelInternal(UBYTE level);
    void CoupleFxUnit(eCoupleSide side);
    void SetIsFxUnit(bool fxUnit);
    void SetBypassEnabled(bool enabled);
    void SetInsertBroken(bool broken);
    bool InsertBrokenFor(UBYTE left, UBYTE right, UBYTE ret) const;
    bool InsertAssignedFor(UBYTE left, UBYTE right, UBYTE ret) const;
    void UpdateCurrentTexts();
    void UpdateAssignmentTexts();
    void EmitDirtyWhenInitialised();

    cChannelManager* mChannelManager;
    cInsertMenus mMenus;
    cMenuModel* mReturnIndexModel;
    cMenuModel* mSendLIndexModel;
    cMenuModel* mSendRIndexModel;

    UBYTE mChannel = 0;
    bool mIsStereo = false;
    // The insert last loaded from the state or last applied.
    sNVRouting mReturn;
    sNVRouting mSendL;
    sNVRouting mSendR;
    UBYTE mLevel = 0;

    // The state's insert as the dispatch thread last read it.
    QMutex mStateLock;
    sNVRouting mStateReturn;
    sNVRouting mStateSendL;
    sNVRouting mStateSendR;
    UBYTE mStateLevel = 0;

    QString mLeftSendAssignment;
    QString mRightSendAssignment;
    QString mReturnAssignment;
    QString mCurrentLeftSend;
    QString mCurrentRightSend;
    QString mCurrentReturn;

    bool mInitialised = false; // while false, menu changes do not signal isDirtyChanged
    bool mInsertBroken = false;
    bool mBypassEnabled = false;
    bool mIsFxUnit = false;
    bool mCoupleFx = true; // false while the driver itself loads the state into the menus
};
