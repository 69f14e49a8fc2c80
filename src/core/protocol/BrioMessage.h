#pragma once

#include "core/BrioTypes.h"

#include <string_view>

// One protocol message: a typed byte payload. The short (seven-byte parameter)
// form is valid only for a type-8 message of exactly seven bytes; every other
// builder sets mLongForm. Payload bytes that nobody wrote are unspecified.
class cBrioMessage
{
public:
    cBrioMessage() = default;
    cBrioMessage(ULONG length, UBYTE type);
    cBrioMessage(std::string_view bytes, UBYTE type);
    cBrioMessage(const cBrioMessage& other);
    cBrioMessage& operator=(const cBrioMessage& other);
    ~cBrioMessage();

    // Sets the length. The buffer is reused when large enough (it never shrinks);
    // otherwise a new one of exactly newLength bytes replaces it and the old
    // contents are lost. An allocation failure logs, empties the message and
    // raises the stack-value exception with the requested length.
    ULONG SetLength(ULONG newLength);
    ULONG GetLength() const { return mLength; }
    // Hands an empty message a buffer of capacity bytes that it uses but never frees
    // (a slice of a pool's block); SetLength beyond it takes a buffer of its own.
    void LendBuffer(UBYTE* data, ULONG capacity);
    ULONG GetCapacity() const { return mCapacity; }

    UBYTE* GetData() { return mData; }
    const UBYTE* GetData() const { return mData; }
    UBYTE& operator[](ULONG index) { return mData[index]; }
    UBYTE operator[](ULONG index) const { return mData[index]; }

    // Zeroes the bytes in use; length and capacity stay.
    void Clear();

    // Little-endian helpers for builders and readers; the caller keeps within the length.
    UWORD ReadUWORD(ULONG offset) const { return UWORD(mData[offset] | (mData[offset + 1] << 8)); }
    ULONG ReadULONG(ULONG offset) const;
    void WriteUWORD(ULONG offset, UWORD value);
    void WriteULONG(ULONG offset, ULONG value);

private:
    ULONG mLength = 0;
    ULONG mCapacity = 0;
    UBYTE* mData = nullptr;
    bool mOwnsData = true; // false for a lent buffer

public:
    UBYTE mLongForm = 0; // 1: travels as a long frame; 0: as a short frame
    ULONG mSpare = 0;
    UBYTE mType = 0;
};
