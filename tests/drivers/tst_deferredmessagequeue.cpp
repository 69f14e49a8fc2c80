#include "DispatchLocked.h"
#include "DriverTestHub.h"

#include "core/threads/ActionTick.h"
#include "core/threads/SyscallThread.h"
#include "drivers/DeferredMessageQueue.h"

#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {
constexpr UBYTE kLevel = PARAM_MIXER_SEND_LEVEL;

QByteArray BytesOf(const cBrioMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetData()), qsizetype(message.GetLength()));
}

cBrioMessage Level(UBYTE channel, UWORD value)
{
    return ProcessingTest::ParamMessage(DEST_MIXER, kLevel, channel, 0, value);
}

// An owner as drivers are: scanned on request, flushing its queue at each tick.
class cQueueOwner : public ProcessingTest::cRecorder
{
public:
    void ActionTick() override { queue.Flush(); }
    void Push(const cBrioMessage& message, cBrioObject* sender)
    {
        queue.Push(message, sender);
        RequestScan();
    }
    cDeferredMessageQueue queue;
};

// Answers every message it is told of by pushing a reply into the owner's queue.
class cReplier : public cBrioObject
{
public:
    explicit cReplier(cQueueOwner* owner)
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
        , mOwner(owner)
    {}
    void EntrypointMessage(cBrioMessage& message) override
    {
        mOwner->queue.Push(Level(9, message.ReadUWORD(PARAM_BYTE_VALUE_LO) + 1), mOwner);
    }

private:
    cQueueOwner* mOwner;
};
} // namespace

class tst_DeferredMessageQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { mHub = std::make_unique<cDriverTestHub>(); }
    void cleanup() { mHub.reset(); }

    // Each entry goes out with its own sender: the console gets all three in order,
    // and every subscriber except the entry's sender is told.
    void flushDispatchesInPushOrderWithSenders()
    {
        cQueueOwner first;
        ProcessingTest::cRecorder second;
        ProcessingTest::cRecorder observer;
        for (cBrioObject* object : {static_cast<cBrioObject*>(&first), static_cast<cBrioObject*>(&second),
                 static_cast<cBrioObject*>(&observer)})
            mHub->AddToInformListAt(object, DEST_MIXER, kLevel, 4);

        cDeferredMessageQueue& queue = first.queue;
        queue.Push(Level(4, 0x1111), &first);
        queue.Push(Level(4, 0x2222), &second);
        const QByteArray c = BytesOf(Level(4, 0x3333));
        queue.PushBytes(std::string_view(c.constData(), std::size_t(c.size())), Ov_MT_PARAM, &first);
        QCOMPARE(queue.Count(), std::size_t(3));
        QVERIFY(mHub->link.Sent().isEmpty());

        queue.Flush();
        const QByteArray a = BytesOf(Level(4, 0x1111));
        const QByteArray b = BytesOf(Level(4, 0x2222));
        QCOMPARE(mHub->link.Sent(), QList<QByteArray>({a, b, c}));
        QCOMPARE(observer.messages, QList<QByteArray>({a, b, c}));
        QCOMPARE(first.messages, QList<QByteArray> {b});
        QCOMPARE(second.messages, QList<QByteArray>({a, c}));
        QCOMPARE(mHub->Held(DEST_MIXER, kLevel, 4, 0), ULONG(0x3333));

        // Nothing left: a second flush sends nothing.
        QCOMPARE(queue.Count(), std::size_t(0));
        queue.Flush();
        QCOMPARE(mHub->link.Sent().size(), 3);
    }

    void pushDuringFlushWaitsForTheNextFlush()
    {
        cQueueOwner owner;
        cReplier replier(&owner);
        mHub->AddToInformListAt(&replier, DEST_MIXER, kLevel, 4);
        owner.queue.Push(Level(4, 0x0100), &owner);

        owner.queue.Flush();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {BytesOf(Level(4, 0x0100))});
        QCOMPARE(owner.queue.Count(), std::size_t(1));

        owner.queue.Flush();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray>({BytesOf(Level(4, 0x0100)), BytesOf(Level(9, 0x0101))}));
    }

    // Without a sender the message is stored and told to every subscriber, as if it
    // came from the console, and does not go to the console.
    void nullSenderStaysLocal()
    {
        cQueueOwner owner;
        mHub->AddToInformListAt(&owner, DEST_MIXER, kLevel, 4);
        owner.queue.Push(Level(4, 0x4242), nullptr);
        owner.queue.Flush();
        QVERIFY(mHub->link.Sent().isEmpty());
        QCOMPARE(owner.messages, QList<QByteArray> {BytesOf(Level(4, 0x4242))});
        QCOMPARE(mHub->Held(DEST_MIXER, kLevel, 4, 0), ULONG(0x4242));
    }

    void entriesLeftAtDestructionAreDropped()
    {
        const ULONG before = mHub->Held(DEST_MIXER, kLevel, 4, 0);
        auto owner = std::make_unique<cQueueOwner>();
        owner->Push(Level(4, 0x1234), owner.get());
        owner->Push(Level(5, 0x1234), owner.get());
        owner.reset(); // also takes back its scan request
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
        QCOMPARE(mHub->Held(DEST_MIXER, kLevel, 4, 0), before);
    }

    // Pushes from another thread while the action-tick thread posts ticks and the
    // dispatch thread flushes: every message arrives once, in push order, and the
    // array keeps its capacity from one flush to the next.
    void pushesFromAnotherThreadWhileTicksFlush()
    {
        const bool wasRunning = SetEventLoopRunning(true);
        auto owner = std::make_unique<cQueueOwner>();
        cSyscallThread dispatch;
        dispatch.Start();
        cActionTickController tick(nullptr);
        tick.Start();

        constexpr int kCount = 3000;
        std::thread producer([&] {
            for (int i = 0; i < kCount; ++i) {
                owner->Push(Level(UBYTE(i % 8), UWORD(i)), owner.get());
                if (i % 64 == 0)
                    QThread::usleep(200);
            }
        });
        producer.join();
        // The copy Sent() returns shares the recorder's list: it goes under the
        // dispatch lock too, before the dispatch thread appends to the list again.
        QTRY_COMPARE_WITH_TIMEOUT(DispatchLocked([&] { return mHub->link.Sent().size(); }), kCount, 10000);
        const QList<QByteArray> sent = mHub->link.Sent();
        for (int i = 0; i < kCount; ++i)
            QCOMPARE(sent[i], BytesOf(Level(UBYTE(i % 8), UWORD(i))));
        QVERIFY(owner->queue.Capacity() > 0);

        dispatch.Stop();
        SetEventLoopRunning(wasRunning);
        cBrioSystemLocker lock;
        owner.reset();
    }

private:
    std::unique_ptr<cDriverTestHub> mHub;
};

QTEST_GUILESS_MAIN(tst_DeferredMessageQueue)
#include "tst_deferredmessagequeue.moc"
