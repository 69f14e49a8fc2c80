/*
 * Drives the transfer machine behind the file-sync drivers without threads or a console, so each
 * step can be checked alone. A tick makes the driver send, give up or report; a reply built by the
 * hub is handled during the call that delivers it, and its effect on the sends shows at the next
 * tick. A fresh hub is made for each test, a driver is built on it with something to move, and
 * both are dropped afterwards. The checks read the requests recorded by the link, the driver's
 * signals and state, and the captured log lines.
 */
#include "FileSyncTestHub.h"
#include "LogCapture.h"

#include "shows/sync/LibraryPullSyncDriver.h"
#include "shows/sync/LibraryPushSyncDriver.h"
#include "shows/sync/NVPullSyncDriver.h"
#include "shows/sync/NVPushSyncDriver.h"
#include "shows/sync/ScenePullSyncDriver.h"
#include "shows/sync/ScenePushSyncDriver.h"
#include "shows/sync/ShowManagerResult.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The values index kDriverKinds, so both must keep the same order.
enum eDriverKind { NV_PUSH, NV_PULL, SCENE_PUSH, SCENE_PULL, LIBRARY_PUSH, LIBRARY_PULL };

// Each kind's request and reply parameters and the length and payload of its good reply.
struct sDriverKind
{
    UBYTE request;
    UBYTE reply;
    // Replies carry 7 bytes before any payload: 131079 = 7 + 131072 for a scene or state image,
    // 519 = 7 + 512 for a library, and a bare 7 for a push.
    ULONG goodLength;
    const char* name; // the driver's name in its log lines
};

constexpr sDriverKind kDriverKinds[] = {
    {19, 20, 7, "cNVPushSyncDriver"},
    {25, 26, 131079, "cNVPullSyncDriver"},
    {21, 22, 7, "cScenePushSyncDriver"},
    {27, 28, 131079, "cScenePullSyncDriver"},
    {23, 24, 7, "cLibraryPushSyncDriver"},
    {29, 30, 519, "cLibraryPullSyncDriver"},
};

// Moves indices 0 and 1 (scene-pull parameters) and gives every reply the chosen
// result, so the base machine's handling of each result shows alone.
class cScriptedReplyDriver : public cQtFileSyncDriver
{
public:
    explicit cScriptedReplyDriver(int result)
        : cQtFileSyncDriver(28)
        , mResult(result)
    {
        PrepareRequest(27, kParamMessageLength);
        // The range holds two indices so that moving on after the first reply shows as a second
        // request; with one, the transfer would end there.
        SetRange(0, 2);
    }
    const char* GetName() const override { return "cScriptedReplyDriver"; }
    int Request(ULONG index, cBrioMessage& request) override
    {
        // The index goes into the request so that a test can read from the sent bytes which file
        // was asked for.
        request.WriteUWORD(PARAM_BYTE_CHANNEL, UWORD(index));
        return MSG_RESULT_OK;
    }
    int Reply(bool, ULONG, cBrioMessage&) override { return mResult; }

private:
    int mResult;
};

} // namespace

// Lets the enum be a test column. It has to stand outside the namespace and before the first
// addColumn that uses the type.
Q_DECLARE_METATYPE(eDriverKind)

