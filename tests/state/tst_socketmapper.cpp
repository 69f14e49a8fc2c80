/*
 * Exercises cSocketMapperObject, which answers whether a routing type and index name a usable
 * socket, what device and channel it has, what it can do and how it is labelled. The local sockets
 * depend on the box id, while the Trunx and I/O ports start from defaults that a port block or a
 * sync reply from the console can replace. Most checks are table-driven: a data slot lists plain
 * integers, and the matching test builds a fresh mapper for each row, so no state passes between
 * rows. Many tests also open a LogCapture before the calls of interest, because staying quiet or
 * logging an exact line is part of the expected behaviour.
 */
#include "state/sockets/SocketMapper.h"

#include "LogCapture.h"

#include <QMutexLocker>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Sets the box id before building the defaults, so that they are made with the id already in
// place. Changing the id later still switches the local sockets without another InitDefaultMaps,
// as boxIdSwitchesLocalMapsAndModels checks.
std::unique_ptr<cSocketMapperObject> mapperFor(UBYTE boxId)
{
    auto mapper = std::make_unique<cSocketMapperObject>();
    mapper->SetBoxId(boxId);
    mapper->InitDefaultMaps();
    return mapper;
}

// Lets the data tables hold routing types as plain int columns, and lets tests pass values such as
// 47 that the mapper has no case for.
eRoutingType T(int type)
{
    return eRoutingType(type);
}

// A null pointer gives a null QString, which compares equal to an empty one, so a missing name and
// an empty name both match "" in the tables.
QString text(const char* s)
{
    return QString::fromLatin1(s);
}

