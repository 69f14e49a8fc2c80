// The indicator status message: the PAFL and soft-key LED driver on the console
// system as the program builds it, fed the same status message again and again.
// An unchanged message must raise no signal, touch no proxy and allocate nothing.
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "drivers/surface/QtGlobalFlashTimer.h"
#include "link/ProtocolSystemFactory.h"
#include "models/QtPaflSoftKeyLedDriver.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

// DCAs 0 and 5 on, channels steady, short- and long-flashing in several groups,
// every soft key lit.
cBrioMessage StatusMessage()
{
    // Clear comes before the writes below, since the bytes they leave out, such as 19 to 35, keep
    // what it put there.
    cBrioMessage message(100, Ov_MT_LED_STATE);
    message.mLongForm = 1;
    message.Clear();
    message[0] = 0x21;
    // Both patterns stay inside one byte: the first runs through 0x11, 0x22, 0x44 and 0x88, the
    // second ends at 0x60. Group 5, for example, gets 0x22 in byte 9 and 0x60 in byte 41.
    for (ULONG g = 0; g < 15; ++g) {
        message[4 + g] = UBYTE(0x11 << (g % 4));
        message[36 + g] = UBYTE(0x03 << (g % 6));
    }
    // The 32 keys take bytes 68 to 99, the end of the 100 the message is made with, so more keys
    // would need a longer message.
    for (ULONG k = 0; k < 32; ++k)
        message[68 + k] = UBYTE(k % 8);
    return message;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_status_message", argc, argv, scale))
        return 2;
    // Qt sees the program name alone, not the benchmark's options. QCoreApplication keeps a
    // reference to this int, so it must outlive app.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    cLogCounter logs;
    std::unique_ptr<cBrioSystem> system(CreateProtocolSystem());
    cQtGlobalFlashTimer flash;
    std::unique_ptr<cQtPaflSoftKeyLedDriver> driver;
    {
        cBrioSystemLocker lock;
        driver = std::make_unique<cQtPaflSoftKeyLedDriver>(0, 122, &flash);
    }

    // Every signal the driver and its proxies can raise.
    long signals = 0;
    // Connected without a receiver object, the lambda runs inside the emit itself, so signals
    // raised during SendLocalMessage are counted before it returns and no event loop has to run.
    auto count = [&signals] { ++signals; };
    QObject::connect(driver.get(), &cQtPaflSoftKeyLedDriver::PaflChangedSignal, count);
    QObject::connect(driver.get(), &cQtPaflSoftKeyLedDriver::DcaPaflChangedSignal, count);
    QObject::connect(driver.get(), &cQtPaflSoftKeyLedDriver::SoftKeyChangedSignal, count);
    for (iQtValueDriverInterface* proxy : driver->paflProxies()->toList())
        QObject::connect(proxy, &iQtValueDriverInterface::valueChanged, count);
    for (iQtValueDriverInterface* proxy : driver->dcaPaflProxies()->toList())
        QObject::connect(proxy, &iQtValueDriverInterface::valueChanged, count);
    for (cQtColorProxy* proxy : driver->softKeyColorProxies()->toList())
        QObject::connect(proxy, &cQtColorProxy::colorChanged, count);

    cBrioMessage message = StatusMessage();
    system->SendLocalMessage(message, nullptr);
    // The first send must raise something. Otherwise a driver that ignored the message would also
    // pass the zero-signal check below.
    const long first = signals;
    bool ok = first > 0;

    // At least one message is sent, because the time per message divides by this count: a scale of
    // 0.000001 gives int(0.2) = 0, which becomes 1.
    const int messages = int(200000 * scale) < 1 ? 1 : int(200000 * scale);
    signals = 0;
    // Read before the clock starts and again after it stops, so the counter's own cost stays out
    // of the time.
    const std::uint64_t before = cAllocationCounter::Allocations();
    const auto start = tBenchClock::now();
    for (int i = 0; i < messages; ++i)
        system->SendLocalMessage(message, nullptr);
    const double seconds = SecondsSince(start);
    const std::uint64_t allocations = cAllocationCounter::Allocations() - before;
    if (signals != 0 || allocations != 0)
        ok = false;

    std::printf("first status message:        %ld signals\n", first);
    std::printf("unchanged status messages:   %d\n", messages);
    std::printf("per message:                 %.1f ns (dispatch and driver)\n", seconds / messages * 1e9);
    std::printf("signals raised by them:      %ld\n", signals);
    std::printf("heap allocations in them:    %llu (%s)\n", static_cast<unsigned long long>(allocations),
        cAllocationCounter::Scope());
    std::printf("log lines:                   %d\n", cLogCounter::Count());
    if (cLogCounter::Count() != 0) {
        std::printf("first log line: %s\n", cLogCounter::FirstLine());
        ok = false;
    }
    {
        // The driver is destroyed under the system lock, as it was built, while the flash timer
        // and the system it uses still exist.
        cBrioSystemLocker lock;
        driver.reset();
    }
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
