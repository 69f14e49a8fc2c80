/*
 * Checks which subscribers the registry recipient informs for a given message, and what it logs
 * when it finds no list for one. The informing tests build a registry, subscribe counting probes,
 * pass one message through Inform and compare the counters with the captured log. The expected
 * parameter comes from the message type, or for a parameter message from its bytes, which also
 * give the index. The last test takes another path and asks for parameter values, first without
 * and then with a live state.
 */
#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/NVDataInterface.h"
#include "core/system/RegistryRecipient.h"

#include "FakeLiveState.h"
#include "LogCapture.h"

#include <QTest>

#include <array>
#include <memory>

namespace {

// Counts deliveries in received and does nothing else with the message, so a test can tell a
// missed delivery (0) from a double one (2).
class cProbe : public cBrioObject
{
public:
    cProbe()
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
    {}
    void EntrypointMessage(cBrioMessage&) override { ++received; }
    int received = 0;
};

// The using-declaration makes SetLiveStateInterface callable from the tests, which attach the live
// state part-way through.
class cTestRegistry : public cRegistryRecipient
{
public:
    cTestRegistry()
        : cRegistryRecipient(nullptr)
    {}
    using cRegistryRecipient::SetLiveStateInterface;
};

// Builds a registry message whose value is written as one 16-bit word starting at
// PARAM_BYTE_VALUE_LO, so the cases can use values up to 65535.
cBrioMessage paramMessage(UBYTE param, UBYTE channel, UWORD value)
{
    cBrioMessage message(kParamMessageLength, Ov_MT_PARAM);
    message[0] = DEST_REGISTRY;
    message[1] = DEST_REGISTRY;
    message[2] = param;
    message[3] = channel;
    message[4] = 0;
    message.WriteUWORD(PARAM_BYTE_VALUE_LO, value);
    return message;
}

} // namespace

