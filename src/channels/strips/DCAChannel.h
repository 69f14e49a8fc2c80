/*
 * Declares the DCA strip, which exposes its drivers to QML as constant properties and its mute
 * through the mute driver interface. The strip owns the drivers: they are made in the constructor
 * and live until the destructor, so a pointer taken from a getter must not outlive the strip. Only
 * the level text has a change signal of its own here.
 */
#pragma once

#include "channels/strips/MuteDriver.h"
#include "channels/strips/TZvChannel.h"

#include "drivers/values/ControlDrivers.h"
#include "drivers/values/ParamDriver.h"
#include "drivers/channels/QtChannelNameDriver.h"
#include "drivers/values/QtValueDriverInterface.h"

// A forward declaration is enough for the pointer member; code that creates or deletes the driver
// needs its full header.
class cQtChannelColorDriver;

// DCAs 1-8 (own index 0-7): level, mute, PAFL, name and colour.
class cDCAChannel : public cTZvChannel, public iMuteDriver
{
    Q_OBJECT
    Q_PROPERTY(cNonLinearCCDriver* faderDriver READ faderDriver CONSTANT)
    Q_PROPERTY(cParamDriver* faderValueDriver READ faderValueDriver CONSTANT)
    Q_PROPERTY(cParamDriver* muteDriver READ muteDriver CONSTANT)
    Q_PROPERTY(iQtValueDriverInterface* paflDriver READ paflDriver CONSTANT)
    Q_PROPERTY(cQtChannelNameDriver* channelNameDriver READ channelNameDriver CONSTANT)
    Q_PROPERTY(QString faderValueString READ faderValueString NOTIFY faderValueStringChanged)

public:
    cDCAChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cDCAChannel() override;

    QString channelName() const override;
    void setChannelName(const QString& name) override;
    bool canName() const override;
    bool canColor() const override;
    void setColorIndex(UWORD index) override;
    // Returns the same driver as muteDriver(), for callers that know the strip only as an
    // iMuteDriver.
    cParamDriver* GetMuteDriver() const override;

    cNonLinearCCDriver* faderDriver() const { return mFaderDriver; }
    cParamDriver* faderValueDriver() const { return mFaderValueDriver; }
    cParamDriver* muteDriver() const { return mMuteDriver; }
    iQtValueDriverInterface* paflDriver() const { return mPaflDriver; }
    cQtChannelNameDriver* channelNameDriver() const { return mChannelNameDriver; }
    QString faderValueString() const;

public Q_SLOTS:
    void UpdateCurrentColorIndex();

Q_SIGNALS:
    // Carries no value, so a listener reads faderValueString again.
    void faderValueStringChanged();

private:
    // Owned raw pointers. The CONSTANT properties rely on them not being replaced after
    // construction.
    cNonLinearCCDriver* mFaderDriver = nullptr;
    cParamDriver* mFaderValueDriver = nullptr;
    cParamDriver* mMuteDriver = nullptr;
    iQtValueDriverInterface* mPaflDriver = nullptr;
    cQtChannelNameDriver* mChannelNameDriver = nullptr;
    cQtChannelColorDriver* mColorDriver = nullptr;
};
