/*
 * Keeps the record of which source feeds which sink and clears routes whose source is no longer
 * valid. For a route request, GetRoute finds the sink's entry and judges the source, and
 * RouteRequest then writes it. Port notes and whole-state updates check the stored routes again.
 * The flags mVkOnTrunx and mVkOnIOPort choose the table behind a VK socket, so they must be set
 * before sockets are checked. Some requests are judged more leniently than in UpdateAllRoutes,
 * which may later clear what a request stored.
 */
#include "mirror/mixing/RoutingRecipient.h"

#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "state/records/ChannelTable.h"
#include "state/live/LiveState.h"
#include "state/sockets/SocketMapper.h"

namespace {

bool IsSocketType(UBYTE type)
{
    return type >= ROUTING_TYPE_SOURCE_LOCAL && type <= ROUTING_TYPE_SOURCE_IOPORT;
}

// Insert send, mix sends 1-4 and input direct: the left-hand taps are odd, 5 to 15.
bool IsLeftTap(UBYTE type)
{
    return type >= ROUTING_TYPE_SOURCE_CH_INSERTSEND_L && type <= ROUTING_TYPE_SOURCE_INPUT_DIRECT_L && (type & 1);
}

// Right-hand taps are even, 6 to 16, so the partner of a left tap is its type plus one; TapValid
// counts on this.
bool IsRightTap(UBYTE type)
{
    return type >= ROUTING_TYPE_SOURCE_CH_INSERTSEND_R && type <= ROUTING_TYPE_SOURCE_INPUT_DIRECT_R && !(type & 1);
}

bool IsMixType(eChannelType type)
{
    return type == CH_TYPE_GROUP || type == CH_TYPE_AUX || type == CH_TYPE_MAIN || type == CH_TYPE_MATRIX;
}

// The channel types that have channel taps, an insert return and a compressor side chain.
bool IsTapChannelType(eChannelType type)
{
    return type == CH_TYPE_INPUT || IsMixType(type);
}

// Stereo channels name a socket pair by its even socket: 6 stands for 6 and 7, while 7 cannot
// start a pair. The callers apply this test to stereo channels only.
bool IsOddSocket(const sNVRouting& route)
{
    return IsSocketType(route.type) && (route.index & 1);
}

// With no system object the answer is false, so the code behaves as if online.
bool IsOffline()
{
    const cBrioSystem* system = GetBrioSystem();
    return system && system->IsOffline();
}

// Channels 107 to 113 are FX sends 0 to 6, and FX return channels count up from 64, so channel 66
// belongs to unit 2. Eight FX inputs are checked although only seven sends exist.
constexpr UBYTE kFirstFxSendChannel = 107;
constexpr UBYTE kLastFxSendChannel = 113;
constexpr UBYTE kFirstFxReturnChannel = 64;
constexpr UBYTE kCheckedFxInputs = 8;

} // namespace

// Only index and type are taken from the four bytes; the flags of both routes keep their values.
void sRoutePair::FromPayload(const UBYTE* p)
{
    source.index = p[0];
    source.type = p[1];
    destination.index = p[2];
    destination.type = p[3];
}

// Each index gets one byte, so only values from 0 to 255 come back unchanged through FromPayload.
void sRoutePair::ToPayload(UBYTE* p) const
{
    p[0] = UBYTE(source.index);
    p[1] = source.type;
    p[2] = UBYTE(destination.index);
    p[3] = destination.type;
}

void sRoutePair::FromULONG(ULONG sourceWord, ULONG destinationWord)
{
    source = sNVRouting::FromULONG(sourceWord);
    destination = sNVRouting::FromULONG(destinationWord);
}

cRoutingRecipient::cRoutingRecipient(cNVData* nvData, cSocketMapperObject* mapper)
    : cBrioRecipient(nvData, kParams, kIndices)
    , mMapper(mapper)
{}

cRoutingRecipient::~cRoutingRecipient() = default;

const char* cRoutingRecipient::GetName() const
{
    return "cRoutingRecipient";
}

bool cRoutingRecipient::IsLowDataParam(UBYTE param) const
{
    return param != PARAM_ROUTER_SIGGEN_IN && param != PARAM_ROUTER_POLARITY;
}

// ---- source validity ---------------------------------------------------------

