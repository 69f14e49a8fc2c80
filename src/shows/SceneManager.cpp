/*
 * Creates the scene driver and deletes it again, each under the system lock, and passes resource
 * scenes on to a separate loading function.
 */
#include "shows/SceneManager.h"

#include "core/BrioObject.h"
#include "drivers/QtSceneDriver.h"
#include "state/SceneResource.h"

cSceneManager::cSceneManager(QObject* parent)
    : QObject(parent)
{
    cBrioSystemLocker lock;
    mSceneDriver = new cQtSceneDriver;
}

cSceneManager::~cSceneManager()
{
    cBrioSystemLocker lock;
    delete mSceneDriver;
}

bool cSceneManager::InitSceneFromResource(cScene* scene, const QString& name)
{
    return LoadSceneFromResource(scene, name);
}