// The transfer machine of every file-sync driver, ticked and answered by hand: one tick
// is one 20 ms action tick, one answer one reply of the console. Each driver has one
// file to move (slot 0, held or listed).
class tst_FileSyncDriver : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<cFileSyncTestHub> mHub;
    // Qt Test keeps one object for the full run, so fields do not reset by themselves; init and
    // cleanup renew the hub and the driver around each test row.
    std::unique_ptr<cQtFileSyncDriver> mDriver;
    // Kind, Answer and Sends depend on it, so a test that builds its driver without Make must set
    // it first.
    eDriverKind mKind = NV_PUSH;

    const sDriverKind& Kind() const { return kDriverKinds[mKind]; }

    // Pushes need the file held on this side, pulls need it in the console's list, and the current
    // state needs neither. The hub's threads are not started here, so the driver is made without
    // taking the dispatch lock.
    void Make(eDriverKind kind)
    {
        mKind = kind;
        switch (kind) {
        case NV_PUSH: mDriver = std::make_unique<cNVPushSyncDriver>(); break;
        case NV_PULL: mDriver = std::make_unique<cNVPullSyncDriver>(); break;
        case SCENE_PUSH:
            mHub->HoldScene(0, "Intro");
            mDriver = std::make_unique<cScenePushSyncDriver>();
            break;
        case SCENE_PULL:
            mHub->ListScenes({{0, "Intro"}});
            mDriver = std::make_unique<cScenePullSyncDriver>();
            break;
        case LIBRARY_PUSH:
            mHub->HoldLibrary(0, "Kick Gate");
            mDriver = std::make_unique<cLibraryPushSyncDriver>();
            break;
        case LIBRARY_PULL:
            mHub->ListLibraries({{0, "Kick Gate"}});
            mDriver = std::make_unique<cLibraryPullSyncDriver>();
            break;
        }
        mDriver->SetRange(0, 1);
    }
    void Tick() { mHub->Tick2(); }
    // The console's answer; a length below 0 is the kind's good length, payload included.
    void Answer(UBYTE code, long length = -1, UBYTE param = 0)
    {
        // SyncReply cuts the payload at the message length, so a length of 7 sends a bare result
        // and 518 loses the last byte of a library.
        const ULONG bytes = length < 0 ? Kind().goodLength : ULONG(length);
        QByteArray payload;
        if (mKind == NV_PULL || mKind == SCENE_PULL)
            payload = cFileSyncTestHub::SceneImage("Console");
        else if (mKind == LIBRARY_PULL)
            payload = cFileSyncTestHub::LibraryImage("Console Gate");
        // A param of 0 stands for the kind's own reply. With no threads running, the reply is
        // handled before this call returns.
        mHub->Deliver(cFileSyncTestHub::SyncReply(param ? param : Kind().reply, code, bytes, payload));
    }
    int Sends() { return int(mHub->SentParams().count(Kind().request)); }
    QByteArray LiveImage()
    {
        QByteArray image(qsizetype(cScene::kImageSize), '\0');
        mHub->Live().CopyImage(reinterpret_cast<UBYTE*>(image.data()), cScene::kImageSize);
        return image;
    }

