/*
 * Turns a stored strip into channel pointers: cCustomStripStore::Retrieve supplies the pairs, then
 * the source resolves and filters each one.
 */
#include "shell/settings/CustomStripRestore.h"

sRestoredCustomStrip sRestoredCustomStrip::Restore(SWORD index, iCustomStripChannelSource& source)
{
    sRestoredCustomStrip strip;
    QString name;
    SWORD typeId = -1;
    QList<tCustomStripChannel> pairs;
    // Pairs read before a damaged entry are dropped with the locals.
    if (!cCustomStripStore::Retrieve(index, name, typeId, pairs))
        return strip;
    strip.stored = true;
    if (typeId != 0)
        return strip;
    strip.name = name;
    for (const tCustomStripChannel& pair : std::as_const(pairs)) {
        // The limit counts accepted channels, so skipped pairs use up no place.
        if (strip.channels.size() >= cCustomStripStore::kMaxChannels)
            break;
        cChannel* channel = source.ChannelFor(pair.first, pair.second);
        if (channel && source.AcceptChannel(channel))
            strip.channels.append(channel);
    }
    return strip;
}
