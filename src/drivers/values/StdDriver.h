#pragma once

#include "core/protocol/BrioProtocol.h"
#include "core/system/VoDriverBase.h"

#include <QMutex>

class cRecipientBase;

// Binds one console parameter to a 32-bit value held under a mutex. A low-data
// parameter carries the whole value in bytes 3 to 6 and has no channel or mix byte;
// any other parameter carries the low 16 bits in bytes 5 and 6. Refreshes itself on
// scene and show recalls, NV updates, channel data replacement and, with a channel,
// library recalls and copy/paste of its recall channel.
class cStdDriver : public cVoDriverBase
{
public:
    static constexpr UBYTE kNoRecallChannel = 255;
    static constexpr UBYTE kValueOffset = 5;
    static constexpr UBYTE kLowDataValueOffset = 3;

    cStdDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, UBYTE recallChannel, bool useChannel,
        bool filterMix, eBrioObjectScanStyle scanStyle);
    cStdDriver(UBYTE param, eRegistryDest dest, eBrioObjectScanStyle scanStyle);
    ~cStdDriver() override;

    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

    // Re-points the driver; disabled, it holds no key at all and does not send.
    virtual void Retarget(UBYTE channel, UBYTE mix, UBYTE recallChannel, bool enable);
    virtual ULONG min();
    virtual ULONG max();
    // Re-reads the recipient's value; initial reports it as a change in any case.
    void Refresh(bool initial);
    // Stores the value; true when it changed or force is set.
    virtual bool Set(ULONG value, bool force);
    ULONG Get() const;
    // One scan when the driver is enabled and scanned on request.
    void RequestScanIfOnDemand();

    UBYTE Param() const { return mParam; }
    eRegistryDest Dest() const { return mDest; }
    UBYTE Channel() const { return mChannel; }
    UBYTE Mix() const { return mMix; }
    UBYTE RecallChannel() const { return mRecallChannel; }
    bool UseChannel() const { return mUseChannel; }
    bool FilterMix() const { return mFilterMix; }
    bool IsLowData() const { return mLowData; }
    bool IsEnabled() const { return mEnabled; }
    const cBrioMessage& PreparedMessage() const { return mMessage; }

protected:
    void PrepareMessage();
    void OtherBrioMessage(UBYTE dest, const UBYTE* data);
    ULONG RecipientValue() const;

private:
    UBYTE mParam;
    eRegistryDest mDest;
    UBYTE mChannel;
    UBYTE mMix;
    UBYTE mRecallChannel;
    ULONG mValue = 0;
    bool mUseChannel;
    bool mFilterMix;
    bool mEnabled = true;
    bool mLowData = false;
    UBYTE mValueOffset = kValueOffset;
    cRecipientBase* mRecipient = nullptr;
    mutable QMutex mMutex;
};
