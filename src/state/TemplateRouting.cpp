/*
 * Writes the parts of a template state that depend on the console model: the fader-bank layers and
 * the default patch. WriteLayers picks a compact list of strip runs by box id and expands it into
 * strips. WriteRouting prepares one socket mapper for the box and lends it to WriteInputs and
 * WriteSinks, which ask it which local sockets exist. Since it edits channel records in place,
 * WriteRouting has to run after WriteChannels, which assigns whole records and would wipe the
 * patches, names and mix options.
 */
#include "state/TemplateStateParts.h"

#include "core/BoxInfo.h"
#include "state/SocketMapper.h"

#include <array>
#include <cstring>

namespace {

// Fader-bank layers, as runs of strips: a run of channels, DCAs or empty strips.
enum eStripType : UBYTE { STRIP_EMPTY = 0, STRIP_CHANNEL = 1, STRIP_DCA = 2 };

// A step of 2 picks the left channel of stereo pairs: {STRIP_CHANNEL, 40, 4, 2} gives 40, 42, 44
// and 46. Runs left out of a bank have a count of 0 and add no strips.
struct sStripRun
{
    UBYTE type;
    UBYTE first;
    UBYTE count;
    UBYTE step = 1;
};

// Seven is the length of the longest bank, the third one of the large layout; a longer bank needs
// this raised.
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

// The runs of each listed bank add up to 24 strips, with empty runs as padding: the third is 8 + 4
// + 4 + 4 + 1 + 3.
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

// An unlisted box id gets the large layout, so a new small model needs a case here.
const tBankLayout& LayoutFor(UBYTE boxId)
{
    switch (boxId) {
    case BOX_ID_TZS:
    case BOX_ID_TZX: return kSmallLayout;
    case BOX_ID_TZM: return kMediumLayout;
    default: return kLargeLayout;
    }
}

sNVRouting Route(UBYTE type, UWORD index)
{
    return {index, type, 0};
}

// Leaves the rest of the routing record alone, whereas Route builds a new one with its last field
// 0.
void Patch(sNVRouting& routing, UBYTE type, UWORD index)
{
    routing.index = index;
    routing.type = type;
}

// Names the left side; WriteInputs derives the right side as channel + 1 and socket + 1.
struct sStereoInput
{
    UBYTE channel;
    UBYTE type;
    UBYTE socket;
    const char* name;
};

constexpr sStereoInput kStereoInputs[] = {
    {40, ROUTING_TYPE_SOURCE_LOCAL, 48, "ST1"},
    {42, ROUTING_TYPE_SOURCE_LOCAL, 50, "ST2"},
    {44, ROUTING_TYPE_SOURCE_LOCAL, 52, "ST3"},
    {46, ROUTING_TYPE_SOURCE_USB, 0, "USB"},
};

struct sSinkDefault
{
    UBYTE sink;
    UBYTE type;
    UBYTE index;
};

// Both sides of a stereo channel are addressed by its left index: local sinks 4 and 5 both point
// at 92, one through each type.
constexpr UBYTE kDirectL = ROUTING_TYPE_SOURCE_INPUT_DIRECT_L;
constexpr UBYTE kDirectR = ROUTING_TYPE_SOURCE_INPUT_DIRECT_R;

// Local outputs: auxes, main and matrices on the sockets, the PAFL on the monitor pair.
constexpr sSinkDefault kLocalSinks[] = {
    {0, kDirectL, 88},
    {1, kDirectL, 89},
    {2, kDirectL, 90},
    {3, kDirectL, 91},
    {4, kDirectL, 92},
    {5, kDirectR, 92},
    {6, kDirectL, 93},
    {7, kDirectR, 93},
    {8, kDirectL, 94},
    {9, kDirectR, 94},
    {10, kDirectL, 104},
    {11, kDirectR, 104},
    {12, kDirectL, 115},
    {13, kDirectR, 115},
    {14, kDirectL, 116},
    {15, kDirectR, 116},
    {32, kDirectL, 115},
    {33, kDirectR, 115},
    {40, kDirectL, 104},
    {41, kDirectR, 104},
    {42, ROUTING_TYPE_SOURCE_PAFL_L, 0},
    {43, ROUTING_TYPE_SOURCE_PAFL_R, 0},
};

constexpr UWORD kLastPatchedSocket = 58;

// An unknown box id gives no model and thus no mono patches, but the stereo inputs are still
// written. They come second, so they win over a mono patch on the same channel.
void WriteInputs(sNVData& state, const cSocketMapperObject& mapper, UBYTE boxId)
{
    const sModelInfo* model = cBoxInfo::ModelInfoForBoxId(boxId);
    const UWORD inputs = model ? model->mLocalInputSockets - 1 : 0;
    for (UWORD i = 0; i < inputs && i < kNVInputCount; ++i) {
        if (i != kLastPatchedSocket && mapper.SourceIsValid(ROUTING_TYPE_SOURCE_LOCAL, i))
            Patch(state.channels[i].routing[NV_ROUTING_INPUT_SOURCE], ROUTING_TYPE_SOURCE_LOCAL, i);
    }
    for (const sStereoInput& in : kStereoInputs) {
        Patch(state.channels[in.channel].routing[NV_ROUTING_INPUT_SOURCE], in.type, in.socket);
        Patch(state.channels[in.channel + 1].routing[NV_ROUTING_INPUT_SOURCE], in.type, in.socket + 1);
        UBYTE* name = state.channels[in.channel].name;
        // The name is copied without a terminator; clearing the field first supplies the zeros
        // after it. The right channel's name is not touched.
        std::memset(name, 0, kNVNameLength);
        std::memcpy(name, in.name, std::strlen(in.name));
        state.SetInputStereoLink(in.channel, true);
    }
}

void WriteSinks(sNVData& state, const cSocketMapperObject& mapper)
{
    for (const sSinkDefault& d : kLocalSinks)
        Patch(state.localSinks[d.sink], d.type, d.index);

    // VK: the 32 mono inputs from sink 20, then the stereo inputs in pairs.
    for (UWORD i = 0; i < 32; ++i)
        Patch(state.vkSinks[20 + i], kDirectL, i);
    // Continues right after the mono inputs, which end at sink 51: entry 1 (channel 42) goes to
    // sinks 54 and 55.
    for (std::size_t i = 0; i < std::size(kStereoInputs); ++i) {
        Patch(state.vkSinks[52 + 2 * i], kDirectL, kStereoInputs[i].channel);
        Patch(state.vkSinks[53 + 2 * i], kDirectR, kStereoInputs[i].channel);
    }

    // USB: the main mix on the first pair, then the local inputs the console has.
    Patch(state.usbSinks[0], kDirectL, 104);
    Patch(state.usbSinks[1], kDirectR, 104);
    // The sink counter advances just for sockets that exist, so the list closes up: without socket
    // 5, socket 6 lands on sink 5.
    std::size_t usb = 2;
    for (UWORD s = 2; s <= 57 && usb < 32; ++s) {
        if (mapper.SourceIsValid(ROUTING_TYPE_SOURCE_LOCAL, s))
            Patch(state.usbSinks[usb++], ROUTING_TYPE_SOURCE_LOCAL, s);
    }

    // I/O port: every local input the console has, in order.
    std::size_t io = 0;
    // Packed the same way as the USB sinks, but from socket 0 and including kLastPatchedSocket,
    // which WriteInputs skips.
    for (UWORD s = 0; s <= kLastPatchedSocket && io < kNVIoPortSinks; ++s) {
        if (mapper.SourceIsValid(ROUTING_TYPE_SOURCE_LOCAL, s))
            Patch(state.ioPortSinks[io++], ROUTING_TYPE_SOURCE_LOCAL, s);
    }
}

// Ties four FX units into a loop by number: unit 2 is fed from mix 26 and returns on channel 66,
// whose send to the main mix is opened at 0x8000.
void WriteFx(sNVData& state)
{
    constexpr unsigned kMainMix = 32;
    for (UWORD u = 0; u < 4; ++u) {
        state.fxInputs[u].source = Route(ROUTING_TYPE_SOURCE_MIXER_MIX, UWORD(24 + u));
        Patch(state.channels[64 + u].routing[NV_ROUTING_INPUT_SOURCE], ROUTING_TYPE_SOURCE_FXRETURN_L, u);
        state.sends[64 + u][kMainMix].level = 0x8000;
    }
}

} // namespace

