#pragma once

#include "core/BrioTypes.h"

#include <array>
#include <cstddef>

// The console's user table: eleven 64-byte user records (user 0 is the administrator)
// and a 16-byte trailer, little-endian, the same layout in memory and on the wire.
inline constexpr std::size_t kUserCount = 11;
inline constexpr UBYTE kHighestUserId = 10;
inline constexpr std::size_t kUserRecordSize = 64;
inline constexpr std::size_t kUserTableSize = 720;
inline constexpr std::size_t kUserPermissionWords = 8;
inline constexpr std::size_t kUserNameLength = 16;

// Offsets within a user record.
inline constexpr std::size_t kUserPermissionsAt = 0;
inline constexpr std::size_t kUserNameAt = 32;
inline constexpr std::size_t kUserLongIdAt = 48;
inline constexpr std::size_t kUserSceneAt = 52;
inline constexpr std::size_t kUserSceneFromAt = 54;
inline constexpr std::size_t kUserSceneToAt = 56;
inline constexpr std::size_t kUserActiveAt = 58;
inline constexpr std::size_t kUserFieldsSize = 59; // bytes 59 to 63 are reserved

// Offsets of the trailer fields within the table.
inline constexpr std::size_t kUserTrailerLongAt = 704;
inline constexpr std::size_t kUserTrailerByte1At = 708;
inline constexpr std::size_t kUserTrailerByte2At = 709;
inline constexpr std::size_t kUserTrailerFieldsSize = 6; // bytes 710 to 719 are reserved

static_assert(kUserCount * kUserRecordSize == kUserTrailerLongAt);
static_assert(kUserTrailerLongAt + 16 == kUserTableSize);

inline constexpr UWORD kNoScene = 0xFFFF;
inline constexpr UWORD kHighestScene = 299;

using tUserTable = std::array<UBYTE, kUserTableSize>;
using tPermissionSet = std::array<ULONG, kUserPermissionWords>;

// One user record, unpacked.
struct sUserRecord
{
    tPermissionSet permissions {};
    UBYTE name[kUserNameLength] {}; // not terminated when all 16 are used
    ULONG longId = 0;
    UWORD scene = 0;
    UWORD sceneRangeFrom = 0;
    UWORD sceneRangeTo = 0;
    bool active = false;

    // The record of a user 0 to 10 in a whole table; a larger id gives an empty record.
    static sUserRecord FromTable(const UBYTE* table, std::size_t user);
    // The fields of one packed 64-byte record.
    static sUserRecord Unpack(const UBYTE* record);
};

// A scene number a user record may hold: 0 to 299, or none.
inline bool IsUserSceneValue(UWORD scene)
{
    return scene <= kHighestScene || scene == kNoScene;
}
