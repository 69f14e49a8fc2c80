/*
 * Holds the gate settings of each channel in the NV state and translates between parameter numbers
 * and record fields. Messages go to the base class's ReceiveDirect, while the setter and getter
 * below carry the mapping, so their two switches must stay in step. Both check the parameter
 * first, then the channel and the state, and log what they refuse. The side-chain type is the one
 * field written through the frequency notice instead of a plain assignment.
 */
#include "mirror/processing/GateRecipient.h"

#include "core/Logger.h"
#include "state/records/NVData.h"
#include "state/live/ProcessingDefaults.h"

cGateRecipient::cGateRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
    , mFrequencyNotice(DEST_GATE, PARAM_GATE_SC_FREQUENCY)
{}

const char* cGateRecipient::GetName() const
{
    return "cGateRecipient";
}

void cGateRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    ReceiveDirect(message, sender);
}

void cGateRecipient::InitDefaults()
{
    // Without a state there is nothing to fill, so defaults are skipped silently.
    if (!State())
        return;
    for (sNVChannel& c : State()->channels)
        ProcessingDefaults::InitGate(c.gate);
}

bool cGateRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    if (param < PARAM_GATE_IN || param > PARAM_GATE_SC_IN) {
        BRIO_LOG_ERROR("cGateRecipient::%s Unhandled Param:%d", "SetNVValueForParam", int(param));
        return false;
    }
    if (channel >= kNVChannelCount || !State()) {
        BRIO_LOG_ERROR("%s::%s Channel out of range:%d", GetName(), "SetNVValueForParam", int(channel));
        return false;
    }
    // Formed only after both guards, because the channel indexes the array directly.
    sNVGate& gate = State()->channels[channel].gate;
    switch (param) {
    case PARAM_GATE_IN: gate.in = UBYTE(value); break;
    case PARAM_GATE_THRESHOLD: gate.threshold = UWORD(value); break;
    case PARAM_GATE_DEPTH: gate.depth = UWORD(value); break;
    case PARAM_GATE_ATTACK: gate.attack = UWORD(value); break;
    case PARAM_GATE_RELEASE: gate.release = UWORD(value); break;
    case PARAM_GATE_HOLD: gate.hold = UWORD(value); break;
    case PARAM_GATE_SC_FREQUENCY: gate.sideChain.frequency = UWORD(value); break;
    // The notice gets the whole side-chain record and this recipient, not just the type field.
    case PARAM_GATE_SC_TYPE: mFrequencyNotice.SetType(*this, gate.sideChain, value, UBYTE(channel)); break;
    case PARAM_GATE_SC_IN: gate.sideChain.in = UBYTE(value); break;
    default: break; // the notice and the side-chain source store nothing
    }
    // Parameters 13 and 19 also end here: they are accepted although no field changes.
    return true;
}

ULONG cGateRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    // Reading is stricter than writing: 13 and 19 lie inside the range but have no field to
    // return, so they are refused with 0.
    const bool stored = param >= PARAM_GATE_IN && param <= PARAM_GATE_SC_IN && param != PARAM_GATE_NOTICE
        && param != PARAM_GATE_SC_SOURCE;
    if (!stored) {
        BRIO_LOG_ERROR("cGateRecipient::%s Unhandled Param:%d", "GetNVValueForParam", int(param));
        return 0;
    }
    if (channel >= kNVChannelCount || !State()) {
        BRIO_LOG_ERROR("%s::%s Channel out of range:%d", GetName(), "GetNVValueForParam", int(channel));
        return 0;
    }
    const sNVGate& gate = State()->channels[channel].gate;
    switch (param) {
    case PARAM_GATE_IN: return gate.in;
    case PARAM_GATE_THRESHOLD: return gate.threshold;
    case PARAM_GATE_DEPTH: return gate.depth;
    case PARAM_GATE_ATTACK: return gate.attack;
    case PARAM_GATE_RELEASE: return gate.release;
    case PARAM_GATE_HOLD: return gate.hold;
    case PARAM_GATE_SC_FREQUENCY: return gate.sideChain.frequency;
    case PARAM_GATE_SC_TYPE: return gate.sideChain.type;
    // Only PARAM_GATE_SC_IN can reach the default, since the test above has turned away the other
    // unlisted numbers.
    default: return gate.sideChain.in;
    }
}
