#include "shell/ConnectionInterfaceBase.h"

// The users and permissions object for the user interface. None is built yet: the
// root offers a null manager until it is.
QObject* CreateUserPermissionManager(QObject*)
{
    return nullptr;
}
