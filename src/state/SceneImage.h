#pragma once

#include "core/BrioTypes.h"
#include "state/NVData.h"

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

// The header fields that travel unchanged: the marker (its low byte), header bytes 1
// to 11 and the state type at 16. The version bytes (12 to 15) belong to the blocks.
// Works within kSceneHeaderSize bytes; a library record shares this header.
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
