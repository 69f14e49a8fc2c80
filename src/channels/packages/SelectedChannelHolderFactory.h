#pragma once

#include <functional>

class QObject;
class cChannel;
class cChannelManager;
class cDriverHolderInterface;

// The holder of the selected audio channel's processing drivers, as the selection
// manager sees it: the object QML reads and the interface that re-binds it.
struct sSelectedChannelHolder
{
    QObject* object = nullptr;
    cDriverHolderInterface* holder = nullptr;
};

// Makes that holder for a channel; installed by the layer that builds the holders.
// Called with the dispatch lock held.
using tSelectedChannelHolderFactory = std::function<sSelectedChannelHolder(cChannel*, cChannelManager*)>;
