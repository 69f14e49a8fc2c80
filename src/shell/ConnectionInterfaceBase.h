#pragma once

#include "channels/ChannelManager.h"
#include "channels/users/QtUserPermissionManager.h"
#include "core/BrioTypes.h"
#include "shell/ConnectionManager.h"
#include "shell/UnitsHelper.h"

#include <QObject>
#include <QString>

#include <mutex>

// The root of the connection-side objects the user interface sees: it creates the
// user-permission manager, the units formatter, the channel manager and the
// connection manager, and publishes the program, console firmware and operating
// system versions. The QML singleton is its derived class.
class cConnectionInterfaceBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cUnitsHelper* unitsHelper READ unitsHelper CONSTANT)
    Q_PROPERTY(cChannelManager* channelManager READ channelManager CONSTANT)
    Q_PROPERTY(cConnectionManager* connectionManager READ connectionManager CONSTANT)
    Q_PROPERTY(cQtUserPermissionManager* userPermissionManager READ userPermissionManager CONSTANT)
    Q_PROPERTY(bool guiResizing READ guiResizing WRITE setGuiResizing NOTIFY guiResizingChanged)
    Q_PROPERTY(QString versionString READ versionString CONSTANT)
    Q_PROPERTY(QString revisionNumber READ revisionNumber CONSTANT)
    Q_PROPERTY(QString boxVersion READ boxVersion NOTIFY boxVersionChanged)
    Q_PROPERTY(QString sysInfoProductVersion READ sysInfoProductVersion CONSTANT)
    Q_PROPERTY(QString sysInfoProductType READ sysInfoProductType CONSTANT)
    Q_PROPERTY(QString sysInfoPrettyProductName READ sysInfoPrettyProductName CONSTANT)

public:
    explicit cConnectionInterfaceBase(QObject* networkConnection);
    ~cConnectionInterfaceBase() override;

    // The one instance the QML singleton's factory made; null (logged) before that.
    static cConnectionInterfaceBase* Instance();
    // The same without the log line: null is a normal answer for this caller.
    static cConnectionInterfaceBase* Existing();
    // The factory makes and stores the instance under this mutex.
    // Standard rather than Qt's recursive mutex, which locks out of line where the
    // thread sanitizer cannot see it.
    static std::recursive_mutex& InstanceMutex();
    static void SetInstance(cConnectionInterfaceBase* instance);

    cUnitsHelper* unitsHelper() const { return mUnitsHelper; }
    cChannelManager* channelManager() const { return mChannelManager; }
    cConnectionManager* connectionManager() const { return mConnectionManager; }
    cQtUserPermissionManager* userPermissionManager() const { return mUserPermissionManager; }
    bool guiResizing() const { return mGuiResizing; }
    void setGuiResizing(bool resizing);

    QString versionString() const;
    QString revisionNumber() const;
    QString boxVersion() const;
    QString sysInfoProductVersion() const;
    QString sysInfoProductType() const;
    QString sysInfoPrettyProductName() const;

    Q_INVOKABLE void refreshUnitFinder();
    // Kept for the pages: they give a random 16-bit value on every call and never
    // any part of a user's password value. Passwords are checked in C++.
    Q_INVOKABLE UWORD getPEQBandState(int UserId) const;
    Q_INVOKABLE UWORD getGEQBandState(int UserId) const;

    // The normal connection is connected to a console.
    bool IsOnlineConnected() const;
    // The normal connection runs the offline session and no sync connection is up.
    bool IsOfflineSessionActive() const;

Q_SIGNALS:
    void guiResizingChanged();
    void boxVersionChanged();

public Q_SLOTS:
    virtual void ChannelManagerReadySlot(UBYTE NVUpdateType);

private:
    cQtUserPermissionManager* mUserPermissionManager = nullptr;
    cUnitsHelper* mUnitsHelper = nullptr;
    cChannelManager* mChannelManager = nullptr;
    cConnectionManager* mConnectionManager = nullptr;
    bool mGuiResizing = false;
};

// The user-permission manager the root creates, a child of it.
cQtUserPermissionManager* CreateUserPermissionManager(QObject* parent);