bool cRoutingRecipient::IsRouteSourceValid(const cSocketMapperObject* mapper, UBYTE type, UWORD index)
{
    // This must come before the general tap test below, which looks at the channel type alone and
    // would accept a right-hand tap on a mono channel.
    if (IsRightTap(type) && !ChannelIsStereo(index))
        return false;
    if (type == ROUTING_TYPE_UNASSIGNED
        || (type >= ROUTING_TYPE_SOURCE_PAFL_L && type <= ROUTING_TYPE_SOURCE_MIXER_MIX))
        return true;
    // Sockets exist only as far as the mapper's port maps say, so without a mapper every socket
    // source is invalid.
    if (IsSocketType(type))
        return mapper && mapper->SocketIsValid(eRoutingType(type), index);
    // The upper bounds here and below act as ranges only because the earlier returns have already
    // taken out the lower types. Changing the order of the tests would change what they match.
    if (type <= ROUTING_TYPE_SOURCE_INPUT_DIRECT_R)
        return IsTapChannelType(GetChannelType(index));
    if (type <= ROUTING_TYPE_SOURCE_FXINSERT_R)
        return index <= 7;
    return false;
}

bool cRoutingRecipient::IsRouteSourceValid(UBYTE type, UWORD index) const
{
    return IsRouteSourceValid(mMapper, type, index);
}

// One live half is enough for a stereo source: if socket 4 is invalid but 5 is valid, a pair
// starting at 4 is accepted. Without a mapper the source counts as unpaired and must be valid
// itself.
bool cRoutingRecipient::PairedValid(UBYTE type, UWORD index) const
{
    if (IsRouteSourceValid(type, index))
        return true;
    const bool unpaired = !mMapper || mMapper->SourceIsUnpaired(eRoutingType(type), index);
    return !unpaired && IsRouteSourceValid(type, UWORD(index + 1));
}

// For a stereo channel the right-hand tap may stand in for the left, for example type 6 for type 5
// on the same channel.
bool cRoutingRecipient::TapValid(UBYTE type, UWORD index) const
{
    if (IsRouteSourceValid(type, index))
        return true;
    return ChannelIsStereo(index) && IsRouteSourceValid(UBYTE(type + 1), index);
}

bool cRoutingRecipient::SideChainValid(UBYTE type, UWORD index) const
{
    // Any other source is taken as it comes; the next full route check clears it.
    return IsLeftTap(type) ? TapValid(type, index) : true;
}

// Searches the channel table for the FX send whose mix source number is index. A match on channel
// 109 gives send 2; -1 means that no send carries that mix source.
int cRoutingRecipient::FxSendForMixSource(UWORD index)
{
    for (unsigned channel = kFirstFxSendChannel; channel <= kLastFxSendChannel; ++channel) {
        const sChannelTypeEntry& entry = ChannelTypeEntry(channel);
        if (entry.channelType == CH_TYPE_FX_SEND && entry.mixSourceNumber == index)
            return int(channel - kFirstFxSendChannel);
    }
    return -1;
}

// A mix source that belongs to another unit's send is logged but still accepted here;
// CheckFxInputs clears it at the next full check. Left-hand taps are the only sources that can be
// refused.
bool cRoutingRecipient::FxInputValid(UBYTE record, UBYTE type, UWORD index) const
{
    if (IsLeftTap(type))
        return TapValid(type, index);
    if (type == ROUTING_TYPE_SOURCE_MIXER_MIX) {
        const int send = FxSendForMixSource(index);
        if (send >= 0 && send != record)
            BRIO_LOG_ERROR("FX Send %d and FX Unit %d are invalid assignments. FX Sends are locked to their respective "
                           "FX Units",
                send, int(record));
    }
    return true;
}

bool cRoutingRecipient::IsChannelSourceSink(UBYTE type)
{
    return type == ROUTING_TYPE_SINK_CH_SOURCE;
}

bool cRoutingRecipient::IsSocketOrInsertReturnSink(UBYTE type)
{
    return (type >= ROUTING_TYPE_SINK_LOCAL && type <= ROUTING_TYPE_SINK_IOPORT)
        || type == ROUTING_TYPE_SINK_CH_INSERT_RETURN;
}

// ---- route tables --------------------------------------------------------------

const sNVRouting* cRoutingRecipient::SinkTable(UBYTE type, std::size_t& size) const
{
    const sNVData* state = State();
    // A null table comes with size 0, so a caller's index test fails before the table is read.
    size = 0;
    if (!state)
        return nullptr;
    switch (type) {
    case ROUTING_TYPE_SINK_LOCAL: size = kNVLocalSinks; return state->localSinks;
    case ROUTING_TYPE_SINK_VK: size = kNVVkSinks; return state->vkSinks;
    case ROUTING_TYPE_SINK_TRUNX: size = kNVTrunxSinks; return state->trunxSinks;
    case ROUTING_TYPE_SINK_USB: size = kNVUsbSinks; return state->usbSinks;
    case ROUTING_TYPE_SINK_IOPORT: size = kNVIoPortSinks; return state->ioPortSinks;
    default: return nullptr;
    }
}

