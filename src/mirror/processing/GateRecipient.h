/*
 * Declares the recipient for gate parameters 12 to 22, with the numbering that its setter and
 * getter share. It overrides the message, defaults and value hooks of cBrioRecipient and owns the
 * notice object used when the side-chain type is set.
 */
#pragma once

#include "mirror/BrioRecipient.h"
#include "mirror/processing/SideChainFilter.h"

// DEST_GATE: the gate of every channel with its side-chain filter.
class cGateRecipient : public cBrioRecipient
{
public:
    enum eParam : UBYTE {
        PARAM_GATE_IN = 12,
        PARAM_GATE_NOTICE = 13, // informed, never stored
        PARAM_GATE_THRESHOLD = 14,
        PARAM_GATE_DEPTH = 15,
        PARAM_GATE_ATTACK = 16,
        PARAM_GATE_RELEASE = 17,
        PARAM_GATE_HOLD = 18,
        PARAM_GATE_SC_SOURCE = 19, // the route lives in DEST_ROUTER
        PARAM_GATE_SC_FREQUENCY = 20,
        PARAM_GATE_SC_TYPE = 21,
        PARAM_GATE_SC_IN = 22,
    };
    // One more than the highest parameter, 22, so the number itself can serve as an index. Raise
    // it when adding a parameter at the end.
    static constexpr std::size_t kParams = 23;
    static constexpr std::size_t kIndices = 256;

    explicit cGateRecipient(cNVData* nvData);

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    void InitDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;

private:
    SideChainFilter::cFrequencyNotice mFrequencyNotice;
};
