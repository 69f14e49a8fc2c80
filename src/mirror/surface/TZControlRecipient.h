#pragma once

#include "mirror/BrioRecipient.h"

#include <map>

// Destination 54: the slots of the six control tabs.
class cTZControlRecipient : public cBrioRecipient
{
public:
    static constexpr UBYTE PARAM_TZCONTROL_SETUP_ASSIGN_TO_SLOT = 12;
    static constexpr UBYTE PARAM_TZCONTROL_SETUP_13 = 13;
    static constexpr std::size_t kParams = 14;
    static constexpr std::size_t kIndices = 256;
    static constexpr UBYTE kTabs = 6;
    static constexpr UBYTE kSlots = 48;
    // The slot assignment payload ends at byte 10.
    static constexpr ULONG kAssignMessageLength = 11;

    explicit cTZControlRecipient(cNVData* nvData);
    ~cTZControlRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    // 0 for every parameter.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void NVUpdate(cBrioMessage& message) override;

private:
    void AssignToSlot(const cBrioMessage& message);
};

// The names of the control types, built during static initialisation.
extern const std::map<UBYTE, const char*> ControlTypeNames;