void TemplateState::WriteLayers(sNVData& state, UBYTE boxId)
{
    const tBankLayout& layout = LayoutFor(boxId);
    for (std::size_t b = 0; b < kNVLayerBanks; ++b) {
        sNVLayerStrip* strip = state.layerBanks[b].strips;
        // Strips beyond the end of the runs, and banks beyond the layout, stay in this cleared
        // form.
        for (std::size_t s = 0; s < kNVLayerStrips; ++s)
            strip[s] = sNVLayerStrip {};
        if (b >= kLayoutBanks)
            continue;
        std::size_t at = 0;
        // The position carries on from run to run: bank 1 of the medium layout puts channels 24 to
        // 39 on strips 0 to 15, then 40, 42, 44 and 46 on strips 16 to 19.
        for (const sStripRun& run : layout[b]) {
            for (UBYTE k = 0; k < run.count && at < kNVLayerStrips; ++k, ++at)
                strip[at] = {run.type, UBYTE(run.type == STRIP_EMPTY ? 0 : run.first + k * run.step), 0, {}};
        }
    }
}

void TemplateState::WriteRouting(sNVData& state, UBYTE boxId)
{
    cSocketMapperObject mapper;
    // The box id goes in before the default maps are built and before the first SourceIsValid
    // query.
    mapper.SetBoxId(boxId);
    mapper.InitDefaultMaps();

    for (unsigned m = 16; m <= 19; ++m)
        state.SetMixStereo(m, false);
    WriteInputs(state, mapper, boxId);
    WriteSinks(state, mapper);
    WriteFx(state);
    for (unsigned c = 88; c <= 95; ++c)
        state.channels[c].mixOption = 1; // the auxes
}
