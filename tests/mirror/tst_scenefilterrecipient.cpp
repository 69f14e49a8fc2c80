/*
 * Checks how numbered scene filter items turn into per-channel and global filter bits, both in the
 * live recall filter and in the filter stored with a scene. Parameter 13 switches one item of the
 * live filter, 14 replaces a scene's whole filter from an item record, and 12 sets a channel's
 * safe flag. Expected filters come from a table written by hand, or from SetFilterItems() where
 * several items are combined. The tests own the scenes and hand the recipient a lookup function,
 * so the system has to go before the scenes do.
 */
#include "mirror/scenes/SceneFilterRecipient.h"
#include "state/live/LiveState.h"
#include "state/scenes/Scene.h"
#include "state/scenes/SceneResource.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"
#include "Probe.h"

#include <QTest>

#include <cstring>
#include <map>
#include <memory>

namespace {

using ProcessingTest::ParamMessage;
using tBits = std::uint64_t;

// Both ends are included, and last must stay below 64 or the shift is undefined. Range(15, 18)
// gives 0x78000.
constexpr tBits Range(unsigned first, unsigned last)
{
    tBits b = 0;
    for (unsigned n = first; n <= last; ++n)
        b |= tBits(1) << n;
    return b;
}

// What one item stands for, written out from the item table by hand.
struct sExpectedItem
{
    unsigned item;
    // An unused part is written {1, 0, 0}: first lies above last, so the loop in ExpectedFilter()
    // does not run for it. {0, 0, 0} would still visit channel 0.
    struct sPart
    {
        unsigned first;
        unsigned last;
        tBits bits;
    } parts[3];
    ULONG global;
    ULONG globalSettings;
};

// Reading a row: item 3 sets bits 15 to 18 and 24 to 27 on channels 0 to 63 and nothing global.
// Item 78 covers three separate channel ranges and also global bit 6, while item 76 has no channel
// part at all.
const sExpectedItem kExpected[] = {
    {0, {{0, 63, (tBits(1) << 2) | (tBits(1) << 36)}, {1, 0, 0}, {1, 0, 0}}, 0, 0x3F},
    {3, {{0, 63, Range(15, 18) | Range(24, 27)}, {1, 0, 0}, {1, 0, 0}}, 0, 0},
    {21, {{72, 87, Range(15, 18) | Range(24, 27)}, {1, 0, 0}, {1, 0, 0}}, 0, 0},
    {25, {{72, 87, (tBits(1) << 35) | (tBits(1) << 40) | (tBits(1) << 42) | (tBits(1) << 52)}, {1, 0, 0}, {1, 0, 0}}, 0,
        0},
    {7, {{0, 63, (tBits(1) << 35) | (tBits(1) << 40) | (tBits(1) << 42)}, {1, 0, 0}, {1, 0, 0}}, 0, 0},
    {14,
        {{64, 71, (tBits(1) << 40) | (tBits(1) << 42)},
            {107, 114, (tBits(1) << 35) | (tBits(1) << 40) | (tBits(1) << 42)}, {1, 0, 0}},
        0, 0},
    {47, {{104, 105, tBits(1) << 39}, {1, 0, 0}, {1, 0, 0}}, 0, 0},
    {74, {{0, 121, tBits(1) << 53}, {1, 0, 0}, {1, 0, 0}}, 1u << 3, 0},
    {78, {{72, 87, tBits(1) << 54}, {88, 103, tBits(1) << 54}, {115, 121, tBits(1) << 54}}, 1u << 6, 0},
    {76, {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 1u << 7, 0},
};

sSceneFilter ExpectedFilter(const sExpectedItem& e)
{
    sSceneFilter f {};
    for (const auto& part : e.parts) {
        // Bits are added to those already there, so parts that cover the same channel would
        // combine and not overwrite each other.
        for (unsigned c = part.first; c <= part.last; ++c)
            f.channels[c].SetBits(f.channels[c].Bits() | part.bits);
    }
    f.global = e.global;
    f.globalSettings = e.globalSettings;
    return f;
}

bool SameFilter(const sSceneFilter& a, const sSceneFilter& b)
{
    // Compares raw bytes, so a stray bit in any channel or global word counts as a difference.
    return std::memcmp(&a, &b, sizeof(sSceneFilter)) == 0;
}

// A parameter-14 message: the item record on the wire from byte 7.
cBrioMessage SceneItems(UWORD scene, ULONG word0, tBits word1, ULONG word2, ULONG length = 27)
{
    cBrioMessage message(length, Ov_MT_PARAM);
    message.Clear();
    message.mLongForm = 1;
    message[0] = message[1] = DEST_SCENEFILTER;
    message[2] = 14;
    message.WriteUWORD(3, scene);
    // The record takes five 32-bit words from byte 7, which ends at byte 27. Shorter messages,
    // built to test the length check, have no room for it.
    if (length >= 27) {
        message.WriteULONG(7, word0);
        message.WriteULONG(11, 0xFFFFFFFF); // not part of the record
        // The 64-bit word goes out low half first. Item 57 is bit 39 of this word, so it travels
        // as bit 7 of the half at byte 19.
        message.WriteULONG(15, ULONG(word1));
        message.WriteULONG(19, ULONG(word1 >> 32));
        message.WriteULONG(23, word2);
    }
    return message;
}

} // namespace

class tst_SceneFilterRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    cSceneFilterRecipient* mFilter = nullptr;
    // Keyed by slot number. A slot can be missing here, or present with a scene that is not valid;
    // the recipient has to cope with both.
    std::map<UWORD, std::unique_ptr<cScene>> mScenes;

