// All-on/off and all-pre/post drivers under a burst: four aggregate drivers of one
// mix (all on, all off, all pre, all post) take one parameter-13 message per channel,
// 122 in all, as the console reports a mix-wide assign; every message re-runs each
// driver's scan over the 122 channels. Then the same through the offline mixer
// stand-in: one press of all on, answered with a message per assignable channel.
// Target: the whole burst below 5 ms.
#include "BenchMessages.h"
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "drivers/routing/QtAllOnOffDriver.h"
#include "link/ProtocolSystemFactory.h"
#include "state/records/ChannelTable.h"
#include "state/live/LiveState.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

constexpr unsigned kChannels = 122;
constexpr double kTargetSeconds = 5e-3;

UBYTE FirstAux()
{
    for (unsigned c = 72; c < kChannels; ++c) {
        if (GetChannelType(c) == CH_TYPE_AUX)
            return UBYTE(c - 72);
    }
    return 0;
}

// Counts the value changes each driver announces.
struct sCounts
{
    int on = 0, off = 0;
};

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_all_on_off", argc, argv, scale))
        return 2;
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    cLogCounter logs;
    std::unique_ptr<cBrioSystem> system(CreateProtocolSystem());
    sNVData& state = system->GetLiveState()->State();
    cBenchCountingLink link;
    SetUnitLink(&link);
    const UBYTE mix = FirstAux();
    std::unique_ptr<cQtAllOnOffDriver> allOn, allOff;
    std::unique_ptr<cQtAllPrePostDriver> allPre, allPost;
    {
        cBrioSystemLocker lock;
        allOn = std::make_unique<cQtAllOnOffDriver>(mix, true);
        allOff = std::make_unique<cQtAllOnOffDriver>(mix, false);
        allPre = std::make_unique<cQtAllPrePostDriver>(mix, true);
        allPost = std::make_unique<cQtAllPrePostDriver>(mix, false);
    }
    // Start from every send of the mix unassigned: all on 0, all off 1.
    auto unassignAll = [&] {
        for (unsigned c = 0; c < kChannels; ++c)
            state.sends[c][mix].flags &= UBYTE(~0x02);
        cBrioSystemLocker lock;
        allOn->UpdateAggregate();
        allOff->UpdateAggregate();
    };
    unassignAll();
    sCounts counts;
    QObject::connect(allOn.get(), &iQtValueDriverInterface::valueChanged, [&] { ++counts.on; });
    QObject::connect(allOff.get(), &iQtValueDriverInterface::valueChanged, [&] { ++counts.off; });

    // The console's answer: every channel's send to the mix assigned, one message each.
    cBrioMessage report(kParamMessageLength, Ov_MT_PARAM);
    report.Clear();
    report[PARAM_BYTE_DEST_AGAIN] = DEST_MIXER;
    report[PARAM_BYTE_DEST] = DEST_MIXER;
    report[PARAM_BYTE_PARAM] = 13;
    report[PARAM_BYTE_MIX] = mix;
    const int rounds = int(20 * scale) < 1 ? 1 : int(20 * scale);
    double best = 1e9;
    double worst = 0;
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        const UBYTE assign = UBYTE((round % 2) == 0 ? 1 : 0);
        const auto start = tBenchClock::now();
        for (unsigned c = 0; c < kChannels; ++c) {
            report[PARAM_BYTE_CHANNEL] = UBYTE(c);
            report[PARAM_BYTE_VALUE_LO] = assign;
            system->SendLocalMessage(report, nullptr);
        }
        const double seconds = SecondsSince(start);
        best = seconds < best ? seconds : best;
        worst = seconds > worst ? seconds : worst;
        if (allOn->value() != assign || allOff->value() != UWORD(assign ^ 1))
            ok = false;
    }
    const sCounts burstCounts = counts;

    // One press through the offline stand-in: the tick sends the command, the stand-in
    // applies it and reports each assignable channel.
    unassignAll();
    counts = {};
    allOn->setValue(1);
    cBrioMessage tick1 = BenchTickMessage(PARAM_BASE_TICK_SCAN_1);
    const auto pressStart = tBenchClock::now();
    system->SendLocalMessage(tick1, nullptr);
    const double press = SecondsSince(pressStart);
    if (allOn->value() != 1 || allOff->value() != 0 || counts.on != 1 || counts.off != 1)
        ok = false;
    if (worst > kTargetSeconds || press > kTargetSeconds)
        ok = false;

    std::printf("mix %d, four aggregate drivers, %u parameter-13 messages a burst\n", int(mix), kChannels);
    std::printf("burst:                       %.3f ms best, %.3f ms worst (%d bursts; target below 5 ms)\n", best * 1e3,
        worst * 1e3, rounds);
    std::printf("value changes in the bursts: all on %d, all off %d (one each a burst: %d)\n", burstCounts.on,
        burstCounts.off, rounds);
    std::printf("offline all-on press:        %.3f ms, messages to the console %d, changes on %d off %d\n", press * 1e3,
        link.total, counts.on, counts.off);
    std::printf("log lines:                   %d\n", cLogCounter::Count());
    if (burstCounts.on != rounds || burstCounts.off != rounds)
        ok = false;
    if (cLogCounter::Count() != 0) {
        std::printf("first log line: %s\n", cLogCounter::FirstLine());
        ok = false;
    }
    {
        cBrioSystemLocker lock;
        allOn.reset();
        allOff.reset();
        allPre.reset();
        allPost.reset();
    }
    SetUnitLink(nullptr);
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
