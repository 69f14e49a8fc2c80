#pragma once

#include "mirror/BrioRecipient.h"

struct sNVChannel;

// DEST_GEQ: the 31-band graphic EQ of every channel; the band is the mix byte.
class cGEQRecipient : public cBrioRecipient
{
public:
    enum eParam : UBYTE {
        PARAM_GEQ_IN = 12,
        PARAM_GEQ_TYPE = 13,
        PARAM_GEQ_BAND_GAIN = 14, // band = mix 0 to 30
    };
    static constexpr std::size_t kParams = 15;
    static constexpr std::size_t kIndices = 256;

    explicit cGEQRecipient(cNVData* nvData);

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    void InitDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;

    // The GEQ of a channel as a reset leaves it: flat, type 0, in.
    static void DefaultNVGEQ(sNVChannel& channel);
};
