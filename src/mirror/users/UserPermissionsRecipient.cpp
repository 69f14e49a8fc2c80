/*
 * Keeps the packed user table in step with incoming messages. A whole-table reply replaces the
 * defined bytes of every record in one go; a parameter message changes at most one field of one
 * user and is then handed to Inform. Record does no range check, so each path tests the message
 * length and the user id before it touches the table. Separately from that live table, a built-in
 * one is made once and can be written into a reply message for an offline session. The static
 * permission tests work on bare word sets and need no recipient.
 */
#include "mirror/users/UserPermissionsRecipient.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "mirror/users/PasswordLongId.h"
#include "state/library/LibraryRecord.h"
#include "state/records/NVPacking.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using NVPacking::GetULONG;
using NVPacking::GetUWORD;
using NVPacking::PutULONG;
using NVPacking::PutUWORD;

// The eight words have room for 256 bits, and the built-in table sets the ones above 123 too, so
// HasPermission has to cut them off by number.
constexpr unsigned kHighestPermission = 123;
// Permissions no user but the administrator has in the built-in table.
constexpr unsigned kRestrictedPermissions[] = {1, 2, 3};

// Byte 3 of most users messages names the user; the name, LongId and permission
// messages carry it as a ULONG at bytes 3 to 6.
constexpr ULONG kUserAt = PARAM_BYTE_CHANNEL;
constexpr ULONG kValueAt = PARAM_BYTE_VALUE_LO;
// The name, LongId and permission payloads start where a plain parameter message ends, which is
// why NeededLength adds their size to this offset.
constexpr ULONG kLongValueAt = kParamMessageLength;

// Changes one bit and keeps the other 31 of its word. Permission 40, for example, lies in word 1,
// four bytes into the permissions, at bit 8, so the mask is 0x100.
void SetPermissionBit(UBYTE* record, unsigned permission, bool on)
{
    UBYTE* word = record + kUserPermissionsAt + 4 * (permission / 32);
    ULONG bits = GetULONG(word);
    const ULONG bit = ULONG(1) << (permission % 32);
    PutULONG(word, on ? (bits | bit) : (bits & ~bit));
}

void WriteName(UBYTE* record, const char* name)
{
    // Zeroing first removes the table's 0xFF fill behind a short name. A name of 16 or more
    // characters fills the field and leaves no terminator.
    std::memset(record + kUserNameAt, 0, kUserNameLength);
    std::memcpy(record + kUserNameAt, name, std::min(std::strlen(name), kUserNameLength));
}

tUserTable BuildDefaultUsers()
{
    tUserTable table;
    // Starting from all ones grants every permission, so only the exceptions need clearing. The
    // trailer's ULONG and the reserved bytes keep 0xFF as well.
    table.fill(0xFF);
    table[kUserTrailerByte1At] = 0;
    table[kUserTrailerByte2At] = 0;
    // The value is the same for all users, so it is computed once. It equals the value of 16
    // spaces because shorter texts are padded.
    const ULONG emptyPassword = PasswordToLongId("");
    for (std::size_t user = 0; user < kUserCount; ++user) {
        UBYTE* record = table.data() + user * kUserRecordSize;
        for (unsigned permission : kRestrictedPermissions)
            SetPermissionBit(record, permission, false);
        char name[kUserNameLength + 1];
        std::snprintf(name, sizeof(name), "User %u", unsigned(user));
        WriteName(record, name);
        PutULONG(record + kUserLongIdAt, emptyPassword);
        PutUWORD(record + kUserSceneAt, kNoScene);
        PutUWORD(record + kUserSceneFromAt, 0);
        PutUWORD(record + kUserSceneToAt, kHighestScene);
        record[kUserActiveAt] = 0;
    }
    // Record 0 went through the loop like the others. Here it gets the restricted permissions
    // back, becomes active and has "User 0" replaced; its password value and scene fields stay as
    // the loop set them.
    UBYTE* admin = table.data();
    for (unsigned permission : kRestrictedPermissions)
        SetPermissionBit(admin, permission, true);
    admin[kUserActiveAt] = 1;
    WriteName(admin, "Admin");
    return table;
}

// The field bytes a message must carry before any of them is read.
ULONG NeededLength(UBYTE param)
{
    // Only these three messages carry a payload behind the plain parameter message; the
    // permissions need 4 * 8 = 32 bytes there. The login message and those with a byte-sized user
    // fall under the default.
    switch (param) {
    case cUserPermissionsRecipient::PARAM_USERS_NAME: return kLongValueAt + kUserNameLength;
    case cUserPermissionsRecipient::PARAM_USERS_LONGID: return kLongValueAt + 4;
    case cUserPermissionsRecipient::PARAM_USERS_PERMISSIONS: return kLongValueAt + 4 * kUserPermissionWords;
    default: return kParamMessageLength;
    }
}

} // namespace

cUserPermissionsRecipient::cUserPermissionsRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{
    InitDefaults();
}

cUserPermissionsRecipient::~cUserPermissionsRecipient() = default;

