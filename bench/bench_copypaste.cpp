// Offline copy, paste and reset: the console system with the copy/paste/reset
// responder and the gang manager's filtered responder plays the console's part. An
// input channel is copied once; then its PEQ is pasted onto another input, and that
// input's gate is reset to the template, again and again, once on a channel in no
// gang and once on a member of a gang of three, whose two other members follow.
// Every request copies the live state into the staging state once and packs one
// channel; none may allocate (the data message holds the largest payload from the
// start).

#include "AllocationCounter.h"
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "link/ProtocolSystemFactory.h"
#include "mirror/scenes/CopyPasteResetRecipient.h"
#include "mirror/responders/CopyPasteResetResponder.h"
#include "mirror/responders/GangManagerFilteredResponder.h"
#include "mirror/mixing/GangManagerRecipient.h"
#include "mirror/responders/TZMessageResponder.h"
#include "state/live/LiveState.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRounds = 5;
constexpr UBYTE kSource = 2;
constexpr UBYTE kLoneTarget = 20;
constexpr UBYTE kGangTarget = 10; // with 11 and 12 in gang 0, PEQ and gate linked

// The copy/paste driver: sends requests and counts the answers that say ok.
class cDriver final : public cBrioObject
{
public:
    cDriver()
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
        , mRequest(kParamMessageLength, Ov_MT_PARAM)
    {
        mRequest.Clear();
        mRequest[PARAM_BYTE_DEST_AGAIN] = DEST_COPYPASTERESET;
        mRequest[PARAM_BYTE_DEST] = DEST_COPYPASTERESET;
    }
    void EntrypointMessage(cBrioMessage& message) override
    {
        ++mAnswers;
        mOk += message[PARAM_BYTE_MIX] ? 1 : 0;
    }
    void Request(UBYTE param, UBYTE kind, UWORD index)
    {
        mRequest[PARAM_BYTE_PARAM] = param;
        mRequest[PARAM_BYTE_CHANNEL] = kind;
        mRequest.WriteUWORD(PARAM_BYTE_VALUE_LO, index);
        SendMessage(mRequest);
    }
    std::uint64_t mAnswers = 0;
    std::uint64_t mOk = 0;

private:
    cBrioMessage mRequest;
};

// Counts the member copies that reach destination 0.
class cCounter final : public cBrioObject
{
public:
    cCounter()
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
    {}
    void EntrypointMessage(cBrioMessage&) override { ++mCount; }
    std::uint64_t mCount = 0;
};

struct sRow
{
    const char* label;
    UBYTE param;
    UBYTE kind;
    UBYTE target;
    double best = 1e30; // microseconds per request, best round
};

