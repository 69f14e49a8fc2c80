/*
 * Mirrors each channel's insert: its in switch, setting and value, and the send and return routes.
 * A routes message without a sender runs through ApplyRoutes, which handles the sends, then the
 * return, then the insert record, and informs afterwards. The route and preamp requests made on
 * the way go out only while the system is offline; online those steps send nothing. The static
 * tests judge pairs of send and return types, and ValidateInserts combines them with GetSinkSource
 * to drop sends that the sink tables do not confirm.
 */
#include "mirror/processing/InsertRecipient.h"

#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "mirror/mixing/RoutingRecipient.h"
#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"
#include "state/live/LiveState.h"
#include "state/sockets/SocketMapper.h"

namespace {

constexpr UBYTE kSendFx = ROUTING_TYPE_SINK_FX_INPUT_L; // an FX unit's input
constexpr UBYTE kSendFxRight = ROUTING_TYPE_SINK_FX_INPUT_R;
constexpr UBYTE kReturnFx = ROUTING_TYPE_SOURCE_FXINSERT_L; // an FX unit's insert output

// The preamp of a socket that becomes an insert return is reset to these.
constexpr UWORD kReturnGain = 0x9400;
constexpr UWORD kReturnPad = 1;
constexpr UWORD kReturnPhantom = 0;
// Added to an FX unit's index to reach the channel it returns on: index 2 gives channel 66.
constexpr UBYTE kFxReturnChannels = 64;

// The range test comes first, so a channel past the state never reaches the type lookup. Callers
// rely on this as their bounds check before indexing channels.
bool HasInsert(unsigned channel)
{
    return channel < kNVChannelCount && ChannelTypeHasFlag(GetChannelType(channel), CH_FLAG_INSERT);
}

// A missing system counts as not offline, so a true result also proves that GetBrioSystem returned
// an object.
bool InOfflineSession()
{
    const cBrioSystem* system = GetBrioSystem();
    return system && system->IsOffline();
}

// Packs the index into the low 16 bits and the type above it: index 5 with type 2 becomes 0x20005.
// The rest of the routing record is left out.
ULONG SinkWord(const sNVRouting& sink)
{
    return ULONG(sink.index) | (ULONG(sink.type) << 16);
}

// Uses the same layout as SinkWord, so the result can be compared directly with what GetSinkSource
// returns.
ULONG SourceWord(UWORD index, UBYTE type)
{
    return ULONG(index) | (ULONG(type) << 16);
}

} // namespace

cInsertRecipient::cInsertRecipient(cNVData* nvData, cSocketMapperObject* mapper)
    : cBrioRecipient(nvData, kParams, kIndices)
    , mMapper(mapper)
{}

cInsertRecipient::~cInsertRecipient() = default;

const char* cInsertRecipient::GetName() const
{
    return "cInsertRecipient";
}

// ---- static tests --------------------------------------------------------------------

bool cInsertRecipient::IsInsertBroken(UBYTE send, UBYTE ret)
{
    // With no return, a leftover send makes the insert broken. Nothing assigned on either side is
    // an empty insert, not a broken one.
    if (ret == ROUTING_TYPE_UNASSIGNED)
        return send != ROUTING_TYPE_UNASSIGNED;
    // An FX insert output pairs only with an FX input as the send.
    if (ret == kReturnFx)
        return send != kSendFx;
    // An ordinary return needs a send that exists and does not lead into an FX unit.
    return send == ROUTING_TYPE_UNASSIGNED || send == kSendFx;
}

bool cInsertRecipient::IsStereoInsertBroken(UBYTE sendLeft, UBYTE sendRight, UBYTE ret)
{
    if (ret == ROUTING_TYPE_UNASSIGNED)
        return sendLeft != ROUTING_TYPE_UNASSIGNED || sendRight != ROUTING_TYPE_UNASSIGNED;
    // For an FX return the left send alone decides; the right type is not looked at.
    if (ret == kReturnFx)
        return sendLeft != kSendFx;
    return sendLeft == ROUTING_TYPE_UNASSIGNED || sendLeft == kSendFx || sendRight == ROUTING_TYPE_UNASSIGNED
        || sendRight == kSendFxRight;
}

