/*
 * Stores and returns the graphic EQ of each channel: a switch, a type and one gain per band. The
 * setter and getter check the parameter, then the channel and state, and for a band gain also the
 * band, which arrives in the mix byte. InitDefaults resets the channels with its own values, while
 * DefaultNVGEQ passes a single channel to the shared processing defaults.
 */
#include "mirror/processing/GEQRecipient.h"

#include "core/Logger.h"
#include "state/records/NVData.h"
#include "state/live/ProcessingDefaults.h"

cGEQRecipient::cGEQRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

const char* cGEQRecipient::GetName() const
{
    return "cGEQRecipient";
}

void cGEQRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    ReceiveDirect(message, sender);
}

// InitDefaults does not call this, so a change to the shared defaults does not reach it.
void cGEQRecipient::DefaultNVGEQ(sNVChannel& channel)
{
    ProcessingDefaults::DefaultNVGEQ(channel);
}

void cGEQRecipient::InitDefaults()
{
    if (!State())
        return;
    for (sNVChannel& c : State()->channels) {
        // A band at rest holds unity gain, not zero, so clearing the memory would not give a flat
        // EQ.
        for (UWORD& gain : c.geqGains)
            gain = ProcessingDefaults::kUnityGain;
        c.geqIn = 0;
        c.geqType = 0;
    }
}

bool cGEQRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void*)
{
    if (param < PARAM_GEQ_IN || param > PARAM_GEQ_BAND_GAIN) {
        BRIO_LOG_ERROR("cGEQRecipient::EntrypointMessage PARAM_GEQ_TYPE Unknown Param:%d", int(param));
        return false;
    }
    if (channel >= kNVChannelCount || !State()) {
        BRIO_LOG_ERROR("%s::%s Channel out of range:%d", GetName(), "SetNVValueForParam", int(channel));
        return false;
    }
    sNVChannel& c = State()->channels[channel];
    switch (param) {
    // Compared with zero rather than cast: 256 switches the EQ in, whereas a cast to UBYTE would
    // turn it into 0.
    case PARAM_GEQ_IN: c.geqIn = value != 0 ? 1 : 0; break;
    case PARAM_GEQ_TYPE: c.geqType = UBYTE(value); break;
    default:
        // The mix byte counts only for band gains; the switch and type ignore it. With 31 bands,
        // mix 30 is the last one accepted, and 31 is refused before anything is written.
        if (mix >= kNVGeqBands) {
            BRIO_LOG_ERROR("%s::%s Band out of range:%d", GetName(), "SetNVValueForParam", int(mix));
            return false;
        }
        c.geqGains[mix] = UWORD(value);
        break;
    }
    return true;
}

ULONG cGEQRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void**) const
{
    if (param < PARAM_GEQ_IN || param > PARAM_GEQ_BAND_GAIN) {
        BRIO_LOG_ERROR("cGEQRecipient::%s Unhandled Param:%d", "GetNVValueForParam", int(param));
        // Wider than any 16-bit gain, so an unknown parameter can be told from a value; a bad
        // channel or band reads as 0.
        return 0xFFFFFFFF;
    }
    if (channel >= kNVChannelCount || !State()) {
        BRIO_LOG_ERROR("%s::%s Channel out of range:%d", GetName(), "GetNVValueForParam", int(channel));
        return 0;
    }
    const sNVChannel& c = State()->channels[channel];
    switch (param) {
    case PARAM_GEQ_IN: return c.geqIn;
    case PARAM_GEQ_TYPE: return c.geqType;
    default:
        if (mix >= kNVGeqBands) {
            BRIO_LOG_ERROR("%s::%s Band out of range:%d", GetName(), "GetNVValueForParam", int(mix));
            return 0;
        }
        return c.geqGains[mix];
    }
}
