#pragma once

#include "channels/packages/DriverHolderInterface.h"
#include "channels/menus/MenuModel.h"
#include "core/BrioTypes.h"
#include "drivers/values/ParamDriver.h"

#include <QObject>

class cChannel;
class cChannelManager;
class cPropertyCleaner;
class cSideChainRoutingDriver;

// The side-chain section of a gate or a compressor: its filter drivers, the menu of
// possible key sources ("Self Keyed" and the other channels) and the driver that reads
// and sets the key source. The current menu row follows the console's side-chain route.
class cSideChainDriverPackage : public QObject, public cDriverHolderInterface
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* scFilterType READ scFilterType NOTIFY scFilterTypeChanged)
    Q_PROPERTY(cParamDriver* scFilterFreq READ scFilterFreq NOTIFY scFilterFreqChanged)
    Q_PROPERTY(cParamDriver* scFilterIn READ scFilterIn NOTIFY scFilterInChanged)
    Q_PROPERTY(cMenuModel* scRoutingModel READ scRoutingModel NOTIFY scRoutingModelChanged)

public:
    // The menu entry of the channel keying itself.
    static constexpr int kSelfKeyedType = 0;
    static constexpr int kChannelKeyType = 13;

    cSideChainDriverPackage(cChannelManager* channelManager, UBYTE dest, UBYTE sideChainType, UBYTE sourceParam,
        UBYTE filterTypeParam, UBYTE filterFreqParam, UBYTE filterInParam, cChannel* channel, QObject* parent);
    ~cSideChainDriverPackage() override;

    // Re-points the package at an audio channel; anything else leaves it as it is.
    void UpdateDrivers(cChannel* channel) override;

    cParamDriver* scFilterType() const { return mFilterType; }
    cParamDriver* scFilterFreq() const { return mFilterFreq; }
    cParamDriver* scFilterIn() const { return mFilterIn; }
    cMenuModel* scRoutingModel() const { return mRoutingModel; }
    cSideChainRoutingDriver* RoutingDriver() const { return mRoutingDriver; }
    UBYTE Channel() const { return mChannel; }

    // Selects the key source of a menu row; a row outside the menu is ignored.
    Q_INVOKABLE void setRoutingIndex(int index);

public Q_SLOTS:
    void MixerConfigChangedSlot();
    void RoutingSourceIndexChangedSlot();
    // The console's key source of a channel's side chain, as the menu row to show.
    void UpdateRoutingDataSlot(UWORD Channel, UWORD Index, UBYTE Type);

Q_SIGNALS:
    void scFilterTypeChanged();
    void scFilterFreqChanged();
    void scFilterInChanged();
    void scRoutingModelChanged();

private:
    void RebuildRoutingModel();
    // Creates the driver the first time, re-points it afterwards; true when created.
    bool CreateOrRetarget(cParamDriver*& member, UBYTE param);

    cSideChainRoutingDriver* mRoutingDriver = nullptr;
    cParamDriver* mFilterType = nullptr;
    cParamDriver* mFilterFreq = nullptr;
    cParamDriver* mFilterIn = nullptr;
    cMenuModel* mRoutingModel = nullptr;
    cChannelManager* mChannelManager;
    cPropertyCleaner* mCleaner;
    UBYTE mDest;
    UBYTE mFilterTypeParam;
    UBYTE mFilterFreqParam;
    UBYTE mFilterInParam;
    UBYTE mChannel = 0;
};