// Not the opposite of IsInsertBroken: with send and return both unassigned, both tests answer
// false.
bool cInsertRecipient::IsInsertAssigned(UBYTE send, UBYTE ret)
{
    // As soon as one side is an FX unit, the other must be one too; a mix of FX and socket is not
    // assigned.
    if (send == kSendFx || ret == kReturnFx)
        return send == kSendFx && ret == kReturnFx;
    return send != ROUTING_TYPE_UNASSIGNED && ret != ROUTING_TYPE_UNASSIGNED;
}

bool cInsertRecipient::IsStereoInsertAssigned(UBYTE sendLeft, UBYTE sendRight, UBYTE ret)
{
    if (sendLeft == kSendFx || ret == kReturnFx)
        return sendLeft == kSendFx && ret == kReturnFx;
    return sendLeft != ROUTING_TYPE_UNASSIGNED && sendRight != ROUTING_TYPE_UNASSIGNED
        && ret != ROUTING_TYPE_UNASSIGNED;
}

bool cInsertRecipient::IsChannelInsertAssigned(const sNVData& state, UBYTE channel)
{
    // Also keeps the index below inside the channel array.
    if (!HasInsert(channel))
        return false;
    const sNVRouting* routing = state.channels[channel].routing;
    const UBYTE sendLeft = routing[NV_ROUTING_INSERT_SEND_L].type;
    const UBYTE ret = routing[NV_ROUTING_INSERT_RETURN].type;
    // The right send matters only for a stereo channel, so a stale one on a mono channel does not
    // affect the result.
    if (ChannelIsStereo(channel))
        return IsStereoInsertAssigned(sendLeft, routing[NV_ROUTING_INSERT_SEND_R].type, ret);
    return IsInsertAssigned(sendLeft, ret);
}

bool cInsertRecipient::IsChannelInsertAssigned(UBYTE channel) const
{
    return State() && IsChannelInsertAssigned(*State(), channel);
}

ULONG cInsertRecipient::GetSinkSource(const sNVData& state, ULONG sink)
{
    // Undoes the packing of SinkWord: 0x20005 gives index 5 and type 2.
    const UWORD index = UWORD(sink & 0xFFFF);
    const UBYTE type = UBYTE(sink >> 16);
    const sNVRouting* source = nullptr;
    // Each table has its own length, so the index is checked per type. An index past its table
    // leaves the pointer null and ends as 0.
    switch (type) {
    case ROUTING_TYPE_SINK_LOCAL: source = index < kNVLocalSinks ? &state.localSinks[index] : nullptr; break;
    case ROUTING_TYPE_SINK_VK: source = index < kNVVkSinks ? &state.vkSinks[index] : nullptr; break;
    case ROUTING_TYPE_SINK_TRUNX: source = index < kNVTrunxSinks ? &state.trunxSinks[index] : nullptr; break;
    case ROUTING_TYPE_SINK_USB: source = index < kNVUsbSinks ? &state.usbSinks[index] : nullptr; break;
    case ROUTING_TYPE_SINK_IOPORT: source = index < kNVIoPortSinks ? &state.ioPortSinks[index] : nullptr; break;
    // An insert return has no separate sink table; the channel's own routing entry tells what
    // feeds it.
    case ROUTING_TYPE_SINK_CH_INSERT_RETURN:
        source = index < kNVChannelCount ? &state.channels[index].routing[NV_ROUTING_INSERT_RETURN] : nullptr;
        break;
    case ROUTING_TYPE_SINK_FX_INPUT_L: source = index < kNVFxRecords ? &state.fxInputs[index].source : nullptr; break;
    default: break;
    }
    return source ? SourceWord(source->index, source->type) : 0;
}

