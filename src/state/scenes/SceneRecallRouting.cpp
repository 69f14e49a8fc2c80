/*
 * Recalls sources first and preamps last, because which preamps may change depends on the routes
 * that result. Channel routes, FX inputs and sink sockets go through AdoptSource; FX inputs and
 * sinks then report insert sends, and those back-references decide in RepairInserts whether a
 * return may stay. Along the way the preamps of guarded routes are marked, and the final copy
 * skips the marked sockets.
 */
#include "state/scenes/SceneRecallSteps.h"

#include "state/records/ChannelTable.h"
#include "state/scenes/SceneRecallSinks.h"

namespace SceneRecall {

namespace {

constexpr std::size_t kRoutingFxUnits = 8;
constexpr std::size_t kTalkbackSource = 4; // global sources counted as in use
constexpr std::size_t kPaflExternalLeft = 2;

// A channel route, the protected sink it is recalled as, and the filter bit that
// protects the preamp of the socket it names.
struct sChannelRoute
{
    eNVChannelRouting route;
    eRoutingType sink;
    UBYTE preampBit;
};

constexpr sChannelRoute kChannelRoutes[] = {
    {NV_ROUTING_INPUT_SOURCE, ROUTING_TYPE_SINK_CH_SOURCE, SF_PREAMP},
    {NV_ROUTING_INSERT_RETURN, ROUTING_TYPE_SINK_CH_INSERT_RETURN, SF_INSERT_RETURN_PREAMP},
    {NV_ROUTING_GATE_SIDECHAIN, ROUTING_TYPE_SINK_GATE_SC_L, SF_GATE_SIDECHAIN_PREAMP},
    {NV_ROUTING_COMP_SIDECHAIN, ROUTING_TYPE_SINK_COMP_SC_L, SF_COMP_SIDECHAIN_PREAMP},
};

void RecallChannelRoutes(sNVData& live, const sNVData& scene, const sRecallFilter& f, cRecallProtection& p)
{
    for (unsigned c = 0; c < kNVChannelCount; ++c) {
        sNVRouting* to = live.channels[c].routing;
        const sNVRouting* from = scene.channels[c].routing;
        for (const sChannelRoute& r : kChannelRoutes) {
            // Two tests apply: this one guards the channel's own route, while AdoptSource guards
            // the source it would give up or receive.
            if (!p.IsProtected(r.sink, UWORD(c)))
                p.AdoptSource(to[r.route], from[r.route]);
        }
        // Marks follow the routes as they stand after adoption, so a preamp bit shields the socket
        // the channel ends up with, even when that socket came from the scene. A stereo channel
        // covers the next socket as well.
        const bool stereo = ChannelIsStereo(c);
        for (const sChannelRoute& r : kChannelRoutes) {
            if (f.Channel(c, r.preampBit))
                p.MarkPreamp(to[r.route], stereo);
        }
    }
}

void RecallFxInputs(sNVData& live, const sNVData& scene, cRecallProtection& p)
{
    for (std::size_t u = 0; u < kRoutingFxUnits; ++u) {
        sNVRouting& source = live.fxInputs[u].source;
        if (!p.IsProtected(ROUTING_TYPE_SINK_FX_INPUT_L, UWORD(u)))
            p.AdoptSource(source, scene.fxInputs[u].source);
        // Runs for protected units too: RecallChannels has cleared the insert sends, so they must
        // be set again from whatever source is now live.
        p.SetInsertSend(live, source, ROUTING_TYPE_SINK_FX_INPUT_L, UWORD(u));
    }
}

// The settings byte a digital sink socket keeps with its source; null for other kinds.
template <typename State>
auto SinkSetting(State& state, eRoutingType kind, std::size_t socket) -> decltype(&state.trunxSinkSettings[0])
{
    switch (kind) {
    case ROUTING_TYPE_SINK_TRUNX: return &state.trunxSinkSettings[socket];
    case ROUTING_TYPE_SINK_IOPORT: return &state.ioSinkSettings[socket];
    default: return nullptr;
    }
}

// A tie line: a source socket that feeds a sink while no channel and no global
// source in use takes it. Its preamp belongs to the sink.
void MarkTieLine(const sNVData& live, const sNVRouting& source, cRecallProtection& p)
{
    if (source.type < ROUTING_TYPE_SOURCE_LOCAL || source.type > ROUTING_TYPE_SOURCE_IOPORT)
        return;
    // Looks at channel routes that are already recalled, so it must run after RecallChannelRoutes.
    // If local socket 7 feeds a sink and no channel or global source takes it, its preamp is
    // marked and stays live.
    if (!live.SourceUsedByChannel(source) && !live.SourceUsedGlobally(source))
        p.MarkPreamp(source);
}

void RecallSinks(sNVData& live, const sNVData& scene, const sRecallFilter& f, cRecallProtection& p)
{
    const bool tieLines = f.Global(kSceneFilterTieLinePreamps);
    for (const sRecallSinkKind& kind : kRecallSinkKinds) {
        // Both spans view the same array member of the state type, so their lengths match and one
        // index serves both.
        const auto to = SinkSources(live, kind.type);
        const auto from = SinkSources(scene, kind.type);
        for (std::size_t s = 0; s < to.size(); ++s) {
            if (!p.IsProtected(kind.type, UWORD(s))) {
                p.AdoptSource(to[s], from[s]);
                // The socket's settings come with the scene's source, not with one that stayed.
                UBYTE* setting = SinkSetting(live, kind.type, s);
                if (setting && !sNVData::RoutingsDiffer(to[s], from[s]))
                    *setting = *SinkSetting(scene, kind.type, s);
            }
            // Sinks are walked after the FX inputs, so a send that feeds both ends up pointing at
            // the sink socket.
            p.SetInsertSend(live, to[s], kind.type, UWORD(s));
            if (tieLines)
                MarkTieLine(live, to[s], p);
        }
    }
}

bool InsertIsConsistent(const sNVRouting& send, const sNVRouting& ret)
{
    // Judges the pair by the sink the send points back at. A send to FX input 3 needs the return
    // from FX insert 3, a send to one of the listed sockets accepts a source from any of the four
    // socket types, and an unassigned send allows no return.
    switch (send.type) {
    case ROUTING_TYPE_UNASSIGNED: return ret.type == ROUTING_TYPE_UNASSIGNED;
    case ROUTING_TYPE_SINK_LOCAL:
    case ROUTING_TYPE_SINK_TRUNX:
    case ROUTING_TYPE_SINK_USB:
    case ROUTING_TYPE_SINK_IOPORT:
        return ret.type >= ROUTING_TYPE_SOURCE_LOCAL && ret.type <= ROUTING_TYPE_SOURCE_IOPORT;
    case ROUTING_TYPE_SINK_FX_INPUT_L:
        return ret.type == ROUTING_TYPE_SOURCE_FXINSERT_L && UBYTE(send.index) == UBYTE(ret.index);
    default: return false;
    }
}

// An insert whose send and return no longer belong together loses its return.
void RepairInserts(sNVData& live)
{
    for (sNVChannel& c : live.channels) {
        sNVRouting& ret = c.routing[NV_ROUTING_INSERT_RETURN];
        if (InsertIsConsistent(c.routing[NV_ROUTING_INSERT_SEND_L], ret))
            continue;
        ret.Clear();
        c.insert.in = true;
    }
}

template <std::size_t N>
void RecallPreamps(sNVPreamp (&to)[N], const sNVPreamp (&from)[N], eRoutingType type, const cRecallProtection& p,
    UBYTE* toSettings = nullptr, const UBYTE* fromSettings = nullptr)
{
    for (std::size_t s = 0; s < N; ++s) {
        // A marked socket keeps its preamp and its settings byte together, since both describe the
        // same source.
        if (p.PreampMarked(type, unsigned(s)))
            continue;
        to[s] = from[s];
        if (toSettings)
            toSettings[s] = fromSettings[s];
    }
}

} // namespace

void RecallRoutingAndPreamps(sNVData& live, const sNVData& scene, const sRecallFilter& f, cRecallProtection& p)
{
    RecallChannelRoutes(live, scene, f, p);
    RecallFxInputs(live, scene, p);
    RecallSinks(live, scene, f, p);
    // Needs the back-references from the two steps above. Run earlier, it would find the sends
    // still cleared and drop returns that are valid.
    RepairInserts(live);
    // These two global sources are marked whatever the filter says. It has to happen before the
    // copies below, which skip just the sockets marked by then.
    p.MarkPreamp(live.globalSources[kTalkbackSource]);
    p.MarkPreamp(live.globalSources[kPaflExternalLeft]);
    // Local sockets pass no settings arrays, so only the preamps themselves are copied.
    RecallPreamps(live.localPreamps, scene.localPreamps, ROUTING_TYPE_SOURCE_LOCAL, p);
    RecallPreamps(live.trunxPreamps, scene.trunxPreamps, ROUTING_TYPE_SOURCE_TRUNX, p, live.trunxSourceSettings,
        scene.trunxSourceSettings);
    RecallPreamps(live.ioPortPreamps, scene.ioPortPreamps, ROUTING_TYPE_SOURCE_IOPORT, p, live.ioSourceSettings,
        scene.ioSourceSettings);
}

} // namespace SceneRecall
