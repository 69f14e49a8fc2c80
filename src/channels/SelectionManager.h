#pragma once

#include "channels/strips/Channel.h"
#include "channels/packages/SelectedChannelHolderFactory.h"
#include "drivers/channels/QtFollowSelDriver.h"

#include <QObject>

class cChannelManager;
class iFollowSelectSettings;

// The selected channel (whose processing the pages edit) and the selected mix (the bus
// the strips' sends address). Keeps the channels' selected and mixSelected flags.
// Its follow-select driver reports the channel and mix selected on the console; they
// are remembered, and become the selection while following is switched on.
// The holder of the selected audio channel's processing drivers is made, through the
// installed factory, on the first audio selection and re-bound on every later one.
class cSelectionManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ channel WRITE setChannel NOTIFY channelChanged)
    Q_PROPERTY(cChannel* mix READ mix WRITE setMix NOTIFY mixChanged)
    Q_PROPERTY(QObject* channelDrivers READ channelDrivers NOTIFY channelDriversChanged)
    Q_PROPERTY(cQtFollowSelDriver* followSelectDriver READ followSelectDriver NOTIFY followSelectDriverChanged)

public:
    cSelectionManager(cChannelManager* channelManager, QObject* parent);
    ~cSelectionManager() override;

    cChannel* channel() const { return mChannel; }
    cChannel* mix() const { return mMix; }
    cQtFollowSelDriver* followSelectDriver() const { return mFollowSelectDriver; }
    // Null until an audio channel has been selected with a factory installed.
    QObject* channelDrivers() const { return mChannelDrivers.object; }

    // Process-wide; selection managers made afterwards use it.
    static void SetHolderFactory(tSelectedChannelHolderFactory factory);
    // Not owned; null follows nothing. The current settings take effect at once.
    void SetFollowSettings(const iFollowSelectSettings* settings);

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

    // Whether the console's channel / mix selection is followed (off at first).
    // Switched on, the console's last selection becomes the selection at once.
    void SetFollowChannelSelect(bool follow);
    void SetFollowMixSelect(bool follow);
    bool FollowChannelSelect() const { return mFollowChannelSelect; }
    bool FollowMixSelect() const { return mFollowMixSelect; }
    // The console's last selections; the main LR until it reports one.
    cChannel* FollowChannel() const { return mFollowChannel; }
    cChannel* FollowMix() const { return mFollowMix; }

public Q_SLOTS:
    // After a mixer configuration change: a selection that is gone, or a mix whose FX
    // strip is hidden, falls back to the main LR.
    void MixerConfigSlot();
    // The settings changed: read them again.
    void FollowSelectChannelChangedSlot();
    void FollowSelectMixChangedSlot();
    // Type 0 is the placeholder channel; a strip that names no audio channel here is
    // the spacer.
    void FollowSelChannelSlot(UBYTE Type, UBYTE Index, bool bSelOnMasterStrip);
    // Index: the global channel index of the mix.
    void FollowSelMixSlot(UBYTE Index);

Q_SIGNALS:
    void channelChanged();
    void mixChanged();
    void channelDriversChanged();
    void followSelectDriverChanged();

private Q_SLOTS:
    void UpdateChannelStereoSlot();
    void UpdateMixChannelStereoSlot();

private:
    cChannel* ChannelForSelection(UBYTE type, UBYTE index) const;
    void UpdateChannelDrivers(cChannel* channel);

    cChannelManager* mChannelManager; // owner, not owned
    cChannel* mChannel = nullptr;
    cChannel* mMix = nullptr;
    bool mSelOnMasterStrip = true;
    cQtFollowSelDriver* mFollowSelectDriver = nullptr; // owned
    cChannel* mFollowChannel = nullptr;
    cChannel* mFollowMix = nullptr;
    bool mFollowOnMasterStrip = true;
    bool mFollowChannelSelect = false;
    bool mFollowMixSelect = false;
    const iFollowSelectSettings* mFollowSettings = nullptr;
    sSelectedChannelHolder mChannelDrivers; // owned
};
