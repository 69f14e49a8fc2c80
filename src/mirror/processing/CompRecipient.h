#pragma once

#include "mirror/BrioRecipient.h"
#include "mirror/processing/SideChainFilter.h"

struct sNVComp;

// DEST_COMP: the compressor of every channel. The first 48 bytes of the record mean
// different things per compressor model; a parameter is stored only for the models
// that have it, clamped to its range, and a change of model resets the record.
class cCompRecipient : public cBrioRecipient
{
public:
    enum eParam : UBYTE {
        PARAM_COMP_IN = 12,
        PARAM_COMP_MODEL = 13,
        PARAM_COMP_THRESHOLD = 14,
        PARAM_COMP_RATIO = 15,
        PARAM_COMP_MAKEUP_GAIN = 16,
        PARAM_COMP_ATTACK = 17,
        PARAM_COMP_RELEASE = 18,
        PARAM_COMP_SOFT_KNEE = 19,
        PARAM_COMP_OPTO_ATTACK_STATE = 20,
        PARAM_COMP_OPTO_RECOVERY_STATE = 21,
        PARAM_COMP_OPTO_BURN = 22,
        PARAM_COMP_OPTO_TRANSIENT = 23,
        PARAM_COMP_DUCKER_ATTACK = 24,
        PARAM_COMP_DUCKER_RELEASE = 25,
        PARAM_COMP_DUCKER_THRESHOLD = 26,
        PARAM_COMP_DUCKER_DEPTH = 27,
        PARAM_COMP_DUCKER_HOLD = 28,
        PARAM_COMP_76_RATIO_STATE = 29,
        PARAM_COMP_76_ATTACK = 30,
        PARAM_COMP_76_RELEASE = 31,
        PARAM_COMP_AB_STATE = 32,
        PARAM_COMP_IN_GAIN = 33,
        PARAM_COMP_OUT_GAIN = 34,
        PARAM_COMP_SIGNED_GAIN = 35,
        PARAM_COMP_DYNA_DETECTOR = 36,
        PARAM_COMP_DYNA_THRESHOLD = 37,
        PARAM_COMP_DYNA_RELEASE = 38,
        PARAM_COMP_R37 = 39,
        PARAM_COMP_LEVEL_AMP_LIMIT = 40,
        PARAM_COMP_LEVEL_AMP_PEAK = 41,
        PARAM_COMP_SC_SOURCE = 42, // the route lives in DEST_ROUTER
        PARAM_COMP_SC_FREQUENCY = 43,
        PARAM_COMP_SC_TYPE = 44,
        PARAM_COMP_SC_IN = 45,
        PARAM_COMP_PARALLEL_IN = 46,
        PARAM_COMP_DRY_LEVEL = 47,
        PARAM_COMP_WET_LEVEL = 48,
    };
    static constexpr std::size_t kParams = 49;
    static constexpr std::size_t kIndices = 256;
    static constexpr UBYTE kMaxBusThreshold = 120;
    static constexpr UBYTE kMaxRatio = 40;

    // Which parameters each model 0 to 9 has: four bytes of capability bits.
    static const UBYTE CompTypeCapabilities[NUMBER_OF_COMP_TYPES][4];

    explicit cCompRecipient(cNVData* nvData);

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    void InitDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // Minimum in the low 32 bits, maximum in the high 32; for 16 to 18 mix is the model.
    std::uint64_t GetParamRange(UBYTE param, UWORD mix, UWORD channel) override;

    // The reset record of a model 0 to 7; any other model is logged and leaves the
    // record all zero.
    static void DefaultNVComp(UBYTE compType, sNVComp& comp);

private:
    void SelectModel(sNVComp& comp, UBYTE model);
    // The parameters 17 to 41 whose storage depends on the model's capabilities.
    void SetModelParam(sNVComp& comp, ULONG value, UBYTE param);

    SideChainFilter::cFrequencyNotice mFrequencyNotice;
};