template <typename tRequest> double MicrosecondsPerRequest(std::uint64_t iterations, tRequest request)
{
    const auto start = tBenchClock::now();
    for (std::uint64_t i = 0; i < iterations; ++i)
        request();
    return SecondsSince(start) * 1e6 / double(iterations);
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_copypaste", argc, argv, scale))
        return 2;

    QCoreApplication app(argc, argv);
    cLogCounter logs;
    std::unique_ptr<cBrioSystem> system(CreateProtocolSystem());
    {
        cBrioSystemLocker lock;
        auto* chain = new cTZMessageResponder;
        chain->AddResponder(new cCopyPasteResetResponder);
        chain->AddFilteredResponder(new cGangManagerFilteredResponder);
        system->SetResponderChain(chain);
    }
    sNVData& state = system->GetLiveState()->State();
    for (UBYTE c : {kGangTarget, UBYTE(kGangTarget + 1), UBYTE(kGangTarget + 2)})
        state.channels[c].gangIndex = 0;
    state.gangs[0].value = (1u << GANG_LINK_PEQ) | (1u << GANG_LINK_GATE);
    auto* gangs = dynamic_cast<cGangManagerRecipient*>(system->GetRecipient(DEST_GANG_MANAGER));
    if (!gangs) {
        std::fprintf(stderr, "bench_copypaste: the console system has no gang manager\n");
        return 2;
    }
    gangs->RebuildGangTable();

    cDriver driver;
    cCounter memberCopies;
    for (UBYTE p : {PARAM_CPR_COPY_ANSWER, PARAM_CPR_PASTE_ANSWER, PARAM_CPR_RESET_ANSWER})
        system->AddToAllChannelInformList(&driver, DEST_COPYPASTERESET, p);
    system->AddToAllChannelInformList(&memberCopies, DEST_REGISTRY, PARAM_BASE_GANG);
    driver.Request(PARAM_CPR_COPY, CPR_TYPE_IPCHANNEL, kSource);
    const bool copied = driver.mOk == 1;

    sRow rows[] = {
        {"paste input as PEQ, no gang", PARAM_CPR_PASTE, CPR_TYPE_PEQ, kLoneTarget},
        {"reset gate, no gang", PARAM_CPR_RESET, CPR_TYPE_GATE, kLoneTarget},
        {"paste input as PEQ, gang of 3", PARAM_CPR_PASTE, CPR_TYPE_PEQ, kGangTarget},
        {"reset gate, gang of 3", PARAM_CPR_RESET, CPR_TYPE_GATE, kGangTarget},
    };
    const std::uint64_t iterations = std::max<std::uint64_t>(100, std::llround(20'000 * scale));

    // One warm-up request of each kind, then the counted rounds.
    for (const sRow& row : rows)
        driver.Request(row.param, row.kind, row.target);
    driver.mAnswers = driver.mOk = memberCopies.mCount = 0;
    const std::uint64_t allocationsBefore = cAllocationCounter::Allocations();
    cAllocationCounter::Arm();
    for (int round = 0; round < kRounds; ++round) {
        for (sRow& row : rows) {
            row.best = std::min(row.best,
                MicrosecondsPerRequest(iterations, [&] { driver.Request(row.param, row.kind, row.target); }));
        }
    }
    cAllocationCounter::Disarm();
    const std::uint64_t allocations = cAllocationCounter::Allocations() - allocationsBefore;
    const std::uint64_t requests = std::uint64_t(kRounds) * iterations * std::size(rows);
    const std::uint64_t expectedCopies = std::uint64_t(kRounds) * iterations * 2 * 2; // two gang rows, two members

    std::printf("bench_copypaste: offline paste and reset of a channel on the TZ-L template (%llu requests of each "
                "kind per round, best of %d rounds)\n",
        static_cast<unsigned long long>(iterations), kRounds);
    for (const sRow& row : rows)
        std::printf("  %-32s %9.2f us per request\n", row.label, row.best);
    std::printf("  answers:           %llu of %llu requests, %llu ok\n", static_cast<unsigned long long>(driver.mAnswers),
        static_cast<unsigned long long>(requests), static_cast<unsigned long long>(driver.mOk));
    std::printf("  gang member copies: %llu (expected %llu)\n", static_cast<unsigned long long>(memberCopies.mCount),
        static_cast<unsigned long long>(expectedCopies));
    std::printf("  heap allocations:  %llu in all, %.4f per request (counting %s)\n",
        static_cast<unsigned long long>(allocations), double(allocations) / double(requests),
        cAllocationCounter::Scope());
    std::printf("  log lines:         %d\n", cLogCounter::Count());
    if (allocations)
        cAllocationCounter::PrintCallers(stdout);
    if (cLogCounter::Count())
        std::printf("    first: %s\n", cLogCounter::FirstLine());

    const bool answered = copied && driver.mAnswers == requests && driver.mOk == requests;
    const bool pass = answered && memberCopies.mCount == expectedCopies && allocations == 0 && cLogCounter::Count() == 0;
    std::printf("  result:            %s\n",
        pass ? "PASS (every request answered ok, no allocation per request)"
             : (allocations ? "FAIL (requests allocate)" : "FAIL (missing answers, member copies or log lines)"));
    return pass ? 0 : 1;
}