// Both overloads share the one list of tables above. The cast only takes off the const that this
// call put on.
sNVRouting* cRoutingRecipient::SinkTable(UBYTE type, std::size_t& size)
{
    return const_cast<sNVRouting*>(static_cast<const cRoutingRecipient*>(this)->SinkTable(type, size));
}

// While VK is on the Trunx port, its sockets are backed by the VK table, so a check must look at
// and clear that entry and leave the Trunx entry as stored. For other sockets, and with VK absent,
// the Trunx table applies.
sNVRouting* cRoutingRecipient::TrunxSinkRoute(UWORD socket)
{
    sNVData* state = State();
    if (!state || socket >= kNVTrunxSinks)
        return nullptr;
    return mVkOnTrunx && IsVkSocket(socket) ? &state->vkSinks[socket] : &state->trunxSinks[socket];
}

sNVRouting* cRoutingRecipient::IOSinkRoute(UWORD socket)
{
    sNVData* state = State();
    if (!state || socket >= kNVIoPortSinks)
        return nullptr;
    return mVkOnIOPort && IsVkSocket(socket) ? &state->vkSinks[socket] : &state->ioPortSinks[socket];
}

// ---- route lookup --------------------------------------------------------------

bool cRoutingRecipient::GetRoute(
    UBYTE dstIndex, UBYTE dstType, UBYTE srcIndex, UBYTE srcType, sNVRouting** route, sNVRouting** routeR)
{
    // Finds the entry that a sink's route is kept in and returns whether the source may be stored
    // there. The caller must set both route pointers to null first, as most sinks fill only the
    // first one. An entry may be filled in even when the result is false, so nothing may be
    // written without looking at the result.
    sNVData* state = State();
    if (!state || !route || !routeR)
        return false;

    switch (dstType) {
    case ROUTING_TYPE_SINK_LOCAL:
    case ROUTING_TYPE_SINK_USB:
    case ROUTING_TYPE_SINK_TRUNX:
    case ROUTING_TYPE_SINK_IOPORT: {
        std::size_t size = 0;
        sNVRouting* table = SinkTable(dstType, size);
        if (dstIndex >= size)
            return false;
        *route = &table[dstIndex];
        // The VK table stands behind this socket for now, so the source is stored in the port's
        // own table without being judged. The same holds for the I/O port below.
        if (dstType == ROUTING_TYPE_SINK_TRUNX && mVkOnTrunx && IsVkSocket(dstIndex))
            return true;
        if (dstType == ROUTING_TYPE_SINK_IOPORT && mVkOnIOPort && IsVkSocket(dstIndex))
            return true;
        return IsRouteSourceValid(srcType, srcIndex);
    }
    case ROUTING_TYPE_SINK_VK:
        if (!IsVkSocket(dstIndex))
            return false;
        *route = &state->vkSinks[dstIndex];
        // With VK on neither port the route is only kept for later, so any source is accepted. A
        // port note that brings VK in has these entries checked.
        if (!mVkOnTrunx && !mVkOnIOPort)
            return true;
        return IsRouteSourceValid(srcType, srcIndex);
    case ROUTING_TYPE_SINK_CH_SOURCE:
        return UpdateSinkChDAtten(route, routeR, dstIndex, eRoutingType(srcType), srcIndex);
    case ROUTING_TYPE_SINK_CH_INSERT_RETURN:
        return UpdateSinkChInsertReturn(route, routeR, dstIndex, eRoutingType(srcType), srcIndex);
    // Only input channels take a gate side chain, while the compressor side chain below is also
    // open to mix channels.
    case ROUTING_TYPE_SINK_GATE_SC_L:
        if (dstIndex >= kNVChannelCount || GetChannelType(dstIndex) != CH_TYPE_INPUT)
            return false;
        *route = &state->channels[dstIndex].routing[NV_ROUTING_GATE_SIDECHAIN];
        return SideChainValid(srcType, srcIndex);
    case ROUTING_TYPE_SINK_COMP_SC_L:
        if (dstIndex >= kNVChannelCount || !IsTapChannelType(GetChannelType(dstIndex)))
            return false;
        *route = &state->channels[dstIndex].routing[NV_ROUTING_COMP_SIDECHAIN];
        return SideChainValid(srcType, srcIndex);
    // These sinks have one entry each, found by the distance of the sink type from
    // ROUTING_TYPE_SINK_GLOBAL_38. The destination index plays no part, and the order of the types
    // must match globalSources.
    case ROUTING_TYPE_SINK_PAFL_EXT_L:
    case ROUTING_TYPE_SINK_PAFL_EXT_R:
    case ROUTING_TYPE_SINK_TALKBACK:
        *route = &state->globalSources[dstType - ROUTING_TYPE_SINK_GLOBAL_38];
        return IsRouteSourceValid(srcType, srcIndex);
    case ROUTING_TYPE_SINK_FX_INPUT_L:
        if (dstIndex >= kNVFxRecords)
            return false;
        *route = &state->fxInputs[dstIndex].source;
        return FxInputValid(dstIndex, srcType, srcIndex);
    default: return false;
    }
}

