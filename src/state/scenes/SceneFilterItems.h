#pragma once

#include "core/BrioTypes.h"
#include "state/scenes/SceneFilterRecord.h"

#include <cstdint>

// The 80 recall-filter items the user edits (input EQ, aux sends, ...), each standing for
// a fixed set of bits of a sSceneFilter over a group of channels or records, and their
// item record: word 0 bits 0-17 items 0-17, word 1 bits 0-39 items 18-57, word 2 bits
// 0-15 items 58-73, then bit 16 item 74, 17 item 75, 18 item 77, 19 item 78, 20 item 76.
inline constexpr unsigned kSceneFilterItemCount = 79; // item 79 is all of them
inline constexpr unsigned kSceneFilterAllItems = 79;

struct sSceneFilterItems
{
    std::uint64_t words[3];

    // The word and bit of item n (0 to 78); false above.
    static bool BitOf(unsigned item, unsigned& word, unsigned& bit);
    bool Has(unsigned item) const;
    void Set(unsigned item, bool on = true);
    // Byte n (0 to 23) of the in-memory record, little-endian words.
    UBYTE Byte(unsigned n) const;
    void SetByteBits(unsigned n, UBYTE bits);
    static sSceneFilterItems All();
};

// ORs into the filter every bit that the set items stand for.
void SetFilterItems(sSceneFilter& filter, const sSceneFilterItems& items);
// Clears exactly the bits that SetFilterItems would set for the same record.
void ClearFilterItems(sSceneFilter& filter, const sSceneFilterItems& items);
// Item n is set when any bit it stands for is set anywhere in the filter.
sSceneFilterItems ChannelFiltersToItems(const sSceneFilter& filter);
// True when ChannelFiltersToItems(filter) shares an item with `items`; only those
// items are tested.
bool FilterHasAnyItem(const sSceneFilter& filter, const sSceneFilterItems& items);
// Folds the filter into its items and writes them back as whole items; `change` edits
// the folded record first (may be null).
void NormaliseFilterToItems(sSceneFilter& filter, void (*change)(sSceneFilterItems&) = nullptr);
