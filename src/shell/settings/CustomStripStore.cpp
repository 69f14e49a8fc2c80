/*
 * Writes and reads custom strips through QSettings, one numbered group per strip. Store records
 * the channel count twice, as "Size" and as the array's own size, and Retrieve rejects a strip
 * where the two differ. Both methods open their own QSettings and leave the groups to its
 * destructor, so no state passes between calls except through the settings store.
 */
#include "shell/settings/CustomStripStore.h"

#include "core/Logger.h"

#include <QSettings>

namespace {

// The version that writes the strips, as the program names itself.
const QString kStripWriterVersion = QStringLiteral("V1.6.1 - Rev. 92418");
// These strings are the stored format: changing one makes strips that are already saved
// unreadable.
const QString kCustomStripGroup = QStringLiteral("CustomStrip");
const QString kStripChannelsArray = QStringLiteral("Channels");
const QString kStripUIChannelType = QStringLiteral("UIChannelType");
const QString kStripChannelIndex = QStringLiteral("ChannelIndex");

} // namespace

void cCustomStripStore::Store(
    SWORD index, const QString& name, SWORD typeId, const QList<tCustomStripChannel>& channels)
{
    QSettings settings;
    settings.beginGroup(kCustomStripGroup);
    settings.beginGroup(QString::number(index));
    settings.setValue(QStringLiteral("Name"), name);
    settings.setValue(QStringLiteral("TypeId"), int(typeId));
    settings.setValue(QStringLiteral("Size"), int(channels.size()));
    settings.setValue(QStringLiteral("Version"), kStripWriterVersion);
    // The explicit size limits later reads. Storing 3 channels over a strip of 5 sets both counts
    // to 3, and the two old entries are no longer reached.
    settings.beginWriteArray(kStripChannelsArray, int(channels.size()));
    for (int i = 0; i < channels.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(kStripUIChannelType, int(channels.at(i).first));
        settings.setValue(kStripChannelIndex, int(channels.at(i).second));
    }
    settings.endArray();
}

bool cCustomStripStore::Retrieve(SWORD index, QString& name, SWORD& typeId, QList<tCustomStripChannel>& channels)
{
    QSettings settings;
    settings.beginGroup(kCustomStripGroup);
    settings.beginGroup(QString::number(index));
    if (!settings.contains(QStringLiteral("TypeId")) || !settings.contains(QStringLiteral("Name")))
        return false;
    typeId = SWORD(settings.value(QStringLiteral("TypeId"), -1).toInt());
    name = settings.value(QStringLiteral("Name")).toString();
    const int count = settings.value(QStringLiteral("Size"), 0).toInt();
    const int arraySize = settings.beginReadArray(kStripChannelsArray);
    // A missing "Size" reads as 0, so it passes only with an empty or absent array.
    if (count != arraySize) {
        BRIO_LOG_ERROR("Archive Corrupt - Size != ArraySize (%d != %d)", count, arraySize);
        settings.endArray();
        return false;
    }
    for (int i = 0; i < arraySize; ++i) {
        settings.setArrayIndex(i);
        if (!settings.contains(kStripUIChannelType) || !settings.contains(kStripChannelIndex)) {
            BRIO_LOG_ERROR("Archive Corrupt at index:%d", i);
            settings.endArray();
            return false;
        }
        // Appends without clearing, so the caller passes an empty list to get just this strip.
        channels.append(
            {SWORD(settings.value(kStripUIChannelType).toInt()), SWORD(settings.value(kStripChannelIndex).toInt())});
    }
    settings.endArray();
    return true;
}