// Finds the input source entry of a channel. Mono channels need a valid source; stereo inputs also
// give the next channel's entry in routeR, so that both halves are written together.
bool cRoutingRecipient::UpdateSinkChDAtten(
    sNVRouting** route, sNVRouting** routeR, UBYTE channel, eRoutingType srcType, UWORD srcIndex)
{
    sNVData* state = State();
    if (!state || channel >= kNVChannelCount)
        return false;
    sNVChannel& record = state->channels[channel];
    sNVRouting& source = record.routing[NV_ROUTING_INPUT_SOURCE];
    const eChannelType type = GetChannelType(channel);
    const bool stereo = ChannelIsStereo(channel);

    // An FX return accepts any source at this point and only logs another unit's return: channel
    // 66 expects index 2. UpdateAllRoutes does the clearing.
    if (type == CH_TYPE_FX_RET) {
        *route = &source;
        if (srcType == ROUTING_TYPE_SOURCE_FXRETURN_L && srcIndex != channel - kFirstFxReturnChannel)
            BRIO_LOG_ERROR("FX Return %d has invalid assignment. FX Returns are locked to their respective FX Units",
                channel - kFirstFxReturnChannel);
        return true;
    }
    if (type == CH_TYPE_INPUT) {
        *route = &source;
        if (!stereo)
            return IsRouteSourceValid(srcType, srcIndex);
        // The source tested is the one stored now, not the one requested. While it is an odd
        // socket the request is refused, until a full check clears the entry.
        if (IsOddSocket(source)) {
            *route = nullptr;
            return false;
        }
        // The last channel has no neighbour, so routeR stays null and only one entry is written.
        if (channel + 1u < kNVChannelCount)
            *routeR = &state->channels[channel + 1].routing[NV_ROUTING_INPUT_SOURCE];
        return PairedValid(srcType, srcIndex);
    }
    if (IsMixType(type)) {
        *route = &source;
        // A null route together with a true result tells RouteRequest to write nothing and still
        // inform subscribers.
        if (stereo && IsOddSocket(source)) {
            *route = nullptr;
            return record.routingSetting != 0;
        }
        // With a nonzero routing setting the source of a mix is not judged; UpdateMixExternalIn
        // leaves such a channel alone in the same way.
        if (record.routingSetting != 0)
            return true;
        return stereo ? PairedValid(srcType, srcIndex) : IsRouteSourceValid(srcType, srcIndex);
    }
    return false;
}

// A stereo channel keeps a single insert return entry for both sides, so routeR is never filled.
// For stereo it is enough that one side is valid: the next socket for socket sources, the
// right-hand return for FX inserts.
bool cRoutingRecipient::UpdateSinkChInsertReturn(
    sNVRouting** route, sNVRouting**, UBYTE channel, eRoutingType srcType, UWORD srcIndex)
{
    sNVData* state = State();
    if (!state || channel >= kNVChannelCount || !IsTapChannelType(GetChannelType(channel)))
        return false;
    *route = &state->channels[channel].routing[NV_ROUTING_INSERT_RETURN];
    const bool stereo = ChannelIsStereo(channel);
    if (srcType <= ROUTING_TYPE_SOURCE_IOPORT)
        return IsRouteSourceValid(srcType, srcIndex) || (stereo && IsRouteSourceValid(srcType, UWORD(srcIndex + 1)));
    if (srcType == ROUTING_TYPE_SOURCE_FXINSERT_L)
        return IsRouteSourceValid(srcType, srcIndex)
            || (stereo && IsRouteSourceValid(ROUTING_TYPE_SOURCE_FXINSERT_R, srcIndex));
    // A request has to name the left FX insert type; the right-hand type ends here and is refused
    // as well.
    BRIO_LOG_ERROR("Invalid routing source type %d to insert return. \r\n", int(srcType));
    return false;
}

