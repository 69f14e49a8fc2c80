/*
 * Keeps the interface's user list, name menu and current user in step with the console, and
 * decides logins and permission questions from it. The driver holds a cached user table; a sync
 * reloads all users and rebuilds the menu, while single-field signals update one user. Login
 * checks the id, active flag and password against that cache, then switches the current user and
 * sends a login request. Permission questions read the stored users, so a change must be stored
 * there before it is signalled.
 */
#include "channels/users/QtUserPermissionManager.h"

#include "channels/menus/MenuModel.h"
#include "channels/users/QtUser.h"
#include "core/system/BrioObject.h"
#include "core/Logger.h"
#include "core/SessionInfo.h"
#include "drivers/system/QtUserPermissionDriver.h"
#include "mirror/users/PasswordLongId.h"
#include "mirror/users/UserPermissionsRecipient.h"

namespace {

constexpr int kHighestPermission = cQtUserPermissionManager::NUMBER_OF_USER_PERMISSIONS - 1;

// Guards the array index and the narrowing to UBYTE in the driver calls.
bool ValidUser(int userId)
{
    return userId >= 0 && userId <= kHighestUserId;
}

} // namespace

cQtUserPermissionManager::cQtUserPermissionManager(QObject* parent)
    : QObject(parent)
    , mUserNameModel(new cMenuModel(QStringLiteral("UserNameModel"), this))
{
    {
        cBrioSystemLocker lock;
        mDriver = new cQtUserPermissionDriver;
    }
    // Array position and user id are the same number, which User relies on; the manager is the
    // parent and so deletes them.
    for (std::size_t id = 0; id < kUserCount; ++id)
        mUsers[id] = new cQtUser(int(id), this);
    mCurrentUser = new cQtCurrentUser(this);
    // Mirrors user 0 quietly, so the current user can be read from the start, before any login.
    mCurrentUser->SetUser(mUsers[0], false);

    using tDriver = cQtUserPermissionDriver;
    connect(mDriver, &tDriver::SyncSignal, this, &cQtUserPermissionManager::SyncSlot);
    connect(mDriver, &tDriver::NameChangeSignal, this, &cQtUserPermissionManager::NameChangeSlot);
    connect(mDriver, &tDriver::ActiveChangeSignal, this, &cQtUserPermissionManager::ActiveChangeSlot);
    connect(mDriver, &tDriver::PermissionChangeSignal, this, &cQtUserPermissionManager::PermissionChangeSlot);
    connect(mDriver, &tDriver::PasswordChangeSignal, this, &cQtUserPermissionManager::UserLongIdChangedSlot);
    connect(mDriver, &tDriver::SceneRangeFromChangeSignal, this, &cQtUserPermissionManager::SceneRangeFromChangeSlot);
    connect(mDriver, &tDriver::SceneRangeToChangeSignal, this, &cQtUserPermissionManager::SceneRangeToChangeSlot);
}

cQtUserPermissionManager::~cQtUserPermissionManager()
{
    // Cleared before the delete, so a handler of currentUserChanged reads null. The mirrored users
    // are children of the manager and outlive this object.
    cQtCurrentUser* current = mCurrentUser;
    mCurrentUser = nullptr;
    delete current;
    Q_EMIT currentUserChanged();
    {
        // The driver is created and deleted under the system lock; here the signal goes out while
        // it is still held.
        cBrioSystemLocker lock;
        cQtUserPermissionDriver* driver = mDriver;
        mDriver = nullptr;
        delete driver;
        Q_EMIT driverChanged();
    }
}

cMenuItemInterfaceModel* cQtUserPermissionManager::userNameModel() const
{
    return mUserNameModel;
}

cQtUser* cQtUserPermissionManager::currentUser() const
{
    return mCurrentUser;
}

cQtUser* cQtUserPermissionManager::User(int userId) const
{
    return ValidUser(userId) ? mUsers[std::size_t(userId)] : nullptr;
}

void cQtUserPermissionManager::SyncSlot()
{
    // The selection is reset before the rows go, so it does not point past the end while the menu
    // is rebuilt.
    mUserNameModel->setCurrentIndex(0);
    mUserNameModel->items()->clear();
    int row = 0;
    // One copy serves the whole loop, so all users come from the same state of the table.
    const tUserTable table = mDriver->CachedTable();
    const int currentId = mCurrentUser->userId();
    for (std::size_t id = 0; id < kUserCount; ++id) {
        cQtUser* user = mUsers[id];
        user->LoadFromRecord(sUserRecord::FromTable(table.data(), id));
        // Inactive users are loaded too, but get no menu row.
        if (!user->active())
            continue;
        mUserNameModel->appendItem(user);
        // With users 0, 2 and 5 active and 5 current, the row becomes 2. If the current user is
        // inactive it stays 0.
        if (int(id) == currentId)
            row = mUserNameModel->items()->count() - 1;
    }
    mUserNameModel->setCurrentIndex(row);
    mUserNameModel->finishPopulate();
    // Sent last, because listeners copy permissions from the users in response.
    Q_EMIT syncCompleteSignal();
}

void cQtUserPermissionManager::NameChangeSlot(int UserId, QString Name)
{
    if (cQtUser* user = User(UserId))
        user->SetName(Name);
}

void cQtUserPermissionManager::ActiveChangeSlot(int UserId, bool)
{
    cQtUser* user = User(UserId);
    if (!user)
        return;
    // The flag in the signal is unused; the cached record decides, so a late report still ends at
    // the cache's latest state.
    user->SetActive(mDriver->CachedRecordForId(UBYTE(UserId)).active);
    UpdateUserNameModel(*user);
}

