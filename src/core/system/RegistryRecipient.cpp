/*
 * Turns messages into informs on keys that objects can subscribe to. A message that is not a
 * parameter message is keyed by its type through InformParamForType, at index 0. A parameter
 * message keeps its own parameter, and for a few parameters the index comes from the channel byte
 * or the value. Delivery and the final range check are left to the base class's InformList. The
 * class also answers queries for an FX unit's program type once a live state interface has been
 * set.
 */
#include "core/system/RegistryRecipient.h"

#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"
#include "core/system/NVDataInterface.h"

namespace {
constexpr UBYTE kCPRTypeMixSends = 14;
constexpr UWORD kMixSendsIndexBase = 72;
} // namespace

cRegistryRecipient::cRegistryRecipient(cNVData* state)
    : cRecipientBase(state, kParamCount, kIndexCount)
{}

const char* cRegistryRecipient::GetName() const
{
    return "cRegistryRecipient";
}

ULONG cRegistryRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void**) const
{
    if (param == REG_INFORM_FX_PROGRAM_TYPE && mLiveState) {
        const int type = mLiveState->FXProgramType(channel);
        // A negative type means there is no such unit; it falls through to the error log and
        // returns 0.
        if (type >= 0)
            return ULONG(type);
    }
    BRIO_LOG_ERROR("cGetNVValueForParam(%d, %d, %d,void) - Unhandled", int(channel), int(mix), int(param));
    return 0;
}

UBYTE cRegistryRecipient::InformParamForType(UBYTE type)
{
    switch (type) {
    case Ov_MT_DISCOVERY_REPLY: return REG_INFORM_DISCOVERY_REPLY;
    case Ov_MT_SYNC_REPLY: return REG_INFORM_SYNC_REPLY;
    case Ov_MT_INPUT_METERS: return REG_INFORM_INPUT_METERS;
    case Ov_MT_OUTPUT_METERS: return REG_INFORM_OUTPUT_METERS;
    case Ov_MT_LED_STATE: return REG_INFORM_LED_STATE;
    case Ov_MT_FEATURE_SET_REPLY: return REG_INFORM_FEATURE_SET_REPLY;
    case Ov_MT_SOCKET_MAPPER_SYNC_REPLY: return REG_INFORM_SOCKET_MAPPER_REPLY;
    case Ov_MT_MIDI_STRIP_SYNC_REPLY: return REG_INFORM_MIDI_STRIP_REPLY;
    case Ov_MT_USERS_SYNC_REPLY: return REG_INFORM_USERS_SYNC_REPLY;
    case Ov_MT_RTA_METERS: return REG_INFORM_RTA_METERS;
    case 23: return REG_INFORM_METERS_23;
    case 24: return REG_INFORM_METERS_24;
    case Ov_MT_TIME_REQUEST: return REG_INFORM_TIME_REQUEST;
    // All types not listed above share parameter 0, so its subscribers must check the message type
    // themselves.
    default: return REG_INFORM_OTHER;
    }
}

void cRegistryRecipient::Inform(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM) {
        InformList(InformParamForType(message.mType), 0, message, sender);
        return;
    }
    // The whole message must be present, since the channel and value bytes may be read below.
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s Unexpected Length:%u", "cRegistryRecipient::Inform", message.GetLength());
        return;
    }
    const UBYTE param = message[PARAM_BYTE_PARAM];
    UWORD index = 0;
    if (param == PARAM_BASE_LIB_RECALL || param == PARAM_BASE_GANG) {
        index = message[PARAM_BYTE_CHANNEL];
    } else if (param == PARAM_BASE_COPY_PASTE_RESET) {
        const UWORD value = message.ReadUWORD(PARAM_BYTE_VALUE_LO);
        if (message[PARAM_BYTE_CHANNEL] == kCPRTypeMixSends) {
            // Checked before subtracting because the index is unsigned: 72 gives index 0 and 75
            // gives 3, but 71 would wrap to 65535.
            if (value < kMixSendsIndexBase) {
                BRIO_LOG_ERROR("%s mix-send index %u below %u", "cRegistryRecipient::Inform", unsigned(value),
                    unsigned(kMixSendsIndexBase));
                return;
            }
            index = UWORD(value - kMixSendsIndexBase);
        } else {
            index = value;
        }
    }
    // InformList refuses (and logs) an index beyond the 300 lists.
    InformList(param, index, message, sender);
}
