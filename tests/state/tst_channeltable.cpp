/*
 * Checks the global channel table, which gives each channel number its type, stereo flag, index
 * within its type and signal numbers. The table is filled from two sources: a ten-byte mixer
 * configuration, written here as hex, and the stereo links and mix bits of a scene's state. The
 * tests build it through BuildChannelTypeTable and read it back directly or through the lookup
 * functions. As all tests share the one table, it is reset before each of them. Rows cover the
 * reset contents, normal layouts, relinked inputs, counts too large for the table and lookups
 * beyond its end.
 */
#include "state/records/ChannelTable.h"
#include "state/scenes/Scene.h"

#include "LogCapture.h"

#include <QTest>

#include <cstring>

namespace {

// The template configuration: four groups and eight auxes sharing the twelve
// buses, four mono FX sends, three matrices, main mode 1, one PAFL bus.
const QByteArray kTemplate = QByteArray::fromHex("00040400000800030101");

// Overlays the raw bytes on a zeroed config, so fields beyond a short array stay 0 and bytes
// beyond the struct are ignored. In the rows below, bytes 0 and 1 count mono and stereo groups,
// bytes 2 and 3 mono and stereo FX sends, byte 8 is the main mode and byte 9 the number of PAFL
// buses.
sNVMixerConfig configOf(const QByteArray& bytes)
{
    sNVMixerConfig config {};
    std::memcpy(&config, bytes.constData(), std::min<std::size_t>(sizeof config, std::size_t(bytes.size())));
    return config;
}

// The stereo links and mix stereo bits of a default state: groups, auxes 20 to
// 31, main and matrices stereo, auxes 16 to 19 and FX sends mono; the input
// pairs 40/41 to 46/47 linked.
void setDefaultStereo(sNVData& state)
{
    // Sets every bit first, then clears the exceptions, so the order of the loops matters. A mix
    // number is the channel number less 72: mix 16 is aux channel 88, mix 32 is main 104.
    for (unsigned mix = 0; mix < kNVMixCount; ++mix)
        state.SetMixStereo(mix, true);
    for (unsigned mix = 16; mix <= 19; ++mix)
        state.SetMixStereo(mix, false);
    // Mixes 35 to 42 are the FX send channels 107 to 114.
    for (unsigned mix = 35; mix <= 42; ++mix)
        state.SetMixStereo(mix, false);
    // Steps by two because a link is set on the left, even input of a pair.
    for (unsigned input = 40; input <= 46; input += 2)
        state.SetInputStereoLink(input, true);
}

} // namespace

