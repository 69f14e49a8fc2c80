#pragma once

#include "state/scenes/SceneFilterRecord.h"

struct sNVData;

// The filter one recall works under: the union of the live recall filter, the caller's
// filter, the scene's own filter and the live safe channels, with every channel's
// gang bit following the global ganging bit.
struct sRecallFilter
{
    sSceneFilter filter;
    ULONG dcaMask; // bit d: DCA d's assignments are recalled
    ULONG muteGroupMask; // bit g: mute group g's assignments are recalled

    bool Channel(unsigned channel, unsigned bit) const { return filter.ChannelHas(channel, bit); }
    bool Global(ULONG bits) const { return (filter.global & bits) != 0; }
};

sRecallFilter BuildRecallFilter(const sNVData& live, const sSceneFilter& extra, const sNVData& scene);