// Leaves every user inactive and without permissions, the administrator included. This is not the
// built-in table, which reaches a recipient only as a sync reply.
void cUserPermissionsRecipient::InitDefaults()
{
    mTable.fill(0);
}

void cUserPermissionsRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType == Ov_MT_USERS_SYNC_REPLY) {
        ApplySyncReply(message);
        return;
    }
    if (message.mType != Ov_MT_PARAM)
        return;
    // This check must come before the parameter byte is read. The one against NeededLength can
    // only follow once the parameter is known.
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR(
            "cUserPermissionsRecipient::%s message of %u bytes: dropped", "EntrypointMessage", message.GetLength());
        return;
    }
    const UBYTE param = message[PARAM_BYTE_PARAM];
    if (param < PARAM_USERS_NAME || param > PARAM_USERS_LOGIN) {
        BRIO_LOG_ERROR("cUserPermissionsRecipient::%s Unhandled Param:%d", "EntrypointMessage", int(param));
        return;
    }
    if (message.GetLength() < NeededLength(param)) {
        BRIO_LOG_ERROR("cUserPermissionsRecipient::%s Param:%d of %u bytes, %u needed: dropped", "EntrypointMessage",
            int(param), message.GetLength(), NeededLength(param));
        return;
    }
    // Storing comes first so that whoever reads the table while being informed finds the new
    // value. Inform runs whatever StoreField answers, which is how a login message, which stores
    // nothing, still gets passed on.
    StoreField(message);
    Inform(message, sender);
}

// Writes the one field the parameter names and answers whether it did. A user or scene number out
// of range leaves the table as it was.
bool cUserPermissionsRecipient::StoreField(cBrioMessage& message)
{
    const UBYTE param = message[PARAM_BYTE_PARAM];
    // The user id is read in both widths before the kind of message is known; each case below uses
    // only the width that belongs to its parameter.
    const ULONG longUser = message.ReadULONG(kUserAt);
    const UBYTE byteUser = message[kUserAt];
    // The administrator's name, active flag, scene range and permissions are fixed.
    const bool longUserOther = longUser >= 1 && longUser <= kHighestUserId;
    const bool byteUserOther = byteUser >= 1 && byteUser <= kHighestUserId;
    const UWORD scene = message.ReadUWORD(kValueAt);
    switch (param) {
    case PARAM_USERS_NAME:
        if (!longUserOther)
            return false;
        std::memcpy(Record(longUser) + kUserNameAt, message.GetData() + kLongValueAt, kUserNameLength);
        return true;
    case PARAM_USERS_ACTIVE:
        if (!byteUserOther)
            return false;
        Record(byteUser)[kUserActiveAt] = message[kValueAt];
        return true;
    case PARAM_USERS_LONGID:
        // User 0 is let through here, unlike for the name: the administrator's password value can
        // be changed. The same holds for the scene below.
        if (longUser > kHighestUserId)
            return false;
        PutULONG(Record(longUser) + kUserLongIdAt, message.ReadULONG(kLongValueAt));
        return true;
    case PARAM_USERS_SCENE_RANGE_FROM:
    case PARAM_USERS_SCENE_RANGE_TO:
        // Scene 299 and the "none" value 0xFFFF pass, while 300 is refused and the old limit
        // stays.
        if (!byteUserOther || !IsUserSceneValue(scene))
            return false;
        PutUWORD(Record(byteUser) + (param == PARAM_USERS_SCENE_RANGE_FROM ? kUserSceneFromAt : kUserSceneToAt), scene);
        return true;
    case PARAM_USERS_SCENE:
        if (byteUser > kHighestUserId || !IsUserSceneValue(scene))
            return false;
        PutUWORD(Record(byteUser) + kUserSceneAt, scene);
        return true;
    case PARAM_USERS_PERMISSIONS:
        if (!longUserOther)
            return false;
        // A plain copy is enough because the words have the same byte order in the message and in
        // the table.
        std::memcpy(Record(longUser) + kUserPermissionsAt, message.GetData() + kLongValueAt, 4 * kUserPermissionWords);
        return true;
    default: return false; // the login message stores nothing
    }
}

void cUserPermissionsRecipient::ApplySyncReply(const cBrioMessage& message)
{
    // The table is defined only for a whole reply; a shorter one changes nothing.
    if (message.GetLength() < kUserTableSize) {
        BRIO_LOG_ERROR("cUserPermissionsRecipient::%s users reply of %u bytes, %u needed: dropped", "EntrypointMessage",
            message.GetLength(), unsigned(kUserTableSize));
        return;
    }
    // Only the defined bytes are taken: for user 2 these are bytes 128 to 186 of the reply, then
    // 704 to 709 for the trailer. Reserved bytes in the reply never reach the table.
    const UBYTE* in = message.GetData();
    for (std::size_t user = 0; user < kUserCount; ++user)
        std::memcpy(Record(user), in + user * kUserRecordSize, kUserFieldsSize);
    std::memcpy(mTable.data() + kUserTrailerLongAt, in + kUserTrailerLongAt, kUserTrailerFieldsSize);
}

