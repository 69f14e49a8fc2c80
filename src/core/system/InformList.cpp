/*
 * Stores object pointers, in order, in one malloc'd block headed by its size and capacity. Nothing
 * is allocated until the first append; after that a full block is replaced by one of twice the
 * capacity, and the destructor or a move assignment frees it. The objects themselves are not owned
 * and are never deleted here.
 */
#include "core/system/InformList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr std::uint32_t kFirstInformListCapacity = 2;

} // namespace

cInformList::~cInformList()
{
    std::free(mBlock);
}

cInformList& cInformList::operator=(cInformList&& other) noexcept
{
    if (this != &other) {
        std::free(mBlock);
        mBlock = other.mBlock;
        other.mBlock = nullptr;
    }
    return *this;
}

cInformList::sBlock* cInformList::Allocate(std::uint32_t capacity)
{
    const std::size_t bytes = sizeof(sBlock) + sizeof(cBrioObject*) * std::size_t(capacity);
    void* memory = std::malloc(bytes);
    if (!memory)
        throw std::bad_alloc();
    return static_cast<sBlock*>(memory);
}

void cInformList::push_back(cBrioObject* object)
{
    if (!mBlock) {
        mBlock = Allocate(kFirstInformListCapacity);
        mBlock->size = 0;
        mBlock->capacity = kFirstInformListCapacity;
    } else if (mBlock->size == mBlock->capacity) {
        const std::uint32_t capacity = mBlock->capacity * 2;
        sBlock* grown = Allocate(capacity);
        // Capacity goes 2, 4, 8 and so on. The old block is freed below, so a pointer from begin()
        // or end() taken before an append may dangle afterwards.
        std::memcpy(Objects(grown), Objects(mBlock), sizeof(cBrioObject*) * mBlock->size);
        grown->size = mBlock->size;
        grown->capacity = capacity;
        std::free(mBlock);
        mBlock = grown;
    }
    Objects(mBlock)[mBlock->size++] = object;
}

// The position must point at an existing entry, not at end().
void cInformList::erase(cBrioObject** position)
{
    cBrioObject** last = end();
    std::move(position + 1, last, position);
    --mBlock->size;
}

void cInformList::RemoveNulls()
{
    if (!mBlock)
        return;
    cBrioObject** kept = std::remove(begin(), end(), nullptr);
    mBlock->size = std::uint32_t(kept - begin());
}
