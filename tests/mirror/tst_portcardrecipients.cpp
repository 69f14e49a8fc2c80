/*
 * Tests how messages about the port cards change the shared socket maps and what follows from that
 * for routing, VK flags and digital sockets. PortMessage builds a whole map block, which the two
 * port recipients store in the maps of the test system. The router and the digital socket
 * recipient work on the same maps, so a port message has to arrive before a socket counts as
 * digital. Short or unknown messages must leave maps, state and subscribers alone.
 */
#include "mirror/mixing/DigitalSocketRecipient.h"
#include "mirror/mixing/PortCardRecipients.h"
#include "mirror/mixing/RoutingRecipient.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"
#include "Probe.h"

#include <QTest>

#include <memory>
#include <set>

namespace {

// A port message: header bytes 3 to 6, then a block of blockLength bytes whose source
// records carry sourceFlags for the listed sockets (valid only for the others) and
// whose sinks are all valid.
cBrioMessage PortMessage(UBYTE destination, UBYTE b3, UBYTE b4, UBYTE b5, UBYTE b6, const std::set<int>& flagged = {},
    UBYTE sourceFlags = SOURCE_MAP_VALID, ULONG blockLength = kPortMapBlockSize)
{
    cBrioMessage message(kParamMessageLength + blockLength, Ov_MT_PARAM);
    message.Clear();
    message.mLongForm = 1;
    // Bytes 3 to 6 mean different things to the two port recipients. For the Trunx port byte 3 is
    // the port type and byte 4 the VK flag; for the IO port byte 4 is the card type and byte 6 the
    // VK flag.
    const UBYTE header[] = {destination, destination, 12, b3, b4, b5, b6};
    for (ULONG i = 0; i < kParamMessageLength; ++i)
        message[i] = header[i];
    // All source records come first and the sink records follow behind the whole source block.
    // Both writes check the message length because a caller may ask for a block that is too short.
    for (ULONG s = 0; s < kSocketMapEntries; ++s) {
        const ULONG source = kParamMessageLength + s * kSourceMapRecordSize;
        const ULONG sink = kParamMessageLength + kSourceMapBlockSize + s * kSinkMapRecordSize;
        if (source < message.GetLength())
            message[source] = flagged.count(int(s)) ? sourceFlags : UBYTE(SOURCE_MAP_VALID);
        if (sink < message.GetLength())
            message[sink] = SINK_MAP_VALID;
    }
    return message;
}

// An observer that marks the trail when told.
struct sTrailProbe
{
    // Both probes write to this one string, so its letters give the order of calls across two
    // separate subscriptions.
    QString trail;
    cProbe router {&trail, u'R'};
    cProbe port {&trail, u'P'};
};

} // namespace

