#pragma once

#include "channels/Channel.h"
#include "drivers/ChannelGangIndexDriver.h"
#include "drivers/QtMuteGroupBfAssignDriver.h"

// The audio strips: inputs, FX returns and sends, groups, auxes, main LR, matrices,
// and the placeholder the selection points at when nothing is selected.
class cAudioChannel : public cChannel
{
    Q_OBJECT
    Q_PROPERTY(bool isStereo READ isStereo NOTIFY isStereoChanged)
    Q_PROPERTY(int mixNumber READ mixNumber CONSTANT)
    Q_PROPERTY(cQtMuteGroupBfAssignDriver* dcaBfAssignDriver READ dcaBfAssignDriver CONSTANT)
    Q_PROPERTY(cQtMuteGroupBfAssignDriver* muteGroupBfAssignDriver READ muteGroupBfAssignDriver CONSTANT)

public:
    // The first mix channel; a mix channel's mix number is its index minus this.
    static constexpr int kFirstMixChannel = 72;

    cAudioChannel(
        QObject* parent, int channelIndex, int channelNumber, eUIChannelType type, const QString& channelTypeName);
    ~cAudioChannel() override;

    bool isStereo() const { return mIsStereo; }
    // 0 for inputs, FX returns and the placeholder; mix strips give their mix number.
    virtual int mixNumber() const;
    // Stores the flag; isStereoChanged only on a change.
    virtual void setStereo(bool stereo);

    // The channel's DCA and mute-group memberships; owned by the channel.
    cQtMuteGroupBfAssignDriver* dcaBfAssignDriver() const { return mDcaBfAssignDriver; }
    cQtMuteGroupBfAssignDriver* muteGroupBfAssignDriver() const { return mMuteGroupBfAssignDriver; }

Q_SIGNALS:
    void isStereoChanged();

private:
    bool mIsStereo = false;
    cQtMuteGroupBfAssignDriver* mDcaBfAssignDriver = nullptr;
    cQtMuteGroupBfAssignDriver* mMuteGroupBfAssignDriver = nullptr;
};

// Inputs 1-48, channels 0-47. A valid stereo input shows both numbers ("1/2").
class cInputChannel : public cAudioChannel
{
    Q_OBJECT
    Q_PROPERTY(int gangIndex READ gangIndex NOTIFY gangIndexChanged)

public:
    cInputChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cInputChannel() override;

    QString channelNumberString() const override;
    // Also re-announces the designators, whose number string follows the link.
    void setStereo(bool stereo) override;

    // The gang the input is in, 0 to 7, or 255 for none.
    int gangIndex() const;
    cQtChannelGangIndexDriver* GangIndexDriver() const { return mGangIndexDriver; }

Q_SIGNALS:
    void gangIndexChanged();

private:
    cQtChannelGangIndexDriver* mGangIndexDriver = nullptr;
};

// The mix strips; the plain class is an aux (channels 88-99).
class cMixChannel : public cAudioChannel
{
    Q_OBJECT

public:
    cMixChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cMixChannel() override;

    int mixNumber() const override;

protected:
    cMixChannel(
        QObject* parent, int channelIndex, int channelNumber, eUIChannelType type, const QString& channelTypeName);
};

// Groups 1-12, channels 72-83; stereo at construction.
class cGroupChannel : public cMixChannel
{
    Q_OBJECT

public:
    cGroupChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cGroupChannel() override;
};

// Matrices 1-6, channels 115-120.
class cMatrixChannel : public cMixChannel
{
    Q_OBJECT

public:
    cMatrixChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cMatrixChannel() override;
};

// FX returns and sends; a strip is hidden while its FX unit is not in use.
class cFXChannel : public cAudioChannel
{
    Q_OBJECT
    Q_PROPERTY(bool stripIsVisible READ stripIsVisible NOTIFY stripIsVisibleChanged)
    Q_PROPERTY(int returnIndex READ returnIndex CONSTANT)

public:
    cFXChannel(
        QObject* parent, int channelIndex, int channelNumber, eUIChannelType type, const QString& channelTypeName);
    ~cFXChannel() override;

    bool stripIsVisible() const { return mStripIsVisible; }
    // Signals only on a change.
    void setStripIsVisible(bool visible);
    // The FX return channel of the same unit.
    int returnIndex() const { return channelNumber() + 63; }

Q_SIGNALS:
    void stripIsVisibleChanged();

protected:
    // "FX", the number, then the suffix.
    QString FxDesignator(const QString& suffix) const;

private:
    bool mStripIsVisible = true;
};

// FX sends 1-4, channels 107-110: "FX1 Send", short "FX1Snd".
class cFXSendChannel : public cFXChannel
{
    Q_OBJECT

public:
    cFXSendChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cFXSendChannel() override;

    QString shortDesignator() const override;
    QString designator() const override;
    int mixNumber() const override;
};

// FX returns 1-8, channels 64-71: "FX1 Return", short "FX1Rtn"; stereo at construction.
class cFXReturnChannel : public cFXChannel
{
    Q_OBJECT

public:
    cFXReturnChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cFXReturnChannel() override;

    QString shortDesignator() const override;
    QString designator() const override;
};

// What the selection points at when nothing is selected: channel 63, number 0.
class cUnselectedChannel : public cAudioChannel
{
    Q_OBJECT

public:
    static constexpr int kChannelIndex = 63;

    explicit cUnselectedChannel(QObject* parent);
    ~cUnselectedChannel() override;

    QString shortDesignator() const override;
    QString designator() const override;
};
