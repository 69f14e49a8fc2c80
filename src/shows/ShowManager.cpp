#include "shows/ShowManager.h"

#include "core/BrioSystem.h"
#include "core/Logger.h"
#include "state/LiveState.h"

#include <QDir>
#include <QStandardPaths>

#include <memory>

cShowManager::cShowManager(QObject* parent)
    : QObject(parent)
{}

QString cShowManager::archiveFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("Archive"));
}

bool cShowManager::archiveCurrentState()
{
    cBrioSystem* system = GetBrioSystem();
    auto scene = std::make_unique<cScene>();
    {
        cBrioSystemLocker lock;
        cNVData* live = system ? system->GetLiveState() : nullptr;
        if (!live) {
            BRIO_LOG_ERROR("%s - no live state to archive", "archiveCurrentState");
            return false;
        }
        scene->State() = live->State();
    }
    scene->UpdateImage();
    return StoreShow(*scene, archiveFolder(), QString::fromLatin1(kArchiveShowName));
}

bool cShowManager::StoreShow(const cScene&, const QString& folder, const QString& name)
{
    BRIO_LOG_TODO("%s - show files are not written yet: %s in %s", "StoreShow", qPrintable(name), qPrintable(folder));
    return false;
}
