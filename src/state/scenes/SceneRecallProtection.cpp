/*
 * Decides which routes a recall may change and records what it has claimed. The constructor turns
 * filter bits into sets of protected indices, one set per routing type, using the sources that are
 * live at that moment. The routing step then asks AdoptSource about sources, marks preamps that
 * must stay, and reports insert sends so that the channel points back at its sink. Indices too
 * large for a set are ignored instead of failing.
 */
#include "state/scenes/SceneRecallProtection.h"

#include "core/Logger.h"
#include "state/scenes/SceneRecallFilter.h"
#include "state/scenes/SceneRecallSinks.h"
#include "state/sockets/RoutingTypes.h"

namespace {

constexpr std::size_t kFxUnits = 8; // the records that are the console's FX units

// Channel bits that protect one or two routes of the channel itself (index = channel).
struct sChannelProtection
{
    UBYTE bit;
    eRoutingType first;
    eRoutingType second; // unassigned: none
};

constexpr sChannelProtection kChannelProtections[] = {
    {SF_PATCH, ROUTING_TYPE_SINK_CH_SOURCE, ROUTING_TYPE_UNASSIGNED},
    {SF_PREAMP, ROUTING_TYPE_SINK_CH_SOURCE, ROUTING_TYPE_UNASSIGNED},
    {SF_INSERT_SEND_SINKS, ROUTING_TYPE_SOURCE_CH_INSERTSEND_L, ROUTING_TYPE_SOURCE_CH_INSERTSEND_R},
    {SF_INSERT_RETURN, ROUTING_TYPE_SINK_CH_INSERT_RETURN, ROUTING_TYPE_UNASSIGNED},
    {SF_GATE_SIDECHAIN_SOURCE, ROUTING_TYPE_SINK_GATE_SC_L, ROUTING_TYPE_SINK_GATE_SC_R},
    {SF_COMP_SIDECHAIN_SOURCE, ROUTING_TYPE_SINK_COMP_SC_L, ROUTING_TYPE_SINK_COMP_SC_R},
    {SF_DIRECT_OUT_SINKS, ROUTING_TYPE_SOURCE_INPUT_DIRECT_L, ROUTING_TYPE_SOURCE_INPUT_DIRECT_R},
};

// When some FX unit's patch is protected, these sets hold exactly those units.
constexpr eRoutingType kFxUnitTypes[]
    = {ROUTING_TYPE_SOURCE_FXRETURN_L, ROUTING_TYPE_SOURCE_FXRETURN_R, ROUTING_TYPE_SOURCE_FXINSERT_L,
        ROUTING_TYPE_SOURCE_FXINSERT_R, ROUTING_TYPE_SINK_FX_INPUT_L, ROUTING_TYPE_SINK_FX_INPUT_R};

} // namespace

cRecallProtection::cRecallProtection() = default;

cRecallProtection::cRecallProtection(const sRecallFilter& filter, const sNVData& live)
{
    for (unsigned c = 0; c < kNVChannelCount; ++c) {
        // Rows may overlap: SF_PATCH and SF_PREAMP both mark the channel's source, so either bit
        // alone is enough to hold it.
        for (const sChannelProtection& p : kChannelProtections) {
            if (!filter.Channel(c, p.bit))
                continue;
            Protect(p.first, UWORD(c));
            if (p.second != ROUTING_TYPE_UNASSIGNED)
                Protect(p.second, UWORD(c));
        }
    }
    ProtectFxUnits(filter, live);
    ProtectSinkKinds(filter, live);
}

void cRecallProtection::ProtectFxUnits(const sRecallFilter& filter, const sNVData& live)
{
    std::bitset<kIndices> units;
    for (std::size_t u = 0; u < kFxUnits; ++u) {
        if ((filter.filter.fxRecords[u] & kSceneFilterFxPatch) == 0)
            continue;
        const sNVRouting& source = live.fxInputs[u].source;
        // The insert send that feeds a protected unit is protected too, or another sink could take
        // it over from the scene.
        if (source.type == ROUTING_TYPE_SOURCE_CH_INSERTSEND_L)
            Protect(source.type, source.index);
        units.set(u);
    }
    if (units.none())
        return;
    // The same unit numbers serve for returns, inserts and inputs: with units 0 and 3 guarded,
    // each of these sets holds 0 and 3. Plain assignment loses nothing, as the channel pass before
    // it marks none of these types.
    for (eRoutingType type : kFxUnitTypes)
        mProtected[type] = units;
}

