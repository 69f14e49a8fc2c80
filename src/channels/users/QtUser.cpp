/*
 * Stores the data of a console user and signals the fields that change, and lets a current-user
 * object stand in for any of them. Getters and setters work through mData, which normally points
 * to the object's own block. SetUser turns that pointer to another user's block and forwards that
 * user's signals, so the reader needs no copy. The own block then serves to find out which fields
 * differ at a switch.
 */
#include "channels/users/QtUser.h"

#include <algorithm>
#include <cstring>

namespace {

// Stores a value that differs from the last one; true when it did.
template <class tValue> bool Take(tValue& last, const tValue& now)
{
    if (last == now)
        return false;
    last = now;
    return true;
}

} // namespace

cQtUser::cQtUser(int userId, QObject* parent)
    : iQtMenuItemInterface(parent)
{
    mOwn.userId = userId;
    // The menu entry shows name and active state under other property names, so their changes must
    // also raise the menu signals.
    connect(this, &cQtUser::nameChanged, this, &iQtMenuItemInterface::buttonTextChanged);
    connect(this, &cQtUser::activeChanged, this, &iQtMenuItemInterface::enabledChanged);
}

cQtUser::~cQtUser() = default;

QString cQtUser::buttonText() const
{
    return name();
}

int cQtUser::value() const
{
    return userId();
}

bool cQtUser::enabled() const
{
    return active();
}

QString cQtUser::debugString() const
{
    return QStringLiteral("id:%1 name:%2 active:%3").arg(userId()).arg(name()).arg(active() ? 1 : 0);
}

void cQtUser::SetName(const QString& name)
{
    if (mData->name == name)
        return;
    mData->name = name;
    // The byte form is rebuilt with each new name; toLatin1 replaces characters outside Latin-1.
    const QByteArray latin1 = name.toLatin1();
    // Zeroing first keeps the tail of a longer old name out: after "Ann" three bytes are set and
    // the rest are 0. A name that fills the array has no terminator.
    std::memset(mData->nameBytes, 0, kUserNameLength);
    std::memcpy(
        mData->nameBytes, latin1.constData(), std::min<std::size_t>(std::size_t(latin1.size()), kUserNameLength));
    Q_EMIT nameChanged();
}

void cQtUser::SetActive(bool active)
{
    if (Take(mData->active, active))
        Q_EMIT activeChanged();
}

void cQtUser::SetSceneRangeFrom(UWORD from)
{
    if (Take(mData->sceneRangeFrom, from))
        Q_EMIT sceneRangeFromChanged();
}

void cQtUser::SetSceneRangeTo(UWORD to)
{
    if (Take(mData->sceneRangeTo, to))
        Q_EMIT sceneRangeToChanged();
}

void cQtUser::SetScene(UWORD scene)
{
    if (Take(mData->scene, scene))
        Q_EMIT sceneChanged();
}

void cQtUser::SetUserId(int userId)
{
    if (Take(mData->userId, userId))
        Q_EMIT userIdChanged();
}

void cQtUser::SetPermissions(const tPermissionSet& permissions)
{
    mData->permissions = permissions;
}

void cQtUser::SetLongId(ULONG longId)
{
    mData->longId = longId;
}

void cQtUser::LoadFromRecord(const sUserRecord& record)
{
    const char* name = reinterpret_cast<const char*>(record.name);
    // The length is bounded because a name that fills the record field has no terminating zero.
    SetName(QString::fromUtf8(name, qsizetype(strnlen(name, kUserNameLength))));
    SetActive(record.active);
    SetSceneRangeFrom(record.sceneRangeFrom);
    SetSceneRangeTo(record.sceneRangeTo);
    SetScene(record.scene);
    SetPermissions(record.permissions);
    SetLongId(record.longId);
}

cQtCurrentUser::cQtCurrentUser(QObject* parent)
    : cQtUser(0, parent)
{}

cQtCurrentUser::~cQtCurrentUser() = default;

void cQtCurrentUser::SetUser(cQtUser* user, bool announce)
{
    // Otherwise changes of the user mirrored before would still be signalled as the current
    // user's.
    if (mUser)
        disconnect(mUser, nullptr, this, nullptr);
    mUser = user;
    // With null the getters fall back to the own block. While a user is mirrored, the setters
    // would write into that user's block.
    mData = user ? user->mData : &mOwn;
    if (user) {
        connect(user, &cQtUser::nameChanged, this, &cQtUser::nameChanged);
        connect(user, &cQtUser::activeChanged, this, &cQtUser::activeChanged);
        connect(user, &cQtUser::sceneRangeFromChanged, this, &cQtUser::sceneRangeFromChanged);
        connect(user, &cQtUser::sceneRangeToChanged, this, &cQtUser::sceneRangeToChanged);
        connect(user, &cQtUser::sceneChanged, this, &cQtUser::sceneChanged);
    }
    // Without announce the own block keeps its old values, so a later announced switch compares
    // against those.
    if (!announce || !user)
        return;
    // The getters already read the new user here, so a handler of the first signal sees all its
    // fields. An own scene of 4 against a new 7 stores 7 and signals; 4 against 4 is silent.
    const sQtUserData& now = *mData;
    if (Take(mOwn.userId, now.userId))
        Q_EMIT userIdChanged();
    if (Take(mOwn.name, now.name))
        Q_EMIT nameChanged();
    if (Take(mOwn.active, now.active))
        Q_EMIT activeChanged();
    if (Take(mOwn.sceneRangeFrom, now.sceneRangeFrom))
        Q_EMIT sceneRangeFromChanged();
    if (Take(mOwn.sceneRangeTo, now.sceneRangeTo))
        Q_EMIT sceneRangeToChanged();
    if (Take(mOwn.scene, now.scene))
        Q_EMIT sceneChanged();
}
