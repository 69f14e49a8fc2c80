#pragma once

#include "core/BrioTypes.h"
#include "state/records/NVData.h"
#include "state/records/NVPacking.h"

#include <cstddef>
#include <span>

// The packed form of a whole console state: 131,072 little-endian bytes. The header
// (bytes 0 to 19) is outside the CRC; the CRC-32 of bytes 20 to 131,067 is stored at
// 131,068. Bytes that no record owns hold the fill: 0xFF up to 93,703, and from 93,704
// on 0xFF for a state that holds console data (marker 181), 0x00 for any other.
inline constexpr std::size_t kSceneImageSize = 131072;
inline constexpr std::size_t kSceneHeaderSize = 20;
inline constexpr std::size_t kSceneNameOffset = 20;
inline constexpr std::size_t kSceneHeaderTailOffset = 52;
inline constexpr std::size_t kSceneMarkerFillStart = 93704; // the fill from here follows the marker
inline constexpr std::size_t kSceneTrailingFill = 97372; // no record owns a byte from here to the CRC
inline constexpr std::size_t kSceneCrcOffset = 131068;
inline constexpr UBYTE kSceneFill = 0xFF;

// A buffer that is known to hold a whole image.
using tSceneImage = std::span<UBYTE, kSceneImageSize>;
using tConstSceneImage = std::span<const UBYTE, kSceneImageSize>;

// The first twelve header bytes, shared by state images and library records: the
// marker's low byte, then the carried header fields.
template <class tHeader>
void PackCommonHeader(ULONG marker, const tHeader& header, UBYTE* out)
{
    out[0] = UBYTE(marker);
    out[1] = UBYTE(header.headerByte1);
    out[2] = header.headerByte2;
    out[3] = header.headerByte3;
    NVPacking::PutUWORD(out + 4, UWORD(header.headerWord4));
    NVPacking::PutUWORD(out + 6, UWORD(header.headerWord6));
    NVPacking::PutULONG(out + 8, header.headerLong8);
}
// Reads the same twelve bytes back and returns the marker.
template <class tHeader>
ULONG UnpackCommonHeader(tHeader& header, const UBYTE* in)
{
    header.headerByte1 = in[1];
    header.headerByte2 = in[2];
    header.headerByte3 = in[3];
    header.headerWord4 = NVPacking::GetSWORD(in + 4);
    header.headerWord6 = NVPacking::GetSWORD(in + 6);
    header.headerLong8 = NVPacking::GetULONG(in + 8);
    return in[0];
}

// The header fields that travel unchanged: the common header and the state type at
// 16. The version bytes (12 to 15) belong to the blocks. Works within
// kSceneHeaderSize bytes.
void PackSceneHeader(const sNVData& state, UBYTE* out);
void UnpackSceneHeader(sNVData& state, const UBYTE* in);

// The whole state into an image: fill, name, every block at its offset, the header
// once more, and the CRC last.
void PackSceneImage(const sNVData& state, tSceneImage image);
// The exact reverse, without any check: every field the packer writes is read back;
// reserved in-memory bytes keep their values.
void UnpackSceneImage(sNVData& state, tConstSceneImage image);

// The CRC-32 of bytes 20 to 131,067, and the word stored at 131,068.
ULONG ComputeSceneImageCRC(tConstSceneImage image);
ULONG StoredSceneImageCRC(tConstSceneImage image);
