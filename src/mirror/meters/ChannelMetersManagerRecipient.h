/*
 * Declares the recipient that stores meter point settings in the live state and informs listeners
 * of them, one point at a time.
 */
#pragma once

#include "mirror/BrioRecipient.h"

#include <cstdint>

struct sNVMeterPoint;

// Destination 40: the five meter points (point = the UWORD at bytes 3 and 4).
class cChannelMetersManagerRecipient : public cBrioRecipient
{
public:
    // The level and the two settings must stay consecutive: they are tested as one range and
    // looped over from 12 to 14.
    enum eMeterParam : UBYTE {
        PARAM_METER_LEVEL = 12,
        PARAM_METER_SETTING1 = 13,
        PARAM_METER_SETTING2 = 14,
        PARAM_METER_RESTORE_DEFAULTS = 15,
    };
    static constexpr std::size_t kParams = 16;
    static constexpr std::size_t kIndices = 256;

    explicit cChannelMetersManagerRecipient(cNVData* nvData);
    ~cChannelMetersManagerRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    const char* GetName() const override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    std::uint64_t GetParamRange(UBYTE param, UWORD mix, UWORD channel) override;

private:
    void RestoreDefaults(cBrioMessage& message, cBrioObject* sender);
    static UWORD* Field(sNVMeterPoint& point, UBYTE param);

    // Reused for each value RestoreDefaults announces, so its content lasts only until the next
    // one.
    cBrioMessage mPrepared;
};
