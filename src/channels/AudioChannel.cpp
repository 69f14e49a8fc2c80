/*
 * Builds the audio channel kinds on one base, which owns the DCA and mute group assign drivers.
 * Each kind hands its type and type name up the constructor chain and overrides only what differs,
 * such as the mix number, the number string or the designators. The setters emit their signals
 * only on a real change, after the new value is stored, so a slot that reads back gets the new
 * state.
 */
#include "channels/AudioChannel.h"

#include "core/BrioProtocol.h"

cAudioChannel::cAudioChannel(
    QObject* parent, int channelIndex, int channelNumber, eUIChannelType type, const QString& channelTypeName)
    : cChannel(parent, channelIndex, channelNumber, type, channelTypeName)
{
    // One driver class serves both assignments, told apart by the parameter and the last flag.
    // Neither driver is given a parent here, so the destructor deletes them.
    mDcaBfAssignDriver = new cQtMuteGroupBfAssignDriver(
        cQtMuteGroupBfAssignDriver::kDcaAssignParam, DEST_MIXER, UBYTE(channelIndex), true);
    mMuteGroupBfAssignDriver = new cQtMuteGroupBfAssignDriver(
        cQtMuteGroupBfAssignDriver::kMuteGroupAssignParam, DEST_MIXER, UBYTE(channelIndex), false);
}

cAudioChannel::~cAudioChannel()
{
    delete mDcaBfAssignDriver;
    delete mMuteGroupBfAssignDriver;
}

int cAudioChannel::mixNumber() const
{
    // The answer for channels that are not mixes. The first mix also returns 0, so this value
    // alone does not tell the two apart.
    return 0;
}

void cAudioChannel::setStereo(bool stereo)
{
    if (mIsStereo == stereo)
        return;
    mIsStereo = stereo;
    Q_EMIT isStereoChanged();
}

cInputChannel::cInputChannel(QObject* parent, int channelIndex, int channelNumber)
    : cAudioChannel(parent, channelIndex, channelNumber, INPUT, QStringLiteral("Ip"))
    , mGangIndexDriver(new cQtChannelGangIndexDriver(UBYTE(channelIndex), this))
{
    connect(mGangIndexDriver, &cQtChannelGangIndexDriver::valueChanged, this, &cInputChannel::gangIndexChanged);
    // The number string depends on validity as well as on the link.
    connect(this, &cChannel::isValidChanged, this, [this] {
        Q_EMIT shortDesignatorChanged();
        Q_EMIT designatorChanged();
    });
}

cInputChannel::~cInputChannel()
{
    delete mGangIndexDriver;
}

int cInputChannel::gangIndex() const
{
    return mGangIndexDriver->value();
}

QString cInputChannel::channelNumberString() const
{
    // A valid stereo input 5 reads "5/6"; in mono, or while not valid, it reads "5".
    if (isStereo() && isValid())
        return QStringLiteral("%1/%2").arg(channelNumber()).arg(channelNumber() + 1);
    return QString::number(channelNumber());
}

void cInputChannel::setStereo(bool stereo)
{
    // Compared before the base call, which overwrites the old state. The designator signals follow
    // that call, so whoever reads the number string then finds the new form, for example "3/4"
    // after "3".
    const bool changed = stereo != isStereo();
    cAudioChannel::setStereo(stereo);
    if (!changed)
        return;
    Q_EMIT shortDesignatorChanged();
    Q_EMIT designatorChanged();
}

cMixChannel::cMixChannel(QObject* parent, int channelIndex, int channelNumber)
    : cMixChannel(parent, channelIndex, channelNumber, AUX, QStringLiteral("Aux"))
{}

// Lets derived kinds keep the mix numbering below while giving their own type and name; the public
// form above fills in the aux ones.
cMixChannel::cMixChannel(
    QObject* parent, int channelIndex, int channelNumber, eUIChannelType type, const QString& channelTypeName)
    : cAudioChannel(parent, channelIndex, channelNumber, type, channelTypeName)
{}

cMixChannel::~cMixChannel() = default;

int cMixChannel::mixNumber() const
{
    // Mixes count from 0 in index order: an index of kFirstMixChannel + 2 gives 2.
    return channelIndex() - kFirstMixChannel;
}

cGroupChannel::cGroupChannel(QObject* parent, int channelIndex, int channelNumber)
    : cMixChannel(parent, channelIndex, channelNumber, GROUP, QStringLiteral("Grp"))
{
    // Groups start out stereo. During construction the call cannot reach an override in a class
    // derived from this one, and its signal goes out before the creator of the object can connect.
    setStereo(true);
}

cGroupChannel::~cGroupChannel() = default;

cMatrixChannel::cMatrixChannel(QObject* parent, int channelIndex, int channelNumber)
    : cMixChannel(parent, channelIndex, channelNumber, MATRIX, QStringLiteral("MTX"))
{}

cMatrixChannel::~cMatrixChannel() = default;

cFXChannel::cFXChannel(
    QObject* parent, int channelIndex, int channelNumber, eUIChannelType type, const QString& channelTypeName)
    : cAudioChannel(parent, channelIndex, channelNumber, type, channelTypeName)
{}

cFXChannel::~cFXChannel() = default;

QString cFXChannel::FxDesignator(const QString& suffix) const
{
    // The suffix brings its own space where one is wanted: with the number string "2" a send gives
    // "FX2Snd" as the short form and "FX2 Send" as the long one.
    return QStringLiteral("FX") + channelNumberString() + suffix;
}

void cFXChannel::setStripIsVisible(bool visible)
{
    if (mStripIsVisible == visible)
        return;
    mStripIsVisible = visible;
    Q_EMIT stripIsVisibleChanged();
}

cFXSendChannel::cFXSendChannel(QObject* parent, int channelIndex, int channelNumber)
    : cFXChannel(parent, channelIndex, channelNumber, FX_SEND, QStringLiteral("FX Send"))
{}

cFXSendChannel::~cFXSendChannel() = default;

QString cFXSendChannel::shortDesignator() const
{
    return FxDesignator(QStringLiteral("Snd"));
}

QString cFXSendChannel::designator() const
{
    return FxDesignator(QStringLiteral(" Send"));
}

int cFXSendChannel::mixNumber() const
{
    // The same formula as in cMixChannel, repeated because sends derive from cFXChannel. Sends
    // therefore share one numbering with the other mixes, and a change to the formula has to be
    // made in both places.
    return channelIndex() - kFirstMixChannel;
}

cFXReturnChannel::cFXReturnChannel(QObject* parent, int channelIndex, int channelNumber)
    : cFXChannel(parent, channelIndex, channelNumber, FX_RETURN, QStringLiteral("FX Return"))
{
    // Returns start stereo like groups, but they keep the base class's mix number of 0.
    setStereo(true);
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

// Stands in when no channel is selected. It takes a fixed index and the number 0, and both
// designators are overridden so that this 0 does not appear in them.
cUnselectedChannel::cUnselectedChannel(QObject* parent)
    : cAudioChannel(parent, kChannelIndex, 0, UNUSED, QStringLiteral("Unassigned"))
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
