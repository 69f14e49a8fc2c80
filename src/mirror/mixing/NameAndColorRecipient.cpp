/*
 * Stores the names and colours that arrive as parameter messages and hands out pointers to the
 * stored records. EntrypointMessage checks the length, copies the payload into a local buffer and
 * passes it to SetNVValueForParam, which finds the record through GetNamePointer or
 * GetColorPointer; subscribers hear of it only if the parameter was recognised. The records live
 * in the shared live state, except MIDI strip names, which are fetched from the MIDI recipient at
 * each call. Without a state the lookups in it give null and nothing is written there.
 */
#include "mirror/mixing/NameAndColorRecipient.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "mirror/surface/MidiRecipient.h"
#include "state/records/ChannelTable.h"
#include "state/live/LiveState.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr ULONG kNamePayloadAt = kParamMessageLength;

// State entries whose channel has no type in the table keep their colour: InitDefaults skips them
// and the colour setter ignores them.
bool ChannelInTable(UWORD index)
{
    return index < kNVChannelCount && GetChannelType(index) != CH_TYPE_INVALID;
}

void ClearColour(sNVColour& colour)
{
    colour.value = 0;
    colour.index = 0;
}

} // namespace

cNameAndColorRecipient::cNameAndColorRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cNameAndColorRecipient::~cNameAndColorRecipient() = default;

const char* cNameAndColorRecipient::GetName() const
{
    return "cNameAndColorRecipient";
}

void cNameAndColorRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return;
    const ULONG length = message.GetLength();
    if (length < kParamMessageLength) {
        BRIO_LOG_ERROR("%s::%s Unexpected Length:%u", GetName(), "EntrypointMessage", length);
        return;
    }
    const UBYTE param = message[PARAM_BYTE_PARAM];
    // The length test above keeps this unsigned subtraction from wrapping. A message of exactly
    // kParamMessageLength leaves a payload of 0, so data stays null and the name or colour is
    // cleared.
    const ULONG payload = length - kNamePayloadAt;
    // The record handed on never reaches past the message: a name is copied into a
    // terminated buffer, a colour must be whole.
    char name[kNVShortNameLength + 1] = {};
    UBYTE colour[sNVColour::kPackedSize] = {};
    const void* data = nullptr;
    if (payload > 0) {
        if (param == PARAM_NAMECOLOUR_COLOUR) {
            if (payload < sNVColour::kPackedSize) {
                BRIO_LOG_ERROR("%s::%s - colour of %u bytes dropped", GetName(), "EntrypointMessage", payload);
                return;
            }
            std::memcpy(colour, message.GetData() + kNamePayloadAt, sizeof colour);
            data = colour;
        } else {
            // A payload of 10 bytes gives 6 copied and one of 3 gives 3; the zeroed seventh byte
            // ends the text either way.
            const ULONG n = std::min<ULONG>(payload, kNVShortNameLength);
            std::memcpy(name, message.GetData() + kNamePayloadAt, n);
            data = name;
        }
    }
    // The two bytes cross over on purpose: this destination carries the item type in the channel
    // byte and the item index in the mix byte, while the setter takes the index as channel and the
    // type as mix.
    if (SetNVValueForParam(0, message[PARAM_BYTE_MIX], message[PARAM_BYTE_CHANNEL], param, data))
        Inform(message, sender);
}

void cNameAndColorRecipient::Inform(cBrioMessage& message, cBrioObject* sender)
{
    // A short message has no parameter or index byte to pick a list by, so it takes the base class
    // path.
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength) {
        cBrioRecipient::Inform(message, sender);
        return;
    }
    InformList(message[PARAM_BYTE_PARAM], message[PARAM_BYTE_MIX], message, sender);
}

// Names and DCA colours are left as they are.
void cNameAndColorRecipient::InitDefaults()
{
    sNVData* state = State();
    if (!state)
        return;
    for (UWORD c = 0; c < kNVChannelCount; ++c) {
        if (ChannelInTable(c))
            ClearColour(state->channels[c].colour);
    }
}

