/*
 * Stores the four-band EQ of each channel and maps parameters 12 to 26 onto it through one table.
 * Setter and getter look up the band and field in kParamTable, so a parameter's meaning is defined
 * in a single place, and InitDefaults walks the same numbers through the setter. Choosing a pass
 * filter on an outer band also sends a flat-gain notice. At the check stage of an NV update,
 * records that fail PEQIsValid are replaced by defaults.
 */
#include "mirror/processing/PEQRecipient.h"

#include "core/Logger.h"
#include "state/records/NVData.h"
#include "state/live/ProcessingDefaults.h"

namespace {

// What a parameter addresses: a band (0 to 3) and which field of it, or the EQ in.
enum eBandField { FIELD_GAIN, FIELD_FREQUENCY, FIELD_WIDTH, FIELD_TYPE, FIELD_EQ_IN };

struct sPEQParam
{
    // For the EQ in switch the band is only a filler of 0; it keeps the band lookup valid although
    // that field is not in a band.
    unsigned band;
    eBandField field;
};

// Parameters 12 to 26 in order.
constexpr sPEQParam kParamTable[] = {
    {0, FIELD_GAIN},
    {0, FIELD_FREQUENCY},
    {0, FIELD_WIDTH},
    {0, FIELD_TYPE},
    {1, FIELD_GAIN},
    {1, FIELD_FREQUENCY},
    {1, FIELD_WIDTH},
    {2, FIELD_GAIN},
    {2, FIELD_FREQUENCY},
    {2, FIELD_WIDTH},
    {3, FIELD_GAIN},
    {3, FIELD_FREQUENCY},
    {3, FIELD_WIDTH},
    {3, FIELD_TYPE},
    {0, FIELD_EQ_IN},
};
constexpr UBYTE kFirstParam = cPEQRecipient::PARAM_PEQ_BAND1_GAIN;
constexpr UBYTE kLastParam = cPEQRecipient::PARAM_PEQ_IN;
// 26 - 12 + 1 gives 15 entries. A parameter added without a table row stops the build instead of
// shifting the lookups.
static_assert(std::size(kParamTable) == kLastParam - kFirstParam + 1);

// A non-zero byte 48 marks a record the console never writes.
constexpr UBYTE kPEQValidMarker = 0;

} // namespace

cPEQRecipient::cPEQRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

const char* cPEQRecipient::GetName() const
{
    return "cPEQRecipient";
}

void cPEQRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    ReceiveDirect(message, sender);
}

void cPEQRecipient::InitDefaults()
{
    // Listed in the order of kParamTable, so the first four are gain, frequency, width and type of
    // the first band.
    static constexpr UWORD kInitValues[]
        = {0x8000, 0x4797, 0x10, 0, 0x8000, 0x6811, 0x10, 0x8000, 0xA72E, 0x10, 0x8000, 0xCB30, 0x10, 0, 0};
    static_assert(std::size(kInitValues) == std::size(kParamTable));
    for (UWORD channel = 0; channel < kNVChannelCount; ++channel) {
        // Going through the setter applies its checks and conversions. Both type values are 0, a
        // bell, so no flat-gain notice is sent from here.
        for (UBYTE i = 0; i < std::size(kInitValues); ++i)
            SetNVValueForParam(kInitValues[i], channel, 0, UBYTE(kFirstParam + i), nullptr);
    }
}

