#pragma once

#include "mirror/BrioRecipient.h"

struct sNVAmm;

// Destination 22: the automatic mic mixer. One or two AMMs share 48 slots; each slot
// names an input channel, has a switch and a weight.
class cAMMRecipient : public cBrioRecipient
{
public:
    enum eAMMParam : UBYTE {
        PARAM_AUTO_MIC_MIXER_BYPASS = 12,
        PARAM_AUTO_MIC_MIXER_ASSIGN = 13,
        PARAM_AUTO_MIC_MIXER_UNASSIGN = 14,
        PARAM_AUTO_MIC_MIXER_COUNT = 15,
        PARAM_AUTO_MIC_MIXER_SLOT_SWITCH = 16,
        PARAM_AUTO_MIC_MIXER_SLOT_WEIGHT = 17,
        PARAM_AUTO_MIC_MIXER_HPF = 18,
        PARAM_AUTO_MIC_MIXER_LPF = 19,
        PARAM_AUTO_MIC_MIXER_SWITCH = 20,
        PARAM_AUTO_MIC_MIXER_LAST = 27,
    };
    static constexpr std::size_t kParams = 28;
    static constexpr std::size_t kIndices = 256;
    static constexpr unsigned kSlots = 48;
    static constexpr unsigned kMaxAmms = 2;
    static constexpr UWORD kUnassignedWeight = 0x8000;
    static constexpr UWORD kHpfMin = 10699;
    static constexpr UWORD kHpfMax = 47406;
    static constexpr UWORD kLpfMin = 22611;
    static constexpr UWORD kLpfMax = 56622;

    explicit cAMMRecipient(cNVData* nvData);
    ~cAMMRecipient() override;

    // The decoded road; the slot is the channel argument.
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    const char* GetName() const override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    bool IsLowDataParam(UBYTE param) const override;

    static void DefaultNVAMM(sNVAmm& amm);

private:
    void SetCount(sNVAmm& amm, ULONG count);
    static void ClearSlot(sNVAmm& amm, unsigned slot);
};
