/*
 * Unpacks user records from their byte layout into plain values; FromTable checks the id and finds
 * the record, and Unpack reads its fields.
 */
#include "mirror/users/UserRecord.h"

#include "state/records/NVPacking.h"

#include <cstring>

sUserRecord sUserRecord::FromTable(const UBYTE* table, std::size_t user)
{
    if (!table || user > kHighestUserId)
        return {};
    return Unpack(table + user * kUserRecordSize);
}

// Expects a whole, non-null record, since it checks neither. Any non-zero active byte counts as
// active.
sUserRecord sUserRecord::Unpack(const UBYTE* record)
{
    using namespace NVPacking;
    sUserRecord out;
    for (std::size_t word = 0; word < kUserPermissionWords; ++word)
        out.permissions[word] = GetULONG(record + kUserPermissionsAt + 4 * word);
    std::memcpy(out.name, record + kUserNameAt, kUserNameLength);
    out.longId = GetULONG(record + kUserLongIdAt);
    out.scene = GetUWORD(record + kUserSceneAt);
    out.sceneRangeFrom = GetUWORD(record + kUserSceneFromAt);
    out.sceneRangeTo = GetUWORD(record + kUserSceneToAt);
    out.active = record[kUserActiveAt] != 0;
    return out;
}
