/*
 * Binds one audio strip to the console through parameter, meter, name and colour drivers, and
 * turns fader and pan values into display text. Construction makes the drivers that stay with the
 * strip; the send drivers stay null until UpdateMixDrivers asks the virtual StripConfig how the
 * strip addresses the selected mix. From then on each mix change re-targets the existing fader and
 * value drivers, while assign, pre and pan are replaced. The stereo flag decides which side the
 * shared meters read and whether a left/right pair exists. Setters for name and colour only write
 * to a driver, and the driver's own signal brings the result back.
 */
#include "channels/strips/AudioChannel.h"

#include "channels/strips/ChannelParams.h"
#include "channels/packages/DriverRelease.h"
#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"
#include "drivers/channels/ChannelColorDriver.h"
#include "drivers/values/ControlDrivers.h"
#include "drivers/meters/MeteringDriver.h"
#include "drivers/values/NonLinearLookup.h"
#include "drivers/values/ParamDriver.h"
#include "drivers/channels/QtChannelNameDriver.h"
#include "drivers/values/QtCommandParamDrivers.h"
#include "drivers/channels/QtMuteGroupBfAssignDriver.h"

using namespace ChannelParams;

namespace {

// Given as both mix bytes when UpdateMixDrivers parks the fader on a mix without a level.
constexpr UBYTE kNoRecall = 255;
// The constructor starts the meters on the mono side, matching mIsStereo's initial false;
// UpdateMeterSides switches between these two values.
constexpr int kMonoMeterSide = cMeteringDriverBase::SIDE_LEFT;
constexpr int kStereoMeterSide = cMeteringDriverBase::SIDE_MAX;

} // namespace

