#pragma once

#include "mirror/BrioRecipient.h"
#include "mirror/users/UserRecord.h"

#include <cstddef>

// Destination 35: the console's user table, filled whole by the users sync reply and
// kept in step by single-field parameter messages. Not part of the NV state, scenes or
// shows. The user interface's permission driver reads the table while it is informed.
class cUserPermissionsRecipient : public cBrioRecipient
{
public:
    static constexpr std::size_t kParams = 20;
    static constexpr std::size_t kIndices = 256;

    enum eUsersParam : UBYTE {
        PARAM_USERS_NAME = 12,
        PARAM_USERS_ACTIVE = 13,
        PARAM_USERS_LONGID = 14,
        PARAM_USERS_SCENE_RANGE_FROM = 15,
        PARAM_USERS_SCENE_RANGE_TO = 16,
        PARAM_USERS_SCENE = 17,
        PARAM_USERS_PERMISSIONS = 18,
        PARAM_USERS_LOGIN = 19,
    };

    explicit cUserPermissionsRecipient(cNVData* nvData);
    ~cUserPermissionsRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    void InitDefaults() override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void GetSyncParamMask(UBYTE* mask, std::size_t length, bool editorSync) override;

    // The 720-byte table; read on the dispatch thread or under the dispatch lock.
    const UBYTE* Table() const { return mTable.data(); }
    sUserRecord User(std::size_t user) const { return sUserRecord::FromTable(mTable.data(), user); }

    // The built-in table of the offline session: one active user "Admin" with every
    // permission and the empty password; users 1 to 10 inactive, without the three
    // restricted permissions. Built once, on first use, from any thread.
    static const tUserTable& GetDefaultUsers();
    // Turns the message into a users sync reply holding the built-in table. The
    // table is for the offline session only: while a console is connected (the
    // system is not offline) nothing is built, the message is emptied and the
    // answer is false.
    static bool MakeUsersSyncReply(cBrioMessage& message);

    // Permission n is bit n % 32 of word n / 32; numbers above 123 are never granted.
    static bool HasPermission(const ULONG set[kUserPermissionWords], unsigned permission);
    // Every required bit is also granted.
    static bool HasAllPermissions(
        const ULONG granted[kUserPermissionWords], const ULONG required[kUserPermissionWords]);
    // Applies a packed user-permissions library record (length bytes) to a user 0 to 10:
    // its eight permission words replace the user's. False when nothing was applied.
    static bool RecallUserPermissions(
        cUserPermissionsRecipient* recipient, const UBYTE* record, std::size_t length, UBYTE user);
    static void DumpUser(const UBYTE* record);

private:
    bool StoreField(cBrioMessage& message);
    void ApplySyncReply(const cBrioMessage& message);
    UBYTE* Record(std::size_t user) { return mTable.data() + user * kUserRecordSize; }

    tUserTable mTable {};
};
