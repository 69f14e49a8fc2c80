/*
 * Checks the helpers that turn a channel manager's configured channel lists into menu entries.
 * Each test picks a channel type and a value mode, lets a helper append to an item list, and
 * compares the entry values with the list position, channel index or mix number expected. The
 * filtering helpers for stereo, mono and visible FX channels are tested by first setting that
 * property on the channels. Entries are children of mParent and refer to channels of mManager, so
 * both are emptied after each test.
 */
#include "channels/strips/AudioChannel.h"
#include "channels/ChannelManager.h"
#include "channels/menus/ChannelMenuBuilders.h"
#include "channels/menus/ChannelMenuItem.h"
#include "channels/strips/FXChannel.h"
#include "core/protocol/BoxInfo.h"

#include <QTest>

#include <memory>

using namespace ChannelMenuBuilders;

// Menu entries made from the configured channel lists.
class tst_ChannelMenuBuilders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void valueModes_data();
    void valueModes();
    void monoAndStereo();
    void visibleFxOnly();

private:
    // Collects the values in list order, so a comparison checks the order of the entries as well
    // as their number.
    static QList<int> Values(const tItems& items)
    {
        QList<int> values;
        for (iQtMenuItemInterface* item : items)
            values << item->value();
        return values;
    }

    cBoxInfo mBox;
    std::unique_ptr<cChannelManager> mManager;
    QObject mParent;
};

void tst_ChannelMenuBuilders::init()
{
    mManager = std::make_unique<cChannelManager>(&mBox, nullptr);
}

void tst_ChannelMenuBuilders::cleanup()
{
    // The entries point at channels of the manager, so they are deleted before it.
    qDeleteAll(mParent.children());
    mManager.reset();
}

void tst_ChannelMenuBuilders::valueModes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("first");
    // The same single channel is used for the three modes, so only the mode can explain a
    // different value: position 0 in its list, channel index 104, or mix number 32. Mix numbers
    // count from the first group at channel 72, and 104 - 72 = 32.
    QTest::newRow("main LR, list position") << int(cChannel::MAIN_LR) << 0 << 0;
    QTest::newRow("main LR, channel index") << int(cChannel::MAIN_LR) << 1 << 104;
    QTest::newRow("main LR, mix number") << int(cChannel::MAIN_LR) << 2 << 32;
}

void tst_ChannelMenuBuilders::valueModes()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(int, first);
    const auto uiType = cChannel::eUIChannelType(type);
    tItems items;
    AppendChannelMenuItems(*mManager, items, &mParent, uiType, mode);
    // The unfiltered helper makes one entry per configured channel, in list order, so the first
    // entry must hold the channel at position 0.
    QCOMPARE(items.size(), mManager->ConfiguredChannelsForUIChannelType(uiType)->count());
    QCOMPARE(items.first()->value(), first);
    QCOMPARE(items.first()->parent(), &mParent);
    auto* entry = qobject_cast<cChannelMenuItem*>(items.first());
    QVERIFY(entry);
    QCOMPARE(entry->channel(), mManager->ConfiguredChannelsForUIChannelType(uiType)->at(0));
    QCOMPARE(entry->type(), 0);
    // The first group is mix number 0.
    QCOMPARE(EntryValue(mManager->GetAudioChannel(72), 5, VALUE_MIX_NUMBER), 0);
}

void tst_ChannelMenuBuilders::monoAndStereo()
{
    const QList<cChannel*> inputs = mManager->ConfiguredChannelsForUIChannelType(cChannel::INPUT)->toList();
    // Positions up to 3 are used below, so a shorter list would make the at() calls invalid.
    QVERIFY(inputs.size() >= 4);
    // Setting all inputs to mono first makes the result independent of how the channels were
    // configured.
    for (cChannel* input : inputs)
        qobject_cast<cAudioChannel*>(input)->setStereo(false);
    tItems stereo;
    AppendStereoChannelMenuItems(*mManager, stereo, &mParent, cChannel::INPUT, 0);
    QVERIFY(stereo.isEmpty());

    qobject_cast<cAudioChannel*>(inputs.at(1))->setStereo(true);
    qobject_cast<cAudioChannel*>(inputs.at(3))->setStereo(true);
    AppendStereoChannelMenuItems(*mManager, stereo, &mParent, cChannel::INPUT, 0);
    // The values are positions in the full input list. Counting only the stereo channels would
    // give 0 and 1 instead of 1 and 3.
    QCOMPARE(Values(stereo), (QList<int> {1, 3}));
    tItems mono;
    AppendMonoChannelMenuItems(*mManager, mono, &mParent, cChannel::INPUT, 1);
    QCOMPARE(mono.size(), inputs.size() - 2);
    // Mode 1 stores the channel index. Inputs 1 and 3 are left out, so the second mono entry
    // belongs to input 2.
    QCOMPARE(mono.at(1)->value(), inputs.at(2)->channelIndex());
}

void tst_ChannelMenuBuilders::visibleFxOnly()
{
    const QList<cChannel*> sends = mManager->ConfiguredChannelsForUIChannelType(cChannel::FX_SEND)->toList();
    QVERIFY(sends.size() >= 2);
    // Only the second send stays visible. Its entry keeps value 1, its position among all sends,
    // although it is the only entry made.
    for (cChannel* send : sends)
        qobject_cast<cFXChannel*>(send)->setStripIsVisible(send == sends.at(1));
    tItems items;
    AppendVisibleFXChannelMenuItems(*mManager, items, &mParent, cChannel::FX_SEND, 0);
    QCOMPARE(Values(items), (QList<int> {1}));
}

QTEST_GUILESS_MAIN(tst_ChannelMenuBuilders)
#include "tst_channelmenubuilders.moc"