class tst_RegistryRecipient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dimensionsAndName()
    {
        cTestRegistry registry;
        QCOMPARE(registry.ParamCount(), std::size_t(29));
        QCOMPARE(registry.IndexCount(), std::size_t(300));
        QCOMPARE(registry.GetName(), "cRegistryRecipient");
    }

    // Every message type reaches the subscribers of one parameter, index 0.
    void informsByMessageType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("param");
        // Pairs of message type and expected parameter: {6, 20} means that a type 6 message must
        // reach the probe on parameter 20 and no other. The last eight rows hold types that end up
        // at parameter 0.
        const int table[][2] = {{2, 14}, {4, 3}, {6, 20}, {7, 21}, {9, 25}, {12, 15}, {14, 16}, {16, 18}, {21, 27},
            {22, 22}, {23, 23}, {24, 24}, {25, 28}, {0, 0}, {1, 0}, {3, 0}, {5, 0}, {10, 0}, {19, 0}, {26, 0}, {27, 0}};
        for (const auto& row : table)
            QTest::addRow("type %d", row[0]) << row[0] << row[1];
    }
    void informsByMessageType()
    {
        QFETCH(int, type);
        QFETCH(int, param);
        cTestRegistry registry;
        std::array<cProbe, cRegistryRecipient::kParamCount> probes;
        // One probe per parameter, all at index 0, so a message sent to the wrong parameter shows
        // up in another probe's counter.
        for (std::size_t p = 0; p < probes.size(); ++p)
            registry.AddToInformList(&probes[p], UBYTE(p), 0);
        cProbe other;
        // Subscribed to the right parameter but at index 1. It must stay at 0, which shows that
        // the message went to index 0 and not to the whole parameter.
        registry.AddToInformList(&other, UBYTE(param), 1);

        cBrioMessage message(8, UBYTE(type));
        message.Clear();
        LogCapture log;
        registry.Inform(message, nullptr);
        for (std::size_t p = 0; p < probes.size(); ++p)
            QCOMPARE(probes[p].received, int(p) == param ? 1 : 0);
        QCOMPARE(other.received, 0);
        QCOMPARE(log.count(), 0);
    }

    // The index of a parameter message: byte 3 for 4 and 8, the value for 5
    // (less 72 for mix sends), 0 otherwise; an index past the lists informs nobody.
    void paramMessageIndex_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("index"); // -1: nobody
        QTest::newRow("lib recall") << 4 << 7 << 0x1234 << 7;
        QTest::newRow("gang") << 8 << 255 << 3 << 255;
        // Channel 14 marks a mix send, so the index is 80 - 72 = 8. The next row has the same
        // value with channel 1 and keeps 80.
        QTest::newRow("mix sends") << 5 << 14 << 80 << 8;
        QTest::newRow("other cpr type") << 5 << 1 << 80 << 80;
        QTest::newRow("cpr last index") << 5 << 1 << 299 << 299;
        // With 300 indexes the last one is 299, so 300 is the first value that must be refused.
        QTest::newRow("cpr index 300") << 5 << 1 << 300 << -1;
        QTest::newRow("cpr index 65535") << 5 << 1 << 65535 << -1;
        // The limit applies after the subtraction: 371 - 72 = 299 still fits, while 372 - 72 = 300
        // in the next row does not.
        QTest::newRow("mix sends last index") << 5 << 14 << 371 << 299;
        QTest::newRow("mix sends index 300") << 5 << 14 << 372 << -1;
        // 10 - 72 is below zero; wrapped to 16 bits it would be 65474. Neither is a valid index,
        // so nobody may be informed.
        QTest::newRow("mix sends below 72") << 5 << 14 << 10 << -1;
        // Channel and value are both non-zero here and in the tick row, so arriving at index 0
        // proves that neither was used as the index.
        QTest::newRow("nv update") << 19 << 9 << 1 << 0;
        QTest::newRow("tick") << 12 << 3 << 5 << 0;
        // Parameters run from 0 to 28, so 29 is the first without lists.
        QTest::newRow("param 29") << 29 << 0 << 0 << -1;
        QTest::newRow("param 255") << 255 << 0 << 0 << -1;
    }
    void paramMessageIndex()
    {
        QFETCH(int, param);
        QFETCH(int, channel);
        QFETCH(int, value);
        QFETCH(int, index);
        cTestRegistry registry;
        const UBYTE p = UBYTE(param);
        cProbe atIndex, atZero, allChannel;
        if (index >= 0) {
            registry.AddToInformList(&atIndex, p, UWORD(index));
            // For index 0 this probe would share the list of atIndex and rightly be informed, so
            // it is left out.
            if (index != 0)
                registry.AddToInformList(&atZero, p, 0);
        }
        // Parameters 29 and 255 have no list to join. In those rows no probe is subscribed and the
        // log line carries the check.
        if (param < int(cRegistryRecipient::kParamCount))
            registry.AddToAllChannelInformList(&allChannel, p);

        cBrioMessage message = paramMessage(p, UBYTE(channel), UWORD(value));
        LogCapture log;
        registry.Inform(message, nullptr);
        if (index >= 0) {
            QCOMPARE(atIndex.received, 1);
            QCOMPARE(atZero.received, 0);
            QCOMPARE(allChannel.received, 1);
            QCOMPARE(log.count(), 0);
        } else {
            // A refused message must skip the all-channel subscribers too, and leave exactly one
            // log line.
            QCOMPARE(allChannel.received, 0);
            QCOMPARE(log.count(), 1);
        }
    }

    void shortParamMessageInformsNobody()
    {
        cTestRegistry registry;
        cProbe probe;
        // The probe sits where the message would arrive if its length were ignored (parameter 5,
        // value 0, so index 0) and also at parameter 0, index 0, where other message types end up.
        registry.AddToInformList(&probe, 0, 0);
        registry.AddToInformList(&probe, 5, 0);
        cBrioMessage message = paramMessage(5, 1, 0);
        message.SetLength(6);
        LogCapture log;
        registry.Inform(message, nullptr);
        QCOMPARE(probe.received, 0);
        QCOMPARE(log.lines(), QStringList {QStringLiteral("cRegistryRecipient::Inform Unexpected Length:6")});
    }

    void fxProgramTypeThroughTheLiveState()
    {
        cTestRegistry registry;
        cFakeLiveState state;
        LogCapture log;
        QCOMPARE(registry.GetNVValueForParam(3, 0, 26, nullptr), ULONG(0)); // no live state yet
        // The same query as before must now give 37, so the earlier 0 came from the missing live
        // state.
        registry.SetLiveStateInterface(&state);
        QCOMPARE(registry.GetNVValueForParam(3, 0, 26, nullptr), ULONG(37));
        QCOMPARE(registry.GetNVValueForParam(0, 0, 26, nullptr), ULONG(7));
        QCOMPARE(registry.GetNVValueForParam(3, 1, 25, nullptr), ULONG(0));
        QCOMPARE(registry.GetNVValueForParam(9, 0, 26, nullptr), ULONG(0)); // no such FX unit
        // The three queries that gave 0 leave one line each, in call order; the two that were
        // answered leave none.
        QCOMPARE(log.lines(),
            (QStringList {QStringLiteral("cGetNVValueForParam(3, 0, 26,void) - Unhandled"),
                QStringLiteral("cGetNVValueForParam(3, 1, 25,void) - Unhandled"),
                QStringLiteral("cGetNVValueForParam(9, 0, 26,void) - Unhandled")}));
    }
};

// Runs the slots without a GUI application. The moc include below is needed because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_RegistryRecipient)
#include "tst_registryrecipient.moc"
