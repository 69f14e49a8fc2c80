// Inform lists: one key with one subscriber is informed again and again, on a
// recipient whose other keys hold no subscriptions and on one whose other keys hold
// 10,000. The walk touches only the key's own list and its parameter's all-channel
// list, so the time per inform must be the same for both.

#include "AllocationCounter.h"
#include "BenchOptions.h"
#include "LogCounter.h"

#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/system/RecipientBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// 40 parameters of 256 channels make 10,240 keys, enough to give 9,000 subscribers a key each with
// the measured one left out.
constexpr std::size_t kParams = 40;
constexpr std::size_t kIndexes = 256;
constexpr UBYTE kParam = 12;
constexpr UWORD kIndex = 3;
constexpr UBYTE kQuietDestination = 7;
constexpr UBYTE kBusyDestination = 8;
constexpr int kOtherSubscriptions = 10'000;
constexpr int kRounds = 9;
constexpr double kMaxRatio = 2.0; // a walk that depended on the others would be hundreds of times slower

// Stands in for a real subscriber at the lowest cost, so the timings show the walk and not the
// work done by whoever is informed.
class cCountingSubscriber final : public cBrioObject
{
public:
    cCountingSubscriber()
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
    {}
    void EntrypointMessage(cBrioMessage&) override { ++mInformed; }
    // Plain integer, so a subscriber may only be informed from one thread; here every inform runs
    // on the main thread.
    std::uint64_t mInformed = 0;
};

// Like the recipients of the console: decodes the parameter message and informs
// the subscribers of its (parameter, channel) key.
class cChannelRecipient final : public cRecipientBase
{
public:
    cChannelRecipient()
        : cRecipientBase(nullptr, kParams, kIndexes)
    {}
    const char* GetName() const override { return "cChannelRecipient"; }
    // The dispatch row times this path: SendLocalMessage arrives here, the key is decoded from the
    // message bytes and InformList walks that key's subscribers. A message that does not decode
    // informs nobody, which the totals checked at the end of main would show.
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override
    {
        sParamChMixVal decoded;
        if (DeserialiseParamChMixVal(decoded, message))
            InformList(decoded.param, decoded.channel, message, sender);
    }
};

// 9,000 subscriptions on as many other keys, 500 on the neighbouring channel of the
// same parameter and 500 on the all-channel lists of other parameters.
void SubscribeOthers(cBrioSystem& system, std::vector<std::unique_ptr<cCountingSubscriber>>& others)
{
    // Counts candidate keys and not subscriptions: it runs one ahead of i once the measured key
    // has been passed over.
    std::size_t key = 0;
    for (int i = 0; i < kOtherSubscriptions; ++i) {
        auto& object = others.emplace_back(std::make_unique<cCountingSubscriber>());
        if (i < 9000) {
            UBYTE param;
            UWORD index;
            // The key number is split into parameter and channel, so 3,075 = 12 * 256 + 3 gives
            // the measured key (12, 3) and is skipped. The 9,000 subscribers therefore use keys 0
            // to 9,000 without 3,075. The last one is (35, 40), so the numbering does not wrap and
            // no key is used twice here.
            do {
                param = UBYTE(key / kIndexes % kParams);
                index = UWORD(key % kIndexes);
                ++key;
            } while (param == kParam && index == kIndex);
            system.AddToInformListAt(object.get(), kBusyDestination, param, index);
        } else if (i < 9500) {
            // Channel 4 of parameter 12 already got one subscriber from the grid above (key
            // 3,076), so this list ends with 501. It shows whether the walk strays to a
            // neighbouring channel.
            system.AddToInformListAt(object.get(), kBusyDestination, kParam, kIndex + 1);
        } else {
            // The remainder runs from 0 to 38, and moving 12 and above up by one gives 0 to 11 and
            // 13 to 39. Parameter 12 must be left out, because its all-channel list is part of the
            // measured walk: 9,528 % 39 is 12 and becomes 13.
            UBYTE param = UBYTE(i % (kParams - 1));
            if (param >= kParam)
                ++param;
            system.AddToAllChannelInformList(object.get(), kBusyDestination, param);
        }
    }
}

