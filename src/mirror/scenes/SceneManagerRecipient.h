#pragma once

#include "mirror/BrioRecipient.h"
#include "mirror/scenes/SceneCacheAccess.h"
#include "state/scenes/Scene.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>

struct sNVCue;

// Destination 2: the program's picture of the console's 300 scenes (a cache of
// scene objects), the show scene last saved or loaded, one default show scene per
// console model, the scene-manager status, and the cue list, crossfade times and
// scene-manager switches of the live state.
//
// In a console session the cache holds summaries only (valid, has filter, name);
// offline and during editor sync it holds whole scenes. No lock of its own: readers
// outside a dispatch hold the system's dispatch mutex.
class cSceneManagerRecipient : public cBrioRecipient, public iSceneCacheAccess
{
public:
    enum eSceneManagerParam : UBYTE {
        PARAM_SCENEMANAGER_STORE = 12,
        PARAM_SCENEMANAGER_RECALL = 19,
        PARAM_SCENEMANAGER_DELETE = 23,
        PARAM_SCENEMANAGER_RENAME = 24,
        PARAM_SCENEMANAGER_STORED = 25,
        PARAM_SCENEMANAGER_DELETED = 26,
        PARAM_SCENEMANAGER_NEXT = 27,
        PARAM_SCENEMANAGER_CURRENT = 28,
        PARAM_SCENEMANAGER_RESET = 29,
        PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY = 33,
        PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST = 34,
        PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY = 35,
        PARAM_SCENEMANAGER_STATUS_PULL_REQUEST = 36,
        PARAM_SCENEMANAGER_STATUS_PULL_REPLY = 37,
        PARAM_SCENEMANAGER_CUELIST_ACTIVE = 38,
        PARAM_SCENEMANAGER_CUELIST_ADDED = 41,
        PARAM_SCENEMANAGER_CUE_REMOVED = 42,
        PARAM_SCENEMANAGER_CUELIST_CLEARED = 43,
        PARAM_SCENEMANAGER_CUE_NUMBER = 46,
        PARAM_SCENEMANAGER_CUELIST = 48,
        PARAM_SCENEMANAGER_CROSSFADE = 49,
        PARAM_SCENEMANAGER_AUTO_INCREMENT = 50,
    };
    static constexpr std::size_t kParams = 51;
    static constexpr std::size_t kScenes = 300;
    static constexpr UWORD kNoScene = 0xFFFF;
    static constexpr UWORD kSceneIndexMask = 0xFFF;

    // A scene's summary as the console's bulk cache reply carries it (18 bytes).
    struct sSceneCache
    {
        static constexpr UBYTE kValid = 0x01;
        static constexpr UBYTE kHasFilter = 0x08;
        static constexpr UBYTE kKeptFlags = 0x0F;
        static constexpr std::size_t kNameLength = 16;
        static constexpr std::size_t kSize = 18;

        UBYTE flags = 0;
        UBYTE name[kNameLength] = {};
        UBYTE reserved = 0;
    };
    static_assert(sizeof(sSceneCache) == sSceneCache::kSize);

    struct sSceneInfo
    {
        ULONG stateType = 0;
        ULONG version = 0; // major, minor, patch, build from the low byte up
        bool valid = false;
        bool hasFilter = false;
        std::string name;
    };

    explicit cSceneManagerRecipient(cNVData* nvData);
    ~cSceneManagerRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    const char* GetName() const override;
    // 27 the next scene, 38 cue list active, 50 auto increment; everything else 0.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // Index: the UWORD at bytes 3 and 4 for parameters 34 and 35, else 0.
    void Inform(cBrioMessage& message, cBrioObject* sender) override;
    // Summaries only in a console session; every cached scene follows a change.
    void SetSessionMode(bool offline, bool editorSync) override;
    void GetSyncParamMask(UBYTE* mask, std::size_t length, bool editorSync) override;

