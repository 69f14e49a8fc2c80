#pragma once

#include "channels/strips/Channel.h"
#include "drivers/values/ControlDrivers.h"
#include "drivers/values/ParamDriver.h"

#include <QObject>

// The drivers of one send from a channel to a mix (level as fader position and as raw
// value, assign, pre/post, pan) and which of these controls the pair of channel types
// has. Empty until it has both channels; afterwards its drivers follow the pair.
class cRoutingDriverPackage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cNonLinearCCDriver* levelCCDriver READ levelCCDriver NOTIFY levelCCDriverChanged)
    Q_PROPERTY(cParamDriver* levelDriver READ levelDriver NOTIFY levelDriverChanged)
    Q_PROPERTY(cParamDriver* assignDriver READ assignDriver NOTIFY assignDriverChanged)
    Q_PROPERTY(cParamDriver* preDriver READ preDriver NOTIFY preDriverChanged)
    Q_PROPERTY(cParamDriver* panDriver READ panDriver NOTIFY panDriverChanged)
    Q_PROPERTY(cChannel* channel READ channel NOTIFY channelChanged)
    Q_PROPERTY(cChannel* mix READ mix NOTIFY mixChanged)
    Q_PROPERTY(bool hasLevel READ hasLevel NOTIFY hasLevelChanged)
    Q_PROPERTY(bool hasAssign READ hasAssign NOTIFY hasAssignChanged)
    Q_PROPERTY(bool hasPrePost READ hasPrePost NOTIFY hasPrePostChanged)

public:
    // A mix is addressed by its mix number, its channel index less this.
    static constexpr int kFirstMixChannel = 72;

    cRoutingDriverPackage(cChannel* channel, cChannel* mix, QObject* parent);
    ~cRoutingDriverPackage() override;

    // Re-points the drivers when both are given and either differs from the pair held.
    void SetChannels(cChannel* channel, cChannel* mix);

    cNonLinearCCDriver* levelCCDriver() const { return mLevelCCDriver; }
    cParamDriver* levelDriver() const { return mLevelDriver; }
    cParamDriver* assignDriver() const { return mAssignDriver; }
    cParamDriver* preDriver() const { return mPreDriver; }
    cParamDriver* panDriver() const { return mPanDriver; }
    cChannel* channel() const { return mChannel; }
    cChannel* mix() const { return mMix; }
    bool hasLevel() const { return mHasLevel; }
    bool hasAssign() const { return mHasAssign; }
    bool hasPrePost() const { return mHasPrePost; }

Q_SIGNALS:
    void levelCCDriverChanged();
    void levelDriverChanged();
    void assignDriverChanged();
    void preDriverChanged();
    void panDriverChanged();
    void channelChanged();
    void mixChanged();
    void hasLevelChanged();
    void hasAssignChanged();
    void hasPrePostChanged();

private:
    void UpdateDrivers(cChannel* channel, cChannel* mix);
    void UpdateParamDriver(
        cParamDriver*& driver, UBYTE param, UBYTE channel, UBYTE mixNumber, void (cRoutingDriverPackage::*changed)());
    void UpdateFlag(bool& flag, bool value, void (cRoutingDriverPackage::*changed)());

    cNonLinearCCDriver* mLevelCCDriver = nullptr;
    cParamDriver* mLevelDriver = nullptr;
    cParamDriver* mAssignDriver = nullptr;
    cParamDriver* mPreDriver = nullptr;
    cParamDriver* mPanDriver = nullptr;
    cChannel* mChannel = nullptr;
    cChannel* mMix = nullptr;
    bool mHasLevel = false;
    bool mHasAssign = false;
    bool mHasPrePost = false;
};
