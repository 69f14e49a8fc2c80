#pragma once

#include <cstddef>
#include <cstdint>

class cBrioObject;

// The objects informed of one key of a recipient. A recipient holds one list for every
// index of every parameter anyone watches, nearly all of them empty, so an empty list is
// one null pointer; the objects of a list lie in one block behind its size and capacity.
// An index stays valid while objects are appended, so a walk that re-reads the size
// after each call also informs objects appended during it.
class cInformList
{
public:
    cInformList() = default;
    ~cInformList();
    cInformList(const cInformList&) = delete;
    cInformList& operator=(const cInformList&) = delete;
    cInformList(cInformList&& other) noexcept : mBlock(other.mBlock) { other.mBlock = nullptr; }
    cInformList& operator=(cInformList&& other) noexcept;

    std::size_t size() const { return mBlock ? mBlock->size : 0; }
    bool empty() const { return size() == 0; }
    cBrioObject*& operator[](std::size_t index) { return Objects(mBlock)[index]; }
    cBrioObject* operator[](std::size_t index) const { return Objects(mBlock)[index]; }
    cBrioObject** begin() { return mBlock ? Objects(mBlock) : nullptr; }
    cBrioObject** end() { return mBlock ? Objects(mBlock) + mBlock->size : nullptr; }
    cBrioObject* const* begin() const { return mBlock ? Objects(mBlock) : nullptr; }
    cBrioObject* const* end() const { return mBlock ? Objects(mBlock) + mBlock->size : nullptr; }

    void push_back(cBrioObject* object);
    // Removes the object at position, keeping the order of the others.
    void erase(cBrioObject** position);
    // Removes every null entry, keeping the order of the others.
    void RemoveNulls();

private:
    // The block's header; the objects follow it.
    struct sBlock
    {
        std::uint32_t size;
        std::uint32_t capacity;
    };
    static_assert(sizeof(sBlock) % alignof(cBrioObject*) == 0);

    static cBrioObject** Objects(sBlock* block) { return reinterpret_cast<cBrioObject**>(block + 1); }
    static sBlock* Allocate(std::uint32_t capacity);

    sBlock* mBlock = nullptr;
};
