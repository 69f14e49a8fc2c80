/*
 * Fills the processing records of a channel with their reset values, one function per block,
 * writing into the record the caller passes in. The compressor functions differ from the rest:
 * they clear the whole record first and then place raw parameter words and bytes at fixed offsets
 * of modelBlock, so whatever a model does not set stays zero. Some of the other functions assign
 * just their own fields and leave the remaining bytes to the caller.
 */
#include "state/live/ProcessingDefaults.h"

#include "core/Logger.h"
#include "state/records/NVPacking.h"

#include <cstring>

namespace ProcessingDefaults {

namespace {

constexpr UWORD kPeqFrequencies[kNVPEQBands] = {0x4797, 0x6811, 0xA72E, 0xCB30};
constexpr UBYTE kPeqWidth = 0x10;

void PutWord(sNVComp& comp, unsigned offset, UWORD value)
{
    // The offset counts bytes, and a word takes two of them. The highest word offset used is 20,
    // which fills bytes 20 and 21 and ends just before the single-byte parameters from 22 on.
    NVPacking::PutUWORD(comp.modelBlock + offset, value);
}

} // namespace

void DefaultNVPreamp(sNVPreamp& preamp)
{
    preamp.gain = 0x9C00;
    preamp.phantom = 0;
    preamp.pad = 0;
}

void DefaultNVPreampModel(sNVPreampModel& model)
{
    // Fields not named here keep their content, so a caller that needs a fully defined record has
    // to clear it first, as TemplateState::Channel does.
    model.param16 = kUnityGain;
    model.param19 = kUnityGain;
    model.param20 = 0x7A00;
    model.param14 = 0;
    model.param15 = 0;
    model.param18 = 0;
    model.param17 = 0;
    model.param21 = 0;
    model.param22 = 0;
    model.param13 = 0;
    model.param12 = 0;
}

void DefaultNVPEQ(sNVPEQ& peq)
{
    std::memset(static_cast<void*>(&peq), 0, sizeof peq);
    for (std::size_t band = 0; band < kNVPEQBands; ++band)
        peq.bands[band] = {kUnityGain, kPeqFrequencies[band], kPeqWidth, 0};
    peq.in = 1;
}

void DefaultNVGEQ(sNVChannel& channel)
{
    for (UWORD& gain : channel.geqGains)
        gain = kUnityGain;
    channel.geqType = 0;
    channel.geqIn = 1;
}

void InitGate(sNVGate& gate)
{
    gate.in = 0;
    gate.threshold = 0x6200;
    gate.depth = 0x9400;
    gate.attack = 12966;
    gate.release = 31584;
    gate.hold = 30840;
}

void ClearComp(sNVComp& comp)
{
    std::memset(static_cast<void*>(&comp), 0, sizeof comp);
}

bool DefaultNVComp(UBYTE compType, sNVComp& comp)
{
    // Clearing before the switch means an unknown model ends as an all-zero record. The type is
    // passed by value, so a caller may hand in comp.model without losing it here.
    ClearComp(comp);
    switch (compType) {
    case COMP_TYPE_MANUAL_PEAK:
    case COMP_TYPE_MANUAL_RMS:
        // The two manual models differ in the attack word alone.
        PutWord(comp, 0, compType == COMP_TYPE_MANUAL_PEAK ? 0x4440 : 0x553F); // attack
        PutWord(comp, 2, 0x7A8E); // release
        PutWord(comp, 4, 0x7A00); // threshold
        PutWord(comp, 6, kUnityGain); // make-up gain
        comp.modelBlock[23] = 20; // ratio
        break;
    case COMP_TYPE_OPTO:
        // No attack or release is written for this model, so bytes 0 to 3 remain zero.
        PutWord(comp, 4, 0x7200);
        PutWord(comp, 6, kUnityGain);
        comp.modelBlock[23] = 30;
        comp.modelBlock[25] = 1; // recovery state
        comp.modelBlock[26] = 1; // transient
        break;
    case COMP_TYPE_16T:
        PutWord(comp, 4, 0x7280);
        PutWord(comp, 6, kUnityGain);
        comp.modelBlock[23] = 20;
        comp.modelBlock[28] = 1; // soft knee
        break;
    case COMP_TYPE_16_VU:
        PutWord(comp, 4, 0x6EC0);
        PutWord(comp, 6, kUnityGain);
        comp.modelBlock[23] = 24;
        break;
    case COMP_TYPE_DUCKER:
        PutWord(comp, 0, 0x6833); // attack
        PutWord(comp, 2, 0x72D7); // release
        PutWord(comp, 4, 0x7900); // threshold
        PutWord(comp, 12, 0x9400); // depth
        PutWord(comp, 14, 0x7A87); // hold
        break;
    case COMP_TYPE_AMPLIFIER_76:
        PutWord(comp, 8, kUnityGain); // in gain
        PutWord(comp, 10, kUnityGain); // out gain
        PutWord(comp, 16, 1); // ratio state
        PutWord(comp, 18, 0xBC6E); // attack
        PutWord(comp, 20, 0x825F); // release
        comp.modelBlock[22] = 1; // A/B
        break;
    case COMP_TYPE_DYNA_COMP:
        PutWord(comp, 2, 0x7A32); // release
        PutWord(comp, 4, 0x7600); // threshold
        PutWord(comp, 6, kUnityGain); // signed gain
        break;
    default: BRIO_LOG_ERROR("%s Unexpected CompType:%d", "DefaultNVComp", int(compType)); return false;
    }
    // Reached by known models only, because the default case has already returned. The model byte,
    // side chain and wet level are common to them.
    comp.model = compType;
    comp.sideChain.frequency = kSideChainFrequency;
    comp.sideChain.type = kSideChainType;
    comp.carried52 = kUnityGain; // wet level
    return true;
}

void InitComp(sNVComp& comp)
{
    ClearComp(comp);
    // Gives the same record as DefaultNVComp for COMP_TYPE_MANUAL_RMS, except that the in gain at
    // offset 8 is also set to unity. A change to the RMS values there has to be repeated here.
    PutWord(comp, 0, 0x553F); // attack
    PutWord(comp, 2, 0x7A8E); // release
    PutWord(comp, 4, 0x7A00); // threshold
    PutWord(comp, 6, kUnityGain); // make-up gain
    PutWord(comp, 8, kUnityGain); // in gain
    comp.modelBlock[23] = 20; // ratio
    comp.sideChain.frequency = kSideChainFrequency;
    comp.sideChain.type = kSideChainType;
    comp.carried52 = kUnityGain; // wet level
    comp.model = COMP_TYPE_MANUAL_RMS;
}

} // namespace ProcessingDefaults
