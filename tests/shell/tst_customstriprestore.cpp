/*
 * Checks how a stored custom strip comes back as a list of channels. A test writes a strip into
 * the settings through cCustomStripStore, then calls sRestoredCustomStrip::Restore, which asks a
 * channel source to find and accept the stored entries. The tests share one set of settings, which
 * is cleared before each of them, so a strip stored by one is gone in the next.
 */
#include "LogCapture.h"
#include "TemporarySettings.h"
#include "channels/strips/Channel.h"
#include "shell/CustomStripRestore.h"

#include <QTest>

#include <map>
#include <memory>

namespace {

// Inputs 0-59 exist; the filter refuses the channels it is told to.
class cTestChannelSource : public iCustomStripChannelSource
{
public:
    cTestChannelSource()
    {
        for (int i = 0; i < 60; ++i)
            mInputs[i] = std::make_unique<cChannel>(nullptr, i, i + 1, cChannel::INPUT, QStringLiteral("Ch"));
    }
    // Null stands for a channel that does not exist: a type other than INPUT, or an index outside
    // 0-59. find() is used because operator[] would add an empty entry for an unknown index.
    cChannel* ChannelFor(SWORD uiChannelType, SWORD channelIndex) override
    {
        if (uiChannelType != cChannel::INPUT)
            return nullptr;
        auto found = mInputs.find(channelIndex);
        return found == mInputs.end() ? nullptr : found->second.get();
    }
    bool AcceptChannel(cChannel* channel) override { return !refused.contains(channel->channelIndex()); }
    cChannel* Input(int index) { return mInputs.at(index).get(); }

    QList<int> refused;

private:
    std::map<int, std::unique_ptr<cChannel>> mInputs;
};

QList<int> Indices(const QList<cChannel*>& channels)
{
    QList<int> indices;
    for (cChannel* channel : channels)
        indices << channel->channelIndex();
    return indices;
}

} // namespace

// Restoring a stored custom strip as channels of the strip list.
class tst_CustomStripRestore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { cTemporarySettings::Clear(); }

    void nothingStoredKeepsTheName()
    {
        cTestChannelSource source;
        const sRestoredCustomStrip strip = sRestoredCustomStrip::Restore(0, source);
        // Nothing stored and a strip of another type both give an empty name and list; only the
        // stored flag tells them apart.
        QVERIFY(!strip.stored);
        QVERIFY(strip.name.isEmpty());
        QVERIFY(strip.channels.isEmpty());
    }

    void otherTypeGivesAnEmptyStrip()
    {
        cTestChannelSource source;
        cCustomStripStore::Store(1, "Bank", 1, {{cChannel::INPUT, 3}});
        const sRestoredCustomStrip strip = sRestoredCustomStrip::Restore(1, source);
        QVERIFY(strip.stored);
        QVERIFY(strip.name.isEmpty());
        QVERIFY(strip.channels.isEmpty());
    }

    void unknownAndRefusedChannelsAreSkipped()
    {
        cTestChannelSource source;
        source.refused = {4};
        // Of the five entries only inputs 3 and 0 survive: 4 is refused, the source knows no DCA,
        // and 70 lies past its last input. The stored order is kept, not sorted.
        cCustomStripStore::Store(2, "Drums", 0,
            {{cChannel::INPUT, 3}, {cChannel::INPUT, 4}, {cChannel::DCA, 0}, {cChannel::INPUT, 70},
                {cChannel::INPUT, 0}});
        const sRestoredCustomStrip strip = sRestoredCustomStrip::Restore(2, source);
        QVERIFY(strip.stored);
        QCOMPARE(strip.name, QString("Drums"));
        QCOMPARE(Indices(strip.channels), (QList<int> {3, 0}));
        QCOMPARE(strip.channels.first(), source.Input(3));
    }

    void restoringStopsAtTheLargestStrip()
    {
        cTestChannelSource source;
        source.refused = {1};
        QList<tCustomStripChannel> stored;
        for (int i = 0; i < 60; ++i)
            stored.append({SWORD(cChannel::INPUT), SWORD(i)});
        cCustomStripStore::Store(3, "All", 0, stored);
        const sRestoredCustomStrip strip = sRestoredCustomStrip::Restore(3, source);
        // A refused channel takes no place in the limit of 48: input 0 and inputs 2 to 48 fill it,
        // so the last index is 48 and not 47.
        QCOMPARE(strip.channels.size(), 48);
        QCOMPARE(strip.channels.first()->channelIndex(), 0);
        QCOMPARE(strip.channels.at(1)->channelIndex(), 2);
        QCOMPARE(strip.channels.last()->channelIndex(), 48);
    }

    void damagedStripIsNotStored()
    {
        cTestChannelSource source;
        cCustomStripStore::Store(4, "Cut", 0, {{cChannel::INPUT, 1}, {cChannel::INPUT, 2}});
        // Overwrites the size of a strip written with two channels, so it no longer matches the
        // entries. The whole strip is then dropped, not cut down to the two that are there.
        cTemporarySettings::Store("CustomStrip/4/Size", 5);
        LogCapture log;
        const sRestoredCustomStrip strip = sRestoredCustomStrip::Restore(4, source);
        QVERIFY(!strip.stored);
        QVERIFY(strip.channels.isEmpty());
        QCOMPARE(log.lines(), QStringList {"Archive Corrupt - Size != ArraySize (5 != 2)"});
    }

private:
    cTemporarySettings mSettings;
};

QTEST_GUILESS_MAIN(tst_CustomStripRestore)
#include "tst_customstriprestore.moc"