// A port block whose first validSources sources are valid and in use, and whose
// sinks are all valid with every fourth in use.
std::vector<UBYTE> portBlock(int validSources)
{
    // The block starts out zeroed. Source records fill the front, and the sink records begin at
    // kSourceMapBlockSize.
    std::vector<UBYTE> block(kPortMapBlockSize);
    for (int n = 0; n < 128; ++n) {
        sSourceMap source;
        source.flags = n < validSources ? (SOURCE_MAP_VALID | SOURCE_MAP_IN_USE | SOURCE_MAP_PHANTOM) : 0;
        source.device = 3;
        // Channels start at 200, so an address read from the block cannot be mistaken for the
        // socket index: source 10 must come back as channel 210.
        source.channel = ULONG(200 + n);
        SerialiseSourceMapRecord(source, block.data() + n * kSourceMapRecordSize);
        sSinkMap sink;
        // Sinks 0, 4, 8 and so on are in use, which sets every fourth bit of the in-use words and
        // makes each of the four 0x11111111.
        sink.flags = SINK_MAP_VALID | (n % 4 == 0 ? SINK_MAP_IN_USE : 0);
        sink.device = 8;
        sink.channel = ULONG(n);
        SerialiseSinkMapRecord(sink, block.data() + kSourceMapBlockSize + n * kSinkMapRecordSize);
    }
    return block;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// its namesake, which then runs once per row. The type given to QFETCH must match the one given to
// addColumn for that column.
class tst_SocketMapper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Neither SetBoxId nor InitDefaultMaps is called, so this pins what the constructor alone
    // provides. Mic 31 exists only where there are 32 mics, and the 39 model entries are those 32
    // plus ST1L to ST3R and Talk.
    void constructedForTheLargeModel()
    {
        cSocketMapperObject mapper;
        QCOMPARE(int(mapper.GetBoxId()), 3);
        QVERIFY(mapper.SocketIsValid(T(1), 31));
        QCOMPARE(mapper.SourceModelLocal()->size(), std::size_t(39));
    }

    // Rows mostly come in pairs on either side of a limit. Box ids 1 and 7 stop at 16 mics, id 2
    // at 24, and id 3 as well as an unlisted id such as 9 at 32.
    void socketValidity_data()
    {
        QTest::addColumn<int>("boxId");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("valid");

        QTest::newRow("TZ-S mic 15") << 1 << 1 << 15 << true;
        QTest::newRow("TZ-S mic 16") << 1 << 1 << 16 << false;
        QTest::newRow("TZ-X mic 15") << 7 << 1 << 15 << true;
        QTest::newRow("TZ-X mic 16") << 7 << 1 << 16 << false;
        QTest::newRow("TZ-M mic 23") << 2 << 1 << 23 << true;
        QTest::newRow("TZ-M mic 24") << 2 << 1 << 24 << false;
        QTest::newRow("unlisted box mic 31") << 9 << 1 << 31 << true;
        QTest::newRow("unlisted box mic 32") << 9 << 1 << 32 << false;
        // Valid local sources do not form one unbroken range: on box 3 index 53 is valid, 54 is
        // not, and 58 is valid again.
        QTest::newRow("TZ-L ST3R") << 3 << 1 << 53 << true;
        QTest::newRow("TZ-L ST4L") << 3 << 1 << 54 << false;
        QTest::newRow("TZ-L talk") << 3 << 1 << 58 << true;
        QTest::newRow("local source 59") << 3 << 1 << 59 << false;
        QTest::newRow("trunx 127") << 3 << 2 << 127 << true;
        QTest::newRow("trunx 128") << 3 << 2 << 128 << false;
        QTest::newRow("usb 31") << 3 << 3 << 31 << true;
        QTest::newRow("usb 40") << 3 << 3 << 40 << false;
        QTest::newRow("fx output 15") << 3 << 24 << 15 << true;
        QTest::newRow("fx output 16") << 3 << 24 << 16 << false;
        QTest::newRow("unassigned") << 3 << 0 << 0 << false;
        QTest::newRow("TZ-S sink 11") << 1 << 26 << 11 << true;
        QTest::newRow("TZ-S sink 12") << 1 << 26 << 12 << false;
        // Sink B has the fixed index 33 on each box, so it stays valid on box 1 although the
        // numbered sinks there end at 11.
        QTest::newRow("TZ-S sink B") << 1 << 26 << 33 << true;
        QTest::newRow("TZ-L sink 15") << 3 << 26 << 15 << true;
        QTest::newRow("sink 42") << 3 << 26 << 42 << false;
        // This sink type starts at 20 rather than 0 and ends at 59, which gives 40 sockets.
        QTest::newRow("vk 19") << 3 << 27 << 19 << false;
        QTest::newRow("vk 20") << 3 << 27 << 20 << true;
        QTest::newRow("vk 59") << 3 << 27 << 59 << true;
        QTest::newRow("vk 60") << 3 << 27 << 60 << false;
        QTest::newRow("usb sink 32") << 3 << 29 << 32 << false;
        QTest::newRow("io sink 127") << 3 << 30 << 127 << true;
        QTest::newRow("io sink 128") << 3 << 30 << 128 << false;
        QTest::newRow("fx input 15") << 3 << 43 << 15 << true;
    }

    void socketValidity()
    {
        QFETCH(int, boxId);
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(bool, valid);
        // The capture opens before the mapper is built, so a line logged during SetBoxId or
        // InitDefaultMaps would fail the row too. An index out of range for a handled type is
        // refused without a log.
        LogCapture cap;
        auto mapper = mapperFor(UBYTE(boxId));
        QCOMPARE(mapper->SocketIsValid(T(type), UWORD(index)), valid);
        QCOMPARE(cap.count(), 0);
    }

    // The two validity checks differ. For type 17 SocketIsValid logs and refuses, while
    // SourceIsValid accepts index 0 and quietly refuses index 6. Type 19 is refused by
    // SourceIsValid without a log.
    void unhandledTypes()
    {
        cSocketMapperObject mapper;
        LogCapture cap;
        QVERIFY(!mapper.SocketIsValid(T(17), 0));
        QVERIFY(mapper.SourceIsValid(T(17), 0));
        QVERIFY(!mapper.SourceIsValid(T(17), 6));
        QVERIFY(!mapper.SourceIsValid(T(19), 0));
        QVERIFY(!mapper.SocketIsValid(T(47), 0));
        QVERIFY(!mapper.SourceMapElement(T(26), 0));
        QVERIFY(!mapper.SinkMapElement(T(44), 0));
        // The lines are compared in call order and character by character, including the trailing
        // space. Only SocketIsValid and the two element getters add lines; the three SourceIsValid
        // calls add none.
        QCOMPARE(cap.lines(),
            (QStringList {"SocketIsValid Type:17 Unhandled in switch ", "SocketIsValid Type:47 Unhandled in switch ",
                "SourceMapElement Type:26 Unhandled in switch ", "SinkMapElement Type:44 Unhandled in switch "}));
        // Beyond the table: no entry, no log.
        QVERIFY(!mapper.SourceMapElement(T(2), 128));
        QVERIFY(!mapper.SinkMapElement(T(28), 128));
        QCOMPARE(cap.count(), 4);
    }

    void socketAddresses_data()
    {
        QTest::addColumn<int>("boxId");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<uint>("device");
        QTest::addColumn<uint>("channel");

        // Mics run backwards within groups of eight: mic 0 is channel 7 and mic 8 is channel 15.
        // The third group does not continue at 23 but covers 31 down to 24, so mic 16 gives 31 and
        // mic 23 gives 24. The skipped channels 16 to 23 are where ST1L (19), ST3R (16) and Talk
        // (22) sit.
        QTest::newRow("TZ-M mic 23") << 2 << 1 << 23 << 15u << 24u;
        QTest::newRow("mic 0 reversed") << 3 << 1 << 0 << 15u << 7u;
        QTest::newRow("mic 8 reversed") << 3 << 1 << 8 << 15u << 15u;
        QTest::newRow("mic 16 third group") << 3 << 1 << 16 << 15u << 31u;
        QTest::newRow("mic 31") << 3 << 1 << 31 << 15u << 32u;
        QTest::newRow("ST1L") << 1 << 1 << 48 << 15u << 19u;
        QTest::newRow("ST3R") << 2 << 1 << 53 << 15u << 16u;
        QTest::newRow("talk") << 1 << 1 << 58 << 15u << 22u;
        QTest::newRow("trunx 100") << 3 << 2 << 100 << 9u << 100u;
        QTest::newRow("usb 5") << 3 << 3 << 5 << 14u << 5u;
        QTest::newRow("io 7") << 3 << 4 << 7 << 6u << 7u;
        // The channel of sinks A and B moves with the box while their indexes stay 32 and 33. On
        // boxes 1 and 2 sink A comes straight after the numbered sinks, at 12 and 14. On box 3
        // sink B is at 19 although only sixteen numbered sinks precede it, so the channel cannot
        // be worked out from the sink count alone.
        QTest::newRow("TZ-S sink A") << 1 << 26 << 32 << 15u << 12u;
        QTest::newRow("TZ-M sink A") << 2 << 26 << 32 << 15u << 14u;
        QTest::newRow("TZ-L sink B") << 3 << 26 << 33 << 15u << 19u;
        QTest::newRow("AES R") << 1 << 26 << 41 << 4u << 1u;
        // The index is used as the channel unchanged, so the first valid socket of this type has
        // channel 20, not 0.
        QTest::newRow("vk 20") << 3 << 27 << 20 << 9u << 20u;
        QTest::newRow("usb sink 31") << 3 << 29 << 31 << 14u << 31u;
        QTest::newRow("io sink 0") << 3 << 30 << 0 << 6u << 0u;
    }

    void socketAddresses()
    {
        QFETCH(int, boxId);
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(uint, device);
        QFETCH(uint, channel);
        auto mapper = mapperFor(UBYTE(boxId));
        // The marker 0xEEEE matches no expected device or channel, so an output that was never
        // written fails the comparison.
        ULONG d = 0xEEEE, c = 0xEEEE;
        QVERIFY(mapper->GetSocketAddress(T(type), UWORD(index), d, c));
        QCOMPARE(d, device);
        QCOMPARE(c, channel);
    }

    // A refused lookup must leave both outputs as they were and log nothing. The first two pairs
    // are indexes box 1 lacks. Types 24 and 43 have valid sockets but no device address. Type 17
    // makes SocketIsValid log, yet is refused quietly here.
    void noAddressForInvalidOrOtherSockets()
    {
        auto mapper = mapperFor(1);
        LogCapture cap;
        for (const auto& [type, index] :
            std::vector<std::pair<int, int>> {{1, 16}, {26, 12}, {24, 0}, {43, 0}, {17, 0}, {0, 0}}) {
            ULONG d = 0xEEEE, c = 0xEEEE;
            QVERIFY2(!mapper->GetSocketAddress(T(type), UWORD(index), d, c), qPrintable(QString::number(type)));
            QCOMPARE(d, 0xEEEEu);
            QCOMPARE(c, 0xEEEEu);
        }
        QCOMPARE(cap.count(), 0);
    }

    // The phantom column also holds the expected answer for pad and gain, since all three are
    // expected to agree in every row.
    void sourceCapabilities_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("phantom");
        QTest::addColumn<bool>("digital");
        QTest::addColumn<bool>("unpaired");

        QTest::newRow("mic 0") << 1 << 0 << true << false << false;
        // Index 40 lies past the 32 mics of the default box and before ST1L at 48, yet it still
        // reports preamp features. Capability is therefore no proof that a socket exists; ask
        // SocketIsValid for that.
        QTest::newRow("missing mic 40") << 1 << 40 << true << false << false;
        QTest::newRow("talk") << 1 << 58 << true << false << true;
        QTest::newRow("ST1L") << 1 << 48 << false << false << false;
        QTest::newRow("local beyond table") << 1 << 200 << false << false << false;
        QTest::newRow("trunx default") << 2 << 0 << false << false << false;
        QTest::newRow("usb") << 3 << 0 << false << false << true;
        // SocketIsValid refuses this index, but the unpaired answer is the same as for USB socket
        // 0.
        QTest::newRow("usb 40") << 3 << 40 << false << false << true;
        QTest::newRow("siggen") << 19 << 0 << false << false << true;
        QTest::newRow("fx output") << 24 << 0 << false << false << true;
    }

    void sourceCapabilities()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(bool, phantom);
        QFETCH(bool, digital);
        QFETCH(bool, unpaired);
        LogCapture cap;
        cSocketMapperObject mapper;
        QCOMPARE(mapper.SourceHasPhantom(T(type), UWORD(index)), phantom);
        QCOMPARE(mapper.SourceHasPad(T(type), UWORD(index)), phantom);
        QCOMPARE(mapper.SourceHasGain(T(type), UWORD(index)), phantom);
        QCOMPARE(mapper.SourceIsDigitalSocket(T(type), UWORD(index)), digital);
        QCOMPARE(mapper.SourceIsUnpaired(T(type), UWORD(index)), unpaired);
        QCOMPARE(cap.count(), 0);
    }

    // The type counts before the stored flags. Type 4 reports the digital bit set on its entry,
    // whereas type 3 ignores both the digital and the phantom bit.
    void digitalFlagOnlyForPortSources()
    {
        cSocketMapperObject mapper;
        {
            // SourceMapElement returns a pointer into the mapper's own table, so the writes
            // through it are made under the map lock. The inner block releases the lock before the
            // queries below run.
            QMutexLocker lock(&mapper.MapLock());
            mapper.SourceMapElement(T(4), 10)->flags |= SOURCE_MAP_DIGITAL;
            mapper.SourceMapElement(T(3), 10)->flags |= SOURCE_MAP_DIGITAL | SOURCE_MAP_PHANTOM;
        }
        QVERIFY(mapper.SourceIsDigitalSocket(T(4), 10));
        QVERIFY(!mapper.SourceIsDigitalSocket(T(3), 10));
        QVERIFY(!mapper.SourceHasPhantom(T(3), 10));
        QVERIFY(!mapper.SourceIsDigitalSocket(T(1), 0)); // local mics carry the bit but are not port sockets
    }

    // These two answers need no mapper and depend on the type alone. Type 3 and type 24 use socket
    // names but have no preamps. A failure prints only the two booleans, not the type being
    // tested.
    void typeProperties()
    {
        for (int type = 0; type <= 46; ++type) {
            const bool names = (type >= 1 && type <= 4) || type == 24;
            const bool preamps = type == 1 || type == 2 || type == 4;
            QCOMPARE(cSocketMapperObject::UsesSocketNames(T(type)), names);
            QCOMPARE(cSocketMapperObject::HasPreamps(T(type)), preamps);
        }
    }

    // InitDefaultMaps is not called again after either SetBoxId, so changing the id must be enough
    // to switch validity, models and addresses together.
    void boxIdSwitchesLocalMapsAndModels()
    {
        cSocketMapperObject mapper;
        mapper.SetBoxId(1);
        QVERIFY(!mapper.SocketIsValid(T(1), 16));
        // Twelve numbered sinks plus A, B and the AES pair make 16; box 2 has fourteen numbered
        // sinks and so 18.
        QCOMPARE(mapper.SinkModelLocal()->size(), std::size_t(16));
        mapper.SetBoxId(2);
        QVERIFY(mapper.SocketIsValid(T(1), 16));
        QCOMPARE(mapper.SinkModelLocal()->size(), std::size_t(18));
        // The entry handed out under the map lock reads the box id inside it.
        QMutexLocker lock(&mapper.MapLock());
        QCOMPARE(mapper.SourceMapElement(T(1), 23)->channel, 24u);
        QCOMPARE(mapper.SinkMapElement(T(26), 32)->channel, 14u);
    }

    // The counts follow from the box: mics plus seven for the sources (16 + 7 = 23 on box 1) and
    // numbered sinks plus four for the sinks (12 + 4 = 16). ST1L comes straight after the mics, so
    // its position equals the mic count.
    void localModels_data()
    {
        QTest::addColumn<int>("boxId");
        QTest::addColumn<int>("sources");
        QTest::addColumn<int>("sinks");
        QTest::addColumn<int>("st1Position");
        QTest::addColumn<int>("lastSinkBeforeA");

        QTest::newRow("TZ-S") << 1 << 23 << 16 << 16 << 11;
        QTest::newRow("TZ-X") << 7 << 23 << 16 << 16 << 11;
        QTest::newRow("TZ-M") << 2 << 31 << 18 << 24 << 13;
        QTest::newRow("TZ-L") << 3 << 39 << 20 << 32 << 15;
    }

    void localModels()
    {
        QFETCH(int, boxId);
        QFETCH(int, sources);
        QFETCH(int, sinks);
        QFETCH(int, st1Position);
        QFETCH(int, lastSinkBeforeA);
        LogCapture cap;
        auto mapper = mapperFor(UBYTE(boxId));

        const tSocketModel& source = *mapper->SourceModelLocal();
        QCOMPARE(int(source.size()), sources);
        // Position and socket number part here: ST1L is socket 48 on each box but sits at position
        // 16, 24 or 32. Code that walks a local model must read the socket field instead of using
        // the position.
        QCOMPARE(int(source[st1Position].socket), 48);
        QCOMPARE(text(source[st1Position].longName), QStringLiteral("ST1L"));
        QCOMPARE(text(source[st1Position].shortName), QStringLiteral("ST1"));
        QCOMPARE(int(source[st1Position - 1].socket), st1Position - 1);
        QCOMPARE(int(source.back().socket), 58);
        QVERIFY(source.back().unpaired);
        QVERIFY(!source.front().unpaired);

        const tSocketModel& sink = *mapper->SinkModelLocal();
        QCOMPARE(int(sink.size()), sinks);
        // The last four entries are A, B and the AES pair, so the entry five from the end is the
        // last numbered sink. On box 1 position 11 holds socket 11 and position 12 jumps to socket
        // 32.
        QCOMPARE(int(sink[sinks - 5].socket), lastSinkBeforeA);
        QCOMPARE(int(sink[sinks - 4].socket), 32);
        QCOMPARE(text(sink.back().longName), QStringLiteral("AES R"));
        QCOMPARE(text(sink[sinks - 2].shortName), QStringLiteral("AES"));
        QCOMPARE(cap.count(), 0);
    }

    // Both model getters fall back to the models of box 3, and each logs the odd id once. The
    // capture opens after SetBoxId, so only lines from the getters are compared.
    void unexpectedBoxIdUsesLargeModels()
    {
        cSocketMapperObject mapper;
        mapper.SetBoxId(5);
        LogCapture cap;
        QCOMPARE(mapper.SourceModelLocal()->size(), std::size_t(39));
        QCOMPARE(mapper.SinkModelLocal()->size(), std::size_t(20));
        QCOMPARE(
            cap.lines(), (QStringList {"SourceModelLocal Unexpected BoxId:5", "SinkModelLocal Unexpected BoxId:5"}));
    }

    // For local types this model covers the sockets of all boxes, so position and socket agree,
    // unlike in the per-box models where Talk can be at 22. On paired sources the even position
    // carries the short name for both, such as "21/22", and the odd one has an empty short name.
    void modelElements_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("socket");
        QTest::addColumn<QString>("longName");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<bool>("unpaired");

        QTest::newRow("all local 58") << 1 << 58 << 58 << "Talk"
                                      << "Talk" << true;
        QTest::newRow("all local 57") << 1 << 57 << 57 << "ST5R"
                                      << "" << false;
        QTest::newRow("all local 20") << 1 << 20 << 20 << "21"
                                      << "21/22" << false;
        QTest::newRow("trunx 0") << 2 << 0 << 0 << "1"
                                 << "1/2" << false;
        QTest::newRow("trunx 127") << 2 << 127 << 127 << "128"
                                   << "" << false;
        QTest::newRow("usb last") << 3 << 31 << 31 << "32"
                                  << "" << false;
        QTest::newRow("io 126") << 4 << 126 << 126 << "127"
                                << "127/128" << false;
        QTest::newRow("monitor 0") << 17 << 0 << 0 << "PAFL L"
                                   << "PAFL" << false;
        QTest::newRow("monitor 5") << 17 << 5 << 5 << "Talkback"
                                   << "" << false;
        QTest::newRow("fx output 14") << 24 << 14 << 14 << "15"
                                      << "15/16" << false;
        QTest::newRow("all local sinks 41") << 26 << 41 << 41 << "AES R"
                                            << "" << false;
        QTest::newRow("all local sinks 20") << 26 << 20 << 20 << "21"
                                            << "21/22" << false;
        // Position and socket differ by 20 for this type, and the label counts from the position:
        // position 0 is socket 20, labelled "1".
        QTest::newRow("vk 0") << 27 << 0 << 20 << "1"
                              << "1" << false;
        QTest::newRow("vk 39") << 27 << 39 << 59 << "40"
                               << "40" << false;
        QTest::newRow("trunx sink 127") << 28 << 127 << 127 << "128"
                                        << "128" << false;
        QTest::newRow("usb sink 31") << 29 << 31 << 31 << "32"
                                     << "32" << false;
        QTest::newRow("io sink 9") << 30 << 9 << 9 << "10"
                                   << "10" << false;
        QTest::newRow("fx input 15") << 43 << 15 << 15 << "16"
                                     << "16" << false;
        // The empty element: beyond a model, or a type without one.
        QTest::newRow("all local 59") << 1 << 59 << 0 << ""
                                      << "" << true;
        // The empty element has socket 0, which is also the number of a real socket, as in the row
        // for trunx 0. The empty long name is what tells the two apart.
        QTest::newRow("usb 32") << 3 << 32 << 0 << ""
                                << "" << true;
        QTest::newRow("monitor 6") << 17 << 6 << 0 << ""
                                   << "" << true;
        QTest::newRow("vk 40") << 27 << 40 << 0 << ""
                               << "" << true;
        QTest::newRow("all local sinks 42") << 26 << 42 << 0 << ""
                                            << "" << true;
        QTest::newRow("siggen") << 19 << 0 << 0 << ""
                                << "" << true;
        QTest::newRow("fx input right") << 44 << 0 << 0 << ""
                                        << "" << true;
    }

    // A position outside the model is not an error: it yields the empty element and no log line,
    // so callers can probe without checking the size first.
    void modelElements()
    {
        QFETCH(int, type);
        QFETCH(int, position);
        QFETCH(int, socket);
        QFETCH(QString, longName);
        QFETCH(QString, shortName);
        QFETCH(bool, unpaired);
        LogCapture cap;
        auto mapper = mapperFor(1); // the type models do not depend on the box id
        const sSocketModelElement element = mapper->SocketModelElement(T(type), UWORD(position));
        QCOMPARE(int(element.socket), socket);
        QCOMPARE(text(element.longName), longName);
        QCOMPARE(text(element.shortName), shortName);
        QCOMPARE(element.unpaired, unpaired);
        QCOMPARE(cap.count(), 0);
    }

    // The lookup turns a socket number into a position in the current box's model, and the name is
    // then read at that position. Socket 50 is position 18 on box 1, after 16 mics, ST1L and ST1R,
    // but 26 on box 2 and 34 on box 3.
    void reverseLookUp_data()
    {
        QTest::addColumn<int>("boxId");
        QTest::addColumn<int>("socket");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");

        // Socket 20 gives position 20 on each box. On box 1 that position comes after 16 mics and
        // four ST entries, so the name read there is ST3L.
        QTest::newRow("TZ-S 20") << 1 << 20 << 20 << "ST3L";
        QTest::newRow("TZ-M 20") << 2 << 20 << 20 << "21";
        QTest::newRow("TZ-L 20") << 3 << 20 << 20 << "21";
        QTest::newRow("TZ-S 48") << 1 << 48 << 16 << "ST1L";
        QTest::newRow("TZ-S 50") << 1 << 50 << 18 << "ST2L";
        QTest::newRow("TZ-X 50") << 7 << 50 << 18 << "ST2L";
        QTest::newRow("TZ-M 50") << 2 << 50 << 26 << "ST2L";
        QTest::newRow("TZ-L 50") << 3 << 50 << 34 << "ST2L";
        QTest::newRow("TZ-S talk") << 1 << 58 << 22 << "Talk";
        QTest::newRow("TZ-L talk") << 3 << 58 << 38 << "Talk";
    }

    void reverseLookUp()
    {
        QFETCH(int, boxId);
        QFETCH(int, socket);
        QFETCH(int, position);
        QFETCH(QString, name);
        LogCapture cap;
        auto mapper = mapperFor(UBYTE(boxId));
        QCOMPARE(int(mapper->SourceSocketReverseLookUp(T(1), UBYTE(socket))), position);
        QCOMPARE(int(mapper->ModelIndexForSocket(T(1), UBYTE(socket))), position);
        // Type 2 needs no translation: its model index is the socket number itself.
        QCOMPARE(int(mapper->ModelIndexForSocket(T(2), UBYTE(socket))), socket);
        // Passing false selects the long name, so socket 20 on box 2 reads "21" and not the short
        // form "21/22".
        QCOMPARE(text(mapper->SourceSocketName(UBYTE(socket), false)), name);
        QCOMPARE(cap.count(), 0);
    }

    // A socket that is not found is logged and its own number is returned as the position, so a
    // caller has to check the result against the model size. SourceSocketName goes through the
    // same lookup, so the three calls leave three log lines.
    void reverseLookUpOfMissingSocket()
    {
        auto mapper = mapperFor(1);
        LogCapture cap;
        QCOMPARE(int(mapper->SourceSocketReverseLookUp(T(1), 55)), 55);
        // Position 55 lies beyond the 23-element model: no name.
        QCOMPARE(text(mapper->SourceSocketName(55, true)), QString());
        QCOMPARE(text(mapper->SourceSocketName(200, false)), QString());
        QCOMPARE(cap.lines(),
            (QStringList {"SourceSocketReverseLookUp Socket:55 not found!",
                "SourceSocketReverseLookUp Socket:55 not found!", "SourceSocketReverseLookUp Socket:200 not found!"}));
    }

    void defaultPortInfo()
    {
        cSocketMapperObject mapper;
        for (const sSocketPortInfo& info : {mapper.TrunxPortInfo(), mapper.IOPortInfo()}) {
            QCOMPARE(text(info.name), QStringLiteral("Not Connected"));
            QCOMPARE(info.cardPresent, UBYTE(0));
            QCOMPARE(info.portType, UWORD(0));
            QCOMPARE(info.vkConnected, UBYTE(0));
            QCOMPARE(info.sourceInUse, (std::array<ULONG, 4> {}));
            QCOMPARE(info.sinkInUse, (std::array<ULONG, 4> {}));
        }
        // Default sources are valid even though the port reads "Not Connected" and nothing is in
        // use, so connection state and validity must be asked for separately.
        QVERIFY(mapper.SourceIsValid(T(2), 127));
        QVERIFY(mapper.SourceIsValid(T(4), 0));
    }

    // A non-zero port type decides the name, whatever card is fitted. With port type 0 the card
    // type decides, but only if a card is present. A port type the mapper does not know gives
    // "Unexpected", while an unknown card type gives "Not Connected".
    void portNames_data()
    {
        QTest::addColumn<int>("portType");
        QTest::addColumn<bool>("cardPresent");
        QTest::addColumn<int>("cardType");
        QTest::addColumn<QString>("name");

        QTest::newRow("madi card") << 0 << true << 42 << "MADI";
        QTest::newRow("velora over card") << 3 << true << 42 << "Velora";
        QTest::newRow("velora without card") << 3 << false << 0 << "Velora";
        QTest::newRow("card type without card") << 0 << false << 42 << "Not Connected";
        QTest::newRow("unknown card") << 0 << true << 7 << "Not Connected";
        QTest::newRow("unexpected port") << 9 << false << 0 << "Unexpected";
    }

    void portNames()
    {
        QFETCH(int, portType);
        QFETCH(bool, cardPresent);
        QFETCH(int, cardType);
        QFETCH(QString, name);
        cSocketMapperObject mapper;
        const std::vector<UBYTE> block = portBlock(128);
        QVERIFY(mapper.SetIOPortMaps(
            block.data(), UWORD(block.size()), cardPresent, UBYTE(cardType), UBYTE(portType), false));
        const sSocketPortInfo info = mapper.IOPortInfo();
        QCOMPARE(text(info.name), name);
        QCOMPARE(info.cardPresent, UBYTE(cardPresent));
        // The card type is stored as sent even when no card is present; only the name ignores it.
        QCOMPARE(info.cardType, UWORD(cardType));
        QCOMPARE(info.portType, UWORD(portType));
        // The Trunx port keeps its own information.
        QCOMPARE(text(mapper.TrunxPortInfo().name), QStringLiteral("Not Connected"));
    }

    // Follows one block through to the answers it changes: port information, validity,
    // capabilities and addresses. SetTrunxPortMaps takes no card arguments, so both card fields
    // are expected to stay zero.
    void trunxMapsFromTheConsole()
    {
        cSocketMapperObject mapper;
        const std::vector<UBYTE> block = portBlock(64);
        QVERIFY(mapper.SetTrunxPortMaps(block.data(), UWORD(block.size()), 5, true));

        const sSocketPortInfo info = mapper.TrunxPortInfo();
        QCOMPARE(text(info.name), QStringLiteral("Kivra"));
        QCOMPARE(info.cardPresent, UBYTE(0));
        QCOMPARE(info.cardType, UWORD(0));
        QCOMPARE(info.vkConnected, UBYTE(1));
        // Each word covers 32 sockets, lowest bit first, so 64 sources in use fill the first two
        // words and leave the last two empty.
        QCOMPARE(info.sourceInUse, (std::array<ULONG, 4> {0xFFFFFFFF, 0xFFFFFFFF, 0, 0}));
        QCOMPARE(info.sinkInUse, (std::array<ULONG, 4> {0x11111111, 0x11111111, 0x11111111, 0x11111111}));

        QVERIFY(mapper.SourceIsValid(T(2), 63));
        QVERIFY(!mapper.SourceIsValid(T(2), 64));
        QVERIFY(mapper.SourceHasPhantom(T(2), 0));
        ULONG device = 0, channel = 0;
        QVERIFY(mapper.GetSocketAddress(T(2), 10, device, channel));
        QCOMPARE(device, 3u);
        QCOMPARE(channel, 210u);
        QVERIFY(mapper.GetSocketAddress(T(28), 127, device, channel));
        QCOMPARE(device, 8u);
        QCOMPARE(channel, 127u);
        // The models keep describing the default sockets.
        QCOMPARE(mapper.SocketModelElement(T(2), 127).socket, 127u);
        QCOMPARE(text(mapper.SocketModelElement(T(2), 127).longName), QStringLiteral("128"));
        // The I/O port is untouched.
        QCOMPARE(mapper.IOPortInfo().sourceInUse, (std::array<ULONG, 4> {}));
    }

    void shortBlockIsRefused_data()
    {
        QTest::addColumn<bool>("ioPort");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("log");
        QTest::newRow("trunx 4095") << false << 4095 << "SetTrunxPortMaps Port block too short: 4095 bytes";
        QTest::newRow("trunx 0") << false << 0 << "SetTrunxPortMaps Port block too short: 0 bytes";
        QTest::newRow("io 2560") << true << 2560 << "SetIOPortMaps Port block too short: 2560 bytes";
    }

    void shortBlockIsRefused()
    {
        QFETCH(bool, ioPort);
        QFETCH(int, length);
        QFETCH(QString, log);
        cSocketMapperObject mapper;
        // Exactly length bytes, so the sanitizer sees any read beyond them.
        const std::vector<UBYTE> full = portBlock(0);
        // With length 0 the vector is empty and data() may be null, so the length has to be
        // checked before anything is read.
        const std::vector<UBYTE> block(full.begin(), full.begin() + length);
        LogCapture cap;
        const bool taken = ioPort ? mapper.SetIOPortMaps(block.data(), UWORD(length), true, 42, 3, true)
                                  : mapper.SetTrunxPortMaps(block.data(), UWORD(length), 3, true);
        QVERIFY(!taken);
        QCOMPARE(cap.lines(), QStringList {log});
        const eRoutingType type = ioPort ? T(4) : T(2);
        // The block was built with no valid sources, so a valid source 0 shows that the default
        // records are still in place.
        QVERIFY(mapper.SourceIsValid(type, 0));
        const sSocketPortInfo info = ioPort ? mapper.IOPortInfo() : mapper.TrunxPortInfo();
        QCOMPARE(text(info.name), QStringLiteral("Not Connected"));
        QCOMPARE(info.vkConnected, UBYTE(0));
    }

    void longerBlockReadsOnlyOnePort()
    {
        cSocketMapperObject mapper;
        std::vector<UBYTE> block = portBlock(128);
        // The length is a minimum for port blocks: 100 extra bytes are accepted without a log
        // line.
        block.resize(kPortMapBlockSize + 100, 0xFF);
        LogCapture cap;
        QVERIFY(mapper.SetTrunxPortMaps(block.data(), UWORD(block.size()), 1, false));
        QCOMPARE(cap.count(), 0);
        QCOMPARE(text(mapper.TrunxPortInfo().name), QStringLiteral("Tessel"));
    }

    // One reply carries both ports, so a single call must update the records and the information
    // of each.
    void syncReply()
    {
        cSocketMapperObject mapper;
        std::vector<UBYTE> reply(kSocketMapSyncReplySize);
        FillDefaultPortMaps(reply.data(), true);
        // Port type 0 leaves the I/O name to the card type, so this pair of bytes is what yields
        // the name expected further down.
        reply[kSyncIOCardType] = 32;
        reply[kSyncIOPortType] = 0;
        QVERIFY(mapper.ApplySocketMapSyncReply(reply.data(), ULONG(reply.size())));

        const sSocketPortInfo trunx = mapper.TrunxPortInfo();
        QCOMPARE(text(trunx.name), QStringLiteral("Kivra"));
        QCOMPARE(trunx.vkConnected, UBYTE(1));
        QCOMPARE(trunx.sourceInUse, (std::array<ULONG, 4> {~0u, ~0u, ~0u, ~0u}));
        QCOMPARE(trunx.sinkInUse, (std::array<ULONG, 4> {~0u, ~0u, ~0u, ~0u}));
        const sSocketPortInfo io = mapper.IOPortInfo();
        QCOMPARE(text(io.name), QStringLiteral("Dante"));
        QCOMPARE(io.cardPresent, UBYTE(1));
        QCOMPARE(io.cardType, UWORD(32));
        QCOMPARE(io.vkConnected, UBYTE(1));
        QVERIFY(mapper.SourceHasPad(T(4), 127));
        // The expected device is 0, so the variable starts at 99 to show that the call really
        // wrote it.
        ULONG device = 99, channel = 0;
        QVERIFY(mapper.GetSocketAddress(T(4), 127, device, channel));
        QCOMPARE(device, 0u);
        QCOMPARE(channel, 127u);

        // Re-defaulting forgets what the console sent.
        mapper.InitDefaultMaps();
        // Resetting must clear the port information, the record flags and the addresses together:
        // source 127 loses its pad and returns from device 0 to the default device 6.
        QCOMPARE(text(mapper.IOPortInfo().name), QStringLiteral("Not Connected"));
        QCOMPARE(mapper.TrunxPortInfo().sourceInUse, (std::array<ULONG, 4> {}));
        QVERIFY(!mapper.SourceHasPad(T(4), 127));
        QVERIFY(mapper.GetSocketAddress(T(4), 127, device, channel));
        QCOMPARE(device, 6u);
    }

    // A sync reply must match in length exactly, so one byte too many is refused just like one too
    // few, whereas port blocks may be longer.
    void syncReplyWithWrongLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("8199") << 8199;
        QTest::newRow("8201") << 8201;
        QTest::newRow("4100") << 4100;
    }

    void syncReplyWithWrongLength()
    {
        QFETCH(int, length);
        cSocketMapperObject mapper;
        // In a zeroed reply no record has its valid flag set, so any record taken from it would
        // turn source 0 invalid.
        std::vector<UBYTE> reply(std::size_t(length), 0);
        LogCapture cap;
        QVERIFY(!mapper.ApplySocketMapSyncReply(reply.data(), ULONG(length)));
        QCOMPARE(
            cap.lines(), QStringList {QStringLiteral("ApplySocketMapSyncReply Wrong length: %1 bytes").arg(length)});
        QVERIFY(mapper.SourceIsValid(T(2), 0)); // the zeroed records were not taken
        QVERIFY(mapper.SourceIsValid(T(4), 0));
    }
};

// The guiless main sets up a QCoreApplication, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(tst_SocketMapper)
#include "tst_socketmapper.moc"