bool cNameAndColorRecipient::SetNVValueForParam(ULONG, UWORD channel, UBYTE mix, UBYTE param, const void* data)
{
    switch (param) {
    // The result says that the parameter is known, not that a name was stored, so subscribers are
    // informed either way.
    case PARAM_NAMECOLOUR_NAME: WriteName(mix, channel, static_cast<const char*>(data)); return true;
    case PARAM_NAMECOLOUR_NAME_REQUEST: return true;
    case PARAM_NAMECOLOUR_COLOUR: {
        sNVColour* colour = nullptr;
        // The type is tested first because GetColorPointer logs an error for mute groups and MIDI
        // strips. It accepts channels without a table entry too, so that test has to be made here.
        if ((mix == ITEM_CHANNEL && ChannelInTable(channel)) || mix == ITEM_DCA)
            colour = GetColorPointer(mix, channel);
        if (colour) {
            if (data)
                UnpackRecord(*colour, static_cast<const UBYTE*>(data));
            else
                ClearColour(*colour);
        }
        return true;
    }
    default:
        BRIO_LOG_ERROR("cNameAndColorRecipient %s Unhandled Param:%d", "SetNVValueForParam", int(param));
        return false;
    }
}

ULONG cNameAndColorRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const
{
    switch (param) {
    case PARAM_NAMECOLOUR_NAME:
    case PARAM_NAMECOLOUR_NAME_REQUEST:
        if (data)
            *data = GetNamePointer(mix, channel);
        // The size is returned even when the item has no field, so a caller must test the pointer
        // and not the return value.
        return kNVNameLength;
    case PARAM_NAMECOLOUR_COLOUR: {
        const sNVColour* colour = (mix == ITEM_CHANNEL || mix == ITEM_DCA) ? GetColorPointer(mix, channel) : nullptr;
        if (data)
            *data = colour;
        return colour ? colour->index : 0;
    }
    default: BRIO_LOG_ERROR("cNameAndColorRecipient %s Unhandled Param:%d", "GetNVValueForParam", int(param)); return 0;
    }
}

UBYTE* cNameAndColorRecipient::GetNamePointer(UBYTE type, UWORD index) const
{
    sNVData* state = const_cast<cNameAndColorRecipient*>(this)->State();
    switch (type) {
    case ITEM_CHANNEL: return state && index < kNVChannelCount ? state->channels[index].name : nullptr;
    case ITEM_DCA: return state && index < kGroupItems ? state->dcas[index].name : nullptr;
    case ITEM_MUTE_GROUP: return state && index < kGroupItems ? state->muteGroups[index].name : nullptr;
    case ITEM_MIDI_STRIP: {
        cBrioSystem* system = GetBrioSystem();
        // The cast gives null if the recipient at DEST_MIDI is of another class, and the strip
        // then has no name.
        auto* midi = system ? dynamic_cast<cMidiRecipient*>(system->GetRecipient(DEST_MIDI)) : nullptr;
        return midi ? midi->StripName(index) : nullptr;
    }
    default:
        BRIO_LOG_ERROR("cNameAndColorRecipient::%s - Unhandled Type (%d)", "GetNamePointer", int(type));
        return nullptr;
    }
}

sNVColour* cNameAndColorRecipient::GetColorPointer(UBYTE type, UWORD index) const
{
    sNVData* state = const_cast<cNameAndColorRecipient*>(this)->State();
    switch (type) {
    case ITEM_CHANNEL: return state && index < kNVChannelCount ? &state->channels[index].colour : nullptr;
    case ITEM_DCA: return state && index < kGroupItems ? &state->dcas[index].colour : nullptr;
    default:
        BRIO_LOG_ERROR("cNameAndColorRecipient::%s - Unhandled Type (%d)", "GetColorPointer", int(type));
        return nullptr;
    }
}

bool cNameAndColorRecipient::WriteName(UBYTE type, UWORD index, const char* text)
{
    UBYTE* field = GetNamePointer(type, index);
    if (!field)
        return false;
    StoreShortName(field, text, kNVShortNameLength);
    return true;
}

// Clearing the whole field first means no tail of a longer old name survives and the text is
// followed by zeros: "Guitar 1" is stored as "Guitar" and seven zero bytes. A null text leaves the
// field empty.
void cNameAndColorRecipient::StoreShortName(UBYTE* field, const char* text, std::size_t length)
{
    std::memset(field, 0, kNVNameLength);
    const std::size_t n = std::min(length, kNVShortNameLength);
    for (std::size_t i = 0; text && i < n && text[i] != '\0'; ++i)
        field[i] = UBYTE(text[i]);
}
