/*
 * Stores soft-key assignments in the console state and supplies the texts that describe them. An
 * assign message is decoded into the slot of its key and then passed to the subscribers, so they
 * find the new assignment already in place. The check stage of a state update runs SoftKeyIsValid
 * over the whole table and resets what fails. The name functions index fixed tables, and
 * TypeStringFromSoftKey joins both halves by looking up the type stored for a key.
 */
#include "mirror/surface/SoftKeyRecipient.h"

#include "core/Logger.h"
#include "mirror/NameTable.h"
#include "state/records/ChannelTable.h"
#include "state/live/LiveState.h"

namespace {

// The position is the type number, so the order must match the cases of SoftKeyIsValid: entry 5 is
// the scene recall type, kTypeRecallScene.
constexpr std::array<const char*, 28> kTypeNames = {"Unassigned", "Channel Mute", "Mute Group", "DCA Mute", "Tap Tempo",
    "Recall Scene", "Scene Store Current", "Scene Recall Go", "Scene Next", "Scene Previous", "Channel PAFL",
    "DCA PAFL", "PAFL Clear", "TZ Drive Stereo Play", "TZ Drive Stereo Rec", "TZ Drive Multitrack", "MMC",
    "DAW Control", "Talk", "Mix select", "Global Tap Tempo", "Amm In/Out", "Amm Channel On/Off", "MIDI Note On/Off",
    "MIDI Program Change", "DCA Spill", "Select", "Ch to All Mix"};

constexpr std::array<const char*, 28> kTransportNames
    = {"Previous", "Stop", "Play / Pause", "Record", "Next", "Rec / Stop"};

constexpr std::array<const char*, 6> kMMCNames = {"Rewind", "Play", "Pause", "Stop", "FFwd", "Record"};
constexpr std::array<const char*, 2> kDAWNames = {"Bank Up", "Bank Down"};
constexpr std::array<const char*, 5> kSubNames = {"None", "Left", "Right", "Left & Right", "Auto Increment"};

bool IsChannel(UWORD value)
{
    // The range test comes first, so GetChannelType is asked only about values up to 255.
    return value < 256 && GetChannelType(value) != CH_TYPE_INVALID;
}

// Scene numbers count from 0, so 299 passes and 300 does not.
constexpr UWORD kLastScene = 299;

} // namespace

cSoftKeyRecipient::cSoftKeyRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cSoftKeyRecipient::~cSoftKeyRecipient() = default;

void cSoftKeyRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return;
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("cSoftKeyRecipient::%s Unexpected Length:%u", "EntrypointMessage", message.GetLength());
        return;
    }
    switch (message[PARAM_BYTE_PARAM]) {
    case PARAM_SOFTKEY_ASSIGN: {
        const UBYTE key = message[PARAM_BYTE_CHANNEL];
        sNVData* state = State();
        // The key comes from the message and can be up to 255, so it is checked before it indexes
        // the table; a rejected assignment is not informed either.
        if (key >= kKeys || !state) {
            BRIO_LOG_ERROR("cSoftKeyRecipient::%s Invalid Key:%d", "EntrypointMessage", int(key));
            return;
        }
        state->softKeys[key] = sNVSoftKey::FromMessage(message);
        Inform(message, sender);
        break;
    }
    case PARAM_SOFTKEY_13: Inform(message, sender); break;
    default: break;
    }
}

ULONG cSoftKeyRecipient::GetNVValueForParam(UWORD key, UBYTE, UBYTE param, const void** data) const
{
    if (param == PARAM_SOFTKEY_ASSIGN && data) {
        // The caller gets a pointer into the state itself, not a copy, so later assignments show
        // through it. A null data pointer is allowed and skips the look-up.
        const sNVData* state = State();
        *data = state && key < kKeys ? &state->softKeys[key] : nullptr;
    }
    return 0;
}

void cSoftKeyRecipient::NVUpdate(cBrioMessage& message)
{
    sNVUpdate update;
    // Other stages, and messages that do not decode as an update, leave the keys alone.
    if (DecodeNVUpdate(message, update) && update.stage == NV_UPDATE_STAGE_CHECK)
        ValidateSoftKeys();
}

void cSoftKeyRecipient::ValidateSoftKeys()
{
    sNVData* state = State();
    if (!state)
        return;
    for (sNVSoftKey& key : state->softKeys) {
        // All three fields are reset together. Type 0 is valid with any subtype and value, so a
        // cleared key passes the next check unchanged.
        if (!SoftKeyIsValid(key.type, key.subtype, key.value)) {
            key.type = 0;
            key.subtype = 0;
            key.value = 0;
        }
    }
}

bool cSoftKeyRecipient::SoftKeyIsValid(UBYTE type, UBYTE subtype, UWORD value)
{
    // The type decides what subtype and value mean, so each case has its own limits. A type 4 key
    // needs subtype 1 to 3 and value 0 to 7; type 7 also takes subtype 4, which the other scene
    // types refuse; type 25 takes 255 besides 0 to 7. Type 19 must pass two tests: the value lies
    // in 72 to 122 and is also an existing channel.
    switch (type) {
    case 0:
    case 12:
    case 18:
    case 20:
    case 29: return true;
    case 1:
    case 10: return IsChannel(value);
    case 2: return value <= 31;
    case 3:
    case 11: return value <= 7;
    case 4: return subtype >= 1 && subtype <= 3 && value <= 7;
    case 5:
    case 6:
    case 8:
    case 9: return subtype == 0 && value <= kLastScene;
    case 7: return (subtype == 0 || subtype == 4) && value <= kLastScene;
    case 13:
    case 14:
    case 15:
    case 16: return value <= 5;
    case 17:
    case 21: return value <= 1;
    case 19: return IsChannel(value) && value >= 72 && value <= 122;
    case 22: return value <= 47;
    case 23:
    case 24: return subtype <= 15 && value <= 127;
    case 25: return value <= 7 || value == 255;
    default: return false; // 26, 27, 28 and above 29
    }
}

const char* cSoftKeyRecipient::SoftKeyTypeStringFromType(UBYTE type)
{
    return NameAt(kTypeNames, type, "TypeStringFromType");
}

const char* cSoftKeyRecipient::SoftKeyTransportStringFromType(UBYTE index)
{
    return NameAt(kTransportNames, index, "TypeStringFromType");
}

const char* cSoftKeyRecipient::SoftKeyMMCStringFromIndex(UBYTE index)
{
    return NameAt(kMMCNames, index, "SoftKeyMMCStringFromIndex");
}

const char* cSoftKeyRecipient::SoftKeyDAWStringFromIndex(UBYTE index)
{
    return NameAt(kDAWNames, index, "SoftKeyDAWStringFromIndex");
}

const char* cSoftKeyRecipient::SoftKeySUBStringFromIndex(UBYTE index)
{
    return NameAt(kSubNames, index, "SoftKeySUBStringFromIndex");
}

const char* cSoftKeyRecipient::TypeStringFromSoftKey(UBYTE key) const
{
    const sNVData* state = State();
    // Without a state there is no assignment to name, so that case shares the log and the empty
    // string with a key of 32 or more.
    if (key >= kKeys || !state) {
        BRIO_LOG_ERROR("%s(%d) Arg too large", "TypeStringFromSoftKey", int(key));
        return "";
    }
    return SoftKeyTypeStringFromType(state->softKeys[key].type);
}
