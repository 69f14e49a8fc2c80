// Parameter drivers at the tick: 1,000 drivers scanned on request take 10,000
// writes between two ticks; the tick must send exactly one message per driver
// whose value differs from its recipient's and none for the others. Then a tick
// over 1,000 requested but unchanged drivers: no message, no allocation.
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "drivers/values/ParamDriver.h"

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr UBYTE kDest = 7;
constexpr UBYTE kParam = 14;
constexpr int kDrivers = 1000;
constexpr int kChannels = 250;

// Holds one value per (channel, mix) of one parameter and informs its subscribers.
class cValueRecipient : public cRecipientBase
{
public:
    cValueRecipient()
        : cRecipientBase(nullptr, 40, 256)
        , mValues(256 * 4, 0)
    {}
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override
    {
        if (message[PARAM_BYTE_PARAM] == kParam && message[PARAM_BYTE_MIX] < 4)
            mValues[message[PARAM_BYTE_MIX] * 256u + message[PARAM_BYTE_CHANNEL]] = message.ReadUWORD(5);
        InformList(message[PARAM_BYTE_PARAM], message[PARAM_BYTE_CHANNEL], message, sender);
    }
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void**) const override
    {
        return param == kParam && mix < 4 && channel < 256 ? mValues[mix * 256u + channel] : 0;
    }

private:
    std::vector<UWORD> mValues;
};

// Counts what goes to the console, per driver address.
class cCountingLink : public iUnitLink
{
public:
    void SendMessageToUnit(const cBrioMessage& message) override
    {
        ++total;
        const int driver = message[PARAM_BYTE_MIX] * kChannels + message[PARAM_BYTE_CHANNEL];
        if (driver < kDrivers)
            ++perDriver[driver];
    }
    int total = 0;
    int perDriver[kDrivers] = {};
};

cBrioMessage tickMessage(UBYTE param)
{
    cBrioMessage tick(8, Ov_MT_PARAM);
    tick.Clear();
    tick.mLongForm = 1;
    tick[PARAM_BYTE_PARAM] = param;
    return tick;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_param_tick", argc, argv, scale))
        return 2;
    cLogCounter logs;
    cBrioSystem system(nullptr);
    system.SetRecipient(DEST_REGISTRY, &system);
    system.SetRecipient(DEST_SCENEMANAGER, new cRecipientBase(nullptr, 51, 300));
    auto* recipient = new cValueRecipient;
    system.SetRecipient(kDest, recipient);
    SetBrioSystem(&system);
    cCountingLink link;
    SetUnitLink(&link);
    cBrioMessage tick1 = tickMessage(PARAM_BASE_TICK_SCAN_1);

    // Send levels: four mixes of 250 channels; the recipient informs by channel, so
    // each driver takes only its own mix.
    std::vector<std::unique_ptr<cParamDriver>> drivers;
    for (int i = 0; i < kDrivers; ++i)
        drivers.push_back(std::make_unique<cParamDriver>(
            kParam, kDest, UBYTE(i % kChannels), UBYTE(i / kChannels), 255, true, true, BRIO_OBJ_SCAN_ON_REQUEST));

    const int rounds = int(5 * scale) < 1 ? 1 : int(5 * scale);
    bool ok = true;
    double bestChanged = 1e9;
    std::mt19937 random(7);
    for (int round = 0; round < rounds; ++round) {
        for (int w = 0; w < 10000; ++w) {
            const int i = int(random() % kDrivers);
            // A third of the writes put back the value the console holds.
            const UWORD console = UWORD(recipient->GetNVValueForParam(UWORD(i % kChannels), UBYTE(i / kChannels), kParam, nullptr));
            drivers[std::size_t(i)]->setValue(random() % 3 == 0 ? console : UWORD(random()));
        }
        std::vector<bool> differs(kDrivers);
        for (int i = 0; i < kDrivers; ++i)
            differs[std::size_t(i)] = drivers[std::size_t(i)]->value()
                != recipient->GetNVValueForParam(UWORD(i % kChannels), UBYTE(i / kChannels), kParam, nullptr);
        link = cCountingLink();
        const auto start = tBenchClock::now();
        system.SendLocalMessage(tick1, nullptr);
        const double seconds = SecondsSince(start);
        if (seconds < bestChanged)
            bestChanged = seconds;
        int expected = 0;
        for (int i = 0; i < kDrivers; ++i) {
            expected += differs[std::size_t(i)];
            if (link.perDriver[i] != (differs[std::size_t(i)] ? 1 : 0))
                ok = false;
        }
        if (link.total != expected)
            ok = false;
        if (round == 0)
            std::printf("writes between two ticks: 10000, drivers that differ: %d, messages: %d\n", expected, link.total);
    }

    // Requested but unchanged: one compare each, nothing sent, nothing allocated.
    for (auto& driver : drivers)
        driver->RequestScan();
    system.SendLocalMessage(tick1, nullptr); // warm-up: the request lists reach their size
    double bestUnchanged = 1e9;
    std::uint64_t allocations = 0;
    link = cCountingLink();
    for (int round = 0; round < rounds * 4; ++round) {
        for (auto& driver : drivers)
            driver->RequestScan();
        const std::uint64_t before = cAllocationCounter::Allocations();
        const auto start = tBenchClock::now();
        system.SendLocalMessage(tick1, nullptr);
        const double seconds = SecondsSince(start);
        allocations += cAllocationCounter::Allocations() - before;
        if (seconds < bestUnchanged)
            bestUnchanged = seconds;
    }
    if (link.total != 0 || allocations != 0)
        ok = false;

    std::printf("tick with changed drivers:   %.3f ms (best of %d)\n", bestChanged * 1e3, rounds);
    std::printf("tick over 1000 unchanged:    %.3f ms (best of %d), messages %d\n", bestUnchanged * 1e3, rounds * 4,
        link.total);
    std::printf("heap allocations in those ticks: %llu (%s)\n", static_cast<unsigned long long>(allocations),
        cAllocationCounter::Scope());
    std::printf("log lines:                   %d\n", cLogCounter::Count());
    if (cLogCounter::Count() != 0)
        ok = false;
    drivers.clear();
    SetUnitLink(nullptr);
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
