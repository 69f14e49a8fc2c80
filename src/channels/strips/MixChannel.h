#pragma once

#include "channels/strips/AudioChannel.h"

// The mix strips; the plain class is an aux (channels 88-99). On any mix a mix strip
// shows its own master level.
class cMixChannel : public cAudioChannel
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* sigGenInDriver READ sigGenInDriver CONSTANT)
    Q_PROPERTY(cParamDriver* outputBalanceDriver READ outputBalanceDriver CONSTANT)

public:
    cMixChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cMixChannel() override;

    int mixNumber() const override;
    sStripConfig StripConfig(cAudioChannel* mix) const override;
    float delayMax() const override;

    cParamDriver* sigGenInDriver() const { return mSigGenInDriver; }
    cParamDriver* outputBalanceDriver() const { return mOutputBalanceDriver; }

protected:
    cMixChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type,
        const QString& channelTypeName, UWORD colorIndex);
    // The class name the unhandled-mix log line carries.
    virtual const char* StripClassName() const;

private:
    cParamDriver* mSigGenInDriver = nullptr;
    cParamDriver* mOutputBalanceDriver = nullptr;
};

// Groups 1-12, channels 72-83; stereo at construction. A group sends to auxes, FX
// sends and the main LR; on a group mix it shows its master level.
class cGroupChannel : public cMixChannel
{
    Q_OBJECT

public:
    cGroupChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cGroupChannel() override;

    sStripConfig StripConfig(cAudioChannel* mix) const override;
};

// Matrices 1-6, channels 115-120: always their own master level. The manager gives
// each its sources holder.
class cMatrixChannel : public cMixChannel
{
    Q_OBJECT
    Q_PROPERTY(QObject* sources READ sources NOTIFY sourcesChanged)

public:
    cMatrixChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cMatrixChannel() override;

    sStripConfig StripConfig(cAudioChannel* mix) const override;

    QObject* sources() const { return mSources; }
    // Replaces the sources holder (null: none); the old one is nulled, announced, deleted.
    void SetSourcesHolder(QObject* holder);

Q_SIGNALS:
    void sourcesChanged();

private:
    QObject* mSources = nullptr;
};
