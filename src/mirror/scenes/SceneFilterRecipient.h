#pragma once

#include "mirror/BrioRecipient.h"
#include "state/scenes/SceneFilterItems.h"

#include <array>
#include <functional>

class cScene;

// The scene-filter items as the drivers hold them: bit n of the 96-bit number (word k
// holds bits 32k to 32k + 31) is item n for items 0 to 78; bits 79 to 95 stay zero.
struct SceneFilterBFF
{
    ULONG words[3];
};

// Destination 3: the safe flag of each channel, the live recall filter edited one
// item at a time, and the own filter of each cached scene, replaced as a set of items.
class cSceneFilterRecipient : public cBrioRecipient
{
public:
    enum eSceneFilterParam : UBYTE {
        PARAM_SCENEFILTER_SAFE = 12, // [3] channel, [5] bit 0 safe
        PARAM_SCENEFILTER_ITEM = 13, // [5] item 0 to 79, [6] set / clear, on the live recall filter
        PARAM_SCENEFILTER_SCENE_ITEMS = 14, // [3..4] scene, [7..26] item record: the scene's own filter
    };
    static constexpr std::size_t kParams = 15;
    static constexpr std::size_t kIndices = 300;
    static constexpr unsigned kItemRecords = 80; // items 0 to 78 and 79, all of them
    // A parameter-14 message carries the item record in bytes 7 to 26.
    static constexpr ULONG kSceneItemsLength = 27;

    // The cached scene of a slot (0 to 299), or null; supplied by the owner of the
    // scene cache.
    using tSceneLookup = std::function<cScene*(UWORD)>;

    explicit cSceneFilterRecipient(cNVData* nvData, tSceneLookup sceneLookup = {});
    ~cSceneFilterRecipient() override;

    void SetSceneLookup(tSceneLookup sceneLookup) { mSceneLookup = std::move(sceneLookup); }

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    // 12: the channel's safe flag; 13 (index = item): whether the item is set in the live
    // recall filter; 14 (index = scene): the scene's own filter through data, and 0, or
    // 0xFFFFFFFF for an empty or invalid slot. Anything else reads 0xFFFFFFFF.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // 13 by the item (byte 5), 14 by the scene (bytes 3 and 4), 12 by the channel (byte 3).
    void Inform(cBrioMessage& message, cBrioObject* sender) override;

    // The record of item n: its single bit; record 79 has every bit set. Null above 79.
    const sSceneFilterItems* ItemRecord(unsigned item) const;

    // The conversions between items and a filter, for the drivers and the upgrade.
    static void SetFilterItems(sSceneFilter& filter, const sSceneFilterItems& items);
    static void ClearFilterItems(sSceneFilter& filter, const sSceneFilterItems& items);
    static sSceneFilterItems ChannelFiltersToItems(const sSceneFilter& filter);
    static SceneFilterBFF ItemsToBFF(const sSceneFilterItems& items);
    static sSceneFilterItems BFFToItems(const SceneFilterBFF& bff);
    // The item record of a parameter-14 message (its length checked by the caller).
    static sSceneFilterItems ItemsFromMessage(const cBrioMessage& message);

    // Replaces the own filter of a cached scene with the items the message carries.
    void SceneFilterUpdate(UWORD scene, cBrioMessage& message);

private:
    void SetSafe(UBYTE channel, bool safe);
    void SetItem(UBYTE item, bool set);
    bool ItemViewHas(unsigned item) const;
    cScene* Scene(UWORD index) const;

    std::array<sSceneFilterItems, kItemRecords> mItems;
    tSceneLookup mSceneLookup;
};
