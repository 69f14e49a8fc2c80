#pragma once

#include "mirror/BrioRecipient.h"

// DEST_HPF_LPF: the high-pass and low-pass filters of every channel.
class cHighLowPassFilterRecipient : public cBrioRecipient
{
public:
    enum eParam : UBYTE {
        PARAM_HPF_IN = 12,
        PARAM_HPF_FREQUENCY = 13,
        PARAM_HPF_SLOPE = 14, // valid 1 to 3
        PARAM_LPF_IN = 15,
        PARAM_LPF_FREQUENCY = 16,
        PARAM_LPF_TYPE = 17, // valid 1
    };
    static constexpr std::size_t kParams = 18;
    static constexpr std::size_t kIndices = 256;

    explicit cHighLowPassFilterRecipient(cNVData* nvData);

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // Stage 1: a filter with a slope or type it cannot have is put back to its reset.
    void NVUpdate(cBrioMessage& message) override;
};
