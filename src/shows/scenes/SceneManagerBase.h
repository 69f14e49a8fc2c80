#pragma once

#include "core/BrioTypes.h"

#include <QString>

class cScene;
class cSceneManagerRecipient;
struct sNVCue;

// The scene manager's access to the scene-manager recipient's 300 cached scenes and to
// the cue and crossfade data of the live state. Every operation holds the protocol
// system's dispatch lock for the whole access.
class cSceneManagerBase
{
public:
    static constexpr int kSceneSlots = 300;

    struct sSceneInfo
    {
        bool valid = false;
        bool hasFilter = false;
        QString name; // at most 16 characters
    };

    // Takes the protocol system's recipient of the scene-manager destination.
    cSceneManagerBase();
    virtual ~cSceneManagerBase();

    cSceneManagerRecipient* Recipient() const { return mRecipient; }

    void ClearSceneCacheValid();
    // False for an index without a slot.
    bool GetSceneInfo(int index, sSceneInfo& info, UWORD& crossFade) const;
    // False for an index of 300 or more.
    bool GetCue(UWORD index, sNVCue& cue) const;
    // The scene's packed image into the slot, re-read without the CRC check.
    bool StoreSceneToCache(const cScene& scene, int index);
    // The slot's 131,072-byte image; true only when the slot holds a scene with its data.
    bool CopySceneImageFromCache(UBYTE* destination, int index) const;
    // False in a console session, where the slots hold names and flags only.
    bool HoldsSceneData() const;

private:
    cScene* Slot(int index) const;

    cSceneManagerRecipient* mRecipient = nullptr;
};
