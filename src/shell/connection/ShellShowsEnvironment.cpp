/*
 * Forwards the shows layer's requests to the settings, the application object and the connection
 * root, and keeps no state of its own. The constructor passes three program signals on as signals
 * of the base class, so the shows layer needs to know only that base.
 */
#include "shell/connection/ShellShowsEnvironment.h"

#include "shell/Application.h"
#include "shell/connection/ConnectionInterfaceBase.h"
#include "shell/settings/PersistentLocalSettings.h"

cShellShowsEnvironment::cShellShowsEnvironment(QObject* parent)
    : cShowsEnvironment(parent)
{
    // The settings and application singletons must exist before this object: connect with a null
    // sender only warns and leaves the relay unmade.
    connect(cPersistentLocalSettings::Instance(), &cPersistentLocalSettings::settingsReset, this,
        &cShowsEnvironment::settingsReset);
    connect(cPersistentLocalSettings::Instance(), &cPersistentLocalSettings::offlineBoxIDChanged, this,
        &cShowsEnvironment::offlineBoxIDChanged);
    connect(cApplication::Instance(), &cApplication::DeviceVolumeChangedSignal, this,
        &cShowsEnvironment::DeviceVolumeChangedSignal);
}

cShellShowsEnvironment::~cShellShowsEnvironment() = default;

QString cShellShowsEnvironment::WorkingShowDir() const
{
    return cPersistentLocalSettings::Instance()->workingShowDir()->value();
}

void cShellShowsEnvironment::SetWorkingShowDir(const QString& path)
{
    cPersistentLocalSettings::Instance()->workingShowDir()->setValue(path);
}

int cShellShowsEnvironment::OfflineBoxID() const
{
    return cPersistentLocalSettings::Instance()->offlineBoxID();
}

void cShellShowsEnvironment::SetOfflineBoxID(int id)
{
    cPersistentLocalSettings::Instance()->setOfflineBoxID(id);
}

void cShellShowsEnvironment::ErrorMessage(const QString& title, const QString& text)
{
    cApplication::ErrorMessage(title, text);
}

// The title is dropped, since the application's share call is given the path alone.
void cShellShowsEnvironment::ShareFile(const QString& path, const QString&)
{
    cApplication::Instance()->ShareFile(path);
}

bool cShellShowsEnvironment::IsOnlineConnected() const
{
    // Existing() only looks, so asking never creates the root; without one the answer is false.
    const cConnectionInterfaceBase* root = cConnectionInterfaceBase::Existing();
    return root && root->IsOnlineConnected();
}