class tst_ChannelTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this before every test function and every data row, so no row sees a table built
    // by an earlier one. The test of the contents before the first build depends on it.
    void init() { ResetChannelTypeTable(); }

    void contentsBeforeTheFirstBuild_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("stereo");
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<int>("signal");
        // For an input, the index within its type and the signal number both equal the channel
        // number.
        QTest::newRow("input 0") << 0 << int(CH_TYPE_INPUT) << false << 0 << 0;
        QTest::newRow("input 47") << 47 << int(CH_TYPE_INPUT) << false << 47 << 47;
        QTest::newRow("48") << 48 << int(CH_TYPE_INVALID) << false << 0 << 0;
        QTest::newRow("63") << 63 << int(CH_TYPE_INVALID) << false << 0 << 0;
        // FX returns take two signals each, starting at 64: return 7 has signal 64 + 2 * 7 = 78.
        QTest::newRow("FX return 0") << 64 << int(CH_TYPE_FX_RET) << true << 0 << 64;
        QTest::newRow("FX return 7") << 71 << int(CH_TYPE_FX_RET) << true << 7 << 78;
        // The stereo flag does not imply a usable channel: before a build, some invalid channels
        // carry it and others, such as 105 and 118, do not.
        QTest::newRow("72") << 72 << int(CH_TYPE_INVALID) << true << 0 << 0;
        QTest::newRow("104") << 104 << int(CH_TYPE_INVALID) << true << 0 << 0;
        QTest::newRow("105") << 105 << int(CH_TYPE_INVALID) << false << 0 << 0;
        QTest::newRow("106") << 106 << int(CH_TYPE_INVALID) << true << 0 << 0;
        QTest::newRow("FX send 0") << 107 << int(CH_TYPE_INVALID) << false << 0 << 0;
        // FX sends have their index within the type even while the channel is still invalid.
        QTest::newRow("FX send 1") << 108 << int(CH_TYPE_INVALID) << false << 1 << 0;
        QTest::newRow("FX send 7") << 114 << int(CH_TYPE_INVALID) << false << 7 << 0;
        QTest::newRow("115") << 115 << int(CH_TYPE_INVALID) << true << 0 << 0;
        QTest::newRow("117") << 117 << int(CH_TYPE_INVALID) << true << 0 << 0;
        QTest::newRow("118") << 118 << int(CH_TYPE_INVALID) << false << 0 << 0;
        QTest::newRow("255") << 255 << int(CH_TYPE_INVALID) << false << 0 << 0;
    }
    void contentsBeforeTheFirstBuild()
    {
        QFETCH(int, channel);
        QFETCH(int, type);
        QFETCH(bool, stereo);
        QFETCH(int, typeIndex);
        QFETCH(int, signal);
        // Reads the array itself, not a lookup function, so the stored contents are what is
        // tested.
        const sChannelTypeEntry& entry = ChannelTypeTable[std::size_t(channel)];
        QCOMPARE(int(entry.channelType), type);
        // The whole flags field is compared, so a bit other than the stereo one would fail the
        // row.
        QCOMPARE(entry.flags, stereo ? kChannelStereo : 0u);
        QCOMPARE(int(entry.typeIndex), typeIndex);
        QCOMPARE(int(entry.signalNumber), signal);
        QCOMPARE(int(entry.mixSourceNumber), 0);
        QCOMPARE(int(entry.reserved), 0);
    }

    // Expected values of -1 are not checked.
    void buildFromConfiguration_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("stereo");
        QTest::addColumn<int>("mixSource");
        QTest::addColumn<int>("typeIndex");
        const QByteArray t = kTemplate;
        const int any = -1;
        QTest::newRow("template: linked input 40") << t << 40 << int(CH_TYPE_INPUT) << 1 << any << 40;
        // The right half of a linked pair turns invalid but keeps its own index, 41.
        QTest::newRow("template: right input 41") << t << 41 << int(CH_TYPE_INVALID) << 0 << any << 41;
        QTest::newRow("template: input 39") << t << 39 << int(CH_TYPE_INPUT) << 0 << any << any;
        QTest::newRow("template: FX return 0 kept") << t << 64 << int(CH_TYPE_FX_RET) << 1 << 0 << 0;
        QTest::newRow("template: FX return 7 kept") << t << 71 << int(CH_TYPE_FX_RET) << 1 << 0 << 7;
        // Mix sources are numbered through all mixes, a stereo one taking two. The four groups
        // start at 0, 2, 4 and 6, so the auxes begin at 8.
        QTest::newRow("template: group 72") << t << 72 << int(CH_TYPE_GROUP) << 1 << 0 << any;
        QTest::newRow("template: group 75") << t << 75 << int(CH_TYPE_GROUP) << 1 << 6 << any;
        QTest::newRow("template: 76") << t << 76 << int(CH_TYPE_INVALID) << any << any << any;
        QTest::newRow("template: 87") << t << 87 << int(CH_TYPE_INVALID) << any << any << any;
        // A cleared stereo bit makes this aux mono but does not shrink its place: auxes 88 to 91
        // still take two numbers each, which puts aux 92 at 8 + 4 * 2 = 16.
        QTest::newRow("template: aux 88 mono bit") << t << 88 << int(CH_TYPE_AUX) << 0 << 8 << any;
        QTest::newRow("template: aux 92 stereo bit") << t << 92 << int(CH_TYPE_AUX) << 1 << 16 << any;
        QTest::newRow("template: aux 95") << t << 95 << int(CH_TYPE_AUX) << 1 << 22 << any;
        QTest::newRow("template: 96") << t << 96 << int(CH_TYPE_INVALID) << any << any << any;
        // Eight auxes from 8 end at 23, four mono FX sends take 24 to 27, and main follows at 28.
        // PAFL is next at 30 and the matrices start at 32.
        QTest::newRow("template: main 104") << t << 104 << int(CH_TYPE_MAIN) << 1 << 28 << any;
        QTest::newRow("template: 105") << t << 105 << int(CH_TYPE_INVALID) << any << any << any;
        QTest::newRow("template: PAFL 106") << t << 106 << int(CH_TYPE_PAFL) << 1 << 30 << any;
        QTest::newRow("template: FX send 107") << t << 107 << int(CH_TYPE_FX_SEND) << 0 << 24 << 0;
        QTest::newRow("template: FX send 110") << t << 110 << int(CH_TYPE_FX_SEND) << 0 << 27 << 3;
        // The first channel after the four configured sends: invalid, yet its index within the
        // type is still expected.
        QTest::newRow("template: 111") << t << 111 << int(CH_TYPE_INVALID) << any << any << 4;
        QTest::newRow("template: matrix 115") << t << 115 << int(CH_TYPE_MATRIX) << 1 << 32 << any;
        QTest::newRow("template: matrix 117") << t << 117 << int(CH_TYPE_MATRIX) << 1 << 36 << any;
        // Its stereo bit is set, yet the matrices after the last one are mono.
        QTest::newRow("template: matrix 118") << t << 118 << int(CH_TYPE_MATRIX) << 0 << 38 << any;
        // Matrices after the configured three go on in steps of two although they are mono: 38 for
        // 118, 40 for 119 and 42 here.
        QTest::newRow("template: matrix 120") << t << 120 << int(CH_TYPE_MATRIX) << 0 << 42 << any;
        QTest::newRow("template: 121") << t << 121 << int(CH_TYPE_INVALID) << any << any << any;

        // Six groups take 0 to 11, so the first aux moves to 12; the six auxes fill 88 to 93 and
        // leave 94 invalid.
        const QByteArray sixGroups = QByteArray::fromHex("00060400000600030101");
        QTest::newRow("six groups: 77") << sixGroups << 77 << int(CH_TYPE_GROUP) << 1 << 10 << any;
        QTest::newRow("six groups: aux 88") << sixGroups << 88 << int(CH_TYPE_AUX) << 0 << 12 << any;
        QTest::newRow("six groups: 94") << sixGroups << 94 << int(CH_TYPE_INVALID) << any << any << any;

        // Two mono groups take one number each and two stereo groups two each: 0, 1, 2 and 4, so
        // the auxes start at 6. Groups 72 and 73 are mono even though their stereo bits are set,
        // so the configuration decides here.
        const QByteArray monoGroups = QByteArray::fromHex("02020400000800030101");
        QTest::newRow("mono groups: 72") << monoGroups << 72 << int(CH_TYPE_GROUP) << 0 << 0 << any;
        QTest::newRow("mono groups: 73") << monoGroups << 73 << int(CH_TYPE_GROUP) << 0 << 1 << any;
        QTest::newRow("mono groups: 74") << monoGroups << 74 << int(CH_TYPE_GROUP) << 1 << 2 << any;
        QTest::newRow("mono groups: aux 88") << monoGroups << 88 << int(CH_TYPE_AUX) << 0 << 6 << any;

        // Two mono sends at 24 and 25, then stereo ones at 26 and 28, which moves main to 30.
        // Sends 109 and 110 are stereo although their mix bits are cleared.
        const QByteArray stereoSends = QByteArray::fromHex("00040202000800030101");
        QTest::newRow("stereo FX sends: 108") << stereoSends << 108 << int(CH_TYPE_FX_SEND) << 0 << 25 << 1;
        QTest::newRow("stereo FX sends: 109") << stereoSends << 109 << int(CH_TYPE_FX_SEND) << 1 << 26 << 2;
        QTest::newRow("stereo FX sends: 110") << stereoSends << 110 << int(CH_TYPE_FX_SEND) << 1 << 28 << 3;
        QTest::newRow("stereo FX sends: main") << stereoSends << 104 << int(CH_TYPE_MAIN) << 1 << 30 << any;

        // Mode 5 has three mains at 28, 30 and 32. Channel 106 is claimed by both the third main
        // and PAFL; PAFL gets it, but the main's numbers stay used, so PAFL is at 34.
        const QByteArray mode5 = QByteArray::fromHex("00040400000800030501");
        QTest::newRow("main mode 5: 105") << mode5 << 105 << int(CH_TYPE_MAIN) << 1 << 30 << any;
        QTest::newRow("main mode 5: PAFL wins 106") << mode5 << 106 << int(CH_TYPE_PAFL) << 1 << 34 << any;
        const QByteArray mode5NoPafl = QByteArray::fromHex("00040400000800030500");
        QTest::newRow("main mode 5, no PAFL: 106") << mode5NoPafl << 106 << int(CH_TYPE_MAIN) << 1 << 32 << any;
        const QByteArray mode2 = QByteArray::fromHex("00040400000800030201");
        QTest::newRow("main mode 2: 105") << mode2 << 105 << int(CH_TYPE_MAIN) << 1 << 30 << any;
        // Without a main nothing is taken at 28, so PAFL moves down from 30 to 28.
        const QByteArray mode0 = QByteArray::fromHex("00040400000800030001");
        QTest::newRow("main mode 0: 104") << mode0 << 104 << int(CH_TYPE_INVALID) << any << any << any;
        QTest::newRow("main mode 0: PAFL 106") << mode0 << 106 << int(CH_TYPE_PAFL) << 1 << 28 << any;
        const QByteArray mode6 = QByteArray::fromHex("00040400000800030601");
        QTest::newRow("main mode 6: 104") << mode6 << 104 << int(CH_TYPE_INVALID) << any << any << any;
    }
    void buildFromConfiguration()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, channel);
        QFETCH(int, type);
        QFETCH(int, stereo);
        QFETCH(int, mixSource);
        QFETCH(int, typeIndex);
        cScene scene;
        setDefaultStereo(scene.State());
        // A build on top of another configuration's table must leave no trace of it.
        BuildChannelTypeTable(configOf(QByteArray::fromHex("000c0008000000040303")), scene);

        // Starts after the preparatory build, so only messages from the build under test are
        // counted; a configuration that fits must log nothing.
        LogCapture log;
        BuildChannelTypeTable(configOf(config), scene);
        QCOMPARE(log.count(), 0);
        const sChannelTypeEntry& entry = ChannelTypeEntry(unsigned(channel));
        QCOMPARE(int(entry.channelType), type);
        // The lookup must agree with the entry read above.
        QCOMPARE(GetChannelType(unsigned(channel)), eChannelType(type));
        if (stereo >= 0)
            QCOMPARE(ChannelIsStereo(unsigned(channel)), stereo == 1);
        // Rows for invalid channels leave this at -1, so the signal check inside runs for real
        // mixes only; main 104 in the template, for example, has mix source 28 and signal 108.
        if (mixSource >= 0) {
            QCOMPARE(int(entry.mixSourceNumber), mixSource);
            // Mixes are signals from 80 on; inputs and FX returns keep their own numbers.
            if (type >= int(CH_TYPE_GROUP))
                QCOMPARE(int(entry.signalNumber), 80 + mixSource);
        }
        if (typeIndex >= 0)
            QCOMPARE(int(entry.typeIndex), typeIndex);
        QCOMPARE(int(entry.reserved), 0);
    }

    // The table is built twice from different links, so these rows also show that a right input
    // made invalid by one build becomes an input again in the next.
    void inputStereoLinks_data()
    {
        QTest::addColumn<int>("linked"); // the left input of the linked pair, -1 none
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("stereo");
        QTest::newRow("4/5 linked: 4") << 4 << 4 << int(CH_TYPE_INPUT) << true;
        QTest::newRow("4/5 linked: 5") << 4 << 5 << int(CH_TYPE_INVALID) << false;
        QTest::newRow("4/5 linked: 6") << 4 << 6 << int(CH_TYPE_INPUT) << false;
        QTest::newRow("46/47 linked: 46") << 46 << 46 << int(CH_TYPE_INPUT) << true;
        QTest::newRow("46/47 linked: 47") << 46 << 47 << int(CH_TYPE_INVALID) << false;
        QTest::newRow("unlinked again: 4") << -1 << 4 << int(CH_TYPE_INPUT) << false;
        QTest::newRow("unlinked again: 5") << -1 << 5 << int(CH_TYPE_INPUT) << false;
        // Links are set up to pair 62/63, but inputs end at 47, so a link on 48 must not turn that
        // channel into an input.
        QTest::newRow("48/49 linked: not an input") << 48 << 48 << int(CH_TYPE_INVALID) << false;
    }
    void inputStereoLinks()
    {
        QFETCH(int, linked);
        QFETCH(int, channel);
        QFETCH(int, type);
        QFETCH(bool, stereo);
        cScene scene;
        // First every pair linked, then only the row's pair.
        for (unsigned input = 0; input < 64; input += 2)
            scene.State().SetInputStereoLink(input, true);
        BuildChannelTypeTable(configOf(kTemplate), scene);
        // Clears every pair except the row's own; -1 equals no input number and so clears them
        // all.
        for (unsigned input = 0; input < 64; input += 2)
            scene.State().SetInputStereoLink(input, int(input) == linked);
        BuildChannelTypeTable(configOf(kTemplate), scene);

        QCOMPARE(GetChannelType(unsigned(channel)), eChannelType(type));
        QCOMPARE(ChannelIsStereo(unsigned(channel)), stereo);
        // The signal number stays equal to the channel number even for the invalid right half of a
        // pair. Channel 48 is left out, as it is not an input.
        if (channel < 48)
            QCOMPARE(int(ChannelTypeTable[std::size_t(channel)].signalNumber), channel);
    }

    // Channel 121 is the last one a build may fill. Apart from the first row, one kind of channel
    // is made too long while the others end by 120, so the type found at 121 is that of the long
    // one.
    void countsPastTheLastChannelAreClamped_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("lastType"); // the type of channel 121 afterwards
        // Several kinds reach for channel 121 here, and the matrices are the ones expected to hold
        // it.
        QTest::newRow("all 255") << QByteArray(10, char(0xFF)) << int(CH_TYPE_MATRIX);
        QTest::newRow("255 groups") << QByteArray::fromHex("00ff0400000800030101") << int(CH_TYPE_GROUP);
        QTest::newRow("255 mono groups") << QByteArray::fromHex("ff000400000800030101") << int(CH_TYPE_GROUP);
        QTest::newRow("255 stereo FX sends") << QByteArray::fromHex("000404ff000800030101") << int(CH_TYPE_FX_SEND);
        // PAFL buses start at 106, so only the first 16 of the 255 fit up to 121.
        QTest::newRow("255 PAFL buses") << QByteArray::fromHex("000404000008000301ff") << int(CH_TYPE_PAFL);
        // Seven matrices from 115 end exactly at 121. They fit, but the mono matrices that follow
        // the last one do not, so a clamp is still logged.
        QTest::newRow("7 matrices leave no room after them")
            << QByteArray::fromHex("00040400000807000101") << int(CH_TYPE_MATRIX);
    }
    void countsPastTheLastChannelAreClamped()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, lastType);
        cScene scene;
        setDefaultStereo(scene.State());
        LogCapture log;
        BuildChannelTypeTable(configOf(config), scene);
        // The exact number of messages is left open: at least one must mention the clamping, and
        // the next check allows no message of another kind.
        QVERIFY(log.count(QStringLiteral("clamped")) >= 1);
        QCOMPARE(log.count(QStringLiteral("clamped")), log.count());
        QCOMPARE(GetChannelType(121), eChannelType(lastType));
        // Entries from 122 to the end of the table must still be at their defaults, which shows
        // that no count wrote past the last channel.
        for (std::size_t channel = 122; channel < kChannelTypeTableSize; ++channel)
            QCOMPARE(ChannelTypeTable[channel], sChannelTypeEntry {});
    }

    // Index 255 is still inside the table, so 256 is the first one past it. Cut down to a byte it
    // would become 0, which after the reset is an input, so a lookup that narrowed its argument
    // would fail here.
    void lookupsPastTheTableReadInvalid()
    {
        QCOMPARE(GetChannelType(256), CH_TYPE_INVALID);
        QCOMPARE(GetChannelType(100000), CH_TYPE_INVALID);
        QVERIFY(!ChannelIsStereo(256));
        // The entry lookup must hand back a default entry for a number far outside the table, not
        // read beyond the array.
        QCOMPARE(ChannelTypeEntry(70000), sChannelTypeEntry {});
    }
};

// Runs the tests without a GUI application, so no display is needed. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ChannelTable)
#include "tst_channeltable.moc"
