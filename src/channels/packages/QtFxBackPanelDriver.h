#pragma once

#include "channels/strips/Channel.h"
#include "channels/menus/MenuModel.h"
#include "core/system/VoDriverBase.h"
#include "drivers/values/ControlDrivers.h"
#include "drivers/values/ParamDriver.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

class cChannelManager;
class cDriverCleaner;
class cMenuItem;
struct sNVData;

// One staged routing change of an FX unit, queued until the next action tick.
struct sFxRoute
{
    UBYTE fxUnit = 0;
    UBYTE routingMode = 0; // cQtFxBackPanelDriver::eFXRoutingMode
    UBYTE sourceType = 0; // cQtFxBackPanelDriver::eSourceType
    UBYTE channel = 0; // global channel index of the source, 0 when none
};

// The back panel of an FX unit: what feeds the unit (nothing, the insert of a channel,
// or a mix or direct out into the unit's FX return channel). It reads the unit's feed
// from the live state, offers the choices in menus, lets the page stage a new one and
// on apply sends the router or insert messages that re-patch the console. Beside the
// routing it holds the trim and send drivers of the source channel, the send and PEQ
// in drivers of the return channel and the insert in driver of the source.
//
// Routes found on the dispatch thread travel to the GUI thread through UpdateFxRoute;
// menus, texts and drivers change only there. The staged routes are the only data the
// GUI thread shares with the tick, under the driver's own mutex. It is created and
// deleted under the dispatch lock.
class cQtFxBackPanelDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* routingModeModel READ routingModeModel CONSTANT)
    Q_PROPERTY(cMenuModel* insertTypeModel READ insertTypeModel CONSTANT)
    Q_PROPERTY(cMenuModel* directOutModel READ directOutModel NOTIFY directOutModelChanged)
    Q_PROPERTY(cMenuModel* channelModel READ channelModel NOTIFY channelModelChanged)
    Q_PROPERTY(bool showApplyCancel READ showApplyCancel NOTIFY showApplyCancelChanged)
    Q_PROPERTY(QString insertInfoText READ insertInfoText NOTIFY insertInfoTextChanged)
    Q_PROPERTY(cParamDriver* sourceTrimDriver READ sourceTrimDriver NOTIFY sourceTrimDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* sourceTrimCCDriver READ sourceTrimCCDriver NOTIFY sourceTrimCCDriverChanged)
    Q_PROPERTY(cParamDriver* sourceSendDriver READ sourceSendDriver NOTIFY sourceSendDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* sourceSendCCDriver READ sourceSendCCDriver NOTIFY sourceSendCCDriverChanged)
    Q_PROPERTY(cParamDriver* returnSendDriver READ returnSendDriver NOTIFY returnSendDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* returnSendCCDriver READ returnSendCCDriver NOTIFY returnSendCCDriverChanged)
    Q_PROPERTY(cParamDriver* returnPeqInDriver READ returnPeqInDriver NOTIFY returnPeqInDriverChanged)
    Q_PROPERTY(cParamDriver* insertInDriver READ insertInDriver NOTIFY insertInDriverChanged)
    Q_PROPERTY(cChannel* sourceChannel READ sourceChannel NOTIFY sourceChannelChanged)
    Q_PROPERTY(cChannel* returnChannel READ returnChannel NOTIFY returnChannelChanged)
    Q_PROPERTY(cChannel* sendChannel READ sendChannel NOTIFY sendChannelChanged)
    Q_PROPERTY(UBYTE appliedChannelIndex READ appliedChannelIndex NOTIFY appliedChannelIndexChanged)
    Q_PROPERTY(UBYTE fxReturnChannelIndex READ fxReturnChannelIndex NOTIFY fxReturnChannelIndexChanged)
    Q_PROPERTY(eFXRoutingMode appliedRoutingMode READ appliedRoutingMode NOTIFY appliedRoutingModeChanged)

