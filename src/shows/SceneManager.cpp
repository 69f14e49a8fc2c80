#include "shows/SceneManager.h"

#include "state/SceneResource.h"

cSceneManager::cSceneManager(QObject* parent)
    : QObject(parent)
{}

bool cSceneManager::InitSceneFromResource(cScene* scene, const QString& name)
{
    return LoadSceneFromResource(scene, name);
}
