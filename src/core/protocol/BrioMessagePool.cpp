/*
 * Hands out preallocated messages from three free lists graded by size. GetBrioMessageList picks a
 * pool by capacity and takes its head node; ReturnBrioMessageList uses the node's owner to push it
 * back. Taking and returning only relink nodes.
 */
#include "core/protocol/BrioMessagePool.h"

#include "core/Logger.h"

#include <cstddef>

cBrioMessPool::cBrioMessPool(ULONG messageCapacity, UWORD messageCount, UWORD index)
    : mMessageCapacity(messageCapacity)
    , mMessageCount(messageCount)
    , mIndex(index)
    , mBlock(new UBYTE[std::size_t(messageCapacity) * messageCount]) // not zeroed: payload bytes are unspecified
    , mNodes(new sBrioMessageList[messageCount])
{
    for (UWORD i = 0; i < messageCount; ++i) {
        sBrioMessageList& node = mNodes[i];
        node.message.LendBuffer(mBlock.get() + std::size_t(messageCapacity) * i, messageCapacity);
        node.message.SetLength(messageCapacity);
        node.owner = this;
        // Each node is pushed in front, so the first Take returns the last one built.
        node.next = mFreeHead;
        mFreeHead = &node;
    }
}

sBrioMessageList* cBrioMessPool::Take()
{
    sBrioMessageList* node = mFreeHead;
    if (node)
        mFreeHead = node->next;
    return node;
}

void cBrioMessPool::Return(sBrioMessageList* node)
{
    // A node must be returned once per Take: returning the current head again would link it to
    // itself.
    node->next = mFreeHead;
    mFreeHead = node;
}

cBrioMessagePool::cBrioMessagePool()
{
    mPools[0] = std::make_unique<cBrioMessPool>(16, 2048, 0);
    mPools[1] = std::make_unique<cBrioMessPool>(1580, 1024, 1);
    mPools[2] = std::make_unique<cBrioMessPool>(kLargestMessage, 10, 2);
}

sBrioMessageList* cBrioMessagePool::GetBrioMessageList(ULONG size)
{
    // The pools stand in ascending capacity, so the first fit is the smallest: size 16 uses the
    // first pool, 17 the second and 1581 the third.
    for (auto& pool : mPools) {
        if (pool->MessageCapacity() >= size)
            return pool->Take();
    }
    BRIO_LOG_ERROR("Message too big for pools %lu", static_cast<unsigned long>(size));
    return nullptr;
}

void cBrioMessagePool::ReturnBrioMessageList(sBrioMessageList* node)
{
    if (node && node->owner)
        node->owner->Return(node);
}