// ---- messages ------------------------------------------------------------------

void cRoutingRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return;
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s Unexpected Length:%u", "cRoutingRecipient::EntrypointMessage", message.GetLength());
        return;
    }
    sNVData* state = State();
    if (!state)
        return;
    const UBYTE param = message[PARAM_BYTE_PARAM];
    switch (param) {
    case PARAM_ROUTER_ROUTE:
    case PARAM_ROUTER_ROUTE_REQUEST: RouteRequest(message, sender); return;
    case PARAM_ROUTER_SIGGEN_IN:
    case PARAM_ROUTER_MIX_OPTION: {
        const UBYTE channel = message[PARAM_BYTE_CHANNEL];
        if (channel >= kNVChannelCount) {
            BRIO_LOG_ERROR(
                "%s param %u Channel:%u out of range", "EntrypointMessage", unsigned(param), unsigned(channel));
            return;
        }
        if (param == PARAM_ROUTER_SIGGEN_IN) {
            state->channels[channel].routingSetting = message[PARAM_BYTE_VALUE_LO];
            // Offline, a mix whose setting has just become 0 has its source checked at once.
            // Passing false means an invalid source is logged and kept, though an odd socket on a
            // stereo mix is still cleared.
            if (IsOffline())
                UpdateMixExternalIn(channel, false);
        } else {
            state->channels[channel].mixOption = message[PARAM_BYTE_VALUE_LO];
        }
        break;
    }
    // Nothing is stored for these three; the message only goes on to subscribers.
    case PARAM_ROUTER_16:
    case PARAM_ROUTER_17:
    case PARAM_ROUTER_18: break;
    case PARAM_ROUTER_TRUNX_PORT: PortNote(message, sender, false); return;
    case PARAM_ROUTER_IO_PORT: PortNote(message, sender, true); return;
    case PARAM_ROUTER_POLARITY: {
        const UBYTE type = message[PARAM_BYTE_MIX];
        const UBYTE socket = message[PARAM_BYTE_CHANNEL];
        // For other sink types, or a socket beyond the table, no bit changes but subscribers are
        // still informed.
        if (type == ROUTING_TYPE_SINK_LOCAL || type == ROUTING_TYPE_SINK_TRUNX || type == ROUTING_TYPE_SINK_IOPORT) {
            std::size_t size = 0;
            sNVRouting* table = SinkTable(type, size);
            if (socket < size) {
                sNVRouting& route = table[socket];
                // Only bit 0 holds the polarity and the other seven must survive: flags 6 with
                // value 1 become 7, and value 0 makes them 6 again.
                route.flags = UBYTE((route.flags & ~1u) | (message[PARAM_BYTE_VALUE_LO] & 1u));
            }
        }
        break;
    }
    default: BRIO_LOG_ERROR("%s Unhandled param %u", "EntrypointMessage", unsigned(param)); return;
    }
    Inform(message, sender);
}

// Carries out a route request. Online, subscribers are informed even if the request was refused;
// offline, a refused request ends without a word.
void cRoutingRecipient::RouteRequest(cBrioMessage& message, cBrioObject* sender)
{
    const UBYTE srcIndex = message[PARAM_BYTE_CHANNEL];
    const UBYTE srcType = message[PARAM_BYTE_MIX];
    const UBYTE dstIndex = message[PARAM_BYTE_VALUE_LO];
    const UBYTE dstType = message[PARAM_BYTE_VALUE_HI];

    sNVRouting* route = nullptr;
    sNVRouting* routeR = nullptr;
    const bool ok = GetRoute(dstIndex, dstType, srcIndex, srcType, &route, &routeR);

    if (IsOffline()) {
        if (!ok)
            return;
        if (route) {
            // Tell the insert recipient which source loses this sink, as the console would.
            cBrioMessage notice(kParamMessageLength, Ov_MT_PARAM);
            notice[PARAM_BYTE_DEST_AGAIN] = DEST_ROUTER;
            notice[PARAM_BYTE_DEST] = DEST_INSERT;
            notice[PARAM_BYTE_PARAM] = 14;
            // The notice carries the old source, so it has to be built and delivered before the
            // entry is overwritten below.
            notice[PARAM_BYTE_CHANNEL] = UBYTE(route->index);
            notice[PARAM_BYTE_MIX] = route->type;
            notice[PARAM_BYTE_VALUE_LO] = dstIndex;
            notice[PARAM_BYTE_VALUE_HI] = dstType;
            if (cBrioSystem* system = GetBrioSystem())
                system->DeliverToRecipient(notice);
        }
    }
    if (ok) {
        if (route) {
            // Only type and index are replaced. The flags stay, so a socket keeps its polarity
            // when its route changes.
            route->type = srcType;
            route->index = srcIndex;
        }
        if (routeR) {
            // A paired source 8 puts 8 in the left entry and 9 in the right; an unpaired one feeds
            // 8 to both. Without a mapper the source counts as unpaired.
            const bool unpaired = !mMapper || mMapper->SourceIsUnpaired(eRoutingType(srcType), srcIndex);
            routeR->type = srcType;
            routeR->index = unpaired ? srcIndex : UWORD(srcIndex + 1);
        }
    }
    Inform(message, sender);
}

