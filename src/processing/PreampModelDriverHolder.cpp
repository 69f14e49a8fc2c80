/*
 * Binds the valve preamp model of the current channel to drivers and turns the type value into two
 * display texts. The constructor and UpdateDrivers both pass through CanBind before BindDrivers,
 * which creates the drivers once and re-points them afterwards. Value changes of the type and mode
 * drivers are forwarded as change signals, so QML reads the texts and the visibility again. The
 * meter is replaced on each bind.
 */
#include "processing/PreampModelDriverHolder.h"

#include "channels/strips/AudioChannel.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioObject.h"

// The two lists run in parallel, indexed by the type value: type 2 gives "Warm Pentode" and
// "BIAS". A new type needs an entry at the same place in both.
cPreampModelDriverHolder::cPreampModelDriverHolder(cChannel* channel, cChannelManager* channels, QObject* parent)
    : cDriverHolder(channels, parent)
    , mTypeStrings({QStringLiteral("Pentode"), QStringLiteral("Triode"), QStringLiteral("Warm Pentode"),
          QStringLiteral("Dual Pentode"), QStringLiteral("Pentode Triode"), QStringLiteral("High Drive")})
    , mFineAdjStrings({QStringLiteral("COMPRESSION"), QStringLiteral("THICK"), QStringLiteral("BIAS"),
          QStringLiteral("BIAS"), QStringLiteral("BIAS"), QStringLiteral("DRIVE")})
{
    if (CanBind(channel))
        BindDrivers(channel);
}

cPreampModelDriverHolder::~cPreampModelDriverHolder()
{
    cBrioSystemLocker lock;
    HolderDeleteAnnounced(this, mDriveDriver, &cPreampModelDriverHolder::valvetoneValveDriveDriverChanged);
    HolderDeleteAnnounced(this, mTrimDriver, &cPreampModelDriverHolder::valvetoneValveTrimDriverChanged);
    HolderDeleteAnnounced(this, mTypeDriver, &cPreampModelDriverHolder::valvetoneValveTypeDriverChanged);
    HolderDeleteAnnounced(this, mInDriver, &cPreampModelDriverHolder::valvetoneValveInDriverChanged);
    HolderDeleteAnnounced(this, mModeDriver, &cPreampModelDriverHolder::modeDriverChanged);
    HolderDeleteAnnounced(this, mMeterDriver, &cPreampModelDriverHolder::meterDriverChanged);
}

bool cPreampModelDriverHolder::CanBind(const cChannel* channel)
{
    // The null test guards the two calls after it. On false the callers do nothing, so existing
    // drivers keep their previous channel.
    return channel && channel->isAudioChannel() && channel->canPreampModel();
}

void cPreampModelDriverHolder::UpdateDrivers(cChannel* channel)
{
    if (CanBind(channel))
        BindDrivers(channel);
}

bool cPreampModelDriverHolder::BindCC(cCCDriver*& cell, UWORD min, UWORD max, UBYTE param, UBYTE channel)
{
    // Range and parameter count only at creation; an existing driver just gets a new channel. Each
    // cell must therefore be passed the same values every time. Binding channel 3 first creates
    // the driver and returns true; channel 5 afterwards re-points it and returns false.
    if (cell) {
        cell->Retarget(channel, 0, channel, true);
        return false;
    }
    cell = new cCCDriver(min, max, param, DEST_PREMODEL, channel, 0, channel, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
    return true;
}

void cPreampModelDriverHolder::BindDrivers(cChannel* channel)
{
    const UBYTE ch = UBYTE(channel->channelIndex());
    if (BindCC(mDriveDriver, 0, 255, kDriveParam, ch))
        Q_EMIT valvetoneValveDriveDriverChanged();
    if (BindCC(mTrimDriver, kTrimMin, kTrimMax, kTrimParam, ch))
        Q_EMIT valvetoneValveTrimDriverChanged();
    if (HolderBindChannelDriver(mTypeDriver, kTypeParam, DEST_PREMODEL, ch)) {
        Q_EMIT valvetoneValveTypeDriverChanged();
        Q_EMIT fineAdjStringChanged();
        // Connected only when the bind returns true. Outside this branch each channel change would
        // add another connection, and one value change would emit the signals several times.
        connect(mTypeDriver, &iQtValueDriverInterface::valueChanged, this,
            &cPreampModelDriverHolder::valvetoneTypeStringChanged);
        connect(mTypeDriver, &iQtValueDriverInterface::valueChanged, this,
            &cPreampModelDriverHolder::fineAdjStringChanged);
    }
    if (HolderBindChannelDriver(mInDriver, kInParam, DEST_PREMODEL, ch))
        Q_EMIT valvetoneValveInDriverChanged();
    if (HolderBindChannelDriver(mModeDriver, kModeParam, DEST_PREMODEL, ch)) {
        Q_EMIT modeDriverChanged();
        // The mode value decides showValvetoneValve, so its changes are passed on as that
        // property's signal.
        connect(mModeDriver, &iQtValueDriverInterface::valueChanged, this,
            &cPreampModelDriverHolder::showValvetoneValveChanged);
    }
    const auto* audio = qobject_cast<const cAudioChannel*>(channel);
    const int side = audio && audio->isStereo() ? cMeteringDriverBase::SIDE_MAX : cMeteringDriverBase::SIDE_LEFT;
    // The channel index serves directly as the input meter index, which holds only while CanBind
    // admits channels numbered that way.
    auto* meter = new cMeteringDriver(
        cMeteringDriverBase::METER_SOURCE_INPUT, ch, cMeteringDriverBase::METER_POINT_PREAMP_MODEL, side);
    HolderRebuildMeter(this, mMeterDriver, meter, &cPreampModelDriverHolder::meterDriverChanged);
}

QString cPreampModelDriverHolder::TextAtType(const QStringList& texts) const
{
    // No type driver exists before the first suitable channel, and the text is then empty.
    if (!mTypeDriver)
        return QString();
    const int type = mTypeDriver->value();
    // With six entries, types 0 to 5 give a text; -1 or 6 gives an empty string and not an
    // out-of-range access.
    return type >= 0 && type < texts.size() ? texts.at(type) : QString();
}

QString cPreampModelDriverHolder::valvetoneTypeString() const
{
    return TextAtType(mTypeStrings);
}

QString cPreampModelDriverHolder::fineAdjString() const
{
    return TextAtType(mFineAdjStrings);
}

bool cPreampModelDriverHolder::showValvetoneValve() const
{
    // Without a mode driver the result is false, so the valve controls stay hidden until a channel
    // is bound.
    return mModeDriver && mModeDriver->value() == kValvetoneMode;
}
