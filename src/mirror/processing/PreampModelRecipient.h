/*
 * Gives the valve preamp model its own parameter numbers and overrides the recipient base's hooks
 * for messages, defaults, writing and reading.
 */
#pragma once

#include "mirror/BrioRecipient.h"

struct sNVPreampModel;

// DEST_PREMODEL: the valve preamp model of the channels that have one.
class cPreampModelRecipient : public cBrioRecipient
{
public:
    enum eParam : UBYTE {
        PARAM_PREMODEL_VALVE_IN = 12,
        PARAM_PREMODEL_MODE = 13,
        PARAM_PREMODEL_READ_ONLY = 19,
        PARAM_PREMODEL_VALVE_TRIM = 20, // 0x6800 to 0x8C00
        PARAM_PREMODEL_VALVE_TYPE = 21,
        PARAM_PREMODEL_VALVE_DRIVE = 22, // 0 to 255
    };
    // One more than the highest parameter, 22, so a count of this size covers the numbers 0 to 22;
    // a parameter added above them has to raise it.
    static constexpr std::size_t kParams = 23;
    static constexpr std::size_t kIndices = 256;

    explicit cPreampModelRecipient(cNVData* nvData);

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    void InitDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
};
