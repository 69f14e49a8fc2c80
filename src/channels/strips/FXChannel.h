#pragma once

#include "channels/strips/AudioChannel.h"

// FX returns and sends; a strip is hidden while its FX unit is not in use.
class cFXChannel : public cAudioChannel
{
    Q_OBJECT
    Q_PROPERTY(bool stripIsVisible READ stripIsVisible NOTIFY stripIsVisibleChanged)
    Q_PROPERTY(int returnIndex READ returnIndex CONSTANT)

public:
    cFXChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type,
        const QString& channelTypeName, UWORD colorIndex);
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

// FX sends 1-4, channels 107-110: "FX1 Send", short "FX1Snd". Always its own master
// level; left and right meters from construction.
class cFXSendChannel : public cFXChannel
{
    Q_OBJECT

public:
    cFXSendChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cFXSendChannel() override;

    QString shortDesignator() const override;
    QString designator() const override;
    QString designatorTwoLine() const override;
    int mixNumber() const override;
    sStripConfig StripConfig(cAudioChannel* mix) const override;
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
    QString designatorTwoLine() const override;
    sStripConfig StripConfig(cAudioChannel* mix) const override;
    // While its FX unit is not in use.
    bool ghosted() const override;
};
