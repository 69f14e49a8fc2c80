/*
 * Keeps the strip assignments of the fader banks in the live state. A parameter message stores a
 * type and an index for one bank and strip once bounds and type have been checked, and the getter
 * hands out the address of the stored record. State() may be null; nothing is then stored, read or
 * reset.
 */
#include "mirror/mixing/LayerRecipient.h"

#include "core/Logger.h"
#include "state/live/LiveState.h"

cLayerRecipient::cLayerRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cLayerRecipient::~cLayerRecipient() = default;

const char* cLayerRecipient::GetName() const
{
    return "cLayerRecipient";
}

// The index matters for DCA strips alone: DCA index 7 passes and 8 is refused, while the other
// three known types take any index.
bool cLayerRecipient::IsStripTypeAccepted(UBYTE type, UBYTE index)
{
    switch (type) {
    case STRIP_EMPTY:
    case STRIP_CHANNEL:
    case STRIP_OTHER: return true;
    case STRIP_DCA: return index < kDcaStrips;
    default: return false;
    }
}

void cLayerRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return;
    // Tested before the fixed byte positions below are read.
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s::%s Unexpected Length:%u", GetName(), "EntrypointMessage", message.GetLength());
        return;
    }
    const UBYTE param = message[PARAM_BYTE_PARAM];
    if (param >= PARAM_LAYER_FIRST_NOTE && param <= PARAM_LAYER_LAST_NOTE) {
        Inform(message, sender);
        return;
    }
    if (param != PARAM_LAYER_STRIP_ASSIGN)
        return;
    const UBYTE strip = message[PARAM_BYTE_CHANNEL];
    const UBYTE bank = message[PARAM_BYTE_MIX];
    const UBYTE type = message[PARAM_BYTE_VALUE_LO];
    const UBYTE index = message[PARAM_BYTE_VALUE_HI];
    sNVData* state = State();
    if (state && bank < kBanks && strip < kStrips && IsStripTypeAccepted(type, index)) {
        sNVLayerStrip& record = state->layerBanks[bank].strips[strip];
        record.type = type;
        record.index = index;
    }
    Inform(message, sender);
}

// The result is 0 on success as well as on failure. A caller gets the record through data, which
// is written only once strip and bank are in range and may itself be null.
ULONG cLayerRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const
{
    if (param != PARAM_LAYER_STRIP_ASSIGN) {
        BRIO_LOG_ERROR("cLayerRecipient::GetNVValueForParam - Unhandled Param:%u", unsigned(param));
        return 0;
    }
    const sNVData* state = State();
    if (!state || mix >= kBanks || channel >= kStrips) {
        BRIO_LOG_ERROR("cLayerRecipient::GetNVValueForParam - PARAM_LAYER_STRIP_ASSIGN Invalid (Strip:%u, Bank:%u)",
            unsigned(channel), unsigned(mix));
        return 0;
    }
    if (data)
        *data = &state->layerBanks[mix].strips[channel];
    return 0;
}

void cLayerRecipient::InitDefaults()
{
    sNVData* state = State();
    if (!state)
        return;
    for (UBYTE bank = 0; bank < kBanks; ++bank) {
        for (sNVLayerStrip& strip : state->layerBanks[bank].strips) {
            strip.type = STRIP_EMPTY;
            strip.index = 0;
        }
    }
}
