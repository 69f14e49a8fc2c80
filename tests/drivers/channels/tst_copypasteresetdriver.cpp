/*
 * Drives copy, paste and reset requests through the console system and checks the bytes sent, the
 * success and failure signals, the log lines and what may be pasted afterwards. A request waits in
 * the driver until a tick sends it, and no other is accepted until it has ended. Commands 15, 16
 * and 17 are answered by 19, 20 and 21, always the command plus 4. An answer, a time-out or
 * ClearPendingAction ends a request, and how it ends decides whether the last copy can still be
 * pasted.
 */
#include "DriverTestHub.h"
#include "OfflineChainFixture.h"

#include "LogCapture.h"
#include "core/threads/ActionTick.h"
#include "core/threads/SyscallThread.h"
#include "drivers/channels/CopyPasteResetDriver.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "state/scenes/Scene.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

QByteArray Request(int param, int type, int index)
{
    // The index takes two bytes, low byte first: 0x102 becomes 2, 1.
    return Bytes({DEST_COPYPASTERESET, DEST_COPYPASTERESET, param, type, 0, index & 0xFF, index >> 8});
}

} // namespace

// The driver against the console system the factory builds, with the copy/paste/reset
// offline responder answering as the console. Offline, an answer arrives while the
// tick sends; "online" (the offline flag cleared) the responder stays silent and the
// test answers as the console would.
class tst_CopyPasteResetDriver : public QObject
{
    Q_OBJECT

    std::unique_ptr<cOfflineChainFixture> mFixture;
    std::unique_ptr<cCopyPasteResetDriver> mDriver;
    cRecordingLink mLink;
    iUnitLink* mPreviousLink = nullptr;

    cTZBrio2System& System() { return mFixture->System(); }
    void Tick() { System().TickScan1(); }
    void Online() { System().SetOffline(false); }
    void MakeDriver(ULONG responseTicks = cCopyPasteResetDriver::kDefaultResponseTicks)
    {
        // The assignment builds the new driver before it destroys the old one, both under the
        // lock. Spies and connections belong to one driver, so tests that call this make them
        // afterwards.
        cBrioSystemLocker lock;
        mDriver = std::make_unique<cCopyPasteResetDriver>(responseTicks);
    }
    // As the console answers: through the dispatcher without a sender.
    void Answer(int param, int type, bool ok, int index)
    {
        cBrioMessage answer(std::string_view(Request(param, type, index).constData(), 7), Ov_MT_PARAM);
        // An answer has the layout of a request, with the result written into this byte: 1 for
        // success, 0 for failure.
        answer[PARAM_BYTE_MIX] = ok ? 1 : 0;
        System().SendLocalMessage(answer, nullptr);
    }
    void Command(int command, UBYTE type, UWORD index)
    {
        switch (command) {
        case 15: mDriver->copy(type, index); break;
        case 16: mDriver->paste(type, index); break;
        // Stands for 17, but any other number would reset too.
        default: mDriver->reset(type, index); break;
        }
    }
    void SetSceneValid(UWORD slot, bool valid)
    {
        cBrioSystemLocker lock;
        auto* scenes = dynamic_cast<cSceneManagerRecipient*>(System().GetRecipient(DEST_SCENEMANAGER));
        // A failure here leaves only this helper; the calling test is marked as failed but runs
        // on.
        QVERIFY(scenes && scenes->GetScene(slot));
        scenes->GetScene(slot)->SetValid(valid);
    }

private Q_SLOTS:
    void init()
    {
        mFixture = std::make_unique<cOfflineChainFixture>();
        // Read after the fixture is built, so cleanup puts back the link that was in place at that
        // point.
        mPreviousLink = GetUnitLink();
        SetUnitLink(&mLink);
        MakeDriver();
    }
    void cleanup()
    {
        {
            // The driver goes first, under the lock, while the system it belongs to still exists;
            // the inner scope frees the lock before the fixture is destroyed.
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        SetUnitLink(mPreviousLink);
        // The recording link is a member and outlives each test; without this, the next one would
        // find old messages in it.
        mLink.Clear();
        mFixture.reset();
    }

    // Each request goes to the console on the next tick, with byte 4 always 0; the
    // console's answer ends it with one signal.
    void requestsAreSentOnTheNextTickAndAnswered_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("ok");
        QTest::newRow("copy PEQ of input 3") << 15 << int(CPR_TYPE_PEQ) << 3 << true;
        QTest::newRow("paste gate onto 0x102, refused") << 16 << int(CPR_TYPE_GATE) << 0x102 << false;
        QTest::newRow("reset GEQ of input 7") << 17 << int(CPR_TYPE_GEQ) << 7 << true;
    }
    void requestsAreSentOnTheNextTickAndAnswered()
    {
        QFETCH(int, command);
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(bool, ok);
        Online();
        QSignalSpy success(mDriver.get(), &cCopyPasteResetDriver::actionResponseSuccess);
        QSignalSpy failed(mDriver.get(), &cCopyPasteResetDriver::actionResponseFailed);
        Command(command, UBYTE(type), UWORD(index));
        // The call itself sends nothing. The first tick sends the request, and the second must not
        // send it again while the answer is still due.
        QVERIFY(mLink.Sent().isEmpty());
        Tick();
        QCOMPARE(mLink.Sent(), QList<QByteArray> {Request(command, type, index)});
        Tick();
        QCOMPARE(mLink.Sent().size(), 1);
        QVERIFY(mDriver->IsAwaitingResponse());

        // Copy, 15, is answered with 19, paste with 20 and reset with 21. Exactly one of the two
        // signals fires, and the driver is free again.
        Answer(command + 4, type, ok, index);
        QCOMPARE(success.count(), ok ? 1 : 0);
        QCOMPARE(failed.count(), ok ? 0 : 1);
        QVERIFY(!mDriver->IsAwaitingResponse());
    }