    sSceneFilter& Live() { return mSystem->State().recallFilter; }
    void Receive(UBYTE param, UBYTE channel, UBYTE mix, UBYTE b5, UBYTE b6)
    {
        mSystem->Receive(ParamMessage(DEST_SCENEFILTER, param, channel, mix, UWORD(b5 | (b6 << 8))));
    }
    // The item number is the low byte of the value and the on/off state the high byte.
    void SetItem(unsigned item, bool on) { Receive(13, 0, 0, UBYTE(item), on ? 1 : 0); }
    bool ItemView(unsigned item) { return mFilter->GetNVValueForParam(UWORD(item), 0, 13, nullptr) == 1; }

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mScenes.clear();
        // 0 and 299 are the lowest and highest slots used for editing. Slot 5 gets a scene object
        // that is never loaded, and slot 7 is left out for the tests that need no scene at all.
        for (UWORD slot : {0, 299, 5}) {
            auto scene = std::make_unique<cScene>();
            if (slot != 5) // slot 5 holds no scene
                LoadSceneFromResource(scene.get(), QStringLiteral("TZS.DAT"));
            QCOMPARE(scene->IsValid(), slot != 5);
            mScenes[slot] = std::move(scene);
        }
        // The lambda looks the slot up at each call and returns null for an unknown one, so later
        // changes to mScenes are seen. It captures this, hence the system must not outlive the
        // test object.
        mFilter = mSystem->Install<cSceneFilterRecipient>(DEST_SCENEFILTER, [this](UWORD slot) -> cScene* {
            auto it = mScenes.find(slot);
            return it == mScenes.end() ? nullptr : it->second.get();
        });
        // Drops filter bits the new system may start with, so the tests can compare with an empty
        // filter.
        Live().Clear();
    }
    void cleanup() { mSystem.reset(); }

    void itemSetsAndClearsExactlyItsBits_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kExpected)); ++i)
            QTest::newRow(qPrintable(QStringLiteral("item %1").arg(kExpected[i].item))) << i;
    }
    void itemSetsAndClearsExactlyItsBits()
    {
        QFETCH(int, row);
        const sExpectedItem& e = kExpected[row];
        cProbe probe;
        // Item changes are informed under the item number, not under a channel.
        QVERIFY(mSystem->AddToInformListAt(&probe, DEST_SCENEFILTER, 13, UWORD(e.item)));
        SetItem(e.item, true);
        QVERIFY(SameFilter(Live(), ExpectedFilter(e)));
        QVERIFY(ItemView(e.item));
        // Item 79 stands for all the others, and its view is on as soon as one bit is set
        // anywhere. With the last bit gone it reads off again.
        QVERIFY(ItemView(79));
        SetItem(e.item, false);
        QVERIFY(SameFilter(Live(), sSceneFilter {}));
        QVERIFY(!ItemView(e.item));
        QVERIFY(!ItemView(79));
        QCOMPARE(probe.received, 2);
    }

    void clearingAnItemLeavesTheBitsOfTheOthers()
    {
        // Switching item 79 on must give the same bits as setting the complete record.
        SetItem(79, true);
        sSceneFilter all {};
        cSceneFilterRecipient::SetFilterItems(all, sSceneFilterItems::All());
        QVERIFY(SameFilter(Live(), all));
        SetItem(3, false); // input EQ
        for (unsigned c = 0; c < kNVChannelCount; ++c) {
            tBits expected = all.channels[c].Bits();
            // Only channels 0 to 63 lose the EQ bits. Item 21 uses the same bit numbers on
            // channels 72 to 87, so clearing by bit number alone would damage it.
            if (c < 64)
                expected &= ~(Range(15, 18) | Range(24, 27));
            QCOMPARE(Live().channels[c].Bits(), expected);
        }
        QVERIFY(!ItemView(3));
        QVERIFY(ItemView(4));
        QVERIFY(ItemView(21)); // group EQ keeps its bits
        QVERIFY(ItemView(79));
    }

    void itemViewOfASingleBit()
    {
        // Bit 2 is one of the two bits of item 0, and channel 7 one of its 64 channels. That
        // single bit is enough for the item to show as on.
        Live().SetChannelBit(7, 2);
        QVERIFY(ItemView(0));
        for (unsigned item = 1; item < 79; ++item)
            QVERIFY2(!ItemView(item), qPrintable(QString::number(item)));
        QVERIFY(ItemView(79));
        QVERIFY(!ItemView(80));
    }

    // 80 is the first number past the items and 255 the largest the byte can hold.
    void itemsOutsideTheTableChangeNothing_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("80") << 80;
        QTest::newRow("255") << 255;
    }
    void itemsOutsideTheTableChangeNothing()
    {
        QFETCH(int, item);
        cProbe probe;
        QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_SCENEFILTER, 13));
        SetItem(unsigned(item), true);
        QVERIFY(SameFilter(Live(), sSceneFilter {}));
        QCOMPARE(probe.received, 1); // still passed on
        QCOMPARE(mFilter->ItemRecord(unsigned(item)), nullptr);
    }

    // In the bit field form, item n is bit n % 32 of word n / 32. Item 76 is therefore bit 12 of
    // word 2, or 0x1000. The item record places its bits differently, so the two forms need
    // converting.
    void bitFieldFormOfTheItems()
    {
        sSceneFilterItems items {};
        items.Set(76);
        SceneFilterBFF bff = cSceneFilterRecipient::ItemsToBFF(items);
        QCOMPARE(bff.words[0], ULONG(0));
        QCOMPARE(bff.words[1], ULONG(0));
        QCOMPARE(bff.words[2], ULONG(0x1000));
        items = {};
        items.Set(77);
        QCOMPARE(cSceneFilterRecipient::ItemsToBFF(items).words[2], ULONG(0x2000));
        items = {};
        items.Set(18); // first mix item: word 1 bit 0 of the record, bit 18 of the number
        QCOMPARE(cSceneFilterRecipient::ItemsToBFF(items).words[0], ULONG(1) << 18);

        const sSceneFilterItems all = sSceneFilterItems::All();
        const SceneFilterBFF allBff = cSceneFilterRecipient::ItemsToBFF(all);
        QCOMPARE(allBff.words[2], ULONG(0x7FFF)); // bits 64 to 78
        // Bits above 78 belong to no item and have to be dropped, so a field of all ones converts
        // back to exactly the full record.
        const sSceneFilterItems back = cSceneFilterRecipient::BFFToItems({{~0u, ~0u, ~0u}});
        QVERIFY(std::memcmp(back.words, all.words, sizeof(all.words)) == 0);
        sSceneFilterItems only76 {};
        only76.Set(76);
        QVERIFY(std::memcmp(mFilter->ItemRecord(76)->words, only76.words, sizeof(only76.words)) == 0);
    }

    void sceneOwnFilterIsReplaced_data()
    {
        QTest::addColumn<int>("scene");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("edited");
        QTest::newRow("scene 299 offline") << 299 << true << true;
        QTest::newRow("scene 0 online") << 0 << false << true;
        QTest::newRow("empty slot") << 5 << true << false;
        QTest::newRow("no slot") << 7 << true << false;
    }
    void sceneOwnFilterIsReplaced()
    {
        QFETCH(int, scene);
        QFETCH(bool, offline);
        QFETCH(bool, edited);
        mSystem->SetOffline(offline);
        cScene* target = mScenes.count(UWORD(scene)) ? mScenes[UWORD(scene)].get() : nullptr;
        if (target)
            target->State().sceneFilter.SetChannelBit(100, 0); // replaced, not merged
        // A copy of the image bytes, taken after the marker bit is set, so a later difference
        // comes from the message.
        std::vector<UBYTE> imageBefore;
        if (target)
            imageBefore.assign(target->Image(), target->Image() + cScene::kImageSize);
        cProbe probe;
        QVERIFY(mSystem->AddToInformListAt(&probe, DEST_SCENEFILTER, 14, UWORD(scene)));

        LogCapture log;
        // Items 3 and 17 (word 0), 23 and 57 (word 1 bits 5 and 39), 74 and 76 (word 2 bits 16 and 20).
        mSystem->Receive(SceneItems(
            UWORD(scene), (1u << 3) | (1u << 17), (tBits(1) << 5) | (tBits(1) << 39), (1u << 16) | (1u << 20)));
        QCOMPARE(log.count(QStringLiteral("sizeof(Message) == 27")), 1);
        QCOMPARE(probe.received, 1);

        // Without a valid scene the message is still informed, but nothing is stored: the marker
        // bit stays, and reading answers 0xFFFFFFFF.
        if (!edited) {
            if (target)
                QVERIFY(target->State().sceneFilter.ChannelHas(100, 0));
            QCOMPARE(mFilter->GetNVValueForParam(UWORD(scene), 0, 14, nullptr), ULONG(0xFFFFFFFF));
            return;
        }
        sSceneFilterItems items {};
        // The items the message carries, by number. Those in word 1 start at 18, so its bits 5 and
        // 39 are items 23 and 57.
        for (unsigned item : {3, 17, 23, 57, 74, 76})
            items.Set(item);
        sSceneFilter expected {};
        cSceneFilterRecipient::SetFilterItems(expected, items);
        QVERIFY(SameFilter(target->State().sceneFilter, expected));
        // The tail byte says whether the scene has a filter: 1 while it holds items, 0 after the
        // empty record below.
        QCOMPARE(target->State().filterTail, UBYTE(1));
        QVERIFY(target->HasFilter());
        const void* data = nullptr;
        QCOMPARE(mFilter->GetNVValueForParam(UWORD(scene), 0, 14, &data), ULONG(0));
        QCOMPARE(data, static_cast<const void*>(&target->State().sceneFilter));
        // Offline the scene is held here, so its image follows.
        const bool imageChanged = std::memcmp(imageBefore.data(), target->Image(), cScene::kImageSize) != 0;
        // Online the scene's state changes but its image must stay as it was.
        QCOMPARE(imageChanged, offline);

        // An empty record clears the scene's filter.
        mSystem->Receive(SceneItems(UWORD(scene), 0, 0, 0));
        QVERIFY(SameFilter(target->State().sceneFilter, sSceneFilter {}));
        QCOMPARE(target->State().filterTail, UBYTE(0));
        QVERIFY(!target->HasFilter());
    }

    // 300 is the first index past the last slot, 299. The size line is logged before the index is
    // checked, so it appears twice, yet no inform follows. A slot inside the range but without a
    // scene does inform.
    void sceneIndexPastTheCacheIsIgnored()
    {
        LogCapture log;
        cProbe probe;
        QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_SCENEFILTER, 14));
        for (UWORD scene : {300, 0xFFFF})
            mSystem->Receive(SceneItems(scene, 1u << 3, 0, 0));
        QCOMPARE(log.count(QStringLiteral("sizeof(Message) == 27")), 2);
        QCOMPARE(probe.received, 0);
        QCOMPARE(mFilter->GetNVValueForParam(300, 0, 14, nullptr), ULONG(0xFFFFFFFF));
    }

    // 7 bytes hold the header alone, and 26 miss the last byte of the record.
    void shortSceneMessagesAreDropped_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("header only") << 7;
        QTest::newRow("one byte short") << 26;
    }
    void shortSceneMessagesAreDropped()
    {
        QFETCH(int, length);
        cProbe probe;
        QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_SCENEFILTER, 14));
        mScenes[0]->State().sceneFilter.SetChannelBit(100, 0);
        LogCapture log;
        mSystem->Receive(SceneItems(0, 1u << 3, 0, 0, ULONG(length)));
        QCOMPARE(log.count(QStringLiteral("item record missing")), 1);
        QCOMPARE(probe.received, 0);
        // The marker bit proves that the scene's filter was not cleared or partly overwritten
        // before the length was checked.
        QVERIFY(mScenes[0]->State().sceneFilter.ChannelHas(100, 0));
    }

    void safeFlagOfAChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("first") << 0;
        QTest::newRow("last") << 121;
    }
    void safeFlagOfAChannel()
    {
        QFETCH(int, channel);
        cProbe probe;
        QVERIFY(mSystem->AddToInformListAt(&probe, DEST_SCENEFILTER, 12, UWORD(channel)));
        UBYTE& flags = mSystem->State().channels[channel].flags;
        // Mute shares the byte with the safe flag and has to survive both messages.
        flags = kNVChannelMute;
        Receive(12, UBYTE(channel), 0, 0x03, 0); // only bit 0 counts
        QCOMPARE(flags, UBYTE(kNVChannelMute | kNVChannelSafe));
        QCOMPARE(mFilter->GetNVValueForParam(UWORD(channel), 0, 12, nullptr), ULONG(1));
        // 0x02 has bit 0 clear, so it switches safe off although the value is not zero.
        Receive(12, UBYTE(channel), 0, 0x02, 0);
        QCOMPARE(flags, UBYTE(kNVChannelMute));
        QCOMPARE(mFilter->GetNVValueForParam(UWORD(channel), 0, 12, nullptr), ULONG(0));
        QCOMPARE(probe.received, 2);
    }

    // 122 is the first number past the last channel, 121. The message is logged and dropped, and
    // reading that channel gives 0.
    void safeFlagPastTheChannelsIsDropped()
    {
        const sNVData before = mSystem->State();
        cProbe probe;
        QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_SCENEFILTER, 12));
        LogCapture log;
        Receive(12, 122, 0, 1, 0);
        Receive(12, 255, 0, 1, 0);
        QCOMPARE(log.count(QStringLiteral("safe flag of channel 122 dropped")), 1);
        QCOMPARE(log.count(QStringLiteral("safe flag of channel 255 dropped")), 1);
        QCOMPARE(probe.received, 0);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
        QCOMPARE(mFilter->GetNVValueForParam(122, 0, 12, nullptr), ULONG(0));
    }

    void otherMessagesAreIgnored()
    {
        cProbe probe;
        for (UBYTE param : {11, 13, 14})
            QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_SCENEFILTER, param));
        Receive(11, 0, 0, 3, 1);
        // The content is a valid request to switch item 3 on, so only the message type can be the
        // reason for ignoring it.
        cBrioMessage otherType = ParamMessage(DEST_SCENEFILTER, 13, 0, 0, 0x0103);
        otherType.mType = Ov_MT_LED_STATE;
        mFilter->EntrypointMessage(otherType, nullptr);
        // One byte short of the 7-byte header, so it must be dropped before its value bytes are
        // read.
        cBrioMessage shortMessage(6, Ov_MT_PARAM);
        shortMessage.Clear();
        shortMessage[1] = DEST_SCENEFILTER;
        shortMessage[2] = 13;
        LogCapture log;
        mFilter->EntrypointMessage(shortMessage, nullptr);
        QCOMPARE(log.count(QStringLiteral("message of 6 bytes dropped")), 1);
        QCOMPARE(probe.received, 0);
        QVERIFY(SameFilter(Live(), sSceneFilter {}));
        QCOMPARE(mFilter->GetNVValueForParam(0, 0, 11, nullptr), ULONG(0xFFFFFFFF));
    }
};

QTEST_GUILESS_MAIN(tst_SceneFilterRecipient)
#include "tst_scenefilterrecipient.moc"