ULONG cInsertRecipient::GetSinkSource(ULONG sink) const
{
    return State() ? GetSinkSource(*State(), sink) : 0;
}

// ---- parameters --------------------------------------------------------------------------

bool cInsertRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    // The in switch is the only insert parameter that is a single value. Routes and send removal
    // are handled as whole messages in EntrypointMessage.
    if (param != PARAM_INSERT_IN) {
        BRIO_LOG_ERROR("cInsertRecipient::%s Unhandled Param:%d", "SetNVValueForParam", int(param));
        return false;
    }
    if (!State() || channel >= kNVChannelCount) {
        BRIO_LOG_ERROR("cInsertRecipient::%s Channel:%u out of range", "SetNVValueForParam", unsigned(channel));
        return false;
    }
    State()->channels[channel].insert.in = value != 0;
    return true;
}

ULONG cInsertRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    if (param != PARAM_INSERT_IN) {
        BRIO_LOG_ERROR("cInsertRecipient::%s Unhandled Param:%d", "GetNVValueForParam", int(param));
        return 0;
    }
    // A missing state or a channel past the end reads as 0 without a log entry, unlike in the
    // setter.
    return State() && channel < kNVChannelCount ? State()->channels[channel].insert.in : 0;
}

void cInsertRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return;
    // Must precede the reads of the parameter byte and the bytes after it; the routes message has
    // a longer minimum of its own.
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s Unexpected Length:%u", "cInsertRecipient::EntrypointMessage", message.GetLength());
        return;
    }
    switch (message[PARAM_BYTE_PARAM]) {
    case PARAM_INSERT_IN: ReceiveDirect(message, sender); return;
    case PARAM_INSERT_ROUTES:
        // A local request takes effect only through the console's echo (or the offline
        // echo), which comes without a sender.
        if (sender)
            return;
        if (message.GetLength() < kRoutesMessageLength) {
            BRIO_LOG_ERROR(
                "%s Routes message too short:%u", "cInsertRecipient::EntrypointMessage", message.GetLength());
            return;
        }
        // Applied before Inform, so the state already holds the new sends and insert values when
        // the message is passed on.
        ApplyRoutes(message);
        Inform(message, sender);
        return;
    case PARAM_INSERT_REMOVE_SEND: RemoveSend(message, sender); return;
    default: BRIO_LOG_ERROR("%s unhandled param:%d", "EntrypointMessage", int(message[PARAM_BYTE_PARAM])); return;
    }
}

void cInsertRecipient::ApplyRoutes(cBrioMessage& message)
{
    // The message is dropped quietly when the channel has no insert. This check must stay ahead of
    // the helpers below, which use State() and the channel without testing them again.
    const UBYTE channel = message[PARAM_BYTE_CHANNEL];
    if (!State() || !HasInsert(channel))
        return;
    const UBYTE* payload = message.GetData();
    sNVRouting left;
    sNVRouting right;
    sNVRouting ret;
    // The three routing records lie four bytes apart, at 7, 11 and 15, and the insert record
    // follows at 19.
    UnpackRecord(left, payload + 7);
    UnpackRecord(right, payload + 11);
    UnpackRecord(ret, payload + 15);
    sNVInsert insert {};
    UnpackRecord(insert, payload + 19);

    // Taken before the route steps and the store below, so the later comparison is with the switch
    // as it was when the message arrived.
    const bool oldIn = State()->channels[channel].insert.in;
    SetInsertSends(channel, left, right);
    SetInsertReturn(channel, ret);
    sNVInsert& stored = State()->channels[channel].insert;
    stored.setting = insert.setting;
    stored.in = insert.in;
    stored.value = insert.value;
    // The routes message carries the switch only inside the insert record, so a change is also
    // delivered as a separate PARAM_INSERT_IN message. If the switch keeps its value, nothing
    // extra is sent.
    if (stored.in != oldIn) {
        cBrioMessage inMessage(kParamMessageLength, Ov_MT_PARAM);
        inMessage[PARAM_BYTE_DEST_AGAIN] = DEST_INSERT;
        inMessage[PARAM_BYTE_DEST] = DEST_INSERT;
        inMessage[PARAM_BYTE_PARAM] = PARAM_INSERT_IN;
        inMessage[PARAM_BYTE_CHANNEL] = channel;
        inMessage[PARAM_BYTE_MIX] = 0;
        inMessage[PARAM_BYTE_VALUE_LO] = stored.in ? 1 : 0;
        inMessage[PARAM_BYTE_VALUE_HI] = 0;
        if (cBrioSystem* system = GetBrioSystem())
            system->DeliverToRecipient(inMessage);
    }
}

