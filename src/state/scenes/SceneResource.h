#pragma once

#include <QString>

class cScene;

// Loads the scene file ":/" + name from the program's resources into the scene,
// checking its CRC. False (logged) when it is missing or refused.
bool LoadSceneFromResource(cScene* scene, const QString& name);
