/*
 * Follows the console's user-table messages and keeps a copy of the table that is read and written
 * under a mutex. EntrypointMessage takes the whole table on a sync reply, hands single-field
 * messages to UsersFieldChanged and treats a library recall as a permission change. The cache is
 * updated first and the signal emitted after the mutex is released, because a directly connected
 * slot may call a Cached method, which locks the same non-recursive mutex. In the other direction,
 * RequestUserLogin queues a message that ActionTick flushes.
 */
#include "drivers/system/QtUserPermissionDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "core/protocol/ParamRequests.h"
#include "core/system/RegistryRecipient.h"
#include "mirror/users/UserPermissionsRecipient.h"
#include "state/library/LibraryRecord.h"
#include "state/records/NVPacking.h"

#include <QMutexLocker>

#include <cstring>

namespace {

using tUsersParam = cUserPermissionsRecipient::eUsersParam;

// A parameter added here also needs a case in UsersFieldChanged, and one in UserOf if it carries a
// long user number.
constexpr UBYTE kWatchedUsersParams[]
    = {tUsersParam::PARAM_USERS_NAME, tUsersParam::PARAM_USERS_ACTIVE, tUsersParam::PARAM_USERS_LONGID,
        tUsersParam::PARAM_USERS_PERMISSIONS, tUsersParam::PARAM_USERS_SCENE_RANGE_FROM, tUsersParam::PARAM_USERS_SCENE_RANGE_TO};

// The size in bytes of one user's permissions, at four bytes a word.
constexpr std::size_t kPermissionSetSize = 4 * kUserPermissionWords;

// Null without a system or when the recipient is missing or of another type, so callers have to
// test the result each time.
const cUserPermissionsRecipient* UsersRecipient()
{
    cBrioSystem* system = GetBrioSystem();
    return system ? dynamic_cast<const cUserPermissionsRecipient*>(system->GetRecipient(DEST_USERS)) : nullptr;
}

// The user a users message names: a ULONG at bytes 3 to 6 for the name, LongId and
// permission messages, byte 3 for the others.
ULONG UserOf(const cBrioMessage& message)
{
    // Reading the wrong width would mix value bytes into the user number, so the parameter decides
    // the width first.
    const UBYTE param = message[PARAM_BYTE_PARAM];
    const bool longUser = param == tUsersParam::PARAM_USERS_NAME || param == tUsersParam::PARAM_USERS_LONGID
        || param == tUsersParam::PARAM_USERS_PERMISSIONS;
    return longUser ? message.ReadULONG(PARAM_BYTE_CHANNEL) : message[PARAM_BYTE_CHANNEL];
}

} // namespace