// Runs after the port recipient has stored the new maps. The VK flag must be set before the loop,
// because it decides which table each socket's entry is taken from.
void cRoutingRecipient::PortNote(cBrioMessage& message, cBrioObject* sender, bool ioPort)
{
    if (ioPort) {
        // VK counts as present on the I/O port only if all three conditions hold; if one fails,
        // the port's own table applies to all its sockets.
        mVkOnIOPort = message[PARAM_BYTE_CHANNEL] != 0 && message[PARAM_BYTE_MIX] == kTrunxOptionCard
            && message[PARAM_BYTE_VALUE_HI] != 0;
        for (UWORD socket = 0; socket < kNVIoPortSinks; ++socket)
            CheckIOSinkRoute(socket);
    } else {
        mVkOnTrunx = message[PARAM_BYTE_MIX] != 0;
        for (UWORD socket = 0; socket < kNVTrunxSinks; ++socket)
            CheckTrunxSinkRoute(socket);
    }
    Inform(message, sender);
}

void cRoutingRecipient::CheckTrunxSinkRoute(UWORD socket)
{
    if (sNVRouting* route = TrunxSinkRoute(socket))
        ClearUnlessValid(*route);
}

void cRoutingRecipient::CheckIOSinkRoute(UWORD socket)
{
    if (sNVRouting* route = IOSinkRoute(socket))
        ClearUnlessValid(*route);
}

void cRoutingRecipient::ClearUnlessValid(sNVRouting& route) const
{
    if (!IsRouteSourceValid(route.type, route.index))
        route.Clear();
}

ULONG cRoutingRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const
{
    const sNVData* state = State();
    switch (param) {
    case PARAM_ROUTER_ROUTE:
    case PARAM_ROUTER_ROUTE_REQUEST:
        // Only the two side chains hand out an entry. For other sinks, a null state or a channel
        // out of range, *data is not touched, so the caller must set it beforehand. The return
        // value is 0 in each case.
        if (state && data && channel < kNVChannelCount) {
            if (mix == ROUTING_TYPE_SINK_GATE_SC_L)
                *data = &state->channels[channel].routing[NV_ROUTING_GATE_SIDECHAIN];
            else if (mix == ROUTING_TYPE_SINK_COMP_SC_L)
                *data = &state->channels[channel].routing[NV_ROUTING_COMP_SIDECHAIN];
        }
        return 0;
    case PARAM_ROUTER_SIGGEN_IN:
        return state && channel < kNVChannelCount ? state->channels[channel].routingSetting : 0;
    case PARAM_ROUTER_POLARITY: {
        if (mix != ROUTING_TYPE_SINK_LOCAL && mix != ROUTING_TYPE_SINK_TRUNX && mix != ROUTING_TYPE_SINK_IOPORT)
            return 0;
        std::size_t size = 0;
        const sNVRouting* table = SinkTable(mix, size);
        return channel < size ? (table[channel].flags & 1u) : 0;
    }
    default: BRIO_LOG_ERROR("%s Unhandled param %u", "GetNVValueForParam", unsigned(param)); return 0;
    }
}

// ---- whole-state checks -----------------------------------------------------------

void cRoutingRecipient::NVUpdate(cBrioMessage& message)
{
    sNVUpdate update;
    if (!DecodeNVUpdate(message, update))
        return;
    // The check stage first adapts input direct sinks to the current stereo links and then checks
    // everything; the other two stages go straight to the full check.
    switch (update.stage) {
    case NV_UPDATE_STAGE_CHECK: NormaliseInputDirectSinks(); break;
    case NV_UPDATE_STAGE_REFRESH_AFTER:
    case NV_UPDATE_STAGE_SCENE_RECALLED: UpdateAllRoutes(false); break;
    default: break;
    }
}

