/*
 * Declares the MIDI strip, which offers its fader, keys and LEDs to QML as constant driver
 * properties and the fader's value as text with a change signal. The strip owns the drivers from
 * constructor to destructor, so pointers from the getters are valid only while it lives.
 */
#pragma once

#include "channels/strips/TZvChannel.h"
#include "drivers/values/ControlDrivers.h"
#include "drivers/values/ParamDriver.h"

class cQtChannelNameDriver;

// MIDI strips 1-32 (own index 0-31): a fader of 0-255, mute, select and PAFL keys with
// their LEDs, and a name.
class cMidiChannel : public cTZvChannel
{
    Q_OBJECT
    Q_PROPERTY(cCCDriver* faderDriver READ faderDriver CONSTANT)
    Q_PROPERTY(cParamDriver* muteDriver READ muteDriver CONSTANT)
    Q_PROPERTY(cParamDriver* muteLedDriver READ muteLedDriver CONSTANT)
    Q_PROPERTY(cParamDriver* selDriver READ selDriver CONSTANT)
    Q_PROPERTY(cParamDriver* selLedDriver READ selLedDriver CONSTANT)
    Q_PROPERTY(cParamDriver* paflDriver READ paflDriver CONSTANT)
    Q_PROPERTY(cParamDriver* paflLedDriver READ paflLedDriver CONSTANT)
    Q_PROPERTY(QString faderValueString READ faderValueString NOTIFY faderValueStringChanged)

public:
    cMidiChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cMidiChannel() override;

    // The name driver's name without surrounding white space.
    QString channelName() const override;
    // The name goes to the name driver; listeners learn of a change through channelNameChanged,
    // which is connected to that driver.
    void setChannelName(const QString& name) override;

    cCCDriver* faderDriver() const { return mFaderDriver; }
    cParamDriver* muteDriver() const { return mMuteDriver; }
    // Separate from muteDriver(): the key is parameter 21 and its LED 18, so writing one driver
    // does not address the other.
    cParamDriver* muteLedDriver() const { return mMuteLedDriver; }
    cParamDriver* selDriver() const { return mSelDriver; }
    cParamDriver* selLedDriver() const { return mSelLedDriver; }
    cParamDriver* paflDriver() const { return mPaflDriver; }
    cParamDriver* paflLedDriver() const { return mPaflLedDriver; }
    // The MIDI value, 0-127.
    QString faderValueString() const;

Q_SIGNALS:
    void faderValueStringChanged();

private:
    // Set once in the constructor, as the CONSTANT properties require.
    cCCDriver* mFaderDriver = nullptr;
    cParamDriver* mMuteDriver = nullptr;
    cParamDriver* mMuteLedDriver = nullptr;
    cParamDriver* mSelDriver = nullptr;
    cParamDriver* mSelLedDriver = nullptr;
    cParamDriver* mPaflDriver = nullptr;
    cParamDriver* mPaflLedDriver = nullptr;
    // Has no getter; it exists for faderValueString() and its signal.
    cParamDriver* mFaderValueDriver = nullptr;
    cQtChannelNameDriver* mChannelNameDriver = nullptr;
};
