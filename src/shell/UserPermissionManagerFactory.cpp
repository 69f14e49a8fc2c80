#include "shell/ConnectionInterfaceBase.h"

#include "channels/users/QtUserPermissionManager.h"

// The users and permissions object that the connection-interface root offers to QML.
cQtUserPermissionManager* CreateUserPermissionManager(QObject* parent)
{
    return new cQtUserPermissionManager(parent);
}
