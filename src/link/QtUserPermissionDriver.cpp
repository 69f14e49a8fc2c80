/*
 * Feeds the user interface's cached user table from the dispatch side. The constructor registers
 * for the user messages, and EntrypointMessage refreshes the whole cache or one user's record from
 * the users recipient before it emits the matching signal, so a slot that reads the cache finds
 * the new data. In the other direction RequestUserLogin only stores an id, and ActionTick later
 * sends the login message. One mutex guards both the table and the pending id, and it is released
 * before a signal goes out or a message is sent.
 */
#include "link/QtUserPermissionDriver.h"

#include "core/BrioSystem.h"
#include "core/Logger.h"
#include "mirror/UserPermissionsRecipient.h"
#include "state/LibraryRecord.h"

#include <QMutexLocker>

#include <cstring>

namespace {

using tParam = cUserPermissionsRecipient::eUsersParam;

// A parameter added here also needs a case in UsersFieldChanged, or its message refreshes the
// cache without a signal.
constexpr UBYTE kWatchedUsersParams[]
    = {tParam::PARAM_USERS_NAME, tParam::PARAM_USERS_ACTIVE, tParam::PARAM_USERS_LONGID,
        tParam::PARAM_USERS_SCENE_RANGE_FROM, tParam::PARAM_USERS_SCENE_RANGE_TO, tParam::PARAM_USERS_PERMISSIONS};

cUserPermissionsRecipient* UsersRecipient()
{
    cBrioSystem* system = GetBrioSystem();
    // The cast gives null when the destination holds another recipient type, so callers test one
    // pointer for both failures.
    return system ? dynamic_cast<cUserPermissionsRecipient*>(system->GetRecipient(DEST_USERS)) : nullptr;
}

// The user a users message names: a ULONG at bytes 3 to 6 for the name, LongId and
// permission messages, byte 3 for the others; -1 for none of users 0 to 10.
int UserOf(const cBrioMessage& message)
{
    const UBYTE param = message[PARAM_BYTE_PARAM];
    const bool longUser = param == tParam::PARAM_USERS_NAME || param == tParam::PARAM_USERS_LONGID
        || param == tParam::PARAM_USERS_PERMISSIONS;
    const ULONG user = longUser ? message.ReadULONG(PARAM_BYTE_CHANNEL) : message[PARAM_BYTE_CHANNEL];
    // The comparison is made on the full ULONG, before narrowing: 10 gives user 10, while 11 or
    // 256 gives -1 and does not wrap to a valid id.
    return user <= kHighestUserId ? int(user) : -1;
}

} // namespace

