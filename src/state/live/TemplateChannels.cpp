/*
 * Builds one channel record from the block defaults and copies it over every channel of a state.
 */
#include "state/live/TemplateStateParts.h"

#include "state/live/ProcessingDefaults.h"

#include <cstring>

using namespace ProcessingDefaults;

sNVChannel TemplateState::Channel()
{
    sNVChannel c;
    // Has to come first: several of the default functiones leave bytes alone, and this is what
    // makes those zero rather than indeterminate.
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    c.insert.in = true;
    c.stereoWidth = 100;

    DefaultNVPreampModel(c.preampModel);

    c.hpf = {kHpfRepairFrequency, 1, 0};
    c.lpf = {kLpfRepairFrequency, 1, 0};

    InitGate(c.gate);
    // Unlike a gate reset, the template also sets the gate's side-chain filter (the
    // compressor's 50 Hz high-pass, out).
    c.gate.sideChain = {kSideChainFrequency, kSideChainType, 0};

    DefaultNVPEQ(c.peq);
    DefaultNVGEQ(c);
    InitComp(c.comp);

    c.gangIndex = kNVNoGang;
    c.trim = kUnityGain;
    c.level = kUnityGain;
    c.sendSource = 3;
    c.mixSetting = 37;
    return c;
}

void TemplateState::WriteChannels(sNVData& state)
{
    // Built once and copied, so the channels start out identical.
    const sNVChannel channel = Channel();
    for (sNVChannel& c : state.channels)
        c = channel;
}
