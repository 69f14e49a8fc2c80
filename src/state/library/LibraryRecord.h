#pragma once

#include "core/BrioTypes.h"
#include "state/records/NVChannel.h"
#include "state/records/NVRecords.h"
#include "state/records/NVUnitRecords.h"
#include "state/sockets/RoutingTypes.h"

#include <cstddef>
#include <type_traits>

// A library preset: a named copy of one kind of console setting. In memory it is the
// unpacked sLibrary; on the wire, in the console's store and in library files it is a
// packed record of 512 bytes (see cLibrary).

// The kind of a preset; one byte in the packed record.
enum eLibraryType : ULONG {
    LIB_NULL = 0,
    LIB_INPUTCHANNEL = 1,
    LIB_MIXCHANNEL = 2,
    LIB_PREAMPMODEL = 3, // the types 3 to 7 carry a whole channel and apply one block of it
    LIB_GATE = 4,
    LIB_PEQ = 5, // the high-pass filter and the PEQ
    LIB_GEQ = 6,
    LIB_COMP = 7,
    LIB_FX = 8,
    LIB_USERPERMISSIONS = 9,
    LIB_INPUTPATCH = 10,
};

inline constexpr ULONG kLibraryLastType = LIB_INPUTPATCH;

// The short name the library lists show; "LIB_NULL" for 0 and anything above 10.
const char* LibraryTypeShortName(eLibraryType type);

// Types 1 to 7 carry a whole channel.
inline constexpr bool LibraryHasChannelForm(eLibraryType type)
{
    return type >= LIB_INPUTCHANNEL && type <= LIB_COMP;
}

inline constexpr std::size_t kLibraryNameLength = 16;
inline constexpr std::size_t kLibraryPermissionWords = 8; // a 256-bit permission set
inline constexpr std::size_t kLibraryPatchInputs = 64; // the input sources of inputs 0 to 63

// The channel form: the channel and, when it has one, the preamp of its input socket.
struct sLibraryChannel
{
    sNVPreamp preamp;
    sNVChannel channel;
    bool hasPreamp;
    UBYTE reserved[3];
};
static_assert(sizeof(sLibraryChannel) == 348);

// The payload: one of four forms over the same bytes, chosen by the type. An aggregate:
// initialise it with braces (uLibrary {} clears the channel form).
union uLibrary {
    sLibraryChannel channel; // types 1 to 7
    sNVFXUnit fx; // type 8
    ULONG permissions[kLibraryPermissionWords]; // type 9, permission n is bit n % 32 of word n / 32
    sNVRouting inputPatch[kLibraryPatchInputs]; // type 10
};
static_assert(sizeof(uLibrary) == 348);

// The unpacked record. The header fields are those of the state image and travel unchanged.
struct sLibrary
{
    ULONG marker; // the packed record keeps its low byte
    ULONG headerByte1; // the packed record keeps its low byte
    UBYTE headerByte2;
    UBYTE headerByte3;
    SWORD headerWord4;
    SWORD headerWord6;
    UBYTE reserved1[2];
    ULONG headerLong8;
    UBYTE version[4]; // major, minor, patch, build
    ULONG kind; // 4 for every library this program stores
    eLibraryType type;
    uLibrary payload {};
    UBYTE name[kLibraryNameLength]; // not terminated when all 16 are used
    UBYTE nameTerminator; // zero
    UBYTE reserved2[3];
};
static_assert(sizeof(sLibrary) == 400);
static_assert(std::is_trivially_copyable_v<sLibrary>);

// The packed size of a type's payload: what the payload area holds for it.
std::size_t LibraryPayloadSize(eLibraryType type);

// The packed record.
inline constexpr std::size_t kLibraryRecordSize = 512;
inline constexpr std::size_t kLibraryHeaderSize = 20; // outside the CRC
inline constexpr std::size_t kLibraryVersionOffset = 12;
inline constexpr std::size_t kLibraryKindOffset = 16;
inline constexpr std::size_t kLibraryTypeOffset = 20;
inline constexpr std::size_t kLibraryPayloadOffset = 24;
inline constexpr std::size_t kLibraryPayloadSize = 344;
inline constexpr std::size_t kLibraryNameOffset = 368;
inline constexpr std::size_t kLibraryTerminatorOffset = 384;
// What the record writer owns, from the header to the name's terminator, in whole words:
// the part that travels in a store reply without fill and CRC.
inline constexpr std::size_t kLibraryBodySize = 388;
inline constexpr std::size_t kLibraryCrcOffset = 508;
inline constexpr UBYTE kLibraryFill = 0xFF;

// Within the channel form's payload: the preamp, the packed channel, the has-preamp byte.
inline constexpr std::size_t kLibraryPreampAt = 0;
inline constexpr std::size_t kLibraryChannelAt = 4;
inline constexpr std::size_t kLibraryHasPreampAt = kLibraryChannelAt + sNVChannel::kPackedSize; // 340

static_assert(kLibraryPayloadOffset + kLibraryPayloadSize == kLibraryNameOffset);
static_assert(kLibraryNameOffset + kLibraryNameLength == kLibraryTerminatorOffset);
static_assert(kLibraryHasPreampAt < kLibraryPayloadSize);
static_assert(kLibraryCrcOffset + 4 == kLibraryRecordSize);