public:
    enum eFXRoutingMode {
        FX_ROUTING_UNASSIGNED = 0,
        FX_ROUTING_INSERT = 1,
        FX_ROUTING_MIX_RETURN = 2,
    };
    Q_ENUM(eFXRoutingMode)

    // The values of the source menus' entries: 1-5 feed the unit from a channel's
    // insert, 6-11 from a mix or a direct out.
    enum eSourceType : UBYTE {
        SOURCE_NONE = 0,
        SOURCE_INSERT_INPUT = 1,
        SOURCE_INSERT_GROUP = 2,
        SOURCE_INSERT_AUX = 3,
        SOURCE_INSERT_MAIN = 4,
        SOURCE_INSERT_MATRIX = 5,
        SOURCE_FX_SEND = 6,
        SOURCE_DIRECT_GROUP = 7,
        SOURCE_DIRECT_AUX = 8,
        SOURCE_DIRECT_MAIN = 9,
        SOURCE_DIRECT_MATRIX = 10,
        SOURCE_DIRECT_INPUT = 11,
        SOURCE_TYPE_COUNT = 12,
    };

    static constexpr UBYTE kNoUnit = 255;
    static constexpr UBYTE kNoChannel = 255;
    static constexpr UBYTE kFxUnits = 8;
    // Units 0-3 have an FX send mix of their own.
    static constexpr UBYTE kUnitsWithFxSend = 4;
    static constexpr UBYTE kFirstFxReturn = 64;
    static constexpr UBYTE kFirstFxSend = 107;
    static constexpr UBYTE kLastFxSend = 114;
    static constexpr UBYTE kMainChannel = 104;
    static constexpr int kInsertMessageLength = 23;

    // Without a channel manager there are no channel lists. A unit above 7 reads
    // nothing until SetFxUnit gives a valid one.
    cQtFxBackPanelDriver(UBYTE fxUnit, cChannelManager* channelManager);
    ~cQtFxBackPanelDriver() override;

    cMenuModel* routingModeModel() const { return mRoutingModeModel; }
    cMenuModel* insertTypeModel() const { return mInsertTypeModel; }
    cMenuModel* directOutModel() const { return mDirectOutModel; }
    cMenuModel* channelModel() const { return mChannelModel; }
    bool showApplyCancel() const { return mShowApplyCancel; }
    QString insertInfoText() const { return mInsertInfoText; }
    cParamDriver* sourceTrimDriver() const { return mSourceTrimDriver; }
    cNonLinearCCDriver* sourceTrimCCDriver() const { return mSourceTrimCCDriver; }
    cParamDriver* sourceSendDriver() const { return mSourceSendDriver; }
    cNonLinearCCDriver* sourceSendCCDriver() const { return mSourceSendCCDriver; }
    cParamDriver* returnSendDriver() const { return mReturnSendDriver; }
    cNonLinearCCDriver* returnSendCCDriver() const { return mReturnSendCCDriver; }
    cParamDriver* returnPeqInDriver() const { return mReturnPeqInDriver; }
    cParamDriver* insertInDriver() const { return mInsertInDriver; }
    cChannel* sourceChannel() const { return mSourceChannel; }
    cChannel* returnChannel() const { return mReturnChannel; }
    cChannel* sendChannel() const { return mSendChannel; }
    UBYTE appliedChannelIndex() const { return mAppliedChannelIndex; }
    UBYTE fxReturnChannelIndex() const { return UBYTE(FxUnit() + kFirstFxReturn); }
    eFXRoutingMode appliedRoutingMode() const { return mAppliedRoutingMode; }

    // The two source menus behind directOutModel: with and without "FX Send".
    cMenuModel* DirectOutFxModel() const { return mDirectOutFxModel; }
    cMenuModel* DirectOutNoFxModel() const { return mDirectOutNoFxModel; }
    UBYTE FxUnit() const { return mFxUnit.load(); }
    bool IsActive() const { return mActive; }

    // Staging: nothing is sent until applyChanges.
    Q_INVOKABLE void setRouteMode(UBYTE RoutingMode);
    Q_INVOKABLE void setSourceType(UBYTE SourceType);
    Q_INVOKABLE void setSourceModelIndex(UBYTE SourceIndex);
    Q_INVOKABLE void setInsertSourceTypeIndex(UBYTE Index);
    Q_INVOKABLE void setDirectOutSourceTypeIndex(UBYTE Index);
    Q_INVOKABLE void cancelChanges();
    Q_INVOKABLE void applyChanges();

    // Re-targets the page; inactive, it only remembers that. A unit above 7 is refused.
    void SetFxUnit(UBYTE fxUnit, bool active);

    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

