/*
 * Fills the fader-bank layers of a state from compact tables. A table lists, per bank, runs of
 * consecutive strips; LayoutFor picks the table by console model and mode, and WriteLayers first
 * empties a bank and then expands its runs from left to right. Table entries that are left out
 * have a count of zero and so add nothing.
 */
#include "state/live/TemplateStateParts.h"

#include "core/protocol/BoxInfo.h"

#include <array>

namespace {

// Fader-bank layers, as runs of strips: a run of channels, DCAs or empty strips.
enum eStripType : UBYTE { STRIP_EMPTY = 0, STRIP_CHANNEL = 1, STRIP_DCA = 2 };

// A run covers count strips, numbered from first in increments of step. {STRIP_CHANNEL, 40, 4, 2}
// gives channels 40, 42, 44 and 46, the left sides of four input pairs.
struct sStripRun
{
    UBYTE type;
    UBYTE first;
    UBYTE count;
    UBYTE step = 1;
};

// Sized by the fullest tables: the third bank of kLargeLayout has seven runs, and
// kSmallMode1Layout uses six banks.
constexpr std::size_t kMaxRuns = 7;
constexpr std::size_t kLayoutBanks = 6;
using tBankLayout = std::array<std::array<sStripRun, kMaxRuns>, kLayoutBanks>;

// The stereo inputs, FX returns, auxes, groups, FX sends, main and matrices follow the
// mono inputs; the smaller the console, the more banks they take.
constexpr tBankLayout kSmallLayout = {{
    {{{STRIP_CHANNEL, 0, 16}}},
    {{{STRIP_CHANNEL, 16, 16}}},
    {{{STRIP_CHANNEL, 32, 8}, {STRIP_CHANNEL, 40, 4, 2}, {STRIP_CHANNEL, 64, 4}}},
    {{{STRIP_CHANNEL, 88, 8}, {STRIP_CHANNEL, 72, 4}, {STRIP_CHANNEL, 107, 4}}},
    {{{STRIP_CHANNEL, 104, 1}, {STRIP_CHANNEL, 115, 3}, {STRIP_EMPTY, 0, 4}, {STRIP_DCA, 0, 8}}},
}};

// The runs of the third bank add up to 24 strips: 8 + 4 + 4 + 4 + 1 + 3. The empty run is a spacer
// that moves the main and matrices to the right.
constexpr tBankLayout kMediumLayout = {{
    {{{STRIP_CHANNEL, 0, 24}}},
    {{{STRIP_CHANNEL, 24, 16}, {STRIP_CHANNEL, 40, 4, 2}, {STRIP_CHANNEL, 64, 4}}},
    {{{STRIP_CHANNEL, 88, 8}, {STRIP_CHANNEL, 72, 4}, {STRIP_CHANNEL, 107, 4}, {STRIP_EMPTY, 0, 4},
        {STRIP_CHANNEL, 104, 1}, {STRIP_CHANNEL, 115, 3}}},
    {{{STRIP_EMPTY, 0, 16}, {STRIP_DCA, 0, 8}}},
}};

constexpr tBankLayout kLargeLayout = {{
    {{{STRIP_CHANNEL, 0, 32}}},
    {{{STRIP_CHANNEL, 32, 8}, {STRIP_CHANNEL, 40, 4, 2}, {STRIP_CHANNEL, 64, 4}}},
    {{{STRIP_CHANNEL, 88, 8}, {STRIP_CHANNEL, 72, 4}, {STRIP_CHANNEL, 107, 4}, {STRIP_EMPTY, 0, 4},
        {STRIP_CHANNEL, 104, 1}, {STRIP_CHANNEL, 115, 3}, {STRIP_DCA, 0, 8}}},
}};

// Mode 1: all 48 inputs in order, twelve auxes and no stereo-input or group strips.
constexpr tBankLayout kSmallMode1Layout = {{
    {{{STRIP_CHANNEL, 0, 16}}},
    {{{STRIP_CHANNEL, 16, 16}}},
    {{{STRIP_CHANNEL, 32, 16}}},
    {{{STRIP_EMPTY, 0, 12}, {STRIP_CHANNEL, 64, 4}}},
    {{{STRIP_CHANNEL, 88, 12}, {STRIP_CHANNEL, 107, 4}}},
    {{{STRIP_EMPTY, 0, 8}, {STRIP_DCA, 0, 8}}},
}};

constexpr tBankLayout kMediumMode1Layout = {{
    {{{STRIP_CHANNEL, 0, 24}}},
    {{{STRIP_CHANNEL, 24, 24}}},
    {{{STRIP_CHANNEL, 88, 12}, {STRIP_CHANNEL, 107, 4}, {STRIP_EMPTY, 0, 4}, {STRIP_CHANNEL, 64, 4}}},
    {{{STRIP_EMPTY, 0, 16}, {STRIP_DCA, 0, 8}}},
}};

constexpr tBankLayout kLargeMode1Layout = {{
    {{{STRIP_CHANNEL, 0, 32}}},
    {{{STRIP_CHANNEL, 32, 16}, {STRIP_CHANNEL, 64, 4}}},
    {{{STRIP_CHANNEL, 88, 12}, {STRIP_CHANNEL, 107, 4}, {STRIP_EMPTY, 0, 8}, {STRIP_DCA, 0, 8}}},
}};

const tBankLayout& LayoutFor(UBYTE mode, UBYTE boxId)
{
    // An unknown box id falls back to the large layout, and any mode other than 1 counts as the
    // normal one.
    switch (boxId) {
    case BOX_ID_TZS:
    case BOX_ID_TZX: return mode == 1 ? kSmallMode1Layout : kSmallLayout;
    case BOX_ID_TZM: return mode == 1 ? kMediumMode1Layout : kMediumLayout;
    default: return mode == 1 ? kLargeMode1Layout : kLargeLayout;
    }
}

} // namespace

void TemplateState::WriteLayers(sNVData& state, UBYTE mode, UBYTE boxId)
{
    const tBankLayout& layout = LayoutFor(mode, boxId);
    for (std::size_t b = 0; b < kNVLayerBanks; ++b) {
        sNVLayerStrip* strip = state.layerBanks[b].strips;
        for (std::size_t s = 0; s < kNVLayerStrips; ++s)
            strip[s] = sNVLayerStrip {};
        // Banks beyond the table stay empty, and layout[b] must not be read for them.
        if (b >= kLayoutBanks)
            continue;
        std::size_t at = 0;
        for (const sStripRun& run : layout[b]) {
            // The position carries on from run to run and stops at the end of the bank. The small
            // console's third bank puts channels 32 to 39 on strips 0 to 7, 40, 42, 44 and 46 on 8
            // to 11, and 64 to 67 on 12 to 15. Empty strips get number 0 instead of counting up.
            for (UBYTE k = 0; k < run.count && at < kNVLayerStrips; ++k, ++at)
                strip[at] = {run.type, UBYTE(run.type == STRIP_EMPTY ? 0 : run.first + k * run.step), 0, {}};
        }
    }
}
