/*
 * Applies scene filter messages to the live state and to cached scenes, and answers reads of the
 * same data. A message enters through EntrypointMessage, which checks it, makes the change and
 * then passes it to the listeners through Inform. Single items are edited through a table of
 * ready-made item records, while a scene's own filter is rebuilt from the set its message carries.
 * Cached scenes are reached only through the lookup function given by the owner, so without one
 * every scene counts as absent.
 */
#include "mirror/scenes/SceneFilterRecipient.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "state/records/NVData.h"
#include "state/scenes/Scene.h"

namespace {

constexpr UWORD kSceneSlots = 300;
constexpr ULONG kNotAvailable = 0xFFFFFFFF;
// Wire form of the item record: the low half of word 0, four ignored bytes, word 1,
// the low half of word 2.
constexpr ULONG kWireWord0 = 7;
// Word 0 takes bytes 7 to 10, word 1 bytes 15 to 22 and word 2 bytes 23 to 26, hence the minimum
// message length of 27.
constexpr ULONG kWireWord1 = 15;
constexpr ULONG kWireWord2 = 23;
// One less than the number of item records: the record for all items has no bit of its own in the
// packed form.
constexpr unsigned kBFFItems = 79;

} // namespace

cSceneFilterRecipient::cSceneFilterRecipient(cNVData* nvData, tSceneLookup sceneLookup)
    : cBrioRecipient(nvData, kParams, kIndices)
    , mSceneLookup(std::move(sceneLookup))
{
    for (unsigned n = 0; n < kSceneFilterItemCount; ++n) {
        mItems[n] = {};
        mItems[n].Set(n);
    }
    // Kept after the loop, so that no single-bit record can replace the full mask.
    mItems[kSceneFilterAllItems] = {{~std::uint64_t(0), ~std::uint64_t(0), ~std::uint64_t(0)}};
}

cSceneFilterRecipient::~cSceneFilterRecipient() = default;

const sSceneFilterItems* cSceneFilterRecipient::ItemRecord(unsigned item) const
{
    return item < kItemRecords ? &mItems[item] : nullptr;
}

// A message that is too short, has an unknown parameter or names a channel out of range returns
// early, so listeners hear nothing of it.
void cSceneFilterRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return;
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR(
            "cSceneFilterRecipient::%s - message of %u bytes dropped", "EntrypointMessage", message.GetLength());
        return;
    }
    switch (message[PARAM_BYTE_PARAM]) {
    case PARAM_SCENEFILTER_SAFE: {
        const UBYTE channel = message[PARAM_BYTE_CHANNEL];
        if (channel >= kNVChannelCount) {
            BRIO_LOG_ERROR(
                "cSceneFilterRecipient::%s - safe flag of channel %d dropped", "EntrypointMessage", int(channel));
            return;
        }
        // Only bit 0 counts here: 3 sets the flag and 2 clears it. For an item, by contrast, any
        // value but zero sets.
        SetSafe(channel, message[PARAM_BYTE_VALUE_LO] & 1);
        break;
    }
    case PARAM_SCENEFILTER_ITEM:
        // An item of 80 or more changes nothing but is still passed on.
        SetItem(message[PARAM_BYTE_VALUE_LO], message[PARAM_BYTE_VALUE_HI] != 0);
        break;
    case PARAM_SCENEFILTER_SCENE_ITEMS:
        SceneFilterUpdate(message.ReadUWORD(PARAM_BYTE_CHANNEL), message);
        // SceneFilterUpdate reports no result, so its length test is repeated to keep a cut-off
        // message from the listeners. A message for an empty slot is still passed on.
        if (message.GetLength() < kSceneItemsLength)
            return;
        break;
    default: return;
    }
    Inform(message, sender);
}

void cSceneFilterRecipient::SetSafe(UBYTE channel, bool safe)
{
    sNVData* state = State();
    if (!state)
        return;
    UBYTE& flags = state->channels[channel].flags;
    // The masks leave the other bits of the channel's flags as they were.
    flags = UBYTE(safe ? (flags | kNVChannelSafe) : (flags & ~kNVChannelSafe));
}

void cSceneFilterRecipient::SetItem(UBYTE item, bool set)
{
    sNVData* state = State();
    if (!state || item >= kItemRecords)
        return;
    // Item 79 needs no case of its own, since its record already names every item.
    if (set)
        SetFilterItems(state->recallFilter, mItems[item]);
    else
        ClearFilterItems(state->recallFilter, mItems[item]);
}