// Takes no lock itself, so under the class's locking rule the caller holds the system lock here.
// No send driver is made yet: fader, pan, assign and pre wait for the first UpdateMixDrivers.
cAudioChannel::cAudioChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type,
    const QString& channelTypeName, UWORD colorIndex)
    : cTZvChannel(parent, channelIndex, channelNumber, type, channelTypeName, colorIndex)
{
    const auto ch = UBYTE(channelIndex);
    cMeteringDriverBase::eMeterSource source = cMeteringDriverBase::METER_SOURCE_INPUT;
    int meterIndex = 0;
    // A type without a meter source gets no main meter, and no gate or compressor drivers either,
    // because all of them are made inside this branch.
    if (GetMeterSourceParameters(type, channelIndex, source, meterIndex)) {
        const auto point = type == FX_SEND ? cMeteringDriverBase::METER_POINT_FX_SEND_CHANNEL
                                           : cMeteringDriverBase::METER_POINT_CHANNEL;
        mMeterDriver = new cMeteringDriver(source, meterIndex, point, kMonoMeterSide);
        mMeterDrivers.append(mMeterDriver);
        // hasGate and hasComp depend only on the type the base class has already stored, so they
        // can be asked during construction. Only an INPUT strip gets both sets; a group, for
        // example, gets the compressor set alone.
        if (hasGate()) {
            mGateGRMeterDriver = new cHistoryMeteringDriver(
                source, meterIndex, cMeteringDriverBase::METER_POINT_GATE_REDUCTION, kMonoMeterSide);
            mMeterDrivers.append(mGateGRMeterDriver);
            mGateInDriver = new cParamDriver(
                kProcessingIn, DEST_GATE, ch, 0, ch, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        }
        if (hasComp()) {
            mCompGRMeterDriver = new cHistoryMeteringDriver(
                source, meterIndex, cMeteringDriverBase::METER_POINT_COMP_REDUCTION, kMonoMeterSide);
            mMeterDrivers.append(mCompGRMeterDriver);
            mCompInDriver = new cParamDriver(
                kProcessingIn, DEST_COMP, ch, 0, ch, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        }
    }
    mMuteDriver = new cParamDriver(kMute, DEST_MIXER, ch, 0, ch, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
    mChannelNameDriver = new cQtChannelNameDriver(kName, DEST_NAMECOLOUR, ch, kKindChannel, BRIO_OBJ_SCAN_ON_REQUEST);
    // The name lives in the driver, so its signal is forwarded as the strip's own; setChannelName
    // does not signal by itself.
    connect(mChannelNameDriver, &cQtChannelNameDriver::channelNameChanged, this, &cChannel::channelNameChanged);
    mColorDriver
        = new cQtChannelColorDriver(kColour, DEST_NAMECOLOUR, ch, kKindChannel, BRIO_OBJ_SCAN_ON_REQUEST, nullptr);
    connect(mColorDriver, &iQtValueDriverInterface::valueChanged, this, &cAudioChannel::UpdateCurrentColorIndex);
    mDcaBfAssignDriver
        = new cQtMuteGroupBfAssignDriver(cQtMuteGroupBfAssignDriver::kDcaAssignParam, DEST_MIXER, ch, true);
    mMuteGroupBfAssignDriver
        = new cQtMuteGroupBfAssignDriver(cQtMuteGroupBfAssignDriver::kMuteGroupAssignParam, DEST_MIXER, ch, false);
    mPaflDriver = new cQtScanOnlyParamDriver(kChannelPafl, DEST_MONITOR, ch, 0, true, 0, BRIO_OBJ_SCAN_ON_REQUEST);
    mSafeDriver = new cParamDriver(kSafe, DEST_SCENEFILTER, ch, 0, 0, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
}

cAudioChannel::~cAudioChannel()
{
    // Held to the end of the body, so every driver below is deleted under the lock.
    cBrioSystemLocker lock;
    ReleaseProperty(this, mSends, &cAudioChannel::sendsChanged);
    ReleaseProperty(this, mFaderDriver, &cAudioChannel::faderDriverChanged);
    ReleaseProperty(this, mFaderValueDriver, &cAudioChannel::faderValueDriverChanged);
    ReleaseProperty(this, mPanDriver, &cAudioChannel::panDriverChanged);
    // This driver is not a property, so there is nothing to announce. Nulling it makes
    // panValueString return an empty text if a slot calls it while the rest is being released.
    delete mPanValueDriver;
    mPanValueDriver = nullptr;
    ReleaseProperty(this, mAssignDriver, &cAudioChannel::assignDriverChanged);
    ReleaseProperty(this, mPreDriver, &cAudioChannel::preDriverChanged);
    ReleaseProperty(this, mMuteDriver, &cAudioChannel::muteDriverChanged);
    // The list holds second pointers to meters released just below. Emptying it first keeps it
    // from holding deleted drivers.
    mMeterDrivers.clear();
    ReleaseProperty(this, mMeterDriver, &cAudioChannel::meterDriverChanged);
    ReleaseProperty(this, mLeftMeterDriver, &cAudioChannel::leftMeterDriverChanged);
    ReleaseProperty(this, mRightMeterDriver, &cAudioChannel::rightMeterDriverChanged);
    ReleaseProperty(this, mGateGRMeterDriver, &cAudioChannel::gateGRMeterDriverChanged);
    ReleaseProperty(this, mGateInDriver, &cAudioChannel::gateInDriverChanged);
    ReleaseProperty(this, mCompGRMeterDriver, &cAudioChannel::compGRMeterDriverChanged);
    ReleaseProperty(this, mCompInDriver, &cAudioChannel::compInDriverChanged);
    ReleaseProperty(this, mSafeDriver, &cAudioChannel::safeDriverChanged);
    // Constant properties: nobody re-reads them, so they only go.
    delete mPaflDriver;
    delete mChannelNameDriver;
    delete mColorDriver;
    delete mDcaBfAssignDriver;
    delete mMuteGroupBfAssignDriver;
}

// Turns a channel index into an index within its meter source by subtracting the first channel of
// that type: group channel 75 gives 75 - 72 = 3, FX return channel 66 gives 66 - 64 = 2. On false,
// source and index keep what the caller put in them.
bool cAudioChannel::GetMeterSourceParameters(
    eUIChannelType type, int channelIndex, cMeteringDriverBase::eMeterSource& source, int& index)
{
    switch (type) {
    case INPUT: source = cMeteringDriverBase::METER_SOURCE_INPUT; index = channelIndex; return true;
    case GROUP: source = cMeteringDriverBase::METER_SOURCE_GROUP; index = channelIndex - 72; return true;
    case AUX: source = cMeteringDriverBase::METER_SOURCE_AUX; index = channelIndex - 88; return true;
    case MAIN_LR: source = cMeteringDriverBase::METER_SOURCE_MAIN_LR; index = channelIndex - 104; return true;
    case MATRIX: source = cMeteringDriverBase::METER_SOURCE_MATRIX; index = channelIndex - 115; return true;
    case FX_SEND: source = cMeteringDriverBase::METER_SOURCE_FX_SEND; index = channelIndex - 107; return true;
    case FX_RETURN: source = cMeteringDriverBase::METER_SOURCE_FX_RETURN; index = channelIndex - 64; return true;
    // The placeholder's channel index is not used here: it is given the first input's meter, so
    // its meter driver exists like that of other strips.
    case UNUSED: source = cMeteringDriverBase::METER_SOURCE_INPUT; index = 0; return true;
    default: BRIO_LOG_ERROR("Metering not done yet for channel type %d", int(type)); return false;
    }
}

bool cAudioChannel::hasPreamp() const
{
    return uiChannelType() != FX_RETURN && uiChannelType() != FX_SEND;
}

QString cAudioChannel::channelName() const
{
    // An empty result makes displayName fall back to the designator.
    return mChannelNameDriver ? mChannelNameDriver->channelName() : QString();
}

void cAudioChannel::setChannelName(const QString& name)
{
    if (mChannelNameDriver)
        mChannelNameDriver->setChannelName(name);
}

bool cAudioChannel::canName() const
{
    return true;
}

bool cAudioChannel::canColor() const
{
    return true;
}

void cAudioChannel::setColorIndex(UWORD index)
{
    if (mColorDriver)
        mColorDriver->setValue(index);
}

// Runs on the colour driver's valueChanged, so a colour set through setColorIndex reaches the
// strip by this route.
void cAudioChannel::UpdateCurrentColorIndex()
{
    UpdateFromColorDriver(mColorDriver);
}

int cAudioChannel::mixNumber() const
{
    // The first group also has mix number 0 (72 - 72), so 0 alone does not tell a mix strip from
    // the others.
    return 0;
}

void cAudioChannel::setStereo(bool stereo)
{
    // Must return early: running UpdateLeftRightMeters again on a stereo strip would find its pair
    // already there and log an error.
    if (mIsStereo == stereo)
        return;
    // Stored before the helpers run, since both read it. Listeners to isStereoChanged can still
    // see the old left and right meters, which have signals of their own.
    mIsStereo = stereo;
    Q_EMIT isStereoChanged();
    UpdateMeterSides();
    UpdateLeftRightMeters();
}

// Covers the main and reduction meters only. The left and right meters are fixed to one side each
// and stay out of the list.
void cAudioChannel::UpdateMeterSides()
{
    const int side = mIsStereo ? kStereoMeterSide : kMonoMeterSide;
    for (cMeteringDriver* driver : std::as_const(mMeterDrivers))
        driver->SetSide(side);
}

void cAudioChannel::UpdateLeftRightMeters()
{
    // An FX send has the pair whatever its stereo flag says.
    if (mIsStereo || uiChannelType() == FX_SEND) {
        // Overwriting the pointers would leak the existing drivers, so a pair must be dropped
        // before another is made.
        if (mLeftMeterDriver || mRightMeterDriver) {
            BRIO_LOG_ERROR("Left/right meter drivers not nullptr");
            return;
        }
        cMeteringDriverBase::eMeterSource source = cMeteringDriverBase::METER_SOURCE_INPUT;
        int index = 0;
        if (!GetMeterSourceParameters(uiChannelType(), channelIndex(), source, index)) {
            BRIO_LOG_ERROR("Problem getting meter source parameters");
            return;
        }
        {
            // The inner block frees this lock before the signals go out, with both pointers
            // already set.
            cBrioSystemLocker lock;
            mLeftMeterDriver = new cMeteringDriver(
                source, index, cMeteringDriverBase::METER_POINT_CHANNEL, cMeteringDriverBase::SIDE_LEFT);
            mRightMeterDriver = new cMeteringDriver(
                source, index, cMeteringDriverBase::METER_POINT_CHANNEL, cMeteringDriverBase::SIDE_RIGHT);
        }
        Q_EMIT leftMeterDriverChanged();
        Q_EMIT rightMeterDriverChanged();
        return;
    }
    if (!mLeftMeterDriver || !mRightMeterDriver) {
        BRIO_LOG_ERROR("Left/right meter drivers are nullptr");
        return;
    }
    cBrioSystemLocker lock;
    ReleaseProperty(this, mLeftMeterDriver, &cAudioChannel::leftMeterDriverChanged);
    ReleaseProperty(this, mRightMeterDriver, &cAudioChannel::rightMeterDriverChanged);
}

sStripConfig cAudioChannel::StripConfig(cAudioChannel*) const
{
    // The default config has no level and all flags off, so UpdateMixDrivers parks an existing
    // fader and makes no assign, pre or pan driver.
    return sStripConfig {};
}

sStripConfig cAudioChannel::MasterLevelConfig()
{
    // Level and pan both address mix 32, and there are no assign, pan or pre controls. The pan
    // value driver is still made, because it depends on the level and not on hasPan.
    return sStripConfig {kMasterMix, kMasterMix, false, false, false};
}

// Reads the mix's type for the log, so mix must not be null; a StripConfig override has to handle
// null before calling this.
sStripConfig cAudioChannel::UnhandledMix(const char* className, cAudioChannel* mix)
{
    BRIO_LOG_ERROR("%s::StripConfig - Unhandled Mix Type:%d", className, int(mix->uiChannelType()));
    return sStripConfig {};
}

// Works on the member itself through the reference. The signal goes out once, after the swap, even
// when no new driver is made, so bindings read either the new driver or null.
void cAudioChannel::ReplaceSendDriver(
    cParamDriver*& driver, void (cAudioChannel::*changed)(), bool create, UBYTE param, ULONG mix)
{
    cParamDriver* old = driver;
    driver = nullptr;
    delete old;
    if (create) {
        const auto m = UBYTE(mix);
        driver = new cParamDriver(param, DEST_MIXER, UBYTE(channelIndex()), m, m, true, true, BRIO_OBJ_SCAN_ON_REQUEST);
    }
    Q_EMIT(this->*changed)();
}

// Assign is addressed by the mix's own number, level and pre by levelMix, pan by panMix. The main
// LR at channel 104 has number 104 - 72 = 32, which equals kMasterMix.
void cAudioChannel::UpdateMixDrivers(cAudioChannel* mix)
{
    const sStripConfig cfg = StripConfig(mix);
    const auto ch = UBYTE(channelIndex());
    const bool hasLevel = cfg.levelMix != sStripConfig::kNoLevel;
    const auto level = UBYTE(cfg.levelMix);
    const auto panMix = UBYTE(cfg.panMix);

    // Without a mix there is no number to address, so the assign driver is dropped even if the
    // config asks for it.
    ReplaceSendDriver(mAssignDriver, &cAudioChannel::assignDriverChanged, cfg.hasAssign && mix, kAssign,
        mix ? ULONG(mix->mixNumber()) : 0);
    ReplaceSendDriver(mPreDriver, &cAudioChannel::preDriverChanged, cfg.hasPre, kPrePost, cfg.levelMix);

    if (hasLevel) {
        // Re-targeting keeps the same object, so QML bindings stay valid and faderDriverChanged is
        // needed only on the first creation.
        if (mFaderDriver) {
            mFaderDriver->Retarget(ch, level, level, true);
        } else {
            mFaderDriver = new cNonLinearCCDriver(
                &gFaderLawLookup, kLevel, DEST_MIXER, ch, level, level, true, true, BRIO_OBJ_SCAN_ON_REQUEST);
            Q_EMIT faderDriverChanged();
        }
        if (mFaderValueDriver) {
            mFaderValueDriver->Retarget(ch, level, level, true);
        } else {
            mFaderValueDriver
                = new cParamDriver(kLevel, DEST_MIXER, ch, level, level, true, true, BRIO_OBJ_SCAN_ON_REQUEST);
            // Connected once, at creation; the connection survives each Retarget.
            connect(mFaderValueDriver, &iQtValueDriverInterface::valueChanged, this,
                &cAudioChannel::faderValueStringChanged);
            Q_EMIT faderValueDriverChanged();
        }
    } else if (mFaderDriver) {
        // The fader value driver keeps its binding: it only feeds the level text.
        mFaderDriver->Retarget(ch, kNoRecall, kNoRecall, false);
    }

    cCCDriver* oldPan = mPanDriver;
    mPanDriver = nullptr;
    delete oldPan;
    if (cfg.hasPan) {
        mPanDriver = new cCCDriver(0, kPanMax, kPan, DEST_MIXER, ch, panMix, panMix, true, true,
            BRIO_OBJ_SCAN_ON_REQUEST);
    }
    Q_EMIT panDriverChanged();

    // Follows the level, not hasPan, so the pan text can have a source where no pan control is
    // shown. Without a level it keeps its last target.
    if (hasLevel) {
        if (mPanValueDriver) {
            mPanValueDriver->Retarget(ch, panMix, panMix, true);
        } else {
            mPanValueDriver = new cParamDriver(kPan, DEST_MIXER, ch, panMix, panMix, true, true, BRIO_OBJ_SCAN_NEVER);
            connect(
                mPanValueDriver, &iQtValueDriverInterface::valueChanged, this, &cAudioChannel::panValueStringChanged);
        }
    }
}

// The strip takes ownership of the holder and deletes it on the next change or in the destructor.
void cAudioChannel::SetSendsHolder(QObject* holder)
{
    // Passing the current holder again must do nothing, or the release below would delete the
    // object about to be stored.
    if (holder == mSends)
        return;
    {
        cBrioSystemLocker lock;
        ReleaseProperty(this, mSends, &cAudioChannel::sendsChanged);
    }
    mSends = holder;
    // Clearing to null needs no signal here, as the release has already announced it.
    if (mSends)
        Q_EMIT sendsChanged();
}

// Levels count in 1/256 dB around 0x8000: 0x8000 gives "0.0dB", 0x8A00 gives 2560 / 256 = "10.0dB"
// and 0x7F00 gives "-1.0dB". Zero is caught first, since the formula would print it as "-128.0dB".
QString cAudioChannel::FaderLevelText(UWORD value)
{
    if (value == 0)
        return QStringLiteral("-Inf");
    return QString::number((int(value) - 0x8000) / 256.0, 'f', 1) + QStringLiteral("dB");
}

QString cAudioChannel::faderValueString() const
{
    return mFaderValueDriver ? FaderLevelText(mFaderValueDriver->value()) : QString();
}

// Shows the distance from the centre: five steps below kPanCentre reads "L 5", five above "R 5".
QString cAudioChannel::panValueString() const
{
    if (!mPanValueDriver)
        return QString();
    const int value = mPanValueDriver->value();
    if (value == kPanCentre)
        return QStringLiteral("0");
    if (value < kPanCentre)
        return QStringLiteral("L %1").arg(kPanCentre - value);
    return QStringLiteral("R %1").arg(value - kPanCentre);
}

// Has type UNUSED, so the base constructor gives it a meter but no gate or compressor drivers.
cUnselectedChannel::cUnselectedChannel(QObject* parent)
    : cAudioChannel(parent, kChannelIndex, 0, UNUSED, QStringLiteral("Unassigned"), cTZvChannel::kNoColorIndex)
{}

cUnselectedChannel::~cUnselectedChannel() = default;

QString cUnselectedChannel::shortDesignator() const
{
    return QStringLiteral("No Selection");
}

QString cUnselectedChannel::designator() const
{
    return QStringLiteral("No Selection");
}

QString cUnselectedChannel::designatorTwoLine() const
{
    return QStringLiteral("No\nSelection");
}
