#pragma once

#include "state/records/NVChannel.h"
#include "state/sockets/RoutingTypes.h"

#include <bitset>
#include <cstddef>

struct sNVData;
struct sRecallFilter;

// The working state of one filtered recall: the routes it must neither take away nor
// give (per routing type, 256 indices each), the source sockets whose preamp it must
// leave alone, and how many sinks each channel's insert send left and right feeds.
// Every recall builds its own; nothing is shared between recalls or threads.
class cRecallProtection
{
public:
    static constexpr std::size_t kIndices = 256;

    // What source adoption did to the live routing.
    enum eAdoption {
        ADOPTION_KEPT, // same source as the scene, or the live source is protected
        ADOPTION_UNASSIGNED, // the scene's source is protected
        ADOPTION_TAKEN, // the scene's source replaced the live one
    };

    // Everything clear.
    cRecallProtection();
    // The protections a filter gives, read against the live state before any copy.
    cRecallProtection(const sRecallFilter& filter, const sNVData& live);

    // Types above 46 and indices from 256 on are never protected.
    void Protect(UBYTE type, UWORD index);
    bool IsProtected(UBYTE type, UWORD index) const;
    bool IsProtected(const sNVRouting& route) const { return IsProtected(route.type, route.index); }

    // Keeps the live source when it is the scene's or is protected; unassigns it when the
    // scene's is protected (the flag byte stays); else takes the scene's routing whole.
    eAdoption AdoptSource(sNVRouting& live, const sNVRouting& scene) const;

    // Marks the preamp of a local, Trunx, USB or I/O port source socket (types 1 to 4)
    // as taken; with stereo the next socket too. Other types mark nothing.
    void MarkPreamp(const sNVRouting& source, bool stereo = false);
    bool PreampMarked(UBYTE type, unsigned socket) const;

    // When the source is an insert send (type 5 or 6), points that channel's insert send
    // left or right back at the sink (type and index) and counts it. A channel outside
    // the state is logged and skipped.
    void SetInsertSend(sNVData& state, const sNVRouting& source, UBYTE sinkType, UWORD sinkIndex);
    unsigned InsertSendCount(unsigned channel, bool right) const;

private:
    void ProtectFxUnits(const sRecallFilter& filter, const sNVData& live);
    void ProtectSinkKinds(const sRecallFilter& filter, const sNVData& live);

    std::bitset<kIndices> mProtected[kHighestRoutingType + 1];
    std::bitset<kIndices> mPreamps[ROUTING_TYPE_SOURCE_IOPORT]; // types 1 to 4
    UWORD mInsertSends[kNVChannelCount][2] = {};
};
