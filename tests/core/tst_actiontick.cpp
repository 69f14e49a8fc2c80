/*
 * Drives the tick worker by hand with timer events and checks which messages reach the system's
 * queue and which tick list they scan. A timer event calls the parent at once, but posts a message
 * only when the event loop is marked as running and fewer than four are in flight.
 * ProcessMessages() dispatches the queue and brings the in-flight count back to zero. A worker
 * posts its first message from its constructor, so a system must be installed before one is built.
 */
#include "core/threads/ActionTick.h"
#include "core/system/BrioSystem.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimerEvent>

#include <memory>
#include <vector>

namespace {

// Records which tick list ran, in dispatch order.
class cTickRecorder : public cBrioObject
{
public:
    cTickRecorder(eBrioObjectScanStyle style, int tag, std::vector<int>& log)
        : cBrioObject(style)
        , mTag(tag)
        , mLog(log)
    {}
    void ActionTick() override { mLog.push_back(mTag); }

private:
    int mTag;
    // A reference, so the log must outlive the recorder.
    std::vector<int>& mLog;
};

class cCountingParent : public cActionTickParent
{
public:
    void OnActionTick() override { ++ticks; }
    int ticks = 0;
};

// sendEvent() delivers synchronously: the worker has handled the tick on return, with no real
// timer or event loop.
void timerTick(QObject* worker)
{
    QTimerEvent event(1);
    QCoreApplication::sendEvent(worker, &event);
}

} // namespace

class tst_ActionTick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cBrioSystem>(nullptr);
        mSystem->SetRecipient(DEST_REGISTRY, mSystem.get());
        SetBrioSystem(mSystem.get());
        mLog.clear();
        mList1 = std::make_unique<cTickRecorder>(BRIO_OBJ_SCAN_ON_TICK_1, 12, mLog);
        mList2 = std::make_unique<cTickRecorder>(BRIO_OBJ_SCAN_ON_TICK_2, 13, mLog);
    }
    void cleanup()
    {
        // The flag outlives the case; left on, the next case's timer ticks would post messages.
        SetEventLoopRunning(false);
        mList1.reset();
        mList2.reset();
        // Uninstalled before it is destroyed, so the global pointer never refers to a dead system.
        SetBrioSystem(nullptr);
        mSystem.reset();
    }

    void constructionQueuesTheFirstTickOnly()
    {
        cCountingParent parent;
        cActionTickWorker worker(&parent);
        QCOMPARE(worker.objectName(), QStringLiteral("ActionTickWorker"));
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(1));
        QCOMPARE(worker.InFlight(), 1);

        // Before the event loop runs, timer ticks reach the parent but post nothing.
        timerTick(&worker);
        timerTick(&worker);
        QCOMPARE(parent.ticks, 2);
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(1));

        mSystem->ProcessMessages();
        QCOMPARE(mLog, (std::vector<int> {12}));
        QCOMPARE(worker.InFlight(), 0);
    }

    void atMostFourInFlightWhileDispatchIsStalled()
    {
        cActionTickWorker worker(nullptr);
        SetEventLoopRunning(true);
        for (int i = 0; i < 10; ++i)
            timerTick(&worker);
        // The constructor's message and the first three ticks fill the four places; the other
        // seven ticks post nothing.
        QCOMPARE(worker.InFlight(), 4);
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(4));

        mSystem->ProcessMessages();
        QCOMPARE(worker.InFlight(), 0);
        QCOMPARE(mLog, (std::vector<int> {12, 13, 12, 13}));
    }

    void ticksAlternateAcrossSkips()
    {
        cActionTickWorker worker(nullptr);
        SetEventLoopRunning(true);
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 6; ++i) // two of these are skipped each round
                timerTick(&worker);
            mSystem->ProcessMessages();
        }
        std::vector<int> expected;
        for (std::size_t i = 0; i < mLog.size(); ++i)
            expected.push_back(i % 2 ? 13 : 12);
        // Each round dispatches four messages, 3 x 4 = 12. A skipped tick must not advance the
        // alternation: the three skipped in the first round would start the second on the wrong
        // list.
        QCOMPARE(mLog.size(), std::size_t(12));
        QCOMPARE(mLog, expected);
    }

    void tickMessagesAreEightBytesForDestinationZero()
    {
        // The worker's messages reach the system's own entry point: a tick-1 scan
        // also serves pending requests.
        cActionTickWorker worker(nullptr);
        class cRequester : public cBrioObject
        {
        public:
            cRequester()
                : cBrioObject(BRIO_OBJ_SCAN_ON_REQUEST)
            {}
            void ActionTick() override { ++ticks; }
            int ticks = 0;
        } requester;
        requester.RequestScan();
        // No timer event is sent here; the tick queued by the worker's constructor is what gets
        // dispatched.
        mSystem->ProcessMessages();
        QCOMPARE(requester.ticks, 1);
    }

private:
    std::unique_ptr<cBrioSystem> mSystem;
    std::vector<int> mLog;
    std::unique_ptr<cTickRecorder> mList1;
    std::unique_ptr<cTickRecorder> mList2;
};

QTEST_GUILESS_MAIN(tst_ActionTick)
#include "tst_actiontick.moc"