// Checks the source of a mix channel whose routing setting is 0. clearInvalid chooses between
// clearing an invalid source and only logging it.
void cRoutingRecipient::UpdateMixExternalIn(UBYTE channel, bool clearInvalid)
{
    sNVData* state = State();
    if (!state || channel >= kNVChannelCount)
        return;
    const eChannelType type = GetChannelType(channel);
    sNVChannel& record = state->channels[channel];
    if (!IsMixType(type) || record.routingSetting != 0)
        return;
    sNVRouting& source = record.routing[NV_ROUTING_INPUT_SOURCE];
    const bool stereo = ChannelIsStereo(channel);
    // Cleared whatever clearInvalid says, since an odd socket cannot start a stereo pair.
    if (stereo && IsOddSocket(source)) {
        source.Clear();
        return;
    }
    const bool valid = stereo ? PairedValid(source.type, source.index) : IsRouteSourceValid(source.type, source.index);
    if (valid)
        return;
    BRIO_LOG_ERROR("Invalid mix external in source in NVData, route will be muted. Channel %d, ChType %d, SrcType %d, "
                   "SrcIndex %d",
        int(channel), int(type), int(source.type), int(source.index));
    if (clearInvalid)
        source.Clear();
}

// Applies the rules of UpdateSinkChInsertReturn to a stored entry, with two differences for stereo
// sockets: an odd socket is cleared, and the next socket counts only if the mapper treats the
// source as paired.
void cRoutingRecipient::CheckInputOrMixInsertReturn(UBYTE channel, sNVRouting& route) const
{
    const bool stereo = ChannelIsStereo(channel);
    if (route.type <= ROUTING_TYPE_SOURCE_IOPORT) {
        if (!stereo)
            ClearUnlessValid(route);
        else if (IsOddSocket(route) || !PairedValid(route.type, route.index))
            route.Clear();
        return;
    }
    if (route.type == ROUTING_TYPE_SOURCE_FXINSERT_L) {
        if (!IsRouteSourceValid(route.type, route.index)
            && !(stereo && IsRouteSourceValid(ROUTING_TYPE_SOURCE_FXINSERT_R, route.index)))
            route.Clear();
        return;
    }
    BRIO_LOG_ERROR("Invalid routing source type %d to insert return. \r\n", int(route.type));
    route.Clear();
}

// Only left-hand taps survive in a side chain, including sources that SideChainValid let through
// unjudged.
void cRoutingRecipient::CheckSideChain(sNVRouting& route) const
{
    if (!IsLeftTap(route.type) || !TapValid(route.type, route.index))
        route.Clear();
}

// Keeps an FX input only if it is a valid left-hand tap or the mix source of the unit's own send;
// sockets and the rest are cleared. The state is not tested here, so the caller must have done so.
void cRoutingRecipient::CheckFxInputs()
{
    sNVData* state = State();
    for (UBYTE record = 0; record < kCheckedFxInputs; ++record) {
        sNVRouting& source = state->fxInputs[record].source;
        if (IsLeftTap(source.type)) {
            if (!TapValid(source.type, source.index))
                source.Clear();
            continue;
        }
        if (source.type == ROUTING_TYPE_SOURCE_MIXER_MIX) {
            // Sends run from 0 to 6, so input 7 has none of its own and a mix source there is
            // cleared.
            const int send = FxSendForMixSource(source.index);
            if (send == record)
                continue;
            if (send >= 0)
                BRIO_LOG_ERROR("FX Send %d and FX Unit %lu are invalid assignments. FX Sends are locked to their "
                               "respective FX Units. \r\n \r\n",
                    send, static_cast<unsigned long>(record));
        }
        source.Clear();
    }
}

// VK entries are reached only through the port that VK is on. With VK on neither port they stay
// unchecked, in line with GetRoute, which accepts any source for them then. The caller has tested
// the state.
void cRoutingRecipient::CheckOutputRoutes()
{
    sNVData* state = State();
    for (sNVRouting& route : state->localSinks)
        ClearUnlessValid(route);
    for (UWORD socket = 0; socket < kNVTrunxSinks; ++socket)
        CheckTrunxSinkRoute(socket);
    for (sNVRouting& route : state->usbSinks)
        ClearUnlessValid(route);
    for (UWORD socket = 0; socket < kNVIoPortSinks; ++socket)
        CheckIOSinkRoute(socket);
}

