#pragma once

#include "mirror/BrioRecipient.h"

// DEST_DELAY: the delay of every channel and the PAFL delay time.
class cDelayRecipient : public cBrioRecipient
{
public:
    enum eParam : UBYTE {
        PARAM_DELAY_IN = 12,
        PARAM_DELAY_TIME = 13,
        PARAM_DELAY_PAFL_TIME = 14, // low-data: the ULONG value, channel 0
    };
    static constexpr std::size_t kParams = 15;
    static constexpr std::size_t kIndices = 256;

    explicit cDelayRecipient(cNVData* nvData);

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    bool IsLowDataParam(UBYTE param) const override;
    void InitDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
};
