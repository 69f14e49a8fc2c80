/*
 * Checks how a metering driver turns source, index, point and side into a message kind and two
 * byte offsets, and how it then reads a level from the messages. The offsets depend on the mixer
 * configuration in the shared hub, since a stereo group, aux or matrix takes two slots and shifts
 * what follows; init() restores that configuration before each test because some tests change it.
 * Messages go through the hub, which delivers them by the driver's subscriptions, or straight to
 * EntrypointMessage, past those subscriptions. Refusals are checked by the captured log text.
 */
#include "DriverTestHub.h"
#include "LogCapture.h"

#include "core/protocol/ParamRequests.h"
#include "drivers/meters/MeteringDriver.h"

#include <QTest>

#include <memory>

using tBase = cMeteringDriverBase;
using tKey = cVoDriverBase::sInformKey;

namespace {

// The record word of track t is at 1226 + 4 * t, so the last one starts at 1350 and ends at 1352.
constexpr ULONG kMixMessageLength = 1352; // the USB area ends with track 31's record word

// A meter message of the type's kind, every word 0 except the ones given.
cBrioMessage meterMessage(UBYTE type, ULONG length, std::initializer_list<std::pair<ULONG, UWORD>> words)
{
    cBrioMessage message(length, type);
    message.mLongForm = 1;
    message.Clear();
    // Offsets count bytes, so neighbouring words are 2 apart.
    for (const auto& [offset, word] : words)
        message.WriteUWORD(offset, word);
    return message;
}

} // namespace