// Goes over the stored routes and clears what fails. The flag has no influence, so both callers
// get the same check.
void cRoutingRecipient::UpdateAllRoutes(bool)
{
    sNVData* state = State();
    if (!state)
        return;
    // Channel numbers past the state's channels are invalid in the channel table.
    for (unsigned k = 0; k < kNVChannelCount; ++k) {
        sNVChannel& record = state->channels[k];
        sNVRouting& source = record.routing[NV_ROUTING_INPUT_SOURCE];
        const eChannelType type = GetChannelType(k);
        if (type == CH_TYPE_INPUT) {
            if (!ChannelIsStereo(k)) {
                ClearUnlessValid(source);
            } else if (IsOddSocket(source)) {
                source.Clear();
            } else {
                // For a paired source the test falls on the second socket, so 4 is judged by
                // socket 5; an unpaired source is judged by its own index.
                const bool unpaired = !mMapper || mMapper->SourceIsUnpaired(eRoutingType(source.type), source.index);
                if (!IsRouteSourceValid(source.type, unpaired ? source.index : UWORD(source.index + 1)))
                    source.Clear();
            }
            CheckInputOrMixInsertReturn(UBYTE(k), record.routing[NV_ROUTING_INSERT_RETURN]);
            CheckSideChain(record.routing[NV_ROUTING_GATE_SIDECHAIN]);
            CheckSideChain(record.routing[NV_ROUTING_COMP_SIDECHAIN]);
        } else if (type == CH_TYPE_FX_RET) {
            const int unit = int(k) - kFirstFxReturnChannel;
            // An FX return may be fed only by the unit with its own number: on channel 66 only
            // left return 2 stays. Channels with a signal number of 128 or more are not cleared.
            const bool own = source.type == ROUTING_TYPE_SOURCE_FXRETURN_L && source.index == unit;
            if (source.type == ROUTING_TYPE_SOURCE_FXRETURN_L && !own)
                BRIO_LOG_ERROR("FX Return %d and FX Unit %d are invalid assignments. FX Returns are locked to their "
                               "respective FX Units. \r\n \r\n",
                    unit, int(source.index));
            if (ChannelTypeEntry(k).signalNumber < 128 && !own)
                source.Clear();
        } else if (IsMixType(type)) {
            // Unlike the offline check of a single message, this clears an invalid source. Mix
            // channels have no gate side chain to check, because GetRoute grants one to inputs
            // only.
            UpdateMixExternalIn(UBYTE(k), true);
            CheckInputOrMixInsertReturn(UBYTE(k), record.routing[NV_ROUTING_INSERT_RETURN]);
            CheckSideChain(record.routing[NV_ROUTING_COMP_SIDECHAIN]);
        }
    }
    CheckFxInputs();
    for (sNVRouting& route : state->globalSources)
        ClearUnlessValid(route);
    CheckOutputRoutes();
}

// Makes an input direct route follow a change of stereo linking. Once channels 4 and 5 are linked,
// 5 has no type of its own, so left tap of 5 becomes right tap of 4; after unlinking, right tap of
// 4 becomes left tap of 5. Indices above 63 are left alone.
void cRoutingRecipient::NormaliseInputDirectRoute(sNVRouting& route)
{
    if (route.index > 63)
        return;
    if (route.type == ROUTING_TYPE_SOURCE_INPUT_DIRECT_L && (route.index & 1)
        && GetChannelType(route.index) == CH_TYPE_INVALID) {
        route.type = ROUTING_TYPE_SOURCE_INPUT_DIRECT_R;
        route.index = UWORD(route.index - 1);
    } else if (route.type == ROUTING_TYPE_SOURCE_INPUT_DIRECT_R && !(route.index & 1)
        && !ChannelIsStereo(route.index)) {
        route.type = ROUTING_TYPE_SOURCE_INPUT_DIRECT_L;
        route.index = UWORD(route.index + 1);
    }
}

// The five sink tables must be rewritten before the full check. Otherwise a left tap on a channel
// without a type, or a right tap on a mono channel, would count as invalid and the route would be
// cleared instead of moved.
void cRoutingRecipient::NormaliseInputDirectSinks()
{
    sNVData* state = State();
    if (!state)
        return;
    for (sNVRouting& route : state->localSinks)
        NormaliseInputDirectRoute(route);
    for (sNVRouting& route : state->vkSinks)
        NormaliseInputDirectRoute(route);
    for (sNVRouting& route : state->trunxSinks)
        NormaliseInputDirectRoute(route);
    for (sNVRouting& route : state->usbSinks)
        NormaliseInputDirectRoute(route);
    for (sNVRouting& route : state->ioPortSinks)
        NormaliseInputDirectRoute(route);
    UpdateAllRoutes(true);
}
