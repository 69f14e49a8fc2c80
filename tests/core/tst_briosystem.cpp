/*
 * Tests cBrioSystem as the hub of the message traffic: SendLocalMessage sorts a message by type
 * and destination, while the queue takes copies from other threads and ProcessMessages dispatches
 * them later. Capturing classes stand in for the unit link, the responder chain and a recipient,
 * so each test can see who got which bytes and in what order. The fixture enters the system at
 * destination 0 and a recorder at the mixer destination, then makes the system and link global.
 * Queue tests depend on the pool sizes, the ring size and the rule that a lasting overflow is
 * logged once.
 */
#include "core/protocol/BoxInfo.h"
#include "core/system/BrioSystem.h"
#include "core/system/EntryPointInterface.h"
#include "core/system/NVDataInterface.h"

#include "FakeLiveState.h"
#include "LogCapture.h"
#include "Probe.h"

#include <QDeadlineTimer>
#include <QSemaphore>
#include <QTest>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Takes a copy, since a recorded message may be changed or reused after the call that delivered
// it.
QByteArray bytesOf(const cBrioMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetData()), int(message.GetLength()));
}

// One recorded delivery. The sender is kept only to compare addresses and is not owned.
struct sSeen
{
    UBYTE type;
    QByteArray bytes;
    const cBrioObject* sender;
};

class cCaptureLink : public iUnitLink
{
public:
    void SendMessageToUnit(const cBrioMessage& message) override
    {
        // The link is handed no sender, so the entry records null.
        sent.push_back({message.mType, bytesOf(message), nullptr});
    }
    std::vector<sSeen> sent;
};

class cCaptureChain : public iEntryPointInterface
{
public:
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override
    {
        seen.push_back({message.mType, bytesOf(message), sender});
    }
    std::vector<sSeen> seen;
};

// A recipient that records what the system hands it.
class cRecordingRecipient : public cRecipientBase
{
public:
    explicit cRecordingRecipient(int* destroyed = nullptr)
        : cRecipientBase(nullptr, 40, 128)
        , mDestroyed(destroyed)
    {}
    ~cRecordingRecipient() override
    {
        // The count lives outside the object, so it can still be read after the object is gone;
        // the counter must outlive it.
        if (mDestroyed)
            ++*mDestroyed;
    }
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override
    {
        // A callback takes the place of the recording. A test that wants both has to add to seen
        // itself, as queuedCopyKeepsTheMessage does.
        if (onMessage) {
            onMessage(message);
            return;
        }
        seen.push_back({message.mType, bytesOf(message), sender});
    }
    void NVUpdate(cBrioMessage& message) override { updates.push_back(bytesOf(message)); }
    void SetSessionMode(bool offline, bool editorSync) override { modes.push_back({offline, editorSync}); }

    std::vector<sSeen> seen;
    std::vector<QByteArray> updates;
    std::vector<std::pair<bool, bool>> modes;
    std::function<void(cBrioMessage&)> onMessage;

private:
    int* mDestroyed;
};

class cTestSystem : public cBrioSystem
{
public:
    explicit cTestSystem(cBoxInfo* boxInfo = nullptr)
        : cBrioSystem(boxInfo)
    {}
    using cBrioSystem::AttachLiveState;
    void NVUpdate(cBrioMessage& message) override { updates.push_back(bytesOf(message)); }
    bool SendUnhandledLocalMessage(cBrioMessage& message, cBrioObject* sender) override
    {
        // The return value tells the system whether the type was handled; on false it logs the
        // message as unhandled.
        unhandled.push_back({message.mType, bytesOf(message), sender});
        return handlesUnhandled;
    }
    std::vector<QByteArray> updates;
    std::vector<sSeen> unhandled;
    bool handlesUnhandled = false;
};

// Builds a cleared parameter message with the destination in both of its bytes. The length must be
// at least 7 for the value to fit, so tests that need a shorter message cut it afterwards with
// SetLength. Anything longer than 7 is marked for the long form.
cBrioMessage paramMessage(UBYTE dest, UBYTE param, UBYTE channel = 0, UWORD value = 0, ULONG length = 7)
{
    cBrioMessage message(length, Ov_MT_PARAM);
    message.Clear();
    message[0] = dest;
    message[1] = dest;
    message[2] = param;
    message[3] = channel;
    message.WriteUWORD(PARAM_BYTE_VALUE_LO, value);
    message.mLongForm = length > 7;
    return message;
}

