/*
 * Answers whether one user holds one permission, from a local copy of that user's permission set.
 * Property writes queue a single evaluation through the event loop, while reports from the manager
 * refresh the copy and evaluate at once. Both paths end in EvaluatePermission, which signals only
 * when the answer flips.
 */
#include "channels/users/QmlUserPermission.h"

#include "channels/users/QtUser.h"
#include "channels/users/QtUserPermissionManager.h"
#include "core/Logger.h"
#include "mirror/users/UserPermissionsRecipient.h"

#include <QMetaObject>

cQmlUserPermission::cQmlUserPermission(QObject* parent)
    : QObject(parent)
{}

cQmlUserPermission::~cQmlUserPermission() = default;

void cQmlUserPermission::setUserId(int userId)
{
    // A rejected id leaves the previous user and its answer in place.
    if (userId < 0 || userId > kHighestUserId) {
        BRIO_LOG_ERROR("%s(%d) Invalid user", "setUserId", userId);
        return;
    }
    if (userId == mUserId)
        return;
    mUserId = userId;
    // Copied before the signal and the evaluation, so neither works with the previous user's set.
    CopyPermissions();
    Q_EMIT userIdChanged();
    // While disabled the answer does not depend on the user, so nothing is queued; setEnabled
    // queues an evaluation when it turns on again.
    if (mEnabled)
        QueueEvaluation();
}

void cQmlUserPermission::setPermission(unsigned permission)
{
    if (permission >= cQtUserPermissionManager::NUMBER_OF_USER_PERMISSIONS) {
        BRIO_LOG_ERROR("%s(%d) Invalid permission", "setPermission", int(permission));
        return;
    }
    if (permission == mPermission)
        return;
    mPermission = permission;
    Q_EMIT permissionChanged();
    RefreshPermissionString();
    if (mEnabled)
        QueueEvaluation();
}

void cQmlUserPermission::setEnabled(bool enabled)
{
    if (enabled == mEnabled)
        return;
    mEnabled = enabled;
    Q_EMIT enabledChanged();
    QueueEvaluation();
}

void cQmlUserPermission::setManager(cQtUserPermissionManager* manager)
{
    if (manager == mManager)
        return;
    // Drops every connection from the old manager, or its reports would still trigger copies and
    // evaluations here.
    if (mManager)
        disconnect(mManager, nullptr, this, nullptr);
    mManager = manager;
    if (manager) {
        connect(manager, &cQtUserPermissionManager::userPermissionChangeSignal, this,
            &cQmlUserPermission::UserPermissionChangeSlot);
        connect(manager, &cQtUserPermissionManager::syncCompleteSignal, this,
            &cQmlUserPermission::UserPermissionSyncCompleteSlot);
    }
    RefreshPermissionString();
    CopyPermissions();
    QueueEvaluation();
    Q_EMIT managerChanged();
}

void cQmlUserPermission::QueueEvaluation()
{
    // Setting user and permission in one go makes two calls but posts one evaluation, which then
    // sees both new values.
    if (mEvaluationPending)
        return;
    mEvaluationPending = true;
    QMetaObject::invokeMethod(this, &cQmlUserPermission::EvaluatePermission, Qt::QueuedConnection);
}

void cQmlUserPermission::EvaluatePermission()
{
    // Cleared first, so a property write made in a handler of isAllowedChanged can queue a further
    // evaluation.
    mEvaluationPending = false;
    bool allowed = true;
    if (mEnabled && mManager)
        allowed = cUserPermissionsRecipient::HasPermission(mPermissions.data(), mPermission);
    if (allowed == mIsAllowed)
        return;
    mIsAllowed = allowed;
    Q_EMIT isAllowedChanged();
}

void cQmlUserPermission::UserPermissionChangeSlot(int UserId)
{
    if (UserId != mUserId)
        return;
    CopyPermissions();
    // An evaluation still queued from a property write runs later as well and stays silent if the
    // answer is the same.
    EvaluatePermission();
}

void cQmlUserPermission::UserPermissionSyncCompleteSlot()
{
    CopyPermissions();
    EvaluatePermission();
}

void cQmlUserPermission::CopyPermissions()
{
    // A user the manager does not know has no permissions.
    const cQtUser* user = mManager ? mManager->User(mUserId) : nullptr;
    mPermissions = user ? user->Permissions() : tPermissionSet {};
}

void cQmlUserPermission::RefreshPermissionString()
{
    const QStringList& texts = cQtUserPermissionManager::PermissionStrings();
    // Without a manager, or for a number past the end of the texts, the string is empty.
    const QString text = mManager && mPermission < unsigned(texts.size()) ? texts.at(int(mPermission)) : QString();
    if (text == mPermissionString)
        return;
    mPermissionString = text;
    Q_EMIT permissionStringChanged();
}