void cInsertRecipient::RemoveSend(cBrioMessage& message, cBrioObject* sender)
{
    // The pair is read from the channel byte onward. Its source is the insert send itself, so the
    // source index is the channel number.
    sRoutePair pair;
    pair.FromPayload(message.GetData() + PARAM_BYTE_CHANNEL);
    const sNVRouting& send = pair.source;
    const bool left = send.type == ROUTING_TYPE_SOURCE_CH_INSERTSEND_L;
    // Only the two insert-send source types are accepted, and HasInsert bounds the index before it
    // is used on the channel array.
    if (!State() || !(left || send.type == ROUTING_TYPE_SOURCE_CH_INSERTSEND_R) || !HasInsert(send.index))
        return;
    sNVChannel& record = State()->channels[send.index];
    // Clears only the send named by the message. The other send and the return keep their routes,
    // while the insert's setting, switch and value are reset for the whole channel.
    record.routing[left ? NV_ROUTING_INSERT_SEND_L : NV_ROUTING_INSERT_SEND_R].Clear();
    ResetInsert(record);
    Inform(message, sender);
}

// ---- route steps (offline) -------------------------------------------------------------

void cInsertRecipient::SendRoute(UBYTE param, const sNVRouting& source, const sNVRouting& sink, bool throughDispatcher)
{
    // Every route and clear request passes this gate, so callers need not test for an offline
    // session themselves.
    cBrioSystem* system = GetBrioSystem();
    if (!system || !system->IsOffline())
        return;
    cBrioMessage route(kParamMessageLength, Ov_MT_PARAM);
    route[PARAM_BYTE_DEST_AGAIN] = DEST_INSERT;
    route[PARAM_BYTE_DEST] = DEST_ROUTER;
    route[PARAM_BYTE_PARAM] = param;
    // The source takes the channel and mix bytes and the sink the two value bytes, each as index
    // then type. Each index travels in a single byte.
    route[PARAM_BYTE_CHANNEL] = UBYTE(source.index);
    route[PARAM_BYTE_MIX] = source.type;
    route[PARAM_BYTE_VALUE_LO] = UBYTE(sink.index);
    route[PARAM_BYTE_VALUE_HI] = sink.type;
    // Requests go either through the local dispatcher, with no sender, or straight to the
    // recipient; the caller chooses.
    if (throughDispatcher)
        system->SendLocalMessage(route, nullptr);
    else
        system->DeliverToRecipient(route);
}

// The right send is counted only for a stereo channel.
bool cInsertRecipient::HasInsertRoute(const sNVChannel& record, bool stereo)
{
    return record.routing[NV_ROUTING_INSERT_SEND_L].type != 0 || record.routing[NV_ROUTING_INSERT_RETURN].type != 0
        || (stereo && record.routing[NV_ROUTING_INSERT_SEND_R].type != 0);
}

// The reset state is switched in, not out: in becomes true while setting and value go to 0.
void cInsertRecipient::ResetInsert(sNVChannel& record)
{
    record.insert.setting = 0;
    record.insert.in = true;
    record.insert.value = 0;
}

