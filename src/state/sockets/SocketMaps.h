#pragma once

#include "core/BrioTypes.h"

#include <array>
#include <cstddef>

// One socket of a source map (routing types 1, 2, 3, 4, 17 and 24).
struct sSourceMap
{
    UBYTE flags = 0; // see the SOURCE_MAP_ bits
    ULONG attrA = 0;
    ULONG device = 0; // audio device that carries the socket
    ULONG channel = 0; // channel of the socket on that device
    ULONG attrB = 0;
    ULONG attrC = 0;
    ULONG attrD = 0;

    bool operator==(const sSourceMap&) const = default;
};

enum eSourceMapFlag : UBYTE {
    SOURCE_MAP_PHANTOM = 0x01,
    SOURCE_MAP_PAD = 0x02,
    SOURCE_MAP_GAIN = 0x04,
    SOURCE_MAP_DIGITAL = 0x08, // has an SRC-bypass setting
    SOURCE_MAP_VALID = 0x10, // the socket exists
    SOURCE_MAP_IN_USE = 0x20,
    SOURCE_MAP_UNPAIRED = 0x40, // a stereo user does not take socket + 1 as its right side
};

// One socket of a sink map (routing types 26, 27, 28, 29, 30 and 43).
struct sSinkMap
{
    UBYTE flags = 0; // see the SINK_MAP_ bits
    ULONG device = 0;
    ULONG channel = 0;
    ULONG attr = 0;

    bool operator==(const sSinkMap&) const = default;
};

enum eSinkMapFlag : UBYTE {
    SINK_MAP_VALID = 0x01,
    SINK_MAP_IN_USE = 0x02,
    SINK_MAP_THIRD = 0x04, // carried unchanged
    SINK_MAP_WIRE_FLAGS = 0x07,
};

inline constexpr std::size_t kSocketMapEntries = 128;
using tSourceMapTable = std::array<sSourceMap, kSocketMapEntries>;
using tSinkMapTable = std::array<sSinkMap, kSocketMapEntries>;

// What sits on the Trunx port or the I/O port, and which of its sockets are in use.
struct sSocketPortInfo
{
    UBYTE cardPresent = 0; // an option card sits in the port (never for the Trunx port)
    UWORD cardType = 0;
    UWORD portType = 0; // type of the device linked to the port, 0 when none
    UBYTE vkConnected = 0;
    const char* name = "Not Connected";
    std::array<ULONG, 4> sourceInUse {}; // bit n of word n / 32: source entry n in use
    std::array<ULONG, 4> sinkInUse {};
};

// Wire records, little-endian. Source record: flags, attrA (one byte), device (one
// byte), zero, channel, attrB, attrC, attrD. Sink record: flags (bits 0-2), device
// (one byte), two zero bytes, channel, attr.
inline constexpr std::size_t kSourceMapRecordSize = 20;
inline constexpr std::size_t kSinkMapRecordSize = 12;
inline constexpr std::size_t kSourceMapBlockSize = kSocketMapEntries * kSourceMapRecordSize; // 2560
inline constexpr std::size_t kSinkMapBlockSize = kSocketMapEntries * kSinkMapRecordSize; // 1536
// One port's maps: 128 source records followed by 128 sink records.
inline constexpr std::size_t kPortMapBlockSize = kSourceMapBlockSize + kSinkMapBlockSize; // 4096

// The socket-map sync reply: both ports, each behind a four-byte port header.
inline constexpr std::size_t kSocketMapSyncReplySize = 8200;
inline constexpr std::size_t kSyncTrunxPortType = 0;
inline constexpr std::size_t kSyncTrunxVkFlag = 1;
inline constexpr std::size_t kSyncTrunxBlock = 4;
inline constexpr std::size_t kSyncIOCardPresent = 4100;
inline constexpr std::size_t kSyncIOCardType = 4101;
inline constexpr std::size_t kSyncIOPortType = 4102;
inline constexpr std::size_t kSyncIOVkFlag = 4103;
inline constexpr std::size_t kSyncIOBlock = 4104;
static_assert(kSyncIOBlock + kPortMapBlockSize == kSocketMapSyncReplySize);

// Writers zero the whole record first; readers widen the one-byte fields and replace
// only the flag bits the record carries (all eight for a source, bits 0-2 for a sink).
void SerialiseSourceMapRecord(const sSourceMap& entry, UBYTE* record);
void DeserialiseSourceMapRecord(const UBYTE* record, sSourceMap& entry);
void SerialiseSinkMapRecord(const sSinkMap& entry, UBYTE* record);
void DeserialiseSinkMapRecord(const UBYTE* record, sSinkMap& entry);

// Default wire data: size / 20 (or size / 12) records with the record number as channel.
void FillDefaultSourceMapRecords(UBYTE* out, std::size_t size);
void FillDefaultSinkMapRecords(UBYTE* out, std::size_t size);
// Writes a whole kSocketMapSyncReplySize-byte sync payload of default port maps.
void FillDefaultPortMaps(UBYTE* out, bool vkConnected);
