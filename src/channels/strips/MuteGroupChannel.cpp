/*
 * Gives a mute group strip its two console parameters, a mute and a name, each through a driver
 * the strip creates and deletes itself. Name reads and writes pass straight to the name driver, so
 * the strip keeps no copy of the text.
 */
#include "channels/strips/MuteGroupChannel.h"

#include "channels/strips/ChannelColors.h"
#include "channels/strips/ChannelParams.h"
#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "drivers/values/ParamDriver.h"
#include "drivers/channels/QtChannelNameDriver.h"

cMuteGroupChannel::cMuteGroupChannel(QObject* parent, int channelIndex, int channelNumber)
    : cChannel(parent, channelIndex, channelNumber, MUTEGROUP, QStringLiteral("Mute Grp"),
        ChannelColors::MuteGroupColor(), ChannelColors::MuteGroupDarkerColor())
{
    const auto ch = UBYTE(channelIndex);
    mMuteDriver = new cParamDriver(
        ChannelParams::kMuteGroupMute, DEST_MIXER, ch, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
    mChannelNameDriver = new cQtChannelNameDriver(
        ChannelParams::kName, DEST_NAMECOLOUR, ch, ChannelParams::kKindMuteGroup, BRIO_OBJ_SCAN_ON_REQUEST);
    // Passes the driver's signal on as the strip's own, so code that knows only cChannel hears of
    // a new name.
    connect(mChannelNameDriver, &cQtChannelNameDriver::channelNameChanged, this, &cChannel::channelNameChanged);
}

cMuteGroupChannel::~cMuteGroupChannel()
{
    // Held until both drivers are deleted.
    cBrioSystemLocker lock;
    delete mMuteDriver;
    delete mChannelNameDriver;
}

QString cMuteGroupChannel::channelName() const
{
    // Without a name driver the name reads as empty, and setChannelName drops the text.
    return mChannelNameDriver ? mChannelNameDriver->channelName() : QString();
}

void cMuteGroupChannel::setChannelName(const QString& name)
{
    if (mChannelNameDriver)
        mChannelNameDriver->setChannelName(name);
}

QString cMuteGroupChannel::shortDesignator() const
{
    return QStringLiteral("MG ") + channelNumberString();
}

bool cMuteGroupChannel::canName() const
{
    return true;
}

cParamDriver* cMuteGroupChannel::GetMuteDriver() const
{
    return mMuteDriver;
}
