/*
 * Manages a message's payload buffer, which is either owned or lent. Constructors and assignment
 * size the buffer through SetLength and then copy bytes in, so copies are deep. mOwnsData decides
 * whether a buffer is freed when it is replaced or the message is destroyed.
 */
#include "core/protocol/BrioMessage.h"

#include "core/Logger.h"
#include "core/StackValueHelper.h"

#include <cstring>
#include <new>

cBrioMessage::cBrioMessage(ULONG length, UBYTE type)
    : mType(type)
{
    SetLength(length);
}

cBrioMessage::cBrioMessage(std::string_view bytes, UBYTE type)
    : mType(type)
{
    SetLength(static_cast<ULONG>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(mData, bytes.data(), bytes.size());
}

cBrioMessage::cBrioMessage(const cBrioMessage& other)
    : mLongForm(other.mLongForm)
    , mSpare(other.mSpare)
    , mType(other.mType)
{
    SetLength(other.mLength);
    if (mLength)
        std::memcpy(mData, other.mData, mLength);
}

cBrioMessage& cBrioMessage::operator=(const cBrioMessage& other)
{
    if (this == &other)
        return *this;
    mType = other.mType;
    mLongForm = other.mLongForm;
    mSpare = other.mSpare;
    // A lent buffer that is large enough stays in use, so assigning to a pooled message copies
    // into its slice.
    SetLength(other.mLength);
    if (mLength)
        std::memcpy(mData, other.mData, mLength);
    return *this;
}

cBrioMessage::~cBrioMessage()
{
    if (mOwnsData)
        delete[] mData;
}

void cBrioMessage::LendBuffer(UBYTE* data, ULONG capacity)
{
    if (mOwnsData)
        delete[] mData;
    mData = data;
    mCapacity = capacity;
    mLength = 0;
    mOwnsData = false;
}

ULONG cBrioMessage::SetLength(ULONG newLength)
{
    mLength = newLength;
    // With a capacity of 16, lengths 7 and 16 keep the same buffer, while 17 replaces it. Length 0
    // on a new message allocates nothing and leaves mData null, hence the length checks around the
    // copies.
    if (mCapacity >= newLength)
        return newLength;

    if (mOwnsData)
        delete[] mData;
    mOwnsData = true;
    mData = new (std::nothrow) UBYTE[newLength];
    if (!mData) {
        BRIO_LOG_ERROR("Error allocating new message NewLength:%u", newLength);
        mLength = 0;
        mCapacity = 0;
        // Does not return, so the capacity below is never set for a null buffer.
        cStackValueHelper::FuncSelecta(newLength);
    }
    mCapacity = newLength;
    return newLength;
}

void cBrioMessage::Clear()
{
    if (mLength)
        std::memset(mData, 0, mLength);
}

ULONG cBrioMessage::ReadULONG(ULONG offset) const
{
    // Each byte is widened to ULONG before the shift, so the top byte does not reach a signed
    // int's sign bit. Bytes 78 56 34 12 read as 0x12345678.
    return ULONG(mData[offset]) | (ULONG(mData[offset + 1]) << 8) | (ULONG(mData[offset + 2]) << 16)
        | (ULONG(mData[offset + 3]) << 24);
}

void cBrioMessage::WriteUWORD(ULONG offset, UWORD value)
{
    mData[offset] = UBYTE(value & 0xFF);
    mData[offset + 1] = UBYTE(value >> 8);
}

void cBrioMessage::WriteULONG(ULONG offset, ULONG value)
{
    for (int i = 0; i < 4; ++i)
        mData[offset + i] = UBYTE(value >> (8 * i));
}
