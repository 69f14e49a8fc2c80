#include "state/TemplateStateParts.h"

#include "state/NVPacking.h"

#include <cstring>

namespace {

constexpr UWORD kUnity = 0x8000; // 0 dB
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

} // namespace

void TemplateState::WriteChannels(sNVData& state)
{
    const sNVChannel channel = TemplateChannel();
    for (sNVChannel& c : state.channels)
        c = channel;
}
