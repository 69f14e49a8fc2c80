#pragma once

#include "core/VoDriverBase.h"
#include "mirror/UserRecord.h"

#include <QMutex>
#include <QObject>
#include <QString>

// The user interface's copy of the console's user table. It follows the users
// recipient (single fields, library recalls of user permissions and the whole users
// sync reply), keeps the 720-byte table under its own mutex and reports each change
// with a signal emitted on the dispatch thread. Created and destroyed under the
// dispatch lock.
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

    // Tells the console that the user logged in, on the driver's next tick.
    void RequestUserLogin(UBYTE userId);

    // The display name held in a record: at most 16 bytes up to the first zero, UTF-8.
    static QString NameOf(const sUserRecord& record);

Q_SIGNALS:
    void SyncSignal();
    void NameChangeSignal(int UserId, QString Name);
    void ActiveChangeSignal(int UserId, bool Active);
    void PasswordChangeSignal(int UserId);
    void SceneRangeFromChangeSignal(int UserId, int From);
    void SceneRangeToChangeSignal(int UserId, int To);
    void PermissionChangeSignal(int UserId);

private:
    void CopyFromRecipient(int user);
    void UsersFieldChanged(const cBrioMessage& message);

    mutable QMutex mMutex;
    tUserTable mTable {};
    int mPendingLogin = -1;
};
