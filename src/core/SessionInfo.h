#pragma once

#include <QObject>
#include <QString>

// The remembered login of the last console session, kept in memory only for a
// quick reconnection; nothing of it is ever written to the settings.
//
// The password of a remembered login is write-only for QML: init() takes it, but no
// property or invokable hands it back. Only C++ reads it, to check it against the
// user table (cQtUserPermissionManager::rememberedPasswordMatches, loginRemembered).
class cSessionInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString unitIP READ unitIP WRITE setUnitIP NOTIFY unitIPChanged)
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(int userID READ userID WRITE setUserID NOTIFY userIDChanged)
    Q_PROPERTY(bool hasPassword READ hasPassword NOTIFY passwordChanged)
public:
    explicit cSessionInfo(QObject* parent = nullptr);

    QString unitIP() const { return mUnitIP; }
    QString userName() const { return mUserName; }
    int userID() const { return mUserID; }
    // C++ only; deliberately not a property.
    QString password() const { return mPassword; }
    bool hasPassword() const { return !mPassword.isEmpty(); }

    void setUnitIP(const QString& value);
    void setUserName(const QString& value);
    void setUserID(int value);
    void setPassword(const QString& value);

    Q_INVOKABLE void clear();
    Q_INVOKABLE void init(const QString& UnitIP, const QString& UserName, int UserID, const QString& Password);

Q_SIGNALS:
    void unitIPChanged();
    void userNameChanged();
    void userIDChanged();
    void passwordChanged();

private:
    QString mUnitIP;
    QString mUserName;
    int mUserID = 0;
    QString mPassword;
};
