/*
 * Gives FX sends and returns their designators and decides which configuration a strip gets for
 * the selected mix. A send ignores the mix and answers with its master level, while a return
 * chooses by the mix's type. Visibility is kept in the shared base, and a return derives its
 * ghosted state from it.
 */
#include "channels/strips/FXChannel.h"

cFXChannel::cFXChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type,
    const QString& channelTypeName, UWORD colorIndex)
    : cAudioChannel(parent, channelIndex, channelNumber, type, channelTypeName, colorIndex)
{}

cFXChannel::~cFXChannel() = default;

QString cFXChannel::FxDesignator(const QString& suffix) const
{
    return QStringLiteral("FX") + channelNumberString() + suffix;
}

void cFXChannel::setStripIsVisible(bool visible)
{
    // Stops a repeated value from signalling, which for a return would also announce ghosted
    // again.
    if (mStripIsVisible == visible)
        return;
    mStripIsVisible = visible;
    Q_EMIT stripIsVisibleChanged();
}

cFXSendChannel::cFXSendChannel(QObject* parent, int channelIndex, int channelNumber)
    : cFXChannel(parent, channelIndex, channelNumber, FX_SEND, QStringLiteral("FX Send"), 4)
{
    UpdateLeftRightMeters();
}

cFXSendChannel::~cFXSendChannel() = default;

QString cFXSendChannel::shortDesignator() const
{
    return FxDesignator(QStringLiteral("Snd"));
}

QString cFXSendChannel::designator() const
{
    return FxDesignator(QStringLiteral(" Send"));
}

QString cFXSendChannel::designatorTwoLine() const
{
    return FxDesignator(QStringLiteral("\nSend"));
}

int cFXSendChannel::mixNumber() const
{
    // The mix number is the offset from the first mix channel, so sends 1 to 4 on channels 107 to
    // 110 get four consecutive numbers.
    return channelIndex() - kFirstMixChannel;
}

sStripConfig cFXSendChannel::StripConfig(cAudioChannel*) const
{
    return MasterLevelConfig();
}

cFXReturnChannel::cFXReturnChannel(QObject* parent, int channelIndex, int channelNumber)
    : cFXChannel(parent, channelIndex, channelNumber, FX_RETURN, QStringLiteral("FX Return"), 2)
{
    setStereo(true);
    // ghosted() is computed from the visibility, so its change signal has to follow the visibility
    // signal or views would keep the old state.
    connect(this, &cFXChannel::stripIsVisibleChanged, this, &cChannel::ghostedChanged);
}

bool cFXReturnChannel::ghosted() const
{
    return !stripIsVisible();
}

cFXReturnChannel::~cFXReturnChannel() = default;

QString cFXReturnChannel::shortDesignator() const
{
    return FxDesignator(QStringLiteral("Rtn"));
}

QString cFXReturnChannel::designator() const
{
    return FxDesignator(QStringLiteral(" Return"));
}

QString cFXReturnChannel::designatorTwoLine() const
{
    return FxDesignator(QStringLiteral("\nReturn"));
}

sStripConfig cFXReturnChannel::StripConfig(cAudioChannel* mix) const
{
    // Must come before mixNumber(), which dereferences the mix; no mix gives a value-initialised
    // configuration.
    if (!mix)
        return sStripConfig {};
    const auto n = ULONG(mix->mixNumber());
    switch (mix->uiChannelType()) {
    case AUX: return sStripConfig {n, n, true, mix->isStereo(), true};
    // Groups and main LR share the master mix here, whereas an input uses the mix's own number for
    // main LR.
    case GROUP:
    case MAIN_LR: return sStripConfig {kMasterMix, kMasterMix, true, true, false};
    case FX_SEND: return sStripConfig {n, n, true, false, true};
    default: return UnhandledMix("cFXReturnChannel", mix);
    }
}
