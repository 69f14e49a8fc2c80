#pragma once

#include "core/protocol/BrioMessage.h"

#include <array>
#include <memory>

class cBrioMessPool;

// One node of a pool: the message, its owner and the free-list link.
struct sBrioMessageList
{
    cBrioMessage message;
    cBrioMessPool* owner = nullptr;
    sBrioMessageList* next = nullptr;
};

// A fixed pool of equally sized messages, handed out last-in first-out.
class cBrioMessPool
{
public:
    cBrioMessPool(ULONG messageCapacity, UWORD messageCount, UWORD index);
    cBrioMessPool(const cBrioMessPool&) = delete;
    cBrioMessPool& operator=(const cBrioMessPool&) = delete;

    ULONG MessageCapacity() const { return mMessageCapacity; }
    UWORD MessageCount() const { return mMessageCount; }
    UWORD Index() const { return mIndex; }

    sBrioMessageList* Take();
    void Return(sBrioMessageList* node);

private:
    ULONG mMessageCapacity;
    UWORD mMessageCount;
    UWORD mIndex;
    // Every message's buffer is a slice of one block: one allocation per pool, and
    // the operating system gives its pages only once a message is used.
    std::unique_ptr<UBYTE[]> mBlock;
    std::unique_ptr<sBrioMessageList[]> mNodes;
    sBrioMessageList* mFreeHead = nullptr;
};

// The three pools of queued messages: 2048 x 16, 1024 x 1580 and 10 x 131100 bytes.
// It has no lock of its own: the system's queue mutex guards it.
class cBrioMessagePool
{
public:
    static constexpr ULONG kLargestMessage = 131100;

    cBrioMessagePool();

    // Takes one message able to hold size bytes from the first pool large enough;
    // null when that pool is empty (no spill into a larger one) or none is large enough.
    sBrioMessageList* GetBrioMessageList(ULONG size);
    void ReturnBrioMessageList(sBrioMessageList* node);

    const cBrioMessPool& Pool(int index) const { return *mPools[index]; }

private:
    std::array<std::unique_ptr<cBrioMessPool>, 3> mPools;
};