void cSceneFilterRecipient::SceneFilterUpdate(UWORD scene, cBrioMessage& message)
{
    BRIO_LOG_ERROR("sizeof(Message) == %d", int(message.GetLength()));
    // Tested before anything is cleared, so a cut-off message leaves the old filter intact.
    if (message.GetLength() < kSceneItemsLength) {
        BRIO_LOG_ERROR("cSceneFilterRecipient::%s - item record missing, %u bytes: dropped", "SceneFilterUpdate",
            message.GetLength());
        return;
    }
    cScene* target = Scene(scene);
    if (!target || !target->IsValid())
        return;
    sNVData& state = target->State();
    // The message replaces the whole set, so items it does not carry must not survive from the old
    // filter.
    state.sceneFilter.Clear();
    SetFilterItems(state.sceneFilter, ItemsFromMessage(message));
    state.filterTail = state.sceneFilter.HasAnyBit() ? 1 : 0;
    cBrioSystem* system = GetBrioSystem();
    // This call and the next follow the edit, so that both work from the new filter.
    if (system && system->IsOffline())
        target->UpdateImage();
    target->UpdateHasFilter();
}

cScene* cSceneFilterRecipient::Scene(UWORD index) const
{
    // A missing lookup reads as an empty slot; calling an empty std::function would throw.
    return (index < kSceneSlots && mSceneLookup) ? mSceneLookup(index) : nullptr;
}

ULONG cSceneFilterRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void** data) const
{
    const sNVData* state = State();
    switch (param) {
    case PARAM_SCENEFILTER_SAFE:
        // A missing state or a channel out of range reads 0, the same as a flag that is off.
        if (!state || channel >= kNVChannelCount)
            return 0;
        return (state->channels[channel].flags & kNVChannelSafe) ? 1 : 0;
    case PARAM_SCENEFILTER_ITEM: return ItemViewHas(channel) ? 1 : 0;
    case PARAM_SCENEFILTER_SCENE_ITEMS: {
        const cScene* scene = Scene(channel);
        if (!scene || !scene->IsValid())
            return kNotAvailable;
        // The caller gets a pointer into the scene, not a copy, so it must not outlive that scene.
        // Null data is allowed when only the return value matters.
        if (data)
            *data = &scene->State().sceneFilter;
        return 0;
    }
    default: return kNotAvailable;
    }
}

bool cSceneFilterRecipient::ItemViewHas(unsigned item) const
{
    const sNVData* state = State();
    if (!state || item >= kItemRecords)
        return false;
    return FilterHasAnyItem(state->recallFilter, mItems[item]);
}

void cSceneFilterRecipient::Inform(cBrioMessage& message, cBrioObject* sender)
{
    // Checked again because this method is public and can be entered without EntrypointMessage.
    if (message.GetLength() < kParamMessageLength)
        return;
    const UBYTE param = message[PARAM_BYTE_PARAM];
    UWORD index = 0;
    switch (param) {
    case PARAM_SCENEFILTER_ITEM: index = message[PARAM_BYTE_VALUE_LO]; break;
    case PARAM_SCENEFILTER_SCENE_ITEMS: index = message.ReadUWORD(PARAM_BYTE_CHANNEL); break;
    case PARAM_SCENEFILTER_SAFE: index = message[PARAM_BYTE_CHANNEL]; break;
    default: break;
    }
    InformList(param, index, message, sender);
}

// The leading :: picks the free function; without it the call would find this member and recurse
// without end.
void cSceneFilterRecipient::SetFilterItems(sSceneFilter& filter, const sSceneFilterItems& items)
{
    ::SetFilterItems(filter, items);
}

void cSceneFilterRecipient::ClearFilterItems(sSceneFilter& filter, const sSceneFilterItems& items)
{
    ::ClearFilterItems(filter, items);
}

sSceneFilterItems cSceneFilterRecipient::ChannelFiltersToItems(const sSceneFilter& filter)
{
    return ::ChannelFiltersToItems(filter);
}

// Item n goes to bit n % 32 of word n / 32: item 70 lands in word 2, bit 6. The record with every
// bit set comes out as 0xFFFFFFFF, 0xFFFFFFFF, 0x7FFF.
SceneFilterBFF cSceneFilterRecipient::ItemsToBFF(const sSceneFilterItems& items)
{
    SceneFilterBFF bff {};
    for (unsigned n = 0; n < kBFFItems; ++n) {
        if (items.Has(n))
            bff.words[n / 32] |= ULONG(1) << (n % 32);
    }
    return bff;
}

// Undoes ItemsToBFF for items 0 to 78. Input bits 79 to 95 are ignored.
sSceneFilterItems cSceneFilterRecipient::BFFToItems(const SceneFilterBFF& bff)
{
    sSceneFilterItems items {};
    for (unsigned n = 0; n < kBFFItems; ++n)
        items.Set(n, (bff.words[n / 32] >> (n % 32)) & 1);
    return items;
}

sSceneFilterItems cSceneFilterRecipient::ItemsFromMessage(const cBrioMessage& message)
{
    std::uint64_t word1 = 0;
    // Byte 15 gives bits 0 to 7 and byte 22 bits 56 to 63, whatever the host's byte order. The
    // cast must come before the shift, as a shift by 32 or more would overrun an int.
    for (unsigned i = 0; i < 8; ++i)
        word1 |= std::uint64_t(message[kWireWord1 + i]) << (8 * i);
    return {{message.ReadULONG(kWireWord0), word1, message.ReadULONG(kWireWord2)}};
}
