/*
 * Takes parameter messages into the mirrored state and passes them on to subscribers and other
 * destinations. ReceiveDecoded() and ReceiveDirect() are the two ways in for a subclass: both
 * write the value first and inform only when the write was accepted. Inform() chooses the
 * subscriber list from the parameter byte and an index that depends on the destination.
 * ForwardMessage() works from a map filled beforehand through AddForwardTarget().
 */
#include "mirror/BrioRecipient.h"

#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "state/live/LiveState.h"

cBrioRecipient::cBrioRecipient(cNVData* nvData, std::size_t params, std::size_t indices)
    : cRecipientBase(nvData, params, indices)
{}

cBrioRecipient::~cBrioRecipient() = default;

void cBrioRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    Inform(message, sender);
}

// Destinations not listed here share index 0, so their subscribers are not told apart by channel.
cBrioRecipient::eInformIndexRule cBrioRecipient::InformIndexRule(UBYTE destination)
{
    switch (destination) {
    case DEST_PREAMP:
    case DEST_PREMODEL:
    case DEST_HPF_LPF:
    case DEST_GATE:
    case DEST_INSERT:
    case DEST_PEQ:
    case DEST_GEQ:
    case DEST_COMP:
    case DEST_FX:
    case DEST_MIDI:
    case DEST_SOFTKEY: return INFORM_INDEX_CHANNEL;
    case DEST_MIXER:
    case DEST_ROUTER:
    case DEST_DELAY:
    case DEST_MONITOR:
    case DEST_AMM:
    case DEST_DIGITALSOCKET: return INFORM_INDEX_CHANNEL_UNLESS_LOW_DATA;
    default: return INFORM_INDEX_ZERO;
    }
}

UWORD cBrioRecipient::InformIndex(const cBrioMessage& message) const
{
    switch (InformIndexRule(message[PARAM_BYTE_DEST])) {
    case INFORM_INDEX_CHANNEL: return message[PARAM_BYTE_CHANNEL];
    case INFORM_INDEX_CHANNEL_UNLESS_LOW_DATA:
        // In a low-data parameter the channel byte is part of the value and cannot select a list.
        // With byte 3 at 12, an ordinary parameter informs index 12 and a low-data one index 0.
        return IsLowDataParam(message[PARAM_BYTE_PARAM]) ? 0 : message[PARAM_BYTE_CHANNEL];
    case INFORM_INDEX_ZERO: break;
    }
    return 0;
}

void cBrioRecipient::Inform(cBrioMessage& message, cBrioObject* sender)
{
    // Other message types do not have the parameter layout, so the base class picks their
    // subscribers.
    if (message.mType != Ov_MT_PARAM) {
        cRecipientBase::Inform(message, sender);
        return;
    }
    // InformIndex() reads the bytes without a check of its own, so short messages have to stop
    // here.
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s::%s Unexpected Length:%u", GetName(), "Inform", message.GetLength());
        return;
    }
    InformList(message[PARAM_BYTE_PARAM], InformIndex(message), message, sender);
}

bool cBrioRecipient::ReceiveDecoded(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return false;
    sParamChMixVal decoded;
    if (!DeserialiseParamChMixVal(decoded, message))
        return false;
    // The state is written before Inform(), so a subscriber that reads it back finds the new
    // value.
    if (!SetNVValueForParam(decoded.value, decoded.channel, decoded.mix, decoded.param, nullptr))
        return false;
    Inform(message, sender);
    return true;
}

bool cBrioRecipient::ReceiveDirect(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return false;
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s::%s Unexpected Length:%u", GetName(), "ReceiveDirect", message.GetLength());
        return false;
    }
    // The bytes are used as they stand: a low-data value of 0x12345678 would arrive as channel
    // 0x78, mix 0x56 and value 0x1234.
    if (!SetNVValueForParam(message.ReadUWORD(PARAM_BYTE_VALUE_LO), message[PARAM_BYTE_CHANNEL],
            message[PARAM_BYTE_MIX], message[PARAM_BYTE_PARAM], nullptr))
        return false;
    Inform(message, sender);
    return true;
}

void cBrioRecipient::AddForwardTarget(UBYTE param, ULONG destination, UBYTE targetParam)
{
    // Only the low byte counts, here as in ForwardMessage(): 0x105 is checked as 5 and forwarded
    // to 5. Refusing bad destinations here lets ForwardMessage() look up recipients without a
    // range check.
    if ((destination & 0xFF) >= kRegistryDestinationCount) {
        BRIO_LOG_ERROR("%s::%s - Destination out of range %u", GetName(), "AddForwardTarget", unsigned(destination));
        return;
    }
    // Duplicates are kept, so a pair added twice is forwarded twice.
    mForwardMap[param].push_back({destination, targetParam});
}

void cBrioRecipient::ForwardMessage(UBYTE param, const cBrioMessage& message, cBrioObject* sender)
{
    // Uses find() because indexing with [] would add an empty entry for each parameter without
    // targets.
    const auto targets = mForwardMap.find(param);
    if (targets == mForwardMap.end() || targets->second.empty())
        return;
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s::%s Unexpected Length:%u", GetName(), "ForwardMessage", message.GetLength());
        return;
    }
    cBrioSystem* system = GetBrioSystem();
    if (!system) {
        BRIO_LOG_ERROR("%s::%s - no system", GetName(), "ForwardMessage");
        return;
    }
    for (const sForwardTarget& target : targets->second) {
        const UBYTE destination = UBYTE(target.destination);
        // A copy per target: a recipient may change the message it is handed.
        cBrioMessage copy(message);
        copy[PARAM_BYTE_DEST] = destination;
        copy[PARAM_BYTE_PARAM] = target.parameter;
        // The original sender goes along, so the target's Inform() can skip it too.
        system->GetRecipient(destination)->EntrypointMessage(copy, sender);
    }
}

bool cBrioRecipient::DecodeNVUpdate(const cBrioMessage& message, sNVUpdate& out)
{
    // When the message is too short, out keeps the values it had.
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s Unexpected Length:%u", "DecodeNVUpdate", message.GetLength());
        return false;
    }
    out.stage = message[PARAM_BYTE_PARAM];
    out.kind = message.ReadULONG(PARAM_BYTE_CHANNEL);
    return true;
}

sNVData* cBrioRecipient::State()
{
    return NVData() ? &NVData()->State() : nullptr;
}

const sNVData* cBrioRecipient::State() const
{
    return NVData() ? &NVData()->State() : nullptr;
}
