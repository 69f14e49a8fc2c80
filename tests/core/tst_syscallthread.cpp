/*
 * Checks that cSyscallThread dispatches posted messages without losing any, and that it dispatches
 * none after Stop. The mixer recipient releases a semaphore for each message it gets, so the test
 * thread can wait for dispatch with a time limit. The system must be set with SetBrioSystem before
 * a test posts, because the producers reach it through GetBrioSystem.
 */
#include "core/system/BrioSystem.h"
#include "core/threads/SyscallThread.h"

#include <QSemaphore>
#include <QTest>

#include <memory>
#include <thread>

namespace {

// Releases the semaphore for every parameter message it is given.
class cSignallingRecipient : public cRecipientBase
{
public:
    explicit cSignallingRecipient(QSemaphore& done)
        : cRecipientBase(nullptr, 1, 1)
        , mDone(done)
    {}
    void EntrypointMessage(cBrioMessage&, cBrioObject*) override { mDone.release(); }

private:
    QSemaphore& mDone;
};

cBrioMessage mixerMessage()
{
    cBrioMessage message(7, Ov_MT_PARAM);
    message.Clear();
    message[0] = message[1] = DEST_MIXER;
    return message;
}

} // namespace

class tst_SyscallThread : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cBrioSystem>(nullptr);
        mSystem->SetRecipient(DEST_REGISTRY, mSystem.get());
        mSystem->SetRecipient(DEST_MIXER, new cSignallingRecipient(mDone));
        SetBrioSystem(mSystem.get());
    }
    void cleanup()
    {
        // The global pointer is cleared first so that it never refers to a destroyed system. The
        // threads are locals of the tests and are gone by now.
        SetBrioSystem(nullptr);
        mSystem.reset();
    }

    void noPostIsSleptThrough()
    {
        // One message at a time: each post lands while the thread is going to sleep
        // or asleep; a lost wake-up shows as a time-out.
        cSyscallThread thread;
        thread.Start();
        const cBrioMessage message = mixerMessage();
        for (int i = 0; i < 20000; ++i) {
            PostBrioMessage(message);
            QVERIFY2(mDone.tryAcquire(1, 5000), qPrintable(QStringLiteral("post %1 not dispatched").arg(i)));
        }
    }

    void postsFromOtherThreadsAllArrive()
    {
        cSyscallThread thread;
        thread.Start();
        constexpr int kPerProducer = 5000;
        auto produce = [] {
            const cBrioMessage message = mixerMessage();
            for (int i = 0; i < kPerProducer; ++i) {
                // A refused message is offered again after yielding, so a full count can be
                // expected below.
                while (!GetBrioSystem()->AddMessageToMessageBuffer(message))
                    std::this_thread::yield();
                // Queueing and waking are separate steps here, so the wake-up has to follow each
                // accepted message.
                GetBrioSystem()->WakeDispatch();
            }
        };
        std::thread a(produce), b(produce);
        a.join();
        b.join();
        // Waits for 2 * 5000 = 10000 releases, with ten seconds for all of them together.
        QVERIFY(mDone.tryAcquire(2 * kPerProducer, 10000));
    }

    void stopEndsDispatchForGood()
    {
        cSyscallThread thread;
        thread.Start();
        thread.Stop();
        QVERIFY(thread.isFinished());
        QVERIFY(!mSystem->IsRunning());
        PostBrioMessage(mixerMessage());
        QVERIFY(!mDone.tryAcquire(1, 50));
        // The late message is accepted but stays in the queue.
        QCOMPARE(mSystem->QueuedMessageCount(), ULONG(1));
    }

private:
    std::unique_ptr<cBrioSystem> mSystem;
    // Shared by the tests of this class, so each must take back what was released; a leftover
    // count would make the wait after Stop succeed.
    QSemaphore mDone;
};

QTEST_GUILESS_MAIN(tst_SyscallThread)
#include "tst_syscallthread.moc"
