/*
 * Sets up the main LR strip as a stereo mix channel on a fixed index and adds the monitor fader.
 * Two drivers share the monitor fader parameter, one through the fader law lookup and one whose
 * value becomes the level text. The designators carry no number.
 */
#include "channels/strips/MainLRChannel.h"

#include "channels/strips/ChannelParams.h"
#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "drivers/values/ControlDrivers.h"
#include "drivers/values/NonLinearLookup.h"
#include "drivers/values/ParamDriver.h"

cMainLRChannel::cMainLRChannel(QObject* parent, int channelNumber)
    : cMixChannel(parent, kChannelIndex, channelNumber, MAIN_LR, QStringLiteral("MainLR"), 5)
{
    setStereo(true);
    // Addressed with channel 0 at the monitor destination, not with the strip's index 104; the
    // value driver below must use the same address to show the same fader.
    mMonitorFaderDriver = new cNonLinearCCDriver(&gFaderLawLookup, ChannelParams::kMonitorFader, DEST_MONITOR, 0, 0, 0,
        false, false, BRIO_OBJ_SCAN_ON_REQUEST);
    mMonitorFaderValueDriver = new cParamDriver(
        ChannelParams::kMonitorFader, DEST_MONITOR, 0, 0, 0, false, false, BRIO_OBJ_SCAN_ON_REQUEST);
    connect(mMonitorFaderValueDriver, &iQtValueDriverInterface::valueChanged, this,
        &cMainLRChannel::monitorFaderValueStringChanged);
}

cMainLRChannel::~cMainLRChannel()
{
    // Covers both deletes and is released before the base destructor runs.
    cBrioSystemLocker lock;
    delete mMonitorFaderDriver;
    delete mMonitorFaderValueDriver;
}

const char* cMainLRChannel::StripClassName() const
{
    return "cMainLRChannel";
}

QString cMainLRChannel::channelNumberString() const
{
    return QString();
}

QString cMainLRChannel::designatorTwoLine() const
{
    return QStringLiteral("Main\nLR");
}

QString cMainLRChannel::monitorFaderValueString() const
{
    return mMonitorFaderValueDriver ? FaderLevelText(mMonitorFaderValueDriver->value()) : QString();
}
