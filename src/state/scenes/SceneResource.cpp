/*
 * Reads a whole Qt resource into memory and hands its bytes to the scene, turning a null scene, an
 * unopenable file or a refused image into a log line and false.
 */
#include "state/scenes/SceneResource.h"

#include "core/Logger.h"
#include "state/scenes/Scene.h"

#include <QFile>

bool LoadSceneFromResource(cScene* scene, const QString& name)
{
    if (!scene) {
        BRIO_LOG_ERROR("%s - no scene", "InitSceneFromResource");
        return false;
    }
    QFile file(QStringLiteral(":/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        BRIO_LOG_ERROR("%s - cannot open %s", "InitSceneFromResource", qPrintable(file.fileName()));
        return false;
    }
    const QByteArray image = file.readAll();
    // image is a local buffer, so these bytes last only until this function returns.
    scene->SetImage(reinterpret_cast<const UBYTE*>(image.constData()), std::size_t(image.size()), true);
    if (!scene->IsValid()) {
        BRIO_LOG_ERROR(
            "%s - %s refused: %s", "InitSceneFromResource", qPrintable(file.fileName()), scene->ErrorText().c_str());
        return false;
    }
    return true;
}
