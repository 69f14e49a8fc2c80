/*
 * Points five value drivers at one send, from a channel to a mix. The constructor and SetChannels
 * both lead to UpdateDrivers, which creates the drivers for the first pair and retargets the same
 * objects for later ones, so a driver pointer read earlier stays good when the pair changes. The
 * drivers are created, retargeted and deleted under the system lock. The has-flags are worked out
 * last from the two channel types and do not decide which drivers exist.
 */
#include "channels/packages/RoutingDriverPackage.h"

#include "channels/strips/Channel.h"
#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "drivers/values/ControlDrivers.h"
#include "drivers/values/NonLinearLookup.h"
#include "drivers/values/ParamDriver.h"
#include "mirror/mixing/MixerRecipient.h"
#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"

namespace {

// Clears the member and signals the change before the delete, so a handler that reads the property
// again gets null and not a driver about to go. With no driver made yet, the delete of null does
// nothing.
template <typename tDriver>
void DeleteDriver(cRoutingDriverPackage& package, tDriver*& member, void (cRoutingDriverPackage::*changed)())
{
    tDriver* driver = member;
    member = nullptr;
    Q_EMIT(package.*changed)();
    delete driver;
}

} // namespace

cRoutingDriverPackage::cRoutingDriverPackage(cChannel* channel, cChannel* mix, QObject* parent)
    : QObject(parent)
{
    if (channel && mix)
        UpdateDrivers(channel, mix);
}

cRoutingDriverPackage::~cRoutingDriverPackage()
{
    cBrioSystemLocker lock;
    DeleteDriver(*this, mLevelCCDriver, &cRoutingDriverPackage::levelCCDriverChanged);
    DeleteDriver(*this, mLevelDriver, &cRoutingDriverPackage::levelDriverChanged);
    DeleteDriver(*this, mAssignDriver, &cRoutingDriverPackage::assignDriverChanged);
    DeleteDriver(*this, mPreDriver, &cRoutingDriverPackage::preDriverChanged);
    DeleteDriver(*this, mPanDriver, &cRoutingDriverPackage::panDriverChanged);
}

void cRoutingDriverPackage::SetChannels(cChannel* channel, cChannel* mix)
{
    if (!channel || !mix || (channel == mChannel && mix == mMix))
        return;
    UpdateDrivers(channel, mix);
}

void cRoutingDriverPackage::UpdateParamDriver(
    cParamDriver*& driver, UBYTE param, UBYTE channel, UBYTE mixNumber, void (cRoutingDriverPackage::*changed)())
{
    // A retarget keeps the object, so the property's pointer is unchanged and only a creation is
    // signalled.
    if (driver) {
        driver->Retarget(channel, mixNumber, mixNumber, true);
        return;
    }
    driver = new cParamDriver(param, DEST_MIXER, channel, mixNumber, mixNumber, true, true, BRIO_OBJ_SCAN_ON_REQUEST);
    Q_EMIT(this->*changed)();
}

void cRoutingDriverPackage::UpdateFlag(bool& flag, bool value, void (cRoutingDriverPackage::*changed)())
{
    if (flag == value)
        return;
    flag = value;
    Q_EMIT(this->*changed)();
}

void cRoutingDriverPackage::UpdateDrivers(cChannel* channel, cChannel* mix)
{
    const UBYTE ch = UBYTE(channel->channelIndex());
    // The mix must have an index of at least kFirstMixChannel, or the subtraction wraps in the
    // UBYTE. Index 75 gives mix number 3.
    const UBYTE mixNumber = UBYTE(mix->channelIndex() - kFirstMixChannel);
    {
        cBrioSystemLocker lock;
        if (mLevelCCDriver) {
            mLevelCCDriver->Retarget(ch, mixNumber, mixNumber, true);
        } else {
            mLevelCCDriver = new cNonLinearCCDriver(&gFaderLawLookup, PARAM_MIXER_SEND_LEVEL, DEST_MIXER, ch, mixNumber,
                mixNumber, true, true, BRIO_OBJ_SCAN_ON_REQUEST);
            Q_EMIT levelCCDriverChanged();
        }
        UpdateParamDriver(
            mLevelDriver, PARAM_MIXER_SEND_LEVEL, ch, mixNumber, &cRoutingDriverPackage::levelDriverChanged);
        UpdateParamDriver(
            mAssignDriver, PARAM_MIXER_SEND_ASSIGN, ch, mixNumber, &cRoutingDriverPackage::assignDriverChanged);
        UpdateParamDriver(mPreDriver, PARAM_MIXER_SEND_PRE, ch, mixNumber, &cRoutingDriverPackage::preDriverChanged);
        UpdateParamDriver(mPanDriver, PARAM_MIXER_SEND_PAN, ch, mixNumber, &cRoutingDriverPackage::panDriverChanged);
    }
    // The pair is stored and announced after the drivers have moved, so a handler of these signals
    // finds them on the new pair already.
    if (channel != mChannel) {
        mChannel = channel;
        Q_EMIT channelChanged();
    }
    if (mix != mMix) {
        mMix = mix;
        Q_EMIT mixChanged();
    }
    // The type lookup takes the mix's full channel index, not the mix number the drivers use: 75
    // here, 3 there.
    const UBYTE caps = ChannelSendFlags(GetChannelType(ch), GetChannelType(UBYTE(mix->channelIndex())));
    UpdateFlag(mHasLevel, caps & CH_SEND_LEVEL, &cRoutingDriverPackage::hasLevelChanged);
    UpdateFlag(mHasAssign, caps & CH_SEND_ASSIGN, &cRoutingDriverPackage::hasAssignChanged);
    UpdateFlag(mHasPrePost, caps & CH_SEND_PRE_FADER, &cRoutingDriverPackage::hasPrePostChanged);
}