// A type-8 message to the mixer destination carrying a sequence number.
cBrioMessage numbered(ULONG seq, ULONG length = 16, UBYTE producer = 0)
{
    cBrioMessage message(length, Ov_MT_PARAM);
    message.Clear();
    message[0] = DEST_MIXER;
    message[1] = DEST_MIXER;
    message[2] = producer;
    // The number takes bytes 3 to 6, low byte first, so the length must be at least 7. For
    // example, 1023 is stored as ff 03 00 00.
    message.WriteULONG(3, seq);
    return message;
}

} // namespace

class tst_BrioSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cTestSystem>();
        mSystem->SetRecipient(DEST_REGISTRY, mSystem.get());
        // SetRecipient hands the recorder over to the system, which destroys it; mMixer only looks
        // at it and is not valid once the system is gone.
        mMixer = new cRecordingRecipient;
        mSystem->SetRecipient(DEST_MIXER, mMixer);
        mChain = new cCaptureChain;
        mSystem->SetResponderChain(mChain);
        mLink = std::make_unique<cCaptureLink>();
        SetUnitLink(mLink.get());
        SetBrioSystem(mSystem.get());
    }
    void cleanup()
    {
        // The system goes first, while the link still exists. The global link pointer is then
        // cleared before the link is freed, so it never points at freed memory.
        mSystem.reset();
        SetUnitLink(nullptr);
        mLink.reset();
    }

    void startsOfflineAndDeliveringAll()
    {
        QVERIFY(mSystem->IsOffline());
        QVERIFY(!mSystem->IsEditorSync());
        QVERIFY(mSystem->IsDeliverAll());
        QVERIFY(mSystem->IsRunning());
        // 3 is the box id when the system was made without a box info.
        QCOMPARE(int(mSystem->GetBoxId()), 3);
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(0));
    }

    // Non-parameter types: the registry key they inform, whether the live state
    // applies them, and whether they end up unhandled.
    void dispatchByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("param"); // -1: no inform
        QTest::addColumn<bool>("unhandled");
        // Pairs of message type and registry parameter: type 2 informs the subscribers of
        // parameter 14, for instance.
        const int informed[][2]
            = {{2, 14}, {9, 25}, {12, 15}, {6, 20}, {7, 21}, {22, 22}, {23, 23}, {24, 24}, {25, 28}, {4, 3}};
        for (const auto& row : informed)
            QTest::addRow("type %d", row[0]) << row[0] << row[1] << false;
        // Keep-alive informs nobody, yet it counts as handled and is not logged.
        QTest::newRow("keep-alive") << 5 << -1 << false;
        for (int type : {0, 1, 3, 10, 11, 14, 16, 19, 21, 26, 27, 255})
            QTest::addRow("type %d", type) << type << -1 << true;
    }
    void dispatchByType()
    {
        QFETCH(int, type);
        QFETCH(int, param);
        QFETCH(bool, unhandled);
        QString trail;
        cFakeLiveState state(&trail);
        mSystem->AttachLiveState(nullptr, &state);
        // One probe for each registry parameter, so an inform under a wrong key is seen as well as
        // a missing one.
        std::array<std::unique_ptr<cProbe>, cRegistryRecipient::kParamCount> probes;
        for (std::size_t p = 0; p < probes.size(); ++p) {
            probes[p] = std::make_unique<cProbe>(&trail, u'i');
            QVERIFY(mSystem->AddToInformList(probes[p].get(), DEST_REGISTRY, UBYTE(p)));
        }

        cBrioMessage message(12, UBYTE(type));
        message.Clear();
        cProbe sender;
        LogCapture log;
        mSystem->SendLocalMessage(message, &sender);

        for (std::size_t p = 0; p < probes.size(); ++p)
            QCOMPARE(probes[p]->received, int(p) == param ? 1 : 0);
        // For a sync reply the trail is "is": the probe is informed before the live state takes
        // the message. The other informing types leave the live state alone.
        QCOMPARE(trail, type == Ov_MT_SYNC_REPLY ? QStringLiteral("is") : param >= 0 ? QStringLiteral("i") : QString());
        QCOMPARE(int(mSystem->unhandled.size()), unhandled ? 1 : 0);
        if (unhandled)
            QCOMPARE(mSystem->unhandled[0].sender, &sender);
        const QStringList expected = unhandled
            ? QStringList {QStringLiteral("cBrioSystem::SendLocalMessage Unhandled Message.mType:%1").arg(type)}
            : QStringList {};
        QCOMPARE(log.lines(), expected);
        QVERIFY(mLink->sent.empty());
        QVERIFY(mChain->seen.empty());
        QVERIFY(mMixer->seen.empty());
    }

    void handledUnknownTypeIsNotLogged()
    {
        // Returning true from the hook suppresses the log line that dispatchByType expects for
        // unknown types.
        mSystem->handlesUnhandled = true;
        cBrioMessage message(0, Ov_MT_DISCOVERY);
        LogCapture log;
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(int(mSystem->unhandled.size()), 1);
        QCOMPARE(log.count(), 0);
    }

    void syncReplyWithoutLiveStateIsLogged()
    {
        // No live state is attached in this test, so the reply can only be reported.
        cBrioMessage message(4, Ov_MT_SYNC_REPLY);
        LogCapture log;
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(log.lines(),
            QStringList {QStringLiteral("cBrioSystem::EntrypointMessage - no live state for the sync reply")});
    }

    // A local sender's parameter message is stored, then goes to the console and to
    // the responders; one without a sender (from the console) is only stored.
    void paramMessageRouting_data()
    {
        QTest::addColumn<bool>("local");
        QTest::newRow("local sender") << true;
        QTest::newRow("from the console") << false;
    }
    void paramMessageRouting()
    {
        QFETCH(bool, local);
        cProbe object;
        cBrioObject* sender = local ? &object : nullptr;
        // On the wire this is 07 07 0C 03 00 00 80: destination twice, parameter 12, channel 3, an
        // empty byte and the value with the low byte first.
        cBrioMessage message = paramMessage(DEST_MIXER, 12, 3, 0x8000);
        LogCapture log;
        if (local)
            object.SendMessage(message);
        else
            object.SendLocalMessage(message, nullptr);
        QCOMPARE(int(mMixer->seen.size()), 1);
        QCOMPARE(mMixer->seen[0].bytes, QByteArray("\x07\x07\x0C\x03\x00\x00\x80", 7));
        QCOMPARE(mMixer->seen[0].sender, sender);
        QCOMPARE(int(mLink->sent.size()), local ? 1 : 0);
        QCOMPARE(int(mChain->seen.size()), local ? 1 : 0);
        if (local) {
            QCOMPARE(mLink->sent[0].bytes, mMixer->seen[0].bytes);
            QCOMPARE(int(mLink->sent[0].type), int(Ov_MT_PARAM));
            QCOMPARE(mChain->seen[0].sender, sender);
        }
        QCOMPARE(log.count(), 0);
    }

    void destinationOutOfRange_data()
    {
        QTest::addColumn<bool>("local");
        QTest::newRow("local sender") << true;
        QTest::newRow("from the console") << false;
    }
    void destinationOutOfRange()
    {
        QFETCH(bool, local);
        cProbe object;
        cBrioMessage message = paramMessage(200, 12);
        LogCapture log;
        mSystem->SendLocalMessage(message, local ? &object : nullptr);
        QCOMPARE(log.lines(), QStringList {QStringLiteral("SendLocalMessage - Destination out of range 200")});
        // Only the storing step fails on a bad destination. With a local sender the message still
        // goes on to the console and the responders.
        QCOMPARE(int(mLink->sent.size()), local ? 1 : 0);
        QCOMPARE(int(mChain->seen.size()), local ? 1 : 0);
        QVERIFY(mMixer->seen.empty());
    }

    void shortParamMessageIsDropped()
    {
        cProbe object;
        cBrioMessage message = paramMessage(DEST_MIXER, 12);
        // One byte below the minimum of seven. Unlike a bad destination, this stops the message
        // before the link and the chain.
        message.SetLength(6);
        LogCapture log;
        mSystem->SendLocalMessage(message, &object);
        QCOMPARE(log.lines(), QStringList {QStringLiteral("SendLocalMessage - Parameter message too short 6")});
        QVERIFY(mMixer->seen.empty());
        QVERIFY(mLink->sent.empty());
        QVERIFY(mChain->seen.empty());
    }

    void destinationZeroParams_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<QString>("line");
        const QString text = QStringLiteral("cBrioSystem::EntrypointMessage - PARAM_BASE_%1 Not implemented");
        QTest::newRow("init") << 0 << text.arg(QStringLiteral("INIT"));
        QTest::newRow("show recall") << 2 << text.arg(QStringLiteral("SHOW_RECALL"));
        QTest::newRow("scene recall") << 3 << text.arg(QStringLiteral("SCENE_RECALL"));
        QTest::newRow("user login") << 6 << text.arg(QStringLiteral("USER_LOGIN"));
        // Parameters without a log text pass in silence, even 255, which is beyond the registry's
        // own range.
        QTest::newRow("1") << 1 << QString();
        QTest::newRow("20") << 20 << QString();
        QTest::newRow("255") << 255 << QString();
    }
    void destinationZeroParams()
    {
        QFETCH(int, param);
        QFETCH(QString, line);
        cProbe probe;
        // A subscription beyond the registry's parameters would be refused, so those rows go
        // without the probe.
        if (param < int(cRegistryRecipient::kParamCount))
            mSystem->AddToInformList(&probe, DEST_REGISTRY, UBYTE(param));
        cBrioMessage message = paramMessage(DEST_REGISTRY, UBYTE(param));
        LogCapture log;
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(log.lines(), line.isEmpty() ? QStringList {} : QStringList {line});
        // None of these parameters informs a subscriber, whether logged or not.
        QCOMPARE(probe.received, 0);
    }

    void nvUpdateParamInformsAllButTheSender()
    {
        cProbe sender, other;
        mSystem->AddToInformList(&sender, DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
        mSystem->AddToInformList(&other, DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
        cBrioMessage message = paramMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
        // The kind of update sits in bytes 3 to 6, where SendNVUpdate puts it too.
        message.WriteULONG(3, NV_UPDATE_SCENE);
        sender.SendMessage(message);
        // The sender is subscribed itself but must not hear its own change.
        QCOMPARE(sender.received, 0);
        QCOMPARE(other.received, 1);
    }

    void deliverToRecipient()
    {
        cBrioMessage message = paramMessage(DEST_MIXER, 13, 4, 7);
        LogCapture log;
        // This path only stores: the recipient sees no sender, and link and chain get nothing.
        mSystem->DeliverToRecipient(message);
        QCOMPARE(int(mMixer->seen.size()), 1);
        QCOMPARE(mMixer->seen[0].sender, nullptr);
        cBrioMessage away = paramMessage(200, 13);
        mSystem->DeliverToRecipient(away);
        // A destination out of range is skipped without a line here, while SendLocalMessage logs
        // it.
        QCOMPARE(log.count(), 0);
        cBrioMessage shortMessage = paramMessage(DEST_MIXER, 13);
        shortMessage.SetLength(5);
        mSystem->DeliverToRecipient(shortMessage);
        QCOMPARE(log.lines(), QStringList {QStringLiteral("DeliverToRecipient - Parameter message too short 5")});
        QCOMPARE(int(mMixer->seen.size()), 1);
        QVERIFY(mLink->sent.empty());
        QVERIFY(mChain->seen.empty());
    }

    void nvUpdateReachesEveryRecipient_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<quint32>("kind");
        QTest::addColumn<bool>("sent");
        QTest::newRow("stage 0") << 0 << quint32(NV_UPDATE_POWERON) << true;
        QTest::newRow("stage 2") << 2 << quint32(NV_UPDATE_SHOW) << true;
        QTest::newRow("stage 11") << 11 << quint32(0x01020304) << true;
        // Stages 0 to 11 are passed on; 12 is the first to be dropped, without a log line.
        QTest::newRow("stage 12") << 12 << quint32(0) << false;
        QTest::newRow("stage 255") << 255 << quint32(1) << false;
    }
    void nvUpdateReachesEveryRecipient()
    {
        QFETCH(int, stage);
        QFETCH(quint32, kind);
        QFETCH(bool, sent);
        auto* preamp = new cRecordingRecipient;
        mSystem->SetRecipient(DEST_PREAMP, preamp);
        LogCapture log;
        mSystem->SendNVUpdate(UBYTE(stage), kind);
        // The expected message has the stage in byte 2 and the kind from byte 3, low byte first:
        // 0x01020304 becomes 04 03 02 01. The destination bytes stay 0.
        QByteArray expected(7, '\0');
        expected[2] = char(stage);
        for (int i = 0; i < 4; ++i)
            expected[3 + i] = char((kind >> (8 * i)) & 0xFF);
        // For a refused stage the expected list is empty, so the same three comparisons serve both
        // cases.
        const std::vector<QByteArray> once = sent ? std::vector<QByteArray> {expected} : std::vector<QByteArray> {};
        QCOMPARE(mMixer->updates, once);
        QCOMPARE(preamp->updates, once);
        QCOMPARE(mSystem->updates, once); // the system is entry 0
        QCOMPARE(log.count(), 0);
    }

    void sessionModeReachesEveryRecipient()
    {
        mSystem->SetOffline(false);
        // The two flags differ in each round, so a swap of the arguments would be noticed.
        mSystem->SetEditorSync(true);
        mSystem->BroadcastSessionMode();
        QCOMPARE(mMixer->modes, (std::vector<std::pair<bool, bool>> {{false, true}}));
        mSystem->SetOffline(true);
        mSystem->SetEditorSync(false);
        mSystem->BroadcastSessionMode();
        QCOMPARE(mMixer->modes.back(), (std::pair<bool, bool> {true, false}));
    }

    void boxIdComesFromTheBoxInfo()
    {
        auto* info = new cBoxInfo;
        // With this box info the id is 2, not the 3 reported when there is none.
        info->SetBoxInfo(BOX_ID_TZM, 1, 6, 1, 0, 0);
        cBrioSystem system(info);
        QCOMPARE(int(system.GetBoxId()), 2);
        QCOMPARE(system.BoxInfo(), info);
    }

    void recipientTable()
    {
        QVERIFY(mSystem->IsRecipientPresent(DEST_REGISTRY));
        QVERIFY(mSystem->IsRecipientPresent(DEST_MIXER));
        QVERIFY(!mSystem->IsRecipientPresent(DEST_PREAMP));
        QVERIFY(!mSystem->IsRecipientPresent(120));
        // An empty entry and a number beyond the table both give an object whose IsValid is false,
        // so a caller can ask the result without testing for null.
        QVERIFY(!mSystem->GetRecipient(DEST_PREAMP)->IsValid());
        QVERIFY(!mSystem->GetRecipient(200)->IsValid());
        QCOMPARE(mSystem->GetRecipient(DEST_REGISTRY), static_cast<cRecipientBase*>(mSystem.get()));

        int destroyed = 0;
        mSystem->SetRecipient(DEST_PREAMP, new cRecordingRecipient(&destroyed));
        QVERIFY(mSystem->IsRecipientPresent(DEST_PREAMP));
        auto* second = new cRecordingRecipient(&destroyed);
        mSystem->SetRecipient(DEST_PREAMP, second);
        // Replacing an entry destroys the recipient that held it.
        QCOMPARE(destroyed, 1);
        // Here the old and the new pointer are the same; destroying the old one would leave a dead
        // entry in the table.
        mSystem->SetRecipient(DEST_PREAMP, second); // the same again keeps it
        QCOMPARE(destroyed, 1);

        LogCapture log;
        // The system takes over the recipient even when it refuses the destination, so a caller
        // must not use or delete it after the call.
        mSystem->SetRecipient(130, new cRecordingRecipient(&destroyed));
        QCOMPARE(destroyed, 2);
        QCOMPARE(log.lines(), QStringList {QStringLiteral("SetRecipient - Destination out of range 130")});

        mSystem.reset(); // owns the preamp recipient, not itself
        // The second preamp recipient is the third to go. The system's own entry at destination 0
        // has to be left out, or it would be deleted twice.
        QCOMPARE(destroyed, 3);
    }

    void subscriptionsGoToTheDestination()
    {
        cProbe probe;
        QVERIFY(mSystem->AddToInformList(&probe, DEST_MIXER, 12));
        QVERIFY(mSystem->AddToInformListAt(&probe, DEST_MIXER, 12, 5));
        QVERIFY(mSystem->AddToAllChannelInformList(&probe, DEST_MIXER, 13));
        // AddToInformList without an index means index 0. The list for index 5 and the all-channel
        // list are kept apart from it.
        QCOMPARE(mMixer->InformListSize(12, 0), std::size_t(1));
        QCOMPARE(mMixer->InformListSize(12, 5), std::size_t(1));
        QCOMPARE(mMixer->AllChannelInformListSize(13), std::size_t(1));
        QVERIFY(mSystem->RemoveFromInformList(&probe, DEST_MIXER, 12));
        QVERIFY(mSystem->RemoveFromInformListAt(&probe, DEST_MIXER, 12, 5));
        QVERIFY(mSystem->RemoveFromAllChannelInformList(&probe, DEST_MIXER, 13));
        // Removing a subscription that is already gone reports false.
        QVERIFY(!mSystem->RemoveFromInformList(&probe, DEST_MIXER, 12));
        QCOMPARE(mMixer->InformListSize(12, 5), std::size_t(0));
    }

    void refusedSubscriptions_data()
    {
        QTest::addColumn<int>("dest");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");
        QTest::newRow("destination 120") << 120 << 1 << 0
                                         << QStringLiteral("Subscription - Destination out of range 120");
        QTest::newRow("param 40") << int(DEST_MIXER) << 40 << 0 << QStringLiteral("out of range");
        QTest::newRow("index 128") << int(DEST_MIXER) << 1 << 128 << QStringLiteral("out of range");
        // The destination is within the table but empty, so there is nothing to subscribe to.
        QTest::newRow("no recipient") << int(DEST_PREAMP) << 1 << 0 << QStringLiteral("out of range");
    }
    void refusedSubscriptions()
    {
        QFETCH(int, dest);
        QFETCH(int, param);
        QFETCH(int, index);
        QFETCH(QString, line);
        cProbe probe;
        LogCapture log;
        QVERIFY(!mSystem->AddToInformListAt(&probe, UBYTE(dest), UBYTE(param), UWORD(index)));
        QVERIFY(!mSystem->RemoveFromInformListAt(&probe, UBYTE(dest), UBYTE(param), UWORD(index)));
        // Adding and removing are each refused with one line, and both lines must carry the
        // expected text.
        QCOMPARE(log.count(), 2);
        QCOMPARE(log.count(line), 2);
    }

    // ---- queue -------------------------------------------------------------

    void queuedKeepAliveDoesNothing()
    {
        cBrioMessage keepAlive(0, Ov_MT_KEEP_ALIVE);
        keepAlive.mLongForm = 1;
        LogCapture log;
        // PostBrioMessage finds the system through the global pointer set in init.
        PostBrioMessage(keepAlive);
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(1));
        mSystem->ProcessMessages();
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(0));
        QCOMPARE(log.count(), 0);
        QVERIFY(mSystem->unhandled.empty());
        QVERIFY(mLink->sent.empty());
    }

    void queuedCopyKeepsTheMessage()
    {
        // A length of 20 also sets mLongForm, one of the two fields checked after the queue.
        cBrioMessage message = paramMessage(DEST_MIXER, 12, 1, 0x1234, 20);
        message.mSpare = 77;
        bool seenLong = false;
        ULONG seenSpare = 0;
        // The normal recording keeps neither mLongForm nor mSpare, so the callback reads them
        // while the message is being delivered.
        mMixer->onMessage = [&](cBrioMessage& m) {
            seenLong = m.mLongForm;
            seenSpare = m.mSpare;
            mMixer->seen.push_back({m.mType, bytesOf(m), nullptr});
        };
        QVERIFY(mSystem->AddMessageToMessageBuffer(message));
        message[2] = 99; // the queue holds its own copy
        mSystem->ProcessMessages();
        QCOMPARE(int(mMixer->seen.size()), 1);
        QCOMPARE(mMixer->seen[0].bytes.size(), 20);
        QCOMPARE(int(UBYTE(mMixer->seen[0].bytes[2])), 12);
        QVERIFY(seenLong);
        QCOMPARE(seenSpare, ULONG(77));
        QVERIFY(mLink->sent.empty()); // queued messages have no sender
    }

    // Posting never waits for a dispatch: the posts run on another thread while
    // this one holds the dispatch lock.
    void poolsFullIsLoggedOnce()
    {
        LogCapture log;
        {
            // If posting needed this lock, the join below would wait forever. It also keeps the
            // messages from being dispatched before they are counted.
            cBrioSystemLocker lock;
            std::thread poster([] {
                for (ULONG i = 0; i < 1025; ++i)
                    PostBrioMessage(numbered(i, 1000));
            });
            poster.join();
        }
        // Messages of 1000 bytes come from the middle pool, which has 1024. The ring still has
        // room, so it is the pool that refuses the last one.
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(1024));
        QCOMPARE(log.lines(), QStringList {QStringLiteral("Message Pools Full, Message->GetLength() = 1000")});
        QVERIFY(!mSystem->AddMessageToMessageBuffer(numbered(2000, 1000)));
        // A further refusal in the same shortage adds no line.
        QCOMPARE(log.count(), 1);

        mSystem->ProcessMessages();
        QCOMPARE(int(mMixer->seen.size()), 1024);
        // Puts the number back together from its two low bytes: 255 | 3 << 8 is 1023, the last
        // message that found a place.
        QCOMPARE(int(UBYTE(mMixer->seen.back().bytes[3])) | int(UBYTE(mMixer->seen.back().bytes[4])) << 8, 1023);
        QVERIFY(mSystem->AddMessageToMessageBuffer(numbered(3000, 1000))); // the pool messages came back
    }

    // 2057 messages fill the ring (2048 from the small pool, 9 from the middle one);
    // the next is refused and logged, nothing waiting is overwritten, and all 2057
    // are dispatched in order.
    void fullRingRefusesTheNewcomer()
    {
        // The ring holds one message fewer than it has slots: 2057 of 2058.
        const ULONG capacity = cBrioSystem::kRingSlots - 1;
        for (ULONG i = 0; i < capacity; ++i)
            QVERIFY(mSystem->AddMessageToMessageBuffer(numbered(i, i < 2048 ? 16 : 100)));
        QCOMPARE(mSystem->QueuedMessageCount(), capacity);

        LogCapture log;
        // The middle pool has given out only 9 of its 1024 messages, so this refusal comes from
        // the ring.
        QVERIFY(!mSystem->AddMessageToMessageBuffer(numbered(9999, 100)));
        QVERIFY(!mSystem->AddMessageToMessageBuffer(numbered(9998, 100)));
        QCOMPARE(log.lines(), QStringList {QStringLiteral("Message Queue Full, Message->GetLength() = 100")});
        QCOMPARE(mSystem->QueuedMessageCount(), capacity);

        mSystem->ProcessMessages();
        QCOMPARE(ULONG(mMixer->seen.size()), capacity);
        for (ULONG i = 0; i < capacity; ++i) {
            const QByteArray& bytes = mMixer->seen[i].bytes;
            // Two bytes are enough, as the highest number is 2056. The length shows that messages
            // from both pools kept their order.
            const ULONG seq = ULONG(UBYTE(bytes[3])) | ULONG(UBYTE(bytes[4])) << 8;
            QCOMPARE(seq, i);
            QCOMPARE(bytes.size(), i < 2048 ? 16 : 100);
        }
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(0));

        // Drained, the ring takes messages again, and a new overflow is logged again.
        for (ULONG i = 0; i < capacity; ++i)
            QVERIFY(mSystem->AddMessageToMessageBuffer(numbered(i, i < 2048 ? 16 : 100)));
        QVERIFY(!mSystem->AddMessageToMessageBuffer(numbered(0, 16)));
        QCOMPARE(log.count(), 2);
    }

    // A flood that refills every slot the dispatcher frees is logged once, not at
    // every dequeue.
    void ringKeptFullLogsOnce()
    {
        const ULONG capacity = cBrioSystem::kRingSlots - 1;
        for (ULONG i = 0; i < capacity; ++i)
            QVERIFY(mSystem->AddMessageToMessageBuffer(numbered(i, i < 2048 ? 16 : 100)));
        LogCapture log;
        // The first overflow writes the one line that is allowed.
        QVERIFY(!mSystem->AddMessageToMessageBuffer(numbered(0, 100)));
        int refills = 0;
        int dispatched = 0;
        // Runs inside ProcessMessages. The slot of the message being delivered is already free, so
        // one new message fits and the second is refused. The refill must not count as the end of
        // the overflow, or each round would log again.
        mMixer->onMessage = [&](cBrioMessage&) {
            ++dispatched;
            if (refills < 10) {
                ++refills;
                QVERIFY(mSystem->AddMessageToMessageBuffer(numbered(0, 100)));
                QVERIFY(!mSystem->AddMessageToMessageBuffer(numbered(0, 100)));
            }
        };
        mSystem->ProcessMessages();
        // One call also dispatches the ten messages added while it was running.
        QCOMPARE(dispatched, int(capacity) + 10);
        QCOMPARE(log.count(), 1);
    }

    void stoppedDispatchLeavesTheRing()
    {
        QVERIFY(mSystem->AddMessageToMessageBuffer(numbered(1)));
        // With dispatch stopped, ProcessMessages takes nothing out and the message keeps waiting.
        mSystem->SetRunning(false);
        mSystem->ProcessMessages();
        QVERIFY(mMixer->seen.empty());
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(1));
    }

    // Two producer threads post into the ring while a consumer thread drains it.
    // A credit of 1000 messages in flight keeps the ring and pools from overflowing,
    // so every message must arrive, in the order of its producer.
    void producersAndConsumerThreads()
    {
        constexpr ULONG kPerProducer = 20000;
        constexpr int kProducers = 2;
        // 1000 stays below the ring's 2057 places and also below each pool used: 2048 small
        // messages for producer 0 and 1024 middle ones for producer 1.
        QSemaphore credit(1000);
        QSemaphore wake;
        // One list per producer, chosen by byte 2 of the message. Only the consumer thread writes
        // to them, and they are read after it has been joined, so they need no lock.
        std::array<std::vector<ULONG>, kProducers> arrived;
        std::atomic<ULONG> total {0};
        mMixer->onMessage = [&](cBrioMessage& m) {
            arrived[m[2]].push_back(m.ReadULONG(3));
            ++total;
            // Gives the place back once the message has been recorded, which lets a waiting
            // producer go on.
            credit.release();
        };
        mSystem->SetDispatchWaker([&wake] { wake.release(); });

        LogCapture log;
        std::thread consumer([&] {
            // A limit of 60 seconds, so a lost message ends the loop and fails the comparison of
            // the totals.
            QDeadlineTimer deadline(60000);
            while (total.load() < kPerProducer * kProducers && !deadline.hasExpired()) {
                // Waits at most 20 ms for the waker, and the result is not used: the ring is
                // drained in either case, so a missed wake only costs time.
                wake.tryAcquire(1, 20);
                mSystem->ProcessMessages();
            }
        });
        std::vector<std::thread> producers;
        for (int p = 0; p < kProducers; ++p) {
            producers.emplace_back([&, p] {
                for (ULONG i = 0; i < kPerProducer; ++i) {
                    credit.acquire();
                    // Lengths of 7 and 40 draw on different pools. 7 is just enough to hold the
                    // number.
                    PostBrioMessage(numbered(i, p == 0 ? 7 : 40, UBYTE(p)));
                }
            });
        }
        for (auto& producer : producers)
            producer.join();
        consumer.join();
        // The waker refers to the local semaphore, so it has to be removed before this function
        // returns.
        mSystem->SetDispatchWaker(nullptr);

        QCOMPARE(total.load(), kPerProducer * kProducers);
        for (int p = 0; p < kProducers; ++p) {
            QCOMPARE(ULONG(arrived[p].size()), kPerProducer);
            for (ULONG i = 0; i < kPerProducer; ++i)
                QCOMPARE(arrived[p][i], i);
        }
        QCOMPARE(log.count(), 0);
    }

private:
    std::unique_ptr<cTestSystem> mSystem;
    // Points at the recorder owned by mSystem.
    cRecordingRecipient* mMixer = nullptr;
    cCaptureChain* mChain = nullptr;
    std::unique_ptr<cCaptureLink> mLink;
};

QTEST_GUILESS_MAIN(tst_BrioSystem)
#include "tst_briosystem.moc"