// Works in a fixed order: free the wanted sinks from other users, release this channel's old
// sinks, request the new routes, then store them. Expects a state and a channel that has an
// insert, which ApplyRoutes has checked.
void cInsertRecipient::SetInsertSends(UBYTE channel, const sNVRouting& left, const sNVRouting& right)
{
    sNVData& state = *State();

    // A sink takes one insert send: the channel that used it loses its send.
    if (left.type != 0) {
        // Ask who feeds the sink before clearing it, since the answer names the channel that must
        // give up its send.
        const sNVRouting from = sNVRouting::FromULONG(GetSinkSource(state, SinkWord(left)));
        // Only a left insert send is displaced here; a sink fed by some other kind of source is
        // left to the set request further down.
        if (from.type == ROUTING_TYPE_SOURCE_CH_INSERTSEND_L && from.index < kNVChannelCount) {
            sNVChannel& other = state.channels[from.index];
            const bool stereo = ChannelIsStereo(from.index);
            if (HasInsert(from.index) && HasInsertRoute(other, stereo))
                other.routing[NV_ROUTING_INSERT_SEND_L].Clear();
            ClearSink(left);
            // A stereo channel that loses its left send has the sink of its right send released as
            // well.
            if (stereo && other.routing[NV_ROUTING_INSERT_SEND_R].type != 0)
                ClearSink(other.routing[NV_ROUTING_INSERT_SEND_R]);
        }
    }
    if (right.type != 0) {
        const sNVRouting from = sNVRouting::FromULONG(GetSinkSource(state, SinkWord(right)));
        // The mirror of the left case, but narrower: losing the right send does not touch the
        // other channel's left sink.
        if (from.type == ROUTING_TYPE_SOURCE_CH_INSERTSEND_R && from.index < kNVChannelCount) {
            sNVChannel& other = state.channels[from.index];
            if (HasInsert(from.index) && HasInsertRoute(other, ChannelIsStereo(from.index)))
                other.routing[NV_ROUTING_INSERT_SEND_R].Clear();
            ClearSink(right);
        }
    }

    sNVChannel& record = state.channels[channel];
    // Read after the takeover above. If a wanted sink was already this channel's own, its
    // reference may have been cleared there, and no second clear is needed.
    const sNVRouting oldLeft = record.routing[NV_ROUTING_INSERT_SEND_L];
    const sNVRouting oldRight = record.routing[NV_ROUTING_INSERT_SEND_R];
    // Old sinks must be released before the new routes are requested. If the old left sink becomes
    // the new right one, clearing it afterwards would remove the route just made.
    if (oldLeft.type != 0)
        ClearSink(oldLeft);
    if (oldRight.type != 0)
        ClearSink(oldRight);

    if (left.type != 0)
        SendRoute(13, sNVRouting {channel, ROUTING_TYPE_SOURCE_CH_INSERTSEND_L, 0}, left, false);
    if (right.type != 0)
        SendRoute(13, sNVRouting {channel, ROUTING_TYPE_SOURCE_CH_INSERTSEND_R, 0}, right, false);

    // Stored last and regardless of the session, so the references match the message even when no
    // route request was sent.
    record.routing[NV_ROUTING_INSERT_SEND_L] = left;
    record.routing[NV_ROUTING_INSERT_SEND_R] = right;
}

void cInsertRecipient::SetInsertReturn(UBYTE channel, const sNVRouting& ret)
{
    const sNVRouting source = State()->channels[channel].routing[NV_ROUTING_INPUT_SOURCE];
    // One socket should not be both the channel's input and its insert return, so the input source
    // is cleared when they match. The IsAssigned test keeps two unassigned routes from counting as
    // a match.
    if (ret.IsAssigned() && !sNVData::RoutingsDiffer(ret, source))
        ClearSink(sNVRouting {channel, ROUTING_TYPE_SINK_CH_SOURCE, 0});
    // Unlike the sends, this request is also made for an unassigned return, which puts the empty
    // source on the insert return.
    SendRoute(13, ret, sNVRouting {channel, ROUTING_TYPE_SINK_CH_INSERT_RETURN, 0}, false);

    ResetPreamp(ret);
    // A stereo return uses the next socket for its right side: a return at index 4 resets the
    // preamps of 4 and 5.
    if (ChannelIsStereo(channel))
        ResetPreamp(sNVRouting {UWORD(ret.index + 1), ret.type, 0});

    // An FX unit used as an insert return gives up its own return channel: for index 2 the source
    // of channel 66 is cleared. This request goes through the dispatcher, unlike the other route
    // steps.
    if (ret.type == kReturnFx && ret.index < kNVFxRecords)
        SendRoute(
            12, sNVRouting {}, sNVRouting {UWORD(ret.index + kFxReturnChannels), ROUTING_TYPE_SINK_CH_SOURCE, 0}, true);
}

