#pragma once

#include "state/sockets/SocketMaps.h"

#include <vector>

// One socket as the user interface lists it. Names are static texts.
struct sSocketModelElement
{
    ULONG socket = 0;
    const char* longName = "";
    const char* shortName = "";
    bool unpaired = true;
};

// The sockets of one kind, in ascending socket order.
using tSocketModel = std::vector<sSocketModelElement>;

// Local input sockets 0-58, every one or only the valid ones; unpaired follows the
// entry's flag.
void BuildLocalSourceModel(tSocketModel& model, const tSourceMapTable& map, bool validOnly);
// Local output sockets 0-41, every one or only the valid ones.
void BuildLocalSinkModel(tSocketModel& model, const tSinkMapTable& map, bool validOnly);
// The valid sources among the first count entries, named "1", "2", ... by position with
// stereo pair short names.
void BuildNumberedSourceModel(tSocketModel& model, const tSourceMapTable& map, UWORD count);
// The valid monitor outputs with their names.
void BuildMonitorOutputModel(tSocketModel& model, const tSourceMapTable& map);
// The valid sinks among the first count entries, named "1", "2", ... by position.
void BuildNumberedSinkModel(tSocketModel& model, const tSinkMapTable& map, UWORD count);
