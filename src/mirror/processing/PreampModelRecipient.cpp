/*
 * Gives access to each channel's preamp-model record by parameter number. FieldOf turns a number
 * into an offset and a width, and the setter and getter use that to copy one byte or one word, so
 * adding a field means changing only that table. Writing is limited to channels whose type has a
 * preamp model and excludes the read-only parameter, while reading checks only the channel range
 * and the field.
 */
#include "mirror/processing/PreampModelRecipient.h"

#include "core/Logger.h"
#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"
#include "state/records/NVData.h"

#include <cstddef>
#include <cstring>

namespace {

// Where a parameter lives in the record: a byte or a word at an offset.
struct sModelField
{
    // The defaults describe no field, so an empty sModelField serves as the refusal.
    bool valid = false;
    bool word = false;
    std::size_t offset = 0;
};

// The second value marks a word: 16, 19 and 20 are two bytes wide and the rest one. It must match
// the member's type, or a write would spill into the next field or leave half of its own
// unchanged.
sModelField FieldOf(UBYTE param)
{
    switch (param) {
    case 12: return {true, false, offsetof(sNVPreampModel, param12)};
    case 13: return {true, false, offsetof(sNVPreampModel, param13)};
    case 14: return {true, false, offsetof(sNVPreampModel, param14)};
    case 15: return {true, false, offsetof(sNVPreampModel, param15)};
    case 16: return {true, true, offsetof(sNVPreampModel, param16)};
    case 17: return {true, false, offsetof(sNVPreampModel, param17)};
    case 18: return {true, false, offsetof(sNVPreampModel, param18)};
    case 19: return {true, true, offsetof(sNVPreampModel, param19)};
    case 20: return {true, true, offsetof(sNVPreampModel, param20)};
    case 21: return {true, false, offsetof(sNVPreampModel, param21)};
    case 22: return {true, false, offsetof(sNVPreampModel, param22)};
    default: return {};
    }
}

// The input whose valve model starts in the second mode.
constexpr unsigned kSecondModeInput = 14;

} // namespace

cPreampModelRecipient::cPreampModelRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

const char* cPreampModelRecipient::GetName() const
{
    return "cPreampModelRecipient";
}

void cPreampModelRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    ReceiveDecoded(message, sender);
}

void cPreampModelRecipient::InitDefaults()
{
    if (!State())
        return;
    // Covers input channels only and sets five of the parameters; the others keep what the record
    // already holds.
    for (unsigned channel = 0; channel < kNVInputCount; ++channel) {
        sNVPreampModel& model = State()->channels[channel].preampModel;
        model.param12 = 0;
        model.param22 = 0;
        model.param20 = 0x6800;
        model.param21 = 0;
        // Counted from zero, so index 14 is the fifteenth input; it gets 2 and the others 0.
        model.param13 = channel == kSecondModeInput ? 2 : 0;
    }
}

bool cPreampModelRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    // Only channels with a preamp model; numbers past the state are invalid channels.
    if (!ChannelTypeHasFlag(GetChannelType(channel), CH_FLAG_PREAMP_MODEL) || channel >= kNVChannelCount || !State())
        return false;
    // The read-only parameter is turned into an invalid field here, so a write to it is logged and
    // refused like an unknown number. The getter makes no such exception.
    const sModelField field = param == PARAM_PREMODEL_READ_ONLY ? sModelField {} : FieldOf(param);
    if (!field.valid) {
        BRIO_LOG_ERROR("cPreampModelRecipient::%s Unhandled Param:%d", "SetNVValueForParam", int(param));
        return false;
    }
    auto* bytes = reinterpret_cast<UBYTE*>(&State()->channels[channel].preampModel) + field.offset;
    if (field.word) {
        const UWORD word = UWORD(value);
        // The copy goes through memcpy because the target is a plain byte pointer; this avoids
        // assuming word alignment or breaking aliasing rules.
        std::memcpy(bytes, &word, sizeof word);
    } else {
        *bytes = UBYTE(value);
    }
    return true;
}

ULONG cPreampModelRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    // The channel type is not tested here, so a channel without a preamp model returns what its
    // record contains.
    if (channel >= kNVChannelCount || !State()) {
        BRIO_LOG_ERROR("%s::%s Channel out of range:%d", GetName(), "GetNVValueForParam", int(channel));
        return 0;
    }
    const sModelField field = FieldOf(param);
    if (!field.valid) {
        BRIO_LOG_ERROR("cPreampModelRecipient::%s Unhandled Param:%d", "GetNVValueForParam", int(param));
        return 0;
    }
    const auto* bytes = reinterpret_cast<const UBYTE*>(&State()->channels[channel].preampModel) + field.offset;
    // Bytes are widened on return; words are copied out the same way the setter copied them in, so
    // a value such as 0x6800 comes back unchanged.
    if (!field.word)
        return *bytes;
    UWORD word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}