class tst_PortCardRecipients : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    cRoutingRecipient* mRouter = nullptr;
    cDigitalSocketRecipient* mDigital = nullptr;

    void SrcBypass(UBYTE socket, UBYTE type, UWORD value)
    {
        ProcessingTest::Receive(*mSystem, DEST_DIGITALSOCKET, 14, socket, type, value);
    }

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        // All four recipients get the same maps. That is how a message to one port recipient can
        // change what the router and the digital socket recipient accept.
        mRouter = mSystem->Install<cRoutingRecipient>(DEST_ROUTER, &mSystem->Maps());
        mSystem->Install<cOmniPortManagerRecipient>(DEST_OMNIPORTMANAGER, &mSystem->Maps());
        mSystem->Install<cPortBPlusRecipient>(DEST_PORTBPLUS, &mSystem->Maps());
        mDigital = mSystem->Install<cDigitalSocketRecipient>(DEST_DIGITALSOCKET, &mSystem->Maps());
    }
    void cleanup()
    {
        mSystem.reset();
        // The channel type table is reached through free functions and not through the system, so
        // it is reset on its own to keep one test from affecting the next.
        ResetChannelTypeTable();
    }

    void trunxMapsAreStoredBeforeTheRoutingNoteThenInformed()
    {
        // Trunx output 5 fed by Trunx source 10, which the new maps no longer have.
        mSystem->State().trunxSinks[5] = sNVRouting {10, ROUTING_TYPE_SOURCE_TRUNX, 0};
        // The control case: source 11 stays valid in the new maps, so this routing must survive
        // while output 5 is cleared.
        mSystem->State().trunxSinks[6] = sNVRouting {11, ROUTING_TYPE_SOURCE_TRUNX, 0};
        QVERIFY(mSystem->Maps().SourceIsValid(ROUTING_TYPE_SOURCE_TRUNX, 10));
        sTrailProbe probes;
        mSystem->AddToInformListAt(&probes.router, DEST_ROUTER, 19, 0);
        mSystem->AddToInformListAt(&probes.port, DEST_OMNIPORTMANAGER, 12, 0);
        // Port type 3 with VK connected, and flags of 0 for source 10, which takes away its valid
        // bit.
        mSystem->Receive(PortMessage(DEST_OMNIPORTMANAGER, 3, 1, 0, 0, {10}, 0));
        // The router's subscribers hear of the change before those of the port. By the end output
        // 5 has fallen back to an all-zero routing.
        QCOMPARE(probes.trail, QStringLiteral("RP"));
        QCOMPARE(mSystem->State().trunxSinks[5], (sNVRouting {0, 0, 0}));
        QCOMPARE(mSystem->State().trunxSinks[6], (sNVRouting {11, ROUTING_TYPE_SOURCE_TRUNX, 0}));
        QVERIFY(mRouter->VkOnTrunx());
        QCOMPARE(mSystem->Maps().TrunxPortInfo().portType, UWORD(3));
        QCOMPARE(mSystem->Maps().TrunxPortInfo().vkConnected, UBYTE(1));
    }

    void ioPortMessageNamesTheCardAndSetsTheVkFlag_data()
    {
        QTest::addColumn<UBYTE>("cardType");
        QTest::addColumn<UBYTE>("vk");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("vkOnIOPort");
        QTest::newRow("MADI") << UBYTE(42) << UBYTE(0) << "MADI" << false;
        QTest::newRow("Trunx card with VK") << UBYTE(40) << UBYTE(1) << "" << true;
        // VK is set in the message, but the router's flag stays off: it takes a card of type 40
        // together with the VK byte, as in the row above.
        QTest::newRow("Dante with VK") << UBYTE(32) << UBYTE(1) << "Dante" << false;
    }
    void ioPortMessageNamesTheCardAndSetsTheVkFlag()
    {
        QFETCH(UBYTE, cardType);
        QFETCH(UBYTE, vk);
        QFETCH(QString, name);
        QFETCH(bool, vkOnIOPort);
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_PORTBPLUS, 12, 0);
        mSystem->Receive(PortMessage(DEST_PORTBPLUS, 1, cardType, 0, vk));
        QCOMPARE(probe.received, 1);
        if (!name.isEmpty())
            QCOMPARE(QString::fromLatin1(mSystem->Maps().IOPortInfo().name), name);
        QCOMPARE(mRouter->VkOnIOPort(), vkOnIOPort);
        QCOMPARE(mSystem->Maps().IOPortInfo().cardType, UWORD(cardType));
        QCOMPARE(QString::fromLatin1(cPortBPlusRecipient::OptionCardName(42)), QStringLiteral("MADI"));
    }

    void shortPortMessagesAreDroppedWhole_data()
    {
        QTest::addColumn<UBYTE>("destination");
        QTest::addColumn<bool>("offline");
        QTest::newRow("trunx online") << UBYTE(DEST_OMNIPORTMANAGER) << false;
        QTest::newRow("trunx offline") << UBYTE(DEST_OMNIPORTMANAGER) << true;
        QTest::newRow("io port online") << UBYTE(DEST_PORTBPLUS) << false;
    }
    void shortPortMessagesAreDroppedWhole()
    {
        QFETCH(UBYTE, destination);
        QFETCH(bool, offline);
        mSystem->SetOffline(offline);
        mSystem->State().trunxSinks[5] = sNVRouting {10, ROUTING_TYPE_SOURCE_TRUNX, 0};
        sTrailProbe probes;
        mSystem->AddToAllChannelInformList(&probes.router, DEST_ROUTER, 19);
        mSystem->AddToAllChannelInformList(&probes.router, DEST_ROUTER, 20);
        mSystem->AddToInformListAt(&probes.port, destination, 12, 0);
        LogCapture cap;
        // Every source gone, one byte short of a whole block.
        std::set<int> all;
        for (int s = 0; s < 128; ++s)
            all.insert(s);
        // Seven header bytes and 4095 block bytes make 4102, one too few. If any part were applied
        // it would show: source 10 would be gone, and on the IO port card 40 with byte 6 set would
        // raise the VK flag.
        mSystem->Receive(PortMessage(destination, 1, 40, 0, 1, all, 0, kPortMapBlockSize - 1));
        QCOMPARE(probes.trail, QString());
        QCOMPARE(cap.count("Port message of 4102 bytes, 4103 needed: dropped"), 1);
        QVERIFY(mSystem->Maps().SourceIsValid(ROUTING_TYPE_SOURCE_TRUNX, 10));
        QVERIFY(!mRouter->VkOnTrunx());
        QVERIFY(!mRouter->VkOnIOPort());
        QCOMPARE(mSystem->State().trunxSinks[5], (sNVRouting {10, ROUTING_TYPE_SOURCE_TRUNX, 0}));
    }

    void otherPortParametersAreLogged()
    {
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_OMNIPORTMANAGER, 13, 0);
        LogCapture cap;
        ProcessingTest::Receive(*mSystem, DEST_OMNIPORTMANAGER, 13, 0, 0, 0);
        QCOMPARE(cap.lines(), QStringList {"EntrypointMessage Unhandled Param:13"});
        QCOMPARE(probe.received, 0);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
        cap.clear();
        // Port data is handled only when it comes in as a message. The same parameter 12 given to
        // SetNVValueForParam is refused and logged.
        QVERIFY(!mSystem->GetRecipient(DEST_PORTBPLUS)->SetNVValueForParam(0, 0, 0, 12, nullptr));
        QCOMPARE(mSystem->GetRecipient(DEST_OMNIPORTMANAGER)->GetNVValueForParam(0, 0, 12, nullptr), ULONG(0));
        // The single line belongs to the write, so the read of parameter 12 gives 0 without
        // logging.
        QCOMPARE(cap.lines(), QStringList {"cPortBPlusRecipient SetNVValueForParam Unhandled Param:12"});
    }

    void srcBypassTakesEffectOnDigitalPairsOnly()
    {
        cProbe onSeven;
        cProbe onSix;
        // Sockets 6 and 7 are watched separately because a bypass changes the settings of both,
        // yet only the socket named in the message is informed.
        mSystem->AddToInformListAt(&onSeven, DEST_DIGITALSOCKET, 14, 7);
        mSystem->AddToInformListAt(&onSix, DEST_DIGITALSOCKET, 14, 6);
        UBYTE* settings = mSystem->State().trunxSourceSettings;
        // The upper bits are set to different patterns to show that the bypass touches bit 0
        // alone: 0xA0 becomes 0xA1 and 0x50 becomes 0x51.
        settings[6] = 0xA0;
        settings[7] = 0x50;
        // Default maps: valid but not digital.
        SrcBypass(7, ROUTING_TYPE_SOURCE_TRUNX, 1);
        QCOMPARE(onSeven.received, 0);
        QCOMPARE(settings[6], UBYTE(0xA0));
        // The console reports sockets 6 and 7 as digital.
        mSystem->Receive(PortMessage(DEST_OMNIPORTMANAGER, 1, 0, 0, 0, {6, 7}, SOURCE_MAP_VALID | SOURCE_MAP_DIGITAL));
        SrcBypass(7, ROUTING_TYPE_SOURCE_TRUNX, 1);
        QCOMPARE(onSeven.received, 1);
        QCOMPARE(onSix.received, 0);
        QCOMPARE(settings[6], UBYTE(0xA1));
        QCOMPARE(settings[7], UBYTE(0x51));
        // Reading socket 6 gives 1 although the message named socket 7, so either half of the pair
        // can be asked.
        QCOMPARE(mDigital->GetNVValueForParam(6, ROUTING_TYPE_SOURCE_TRUNX, 14, nullptr), ULONG(1));
        // The other direction: naming the even socket clears the bit of its odd partner too.
        SrcBypass(6, ROUTING_TYPE_SOURCE_TRUNX, 0);
        QCOMPARE(settings[7], UBYTE(0x50));
        QCOMPARE(onSix.received, 1);
    }

    void srcBypassRefusesOtherSockets_data()
    {
        QTest::addColumn<UBYTE>("socket");
        QTest::addColumn<UBYTE>("type");
        QTest::newRow("local socket 0") << UBYTE(0) << UBYTE(ROUTING_TYPE_SOURCE_LOCAL);
        // Socket 6 is digital on the Trunx port in this test but not on the IO port, so the type
        // has to pick the map. The number alone is not enough.
        QTest::newRow("io socket 6, not digital") << UBYTE(6) << UBYTE(ROUTING_TYPE_SOURCE_IOPORT);
        QTest::newRow("trunx socket 200") << UBYTE(200) << UBYTE(ROUTING_TYPE_SOURCE_TRUNX);
        QTest::newRow("trunx socket 255") << UBYTE(255) << UBYTE(ROUTING_TYPE_SOURCE_TRUNX);
        QTest::newRow("type 250") << UBYTE(6) << UBYTE(250);
    }
    void srcBypassRefusesOtherSockets()
    {
        QFETCH(UBYTE, socket);
        QFETCH(UBYTE, type);
        // Trunx sockets 6 and 7 are made digital first, so a refusal comes from the socket or type
        // of the row and not from default maps.
        mSystem->Receive(PortMessage(DEST_OMNIPORTMANAGER, 1, 0, 0, 0, {6, 7}, SOURCE_MAP_VALID | SOURCE_MAP_DIGITAL));
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToAllChannelInformList(&probe, DEST_DIGITALSOCKET, 14);
        SrcBypass(socket, type, 1);
        QCOMPARE(probe.received, 0);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
        QCOMPARE(mDigital->GetNVValueForParam(socket, type, 14, nullptr), ULONG(0));
    }
};

QTEST_GUILESS_MAIN(tst_PortCardRecipients)
#include "tst_portcardrecipients.moc"
