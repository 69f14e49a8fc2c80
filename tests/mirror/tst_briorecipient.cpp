/*
 * Installs small recording recipients in a hub and follows parameter messages through it: from
 * SendLocalMessage() to the recipient, by one of its roads to SetNVValueForParam(), then to the
 * listeners on the inform lists and on to forward targets. The recipient can refuse a write, mark
 * parameters as low-data or alter a message afterwards, so a test can disturb one step and watch
 * the next. Other tests cover NV update messages and the static recipient table. init() makes a
 * new hub and registers it before each test.
 */
#include "core/system/BrioSystem.h"
#include "mirror/BrioRecipient.h"
#include "mirror/RecipientTable.h"
#include "state/live/LiveState.h"

#include "LogCapture.h"
#include "Probe.h"

#include <QTest>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

// Makes a deep copy, so a recorded message keeps its bytes when a handler changes the message
// later.
QByteArray bytesOf(const cBrioMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetData()), int(message.GetLength()));
}

// Wraps raw bytes without a length check, so tests can build messages that are too short. In the
// hex strings byte 1 is the destination, byte 2 the parameter, byte 3 the channel, byte 4 the mix,
// and bytes 5 and 6 the value with the low byte first. Thus 07070d05023412 means destination 7,
// parameter 13, channel 5, mix 2 and value 0x1234.
cBrioMessage paramMessage(QByteArray bytes)
{
    cBrioMessage message(std::string_view(bytes.constData(), std::size_t(bytes.size())), Ov_MT_PARAM);
    return message;
}

// Selects the base class function that handles a message. ROAD_INFORM_ONLY reports nothing as
// stored, so a recipient on it does not forward.
enum eRoad { ROAD_INFORM_ONLY, ROAD_DECODED, ROAD_DIRECT };

// The arguments of one SetNVValueForParam() call, recorded even when the write is then refused.
struct sWrite
{
    ULONG value;
    UWORD channel;
    UBYTE mix;
    UBYTE param;
};

// One message as it arrived, before any handling. The sender is kept for comparing identity and is
// not owned.
struct sReceived
{
    QByteArray bytes;
    cBrioObject* sender;
};

// A recipient on one of the two roads that stores the value as the level of
// the send (channel, mix) and may forward what it stored.
class cTestRecipient : public cBrioRecipient
{
public:
    cTestRecipient(cNVData* state, eRoad road)
        : cBrioRecipient(state, 40, 256)
        , mRoad(road)
    {}
    const char* GetName() const override { return "cTestRecipient"; }
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override
    {
        // Recorded first, because the steps below may change the message.
        received.push_back({bytesOf(message), sender});
        bool stored = false;
        switch (mRoad) {
        case ROAD_INFORM_ONLY: cBrioRecipient::EntrypointMessage(message, sender); break;
        case ROAD_DECODED: stored = ReceiveDecoded(message, sender); break;
        case ROAD_DIRECT: stored = ReceiveDirect(message, sender); break;
        }
        // Forwarding depends on a successful store. This also keeps the parameter byte of a
        // message that is too short from being read, since such a message is not stored.
        if (stored && forward)
            ForwardMessage(message[PARAM_BYTE_PARAM], message, sender);
        // Runs last, after storing and forwarding and also when nothing was stored. The check is
        // needed because calling an empty std::function throws.
        if (afterwards)
            afterwards(message);
    }
    // The return value tells the road whether the write was taken; on false the listeners are not
    // informed. The limits protect the sends array, and a channel or mix outside them is skipped
    // while the result stays the same. The level keeps the lower 16 bits of the value.
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void*) override
    {
        writes.push_back({value, channel, mix, param});
        if (accept && State() && channel < kNVChannelCount && mix < kNVMixCount)
            State()->sends[channel][mix].level = UWORD(value);
        return accept;
    }
    bool IsLowDataParam(UBYTE param) const override { return lowData.count(param) != 0; }
    void NVUpdate(cBrioMessage& message) override
    {
        sNVUpdate update;
        // An update that is too short to decode leaves no entry, so the size of the list counts
        // the valid ones.
        if (DecodeNVUpdate(message, update))
            updates.push_back(update);
    }
    using cBrioRecipient::AddForwardTarget;

    // Set to false to make the recipient refuse writes.
    bool accept = true;
    bool forward = false;
    // Parameters whose four bytes from the channel byte on form one 32-bit value; empty by
    // default, so that byte 3 is a channel.
    std::set<UBYTE> lowData;
    std::vector<sWrite> writes;
    std::vector<sReceived> received;
    std::vector<sNVUpdate> updates;
    std::function<void(cBrioMessage&)> afterwards;