// Brings the menu in line with one user's active flag and does nothing if they already agree.
void cQtUserPermissionManager::UpdateUserNameModel(cQtUser& User)
{
    const int id = User.userId();
    iQtMenuItemInterface* present = mUserNameModel->itemForValue(id);
    if (User.active() && !present) {
        const auto* items = mUserNameModel->items();
        int position = 0;
        // Keeps rows in ascending id: for id 3 among 0, 2 and 5 the loop stops at 5 and inserts at
        // position 2.
        while (position < items->count() && items->at(position)->value() <= id)
            ++position;
        mUserNameModel->insertItem(position, &User);
    } else if (!User.active() && present) {
        mUserNameModel->removeItem(present);
    }
}

void cQtUserPermissionManager::PermissionChangeSlot(int UserId)
{
    cQtUser* user = User(UserId);
    if (!user)
        return;
    // Stored before both signals, as their listeners read the set back from the user.
    user->SetPermissions(mDriver->CachedUserForId(UBYTE(UserId)));
    if (UserId == mCurrentUser->userId())
        Q_EMIT currentUserPermissionChangeSignal();
    Q_EMIT userPermissionChangeSignal(UserId);
}

void cQtUserPermissionManager::UserLongIdChangedSlot(int UserId)
{
    if (cQtUser* user = User(UserId))
        user->SetLongId(mDriver->CachedRecordForId(UBYTE(UserId)).longId);
}

void cQtUserPermissionManager::SceneRangeFromChangeSlot(int UserId, int From)
{
    if (cQtUser* user = User(UserId))
        user->SetSceneRangeFrom(UWORD(From));
}

void cQtUserPermissionManager::SceneRangeToChangeSlot(int UserId, int To)
{
    if (cQtUser* user = User(UserId))
        user->SetSceneRangeTo(UWORD(To));
}

// Tests only the id range; login makes the active and password tests before it calls this.
void cQtUserPermissionManager::setCurrentUserId(int UserId)
{
    if (!ValidUser(UserId))
        return;
    // Refreshes the permissions from the cache first, so the user is up to date when SetUser
    // announces the switch.
    PermissionChangeSlot(UserId);
    mCurrentUser->SetUser(mUsers[std::size_t(UserId)], true);
    mLoggedIn = true;
    // The local switch is complete before the request goes out.
    mDriver->RequestUserLogin(UBYTE(UserId));
}

bool cQtUserPermissionManager::login(int UserId, const QString& Password)
{
    if (!ValidUser(UserId)) {
        BRIO_LOG_ERROR("%s UserId:%d invalid", "login", UserId);
        return false;
    }
    // Reads the driver's cache and not the stored user, as the password test below does.
    if (!mDriver->CachedRecordForId(UBYTE(UserId)).active) {
        BRIO_LOG_ERROR("%s UserId:%d is not an active user", "login", UserId);
        return false;
    }
    if (!PasswordMatchesTable(UserId, Password)) {
        BRIO_LOG_ERROR("%s UserId:%d wrong password", "login", UserId);
        return false;
    }
    setCurrentUserId(UserId);
    return true;
}

// Compares only: it neither requires an active user nor changes who is logged in.
bool cQtUserPermissionManager::passwordMatches(int UserId, const QString& Password) const
{
    if (!ValidUser(UserId)) {
        BRIO_LOG_ERROR("%s UserId:%d invalid", "passwordMatches", UserId);
        return false;
    }
    return PasswordMatchesTable(UserId, Password);
}

bool cQtUserPermissionManager::rememberedPasswordMatches(cSessionInfo* Session) const
{
    if (!Session) {
        BRIO_LOG_ERROR("%s no remembered login", "rememberedPasswordMatches");
        return false;
    }
    return passwordMatches(Session->userID(), Session->password());
}

bool cQtUserPermissionManager::loginRemembered(cSessionInfo* Session)
{
    if (!Session) {
        BRIO_LOG_ERROR("%s no remembered login", "loginRemembered");
        return false;
    }
    return login(Session->userID(), Session->password());
}

bool cQtUserPermissionManager::PasswordMatchesTable(int userId, const QString& password) const
{
    // A character without a Latin-1 form would turn into '?' and so match a stored
    // '?': such a text matches no password.
    for (QChar c : password) {
        // 'é' (0xE9) passes, while the euro sign (0x20AC) is refused.
        if (c.unicode() > 0xFF)
            return false;
    }
    const QByteArray latin1 = password.toLatin1();
    const ULONG entered = PasswordToLongId(latin1.constData(), std::size_t(latin1.size()));
    return entered == mDriver->CachedRecordForId(UBYTE(userId)).longId;
}

// True only if the user holds all the listed permissions; an unknown user holds none and gets
// false at once.
bool cQtUserPermissionManager::isAllowed(int UserId, const QList<int>& Permisssions) const
{
    const cQtUser* user = User(UserId);
    if (!user)
        return false;
    ULONG required[kUserPermissionWords] = {};
    for (int permission : Permisssions) {
        // An invalid number is logged and left out, and the remaining ones still decide.
        if (permission < 0 || permission > kHighestPermission) {
            BRIO_LOG_ERROR("Permission out of range:%d max:%d", permission, kHighestPermission);
            continue;
        }
        // One bit per permission in 32-bit words: number 35 would be bit 3 of word 1.
        required[permission / 32] |= ULONG(1) << (permission % 32);
    }
    return cUserPermissionsRecipient::HasAllPermissions(user->Permissions().data(), required);
}

bool cQtUserPermissionManager::isAllowedForCurrentUser(const QList<int>& Permisssions) const
{
    return isAllowed(mCurrentUser->userId(), Permisssions);
}

bool cQtUserPermissionManager::isActiveUser(int UserId) const
{
    const cQtUser* user = User(UserId);
    // Unknown and inactive users both give false.
    return user && user->active();
}
