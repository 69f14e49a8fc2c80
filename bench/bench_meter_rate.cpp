// The refresh rate that QML sees: 200 input meter drivers, fed by the real dispatch
// thread with 100 input meter messages a second whose every level changes, while the
// GUI thread runs its event loop with the shared 40 ms refresh tick. No driver may
// signal more than 25 times in any second (one more where a tick falls on the edge),
// and every signal must come on the GUI thread.
#include "BenchOptions.h"
#include "LogCounter.h"
#include "MeterBench.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/threads/SyscallThread.h"
#include "drivers/meters/MeteringDriver.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

using tBase = cMeteringDriverBase;
constexpr int kDrivers = 200;
constexpr int kMessagesPerSecond = 100;

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_meter_rate", argc, argv, scale))
        return 2;
    cLogCounter logs;
    cMeterBench bench(argv);
    QCoreApplication& app = bench.App();

    std::vector<std::unique_ptr<cMeteringDriver>> drivers;
    std::vector<std::vector<double>> times(kDrivers);
    QThread* gui = QThread::currentThread();
    std::atomic<int> offThread {0};
    const auto start = tBenchClock::now();
    {
        cBrioSystemLocker lock;
        for (int i = 0; i < kDrivers; ++i)
            drivers.push_back(std::make_unique<cMeteringDriver>(tBase::METER_SOURCE_INPUT, i % 48,
                i < 96 ? tBase::METER_POINT_CHANNEL : tBase::METER_POINT_PREAMP, i % 4));
    }
    for (int i = 0; i < kDrivers; ++i) {
        QObject::connect(
            drivers[std::size_t(i)].get(), &cMeteringDriver::gainChanged, &app,
            [&, i] {
                if (QThread::currentThread() != gui)
                    ++offThread;
                times[std::size_t(i)].push_back(SecondsSince(start));
            },
            Qt::DirectConnection);
    }

    cSyscallThread dispatch;
    dispatch.Start();
    const double seconds = std::max(2.0, 2.0 * scale);
    const int messages = int(seconds * kMessagesPerSecond);
    std::atomic<bool> done {false};
    std::thread producer([&] {
        cBrioMessage message(1056, Ov_MT_INPUT_METERS);
        message.mLongForm = 1;
        auto next = tBenchClock::now();
        for (int m = 0; m < messages; ++m) {
            // Every word moves by one step with every message.
            for (ULONG offset = 0; offset < 1056; offset += 2)
                message.WriteUWORD(offset, UWORD(0x7000 + (m % 2 == 0 ? m : m + 100)));
            PostBrioMessage(message);
            next += std::chrono::microseconds(1000000 / kMessagesPerSecond);
            std::this_thread::sleep_until(next);
        }
        done = true;
    });
    QTimer stop;
    QObject::connect(&stop, &QTimer::timeout, &app, [&] {
        if (done)
            QTimer::singleShot(100, &app, &QCoreApplication::quit);
    });
    stop.start(50);
    SetEventLoopRunning(true);
    app.exec();
    SetEventLoopRunning(false);
    producer.join();
    dispatch.Stop();

    // The most signals of one driver in any one-second window.
    int worst = 0;
    int fewest = 1 << 30;
    for (const auto& list : times) {
        std::size_t first = 0;
        for (std::size_t last = 0; last < list.size(); ++last) {
            while (list[last] - list[first] >= 1.0)
                ++first;
            worst = std::max(worst, int(last - first + 1));
        }
        fewest = std::min(fewest, int(list.size()));
    }
    std::size_t total = 0;
    for (const auto& list : times)
        total += list.size();
    const double average = double(total) / kDrivers / seconds;
    std::printf("drivers: %d, messages: %d at %d/s over %.1f s, every level changing\n", kDrivers, messages,
        kMessagesPerSecond, seconds);
    std::printf("gainChanged per driver per second: %.1f on average, at most %d in any one second\n", average, worst);
    std::printf("fewest signals of one driver: %d\n", fewest);
    std::printf("gainChanged off the GUI thread: %d\n", offThread.load());
    std::printf("log lines: %d\n", cLogCounter::Count());
    const bool ok = worst <= 26 && offThread == 0 && fewest > 0 && cLogCounter::Count() == 0;
    {
        cBrioSystemLocker lock;
        drivers.clear();
    }
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
