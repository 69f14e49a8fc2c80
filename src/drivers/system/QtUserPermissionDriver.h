#pragma once

#include "core/system/VoDriverBase.h"
#include "drivers/DeferredMessageQueue.h"
#include "mirror/users/UserRecord.h"

#include <QMutex>
#include <QObject>
#include <QString>

// The user interface's copy of the console's user table. It follows the users
// recipient (single fields, library recalls of user permissions and the whole users
// sync reply), keeps the 720-byte table under its own mutex and reports each change
// with a signal emitted on the dispatch thread. Created and destroyed under the
// dispatch lock.
//
// Names, password values and permissions are taken from the users recipient, which
// has stored (or refused) the message before the driver hears of it; the active flag
// and the scene range come from the message, unless the recipient refused them. A
// name or password change of an inactive user is stored without a signal. Messages
// for users above 10 never reach the cache.
//
// Password values (LongIds) never leave through a signal: PasswordChangeSignal names
// only the user, and the value is read with CachedRecordForId from C++.
class cQtUserPermissionDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT

public:
    cQtUserPermissionDriver();
    ~cQtUserPermissionDriver() override;

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message) override;
    void ActionTick() override;

    // The permission set of a user 0 to 10; any other id gets an empty set.
    tPermissionSet CachedUserForId(UBYTE userId) const;
    // The whole record of a user 0 to 10; any other id gets an empty record.
    sUserRecord CachedRecordForId(UBYTE userId) const;
    tUserTable CachedTable() const;
    // The cached name of a user 0 to 10; any other id is logged and gets "".
    QString CachedUserNameForId(int userId) const;

    // Tells the console that the user logged in, on the driver's next tick. Only the
    // permission manager calls it, once the password check has passed.
    void RequestUserLogin(UBYTE userId);

    // At most 16 bytes, up to the first zero, UTF-8.
    static QString UserNameToQString(const char name[kUserNameLength]);
    // The display name held in a record.
    static QString NameOf(const sUserRecord& record);

Q_SIGNALS:
    void SyncSignal();
    void NameChangeSignal(int UserId, QString Name);
    void ActiveChangeSignal(int UserId, bool Active);
    void PasswordChangeSignal(int UserId);
    void PermissionChangeSignal(int UserId);
    void SceneRangeFromChangeSignal(int UserId, int From);
    void SceneRangeToChangeSignal(int UserId, int To);

private:
    void UsersFieldChanged(const cBrioMessage& message);
    // Copies width bytes at offset of the recipient's record of the user into the cache.
    void CopyFieldFromRecipient(int user, std::size_t offset, std::size_t width);
    void UpdatePermissions(int user);
    void ActiveChanged(int user, bool active);
    void SceneRangeChanged(int user, UBYTE param, UWORD scene);
    bool CachedActive(int user) const;

    mutable QMutex mMutex;
    tUserTable mUserCache {};
    cDeferredMessageQueue mQueue;
};
