/*
 * Checks the texts that name a socket, tell what feeds it and tell which channel uses a source.
 * Before each row init() loads a full state, clears its routes, fixes the stereo links, builds the
 * global channel type table from the result and makes a new socket mapper, so a row starts without
 * users left by another. The data functions give routing types as plain numbers with the expected
 * text; sourceUsageText() also assigns its own users to the state before it asks.
 */
#include "state/sockets/InsertSocketTexts.h"

#include "state/records/ChannelTable.h"
#include "state/live/LiveState.h"
#include "state/scenes/SceneResource.h"
#include "state/sockets/SocketMapper.h"

#include <QTest>

#include <memory>

using namespace InsertSocketTexts;

// The TZ-L template with every channel route and global source cleared, so each test
// names the only users of a socket; inputs 1/2 are a stereo pair, group 2 is mono.
class tst_InsertSocketTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mLive = std::make_unique<cNVData>();
        QVERIFY(LoadSceneFromResource(mLive.get(), QStringLiteral("TZL.DAT")));
        sNVData& state = mLive->State();
        for (sNVChannel& channel : state.channels) {
            for (sNVRouting& routing : channel.routing)
                routing = sNVRouting {};
        }
        for (sNVRouting& source : state.globalSources)
            source = sNVRouting {};
        state.SetInputStereoLink(0, true);
        state.SetMixStereo(1, false);
        // Comes after the two stereo calls, since the table is built from the state they change;
        // built earlier, texts such as "Ip 1/2" would depend on the template's links.
        BuildChannelTypeTable(state.mixerConfig, *mLive);
        mMapper = std::make_unique<cSocketMapperObject>();
        mMapper->SetBoxId(3);
        mMapper->InitDefaultMaps();
    }
    void cleanup()
    {
        // The table is global and was built from mLive, so it is reset before that object is
        // freed.
        ResetChannelTypeTable();
        mLive.reset();
    }

    // Channel numbers run in blocks, and the number shown counts from one within its block: group
    // 16 is 72 + 15 = 87. The pair text is fixed per channel and takes no notice of links: the
    // first input of two carries both numbers, the second none, and groups and auxes repeat their
    // own number.
    void namingTable_data()
    {
        QTest::addColumn<unsigned>("channel");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("pair");
        QTest::newRow("input 1") << 0u << "Ip"
                                 << "1"
                                 << "1/2";
        QTest::newRow("input 2") << 1u << "Ip"
                                 << "2"
                                 << "";
        QTest::newRow("input 63") << 62u << "Ip"
                                  << "63"
                                  << "63/64";
        QTest::newRow("input 64") << 63u << "Ip"
                                  << "64"
                                  << "";
        QTest::newRow("FX return 1") << 64u << "Fx"
                                     << "1"
                                     << "1";
        QTest::newRow("FX return 8") << 71u << "Fx"
                                     << "8"
                                     << "8";
        QTest::newRow("group 1") << 72u << "Grp"
                                 << "1"
                                 << "1";
        QTest::newRow("group 16") << 87u << "Grp"
                                  << "16"
                                  << "16";
        QTest::newRow("aux 1") << 88u << "Aux"
                               << "1"
                               << "1";
        QTest::newRow("aux 16") << 103u << "Aux"
                                << "16"
                                << "16";
        QTest::newRow("main") << 104u << "Main"
                              << "LR"
                              << "LR";
        QTest::newRow("main mono") << 105u << "Main"
                                   << ""
                                   << "";
        QTest::newRow("PAFL") << 106u << "PAFL"
                              << ""
                              << "";
        QTest::newRow("FX send 1") << 107u << "Fx"
                                   << "1"
                                   << "1";
        QTest::newRow("matrix 1") << 115u << "Mtx"
                                  << "1"
                                  << "1";
        QTest::newRow("matrix 8") << 122u << "Mtx"
                                  << "8"
                                  << "8";
        // ChannelNaming() returns a reference, so a number past the end needs a row of empty texts
        // to refer to.
        QTest::newRow("past the table") << 123u << ""
                                        << ""
                                        << "";
    }
    void namingTable()
    {
        QFETCH(unsigned, channel);
        const sChannelNaming& row = ChannelNaming(channel);
        QFETCH(QString, type);
        QCOMPARE(row.typeName, type);
        QFETCH(QString, number);
        QCOMPARE(row.number, number);
        QFETCH(QString, pair);
        QCOMPARE(row.pairName, pair);
    }

    void socketText()
    {
        QCOMPARE(SocketText(mMapper.get(), 0, 5, false), QString("Unassigned"));
        const QString local = QString::fromLatin1(mMapper->SocketModelElement(ROUTING_TYPE_SINK_LOCAL, 3).longName);
        QVERIFY(!local.isEmpty());
        QCOMPARE(SocketText(mMapper.get(), ROUTING_TYPE_SINK_LOCAL, 3, false), "Local, Output " + local);
        // Sockets shown by number use the index plus one, here 4 + 1 = 5, and the last argument
        // picks the word Input or Output.
        QCOMPARE(SocketText(mMapper.get(), ROUTING_TYPE_SOURCE_TRUNX, 4, true), QString("Trunx, Input 5"));
        QCOMPARE(SocketText(mMapper.get(), ROUTING_TYPE_SINK_FX_INPUT_L, 2, false), QString("FX Unit, Output 3"));
    }

    void feedingSourceText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        // Qt calls a data function before init(), so mMapper may still be null here; a temporary
        // mapper supplies the name, and fromLatin1() copies it before the temporary goes.
        const QString local
            = QString::fromLatin1(cSocketMapperObject().SocketModelElement(ROUTING_TYPE_SOURCE_LOCAL, 7).longName);
        QTest::newRow("tie line") << 1 << 7 << "Tie Line Local, " + local;
        QTest::newRow("tie line FX") << 24 << 1 << "Tie Line FX Unit, 2";
        // Types 15 and 16 take a channel number as index, and so do the insert sends 5 and 6; the
        // type picks the side. The side appears in the text for a stereo channel: 73 is mono and
        // gets none, 72 is stereo and gets L.
        QTest::newRow("direct out of mono input 3") << 15 << 2 << "Direct Out for Ip 3";
        QTest::newRow("direct out of stereo pair, right") << 16 << 0 << "Direct Out for Ip 1 R";
        QTest::newRow("mix out of mono group 2") << 15 << 73 << "Mix Out for Grp 2";
        QTest::newRow("mix out of stereo group 1") << 15 << 72 << "Mix Out for Grp 1 L";
        QTest::newRow("insert send of mono input 5") << 5 << 4 << "Ip Insert Send, 5";
        QTest::newRow("insert send of stereo pair, left") << 5 << 0 << "Ip Insert Send, 1 Left";
        QTest::newRow("insert send of stereo pair, right") << 6 << 0 << "Ip Insert Send, 1 Right";
        QTest::newRow("mixer mix") << 21 << 3 << "Unassigned";
        QTest::newRow("unassigned") << 0 << 0 << "Unassigned";
        QTest::newRow("direct out past the channels") << 15 << 300 << "Unassigned";
    }
    void feedingSourceText()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(QString, text);
        // The routing holds the index first and the type second, the reverse of the data columns.
        QCOMPARE(FeedingSourceText(mMapper.get(), sNVRouting {UWORD(index), UBYTE(type), 0}), text);
    }

    void sourceUsageText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        // A stereo input takes its own socket and the following one: input 1/2 is set to 10 and
        // also claims 11, whereas mono input 7 at 22 leaves 23 free.
        QTest::newRow("stereo source, own socket") << 2 << 10 << "Input for Ip 1/2";
        QTest::newRow("stereo source, next socket") << 2 << 11 << "Input for Ip 1/2";
        QTest::newRow("mix source") << 2 << 12 << "Ext-in for Grp 1";
        QTest::newRow("insert return") << 2 << 20 << "Insert RTN for Ip 6";
        // Input 7 has socket 22 both as input source and as insert return; the input source is the
        // one reported.
        QTest::newRow("source before insert return") << 2 << 22 << "Input for Ip 7";
        QTest::newRow("comp key, own socket") << 2 << 30 << "Comp SC Source for Ip 8";
        QTest::newRow("comp key, next socket") << 2 << 31 << "Unassigned";
        QTest::newRow("mono source, next socket") << 2 << 23 << "Unassigned";
        QTest::newRow("talkback") << 2 << 40 << "Talkback";
        QTest::newRow("PAFL external input") << 2 << 41 << "PAFL Ext-in";
        // Index 10 is in use, but under another type, so both have to match.
        QTest::newRow("other type") << 3 << 10 << "Unassigned";
        QTest::newRow("unassigned") << 0 << 0 << "Unassigned";
    }
    void sourceUsageText()
    {
        // The same users are assigned for each row, not just the one asked for, so a row also
        // fails when a different user is reported by mistake.
        sNVData& state = mLive->State();
        const auto trunx = [](UWORD index) { return sNVRouting {index, ROUTING_TYPE_SOURCE_TRUNX, 0}; };
        state.channels[0].routing[NV_ROUTING_INPUT_SOURCE] = trunx(10);
        state.channels[72].routing[NV_ROUTING_INPUT_SOURCE] = trunx(12);
        state.channels[5].routing[NV_ROUTING_INSERT_RETURN] = trunx(20);
        state.channels[6].routing[NV_ROUTING_INPUT_SOURCE] = trunx(22);
        state.channels[6].routing[NV_ROUTING_INSERT_RETURN] = trunx(22);
        state.channels[7].routing[NV_ROUTING_COMP_SIDECHAIN] = trunx(30);
        // Entries 4 and 2 of the global sources are reported by a fixed name, without a channel.
        state.globalSources[4] = trunx(40);
        state.globalSources[2] = trunx(41);
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(QString, text);
        QCOMPARE(SourceUsageText(state, UBYTE(type), UWORD(index)), text);
    }

private:
    std::unique_ptr<cNVData> mLive;
    std::unique_ptr<cSocketMapperObject> mMapper;
};

QTEST_GUILESS_MAIN(tst_InsertSocketTexts)
#include "tst_insertsockettexts.moc"
