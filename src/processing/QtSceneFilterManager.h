#pragma once

#include "processing/SceneFilterDriverHolder.h"

#include <QObject>

class cChannelManager;

// The two sets of scene-filter drivers the filter pages bind to: the filter of the
// scene being edited and the console's global recall filter. It owns both.
class cQtSceneFilterManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cSceneFilterDriverHolder* sceneFilterDrivers READ sceneFilterDrivers CONSTANT)
    Q_PROPERTY(cSceneFilterDriverHolder* globalFilterDrivers READ globalFilterDrivers CONSTANT)

public:
    explicit cQtSceneFilterManager(cChannelManager* channelManager);
    ~cQtSceneFilterManager() override;

    cSceneFilterDriverHolder* sceneFilterDrivers() const { return mSceneFilterDrivers; }
    cSceneFilterDriverHolder* globalFilterDrivers() const { return mGlobalFilterDrivers; }

private:
    cChannelManager* mChannelManager;
    cSceneFilterDriverHolder* mSceneFilterDrivers = nullptr;
    cSceneFilterDriverHolder* mGlobalFilterDrivers = nullptr;
};
