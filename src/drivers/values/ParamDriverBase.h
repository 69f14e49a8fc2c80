#pragma once

#include "drivers/values/CommonDriverBase.h"

#include <atomic>

class cRecipientBase;

// Binds one console parameter (destination, parameter, channel, mix) to a 16-bit
// value held in the driver. The value follows the console through messages and
// refreshes; a change made by the program is sent from the next ActionTick, once,
// and only when it differs from what the destination's recipient holds.
//
// A low-data parameter carries its value in bytes 3 and 4 of the message (bytes 5
// and 6 zero) and has no channel or mix byte.
class cParamDriverBase : public cCommonDriverBase
{
public:
    static constexpr UBYTE kNoRecallChannel = 255;
    static constexpr UBYTE kValueOffset = 5;
    static constexpr UBYTE kLowDataValueOffset = 3;

    cParamDriverBase(UBYTE param, UBYTE dest, UBYTE channel, UBYTE mix, UBYTE recallChannel, bool useChannel,
        bool filterMix, eBrioObjectScanStyle scanStyle);
    ~cParamDriverBase() override;

    void ActionTick() override;
    const char* GetName() const override;
    using cCommonDriverBase::Refresh;
    void Refresh(bool initial) override;
    bool HandleParamMessage(const UBYTE* data) override;

    // Re-points the driver; disabled, it keeps its old address and holds no key of its own.
    virtual void Retarget(UBYTE channel, UBYTE mix, UWORD recallChannel, bool enable);
    virtual int min();
    virtual int max();
    // Stores the value; true when it changed or initial is set.
    virtual bool Set(UWORD value, bool initial);
    virtual UWORD Get();

    // One scan when the driver is enabled and scanned on request.
    void RequestScanIfOnDemand();

    UBYTE Param() const { return mParam; }
    UBYTE Dest() const { return mDest; }
    UBYTE Channel() const { return mChannel; }
    UBYTE Mix() const { return mMix; }
    UBYTE RecallChannel() const { return mRecallChannel; }
    bool UseChannel() const { return mUseChannel; }
    bool FilterMix() const { return mFilterMix; }
    bool IsEnabled() const { return mEnabled.load(std::memory_order_relaxed); }
    UBYTE ValueOffset() const { return mValueOffset; }
    const cBrioMessage& PreparedMessage() const { return mMessage; }

protected:
    void PrepareMessage();
    cRecipientBase* Recipient() const { return mRecipient; }
    ULONG RecipientValue() const;

    UBYTE mParam;
    UBYTE mDest;
    UBYTE mChannel;
    UBYTE mMix;
    UBYTE mRecallChannel;
    std::atomic<UWORD> mValue {0};
    bool mUseChannel;
    bool mFilterMix;
    std::atomic<bool> mEnabled {true};
    UBYTE mValueOffset = kValueOffset;

private:
    cRecipientBase* mRecipient = nullptr;
};