bool cPEQRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    if (param < kFirstParam || param > kLastParam) {
        BRIO_LOG_ERROR("cPEQRecipient::%s Unhandled Param:%d", "SetNVValueForParam", int(param));
        return false;
    }
    if (channel >= kNVChannelCount || !State()) {
        BRIO_LOG_ERROR("%s::%s Channel out of range:%d", GetName(), "SetNVValueForParam", int(channel));
        return false;
    }
    sNVPEQ& peq = State()->channels[channel].peq;
    // Parameter 20 gives row 8, which is the frequency of band index 2, the third band.
    const sPEQParam& target = kParamTable[param - kFirstParam];
    sNVPEQBand& band = peq.bands[target.band];
    switch (target.field) {
    case FIELD_GAIN: band.gain = UWORD(value); break;
    case FIELD_FREQUENCY: band.frequency = UWORD(value); break;
    case FIELD_WIDTH: band.width = UBYTE(value); break;
    case FIELD_TYPE: band.type = UBYTE(value); break;
    // Any non-zero value is stored as 1, so the getter returns just 0 or 1.
    case FIELD_EQ_IN: peq.in = value != 0 ? 1 : 0; break;
    }
    // Checked after the store, on the type as kept in the byte. Only the first band's high-pass
    // and the last band's low-pass trigger the notice; shelves and bells use their gain.
    if (param == PARAM_PEQ_BAND1_TYPE && band.type == PEQ_TYPE_HIGH_PASS)
        InformFlatGain(PARAM_PEQ_BAND1_GAIN, UBYTE(channel));
    else if (param == PARAM_PEQ_BAND4_TYPE && band.type == PEQ_TYPE_LOW_PASS)
        InformFlatGain(PARAM_PEQ_BAND4_GAIN, UBYTE(channel));
    return true;
}

// Builds the message that a gain change would have, but hands it only to Inform and never to the
// setter. The getter therefore still returns the old gain, ready for when the band becomes a bell
// or shelf again.
void cPEQRecipient::InformFlatGain(UBYTE gainParam, UBYTE channel)
{
    cBrioMessage notice(kParamMessageLength, Ov_MT_PARAM);
    notice[PARAM_BYTE_DEST_AGAIN] = DEST_PEQ;
    notice[PARAM_BYTE_DEST] = DEST_PEQ;
    notice[PARAM_BYTE_PARAM] = gainParam;
    notice[PARAM_BYTE_CHANNEL] = channel;
    notice[PARAM_BYTE_MIX] = 0;
    notice.WriteUWORD(PARAM_BYTE_VALUE_LO, ProcessingDefaults::kUnityGain);
    Inform(notice, nullptr);
}

ULONG cPEQRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    if (param < kFirstParam || param > kLastParam) {
        BRIO_LOG_ERROR("cPEQRecipient::%s Unhandled Param:%d", "GetNVValueForParam", int(param));
        return 0;
    }
    if (channel >= kNVChannelCount || !State()) {
        BRIO_LOG_ERROR("%s::%s Channel out of range:%d", GetName(), "GetNVValueForParam", int(channel));
        return 0;
    }
    const sNVPEQ& peq = State()->channels[channel].peq;
    const sPEQParam& target = kParamTable[param - kFirstParam];
    const sNVPEQBand& band = peq.bands[target.band];
    switch (target.field) {
    case FIELD_GAIN: return band.gain;
    case FIELD_FREQUENCY: return band.frequency;
    case FIELD_WIDTH: return band.width;
    case FIELD_TYPE: return band.type;
    // The switch belongs to the EQ as a whole, so it is returned after the switch statement
    // instead of from the band.
    case FIELD_EQ_IN: break;
    }
    return peq.in;
}

bool cPEQRecipient::PEQIsValid(const sNVPEQ& peq)
{
    if (peq.carried48 != kPEQValidMarker)
        return false;
    const UBYTE low = peq.bands[0].type;
    if (low != PEQ_TYPE_BELL && low != PEQ_TYPE_LOW_SHELF && low != PEQ_TYPE_HIGH_PASS)
        return false;
    // No parameter sets a type for the two middle bands, so anything but a bell cannot have come
    // from the parameter table.
    if (peq.bands[1].type != PEQ_TYPE_BELL || peq.bands[2].type != PEQ_TYPE_BELL)
        return false;
    const UBYTE high = peq.bands[3].type;
    return high == PEQ_TYPE_BELL || high == PEQ_TYPE_HIGH_SHELF || high == PEQ_TYPE_LOW_PASS;
}

void cPEQRecipient::NVUpdate(cBrioMessage& message)
{
    sNVUpdate update;
    if (!DecodeNVUpdate(message, update) || update.stage != NV_UPDATE_STAGE_CHECK || !State())
        return;
    for (sNVChannel& c : State()->channels) {
        // The whole record is handed over for defaulting, not just the offending band, so one bad
        // type also costs the channel its other band settings.
        if (!PEQIsValid(c.peq))
            ProcessingDefaults::DefaultNVPEQ(c.peq);
    }
}