private Q_SLOTS:
    void init() { mHub = std::make_unique<cFileSyncTestHub>(); }
    // Dropped in reverse order of making, so the driver does not outlive the hub it works with.
    void cleanup()
    {
        mDriver.reset();
        mHub.reset();
    }

    // One answer follows one tick. After 11 busy answers the retry count reaches its limit, so the
    // last tick sends nothing and 11 sends remain; after 10 the last tick sends the 11th request
    // and the driver waits. Uncounted retries go on: 15 answers, 16 sends.
    void retriesAreCounted_data()
    {
        QTest::addColumn<eDriverKind>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("sends");
        QTest::addColumn<bool>("failed");
        // Result 1 is the console's busy answer.
        QTest::newRow("eleven busy answers to a library pull") << LIBRARY_PULL << 1 << -1 << 11 << 11 << true;
        QTest::newRow("ten busy answers to a library pull") << LIBRARY_PULL << 1 << -1 << 10 << 11 << false;
        // A library reply must be exactly 519 bytes; one byte less or more is treated like a busy
        // answer although the code says 0.
        QTest::newRow("518-byte library replies") << LIBRARY_PULL << 0 << 518 << 11 << 11 << true;
        QTest::newRow("520-byte library replies") << LIBRARY_PULL << 0 << 520 << 11 << 11 << true;
        QTest::newRow("busy to a scene pull") << SCENE_PULL << 1 << -1 << 11 << 11 << true;
        QTest::newRow("short scene replies") << SCENE_PULL << 0 << 131078 << 11 << 11 << true;
        QTest::newRow("short current-state replies") << NV_PULL << 0 << 7 + 1000 << 11 << 11 << true;
        // A bare success code without the state counts as a retry too.
        QTest::newRow("result only, no state") << NV_PULL << 0 << 7 << 11 << 11 << true;
        QTest::newRow("busy to a state push") << NV_PUSH << 1 << -1 << 11 << 11 << true;
        QTest::newRow("busy to a scene push") << SCENE_PUSH << 1 << -1 << 11 << 11 << true;
        QTest::newRow("busy to a library push") << LIBRARY_PUSH << 1 << -1 << 10 << 11 << false;
        QTest::newRow("eleven busy answers to a library push") << LIBRARY_PUSH << 1 << -1 << 11 << 11 << true;
        // An unknown code to a pull is asked again without counting.
        QTest::newRow("unknown code to a library pull") << LIBRARY_PULL << 99 << -1 << 15 << 16 << false;
        QTest::newRow("unknown code to a scene pull") << SCENE_PULL << 9 << -1 << 15 << 16 << false;
    }
    void retriesAreCounted()
    {
        QFETCH(eDriverKind, kind);
        QFETCH(int, code);
        QFETCH(int, length);
        QFETCH(int, answers);
        QFETCH(int, sends);
        QFETCH(bool, failed);
        Make(kind);
        // Taken before the start and compared at the end: refused replies must leave the current
        // state untouched, even those carrying a full image.
        const QByteArray live = LiveImage();
        QSignalSpy fail(mDriver.get(), &cQtFileSyncDriver::failSignal);
        QSignalSpy complete(mDriver.get(), &cQtFileSyncDriver::completeSignal);
        LogCapture log;
        mDriver->Start();
        for (int i = 0; i < answers; ++i) {
            Tick();
            Answer(UBYTE(code), length);
        }
        Tick();
        QCOMPARE(Sends(), sends);
        QCOMPARE(mDriver->HasFailed(), failed);
        QCOMPARE(complete.count(), 0);
        if (failed) {
            QCOMPARE(fail.count(), 1);
            QCOMPARE(fail.at(0).at(0).toString(), QStringLiteral("Error: Retry count exceeded"));
            QCOMPARE(mDriver->SyncState(), cFileSyncDriver::STATE_IDLE);
            QCOMPARE(log.count(QStringLiteral("%1::EntrypointMessage MSG_RESULT_RETRY Retry limit 11 exceeded at index 0")
                                   .arg(QLatin1String(Kind().name))),
                1);
        } else {
            QCOMPARE(fail.count(), 0);
            QCOMPARE(mDriver->SyncState(), cFileSyncDriver::STATE_WAIT_REPLY);
        }
        QCOMPARE(LiveImage(), live);
    }

    // The codes come as 7-byte replies. An empty failure means that the transfer ends as complete,
    // which also holds for some codes that log an error, such as 200 to a library push.
    void resultCodesEndTheTransfer_data()
    {
        QTest::addColumn<eDriverKind>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("failure"); // empty: the transfer is done
        QTest::addColumn<QString>("logged");
        QTest::newRow("state CRC") << LIBRARY_PULL << 3 << "Current state CRC failure"
                                   << "EntrypointMessage SM_RESULT_NVDATA_CRC_FAIL Index:0";
        QTest::newRow("version") << SCENE_PULL << 4 << "Version failure" << "EntrypointMessage SM_RESULT_VER_FAIL Index:0";
        QTest::newRow("scene CRC") << SCENE_PUSH << 5 << "Scene CRC failure"
                                   << "EntrypointMessage SM_RESULT_SCENE_CRC_FAIL Index:0";
        QTest::newRow("library CRC") << LIBRARY_PUSH << 7 << "Library CRC failure"
                                     << "EntrypointMessage SM_RESULT_LIB_CRC_FAIL Index:0";
        QTest::newRow("scene push, file create") << SCENE_PUSH << 10 << "File create error"
                                                 << "EntrypointMessage Unhandled error:10 Index:0";
        QTest::newRow("library push, library store") << LIBRARY_PUSH << 16 << "Library store error"
                                                     << "cLibraryPushSyncDriver::EntrypointMessage MSG_RESULT_REMOTE_ERROR";
        QTest::newRow("state push, file write") << NV_PUSH << 11 << "File write error" << "Unhandled error:11";
        QTest::newRow("state push, directory open") << NV_PUSH << 9 << "Directory open error" << "Unhandled error:9";
        QTest::newRow("scene push, scene store") << SCENE_PUSH << 17 << "Scene store error" << "Unhandled error:17";
        QTest::newRow("scene push, ok") << SCENE_PUSH << 0 << "" << "";
        QTest::newRow("scene push, file open") << SCENE_PUSH << 12 << "" << "";
        QTest::newRow("library push, unknown code") << LIBRARY_PUSH << 200 << "" << "Unhandled error:200";
        QTest::newRow("library pull, file open") << LIBRARY_PULL << 12 << "" << "";
        // Here the busy code is logged and ends the transfer as complete; the five other kinds ask
        // again, as retriesAreCounted shows.
        QTest::newRow("state pull, busy") << NV_PULL << 1 << "" << "Unhandled error:1";
    }
    void resultCodesEndTheTransfer()
    {
        QFETCH(eDriverKind, kind);
        QFETCH(int, code);
        QFETCH(QString, failure);
        QFETCH(QString, logged);
        Make(kind);
        QSignalSpy fail(mDriver.get(), &cQtFileSyncDriver::failSignal);
        QSignalSpy complete(mDriver.get(), &cQtFileSyncDriver::completeSignal);
        LogCapture log;
        mDriver->Start();
        Tick();
        Answer(UBYTE(code), 7);
        // This tick must end the transfer, not ask again: with one file and no retry there is a
        // single send.
        Tick();
        QCOMPARE(Sends(), 1);
        QVERIFY(!mDriver->IsBusy());
        QCOMPARE(mDriver->HasFailed(), !failure.isEmpty());
        QCOMPARE(complete.count(), failure.isEmpty() ? 1 : 0);
        QCOMPARE(fail.count(), failure.isEmpty() ? 0 : 1);
        if (!failure.isEmpty()) {
            QCOMPARE(fail.at(0).at(0).toString(), failure);
            QCOMPARE(QString::fromLatin1(mDriver->StatusText()), failure);
        }
        if (!logged.isEmpty())
            QCOMPARE(log.count(logged), 1);
    }

    // What each result of a driver's reply makes of the transfer: the next index, the
    // same one again (counted or not), or a failure with its text.
    void replyResultsSteerTheTransfer_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("index"); // the index after the reply
        QTest::addColumn<int>("retries");
        QTest::addColumn<QString>("failure"); // empty: the transfer goes on
        QTest::addColumn<QString>("logged"); // empty: nothing logged
        QTest::newRow("0, next") << 0 << 1 << 0 << "" << "";
        QTest::newRow("1, next") << 1 << 1 << 0 << "" << "";
        QTest::newRow("2, again and counted") << 2 << 0 << 1 << "" << "";
        QTest::newRow("-1, out of range") << -1 << 0 << 0 << "Error: Out of range"
                                          << "cScriptedReplyDriver::EntrypointMessage MSG_RESULT_OUT_OF_RANGE";
        QTest::newRow("-2, CRC") << -2 << 0 << 0 << "Error: File CRC"
                                 << "cScriptedReplyDriver::EntrypointMessage MSG_RESULT_CRC_ERROR";
        // Neither the index nor the retry count moves, so this result repeats the same request
        // without coming nearer to the retry limit.
        QTest::newRow("-3, again, not counted")
            << -3 << 0 << 0 << "" << "cScriptedReplyDriver::EntrypointMessage MSG_RESULT_UNKNOWN_ERROR";
        QTest::newRow("any other, again silently") << 7 << 0 << 0 << "" << "";
        QTest::newRow("a large one, again silently") << 1000 << 0 << 0 << "" << "";
    }
    void replyResultsSteerTheTransfer()
    {
        QFETCH(int, result);
        QFETCH(int, index);
        QFETCH(int, retries);
        QFETCH(QString, failure);
        QFETCH(QString, logged);
        cScriptedReplyDriver driver(result);
        QSignalSpy fail(&driver, &cQtFileSyncDriver::failSignal);
        driver.Start();
        Tick();
        // Started after the first tick so that just the lines logged while the reply is handled
        // are compared.
        LogCapture log;
        mHub->Deliver(cFileSyncTestHub::SyncReply(28, 0, kParamMessageLength));
        QCOMPARE(log.lines(), logged.isEmpty() ? QStringList() : QStringList {logged});
        QCOMPARE(int(driver.CurrentIndex()), index);
        QCOMPARE(int(driver.RetryCount()), retries);
        // The index and the count already changed when the reply was handled; this tick turns them
        // into a second request or a failure signal.
        Tick();
        const QList<int> sent = mHub->SentParams();
        if (failure.isEmpty()) {
            QCOMPARE(sent, QList<int>({27, 27}));
            // Byte 3 carries the low byte of the index: 1 after moving on, 0 when the same file is
            // asked for again.
            QCOMPARE(UBYTE(mHub->link.Sent().last()[3]), UBYTE(index));
            QCOMPARE(fail.count(), 0);
        } else {
            QCOMPARE(sent, QList<int>({27}));
            QVERIFY(driver.HasFailed());
            QVERIFY(!driver.IsBusy());
            QCOMPARE(fail.count(), 1);
            QCOMPARE(fail.at(0).at(0).toString(), failure);
        }
    }

    // The 250th tick after the send times out; the next reports it.
    void silentConsoleTimesOut()
    {
        Make(LIBRARY_PULL);
        QSignalSpy fail(mDriver.get(), &cQtFileSyncDriver::failSignal);
        LogCapture log;
        mDriver->Start();
        // This tick sends the request; the waiting ticks are counted from the next one. 250 ticks
        // of 20 ms are 5 s without an answer.
        Tick();
        for (int i = 0; i < 249; ++i)
            Tick();
        QCOMPARE(mDriver->SyncState(), cFileSyncDriver::STATE_WAIT_REPLY);
        Tick();
        QCOMPARE(mDriver->SyncState(), cFileSyncDriver::STATE_TIME_OUT);
        QCOMPARE(fail.count(), 0);
        Tick();
        QCOMPARE(fail.count(), 1);
        // A timeout gives no reason text, so the flag is what tells it from a failure.
        QCOMPARE(fail.at(0).at(0).toString(), QString());
        QVERIFY(mDriver->HasTimedOut());
        QVERIFY(!mDriver->HasFailed());
        QVERIFY(!mDriver->IsBusy());
        QCOMPARE(log.count(QStringLiteral("cLibraryPullSyncDriver::SyncStateMachine STATE_TIME_OUT")), 1);
        QCOMPARE(Sends(), 1);
        // Flags and text stay until the next start.
        mDriver->Start();
        QVERIFY(!mDriver->HasTimedOut());
    }

    void abortEndsWithAnEmptyReason()
    {
        Make(SCENE_PULL);
        QSignalSpy fail(mDriver.get(), &cQtFileSyncDriver::failSignal);
        mDriver->Start();
        Tick();
        // Abort by itself signals nothing; the machine acts on it at the next tick.
        mDriver->Abort();
        QCOMPARE(fail.count(), 0);
        Tick(); // aborted and reported on the same tick
        QCOMPARE(fail.count(), 1);
        QVERIFY(!mDriver->IsBusy());
        QCOMPARE(fail.at(0).at(0).toString(), QString());
        QVERIFY(!mDriver->HasFailed());
        QVERIFY(!mDriver->HasTimedOut());
        // A further tick must not report the abort again.
        Tick();
        QCOMPARE(fail.count(), 1);
    }

    // Replies nobody waits for, for another parameter, or too short to hold a result.
    void strayRepliesAreDropped()
    {
        Make(LIBRARY_PULL);
        QSignalSpy complete(mDriver.get(), &cQtFileSyncDriver::completeSignal);
        QSignalSpy progress(mDriver.get(), &cQtFileSyncDriver::progressChanged);
        LogCapture log;
        // Nothing was asked yet, so the driver logs the reply and stays idle.
        Answer(0); // idle
        QCOMPARE(log.count(QStringLiteral("EntrypointMessage this:")), 1);
        QCOMPARE(log.count(QStringLiteral(" Unexpected param:30 in state:")), 1);
        QVERIFY(!mDriver->IsBusy());
        mDriver->Start();
        Tick();
        log.clear();
        Answer(0, -1, 28); // the scene pull's reply
        // The result sits in byte 5, which a 5-byte message (bytes 0 to 4) does not have.
        Answer(0, 5); // no result byte
        // Neither stray counted as an answer, so the wait and the retry count are as before, and
        // the good reply below still completes with one send.
        QCOMPARE(mDriver->SyncState(), cFileSyncDriver::STATE_WAIT_REPLY);
        QCOMPARE(mDriver->RetryCount(), UWORD(0));
        Answer(0);
        Tick();
        QCOMPARE(complete.count(), 1);
        QCOMPARE(Sends(), 1);
    }

    void startWhileBusyBeginsAgain()
    {
        // Two listed libraries let the transfer reach index 1, so that a restart can be told from
        // going on.
        mHub->ListLibraries({{0, "A"}, {1, "B"}});
        mKind = LIBRARY_PULL;
        mDriver = std::make_unique<cLibraryPullSyncDriver>();
        mDriver->SetRange(0, 2);
        mDriver->Start();
        Tick();
        Answer(0);
        Tick();
        QCOMPARE(mDriver->CurrentIndex(), ULONG(1));
        LogCapture log;
        mDriver->Start();
        QCOMPARE(log.count(QStringLiteral("Start mSyncState != STATE_IDLE, mSyncState == 6")), 1);
        Tick();
        const QList<QByteArray> sent = mHub->link.Sent();
        // Requests for index 0, for index 1, and for index 0 again after the restart.
        QCOMPARE(sent.size(), 3);
        QCOMPARE(UBYTE(sent.at(2)[3]), UBYTE(0));
    }

    // The request is made at the first Start, not before, and once: every file of
    // every later transfer is written into the same buffer.
    void requestBufferIsReused()
    {
        mHub->HoldScene(3, "A");
        mHub->HoldScene(9, "B");
        mKind = SCENE_PUSH;
        mDriver = std::make_unique<cScenePushSyncDriver>();
        QCOMPARE(mDriver->RequestMessage().GetLength(), ULONG(0));
        // Of these 300 slots two hold scenes, 3 and 9. A tick has to pass over the empty ones by
        // itself and send the next held scene, or the two ticks below would not give two sends.
        mDriver->SetRange(0, 300);
        const UBYTE* buffer = nullptr;
        for (int transfer = 0; transfer < 2; ++transfer) {
            mDriver->Start();
            // The address from the first transfer is the reference for both, so a new allocation
            // at the second Start would show.
            if (transfer == 0)
                buffer = mDriver->RequestMessage().GetData();
            QCOMPARE(mDriver->RequestMessage().GetLength(), ULONG(131079));
            QVERIFY(mDriver->RequestMessage().mLongForm);
            for (int i = 0; i < 2; ++i) {
                Tick();
                Answer(0);
            }
            // Slots 10 to 299 hold nothing, so the transfer ends by running out of scenes and not
            // by the reply for the last index.
            Tick(); // nothing left to send
            Tick();
            QVERIFY(!mDriver->IsBusy());
            QCOMPARE(mDriver->RequestMessage().GetData(), buffer);
        }
        QCOMPARE(mHub->link.Sent().size(), 4);
    }

    void resultTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // The position is the code, so 4, 6 and 8 share one text. The loop limit below has to
        // change with the length of the list.
        const char* texts[] = {"Ok", "Remote busy", "Remote key removed", "Current state CRC failure",
            "Version failure", "Scene CRC failure", "Version failure", "Library CRC failure", "Version failure",
            "Directory open error", "File create error", "File write error", "File open error", "File read error",
            "File seek error", "File delete error", "Library store error", "Scene store error"};
        for (int code = 0; code < 18; ++code)
            QTest::addRow("%d", code) << code << texts[code];
        // Codes outside 0 to 17, a negative one included, must get the fallback text and not be
        // used as an index.
        for (int code : {18, 255, -1})
            QTest::addRow("%d", code) << code << "Remote error: Unexpected result";
    }
    void resultTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(QString::fromLatin1(ShowManagerResultText(code)), text);
    }
};

QTEST_GUILESS_MAIN(tst_FileSyncDriver)
#include "tst_filesyncdriver.moc"
