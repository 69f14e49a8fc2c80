#pragma once

#include "mirror/BrioRecipient.h"

// Destination 33: the assignments of the 32 soft rotaries (their four assignment
// bytes; names and the other fields come with recalls and defaults).
class cSoftRotaryRecipient : public cBrioRecipient
{
public:
    static constexpr UBYTE PARAM_SOFTROTARY_ASSIGN = 14;
    static constexpr std::size_t kParams = 17;
    static constexpr std::size_t kIndices = 256;
    static constexpr UBYTE kRotaries = 32;
    // The assignment bytes are bytes 4 to 7.
    static constexpr ULONG kAssignMessageLength = 8;

    explicit cSoftRotaryRecipient(cNVData* nvData);
    ~cSoftRotaryRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    // Parameter 14 points data at the rotary's record (null for a rotary of 32 or
    // more); every parameter answers 0.
    ULONG GetNVValueForParam(UWORD rotary, UBYTE mix, UBYTE param, const void** data) const override;
    void NVUpdate(cBrioMessage& message) override;

    static const char* SoftRotaryTypeStringFromType(UBYTE type);
};