    // The cached scene of slot 0 to 299, else null.
    cScene* GetScene(UWORD index) const override;
    cScene& GetShowScene() { return mShowScene; }
    const cScene& GetShowScene() const { return mShowScene; }
    void SetShowScene(const cScene& scene);
    // Box ids 1, 2, 3 and 7 have their own; any other id gets that of 3. Null when
    // none was registered. A scene registered by its file is loaded here the first
    // time it is asked for; safe from any thread.
    cScene* GetDefaultShowScene(int boxId) const override;
    // Takes over the scene; one registered before for the id is deleted.
    void SetDefaultShowScene(cScene* scene, int boxId);
    // Loads the template file ":/" + resourceName into a new scene and keeps it for
    // the box id; false (logged) when the file is missing or refused, the scene being
    // kept all the same.
    bool LoadDefaultShowScene(const char* resourceName, int boxId);
    // As LoadDefaultShowScene, but the file is read only when the scene is first
    // asked for, so that the start-up reads no template that the session never uses.
    void RegisterDefaultShowScene(const char* resourceName, int boxId);

    sSceneInfo GetSceneInfo(UWORD index) const;
    // Zero / an empty cue for an index of 300 or more.
    UWORD GetCrossFade(UWORD scene) const;
    sNVCue GetCue(UWORD cue) const;
    // The lowest valid slot, or 0xFFFF.
    UWORD FirstValidScene() const;
    const sSceneCache* GetSceneCache(UWORD index) const;
    bool IsSummaryMode() const { return mSummaryMode; }

    UWORD CurrentScene() const { return mCurrentScene; }
    UWORD StatusWord2() const { return mStatusWord2; }
    UWORD NextScene() const { return mNextScene; }
    UWORD NextCue() const { return mNextCue; }

    // "Scene " and n in decimal.
    static std::string SceneNumberText(int n);
    static void PopulateSceneFromSceneCache(cScene* scene, const sSceneCache* cache);
    // Byte 3 the low 8 bits of the index; byte 4 c << 6 | b << 5 | a << 4 | index bits
    // 8 to 11; bytes 5 and 6 the value. The message must hold seven bytes.
    static void PackIndexAndFlags(UBYTE a, UBYTE b, UBYTE c, UWORD index, UWORD value, cBrioMessage& message);
    // The scene index of a scene reference: the UWORD at bytes 3 and 4, 12 bits.
    static UWORD SceneIndexOf(const cBrioMessage& message);

private:
    // Each returns false when the message is dropped without an inform.
    bool ApplySceneData(cBrioMessage& message);
    bool ApplyMixerConfigScene(cBrioMessage& message);
    bool ApplyStoredScene(const cBrioMessage& message);
    void ApplyDeletedScene(const cBrioMessage& message);
    bool ApplySceneCache(const cBrioMessage& message);
    bool ApplySceneFilter(const cBrioMessage& message);
    bool ApplyStatus(const cBrioMessage& message);
    void ApplyCueAdded(const cBrioMessage& message);
    bool ApplyCueNumber(const cBrioMessage& message);
    bool ApplyCueList(const cBrioMessage& message);
    void ApplyCrossfade(const cBrioMessage& message);
    void SetSystemSettingsBit(UBYTE bit, bool on);
    bool SystemSettingsBit(UBYTE bit) const;
    sNVCue* Cue(ULONG cue);

    // A default show scene, or the file it is still to be loaded from.
    struct sDefaultShowScene
    {
        std::unique_ptr<cScene> scene;
        std::string resourceName;
    };
    mutable std::mutex mDefaultShowScenesMutex;
    mutable std::map<int, sDefaultShowScene> mDefaultShowScenes;
    cScene mShowScene;
    std::array<std::unique_ptr<cScene>, kScenes> mScenes;
    bool mSummaryMode = false;
    std::array<sSceneCache, kScenes> mSceneCache {};
    UWORD mCurrentScene = 0;
    UWORD mStatusWord2 = 0;
    UWORD mNextScene = 0;
    UWORD mNextCue = 0;
};
