/*
 * Holds the offline session's sources behind a mutex and loads a model's template show from the
 * resource table.
 */
#include "link/handshake/OfflineSessionSources.h"

#include "core/protocol/BoxInfo.h"
#include "state/scenes/Scene.h"
#include "state/scenes/SceneResource.h"
#include "state/live/TemplateState.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex gSourcesMutex;
sOfflineSessionSources gSources;
} // namespace

sOfflineSessionSources GetOfflineSessionSources()
{
    // Returned by value, so the caller runs the functions after the mutex is released.
    QMutexLocker lock(&gSourcesMutex);
    return gSources;
}

void SetOfflineSessionSources(const sOfflineSessionSources& sources)
{
    QMutexLocker lock(&gSourcesMutex);
    gSources = sources;
}

std::unique_ptr<cScene> LoadTemplateShowScene(UBYTE boxId)
{
    if (!cBoxInfo::IsKnownBoxId(boxId))
        boxId = BOX_ID_TZL;
    for (const sTemplateStateFile& file : kTemplateStateFiles) {
        if (file.boxId != boxId)
            continue;
        // Owned from the start, so a failed load frees the scene on the early return.
        auto scene = std::make_unique<cScene>();
        if (!LoadSceneFromResource(scene.get(), QString::fromLatin1(file.fileName)))
            return nullptr;
        return scene;
    }
    return nullptr;
}
