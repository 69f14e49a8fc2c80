#pragma once

#include "channels/DriverHolderInterface.h"
#include "drivers/PropertyCleaner.h"

#include <QObject>

#include <type_traits>

class cChannelManager;

// The base of the holders that present no curve: the QObject face for QML and the
// holder interface. Each concrete holder declares its own meta-object; the channel
// manager is handed on to sub-holders and packages.
class cDriverHolder : public QObject, public cDriverHolderInterface
{
public:
    cDriverHolder(cChannelManager* channels, QObject* parent);
    ~cDriverHolder() override;

    cChannelManager* ChannelManager() const { return mChannelManager; }

private:
    cChannelManager* mChannelManager;
};

// Creates the holder in the cell, or re-binds the one it holds. A new holder is built
// with (channel, channel manager, parent) and tracked by the cleaner; true then, and
// the caller emits the cell's notify signal. The caller holds the dispatch lock.
template <class tHolder>
bool CreateOrUpdateHolder(
    tHolder*& cell, cChannel* channel, cChannelManager* channels, cPropertyCleaner* cleaner, QObject* parent)
{
    static_assert(std::is_base_of_v<QObject, tHolder>, "a holder is a QObject first");
    if (cell) {
        cell->UpdateDrivers(channel);
        return false;
    }
    cell = new tHolder(channel, channels, parent);
    Q_ASSERT(static_cast<QObject*>(cell) == reinterpret_cast<QObject*>(cell));
    cleaner->AddProperty(reinterpret_cast<QObject**>(&cell));
    return true;
}
