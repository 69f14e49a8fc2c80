#pragma once

#include "channels/Channel.h"

#include <QObject>

class cChannelManager;

// The selected channel (whose processing the pages edit) and the selected mix (the bus
// the strips' sends address). Keeps the channels' selected and mixSelected flags.
class cSelectionManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ channel WRITE setChannel NOTIFY channelChanged)
    Q_PROPERTY(cChannel* mix READ mix WRITE setMix NOTIFY mixChanged)

public:
    cSelectionManager(cChannelManager* channelManager, QObject* parent);
    ~cSelectionManager() override;

    cChannel* channel() const { return mChannel; }
    cChannel* mix() const { return mMix; }

    // Nothing when the channel is already selected.
    void setChannel(cChannel* channel);
    // Nothing when the mix is already selected. When the previous mix was also the
    // channel selected on the master strip, the channel follows the new mix.
    void setMix(cChannel* mix);
    // Selects the channel and remembers whether it was picked on the master strip.
    Q_INVOKABLE void setChannelWithStrip(cChannel* Channel, bool bSelOnMasterStrip);

    // Both select the main LR as channel, on the master strip, then as mix.
    void SelectMainLR();
    void ResetSelection();

Q_SIGNALS:
    void channelChanged();
    void mixChanged();

private:
    cChannelManager* mChannelManager; // owner, not owned
    cChannel* mChannel = nullptr;
    cChannel* mMix = nullptr;
    bool mSelOnMasterStrip = true;
};
