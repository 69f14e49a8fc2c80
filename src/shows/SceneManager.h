#pragma once

#include <QObject>
#include <QString>

class cQtSceneDriver;
class cScene;

// The scene manager of the user interface: scenes, the cue list and recalls. Its
// commands reach the console through the scene driver it owns.
class cSceneManager : public QObject
{
    Q_OBJECT
public:
    explicit cSceneManager(QObject* parent = nullptr);
    ~cSceneManager() override;

    cQtSceneDriver* SceneDriver() const { return mSceneDriver; }

    // Loads the scene file ":/" + name from the program's resources into the
    // scene, checking its CRC; false (logged) when it is missing or refused.
    static bool InitSceneFromResource(cScene* scene, const QString& name);

private:
    cQtSceneDriver* mSceneDriver = nullptr;
};
