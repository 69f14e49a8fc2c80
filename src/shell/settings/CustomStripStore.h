#pragma once

#include "core/BrioTypes.h"

#include <QList>
#include <QPair>
#include <QString>

// One channel of a stored custom strip: (UI channel type, channel index).
using tCustomStripChannel = QPair<SWORD, SWORD>;

// The custom strips in the settings store: strip n is the group "CustomStrip/<n>" with
// "Name", "TypeId", "Size", "Version" (the version that wrote it) and the settings
// array "Channels" of ("UIChannelType", "ChannelIndex") entries.
class cCustomStripStore
{
public:
    static constexpr int kMaxChannels = 48;

    // Entries of an earlier, longer strip stay in the store past the new count.
    static void Store(SWORD index, const QString& name, SWORD typeId, const QList<tCustomStripChannel>& channels);
    // False when the strip lacks "TypeId" or "Name" (nothing set), or when it is
    // damaged (logged; what was read so far stays set). Channels are appended.
    static bool Retrieve(SWORD index, QString& name, SWORD& typeId, QList<tCustomStripChannel>& channels);
};
