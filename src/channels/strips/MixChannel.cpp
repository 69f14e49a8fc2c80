/*
 * Builds the aux, group and matrix strips and answers, for a given mix, which level settings a
 * strip uses there. The shared constructor creates two parameter drivers that live as long as the
 * strip; the derived constructors mainly supply type, label and colour. StripConfig switches on
 * the mix's type and hands a type it does not list to UnhandledMix. The matrix strip also owns a
 * replaceable sources holder. Drivers and holder are released while a cBrioSystemLocker is in
 * scope.
 */
#include "channels/strips/MixChannel.h"

#include "channels/strips/ChannelParams.h"
#include "channels/packages/DriverRelease.h"
#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "drivers/values/ParamDriver.h"

cMixChannel::cMixChannel(QObject* parent, int channelIndex, int channelNumber)
    : cMixChannel(parent, channelIndex, channelNumber, AUX, QStringLiteral("Aux"), 4)
{}

cMixChannel::cMixChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type,
    const QString& channelTypeName, UWORD colorIndex)
    : cAudioChannel(parent, channelIndex, channelNumber, type, channelTypeName, colorIndex)
{
    // Both drivers get the index as one byte, so it must stay within 0-255.
    const auto ch = UBYTE(channelIndex);
    mSigGenInDriver
        = new cParamDriver(ChannelParams::kSigGenIn, DEST_ROUTER, ch, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
    mOutputBalanceDriver = new cParamDriver(
        ChannelParams::kOutputBalance, DEST_MIXER, ch, 0, ch, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
}

cMixChannel::~cMixChannel()
{
    cBrioSystemLocker lock;
    delete mSigGenInDriver;
    delete mOutputBalanceDriver;
}

const char* cMixChannel::StripClassName() const
{
    return "cMixChannel";
}

int cMixChannel::mixNumber() const
{
    return channelIndex() - kFirstMixChannel;
}

float cMixChannel::delayMax() const
{
    return 0.6826f;
}

sStripConfig cMixChannel::StripConfig(cAudioChannel* mix) const
{
    if (!mix)
        return sStripConfig {};
    switch (mix->uiChannelType()) {
    case AUX:
    case GROUP:
    case FX_SEND:
    case MAIN_LR: return MasterLevelConfig();
    default: return UnhandledMix(StripClassName(), mix);
    }
}

cGroupChannel::cGroupChannel(QObject* parent, int channelIndex, int channelNumber)
    : cMixChannel(parent, channelIndex, channelNumber, GROUP, QStringLiteral("Grp"), 3)
{
    setStereo(true);
}

cGroupChannel::~cGroupChannel() = default;

sStripConfig cGroupChannel::StripConfig(cAudioChannel* mix) const
{
    if (!mix)
        return sStripConfig {};
    const auto n = ULONG(mix->mixNumber());
    switch (mix->uiChannelType()) {
    // The stereo flag of an aux comes from the mix itself, while an FX send passes a fixed false
    // and the main LR a fixed true.
    case AUX: return sStripConfig {n, n, true, mix->isStereo(), true};
    case GROUP: return MasterLevelConfig();
    case FX_SEND: return sStripConfig {n, n, true, false, true};
    case MAIN_LR: return sStripConfig {n, n, true, true, false};
    default: return UnhandledMix("cGroupChannel", mix);
    }
}

cMatrixChannel::cMatrixChannel(QObject* parent, int channelIndex, int channelNumber)
    : cMixChannel(parent, channelIndex, channelNumber, MATRIX, QStringLiteral("MTX"), 6)
{}

cMatrixChannel::~cMatrixChannel()
{
    // This lock ends with the body, before the base destructor takes its own to delete the two
    // drivers.
    cBrioSystemLocker lock;
    ReleaseProperty(this, mSources, &cMatrixChannel::sourcesChanged);
}

sStripConfig cMatrixChannel::StripConfig(cAudioChannel*) const
{
    return MasterLevelConfig();
}

void cMatrixChannel::SetSourcesHolder(QObject* holder)
{
    // Without this test, setting the current holder again would delete it and then store the
    // dangling pointer.
    if (holder == mSources)
        return;
    {
        // Covers only the release; the new holder is stored and announced after the lock is gone.
        cBrioSystemLocker lock;
        ReleaseProperty(this, mSources, &cMatrixChannel::sourcesChanged);
    }
    mSources = holder;
    if (mSources)
        Q_EMIT sourcesChanged();
}