// The users are not part of the NV state, so every query is logged and answered with 0, and the
// data pointer is not written.
ULONG cUserPermissionsRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE param, const void**) const
{
    BRIO_LOG_ERROR("cUserPermissionsRecipient::%s Unhandled Param:%d", "GetNVValueForParam", int(param));
    return 0;
}

void cUserPermissionsRecipient::GetSyncParamMask(UBYTE* mask, std::size_t length, bool editorSync)
{
    if (!editorSync) {
        cBrioRecipient::GetSyncParamMask(mask, length, editorSync);
        return;
    }
    if (!mask)
        return;
    // Bits are added to those already in the mask. Parameter 12 sets bit 4 of byte 1 and parameter
    // 18 sets bit 2 of byte 2, so a mask under three bytes silently goes without the permissions
    // bit.
    for (UBYTE param : {PARAM_USERS_NAME, PARAM_USERS_ACTIVE, PARAM_USERS_LONGID, PARAM_USERS_PERMISSIONS}) {
        if (std::size_t(param / 8) < length)
            mask[param / 8] |= UBYTE(1u << (param % 8));
    }
}

const tUserTable& cUserPermissionsRecipient::GetDefaultUsers()
{
    // A function-local static is built exactly once, whichever thread comes first.
    static const tUserTable table = BuildDefaultUsers();
    return table;
}

bool cUserPermissionsRecipient::MakeUsersSyncReply(cBrioMessage& message)
{
    const cBrioSystem* system = GetBrioSystem();
    // Having no system object counts as offline, so the reply is built in that case too.
    if (system && !system->IsOffline()) {
        BRIO_LOG_ERROR("cUserPermissionsRecipient::%s refused: the built-in users are for an offline session only",
            "MakeUsersSyncReply");
        message.SetLength(0);
        return false;
    }
    const tUserTable& defaults = GetDefaultUsers();
    message.mType = Ov_MT_USERS_SYNC_REPLY;
    message.mLongForm = 1;
    message.SetLength(kUserTableSize);
    message.Clear();
    UBYTE* out = message.GetData();
    for (std::size_t user = 0; user < kUserCount; ++user) {
        // Copying field by field, not as a block, keeps the default table's 0xFF in the reserved
        // bytes out of the reply; those bytes stay as Clear left them.
        const sUserRecord record = sUserRecord::FromTable(defaults.data(), user);
        UBYTE* to = out + user * kUserRecordSize;
        for (std::size_t word = 0; word < kUserPermissionWords; ++word)
            PutULONG(to + kUserPermissionsAt + 4 * word, record.permissions[word]);
        std::memcpy(to + kUserNameAt, record.name, kUserNameLength);
        PutULONG(to + kUserLongIdAt, record.longId);
        PutUWORD(to + kUserSceneAt, record.scene);
        PutUWORD(to + kUserSceneFromAt, record.sceneRangeFrom);
        PutUWORD(to + kUserSceneToAt, record.sceneRangeTo);
        to[kUserActiveAt] = record.active ? 1 : 0;
    }
    PutULONG(out + kUserTrailerLongAt, GetULONG(defaults.data() + kUserTrailerLongAt));
    out[kUserTrailerByte1At] = defaults[kUserTrailerByte1At];
    out[kUserTrailerByte2At] = defaults[kUserTrailerByte2At];
    return true;
}

// A missing set grants nothing. Permission 123 is looked up as bit 27 of word 3.
bool cUserPermissionsRecipient::HasPermission(const ULONG set[kUserPermissionWords], unsigned permission)
{
    if (!set || permission > kHighestPermission)
        return false;
    return (set[permission / 32] >> (permission % 32)) & 1u;
}

bool cUserPermissionsRecipient::HasAllPermissions(
    const ULONG granted[kUserPermissionWords], const ULONG required[kUserPermissionWords])
{
    if (!granted || !required)
        return false;
    // Whole words are compared, so bits above 123 count here, unlike in HasPermission. Granted 0x6
    // covers required 0x2 but not 0x9, and an empty required set is met by any granted one.
    for (std::size_t word = 0; word < kUserPermissionWords; ++word) {
        if ((granted[word] & required[word]) != required[word])
            return false;
    }
    return true;
}

// Writes straight into the recipient's table without calling Inform. User 0 is accepted here,
// although a permissions message for that user is refused.
bool cUserPermissionsRecipient::RecallUserPermissions(
    cUserPermissionsRecipient* recipient, const UBYTE* record, std::size_t length, UBYTE user)
{
    constexpr std::size_t kNeeded = kLibraryPayloadOffset + 4 * kUserPermissionWords;
    if (!recipient || !record || user > kHighestUserId)
        return false;
    if (length < kNeeded) {
        BRIO_LOG_ERROR("cUserPermissionsRecipient::%s record of %zu bytes, %zu needed: dropped",
            "RecallUserPermissions", length, kNeeded);
        return false;
    }
    std::memcpy(recipient->Record(user) + kUserPermissionsAt, record + kLibraryPayloadOffset, 4 * kUserPermissionWords);
    return true;
}

void cUserPermissionsRecipient::DumpUser(const UBYTE*) {}
