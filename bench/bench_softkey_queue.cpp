// Soft-key driver queue: the soft-key editor's driver on the console system as the
// program builds it, with the real dispatch and action-tick threads. Each round the
// producer (standing for the GUI thread) queues 300 edited assignments in one call;
// they must all leave at one tick, in queue order, and their change signals reach
// the producer's thread. The queue's mutex must never be held while sending: a
// subscriber informed during the send queues again from inside it (which would hang
// on a held mutex; a watchdog turns that into a failure), and once a round the
// subscriber holds the send until another thread has taken the queue's mutex.
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/threads/ActionTick.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/threads/SyscallThread.h"
#include "drivers/surface/QtSoftKeyDriver.h"
#include "link/ProtocolSystemFactory.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int kEntries = 300;
constexpr UWORD kReenterAt = 100; // the entry whose send queues a reply from inside it
constexpr UWORD kHoldAt = 50; // the entry whose send waits for another thread (before the reply is queued)
constexpr UWORD kReply = 1000;

sNVSoftKey SceneKey(UWORD scene)
{
    sNVSoftKey key {};
    key.type = 5;
    key.value = scene;
    return key;
}

// Counts what reaches the console, checking the order within each round.
class cOrderLink : public iUnitLink
{
public:
    void SendMessageToUnit(const cBrioMessage& message) override
    {
        const UWORD value = message.ReadUWORD(PARAM_BYTE_VALUE_LO);
        if (value == kReply) {
            replies.fetch_add(1);
            return;
        }
        if (value != next || message[PARAM_BYTE_CHANNEL] != value % 32)
            outOfOrder.fetch_add(1);
        next = UWORD((value + 1) % kEntries);
        received.fetch_add(1);
    }
    UWORD next = 0; // the dispatch thread's only
    std::atomic<int> received {0};
    std::atomic<int> replies {0};
    std::atomic<int> outOfOrder {0};
};

// The editor's driver, with what each of its ticks sent.
class cTimedSoftKeyDriver : public cQtSoftKeyDriver
{
public:
    explicit cTimedSoftKeyDriver(const cOrderLink& link)
        : cQtSoftKeyDriver(BRIO_OBJ_SCAN_ON_REQUEST)
        , mLink(link)
    {}
    void ActionTick() override
    {
        const int before = mLink.received.load() + mLink.replies.load();
        const auto start = tBenchClock::now();
        cQtSoftKeyDriver::ActionTick();
        const double seconds = SecondsSince(start);
        const int sent = mLink.received.load() + mLink.replies.load() - before;
        if (sent == kEntries) {
            fullTicks.fetch_add(1);
            totalSeconds += seconds;
            maxSeconds = std::max(maxSeconds, seconds);
        } else if (sent > 0) {
            otherTicks.fetch_add(1);
        }
    }
    std::atomic<int> fullTicks {0}; // ticks that sent a whole round
    std::atomic<int> otherTicks {0};
    double totalSeconds = 0; // dispatch thread while running
    double maxSeconds = 0;

private:
    const cOrderLink& mLink;
};

// Told of every key's assignment as the recipient stores it during the driver's sends.
class cSendProbe : public cBrioObject
{
public:
    explicit cSendProbe(cQtSoftKeyDriver& driver)
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
        , mDriver(driver)
    {}
    void EntrypointMessage(cBrioMessage& message) override
    {
        const UWORD value = message.ReadUWORD(PARAM_BYTE_VALUE_LO);
        if (value == kReenterAt) {
            mDriver.QueueSoftKeyChange(SceneKey(kReply), 0);
            reentered.fetch_add(1);
        }
        if (value == kHoldAt && holdArmed.exchange(false)) {
            midSend.store(true);
            const auto deadline = tBenchClock::now() + 2s;
            while (!otherThreadDone.load() && tBenchClock::now() < deadline)
                std::this_thread::yield();
            if (!otherThreadDone.load())
                holdTimedOut.store(true);
        }
    }
    std::atomic<int> reentered {0};
    std::atomic<bool> holdArmed {false};
    std::atomic<bool> midSend {false};
    std::atomic<bool> otherThreadDone {false};
    std::atomic<bool> holdTimedOut {false};

private:
    cQtSoftKeyDriver& mDriver;
};

