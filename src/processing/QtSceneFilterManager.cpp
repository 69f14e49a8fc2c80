/*
 * Makes the global and the scene filter driver holders under the system lock and deletes both
 * itself, since neither is given a QObject parent to do it.
 */
#include "processing/QtSceneFilterManager.h"

#include "core/system/BrioObject.h"

cQtSceneFilterManager::cQtSceneFilterManager(cChannelManager* channelManager)
    : QObject(nullptr)
    , mChannelManager(channelManager)
{
    cBrioSystemLocker lock;
    mGlobalFilterDrivers = new cSceneFilterDriverHolder(cSceneFilterDriverHolder::GLOBAL_FILTER, nullptr);
    mSceneFilterDrivers = new cSceneFilterDriverHolder(cSceneFilterDriverHolder::SCENE_FILTER, nullptr);
}

cQtSceneFilterManager::~cQtSceneFilterManager()
{
    delete mSceneFilterDrivers;
    delete mGlobalFilterDrivers;
}
