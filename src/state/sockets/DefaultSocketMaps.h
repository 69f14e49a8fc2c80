#pragma once

#include "state/sockets/SocketMaps.h"

// The default socket maps the mapper holds until (and besides) what the console
// sends. Each writer sets the entries it knows and leaves every other entry alone.

// The local maps of one box id group: 1 (TZ-S and TZ-X), 2 (TZ-M) or 3 (TZ-L).
void WriteDefaultLocalSourceMap(tSourceMapTable& map, UBYTE boxId);
void WriteDefaultLocalSinkMap(tSinkMapTable& map, UBYTE boxId);

// The maps that are the same on every model.
void WriteDefaultUsbSourceMap(tSourceMapTable& map);
void WriteDefaultFxOutputMap(tSourceMapTable& map); // routing type 24
void WriteDefaultMonitorOutputMap(tSourceMapTable& map); // routing type 17
void WriteDefaultTrunxSourceMap(tSourceMapTable& map);
void WriteDefaultIOSourceMap(tSourceMapTable& map);
void WriteDefaultVkSinkMap(tSinkMapTable& map);
void WriteDefaultUsbSinkMap(tSinkMapTable& map);
void WriteDefaultFxInputMap(tSinkMapTable& map); // routing type 43
void WriteDefaultTrunxSinkMap(tSinkMapTable& map);
void WriteDefaultIOSinkMap(tSinkMapTable& map);