    void aSecondRequestBeforeTheAnswerIsDropped_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("copy") << 15 << "copy called before response from host from previous action.";
        QTest::newRow("paste") << 16 << "Paste called before response from host from previous action.";
        QTest::newRow("reset") << 17 << "Reset called before response from host from previous action.";
    }
    void aSecondRequestBeforeTheAnswerIsDropped()
    {
        QFETCH(int, command);
        QFETCH(QString, refusal);
        QSignalSpy success(mDriver.get(), &cCopyPasteResetDriver::actionResponseSuccess);
        mDriver->copy(CPR_TYPE_PEQ, 2);
        // Capturing starts after the accepted copy, so the refusal must be the only line.
        LogCapture cap;
        Command(command, CPR_TYPE_COMP, 5);
        QCOMPARE(cap.lines(), QStringList {refusal});
        Tick(); // offline: the responder answers the copy while it is sent
        QCOMPARE(mLink.Sent(), QList<QByteArray> {Request(15, CPR_TYPE_PEQ, 2)});
        QCOMPARE(success.count(), 1);
        // The refused request leaves no trace: even in the copy row, the compressor copy does not
        // replace the PEQ copy as the source for a paste.
        QVERIFY(mDriver->pasteValid(CPR_TYPE_PEQ, 4));
    }

    // A failed answer forgets the copy, whichever command failed.
    void aFailureAnswerLeavesNothingToPaste_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("copy fails") << 15;
        QTest::newRow("paste fails") << 16;
        QTest::newRow("reset fails") << 17;
    }
    void aFailureAnswerLeavesNothingToPaste()
    {
        QFETCH(int, command);
        mDriver->copy(CPR_TYPE_PEQ, 2);
        Tick();
        // Proves there is something to forget before the failing answer arrives.
        QVERIFY(mDriver->pasteValid(CPR_TYPE_PEQ, 4));
        Online();
        Command(command, CPR_TYPE_PEQ, 2);
        Tick();
        Answer(command + 4, CPR_TYPE_PEQ, false, 2);
        // Goes through every type with several indices, so that no copy of another type or from
        // another place is left either.
        for (int type = 0; type < NUMBER_OF_CPR_TYPES; ++type) {
            for (int index : {0, 2, 4, 12})
                QVERIFY2(!mDriver->pasteValid(UBYTE(type), UWORD(index)), qPrintable(QString::number(type)));
        }
    }

    void pasteValidAsksTheRecipientAboutTheLastCopy()
    {
        QVERIFY(!mDriver->pasteValid(CPR_TYPE_PEQ, 4)); // nothing copied yet
        mDriver->copy(CPR_TYPE_PEQ, 2);
        Tick();
        QVERIFY(mDriver->pasteValid(CPR_TYPE_PEQ, 4));
        // The type must match that of the copy; a PEQ cannot be pasted onto a gate.
        QVERIFY(!mDriver->pasteValid(CPR_TYPE_GATE, 4));
        // A paste (here onto input 4) keeps what was copied.
        mDriver->paste(CPR_TYPE_PEQ, 4);
        Tick();
        QVERIFY(mDriver->pasteValid(CPR_TYPE_PEQ, 5));
    }

    void copyValidAndResetValid_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("valid");
        QTest::newRow("GEQ, any index") << int(CPR_TYPE_GEQ) << 4000 << true;
        QTest::newRow("scene filter") << int(CPR_TYPE_SCENEFILTER) << 0 << true;
        QTest::newRow("stored scene 12") << int(CPR_TYPE_SCENE) << 12 << true;
        QTest::newRow("stored scene 299") << int(CPR_TYPE_SCENE) << 299 << true;
        QTest::newRow("empty scene 13") << int(CPR_TYPE_SCENE) << 13 << false;
        // Slots end at 299, so 300 is refused as having no scene, unlike slot 13, which exists but
        // is not valid.
        QTest::newRow("scene 300, no such slot") << int(CPR_TYPE_SCENE) << 300 << false;
        QTest::newRow("null type") << int(CPR_TYPE_NULL) << 0 << false;
        // NUMBER_OF_CPR_TYPES is one past the last type and so the first number to refuse.
        QTest::newRow("type beyond the table") << int(NUMBER_OF_CPR_TYPES) << 0 << false;
    }
    void copyValidAndResetValid()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(bool, valid);
        SetSceneValid(12, true);
        SetSceneValid(299, true);
        // Cleared explicitly, so the row does not depend on what the fixture put into the slot.
        SetSceneValid(13, false);
        QCOMPARE(mDriver->copyValid(UBYTE(type), UWORD(index)), valid);
        QCOMPARE(mDriver->resetValid(UBYTE(type), UWORD(index)), valid);
    }

    void queriesWhileARequestIsOutstandingAreRefused()
    {
        Online();
        // No tick follows: the driver counts as waiting from the call on, not only once the
        // request is sent.
        mDriver->reset(CPR_TYPE_HPF, 1);
        LogCapture cap;
        QVERIFY(!mDriver->copyValid(CPR_TYPE_GEQ, 0));
        QVERIFY(!mDriver->resetValid(CPR_TYPE_GEQ, 0));
        QVERIFY(!mDriver->pasteValid(CPR_TYPE_GEQ, 0));
        // One line per query, naming the awaited answer 21, which is reset's 17 plus 4. Copy and
        // reset of a GEQ would be valid if the driver were idle.
        QCOMPARE(cap.lines(), QStringList(3, QStringLiteral("Expected Response Not Yet Received. 21")));
    }

    // The wrong kind of answer ends the request as a failure and keeps the copy;
    // an answer while idle is only logged.
    void unexpectedAndUnsolicitedAnswers()
    {
        mDriver->copy(CPR_TYPE_PEQ, 2);
        Tick();
        Online();
        // Made after the first copy has succeeded, so the success count can stay at 0.
        QSignalSpy success(mDriver.get(), &cCopyPasteResetDriver::actionResponseSuccess);
        QSignalSpy failed(mDriver.get(), &cCopyPasteResetDriver::actionResponseFailed);
        mDriver->copy(CPR_TYPE_GATE, 1);
        Tick();
        LogCapture cap;
        // 20 answers a paste, while the copy just sent waits for 19. Even with its result byte set
        // to success it counts as a failure.
        Answer(20, CPR_TYPE_GATE, true, 1);
        QCOMPARE(cap.lines(), QStringList {"Unexpected response from desk got: 20, but expected 19"});
        QCOMPARE(failed.count(), 1);
        QVERIFY(!mDriver->IsAwaitingResponse());
        QVERIFY(mDriver->pasteValid(CPR_TYPE_GATE, 3)); // the record of the copy sent

        // The driver is idle now, so this adds a log line but neither signal.
        Answer(21, CPR_TYPE_GATE, true, 1);
        QCOMPARE(cap.count("Received unsolicited response (21) from desk"), 1);
        QCOMPARE(success.count(), 0);
        QCOMPARE(failed.count(), 1);
        // Anything else on the destination is not an answer.
        Answer(17, CPR_TYPE_GATE, true, 1);
        // 17 is the number of a request, not of an answer, and is passed over without a log line.
        QCOMPARE(cap.lines().size(), 2);
    }

    // Without an answer the request fails after its ticks, and the driver takes the
    // next one; ClearPendingAction drops a request without a signal.
    void aLostAnswerTimesOut()
    {
        // With 3 response ticks, the first tick sends the request, two more pass in silence and
        // the fourth reports the failure. The log's 120 ms is 3 ticks of 40 ms.
        MakeDriver(3);
        Online();
        QSignalSpy failed(mDriver.get(), &cCopyPasteResetDriver::actionResponseFailed);
        mDriver->copy(CPR_TYPE_PEQ, 2);
        Tick(); // sent
        Tick();
        Tick();
        QCOMPARE(failed.count(), 0);
        LogCapture cap;
        Tick();
        QCOMPARE(failed.count(), 1);
        QCOMPARE(cap.lines(), QStringList {"No response from desk (19) after 120 ms"});
        QVERIFY(!mDriver->IsAwaitingResponse());
        // The time-out has ended the request, so a further tick must not report it again.
        Tick();
        QCOMPARE(failed.count(), 1);

        mDriver->paste(CPR_TYPE_PEQ, 4);
        QVERIFY(mDriver->IsAwaitingResponse());
        // Dropped before any tick, so the paste never reaches the link. Five ticks are more than
        // the four that sending and timing out would take.
        mDriver->ClearPendingAction();
        for (int i = 0; i < 5; ++i)
            Tick();
        QCOMPARE(failed.count(), 1);
        QCOMPARE(mLink.Sent(), QList<QByteArray> {Request(15, CPR_TYPE_PEQ, 2)});
    }

    // With the program's threads: the offline responder has no answer for a paste of
    // a scene filter, so the time-out ends it; the signals reach a receiver on this
    // thread by queued delivery.
    void withTheProgramsThreads()
    {
        // The flag belongs to the whole program, so its old value is kept and put back at the end.
        const bool wasRunning = SetEventLoopRunning(true);
        // Five ticks keep the time-out short, well inside the wait of QTRY_COMPARE.
        MakeDriver(5);
        QThread* const gui = QThread::currentThread();
        QList<QString> heard;
        // With this object as context, the call is queued to its thread when the signal comes from
        // another. The text shows where the call ran, so a direct call would appear as "success
        // elsewhere".
        connect(mDriver.get(), &cCopyPasteResetDriver::actionResponseSuccess, this,
            [&] { heard.append(QThread::currentThread() == gui ? "success" : "success elsewhere"); });
        connect(mDriver.get(), &cCopyPasteResetDriver::actionResponseFailed, this,
            [&] { heard.append(QThread::currentThread() == gui ? "failed" : "failed elsewhere"); });
        cSyscallThread dispatch;
        dispatch.Start();
        cActionTickController tick(nullptr);
        tick.Start();

        mDriver->copy(CPR_TYPE_PEQ, 2);
        // The wait runs the event loop, without which the queued calls would not be delivered.
        QTRY_COMPARE(heard, QList<QString> {"success"});
        QVERIFY(mDriver->pasteValid(CPR_TYPE_PEQ, 4));
        mDriver->paste(CPR_TYPE_SCENEFILTER, 0);
        QTRY_COMPARE(heard, QList<QString>({"success", "failed"}));
        // A time-out forgets the copy as a failure answer does, whereas an answer of the wrong
        // kind keeps it.
        QVERIFY(!mDriver->pasteValid(CPR_TYPE_PEQ, 4));

        dispatch.Stop();
        SetEventLoopRunning(wasRunning);
    }
};

QTEST_GUILESS_MAIN(tst_CopyPasteResetDriver)
#include "tst_copypasteresetdriver.moc"
