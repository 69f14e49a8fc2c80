#pragma once

#include "mirror/BrioRecipient.h"

#include <cstdint>

// Destination 21: PAFL monitoring, the external input, the signal generator and the
// global tap tempo, held in the global settings and the monitor setting word.
class cMonitorRecipient : public cBrioRecipient
{
public:
    enum eMonitorParam : UBYTE {
        PARAM_MONITOR_PAFL_CHANNEL = 12,
        PARAM_MONITOR_PAFL_DCA = 13,
        PARAM_MONITOR_PAFL_ADDITIVE = 14,
        PARAM_MONITOR_SELECT_FOLLOWS_PAFL = 15,
        PARAM_MONITOR_MAIN_TO_PAFL = 16,
        PARAM_MONITOR_PAFL_FOLLOWS_MIX = 17,
        PARAM_MONITOR_OUTPUT_AFL = 18,
        PARAM_MONITOR_INPUT_AFL = 19,
        PARAM_MONITOR_INPUT_OVERRIDES_MIX = 20,
        PARAM_MONITOR_EXT_IN_TRIM = 22,
        PARAM_MONITOR_EXT_IN_MUTE = 23,
        PARAM_MONITOR_PAFL_OUTPUT_TRIM = 24,
        PARAM_MONITOR_PAFL_TRIM = 25,
        PARAM_MONITOR_SIGGEN_TYPE = 27,
        PARAM_MONITOR_SIGGEN_FREQUENCY = 28,
        PARAM_MONITOR_SIGGEN_LEVEL = 29,
        PARAM_MONITOR_SIGGEN_MUTE = 30,
        PARAM_MONITOR_TAP_TEMPO = 34,
    };
    static constexpr std::size_t kParams = 35;
    static constexpr std::size_t kIndices = 256;

    explicit cMonitorRecipient(cNVData* nvData);
    ~cMonitorRecipient() override;

    // The decoded road.
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    const char* GetName() const override;
    void InitDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    std::uint64_t GetParamRange(UBYTE param, UWORD mix, UWORD channel) override;
    bool IsLowDataParam(UBYTE param) const override;

private:
    // The bit of global settings byte 24 that a PAFL switch (14-20) lives in.
    static int SwitchBit(UBYTE param);
};