cQtUserPermissionDriver::cQtUserPermissionDriver()
    : QObject(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
{
    for (UBYTE param : kWatchedUsersParams)
        AddToInformList(DEST_USERS, param, 0);
    AddToInformList(DEST_REGISTRY, cRegistryRecipient::REG_INFORM_USERS_SYNC_REPLY, 0);
    // The channel of a library recall carries the user, so each user from 0 to the highest needs a
    // key of its own.
    for (UWORD user = 0; user <= kHighestUserId; ++user)
        AddToInformList(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, user);
}

cQtUserPermissionDriver::~cQtUserPermissionDriver() = default;

const char* cQtUserPermissionDriver::GetName() const
{
    return "cQtUserPermissionDriver";
}

void cQtUserPermissionDriver::EntrypointMessage(cBrioMessage& message)
{
    // Tested first because a sync reply has its own message type and would be dropped by the
    // parameter check below.
    if (message.mType == Ov_MT_USERS_SYNC_REPLY) {
        // The system has just handed a whole reply to the recipient; take its table.
        if (const cUserPermissionsRecipient* users = UsersRecipient()) {
            QMutexLocker lock(&mMutex);
            std::memcpy(mUserCache.data(), users->Table(), kUserTableSize);
        }
        Q_EMIT SyncSignal();
        return;
    }
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    if (message[PARAM_BYTE_DEST] == DEST_USERS) {
        UsersFieldChanged(message);
        return;
    }
    // Here the mix byte tells which library was recalled and the channel byte which user; recalls
    // of other libraries are ignored.
    if (message[PARAM_BYTE_PARAM] == PARAM_BASE_LIB_RECALL && message[PARAM_BYTE_MIX] == LIB_USERPERMISSIONS
        && message[PARAM_BYTE_CHANNEL] <= kHighestUserId)
        UpdatePermissions(message[PARAM_BYTE_CHANNEL]);
}

void cQtUserPermissionDriver::UsersFieldChanged(const cBrioMessage& message)
{
    const ULONG named = UserOf(message);
    // Checked while still unsigned: a huge number could turn negative as an int and pass as a
    // small one. User 11 is the first to be refused.
    if (named > kHighestUserId) {
        BRIO_LOG_ERROR("%s User:%d too large!", "EntrypointMessage", int(named));
        return;
    }
    const int user = int(named);
    const UBYTE param = message[PARAM_BYTE_PARAM];
    switch (param) {
    case tUsersParam::PARAM_USERS_NAME:
        // The copy comes before the signal, so the name sent is the one the recipient holds and
        // not the text in the message.
        CopyFieldFromRecipient(user, kUserNameAt, kUserNameLength);
        if (CachedActive(user))
            Q_EMIT NameChangeSignal(user, CachedUserNameForId(user));
        break;
    case tUsersParam::PARAM_USERS_ACTIVE: ActiveChanged(user, message[PARAM_BYTE_VALUE_LO] != 0); break;
    case tUsersParam::PARAM_USERS_LONGID:
        CopyFieldFromRecipient(user, kUserLongIdAt, sizeof(ULONG));
        if (CachedActive(user))
            Q_EMIT PasswordChangeSignal(user);
        break;
    case tUsersParam::PARAM_USERS_SCENE_RANGE_FROM:
    case tUsersParam::PARAM_USERS_SCENE_RANGE_TO:
        SceneRangeChanged(user, param, message.ReadUWORD(PARAM_BYTE_VALUE_LO));
        break;
    case tUsersParam::PARAM_USERS_PERMISSIONS: UpdatePermissions(user); break;
    default: break;
    }
}

void cQtUserPermissionDriver::ActiveChanged(int user, bool active)
{
    // The recipient keeps some users' flags fixed (the administrator's): what it
    // refused does not reach the cache either.
    const cUserPermissionsRecipient* users = UsersRecipient();
    // The recipient has already handled the message, so a flag that differs from the requested one
    // means it was refused; neither cache nor signal follows.
    if (users && users->User(std::size_t(user)).active != active) {
        BRIO_LOG_ERROR("%s User:%d active flag refused by the users table", "EntrypointMessage", user);
        return;
    }
    if (users) {
        CopyFieldFromRecipient(user, kUserActiveAt, 1);
    } else {
        // Without a recipient there is nothing to compare or copy, so the flag is taken from the
        // message and stored as exactly 0 or 1.
        QMutexLocker lock(&mMutex);
        mUserCache[std::size_t(user) * kUserRecordSize + kUserActiveAt] = active ? 1 : 0;
    }
    Q_EMIT ActiveChangeSignal(user, active);
}

void cQtUserPermissionDriver::SceneRangeChanged(int user, UBYTE param, UWORD scene)
{
    if (!IsUserSceneValue(scene)) {
        BRIO_LOG_ERROR("%s User:%d scene %d out of range", "EntrypointMessage", user, int(scene));
        return;
    }
    const bool from = param == tUsersParam::PARAM_USERS_SCENE_RANGE_FROM;
    // The administrator's range is not the console's to narrow: only users 1 to 10
    // keep one in the cache.
    if (user >= 1) {
        // The lock ends with this block, before the signals below.
        QMutexLocker lock(&mMutex);
        NVPacking::PutUWORD(
            mUserCache.data() + std::size_t(user) * kUserRecordSize + (from ? kUserSceneFromAt : kUserSceneToAt),
            scene);
    }
    if (from)
        Q_EMIT SceneRangeFromChangeSignal(user, scene);
    else
        Q_EMIT SceneRangeToChangeSignal(user, scene);
}

// Shared by the permissions message and the library recall, since both leave the new set in the
// recipient.
void cQtUserPermissionDriver::UpdatePermissions(int user)
{
    CopyFieldFromRecipient(user, kUserPermissionsAt, kPermissionSetSize);
    Q_EMIT PermissionChangeSignal(user);
}

void cQtUserPermissionDriver::CopyFieldFromRecipient(int user, std::size_t offset, std::size_t width)
{
    const cUserPermissionsRecipient* users = UsersRecipient();
    // Without a recipient the cache keeps its old bytes; callers are not told.
    if (!users)
        return;
    // The cache and the recipient's table have the same layout, so one offset serves both.
    const std::size_t at = std::size_t(user) * kUserRecordSize + offset;
    QMutexLocker lock(&mMutex);
    std::memcpy(mUserCache.data() + at, users->Table() + at, width);
}

// Takes the mutex itself, so it must not be called with the mutex held.
bool cQtUserPermissionDriver::CachedActive(int user) const
{
    QMutexLocker lock(&mMutex);
    return mUserCache[std::size_t(user) * kUserRecordSize + kUserActiveAt] != 0;
}

tPermissionSet cQtUserPermissionDriver::CachedUserForId(UBYTE userId) const
{
    return CachedRecordForId(userId).permissions;
}

sUserRecord cQtUserPermissionDriver::CachedRecordForId(UBYTE userId) const
{
    // Held while the record is decoded, so its fields cannot come from before and after an update.
    QMutexLocker lock(&mMutex);
    return sUserRecord::FromTable(mUserCache.data(), userId);
}

tUserTable cQtUserPermissionDriver::CachedTable() const
{
    // The result is a copy made under the lock; later changes do not reach it.
    QMutexLocker lock(&mMutex);
    return mUserCache;
}

QString cQtUserPermissionDriver::CachedUserNameForId(int userId) const
{
    // The range is checked before the narrowing below, where 256 would become user 0.
    if (userId < 0 || userId > kHighestUserId) {
        BRIO_LOG_ERROR("%s User:%d too large!", "CachedUserNameForId", userId);
        return QString();
    }
    return NameOf(CachedRecordForId(UBYTE(userId)));
}

void cQtUserPermissionDriver::RequestUserLogin(UBYTE userId)
{
    if (userId > kHighestUserId) {
        BRIO_LOG_ERROR("%s UserId:%d invalid", "RequestUserLogin", int(userId));
        return;
    }
    cBrioMessage login;
    BuildPullRequest(login, DEST_USERS, tUsersParam::PARAM_USERS_LOGIN);
    login[PARAM_BYTE_CHANNEL] = userId;
    mQueue.Push(login, this);
    // The driver is scanned only on request, so without this call the queued login would wait for
    // a tick that some other request brings.
    RequestScan();
}

void cQtUserPermissionDriver::ActionTick()
{
    mQueue.Flush();
}

QString cQtUserPermissionDriver::UserNameToQString(const char name[kUserNameLength])
{
    // A name that fills the whole field has no terminating zero, so the length is bounded instead
    // of searched for freely.
    return QString::fromUtf8(name, qsizetype(strnlen(name, kUserNameLength)));
}

QString cQtUserPermissionDriver::NameOf(const sUserRecord& record)
{
    return UserNameToQString(reinterpret_cast<const char*>(record.name));
}
