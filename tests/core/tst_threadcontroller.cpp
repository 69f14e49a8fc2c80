/*
 * Checks that cThreadController runs a worker's InitOnThread once on its own thread, and destroys
 * the worker there before its destructor returns. The worker reports through a trace that belongs
 * to the test and outlives it.
 */
#include "core/threads/ThreadController.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>

namespace {

struct sWorkerTrace
{
    // Atomic because the worker's thread writes these fields while the test thread reads them.
    std::atomic<int> initCalls {0};
    std::atomic<QThread*> initThread {nullptr};
    std::atomic<QThread*> deathThread {nullptr};
};

class cTracingWorker : public cThreadWorker
{
public:
    explicit cTracingWorker(sWorkerTrace& trace)
        : mTrace(trace)
    {}
    ~cTracingWorker() override { mTrace.deathThread = QThread::currentThread(); }
    void InitOnThread() override
    {
        ++mTrace.initCalls;
        mTrace.initThread = QThread::currentThread();
    }

private:
    sWorkerTrace& mTrace;
};

} // namespace

class tst_ThreadController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initRunsOnceOnTheNewThread()
    {
        sWorkerTrace trace;
        auto* controller = new cThreadController(QThread::LowPriority);
        // Fetched while the controller exists; after the delete it serves only as an address to
        // compare with.
        QThread* workerThread = controller->Thread();
        controller->Start(new cTracingWorker(trace));
        // Polls, because the worker runs on another thread and may not have started when Start
        // returns.
        QTRY_COMPARE(trace.initCalls.load(), 1);
        QCOMPARE(trace.initThread.load(), workerThread);
        QVERIFY(trace.initThread.load() != QThread::currentThread());

        delete controller;
        // Destruction returned only after the worker died on its own thread.
        QCOMPARE(trace.deathThread.load(), workerThread);
        QCOMPARE(trace.initCalls.load(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_ThreadController)
#include "tst_threadcontroller.moc"