private:
    eRoad mRoad;
};

// The hub with a live state attached and itself in entry 0.
class cTestSystem : public cBrioSystem
{
public:
    cTestSystem()
        : cBrioSystem(nullptr)
    {
        // Done in the body because mLive, as a member, is built after the base class and does not
        // exist while the base constructor runs.
        AttachLiveState(&mLive, &mLive);
        SetRecipient(DEST_REGISTRY, this);
    }
    // The recipients hold a pointer to mLive. Deleting them in the body comes before the members
    // are destroyed, so that pointer stays valid as long as they live.
    ~cTestSystem() override { DeleteRecipients(); }
    cNVData& Live() { return mLive; }

    // The hub owns the new recipient; the returned pointer is for setting it up and inspecting it,
    // and is good until the system is destroyed.
    cTestRecipient* Install(UBYTE destination, eRoad road = ROAD_DECODED)
    {
        auto* recipient = new cTestRecipient(&mLive, road);
        SetRecipient(destination, recipient);
        return recipient;
    }

private:
    cNVData mLive;
};

} // namespace

class tst_BrioRecipient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cTestSystem>();
        // Neither cTestRecipient nor cProbe is given the hub when it is made, so the process-wide
        // pointer has to be set before they send or forward.
        SetBrioSystem(mSystem.get());
    }
    void cleanup() { mSystem.reset(); }

    // The message has 9 in its channel byte, so a listener is reached at index 9 or at index 0,
    // depending on the destination and on whether the parameter is low-data. For low-data byte 3
    // belongs to the value, which is why the monitor and the mixer use 0 there; the gate keeps to
    // byte 3 regardless.
    void informIndexFollowsTheDestination_data()
    {
        QTest::addColumn<int>("destination");
        QTest::addColumn<bool>("lowData");
        QTest::addColumn<int>("index");
        QTest::newRow("gate: channel byte") << int(DEST_GATE) << false << 9;
        QTest::newRow("gate low-data: still the channel byte") << int(DEST_GATE) << true << 9;
        QTest::newRow("soft key: channel byte") << int(DEST_SOFTKEY) << false << 9;
        QTest::newRow("surface options: 0") << int(DEST_SURF_OPTS) << false << 0;
        QTest::newRow("mixer configuration: 0") << int(DEST_MIXER_CONFIG) << false << 0;
        QTest::newRow("monitor: channel byte") << int(DEST_MONITOR) << false << 9;
        QTest::newRow("monitor low-data: 0") << int(DEST_MONITOR) << true << 0;
        QTest::newRow("mixer low-data: 0") << int(DEST_MIXER) << true << 0;
        QTest::newRow("digital socket: channel byte") << int(DEST_DIGITALSOCKET) << false << 9;
    }
    void informIndexFollowsTheDestination()
    {
        QFETCH(int, destination);
        QFETCH(bool, lowData);
        QFETCH(int, index);
        cTestRecipient* recipient = mSystem->Install(UBYTE(destination));
        if (lowData)
            recipient->lowData.insert(20);
        QString trail;
        cProbe exact(&trail, u'e'), other(&trail, u'o'), all(&trail, u'a');
        QVERIFY(mSystem->AddToInformListAt(&exact, UBYTE(destination), 20, UWORD(index)));
        // Listens at the index that must not be used: 9 where 0 is expected, otherwise 0.
        QVERIFY(mSystem->AddToInformListAt(&other, UBYTE(destination), 20, index == 0 ? 9 : 0));
        QVERIFY(mSystem->AddToAllChannelInformList(&all, UBYTE(destination), 20));

        QByteArray bytes = QByteArray::fromHex("00001409003412");
        // The destination is patched into byte 1; the rest is parameter 20, channel 9, mix 0 and
        // value 0x1234.
        bytes[1] = char(destination);
        cBrioMessage message = paramMessage(bytes);
        mSystem->SendLocalMessage(message, nullptr);
        // The trail records the order as well: first the listener at the index, then the one for
        // all channels, and no o.
        QCOMPARE(trail, QStringLiteral("ea"));
    }

    void roadsHandTheValueToTheRecipient_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<bool>("lowData");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("mix");
        QTest::newRow("decoded") << int(ROAD_DECODED) << false << quint32(0x1234) << 5 << 2;
        // Bytes 05 02 34 12 are read as one number with the low byte first, giving 0x12340205, and
        // channel and mix are reported as 0.
        QTest::newRow("decoded low-data") << int(ROAD_DECODED) << true << quint32(0x12340205) << 0 << 0;
        QTest::newRow("direct") << int(ROAD_DIRECT) << false << quint32(0x1234) << 5 << 2;
        // The direct road splits a low-data value: lowest byte as the channel.
        QTest::newRow("direct low-data") << int(ROAD_DIRECT) << true << quint32(0x1234) << 5 << 2;
    }
    void roadsHandTheValueToTheRecipient()
    {
        QFETCH(int, road);
        QFETCH(bool, lowData);
        QFETCH(quint32, value);
        QFETCH(int, channel);
        QFETCH(int, mix);
        cTestRecipient* recipient = mSystem->Install(DEST_MIXER, eRoad(road));
        if (lowData)
            recipient->lowData.insert(13);

        cBrioMessage message = paramMessage(QByteArray::fromHex("07070d05023412"));
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(recipient->writes.size(), std::size_t(1));
        const sWrite& write = recipient->writes.front();
        QCOMPARE(write.value, ULONG(value));
        QCOMPARE(int(write.channel), channel);
        QCOMPARE(int(write.mix), mix);
        QCOMPARE(int(write.param), 13);
        // The level is 16 bits wide, so the decoded low-data value 0x12340205 leaves 0x0205 at
        // channel 0, mix 0.
        QCOMPARE(mSystem->Live().State().sends[channel][mix].level, UWORD(value));
    }

    void refusedWriteInformsNobody_data()
    {
        QTest::addColumn<int>("road");
        QTest::newRow("decoded") << int(ROAD_DECODED);
        QTest::newRow("direct") << int(ROAD_DIRECT);
    }
    void refusedWriteInformsNobody()
    {
        QFETCH(int, road);
        cTestRecipient* recipient = mSystem->Install(DEST_GATE, eRoad(road));
        cProbe exact, all;
        mSystem->AddToInformListAt(&exact, DEST_GATE, 20, 3);
        mSystem->AddToAllChannelInformList(&all, DEST_GATE, 20);
        cBrioMessage message = paramMessage(QByteArray::fromHex("0f0f1403000080"));

        recipient->accept = false;
        mSystem->SendLocalMessage(message, nullptr);
        // The recipient was asked once and said no; the silence of both probes therefore comes
        // from the refusal and not from a message that got lost.
        QCOMPARE(recipient->writes.size(), std::size_t(1));
        QCOMPARE(exact.received + all.received, 0);

        recipient->accept = true;
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(exact.received, 1);
        QCOMPARE(all.received, 1);
    }

    void senderIsNotInformedOfItsOwnMessage()
    {
        mSystem->Install(DEST_GATE);
        cProbe a, b;
        mSystem->AddToInformListAt(&a, DEST_GATE, 20, 3);
        mSystem->AddToInformListAt(&b, DEST_GATE, 20, 3);
        cBrioMessage message = paramMessage(QByteArray::fromHex("0f0f1403000080"));

        // Both probes are on the same list, but the message carries a as its sender, so only b
        // hears it.
        a.SendMessage(message);
        QCOMPARE(a.received, 0);
        QCOMPARE(b.received, 1);
        // Without a sender nobody is left out, which brings a to 1 and b to 2.
        mSystem->SendLocalMessage(message, nullptr); // from the console
        QCOMPARE(a.received, 1);
        QCOMPARE(b.received, 2);
    }

    // The hub drops short parameter messages itself; these reach the recipient
    // directly, as a forward or another recipient would hand them on.
    void shortMessagesAreDroppedOnEveryRoad_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<QByteArray>("bytes");
        // One byte less than the seven of a full parameter message: the high byte of the value is
        // absent.
        const QByteArray six = QByteArray::fromHex("0f0f14030000");
        QTest::newRow("inform only, 6 bytes") << int(ROAD_INFORM_ONLY) << six;
        QTest::newRow("decoded, 6 bytes") << int(ROAD_DECODED) << six;
        QTest::newRow("direct, 6 bytes") << int(ROAD_DIRECT) << six;
        QTest::newRow("inform only, empty") << int(ROAD_INFORM_ONLY) << QByteArray();
        QTest::newRow("decoded, empty") << int(ROAD_DECODED) << QByteArray();
        QTest::newRow("direct, empty") << int(ROAD_DIRECT) << QByteArray();
    }
    void shortMessagesAreDroppedOnEveryRoad()
    {
        QFETCH(int, road);
        QFETCH(QByteArray, bytes);
        cTestRecipient* recipient = mSystem->Install(DEST_GATE, eRoad(road));
        cProbe all;
        mSystem->AddToAllChannelInformList(&all, DEST_GATE, 20);
        // Also listens to parameter 0, so that an empty message wrongly taken for parameter 0
        // would show up.
        mSystem->AddToAllChannelInformList(&all, DEST_GATE, 0);
        cBrioMessage message = paramMessage(bytes);

        LogCapture log;
        // Called directly, past the hub and its own length check, so that the check in each road
        // is the one tested.
        recipient->EntrypointMessage(message, nullptr);
        QCOMPARE(recipient->writes.size(), std::size_t(0));
        QCOMPARE(all.received, 0);
        QCOMPARE(log.count(QStringLiteral("Unexpected Length:%1").arg(bytes.size())), 1);
    }

    void forwardsDeliverSeparateCopies()
    {
        cTestRecipient* port = mSystem->Install(DEST_OMNIPORTMANAGER);
        cTestRecipient* gate = mSystem->Install(DEST_GATE);
        cTestRecipient* monitor = mSystem->Install(DEST_MONITOR);
        port->forward = true;
        // The arguments are the parameter to watch, the destination and the parameter number used
        // there: 12 here becomes 20 at the gate.
        port->AddForwardTarget(12, DEST_GATE, 20);
        port->AddForwardTarget(12, DEST_IOPATCHSCREEN, 5); // the null recipient: nothing happens
        port->AddForwardTarget(12, DEST_MONITOR, 22);
        // The first target scribbles on its copy; the second must not see it.
        gate->afterwards = [](cBrioMessage& message) { message[6] = 0xEE; };
        cProbe gateProbe, monitorProbe, sender;
        mSystem->AddToInformListAt(&gateProbe, DEST_GATE, 20, 7);
        mSystem->AddToInformListAt(&monitorProbe, DEST_MONITOR, 22, 7);

        const QByteArray original = QByteArray::fromHex("26260c07003412");
        cBrioMessage message = paramMessage(original);
        mSystem->SendLocalMessage(message, &sender);

        // The message of the caller keeps its bytes, since addressing a target happens on the
        // copy.
        QCOMPARE(bytesOf(message), original);
        QCOMPARE(gate->received.size(), std::size_t(1));
        // In the copy byte 1 becomes 0x0f, the gate, and byte 2 becomes 0x14, parameter 20. Byte 0
        // keeps 0x26, the first destination, and channel, mix and value pass unchanged.
        QCOMPARE(gate->received[0].bytes, QByteArray::fromHex("260f1407003412"));
        // The first sender is handed on rather than the forwarding recipient, so the rule that a
        // sender does not hear its own message holds across forwards.
        QCOMPARE(gate->received[0].sender, &sender);
        QCOMPARE(monitor->received.size(), std::size_t(1));
        QCOMPARE(monitor->received[0].bytes, QByteArray::fromHex("26151607003412"));
        QCOMPARE(monitor->received[0].sender, &sender);
        QCOMPARE(gateProbe.received, 1);
        QCOMPARE(monitorProbe.received, 1);

        // A parameter without targets forwards nothing.
        cBrioMessage other = paramMessage(QByteArray::fromHex("26260d07003412"));
        mSystem->SendLocalMessage(other, nullptr);
        QCOMPARE(gate->received.size(), std::size_t(1));
        QCOMPARE(monitor->received.size(), std::size_t(1));
    }

    void forwardTargetsAreChecked()
    {
        cTestRecipient* port = mSystem->Install(DEST_OMNIPORTMANAGER);
        cTestRecipient* gate = mSystem->Install(DEST_GATE);
        LogCapture log;
        // Destination 200 is refused with a log line when the target is added, not later when a
        // message is forwarded.
        port->AddForwardTarget(12, 200, 20);
        QCOMPARE(log.count(QStringLiteral("Destination out of range 200")), 1);
        port->AddForwardTarget(12, DEST_GATE, 20);

        // Parameter 12 has a target here, so it is the length of three bytes that stops the
        // forward.
        cBrioMessage shortMessage = paramMessage(QByteArray::fromHex("26260c"));
        port->ForwardMessage(12, shortMessage, nullptr);
        QCOMPARE(gate->received.size(), std::size_t(0));
        QCOMPARE(log.count(QStringLiteral("ForwardMessage Unexpected Length:3")), 1);
    }

    void nvUpdatesCarryStageAndKind()
    {
        cTestRecipient* recipient = mSystem->Install(DEST_MIXER_CONFIG);
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_CHECK, NV_UPDATE_MIXERCONFIG);
        mSystem->SendNVUpdate(NV_UPDATE_STAGE_SCENE_RECALLED, NV_UPDATE_SCENE);
        QCOMPARE(recipient->updates.size(), std::size_t(2));
        // Comparing with plain numbers pins the values of the stage constants, 1 and 3, and not
        // just their names.
        QCOMPARE(int(recipient->updates[0].stage), 1);
        QCOMPARE(recipient->updates[0].kind, ULONG(NV_UPDATE_MIXERCONFIG));
        QCOMPARE(int(recipient->updates[1].stage), 3);
        QCOMPARE(recipient->updates[1].kind, ULONG(NV_UPDATE_SCENE));

        LogCapture log;
        cBrioRecipient::sNVUpdate update;
        QVERIFY(!cBrioRecipient::DecodeNVUpdate(paramMessage(QByteArray::fromHex("000001")), update));
        // Comparing the complete list shows that the refusal logs this line and nothing else.
        QCOMPARE(log.lines(), QStringList {QStringLiteral("DecodeNVUpdate Unexpected Length:3")});
    }

    void recipientTable_data()
    {
        // The inform column: "0", "byte 3", "byte 3 / low-data 0", or "own" where
        // the recipient chooses its index itself.
        QTest::addColumn<int>("destination");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("params");
        QTest::addColumn<int>("indices");
        QTest::addColumn<QString>("inform");
        // The row name joins number and class, such as "22 cAMMRecipient", so a failure names its
        // entry.
        auto row = [](int d, const char* name, int p, int i, const char* inform) {
            QTest::addRow("%d %s", d, name) << d << QString::fromLatin1(name) << p << i << QString::fromLatin1(inform);
        };
        row(0, "cRegistryRecipient", 29, 300, "own");
        row(1, "cMixerConfigRecipient", 15, 256, "0");
        row(2, "cSceneManagerRecipient", 51, 300, "own");
        row(3, "cSceneFilterRecipient", 15, 300, "own");
        row(4, "cLibraryManagerRecipient", 43, 256, "0");
        row(5, "cShowManagerRecipient", 34, 256, "0");
        row(7, "cMixerRecipient", 33, 256, "byte 3 / low-data 0");
        row(9, "cLayerRecipient", 52, 256, "0");
        row(11, "cRoutingRecipient", 22, 256, "byte 3 / low-data 0");
        row(12, "cPreampRecipient", 24, 256, "byte 3");
        row(13, "cPreampModelRecipient", 23, 256, "byte 3");
        row(14, "cHighLowPassFilterRecipient", 18, 256, "byte 3");
        row(15, "cGateRecipient", 23, 256, "byte 3");
        row(16, "cInsertRecipient", 15, 256, "byte 3");
        row(17, "cPEQRecipient", 27, 256, "byte 3");
        row(18, "cGEQRecipient", 15, 256, "byte 3");
        row(19, "cCompRecipient", 49, 256, "byte 3");
        row(20, "cDelayRecipient", 15, 256, "byte 3 / low-data 0");
        row(21, "cMonitorRecipient", 35, 256, "byte 3 / low-data 0");
        row(22, "cAMMRecipient", 28, 256, "byte 3 / low-data 0");
        row(23, "cFXRecipient", 16, 256, "byte 3");
        row(24, "cNameAndColorRecipient", 14, 256, "own");
        row(25, "cTZDriveUSB", 21, 256, "0");
        row(26, "cTZDriveHost", 40, 256, "0");
        row(29, "cTZDriveStereoRecipient", 40, 999, "0");
        row(30, "cTZDriveMultitrackRecipient", 40, 999, "0");
        row(31, "cMidiRecipient", 25, 256, "byte 3");
        row(32, "cSoftKeyRecipient", 21, 256, "byte 3");
        row(33, "cSoftRotaryRecipient", 17, 256, "0");
        row(35, "cUserPermissionsRecipient", 20, 256, "0");
        row(36, "cSurfaceOptionsRecipient", 30, 256, "0");
        row(37, "cCopyPasteResetRecipient", 22, 256, "0");
        row(38, "cOmniPortManagerRecipient", 14, 256, "0");
        row(39, "cDiagnosticsRecipient", 15, 256, "0");
        row(40, "cChannelMetersManagerRecipient", 16, 256, "0");
        row(41, "cPortBPlusRecipient", 23, 256, "0");
        row(45, "cGUIRecipient", 49, 256, "0");
        row(47, "cGangManagerRecipient", 13, 256, "0");
        row(48, "cDigitalSocketRecipient", 16, 256, "byte 3 / low-data 0");
        row(52, "cRTARecipient", 28, 256, "own");
        row(54, "cTZControlRecipient", 14, 256, "0");
    }
    void recipientTable()
    {
        QFETCH(int, destination);
        QFETCH(QString, className);
        QFETCH(int, params);
        QFETCH(int, indices);
        QFETCH(QString, inform);
        const sRecipientTableEntry* entry = FindRecipientTableEntry(UBYTE(destination));
        QVERIFY(entry);
        QCOMPARE(int(entry->destination), destination);
        QCOMPARE(QString::fromLatin1(entry->className), className);
        QCOMPARE(int(entry->params), params);
        QCOMPARE(int(entry->indices), indices);
        // For these entries the rule of the base class says nothing about the index in use, so the
        // comparison below is skipped.
        if (inform == u"own")
            return;
        // This is the value for "byte 3 / low-data 0". A text that matches neither branch below
        // also ends up here, so a typing error in the table would be tested against this rule.
        cBrioRecipient::eInformIndexRule expected = cBrioRecipient::INFORM_INDEX_CHANNEL_UNLESS_LOW_DATA;
        if (inform == u"0")
            expected = cBrioRecipient::INFORM_INDEX_ZERO;
        else if (inform == u"byte 3")
            expected = cBrioRecipient::INFORM_INDEX_CHANNEL;
        QCOMPARE(cBrioRecipient::InformIndexRule(UBYTE(destination)), expected);
    }

    void unlistedDestinationsHaveNoRecipient()
    {
        int listed = 0;
        // The counter is an int because a UBYTE would wrap from 255 to 0 and the loop would not
        // end.
        for (int d = 0; d < 256; ++d) {
            if (FindRecipientTableEntry(UBYTE(d)))
                ++listed;
        }
        // Equal counts show that no two entries share a destination: a duplicate would be found
        // once but counted twice in the table size.
        QCOMPARE(listed, int(kRecipientTableSize));
        QVERIFY(!FindRecipientTableEntry(DEST_AUDIOSYNC));
        QVERIFY(!FindRecipientTableEntry(DEST_FADERSSCREEN));
    }

private:
    // Destroyed after each test, and the recipients installed in it go with it.
    std::unique_ptr<cTestSystem> mSystem;
};

QTEST_GUILESS_MAIN(tst_BrioRecipient)
#include "tst_briorecipient.moc"
