#pragma once

#include "core/BrioTypes.h"
#include "state/sockets/RoutingTypes.h"

#include <QString>

class cSocketMapperObject;
struct sNVData;

// The texts the insert editor shows about sockets: what a socket is called, what feeds
// a send socket and what already uses a return socket. Every function reads the state
// it is given; callers outside a dispatch hold LockBrioSystem around them.
namespace InsertSocketTexts {

// One row of the channel naming table (global channel indexes 0-122); the empty row
// past it.
struct sChannelNaming
{
    QString typeName; // "Ip", "Fx", "Grp", "Aux", "Main", "PAFL", "Mtx"
    QString number; // "1" ... or "LR" for the main mix
    QString pairName; // "1/2" for the left input of a pair; the number for mixes
};
const sChannelNaming& ChannelNaming(unsigned channel);

// "Unassigned" for type 0, else "<short type name>, Input <socket>" or
// "<short type name>, Output <socket>". A null mapper names no socket.
QString SocketText(const cSocketMapperObject* mapper, UBYTE type, UWORD index, bool input);

// What a source feeding a send socket is: a tie line, a channel's direct or mix
// output, another channel's insert send, or "Unassigned".
QString FeedingSourceText(const cSocketMapperObject* mapper, const sNVRouting& source);

// Which channel source, insert return or compressor key already takes this source, else
// the talkback or PAFL external input, else "Unassigned".
QString SourceUsageText(const sNVData& state, UBYTE type, UWORD index);

} // namespace InsertSocketTexts