cQtUserPermissionDriver::cQtUserPermissionDriver()
    : QObject(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
{
    for (UBYTE param : kWatchedUsersParams)
        AddToInformList(DEST_USERS, param, 0);
    AddToInformList(DEST_REGISTRY, cRegistryRecipient::REG_INFORM_USERS_SYNC_REPLY, 0);
    // Library recalls are registered once per user id, unlike the field messages above, which
    // share index 0.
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
    if (message.mType == Ov_MT_USERS_SYNC_REPLY) {
        // The system has just handed a whole reply to the recipient; take its table.
        if (const cUserPermissionsRecipient* users = UsersRecipient()) {
            // The lock ends with this block, before SyncSignal: QMutex is not recursive, so a
            // directly connected slot calling CachedTable would otherwise deadlock.
            QMutexLocker lock(&mMutex);
            std::memcpy(mTable.data(), users->Table(), kUserTableSize);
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
    // The mix byte holds the library type. Recalls of other libraries use the same parameter, so
    // it must be tested too.
    if (message[PARAM_BYTE_PARAM] == PARAM_BASE_LIB_RECALL && message[PARAM_BYTE_MIX] == LIB_USERPERMISSIONS
        && message[PARAM_BYTE_CHANNEL] <= kHighestUserId) {
        const int user = message[PARAM_BYTE_CHANNEL];
        CopyFromRecipient(user);
        Q_EMIT PermissionChangeSignal(user);
    }
}

void cQtUserPermissionDriver::UsersFieldChanged(const cBrioMessage& message)
{
    const int user = UserOf(message);
    if (user < 0)
        return;
    // The record is refreshed first and then read back, so the signal carries the recipient's
    // value and not the message's bytes. With no recipient the copy is skipped and the signal
    // carries the value cached before.
    CopyFromRecipient(user);
    const sUserRecord record = CachedRecordForId(UBYTE(user));
    switch (message[PARAM_BYTE_PARAM]) {
    case tParam::PARAM_USERS_NAME: Q_EMIT NameChangeSignal(user, NameOf(record)); break;
    case tParam::PARAM_USERS_ACTIVE: Q_EMIT ActiveChangeSignal(user, record.active); break;
    case tParam::PARAM_USERS_LONGID: Q_EMIT PasswordChangeSignal(user); break;
    case tParam::PARAM_USERS_SCENE_RANGE_FROM: Q_EMIT SceneRangeFromChangeSignal(user, record.sceneRangeFrom); break;
    case tParam::PARAM_USERS_SCENE_RANGE_TO: Q_EMIT SceneRangeToChangeSignal(user, record.sceneRangeTo); break;
    case tParam::PARAM_USERS_PERMISSIONS: Q_EMIT PermissionChangeSignal(user); break;
    default: break;
    }
}

void cQtUserPermissionDriver::CopyFromRecipient(int user)
{
    const cUserPermissionsRecipient* users = UsersRecipient();
    if (!users)
        return;
    QMutexLocker lock(&mMutex);
    // Record 3 starts at 3 * kUserRecordSize in both tables. There is no range check here: both
    // callers have already limited the user to kHighestUserId.
    std::memcpy(mTable.data() + user * kUserRecordSize, users->Table() + user * kUserRecordSize, kUserRecordSize);
}

tPermissionSet cQtUserPermissionDriver::CachedUserForId(UBYTE userId) const
{
    return CachedRecordForId(userId).permissions;
}

sUserRecord cQtUserPermissionDriver::CachedRecordForId(UBYTE userId) const
{
    QMutexLocker lock(&mMutex);
    return sUserRecord::FromTable(mTable.data(), userId);
}

tUserTable cQtUserPermissionDriver::CachedTable() const
{
    QMutexLocker lock(&mMutex);
    return mTable;
}

void cQtUserPermissionDriver::RequestUserLogin(UBYTE userId)
{
    if (userId > kHighestUserId) {
        BRIO_LOG_ERROR("%s UserId:%d invalid", "RequestUserLogin", int(userId));
        return;
    }
    {
        QMutexLocker lock(&mMutex);
        // There is one slot, not a queue: a second request before the next tick replaces the
        // first.
        mPendingLogin = userId;
    }
    RequestScan();
}

void cQtUserPermissionDriver::ActionTick()
{
    int user = -1;
    {
        QMutexLocker lock(&mMutex);
        // Swapping with -1 takes the request and clears the slot under one lock, so a request is
        // sent once and one made meanwhile is kept for the next tick.
        std::swap(user, mPendingLogin);
    }
    if (user < 0)
        return;
    mMessage.SetLength(kParamMessageLength);
    mMessage.mType = Ov_MT_PARAM;
    mMessage.mLongForm = 0;
    mMessage.Clear();
    mMessage[PARAM_BYTE_DEST_AGAIN] = DEST_USERS;
    mMessage[PARAM_BYTE_DEST] = DEST_USERS;
    mMessage[PARAM_BYTE_PARAM] = tParam::PARAM_USERS_LOGIN;
    mMessage[PARAM_BYTE_CHANNEL] = UBYTE(user);
    SendMessage(mMessage);
}

QString cQtUserPermissionDriver::NameOf(const sUserRecord& record)
{
    const char* name = reinterpret_cast<const char*>(record.name);
    // A name that fills the whole field has no terminating zero, so the length is bounded here
    // instead of relying on one.
    return QString::fromUtf8(name, qsizetype(strnlen(name, kUserNameLength)));
}