public Q_SLOTS:
    // Shows a route as the applied one (GUI thread).
    void UpdateFxRouteSlot(UBYTE RoutingMode, UBYTE Channel, bool bForceModelUpdate);

Q_SIGNALS:
    void directOutModelChanged();
    void channelModelChanged();
    void showApplyCancelChanged();
    void insertInfoTextChanged();
    void sourceTrimDriverChanged();
    void sourceTrimCCDriverChanged();
    void sourceSendDriverChanged();
    void sourceSendCCDriverChanged();
    void returnSendDriverChanged();
    void returnSendCCDriverChanged();
    void returnPeqInDriverChanged();
    void insertInDriverChanged();
    void sourceChannelChanged();
    void returnChannelChanged();
    void sendChannelChanged();
    void appliedChannelIndexChanged();
    void fxReturnChannelIndexChanged();
    void appliedRoutingModeChanged();
    // The routing was read again from the state.
    void DrvConfigChanged();
    void UpdateFxRoute(UBYTE RoutingMode, UBYTE Channel, bool bForceModelUpdate = false);

private:
    struct sSnapshot
    {
        int routingMode = -1;
        int insertType = -1;
        int directOut = -1;
        int channel = -1;
        bool operator==(const sSnapshot&) const = default;
    };

    static bool IsValidUnit(UBYTE fxUnit) { return fxUnit < kFxUnits; }
    static sNVData* LiveState();

    // Dispatch thread or under the dispatch lock.
    void UpdateFXRouting(UWORD sourceId, UBYTE routingType, bool force);
    void Reload(bool force);
    void OtherBrioMessage(UBYTE dest, UBYTE param);
    void SendFxRouteMsg(const sFxRoute& route);
    void SendShortRoute(UBYTE param, UBYTE srcIndex, UBYTE srcType, UBYTE dstIndex, UBYTE dstType);

    // GUI thread.
    void SetUnitChannels(UBYTE fxUnit);
    void UpdateDirectOutModel();
    // Refills the channel list for the UI type of a global channel index (255: none)
    // and selects the channel; returns the UI type.
    cChannel::eUIChannelType RebuildChannelList(UBYTE channelIndex, bool force);
    void SelectSourceType(UBYTE sourceType);
    sSnapshot CurrentIndices() const;
    void UpdateShowApplyCancel();
    void SetInsertInfoText(const QString& text);
    void SetSourceChannel(cChannel* channel);
    void RetargetDrivers();
    cChannel* FxSendOfUnit() const;
    // The global index of the channel list's current channel; -1 with none.
    int SelectedChannelIndex() const;

    cChannelManager* mChannelManager; // not owned
    cDriverCleaner* mCleaner;
    std::atomic<UBYTE> mFxUnit {kNoUnit};
    bool mActive = true;

    cMenuModel* mRoutingModeModel = nullptr;
    cMenuModel* mInsertTypeModel = nullptr;
    cMenuModel* mDirectOutFxModel = nullptr;
    cMenuModel* mDirectOutNoFxModel = nullptr;
    cMenuModel* mDirectOutModel = nullptr;
    cMenuModel* mChannelModel = nullptr;
    cMenuItem* mFxSendItem = nullptr;

    eFXRoutingMode mAppliedRoutingMode = FX_ROUTING_UNASSIGNED;
    UBYTE mAppliedChannelIndex = kNoChannel;
    sSnapshot mApplied;
    bool mShowApplyCancel = false;
    QString mInsertInfoText;
    cChannel::eUIChannelType mChannelListType = cChannel::INVALID;

    cChannel* mSourceChannel = nullptr;
    cChannel* mReturnChannel = nullptr;
    cChannel* mSendChannel = nullptr;

    cParamDriver* mSourceTrimDriver = nullptr;
    cNonLinearCCDriver* mSourceTrimCCDriver = nullptr;
    cParamDriver* mSourceSendDriver = nullptr;
    cNonLinearCCDriver* mSourceSendCCDriver = nullptr;
    cParamDriver* mReturnSendDriver = nullptr;
    cNonLinearCCDriver* mReturnSendCCDriver = nullptr;
    cParamDriver* mReturnPeqInDriver = nullptr;
    cParamDriver* mInsertInDriver = nullptr;

    QMutex mMutex;
    QList<sFxRoute> mPendingRoutes;
    bool mRoutesPending = false;
};
