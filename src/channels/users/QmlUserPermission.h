/*
 * Declares a QML-facing permission check whose inputs are user, permission, enabled flag and
 * manager, and whose outputs are isAllowed and a descriptive text. The inputs are writable
 * properties; the outputs change only through the evaluation and refresh methods.
 */
#pragma once

#include "channels/users/QtUserPermissionManager.h"
#include "mirror/users/UserRecord.h"

#include <QObject>
#include <QPointer>
#include <QString>

// One permission of one user, for QML: isAllowed follows the user's permission set
// and is evaluated once per burst of property writes, on the object's own thread.
// Disabled, or without a manager, it reports allowed.
class cQmlUserPermission : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(unsigned permission READ permission WRITE setPermission NOTIFY permissionChanged)
    Q_PROPERTY(bool isAllowed READ isAllowed NOTIFY isAllowedChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(cQtUserPermissionManager* manager READ manager WRITE setManager NOTIFY managerChanged)
    Q_PROPERTY(QString permissionString READ permissionString NOTIFY permissionStringChanged)

public:
    explicit cQmlUserPermission(QObject* parent = nullptr);
    ~cQmlUserPermission() override;

    int userId() const { return mUserId; }
    unsigned permission() const { return mPermission; }
    bool isAllowed() const { return mIsAllowed; }
    bool enabled() const { return mEnabled; }
    cQtUserPermissionManager* manager() const { return mManager; }
    Q_INVOKABLE QString permissionString() const { return mPermissionString; }

    void setUserId(int userId);
    void setPermission(unsigned permission);
    void setEnabled(bool enabled);
    void setManager(cQtUserPermissionManager* manager);

public Q_SLOTS:
    // Also the target of the queued call; running it directly is allowed and settles the answer at
    // once.
    void EvaluatePermission();
    // Reports about other users are ignored; the sync slot below takes no id and always refreshes.
    void UserPermissionChangeSlot(int UserId);
    void UserPermissionSyncCompleteSlot();

Q_SIGNALS:
    void userIdChanged();
    void permissionChanged();
    void isAllowedChanged();
    void enabledChanged();
    void managerChanged();
    void permissionStringChanged();

private:
    void QueueEvaluation();
    void CopyPermissions();
    void RefreshPermissionString();

    unsigned mPermission = 0;
    int mUserId = 0;
    // Starts as allowed, the same answer an object without a manager evaluates to, so no change is
    // signalled for it.
    bool mIsAllowed = true;
    bool mEnabled = true;
    bool mEvaluationPending = false;
    // Not owned; the QPointer turns null when the manager is destroyed, and the next evaluation
    // then gives allowed.
    QPointer<cQtUserPermissionManager> mManager;
    // A copy, so it must be refreshed whenever the user, the manager or the manager's data
    // changes.
    tPermissionSet mPermissions {};
    QString mPermissionString;
};
