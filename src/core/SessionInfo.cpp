/*
 * Holds the remembered login and emits a change signal only when a value really differs, which
 * keeps two-way bindings from looping.
 */
#include "core/SessionInfo.h"

cSessionInfo::cSessionInfo(QObject* parent)
    : QObject(parent)
{
    // Replaces the initial user id 0, which is a real user, with -1 for none.
    clear();
}

void cSessionInfo::setUnitIP(const QString& value)
{
    if (mUnitIP == value)
        return;
    mUnitIP = value;
    Q_EMIT unitIPChanged();
}

void cSessionInfo::setUserName(const QString& value)
{
    if (mUserName == value)
        return;
    mUserName = value;
    Q_EMIT userNameChanged();
}

void cSessionInfo::setUserID(int value)
{
    if (mUserID == value)
        return;
    mUserID = value;
    Q_EMIT userIDChanged();
}

void cSessionInfo::setPassword(const QString& value)
{
    if (mPassword == value)
        return;
    mPassword = value;
    Q_EMIT passwordChanged();
}

void cSessionInfo::clear()
{
    init(QString(), QString(), -1, QString());
}

void cSessionInfo::init(const QString& UnitIP, const QString& UserName, int UserID, const QString& Password)
{
    // Each setter signals at once, so a unitIPChanged handler still sees the previous name, id and
    // password.
    setUnitIP(UnitIP);
    setUserName(UserName);
    setUserID(UserID);
    setPassword(Password);
}
