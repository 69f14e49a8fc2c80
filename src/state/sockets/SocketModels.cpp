/*
 * Turns a map table into the list of sockets a user interface shows. Each builder empties the list
 * and refills it in table order, so it can be run again on the same list. An element stores its
 * socket number, while its place in the list is its position; skipping invalid entries makes the
 * two drift apart.
 */
#include "state/sockets/SocketModels.h"

#include "state/sockets/SocketNames.h"

namespace {

constexpr UWORD kLocalSourceSockets = 59;
constexpr UWORD kNamedLocalSinks = 42;
constexpr UWORD kMonitorOutputCount = 16;

bool SourceValid(const sSourceMap& entry)
{
    return entry.flags & SOURCE_MAP_VALID;
}
bool SinkValid(const sSinkMap& entry)
{
    return entry.flags & SINK_MAP_VALID;
}

} // namespace

void BuildLocalSourceModel(tSocketModel& model, const tSourceMapTable& map, bool validOnly)
{
    model.clear();
    for (UWORD s = 0; s < kLocalSourceSockets; ++s) {
        if (validOnly && !SourceValid(map[s]))
            continue;
        model.push_back(
            {s, LocalSourceName(s, false), LocalSourceName(s, true), (map[s].flags & SOURCE_MAP_UNPAIRED) != 0});
    }
}

void BuildLocalSinkModel(tSocketModel& model, const tSinkMapTable& map, bool validOnly)
{
    model.clear();
    for (UWORD s = 0; s < kNamedLocalSinks; ++s) {
        if (validOnly && !SinkValid(map[s]))
            continue;
        model.push_back({s, LocalSinkName(s, false), LocalSinkName(s, true), false});
    }
}

void BuildNumberedSourceModel(tSocketModel& model, const tSourceMapTable& map, UWORD count)
{
    model.clear();
    // The second condition keeps a count above the table's 128 entries from reading past its end.
    for (UWORD s = 0; s < count && s < map.size(); ++s) {
        if (!SourceValid(map[s]))
            continue;
        // Taken before the push, so it is the place the new element will get. With only entries 0,
        // 1 and 4 valid, socket 4 gets position 2, the name "3" and the short name "3/4".
        const UWORD position = UWORD(model.size());
        model.push_back({s, NumberName(position + 1), PairShortName(position), false});
    }
}

void BuildMonitorOutputModel(tSocketModel& model, const tSourceMapTable& map)
{
    model.clear();
    // Scans more sockets than have names: a valid entry from 6 to 15 is listed with empty texts.
    for (UWORD s = 0; s < kMonitorOutputCount; ++s) {
        if (!SourceValid(map[s]))
            continue;
        model.push_back({s, MonitorOutputName(s, false), MonitorOutputName(s, true), false});
    }
}

void BuildNumberedSinkModel(tSocketModel& model, const tSinkMapTable& map, UWORD count)
{
    model.clear();
    for (UWORD s = 0; s < count && s < map.size(); ++s) {
        if (!SinkValid(map[s]))
            continue;
        // The size before the push plus one makes the first valid sink "1", whatever its socket
        // number. Sinks get no pair names, so both names are the same text.
        const char* name = NumberName(UWORD(model.size() + 1));
        model.push_back({s, name, name, false});
    }
}
