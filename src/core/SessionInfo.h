#pragma once

#include <QObject>
#include <QString>

// The remembered login of the last console session, kept in memory only for a
// quick reconnection; nothing of it is ever written to the settings.
class cSessionInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString unitIP READ unitIP WRITE setUnitIP NOTIFY unitIPChanged)
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(int userID READ userID WRITE setUserID NOTIFY userIDChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
public:
    explicit cSessionInfo(QObject* parent = nullptr);

    QString unitIP() const { return mUnitIP; }
    QString userName() const { return mUserName; }
    int userID() const { return mUserID; }
    QString password() const { return mPassword; }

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
