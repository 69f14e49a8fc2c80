#pragma once

#include "core/BrioTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Little-endian field access shared by every state record packer, and the checked
// entry points that pack or unpack a record into a caller's buffer.
//
// Each record type T provides an unchecked pair, found by overload:
//     void PackRecord(const T&, UBYTE* out);   // writes within kNVPackedSize<T> bytes
//     void UnpackRecord(T&, const UBYTE* in);  // reads within kNVPackedSize<T> bytes
// Reserved packed bytes are never written by PackRecord, and UnpackRecord only writes
// the fields it reads, so reserved in-memory bytes keep their values.
namespace NVPacking {

inline void PutUWORD(UBYTE* p, UWORD v)
{
    p[0] = UBYTE(v);
    p[1] = UBYTE(v >> 8);
}
inline void PutULONG(UBYTE* p, ULONG v)
{
    PutUWORD(p, UWORD(v));
    PutUWORD(p + 2, UWORD(v >> 16));
}
inline void PutUINT64(UBYTE* p, std::uint64_t v)
{
    PutULONG(p, ULONG(v));
    PutULONG(p + 4, ULONG(v >> 32));
}
inline UWORD GetUWORD(const UBYTE* p)
{
    return UWORD(p[0] | (p[1] << 8));
}
inline ULONG GetULONG(const UBYTE* p)
{
    return ULONG(GetUWORD(p)) | (ULONG(GetUWORD(p + 2)) << 16);
}
inline std::uint64_t GetUINT64(const UBYTE* p)
{
    return std::uint64_t(GetULONG(p)) | (std::uint64_t(GetULONG(p + 4)) << 32);
}
inline SWORD GetSWORD(const UBYTE* p)
{
    return SWORD(GetUWORD(p));
}

// Booleans are written as they are and read back as 0 or 1.
inline void PutBool(UBYTE* p, bool v)
{
    *p = v ? 1 : 0;
}
inline bool GetBool(const UBYTE* p)
{
    return *p != 0;
}

// Bit fields that cover only part of a byte: only the bits of the mask are written
// or read; the other bits of the target keep their value.
inline void PutBits(UBYTE* p, UBYTE mask, UBYTE v)
{
    *p = UBYTE((*p & ~mask) | (v & mask));
}
inline void GetBits(UBYTE& v, UBYTE mask, const UBYTE* p)
{
    v = UBYTE((v & ~mask) | (*p & mask));
}
inline void PutBits(UBYTE* p, UBYTE mask, ULONG v)
{
    PutBits(p, mask, UBYTE(v));
}
inline void GetBits(ULONG& v, UBYTE mask, const UBYTE* p)
{
    v = (v & ~ULONG(mask)) | (*p & mask);
}

template <std::size_t N> inline void PutBytes(UBYTE* p, const UBYTE (&field)[N])
{
    std::memcpy(p, field, N);
}
template <std::size_t N> inline void GetBytes(UBYTE (&field)[N], const UBYTE* p)
{
    std::memcpy(field, p, N);
}

// True when a buffer of `length` bytes can hold `needed`; otherwise logs the refusal.
bool HasRoom(const void* buffer, std::size_t length, std::size_t needed, const char* operation);

} // namespace NVPacking

// The packed size of a record type; records declare kPackedSize, foreign ones specialise this.
template <typename T> inline constexpr std::size_t kNVPackedSize = T::kPackedSize;

// Packs one record into out (length bytes); refuses and logs a null or short buffer.
template <typename T> bool NVPack(const T& record, UBYTE* out, std::size_t length)
{
    if (!NVPacking::HasRoom(out, length, kNVPackedSize<T>, "NVPack"))
        return false;
    PackRecord(record, out);
    return true;
}

// Unpacks one record from in (length bytes); refuses and logs a null or short buffer.
template <typename T> bool NVUnpack(T& record, const UBYTE* in, std::size_t length)
{
    if (!NVPacking::HasRoom(in, length, kNVPackedSize<T>, "NVUnpack"))
        return false;
    UnpackRecord(record, in);
    return true;
}

// The same for a whole array of records, packed back to back.
template <typename T, std::size_t N> bool NVPackArray(const T (&records)[N], UBYTE* out, std::size_t length)
{
    if (!NVPacking::HasRoom(out, length, N * kNVPackedSize<T>, "NVPackArray"))
        return false;
    for (std::size_t i = 0; i < N; ++i)
        PackRecord(records[i], out + i * kNVPackedSize<T>);
    return true;
}

template <typename T, std::size_t N> bool NVUnpackArray(T (&records)[N], const UBYTE* in, std::size_t length)
{
    if (!NVPacking::HasRoom(in, length, N * kNVPackedSize<T>, "NVUnpackArray"))
        return false;
    for (std::size_t i = 0; i < N; ++i)
        UnpackRecord(records[i], in + i * kNVPackedSize<T>);
    return true;
}
