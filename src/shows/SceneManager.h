#pragma once

#include <QObject>
#include <QString>

class cScene;

// The scene manager of the user interface: scenes, the cue list and recalls.
class cSceneManager : public QObject
{
    Q_OBJECT
public:
    explicit cSceneManager(QObject* parent = nullptr);

    // Loads the scene file ":/" + name from the program's resources into the
    // scene, checking its CRC; false (logged) when it is missing or refused.
    static bool InitSceneFromResource(cScene* scene, const QString& name);
};