// The two messages differ only in the destination, which selects the recipient in
// SendLocalMessage. Both carry the measured key, so the quiet and the busy runs do the same
// decoding.
cBrioMessage MakeParamMessage(UBYTE destination)
{
    cBrioMessage message(kParamMessageLength, Ov_MT_PARAM);
    message[PARAM_BYTE_DEST_AGAIN] = 0;
    message[PARAM_BYTE_DEST] = destination;
    message[PARAM_BYTE_PARAM] = kParam;
    message[PARAM_BYTE_CHANNEL] = UBYTE(kIndex);
    message[PARAM_BYTE_MIX] = 0;
    message.WriteUWORD(PARAM_BYTE_VALUE_LO, 0x8000);
    return message;
}

// The callable is a template parameter and not a std::function, which keeps the cost of an
// indirect call out of a figure of a few nanoseconds. The loop itself is included. The count must
// not be zero, as it is the divisor.
template <typename tInform> double NanosecondsPerInform(std::uint64_t iterations, tInform inform)
{
    const auto start = tBenchClock::now();
    for (std::uint64_t i = 0; i < iterations; ++i)
        inform();
    return SecondsSince(start) * 1e9 / double(iterations);
}

// One printed line of results. The large starting values lose to the first measured round in
// std::min.
struct sRow
{
    const char* label;
    double quiet = 1e30; // best of the rounds, ns per inform
    double busy = 1e30;
    // Only a busy recipient that is slower raises this above 1; one that happens to be faster
    // gives less than 1 and still passes.
    double Ratio() const { return busy / quiet; }
};

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    // Exit code 2 means that the benchmark did not run, apart from 0 for pass and 1 for fail.
    if (!StartBench("bench_inform", argc, argv, scale))
        return 2;

    cLogCounter logs;
    cBrioSystem system(nullptr);
    auto* quiet = new cChannelRecipient; // both owned by the system from here on
    auto* busy = new cChannelRecipient;
    system.SetRecipient(kQuietDestination, quiet);
    system.SetRecipient(kBusyDestination, busy);

    // The subscribers are declared after the system, so they are destroyed before it, while it and
    // its recipients still exist.
    cCountingSubscriber quietTarget;
    cCountingSubscriber busyTarget;
    system.AddToInformListAt(&quietTarget, kQuietDestination, kParam, kIndex);
    system.AddToInformListAt(&busyTarget, kBusyDestination, kParam, kIndex);
    std::vector<std::unique_ptr<cCountingSubscriber>> others;
    others.reserve(kOtherSubscriptions);
    SubscribeOthers(system, others);

    // Adds up every list of the busy recipient. The sum must be 10,001, the others plus the one
    // target; otherwise the comparison would run against a recipient that is not as full as
    // claimed.
    std::size_t busyTotal = 0;
    for (std::size_t p = 0; p < kParams; ++p) {
        busyTotal += busy->AllChannelInformListSize(UBYTE(p));
        for (std::size_t i = 0; i < kIndexes; ++i)
            busyTotal += busy->InformListSize(UBYTE(p), UWORD(i));
    }

    cBrioMessage quietMessage = MakeParamMessage(kQuietDestination);
    cBrioMessage busyMessage = MakeParamMessage(kBusyDestination);
    // At least 1,000 iterations, so that a tiny scale still gives a usable time: a scale of 0.0001
    // would otherwise leave 300. The template argument is spelled out because std::llround returns
    // long long.
    const std::uint64_t directIterations = std::max<std::uint64_t>(1000, std::llround(3'000'000 * scale));
    const std::uint64_t dispatchIterations = std::max<std::uint64_t>(1000, std::llround(1'200'000 * scale));

    sRow direct {"InformList (parameter, channel)"};
    sRow dispatch {"SendLocalMessage -> recipient -> InformList"};
    const std::uint64_t allocationsBefore = cAllocationCounter::Allocations();
    cAllocationCounter::Arm();
    // Rounds alternate between the two recipients; the best round of each counts.
    for (int round = 0; round < kRounds; ++round) {
        // The direct row calls InformList with the key already known, so it leaves out the
        // dispatch and the decoding that the other row includes.
        direct.quiet = std::min(direct.quiet,
            NanosecondsPerInform(directIterations, [&] { quiet->InformList(kParam, kIndex, quietMessage, nullptr); }));
        direct.busy = std::min(direct.busy,
            NanosecondsPerInform(directIterations, [&] { busy->InformList(kParam, kIndex, busyMessage, nullptr); }));
        dispatch.quiet = std::min(dispatch.quiet,
            NanosecondsPerInform(dispatchIterations, [&] { system.SendLocalMessage(quietMessage, nullptr); }));
        dispatch.busy = std::min(dispatch.busy,
            NanosecondsPerInform(dispatchIterations, [&] { system.SendLocalMessage(busyMessage, nullptr); }));
    }
    cAllocationCounter::Disarm();
    // Taken before any result is printed, so allocations made by printf do not count.
    const std::uint64_t allocations = cAllocationCounter::Allocations() - allocationsBefore;

    // Each target is informed by both rows in every round; at scale 1 that is 9 * (3,000,000 +
    // 1,200,000) = 37,800,000.
    const std::uint64_t expected = kRounds * (directIterations + dispatchIterations);
    std::uint64_t othersInformed = 0;
    for (const auto& object : others)
        othersInformed += object->mInformed;
    // The times only mean something if every inform reached its target and nobody else. A count on
    // another subscriber would mean that the walk had entered a neighbouring channel or the
    // all-channel list of another parameter.
    const bool informedOk = quietTarget.mInformed == expected && busyTarget.mInformed == expected && othersInformed == 0
        && busyTotal == std::size_t(kOtherSubscriptions) + 1;

    std::printf("bench_inform: one key (parameter %d, channel %d) with 1 subscriber; the recipient's other keys hold "
                "0 or %d subscriptions\n",
        kParam, kIndex, kOtherSubscriptions);
    std::printf("  recipient:         %zu parameters x %zu channels; the busy one holds %zu subscriptions in all\n",
        kParams, kIndexes, busyTotal);
    std::printf("  others:            9000 on as many other keys, 500 on channel %d of the same parameter, 500 on "
                "all-channel lists of other parameters\n",
        kIndex + 1);
    std::printf("  time per inform (best of %d rounds)            0 others   %d others   ratio\n", kRounds,
        kOtherSubscriptions);
    bool flat = true;
    for (const sRow* row : {&direct, &dispatch}) {
        std::printf("  %-45s %8.2f ns  %9.2f ns   %5.2f\n", row->label, row->quiet, row->busy, row->Ratio());
        // Assigned after the row is printed, so a failed first row does not keep the second from
        // being shown.
        flat = flat && row->Ratio() <= kMaxRatio;
    }
    std::printf("  informs:           %llu per target subscriber (expected %llu), %llu to other subscribers "
                "(expected 0)\n",
        static_cast<unsigned long long>(busyTarget.mInformed), static_cast<unsigned long long>(expected),
        static_cast<unsigned long long>(othersInformed));
    std::printf("  heap allocations:  %llu during the informs (counting %s)\n",
        static_cast<unsigned long long>(allocations), cAllocationCounter::Scope());
    std::printf("  log lines:         %d\n", cLogCounter::Count());
    if (allocations)
        cAllocationCounter::PrintCallers(stdout);
    if (cLogCounter::Count())
        std::printf("    first: %s\n", cLogCounter::FirstLine());

    // Timing alone is not enough: a wrong count, an allocation or a log line fails the run too.
    // The reason is added to the FAIL line only for the timing; the others can be read from the
    // figures above it.
    const bool pass = informedOk && flat && allocations == 0 && cLogCounter::Count() == 0;
    if (pass)
        std::printf("  result:            PASS (the time per inform does not grow with the other subscriptions)\n");
    else
        std::printf("  result:            FAIL%s\n", flat ? "" : " (the time per inform grows with the others)");
    return pass ? 0 : 1;
}
