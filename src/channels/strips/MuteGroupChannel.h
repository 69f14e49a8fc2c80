/*
 * Joins a channel strip with the iMuteDriver interface, so code holding plain cChannel pointers
 * can reach the mute driver through a dynamic_cast.
 */
#pragma once

#include "channels/strips/Channel.h"
#include "channels/strips/MuteDriver.h"

#include "drivers/values/ParamDriver.h"
#include "drivers/channels/QtChannelNameDriver.h"

// Mute groups 1-8 (own index 0-7): "Mute Grp1", short "MG 1"; mute and name.
class cMuteGroupChannel : public cChannel, public iMuteDriver
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* muteDriver READ muteDriver CONSTANT)
    Q_PROPERTY(cQtChannelNameDriver* channelNameDriver READ channelNameDriver CONSTANT)

public:
    cMuteGroupChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cMuteGroupChannel() override;

    QString channelName() const override;
    void setChannelName(const QString& name) override;
    QString shortDesignator() const override;
    bool canName() const override;
    cParamDriver* GetMuteDriver() const override;

    cParamDriver* muteDriver() const { return mMuteDriver; }
    cQtChannelNameDriver* channelNameDriver() const { return mChannelNameDriver; }

private:
    // Both drivers belong to the strip and are set once, in the constructor; the CONSTANT
    // properties rely on these pointers not changing while QML can read them.
    cParamDriver* mMuteDriver = nullptr;
    cQtChannelNameDriver* mChannelNameDriver = nullptr;
};
