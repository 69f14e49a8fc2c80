#pragma once

#include "mirror/BrioRecipient.h"

// Destination 52: the two real-time analysers (record = byte 3).
class cRTARecipient : public cBrioRecipient
{
public:
    enum eRTAParam : UBYTE {
        PARAM_RTA_STATUS = 12,
        PARAM_RTA_STEREO_MODE = 13,
        PARAM_RTA_STATUS_MIX = 17,
        PARAM_RTA_STATUS_18 = 18,
        PARAM_RTA_AVERAGE = 19,
        PARAM_RTA_MAX = 20,
        PARAM_RTA_OPACITY = 21,
        PARAM_RTA_BIAS = 22,
        PARAM_RTA_WEIGHTING = 24,
        PARAM_RTA_BAR_OR_LINE = 25,
        PARAM_RTA_PEAK_MODE = 26,
    };
    static constexpr std::size_t kParams = 28;
    static constexpr std::size_t kIndices = 256;

    explicit cRTARecipient(cNVData* nvData);
    ~cRTARecipient() override;

    // The direct road: value = bytes 5 and 6, record = byte 3, mix = byte 4.
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    const char* GetName() const override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // Informs by byte 3, the record.
    void Inform(cBrioMessage& message, cBrioObject* sender) override;

    // The two status bytes of analyser 0 or 1; false (logged) for another index.
    bool GetRTAStatus(UBYTE index, UBYTE& first, UBYTE& second) const;
};
