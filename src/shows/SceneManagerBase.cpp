/*
 * Gives access to the scenes and cues held by the scene manager recipient, which is looked up once
 * at construction. Without it the methods report failure or do nothing. The public calls copy data
 * in or out under the system lock, so no pointer into the cache leaves them.
 */
#include "shows/SceneManagerBase.h"

#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "state/scenes/Scene.h"

cSceneManagerBase::cSceneManagerBase()
{
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER));
}

cSceneManagerBase::~cSceneManagerBase() = default;

// Takes no lock itself: callers hold it for as long as they use the returned pointer.
cScene* cSceneManagerBase::Slot(int index) const
{
    if (!mRecipient || index < 0 || index >= kSceneSlots)
        return nullptr;
    return mRecipient->GetScene(UWORD(index));
}

void cSceneManagerBase::ClearSceneCacheValid()
{
    cBrioSystemLocker lock;
    for (int i = 0; i < kSceneSlots; ++i) {
        if (cScene* scene = Slot(i))
            scene->SetValid(false);
    }
}

bool cSceneManagerBase::GetSceneInfo(int index, sSceneInfo& info, UWORD& crossFade) const
{
    cBrioSystemLocker lock;
    const cScene* scene = Slot(index);
    if (!scene)
        return false;
    info.valid = scene->IsValid();
    // An invalid scene never reports a filter, whatever its image holds.
    info.hasFilter = info.valid && scene->HasFilter();
    info.name = QString::fromStdString(scene->GetName());
    crossFade = mRecipient->GetCrossFade(UWORD(index));
    return true;
}

bool cSceneManagerBase::GetCue(UWORD index, sNVCue& cue) const
{
    if (!mRecipient || index >= kSceneSlots)
        return false;
    cBrioSystemLocker lock;
    cue = mRecipient->GetCue(index);
    return true;
}

bool cSceneManagerBase::StoreSceneToCache(const cScene& scene, int index)
{
    cBrioSystemLocker lock;
    cScene* slot = Slot(index);
    if (!slot)
        return false;
    slot->SetImage(scene.Image(), cScene::kImageSize, false);
    // Runs after SetImage, so that the flag is worked out for the new image.
    slot->UpdateHasFilter();
    return true;
}

bool cSceneManagerBase::CopySceneImageFromCache(UBYTE* destination, int index) const
{
    cBrioSystemLocker lock;
    const cScene* scene = Slot(index);
    // A scene can be valid while its data is not held, and then there is no image to copy.
    if (!scene || !scene->IsValid() || scene->DataNotHeld())
        return false;
    return scene->CopyImage(destination, cScene::kImageSize);
}

bool cSceneManagerBase::HoldsSceneData() const
{
    cBrioSystemLocker lock;
    return mRecipient && !mRecipient->IsSummaryMode();
}
