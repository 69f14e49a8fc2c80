#pragma once

#include "shell/settings/CustomStripStore.h"

#include <QList>
#include <QString>

class cChannel;

// What restoring a stored custom strip needs of the owner of the channels (the layer
// manager): the channel a stored pair names, and its filter for restored channels.
class iCustomStripChannelSource
{
public:
    virtual ~iCustomStripChannelSource() = default;
    // Null when no such channel exists; a null channel is skipped.
    virtual cChannel* ChannelFor(SWORD uiChannelType, SWORD channelIndex) = 0;
    virtual bool AcceptChannel(cChannel* channel) = 0;
};

// The stored custom strip n as the strip list shows it.
struct sRestoredCustomStrip
{
    // False when nothing valid is stored: the strip empties and keeps its name.
    bool stored = false;
    // The stored name when the strip has type 0 and a name; else empty (keep the current one).
    QString name;
    // The accepted channels in order, at most cCustomStripStore::kMaxChannels; empty for
    // a strip whose type is not 0.
    QList<cChannel*> channels;

    static sRestoredCustomStrip Restore(SWORD index, iCustomStripChannelSource& source);
};
