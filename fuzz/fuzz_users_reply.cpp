// The users table reply: any payload as the console's users sync reply, through the
// console system to the users recipient and the permission driver that mirrors it,
// then the bytes after the table as single-field messages (parameters 12 to 19).
// Input: [flags][reply length, two bytes][reply][records of [param][length][bytes]].
// Flags bit 0: offline session. A reply shorter than the table changes nothing; the
// field messages never change the administrator's name, active flag, scene range or
// permissions, in the recipient or in the permission driver's copy.
#include "FuzzConsole.h"

#include "drivers/system/QtUserPermissionDriver.h"
#include "mirror/users/UserPermissionsRecipient.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

cBrioSystem* gSystem = nullptr;
cUserPermissionsRecipient* gUsers = nullptr;
cQtUserPermissionDriver* gDriver = nullptr;

struct sFixedAdmin
{
    std::array<UBYTE, kUserNameLength> name;
    UBYTE active;
    std::array<UBYTE, 4> range;
    std::array<UBYTE, 4 * kUserPermissionWords> permissions;

    static sFixedAdmin Of(const UBYTE* table)
    {
        sFixedAdmin a;
        std::memcpy(a.name.data(), table + kUserNameAt, a.name.size());
        a.active = table[kUserActiveAt];
        std::memcpy(a.range.data(), table + kUserSceneFromAt, a.range.size());
        std::memcpy(a.permissions.data(), table + kUserPermissionsAt, a.permissions.size());
        return a;
    }
    bool operator==(const sFixedAdmin&) const = default;
    // Each field as it was, or as the recipient holds it.
    bool Follows(const sFixedAdmin& was, const sFixedAdmin& held) const
    {
        return (name == was.name || name == held.name) && (active == was.active || active == held.active)
            && (range == was.range || range == held.range)
            && (permissions == was.permissions || permissions == held.permissions);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    gSystem = BuildFuzzConsole(argc, argv);
    gUsers = dynamic_cast<cUserPermissionsRecipient*>(gSystem->GetRecipient(DEST_USERS));
    FUZZ_CHECK(gUsers != nullptr);
    gDriver = new cQtUserPermissionDriver;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    SetFuzzSession(gSystem, data[0] & 1, false);
    std::size_t replyLength = std::size_t(data[1]) | std::size_t(data[2]) << 8;
    std::size_t pos = 3;
    if (replyLength > size - pos)
        replyLength = size - pos;

    tUserTable before;
    std::memcpy(before.data(), gUsers->Table(), before.size());
    cBrioMessage reply = FuzzMessage(Ov_MT_USERS_SYNC_REPLY, data + pos, replyLength);
    gSystem->SendLocalMessage(reply, nullptr);
    const UBYTE* table = gUsers->Table();
    if (replyLength < kUserTableSize) {
        FUZZ_CHECK(std::memcmp(before.data(), table, before.size()) == 0);
    } else {
        for (std::size_t user = 0; user < kUserCount; ++user) {
            const std::size_t at = user * kUserRecordSize;
            FUZZ_CHECK(std::memcmp(table + at, data + pos + at, kUserFieldsSize) == 0);
        }
    }
    pos += replyLength;

    const sFixedAdmin admin = sFixedAdmin::Of(table);
    sFixedAdmin cachedAdmin = sFixedAdmin::Of(gDriver->CachedTable().data());
    while (size - pos >= 2) {
        const UBYTE param = UBYTE(cUserPermissionsRecipient::PARAM_USERS_NAME + data[pos] % 8);
        std::size_t length = data[pos + 1];
        pos += 2;
        if (length > size - pos)
            length = size - pos;
        cBrioMessage field = FuzzParamMessage(DEST_USERS, param, data + pos, length);
        pos += length;
        gSystem->SendLocalMessage(field, nullptr);
        FUZZ_CHECK(sFixedAdmin::Of(gUsers->Table()) == admin);
        // What the recipient refused stays out of the driver's copy too.
        const sFixedAdmin nowCached = sFixedAdmin::Of(gDriver->CachedTable().data());
        FUZZ_CHECK(nowCached.Follows(cachedAdmin, admin));
        cachedAdmin = nowCached;
    }

    unsigned sum = 0;
    for (unsigned id = 0; id <= 0xFF; id += 1 + (id >= kHighestUserId + 2) * 50) {
        const sUserRecord record = gDriver->CachedRecordForId(UBYTE(id));
        sum += unsigned(cQtUserPermissionDriver::NameOf(record).size());
        for (unsigned permission = 0; permission < 4 * 8 * kUserPermissionWords + 4; permission += 5)
            sum += cUserPermissionsRecipient::HasPermission(record.permissions.data(), permission);
        const sUserRecord mirrored = gUsers->User(id % kUserCount);
        sum += mirrored.active + mirrored.scene;
    }
    (void)sum;
    return 0;
}