class tst_MeteringDriverBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One hub for all: loading the template state is the slow part of a test.
    void initTestCase() { mHub = std::make_unique<cDriverTestHub>(); }
    void cleanupTestCase() { mHub.reset(); }
    void init()
    {
        // Four groups, eight auxes, matrix 0 stereo.
        mHub->State().mixerConfig.stereoGroups = 4;
        // With these counts the groups take slots 0 to 7 and the auxes slots 8 to 23. Main follows
        // at 24 and 25 and matrix 0 at 26 and 27; the offset rows below rely on this.
        mHub->State().mixerConfig.stereoAuxes = 8;
        mHub->State().SetMixStereo(43, true);
        mHub->State().SetMixStereo(44, false);
        mHub->State().SetMixStereo(45, false);
    }

    void wordConversion_data()
    {
        // The level is the word minus 0x8000, held at -32767 or above. Word 0 would give -32768
        // and so reads the same as word 1.
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("gain");
        QTest::newRow("no signal") << 0 << -32767;
        QTest::newRow("0 dB") << 0x8000 << 0;
        QTest::newRow("+1 dB") << 0x8100 << 256;
        QTest::newRow("lowest word") << 0x0001 << -32767;
        QTest::newRow("highest word") << 0xFFFF << 32767;
    }
    void wordConversion()
    {
        QFETCH(int, word);
        QFETCH(int, gain);
        QCOMPARE(int(tBase::GainFromMeterWord(UWORD(word))), gain);
    }

    void offsets_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("point");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        auto row = [](const char* name, int source, int index, int point, int kind, int left, int right) {
            QTest::newRow(name) << source << index << point << kind << left << right;
        };
        // An input record is 22 bytes with the channel word at 10, so input 4 is at 4 * 22 + 10 =
        // 98. An even input takes the next record as its right side, whereas an odd one uses its
        // own word for both sides.
        row("input 4 channel reads input 5 as right", 0, 4, 1, 20, 98, 120);
        row("input 5 channel", 0, 5, 1, 20, 120, 120);
        row("input 0 mic mixer send", 0, 0, 16, 20, 20, 42);
        row("input 2 preamp model", 0, 2, 14, 20, 46, 68);
        // A mix slot is 18 bytes with the channel word at 12. Group 2 starts at slot 2 * 2 = 4,
        // which gives 4 * 18 + 12 = 84, and its right side is one slot later at 102.
        row("group 2 channel, slot 4", 1, 2, 1, 21, 84, 102);
        row("group 0 gain reduction", 1, 0, 10, 21, 16, 34);
        row("aux 0 channel, slot 8", 2, 0, 1, 21, 156, 174);
        // Eight group slots, sixteen aux slots and main left come first: 25 * 18 + 12 = 462.
        row("main right, slot 25", 3, 1, 1, 21, 462, 462);
        row("matrix 1 after stereo matrix 0, slot 28", 4, 1, 1, 21, 516, 534);
        row("matrix 0 GEQ, slot 26", 4, 0, 7, 21, 474, 492);
        // Playback and record words alternate, 4 bytes per track from 1224, so track 3 has them at
        // 1236 and 1238. The plain channel point reads the playback word, and both sides share one
        // word.
        row("USB track 3 record", 12, 3, 54, 21, 1238, 1238);
        row("USB track 3 playback", 12, 3, 53, 21, 1236, 1236);
        row("USB track 3 channel", 12, 3, 1, 21, 1236, 1236);
        row("PAFL", 8, 0, 5, 21, 582, 594);
        row("external input", 9, 0, 12, 21, 576, 588);
        row("tap tempo", 10, 0, 13, 21, 586, 586);
        row("signal generator", 11, 0, 0, 21, 584, 584);
        row("monitor 9", 7, 9, 1, 21, 678, 678);
        row("monitor 3", 7, 3, 1, 21, 740, 740);
        row("monitor 40, second block", 7, 40, 1, 21, 940, 940);
        // FX pairs lie 2 bytes apart, unlike inputs and mixes, whose right side is a whole record
        // further on. The send channel and the unit meter have one word for both sides.
        row("FX 2 tap tempo", 5, 2, 13, 21, 1024, 1026);
        row("FX 2 send channel", 5, 2, 17, 21, 1012, 1012);
        row("FX 2 send", 5, 2, 1, 21, 1008, 1010);
        row("FX 2 return", 6, 2, 1, 21, 1014, 1016);
        row("FX 2 PEQ", 6, 2, 6, 21, 1018, 1020);
        row("FX 2 unit meter", 6, 2, 48, 21, 1028, 1028);
        row("FX 0 multiband band 3", 6, 0, 52, 21, 970, 970);
        // Kind 23 has one word per input: index 6 is at 12 and pairs with 14, while index 7 stands
        // alone.
        row("kind 23 index 6", 0, 6, 15, 23, 12, 14);
        row("kind 23 index 7", 0, 7, 15, 23, 14, 14);
        // Kinds 22 and 24 have 6 bytes per channel, one word for each of three points: input 3 at
        // point 20 is 3 * 6 + 4 = 22. The mix slots follow the 48 inputs at 288, so slot 2 at
        // point 19 is 288 + 2 * 6 + 2 = 302.
        row("kind 22 input 2 point 18", 0, 2, 18, 22, 12, 18);
        row("kind 22 input 3 point 20", 0, 3, 20, 22, 22, 22);
        row("kind 22 group 1 point 19, slot 2", 1, 1, 19, 22, 302, 308);
        // With a kind 22 point an FX source has both offsets at 0 and logs nothing. With a kind 24
        // point it is placed like an input, 1 * 6 + 2 = 8 in the last row.
        row("kind 22 FX source", 5, 1, 19, 22, 0, 0);
        row("kind 24 input 4 point 23", 0, 4, 23, 24, 24, 30);
        row("kind 24 aux 0 point 25, slot 8", 2, 0, 25, 24, 340, 346);
        row("kind 24 FX source uses the input rule", 5, 1, 24, 24, 8, 8);
    }
    void offsets()
    {
        QFETCH(int, source);
        QFETCH(int, index);
        QFETCH(int, point);
        QFETCH(int, kind);
        QFETCH(int, left);
        QFETCH(int, right);
        // The capture starts before the driver exists, because the constructor works out the
        // offsets and would log a refusal there.
        LogCapture cap;
        cMeteringDriver driver(tBase::eMeterSource(source), index, tBase::eMeterPoints(point), 2);
        QCOMPARE(int(driver.MessageKind()), kind);
        QCOMPARE(int(driver.LeftOffset()), left);
        QCOMPARE(int(driver.RightOffset()), right);
        QVERIFY(driver.HasMeterSlot());
        QCOMPARE(cap.count(), 0);
    }

    void refusedPointsAndSourcesAreLogged_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("point");
        // A refused point still sets the kind that belongs to its source, 21 for mixes, FX and
        // USB. An unknown source leaves a new driver at kind 20.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("line");
        // Offsets left unchanged stay at 0 for a new driver.
        QTest::newRow("input point 7") << 0 << 7 << 20 << 0 << "Unknown input metering point 7";
        QTest::newRow("mix point 3") << 1 << 3 << 21 << 0 << "Unknown mix metering point 3";
        QTest::newRow("FX point 2") << 5 << 2 << 21 << 0 << "Unknown fx meter point 2";
        QTest::newRow("USB point 2") << 12 << 2 << 21 << 0 << "Unknown USB metering point 2";
        QTest::newRow("source 13") << 13 << 1 << 20 << 0 << "Meter source 13 not supported";
    }
    void refusedPointsAndSourcesAreLogged()
    {
        QFETCH(int, source);
        QFETCH(int, point);
        QFETCH(int, kind);
        QFETCH(int, offset);
        QFETCH(QString, line);
        LogCapture cap;
        cMeteringDriver driver(tBase::eMeterSource(source), 1, tBase::eMeterPoints(point), 0);
        QCOMPARE(cap.lines(), QStringList {line});
        QCOMPARE(int(driver.MessageKind()), kind);
        QCOMPARE(int(driver.LeftOffset()), offset);
        QCOMPARE(int(driver.RightOffset()), offset);
    }

    void retargetToAnUnknownPointKeepsTheOffsets()
    {
        cMeteringDriver driver(tBase::METER_SOURCE_INPUT, 4, tBase::METER_POINT_CHANNEL, 0);
        LogCapture cap;
        // Point 7 exists for a matrix but not for an input. The refusal leaves the offsets of the
        // earlier target in place instead of clearing them, so the meter goes on reading input 4.
        driver.SetMeterSource(tBase::METER_SOURCE_INPUT, 4, tBase::METER_POINT_GEQ, 0);
        QCOMPARE(cap.lines(), QStringList {"Unknown input metering point 7"});
        QCOMPARE(int(driver.LeftOffset()), 98);
        QCOMPARE(int(driver.RightOffset()), 120);
    }

    void groupsAndAuxesBeyondTheConfigurationShowNoSignal_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("point");
        // By slot arithmetic alone group 4 would land on slot 8, which is aux 0, and aux 8 on slot
        // 24, which is main left. The index has to be checked against the configured count, or the
        // meter would show another channel.
        QTest::newRow("group 4 of 4") << 1 << 4 << 1;
        QTest::newRow("aux 8 of 8") << 2 << 8 << 1;
        QTest::newRow("aux 9, kind 24") << 2 << 9 << 23;
        QTest::newRow("group -1, kind 22") << 1 << -1 << 19;
    }
    void groupsAndAuxesBeyondTheConfigurationShowNoSignal()
    {
        QFETCH(int, source);
        QFETCH(int, index);
        QFETCH(int, point);
        cMeteringDriver driver(tBase::eMeterSource(source), index, tBase::eMeterPoints(point), 0);
        QVERIFY(!driver.HasMeterSlot());
        // Slot 0 (group 0) carries a loud level; the driver must not show it.
        cBrioMessage message = meterMessage(Ov_MT_OUTPUT_METERS, kMixMessageLength, {});
        for (ULONG offset = 0; offset < 600; offset += 2)
            message.WriteUWORD(offset, 0x8000);
        // The type has to match the driver's kind, or the hub would not deliver the message to it.
        message.mType = driver.MessageKind() == tBase::KIND_MIX ? UBYTE(Ov_MT_OUTPUT_METERS) : driver.MessageKind();
        // 100 differs from no signal and from the 0 that word 0x8000 stands for, so the final
        // check tells a silenced driver from one that read a slot or was not reached.
        driver.SetGain(100);
        mHub->SendLocalMessage(message, nullptr);
        QCOMPARE(driver.gain(), int(tBase::kNoSignal));
    }

    void extractionBySide_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("gain");
        // The words are compared as levels: 0x7000 is -0x1000 and 0x9000 is 0x1000. Silence counts
        // as the lowest level, so it wins when the smaller side is asked for and loses when the
        // larger is.
        QTest::newRow("larger") << 0 << 0x7000 << 0x9000 << 0x1000;
        QTest::newRow("smaller") << 1 << 0x7000 << 0x9000 << -0x1000;
        QTest::newRow("smaller of silence and signal") << 1 << 0 << 0x9000 << -32767;
        QTest::newRow("larger of signal and silence") << 0 << 0x8100 << 0 << 256;
        QTest::newRow("left") << 2 << 0x8000 << 0x9000 << 0;
        QTest::newRow("right") << 3 << 0x8000 << 0x0001 << -32767;
    }
    void extractionBySide()
    {
        QFETCH(int, side);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, gain);
        cMeteringDriver driver(tBase::METER_SOURCE_INPUT, 4, tBase::METER_POINT_CHANNEL, side);
        cBrioMessage message = meterMessage(Ov_MT_INPUT_METERS, 1056, {{98, UWORD(left)}, {120, UWORD(right)}});
        mHub->SendLocalMessage(message, nullptr);
        QCOMPARE(driver.gain(), gain);
    }

    void unknownSideIsLoggedAsNoSignal()
    {
        cMeteringDriver driver(tBase::METER_SOURCE_INPUT, 0, tBase::METER_POINT_CHANNEL, 4);
        // The word stands for 0 dB, so the no signal expected below comes from the side value and
        // not from a silent input.
        cBrioMessage message = meterMessage(Ov_MT_INPUT_METERS, 1056, {{10, 0x8000}});
        LogCapture cap;
        mHub->SendLocalMessage(message, nullptr);
        QCOMPARE(cap.lines(), QStringList {"Uknown side 4"});
        QCOMPARE(driver.gain(), -32767);
    }

    void shortMessageIsNotReadPastItsEnd()
    {
        // Input 47 reads its word at 1044 and, as the odd entry of its pair, no other.
        cMeteringDriver left(tBase::METER_SOURCE_INPUT, 47, tBase::METER_POINT_CHANNEL, 2);
        cMeteringDriver larger(tBase::METER_SOURCE_INPUT, 46, tBase::METER_POINT_CHANNEL, 0);
        LogCapture cap;
        // The word at 1044 needs 1046 bytes: a length of 1044 cuts it off whole and 1045 leaves
        // one byte of it. Input 46 still has a complete word at 1022 worth 0 dB, but with its
        // right word out of reach the driver shows no signal instead of half a pair.
        for (ULONG length : {1044u, 1045u}) {
            cBrioMessage message = meterMessage(Ov_MT_INPUT_METERS, 1056, {{1022, 0x8000}});
            message.SetLength(length);
            // The 5 set before each message shows that a short message replaces the level and does
            // not merely leave it alone.
            left.SetGain(5);
            larger.SetGain(5);
            mHub->SendLocalMessage(message, nullptr);
            QCOMPARE(left.gain(), -32767);
            QCOMPARE(larger.gain(), -32767);
        }
        // One line per driver for the spell, not one per message.
        QCOMPARE(cap.count(), 2);
        QCOMPARE(cap.lines().at(0), QStringLiteral("MsgOffset:1044 too large for 1044 byte messsage"));

        // Reading resumes with a complete message: left takes 0x8100 as 256, and larger takes the
        // greater of 0 and 256.
        cBrioMessage whole = meterMessage(Ov_MT_INPUT_METERS, 1056, {{1044, 0x8100}, {1022, 0x8000}});
        mHub->SendLocalMessage(whole, nullptr);
        QCOMPARE(left.gain(), 256);
        QCOMPARE(larger.gain(), 256);
    }

    void subscribesToItsKindAndTheRefreshKeys()
    {
        cMeteringDriver driver(tBase::METER_SOURCE_INPUT, 0, tBase::METER_POINT_CHANNEL, 0);
        // The key of the meter kind comes first, then those for scene recall, show recall and NV
        // update. SetMeterSource removes the old kind's key and appends the new one, so the kind
        // is last in the second list.
        const std::vector<tKey> keys {{false, DEST_REGISTRY, 20, 0}, {false, DEST_SCENEMANAGER, 3, 0},
            {false, DEST_SCENEMANAGER, 2, 0}, {false, DEST_REGISTRY, 19, 0}};
        QVERIFY(driver.InformKeys() == keys);

        driver.SetMeterSource(tBase::METER_SOURCE_USB, 0, tBase::METER_POINT_USB_RECORD, 0);
        const std::vector<tKey> retargeted {{false, DEST_SCENEMANAGER, 3, 0}, {false, DEST_SCENEMANAGER, 2, 0},
            {false, DEST_REGISTRY, 19, 0}, {false, DEST_REGISTRY, 21, 0}};
        QVERIFY(driver.InformKeys() == retargeted);
        // The hub's inform lists have to follow the change, or messages of the old kind would
        // still arrive.
        QCOMPARE(mHub->InformListSize(20, 0), std::size_t(0));
        QCOMPARE(mHub->InformListSize(21, 0), std::size_t(1));

        // Only the subscribed kind reaches it.
        driver.SetGain(7);
        cBrioMessage input = meterMessage(Ov_MT_INPUT_METERS, 1056, {});
        mHub->SendLocalMessage(input, nullptr);
        QCOMPARE(driver.gain(), 7);
        // 1226 is the record word of track 0, and 0x7F00 is -256.
        cBrioMessage mix = meterMessage(Ov_MT_OUTPUT_METERS, kMixMessageLength, {{1226, 0x7F00}});
        mHub->SendLocalMessage(mix, nullptr);
        QCOMPARE(driver.gain(), -256);
    }

    void recallSetsNoSignalAndFollowsTheConfiguration_data()
    {
        QTest::addColumn<int>("dest");
        QTest::addColumn<int>("param");
        QTest::addColumn<bool>("silenced");
        QTest::newRow("scene recall") << int(DEST_SCENEMANAGER) << 3 << true;
        QTest::newRow("show recall") << int(DEST_SCENEMANAGER) << 2 << true;
        QTest::newRow("NV update") << int(DEST_REGISTRY) << 19 << true;
        QTest::newRow("other registry key") << int(DEST_REGISTRY) << 20 << false;
    }
    void recallSetsNoSignalAndFollowsTheConfiguration()
    {
        QFETCH(int, dest);
        QFETCH(int, param);
        QFETCH(bool, silenced);
        cMeteringDriver driver(tBase::METER_SOURCE_AUX, 0, tBase::METER_POINT_CHANNEL, 0);
        QCOMPARE(int(driver.LeftOffset()), 156);
        driver.SetGain(100);
        mHub->State().mixerConfig.stereoGroups = 2;
        cBrioMessage message = ProcessingTest::ParamMessage(UBYTE(dest), UBYTE(param), 0, 0, 0);
        // This goes past the hub, since registry key 20 is not among the subscriptions of a driver
        // of kind 21.
        driver.EntrypointMessage(message);
        QCOMPARE(driver.gain(), silenced ? -32767 : 100);
        // With two groups instead of four, aux 0 moves from slot 8 to slot 4, from 156 to 84. This
        // holds in the last row too, so the offset follows the configuration even for a key that
        // does not silence the meter.
        QCOMPARE(int(driver.LeftOffset()), 18 * 4 + 12);
        QCOMPARE(int(driver.MessageKind()), 21);
    }

    void nvUpdateThroughTheSystemReachesTheDriver()
    {
        cMeteringDriver driver(tBase::METER_SOURCE_GROUP, 3, tBase::METER_POINT_CHANNEL, 0);
        QVERIFY(driver.HasMeterSlot());
        driver.SetGain(100);
        // The count is lowered before the message is sent, because the driver looks at the
        // configuration when it is informed. Group 3 is the last of four and falls outside three.
        mHub->State().mixerConfig.stereoGroups = 3;
        cBrioMessage update;
        BuildNVUpdateMessage(update, 3);
        mHub->SendLocalMessage(update, nullptr);
        QVERIFY(!driver.HasMeterSlot());
        QCOMPARE(driver.gain(), -32767);
    }

    void unexpectedMessageTypeIsLogged()
    {
        cMeteringDriver driver(tBase::METER_SOURCE_INPUT, 0, tBase::METER_POINT_CHANNEL, 0);
        cBrioMessage message(4, Ov_MT_LED_STATE);
        message.Clear();
        LogCapture cap;
        // The driver has no subscription for this type, so the message is handed over directly.
        driver.EntrypointMessage(message);
        QCOMPARE(cap.lines(), QStringList {"Unexpected message type 9"});
    }

private:
    std::unique_ptr<cDriverTestHub> mHub;
};

QTEST_GUILESS_MAIN(tst_MeteringDriverBase)
#include "tst_meteringdriverbase.moc"
