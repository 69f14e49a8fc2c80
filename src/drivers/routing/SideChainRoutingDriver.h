#pragma once

#include "core/system/VoDriverBase.h"

#include <QObject>

#include <mutex>

class cRecipientBase;

// Reads and sets the key source of a gate's or a compressor's side chain. A selection
// is sent as the key channel of the destination's source parameter; the console
// routes that channel to the side-chain input and reports the route, which the driver
// hears and signals (queued to the owner's thread).
class cSideChainRoutingDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT

public:
    // The key source type of a channel; 0 is the channel keying itself.
    static constexpr UBYTE kChannelKey = 13;
    static constexpr UBYTE kSelfKeyed = 0;

    cSideChainRoutingDriver(
        UBYTE channel, UBYTE dest, UBYTE sideChainType, UBYTE sourceParam, eBrioObjectScanStyle scanStyle);
    ~cSideChainRoutingDriver() override;

    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;

    void SetChannel(UBYTE channel);
    // Stores a selection to be sent at the next tick; nothing when it is the one held.
    void SetSelection(UWORD index, UBYTE type);
    // Re-reads the side-chain source and signals it.
    void Refresh(UBYTE param);

    UBYTE Channel() const { return mChannel; }
    const cBrioMessage& SourceMessage() const { return mSourceMessage; }

Q_SIGNALS:
    void UpdateRoutingDataSignal(UWORD Channel, UWORD Index, UBYTE Type);

private:
    void Subscribe();

    UBYTE mDest;
    UBYTE mSourceParam;
    UBYTE mSideChainType;
    UBYTE mChannel = 0;
    UWORD mSelectedIndex = 0;
    UBYTE mSelectedType = kChannelKey;
    cBrioMessage mSourceMessage;
    std::mutex mSelectionMutex;
    cRecipientBase* mRoutingRecipient = nullptr;
};