// Waits for the round's messages and the reply, running this thread's events.
void AwaitRound(const cOrderLink& link, int messages, int replies)
{
    const auto deadline = tBenchClock::now() + 30s;
    while (link.received.load() < messages || link.replies.load() < replies) {
        if (tBenchClock::now() > deadline) {
            std::printf("sending stalled at %d of %d messages, %d of %d replies "
                        "(the queue's mutex held while sending?)\nresult: FAILED\n",
                link.received.load(), messages, link.replies.load(), replies);
            std::fflush(stdout);
            std::_Exit(1);
        }
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_softkey_queue", argc, argv, scale))
        return 2;
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    const int rounds = std::max(5, int(std::lround(50 * scale)));

    cLogCounter logs;
    std::unique_ptr<cBrioSystem> system(CreateProtocolSystem());
    cOrderLink link;
    SetUnitLink(&link);
    bool ok = true;
    {
        std::unique_ptr<cTimedSoftKeyDriver> driver;
        std::unique_ptr<cSendProbe> probe;
        {
            cBrioSystemLocker lock;
            driver = std::make_unique<cTimedSoftKeyDriver>(link);
            probe = std::make_unique<cSendProbe>(*driver);
            for (UWORD key = 0; key < 32; ++key)
                system->AddToInformListAt(probe.get(), DEST_SOFTKEY, 12, key);
        }
        std::atomic<int> signals {0};
        std::atomic<int> signalsElsewhere {0};
        QObject receiver;
        QObject::connect(driver.get(), &cQtSoftKeyDriver::SoftKeyChangedSignal, &receiver, [&](UBYTE, sNVSoftKey) {
            signals.fetch_add(1);
            if (QThread::currentThread() != app.thread())
                signalsElsewhere.fetch_add(1);
        });

        cSyscallThread dispatch;
        cActionTickController tick(nullptr);
        SetEventLoopRunning(true);
        dispatch.Start();
        tick.Start();

        QList<sSoftKeyChange> changes;
        for (int i = 0; i < kEntries; ++i)
            changes.append({SceneKey(UWORD(i)), i % 32});

        double queueSeconds = 0;
        for (int round = 0; round < rounds; ++round) {
            const auto start = tBenchClock::now();
            driver->QueueSoftKeyChanges(changes);
            queueSeconds += SecondsSince(start);
            AwaitRound(link, (round + 1) * kEntries, round + 1);
        }

        // One more round, held mid-send until another thread has cleared the queue,
        // which takes only the queue's mutex.
        probe->holdArmed.store(true);
        std::thread other([&] {
            const auto deadline = tBenchClock::now() + 5s;
            while (!probe->midSend.load() && tBenchClock::now() < deadline)
                std::this_thread::yield();
            driver->ClearQueuedChanges();
            probe->otherThreadDone.store(true);
        });
        driver->QueueSoftKeyChanges(changes);
        AwaitRound(link, (rounds + 1) * kEntries, rounds + 1);
        other.join();
        // The last reply's tick and its signals.
        const auto settle = tBenchClock::now() + 200ms;
        while (tBenchClock::now() < settle) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(1ms);
        }
        dispatch.Stop();
        SetEventLoopRunning(false);
        QCoreApplication::processEvents();

        const int allRounds = rounds + 1;
        const int expectedSignals = allRounds * kEntries + probe->reentered.load();
        std::printf("rounds:                       %d of %d queued changes in one call each\n", allRounds, kEntries);
        std::printf("ticks that sent a whole round: %d (must be %d), other sending ticks: %d (the replies: %d)\n",
            driver->fullTicks.load(), allRounds, driver->otherTicks.load(), probe->reentered.load());
        std::printf("tick sending %d changes:      %.1f us mean, %.1f us max\n", kEntries,
            driver->totalSeconds / std::max(1, driver->fullTicks.load()) * 1e6, driver->maxSeconds * 1e6);
        std::printf("queueing %d changes:          %.2f us mean\n", kEntries, queueSeconds / rounds * 1e6);
        std::printf("sent in queue order:          %s (%d out of order)\n", link.outOfOrder.load() ? "NO" : "yes",
            link.outOfOrder.load());
        std::printf("queued from inside a send:    %d, sent at a later tick: %d\n", probe->reentered.load(),
            link.replies.load());
        std::printf("queue's mutex taken by another thread mid-send: %s\n",
            probe->holdTimedOut.load() ? "NO (blocked until the send ended)" : "yes");
        std::printf("change signals on the producer's thread: %d of %d (%d elsewhere)\n", signals.load(),
            expectedSignals, signalsElsewhere.load());
        std::printf("log lines:                    %d\n", cLogCounter::Count());
        if (driver->fullTicks.load() != allRounds || driver->otherTicks.load() != probe->reentered.load()
            || link.outOfOrder.load() != 0 || link.replies.load() != probe->reentered.load()
            || probe->holdTimedOut.load() || signals.load() != expectedSignals || signalsElsewhere.load() != 0)
            ok = false;
        if (cLogCounter::Count() != 0) {
            std::printf("first log line: %s\n", cLogCounter::FirstLine());
            ok = false;
        }
        cBrioSystemLocker lock;
        probe.reset();
        driver.reset();
    }
    SetUnitLink(nullptr);
    system.reset();
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
