#include "state/TemplateStateParts.h"

#include "state/NVPacking.h"

#include <cstring>

namespace {

constexpr UWORD kUnity = 0x8000; // 0 dB
constexpr UWORD kPanCentre = 37;
constexpr UWORD kPeqFrequencies[kNVPEQBands] = {0x4797, 0x6811, 0xA72E, 0xCB30}; // 63 Hz, 220 Hz, 2.5 kHz, 10 kHz

// The processing of a channel as a reset leaves it: the blocks' reset records, with the
// channel switched into the insert and EQs but with its dynamics and filters out.
sNVChannel TemplateChannel()
{
    sNVChannel c;
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    c.insert.in = true;
    c.stereoWidth = 100;

    c.preampModel.param16 = kUnity;
    c.preampModel.param19 = kUnity;
    c.preampModel.param20 = 0x7A00;

    c.hpf = {0x5396, 1, 0}; // 100 Hz
    c.lpf = {47406, 1, 0}; // 5 kHz

    c.gate.attack = 12966;
    c.gate.release = 31584;
    c.gate.hold = 30840;
    c.gate.threshold = 0x6200;
    c.gate.depth = 0x9400;
    c.gate.sideChain = {0x4197, 11, 0};

    for (std::size_t b = 0; b < kNVPEQBands; ++b)
        c.peq.bands[b] = {kUnity, kPeqFrequencies[b], 0x10, 0};
    c.peq.in = 1;

    for (UWORD& gain : c.geqGains)
        gain = kUnity;
    c.geqIn = 1;

    // The RMS compressor: attack, release, threshold, make-up gain, in gain and ratio.
    using NVPacking::PutUWORD;
    PutUWORD(c.comp.modelBlock + 0, 0x553F);
    PutUWORD(c.comp.modelBlock + 2, 0x7A8E);
    PutUWORD(c.comp.modelBlock + 4, 0x7A00);
    PutUWORD(c.comp.modelBlock + 6, kUnity);
    PutUWORD(c.comp.modelBlock + 8, kUnity);
    c.comp.modelBlock[23] = 20;
    c.comp.sideChain = {0x4197, 11, 0};
    c.comp.carried52 = kUnity; // wet level of the parallel path
    c.comp.model = COMP_TYPE_MANUAL_RMS;

    c.gangIndex = kNVNoGang;
    c.trim = kUnity;
    c.level = kUnity;
    c.sendSource = 3;
    c.mixSetting = 37;
    return c;
}

void SetSend(sNVMixSend& send, UWORD level, bool preFader, bool assigned)
{
    send.level = level;
    send.pan = kPanCentre;
    send.flags = UBYTE(send.flags & ~(kNVSendPreFader | kNVSendAssigned));
    send.flags |= (preFader ? kNVSendPreFader : 0) | (assigned ? kNVSendAssigned : 0);
}

enum eTemplateBus { BUS_GROUP, BUS_AUX, BUS_MAIN, BUS_MATRIX, BUS_FX_SEND };

// What a mix of each bus type gets: its stereo bit and send source, the level of its
// own send to the main mix (0 = left alone), and the sends it takes from a channel range.
struct sBusDefaults
{
    bool stereo;
    UBYTE sendSource;
    UWORD sendToMain;
    unsigned firstSource;
    unsigned lastSource;
    UWORD level;
    bool preFader;
    bool assigned;
};

constexpr sBusDefaults kBusDefaults[] = {
    {true, 3, 0, 0, 71, kUnity, false, false}, // group
    {true, 2, kUnity, 0, 87, 0, true, true}, // aux
    {true, 3, kUnity, 0, 87, 0, false, true}, // main
    {true, 3, kUnity, 72, 104, 0, false, true}, // matrix
    {false, 3, kUnity, 0, 87, 0, false, true}, // FX send
};

constexpr unsigned kMainMix = 32;
constexpr unsigned kFirstFxReturn = 64;
constexpr unsigned kLastFxReturn = 71;

void WriteMix(sNVData& state, unsigned mix, eTemplateBus bus)
{
    const sBusDefaults& d = kBusDefaults[bus];
    const unsigned channel = kNVFirstMixChannel + mix;
    state.SetMixStereo(mix, d.stereo);
    state.channels[channel].sendSource = d.sendSource;
    if (d.sendToMain)
        state.sends[channel][kMainMix].level = d.sendToMain;
    for (unsigned c = d.firstSource; c <= d.lastSource; ++c) {
        // An FX return does not feed the FX send of its own unit.
        const bool ownReturn = bus == BUS_FX_SEND && c == mix + 29 && c >= kFirstFxReturn && c <= kLastFxReturn;
        SetSend(state.sends[c][mix], d.level, d.preFader, d.assigned && !ownReturn);
    }
}

} // namespace

void TemplateState::WriteChannels(sNVData& state)
{
    const sNVChannel channel = TemplateChannel();
    for (sNVChannel& c : state.channels)
        c = channel;
    for (auto& row : state.sends) {
        for (sNVMixSend& send : row)
            SetSend(send, 0, false, false);
    }
}

void TemplateState::WriteMixes(sNVData& state)
{
    for (unsigned m = 0; m <= 15; ++m)
        WriteMix(state, m, BUS_GROUP);
    for (unsigned m = 16; m <= 31; ++m)
        WriteMix(state, m, BUS_AUX);
    for (unsigned m = 35; m <= 42; ++m)
        WriteMix(state, m, BUS_FX_SEND);
    for (unsigned m = 43; m <= 49; ++m)
        WriteMix(state, m, BUS_MATRIX);
    WriteMix(state, kMainMix, BUS_MAIN);
    state.SetMixStereo(34, true); // the PAFL bus
}