void cInsertRecipient::ResetPreamp(const sNVRouting& socket)
{
    // The type range is tested before the cast below and keeps unassigned and FX returns away from
    // the socket mapper.
    if (!InOfflineSession() || !mMapper || socket.type < ROUTING_TYPE_SOURCE_LOCAL || socket.type > ROUTING_TYPE_SOURCE_IOPORT)
        return;
    const eRoutingType type = eRoutingType(socket.type);
    // Sockets that do not exist or have no gain are left alone.
    if (!mMapper->SocketIsValid(type, socket.index) || !mMapper->SourceHasGain(type, socket.index))
        return;
    struct sPreampWrite
    {
        UBYTE param;
        UWORD value;
    };
    static constexpr sPreampWrite kWrites[] = {{12, kReturnGain}, {14, kReturnPad}, {13, kReturnPhantom}};
    // Needs no null test: InOfflineSession has already found a system.
    cBrioSystem* system = GetBrioSystem();
    // One message per value, in table order: gain, pad, then phantom. The socket's index and type
    // take the place of channel and mix.
    for (const sPreampWrite& write : kWrites) {
        cBrioMessage preamp(kParamMessageLength, Ov_MT_PARAM);
        preamp[PARAM_BYTE_DEST_AGAIN] = DEST_INSERT;
        preamp[PARAM_BYTE_DEST] = DEST_PREAMP;
        preamp[PARAM_BYTE_PARAM] = write.param;
        preamp[PARAM_BYTE_CHANNEL] = UBYTE(socket.index);
        preamp[PARAM_BYTE_MIX] = socket.type;
        preamp.WriteUWORD(PARAM_BYTE_VALUE_LO, write.value);
        system->SendLocalMessage(preamp, nullptr);
    }
}

// ---- whole-state check -------------------------------------------------------------------

void cInsertRecipient::NVUpdate(cBrioMessage& message)
{
    sNVUpdate update;
    // Other stages are ignored; inserts are examined only at the check stage.
    if (DecodeNVUpdate(message, update) && update.stage == NV_UPDATE_STAGE_CHECK)
        ValidateInserts();
}

void cInsertRecipient::ValidateInserts()
{
    sNVData* state = State();
    if (!state)
        return;
    for (UBYTE channel = 0; channel < kNVChannelCount; ++channel) {
        if (!HasInsert(channel))
            continue;
        sNVChannel& record = state->channels[channel];
        sNVRouting& left = record.routing[NV_ROUTING_INSERT_SEND_L];
        sNVRouting& right = record.routing[NV_ROUTING_INSERT_SEND_R];
        bool mismatch = false;
        // A send is kept only if the sink's entry points back at this channel. For channel 3 the
        // left send expects 0x50003 and the right one 0x60003. Otherwise the reference is cleared.
        if (left.type != 0 && GetSinkSource(*state, SinkWord(left)) != SourceWord(channel, 5)) {
            left.Clear();
            mismatch = true;
        }
        if (right.type != 0 && GetSinkSource(*state, SinkWord(right)) != SourceWord(channel, 6)) {
            right.Clear();
            ResetInsert(record);
        }
        // Runs after the clearing, so an insert that just lost a send is judged by what remains.
        // Channels with no insert routes at all are reset here too.
        if (mismatch || !IsChannelInsertAssigned(*state, channel))
            ResetInsert(record);
    }
}
