/*
 * Stores the four assignment bytes of a soft rotary in the console state, then informs the
 * subscribers. The record is read back through GetNVValueForParam, and the type names come from a
 * fixed table.
 */
#include "mirror/surface/SoftRotaryRecipient.h"

#include "core/Logger.h"
#include "mirror/NameTable.h"
#include "state/live/LiveState.h"

namespace {

// Indexed by type number, so entries must keep their positions.
constexpr std::array<const char*, 17> kRotaryTypeNames = {"Unassigned", "Main Level Fader", "DCA Level Fader",
    "Send Level Fader", "Pan", "Gate", "Compressor", "Preamp", "HPF Frequency", "PEQ Band", "AMM Priority",
    "Preamp Model", "MIDI CC Absolute", "MIDI CC Relative", "FX Param", "MIDI Program Change", "PAFL Listen Level"};

} // namespace

cSoftRotaryRecipient::cSoftRotaryRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cSoftRotaryRecipient::~cSoftRotaryRecipient() = default;

void cSoftRotaryRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    // The length is tested before the parameter byte is read, so a message too short to hold one
    // is ignored without a log entry.
    if (message.mType != Ov_MT_PARAM || message.GetLength() <= PARAM_BYTE_PARAM
        || message[PARAM_BYTE_PARAM] != PARAM_SOFTROTARY_ASSIGN)
        return;
    if (message.GetLength() < kAssignMessageLength) {
        BRIO_LOG_ERROR("cSoftRotaryRecipient::%s Unexpected Length:%u", "EntrypointMessage", message.GetLength());
        return;
    }
    const UBYTE rotary = message[PARAM_BYTE_CHANNEL];
    sNVData* state = State();
    if (rotary >= kRotaries || !state) {
        BRIO_LOG_ERROR("cSoftRotaryRecipient::%s Invalid Rotary:%d", "EntrypointMessage", int(rotary));
        return;
    }
    // Message bytes 4 to 7 become assignment 0 to 3; the rest of the record keeps its contents.
    for (ULONG i = 0; i < 4; ++i)
        state->softRotaries[rotary].assignment[i] = message[PARAM_BYTE_MIX + i];
    Inform(message, sender);
}

ULONG cSoftRotaryRecipient::GetNVValueForParam(UWORD rotary, UBYTE, UBYTE param, const void** data) const
{
    if (param == PARAM_SOFTROTARY_ASSIGN && data) {
        // Points into the state, so the caller sees later changes; without a state the result is
        // null.
        const sNVData* state = State();
        *data = state && rotary < kRotaries ? &state->softRotaries[rotary] : nullptr;
    }
    return 0;
}

void cSoftRotaryRecipient::NVUpdate(cBrioMessage&) {}

const char* cSoftRotaryRecipient::SoftRotaryTypeStringFromType(UBYTE type)
{
    return NameAt(kRotaryTypeNames, type, "SoftRotaryTypeStringFromType");
}