void cRecallProtection::ProtectSinkKinds(const sRecallFilter& filter, const sNVData& live)
{
    for (const sRecallSinkKind& kind : kRecallSinkKinds) {
        if ((filter.filter.outputSockets & kind.filterBit) == 0)
            continue;
        const auto sinks = SinkSources(live, kind.type);
        for (std::size_t s = 0; s < sinks.size(); ++s) {
            if (sinks[s].type == ROUTING_TYPE_SOURCE_CH_INSERTSEND_L)
                Protect(sinks[s].type, sinks[s].index);
            // The sink itself is marked whatever feeds it, so the routing step leaves its source
            // alone.
            Protect(kind.type, UWORD(s));
        }
    }
}

void cRecallProtection::Protect(UBYTE type, UWORD index)
{
    // Both limits are tested before the array and the bitset are touched; a route outside them is
    // dropped without a message.
    if (type <= kHighestRoutingType && index < kIndices)
        mProtected[type].set(index);
}

bool cRecallProtection::IsProtected(UBYTE type, UWORD index) const
{
    return type <= kHighestRoutingType && index < kIndices && mProtected[type].test(index);
}

cRecallProtection::eAdoption cRecallProtection::AdoptSource(sNVRouting& live, const sNVRouting& scene) const
{
    // Protection of the live source is tested before that of the scene's. With FX unit 2 guarded,
    // a route that already takes its left return keeps it, while a route that would only get it
    // from the scene ends up unassigned.
    if (SameSource(live, scene) || IsProtected(live))
        return ADOPTION_KEPT;
    if (IsProtected(scene)) {
        live.Clear();
        return ADOPTION_UNASSIGNED;
    }
    live = scene;
    return ADOPTION_TAKEN;
}

void cRecallProtection::MarkPreamp(const sNVRouting& source, bool stereo)
{
    if (source.type < ROUTING_TYPE_SOURCE_LOCAL || source.type > ROUTING_TYPE_SOURCE_IOPORT)
        return;
    // Type 1 uses set 0, hence the subtraction. A stereo source at index 5 marks sockets 5 and 6;
    // at index 255 the second socket falls outside the set and is skipped.
    std::bitset<kIndices>& set = mPreamps[source.type - ROUTING_TYPE_SOURCE_LOCAL];
    for (unsigned socket = source.index; socket <= unsigned(source.index) + (stereo ? 1 : 0); ++socket) {
        if (socket < kIndices)
            set.set(socket);
    }
}

bool cRecallProtection::PreampMarked(UBYTE type, unsigned socket) const
{
    if (type < ROUTING_TYPE_SOURCE_LOCAL || type > ROUTING_TYPE_SOURCE_IOPORT || socket >= kIndices)
        return false;
    return mPreamps[type - ROUTING_TYPE_SOURCE_LOCAL].test(socket);
}

void cRecallProtection::SetInsertSend(sNVData& state, const sNVRouting& source, UBYTE sinkType, UWORD sinkIndex)
{
    if (source.type != ROUTING_TYPE_SOURCE_CH_INSERTSEND_L && source.type != ROUTING_TYPE_SOURCE_CH_INSERTSEND_R)
        return;
    // Only the low byte of the index names the channel, so an index of 260 is read as channel 4.
    const unsigned channel = UBYTE(source.index);
    if (channel >= kNVChannelCount) {
        BRIO_LOG_ERROR("%s: insert send of channel %u does not exist", "SetInsertSend", channel);
        return;
    }
    const bool right = source.type == ROUTING_TYPE_SOURCE_CH_INSERTSEND_R;
    sNVRouting& send = state.channels[channel].routing[right ? NV_ROUTING_INSERT_SEND_R : NV_ROUTING_INSERT_SEND_L];
    // A send that feeds several sinks ends up pointing at the one reported last, while the count
    // below covers each of them.
    send.index = sinkIndex;
    send.type = sinkType;
    ++mInsertSends[channel][right ? 1 : 0];
}

unsigned cRecallProtection::InsertSendCount(unsigned channel, bool right) const
{
    // A channel outside the state counts as feeding no sink.
    return channel < kNVChannelCount ? mInsertSends[channel][right ? 1 : 0] : 0;
}
