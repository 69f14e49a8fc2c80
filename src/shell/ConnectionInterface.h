#pragma once

#include "processing/QtSceneFilterManager.h"
#include "shell/ConnectionInterfaceBase.h"
#include "shows/SceneManager.h"

class cApplication;
class QJSEngine;
class QQmlEngine;

// The QML singleton ConnectionInterface: the connection root with the application
// object and the computer's name added for the pages.
class cConnectionInterface : public cConnectionInterfaceBase
{
    Q_OBJECT
    Q_PROPERTY(cApplication* application READ application CONSTANT)
    Q_PROPERTY(QString deviceName READ deviceName CONSTANT)
    Q_PROPERTY(cSceneManager* sceneManager READ sceneManager CONSTANT)
    Q_PROPERTY(cQtSceneFilterManager* sceneFilterManager READ sceneFilterManager CONSTANT)

public:
    explicit cConnectionInterface(QObject* networkConnection);
    ~cConnectionInterface() override;

    cApplication* application() const;
    QString deviceName() const;
    cSceneManager* sceneManager() const { return mSceneManager; }
    cQtSceneFilterManager* sceneFilterManager() const { return mSceneFilterManager; }

    // The singleton's factory: makes the one instance on first use, with the
    // network connection object, and hands the same object out afterwards. The
    // instance stays with this program, not with the engine.
    static QObject* QmlInstance(QQmlEngine* engine, QJSEngine* scriptEngine);
    // The instance the factory made, made now when there is none yet.
    static cConnectionInterface* GetOrCreate();
    // Deletes the instance, if one was made; the program does this before it
    // deletes the console system.
    static void DestroyInstance();

public Q_SLOTS:
    void ChannelManagerReadySlot(UBYTE NVUpdateType) override;

private:
    static cConnectionInterface* Existing();

    cSceneManager* mSceneManager = nullptr;
    cQtSceneFilterManager* mSceneFilterManager = nullptr;
};
