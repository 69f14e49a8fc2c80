// Layer driver bursts on the console system as the program builds it (offline). First
// 1,000 strip-assign messages for one layer arrive on a dispatch thread before the GUI
// thread runs its events: they must queue exactly one layer update (one
// DrvLayerChanged, one UpdateLayer, one LayerChanged), whatever their number. Then the
// user interface writes a 32-strip layer back with 3 strips changed: the next tick
// must send exactly those 3 strips.
#include "BenchMessages.h"
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "drivers/channels/LayerConfigDriver.h"
#include "link/ProtocolSystemFactory.h"
#include "mirror/mixing/LayerRecipient.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kBurst = 1000;
constexpr UBYTE kLayer = 2;
// Must equal the number of strips changed by hand in main, as the tick is checked against it.
constexpr UBYTE kDifferences = 3;

// In a strip assignment the channel byte carries the strip and the mix byte the layer; the two
// value bytes hold the type and the index separately and not one 16-bit value.
cBrioMessage StripAssign(UBYTE strip, UBYTE layer, UBYTE type, UBYTE index)
{
    cBrioMessage message(kParamMessageLength, Ov_MT_PARAM);
    message[PARAM_BYTE_DEST_AGAIN] = DEST_LAYER;
    message[PARAM_BYTE_DEST] = DEST_LAYER;
    message[PARAM_BYTE_PARAM] = cLayerRecipient::PARAM_LAYER_STRIP_ASSIGN;
    message[PARAM_BYTE_CHANNEL] = strip;
    message[PARAM_BYTE_MIX] = layer;
    message[PARAM_BYTE_VALUE_LO] = type;
    message[PARAM_BYTE_VALUE_HI] = index;
    return message;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_layer_burst", argc, argv, scale))
        return 2;
    // Qt gets only the program name, so the benchmark's own options do not reach it.
    // QCoreApplication keeps a reference to the count, so the variable has to outlive it.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    cLogCounter logs;
    std::unique_ptr<cBrioSystem> system(CreateProtocolSystem());
    cBenchCountingLink link;
    SetUnitLink(&link);
    cBrioMessage tick1 = BenchTickMessage(PARAM_BASE_TICK_SCAN_1);

    std::unique_ptr<cQtLayerConfigDriver> driver;
    {
        // The block ends the lock before the bursts begin. The dispatch thread takes the same lock
        // while this thread waits in join, so holding it here would leave both waiting.
        cBrioSystemLocker lock;
        driver = std::make_unique<cQtLayerConfigDriver>(nullptr);
    }
    int layerQueued = 0;
    int stripSignals = 0;
    int layerRebuilds = 0;
    // A direct connection counts in the emitting thread at once; a queued one would show nothing
    // until the GUI thread ran its events. Plain integers are enough because join comes before
    // they are read.
    QObject::connect(
        driver.get(), &cQtLayerConfigDriver::DrvLayerChanged, driver.get(), [&](UBYTE) { ++layerQueued; },
        Qt::DirectConnection);
    QObject::connect(
        driver.get(), &cQtLayerConfigDriver::DrvStripChanged, driver.get(),
        [&](UBYTE, UBYTE, UBYTE, UBYTE) { ++stripSignals; }, Qt::DirectConnection);
    QObject::connect(driver.get(), &cQtLayerConfigDriver::LayerChanged, [&](UBYTE) { ++layerRebuilds; });

    bool ok = true;
    // At least one burst is run: a scale of 0.05 gives int(0.5) = 0, which becomes 1.
    const int bursts = int(10 * scale) < 1 ? 1 : int(10 * scale);
    std::vector<cBrioMessage> burst;
    burst.reserve(kBurst);
    double best = 1e9;
    for (int round = 0; round < bursts; ++round) {
        burst.clear();
        // The messages are built before the clock starts. With 32 strips, successive messages for
        // one strip carry indexes 32 apart, and each round shifts them by one, so the burst does
        // not simply repeat the same assignments.
        for (int i = 0; i < kBurst; ++i)
            burst.push_back(StripAssign(
                UBYTE(i % kNVLayerStrips), kLayer, cLayerRecipient::STRIP_CHANNEL, UBYTE((i + round) % 64)));
        layerQueued = stripSignals = layerRebuilds = 0;
        double seconds = 0;
        std::thread dispatch([&] {
            cBrioSystemLocker lock;
            // Started once the lock is held, so neither starting the thread nor waiting for the
            // lock counts as dispatch time.
            const auto start = tBenchClock::now();
            for (cBrioMessage& message : burst)
                system->SendLocalMessage(message, nullptr);
            seconds = SecondsSince(start);
        });
        dispatch.join();
        // Read between join and processEvents: the burst is complete, but the GUI thread has not
        // yet handled what was queued.
        const int queuedBeforeGui = layerQueued;
        QCoreApplication::processEvents();
        if (queuedBeforeGui != 1 || stripSignals != kBurst || layerRebuilds != 1)
            ok = false;
        // One update must still leave the newest value in place. The last message is number 999,
        // for strip 999 % 32 = 7, and in round 0 its index is 999 % 64 = 39.
        const UBYTE lastIndex = UBYTE((kBurst - 1 + round) % 64);
        if (driver->GetStripEntry(kLayer, (kBurst - 1) % kNVLayerStrips).index != lastIndex)
            ok = false;
        if (seconds < best)
            best = seconds;
    }
    std::printf("burst of %d strip messages for layer %d, best of %d:\n", kBurst, int(kLayer), bursts);
    std::printf("  dispatch time:             %.3f ms (%.2f us per message)\n", best * 1e3, best / kBurst * 1e6);
    // The counters are reset for each burst, so these lines show the last one; a mismatch in an
    // earlier burst appears only in the result.
    std::printf("  DrvLayerChanged:           %d (before the GUI thread ran)\n", layerQueued);
    std::printf("  DrvStripChanged:           %d\n", stripSignals);
    std::printf("  UpdateLayer / LayerChanged: %d\n", layerRebuilds);

    // The layer manager writes layer 0 back with 32 strips, 3 of them changed.
    sNVLayerBank* table = driver->GetLayerTable(0);
    // The strips lie near the start, in the middle and at the very end, so a comparison that
    // stopped early would miss some.
    for (UBYTE strip : {UBYTE(4), UBYTE(17), UBYTE(31)}) {
        table->strips[strip].type = cLayerRecipient::STRIP_DCA;
        table->strips[strip].index = UBYTE(strip % 8);
    }
    // Cleared before SetLayer, so a message sent directly from there would be counted along with
    // those of the tick.
    link.total = 0;
    driver->SetLayer(0, kNVLayerStrips, *table);
    const std::uint64_t before = cAllocationCounter::Allocations();
    const auto start = tBenchClock::now();
    system->SendLocalMessage(tick1, nullptr);
    const double tickSeconds = SecondsSince(start);
    const std::uint64_t allocations = cAllocationCounter::Allocations() - before;
    const int sent = link.total;
    // The second tick must send nothing: a strip that has been sent may not stay marked as
    // different.
    system->SendLocalMessage(tick1, nullptr);
    const int sentAgain = link.total - sent;
    if (sent != kDifferences || sentAgain != 0)
        ok = false;
    std::printf("32-strip SetLayer with %d differences:\n", int(kDifferences));
    std::printf("  messages sent by the tick: %d (next tick: %d)\n", sent, sentAgain);
    std::printf("  tick time:                 %.1f us, %llu heap allocations (%s)\n", tickSeconds * 1e6,
        static_cast<unsigned long long>(allocations), cAllocationCounter::Scope());

    std::printf("log lines:                   %d\n", cLogCounter::Count());
    if (cLogCounter::Count() != 0) {
        std::printf("first log line: %s\n", cLogCounter::FirstLine());
        ok = false;
    }
    {
        // The driver goes under the lock, as it was made, and while the system and the application
        // still exist.
        cBrioSystemLocker lock;
        driver.reset();
    }
    // The link is a local declared after the system and is destroyed first, so the pointer to it
    // has to be withdrawn here.
    SetUnitLink(nullptr);
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
