/*
 * Implements the input strip: source trim, AMM send meter, gang index, and a number text that
 * depends on the stereo link. The number is part of the designators, so a change of link or
 * validity ends in AnnounceDesignators. StripConfig maps the selected mix to the configuration the
 * strip binds.
 */
#include "channels/strips/InputChannel.h"

#include "channels/strips/ChannelParams.h"
#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "drivers/channels/ChannelGangIndexDriver.h"
#include "drivers/values/ControlDrivers.h"
#include "drivers/meters/MeteringDriver.h"
#include "drivers/values/NonLinearLookup.h"
#include "drivers/values/ParamDriver.h"

cInputChannel::cInputChannel(QObject* parent, int channelIndex, int channelNumber)
    : cAudioChannel(parent, channelIndex, channelNumber, INPUT, QStringLiteral("Ip"), 2)
    , mGangIndexDriver(new cQtChannelGangIndexDriver(UBYTE(channelIndex), this))
{
    const auto ch = UBYTE(channelIndex);
    mSourceTrimDriver = new cParamDriver(
        ChannelParams::kSourceTrim, DEST_MIXER, ch, 0, ch, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
    mSourceTrimCCDriver = new cNonLinearCCDriver(&gFaderLawLookup, ChannelParams::kSourceTrim, DEST_MIXER, ch, 0, ch,
        true, false, BRIO_OBJ_SCAN_ON_REQUEST);
    mAmmSendMeterDriver = new cMeteringDriver(cMeteringDriverBase::METER_SOURCE_INPUT, channelIndex,
        cMeteringDriverBase::METER_POINT_AMM_SEND, cMeteringDriverBase::SIDE_LEFT);
    // Forwards the driver's change as the strip's own signal; gangIndex() then reads the new value
    // from the driver, as no copy is kept here.
    connect(mGangIndexDriver, &cQtChannelGangIndexDriver::valueChanged, this, &cInputChannel::gangIndexChanged);
    // The number string depends on validity as well as on the link.
    connect(this, &cChannel::isValidChanged, this, &cInputChannel::AnnounceDesignators);
}

cInputChannel::~cInputChannel()
{
    cBrioSystemLocker lock;
    // Deleted by hand so that it goes under the lock; a deleted QObject leaves its parent's child
    // list, so Qt does not delete it a second time.
    delete mGangIndexDriver;
    delete mSourceTrimDriver;
    delete mSourceTrimCCDriver;
    delete mAmmSendMeterDriver;
}

void cInputChannel::AnnounceDesignators()
{
    Q_EMIT shortDesignatorChanged();
    Q_EMIT designatorChanged();
    Q_EMIT designatorTwoLineChanged();
}

int cInputChannel::gangIndex() const
{
    return mGangIndexDriver->value();
}

void cInputChannel::setAmmIndex(int index)
{
    if (mAmmIndex == index)
        return;
    mAmmIndex = index;
    Q_EMIT ammIndexChanged();
}

QString cInputChannel::channelNumberString() const
{
    // Both conditions are needed for the pair: channel number 1 gives "1/2" when stereo and valid,
    // but plain "1" when either fails.
    if (isStereo() && isValid())
        return QStringLiteral("%1/%2").arg(channelNumber()).arg(channelNumber() + 1);
    return QString::number(channelNumber());
}

void cInputChannel::setStereo(bool stereo)
{
    // Compared before the base call, because afterwards isStereo() may already give the new value
    // and the change would go unnoticed. The base is called even for an equal value; only the
    // announcement is skipped.
    const bool changed = stereo != isStereo();
    cAudioChannel::setStereo(stereo);
    if (changed)
        AnnounceDesignators();
}

sStripConfig cInputChannel::StripConfig(cAudioChannel* mix) const
{
    if (!mix)
        return sStripConfig {};
    const auto n = ULONG(mix->mixNumber());
    switch (mix->uiChannelType()) {
    // An aux passes on its own stereo state as read at this moment, so a configuration fetched
    // before the aux is relinked keeps the old one.
    case AUX: return sStripConfig {n, n, true, mix->isStereo(), true};
    // A group leads to the master mix rather than to its own number; main LR below does use its
    // number.
    case GROUP: return sStripConfig {kMasterMix, kMasterMix, true, true, false};
    case FX_SEND: return sStripConfig {n, n, true, false, true};
    case MAIN_LR: return sStripConfig {n, n, true, true, false};
    default: return UnhandledMix("cInputChannel", mix);
    }
}

bool cInputChannel::canPreampModel() const
{
    return isValid();
}

float cInputChannel::delayMax() const
{
    return 0.3413f;
}
