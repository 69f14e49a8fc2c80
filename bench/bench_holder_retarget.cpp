// Re-targeting the selected channel's holder: with the holder built, 1,000 selections
// alternating input 1 <-> input 2 on the GUI thread, timed per switch, against the same
// number of alternations DCA 1 <-> DCA 2 (a selection that does not reach the holder),
// measured in the same run. Checks that no holder cell, parameter driver property or
// driver list announces a change while switching (exit 1 otherwise).
#include "BenchOptions.h"
#include "LogCounter.h"

#include "channels/ChannelManager.h"
#include "channels/SelectionManager.h"
#include "core/system/BrioSystem.h"
#include "link/ProtocolSystemFactory.h"
#include "processing/SelectedAudioChannelDriverHolder.h"

#include <QAbstractItemModel>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>

namespace {

// Connects one counting lambda per listed signal, all adding to the same counter. The lambdas hold
// the counter by reference and the connections have no context object, so they last as long as the
// sender: the counter must outlive the object or at least its last signal.
template <class tObject>
void CountSignals(tObject* object, std::initializer_list<void (tObject::*)()> signalList, long& counter)
{
    for (auto signal : signalList)
        QObject::connect(object, signal, [&counter] { ++counter; });
}

// Counts changes to which rows exist: insertions, removals and full resets. A list that keeps its
// drivers and only re-targets them raises none of these.
void CountListChanges(QAbstractItemModel* list, long& counter)
{
    QObject::connect(list, &QAbstractItemModel::rowsInserted, [&counter] { ++counter; });
    QObject::connect(list, &QAbstractItemModel::rowsRemoved, [&counter] { ++counter; });
    QObject::connect(list, &QAbstractItemModel::modelReset, [&counter] { ++counter; });
}

// Even steps select second and odd steps select first, so an even number of switches ends on first
// and an odd number on second.
double TimeAlternation(cSelectionManager* selection, cChannel* first, cChannel* second, int switches)
{
    const auto start = tBenchClock::now();
    for (int i = 0; i < switches; ++i)
        selection->setChannel(i % 2 ? first : second);
    return SecondsSince(start);
}

} // namespace

// Builds the system, the channel manager and the holder, warms up, attaches the counters and only
// then times the two alternations. Exit code 2 means the setup failed, 1 that a check failed.
int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_holder_retarget", argc, argv, scale))
        return 2;
    // QCoreApplication keeps a reference to this count, so it has to live as long as app. The
    // value 1 shows Qt the program name only, not the bench's own arguments.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    cLogCounter logs;

    std::unique_ptr<cBrioSystem> system(CreateProtocolSystem());
    // The factory has to be in place before the channel manager is constructed, and it is cleared
    // straight afterwards so that it applies to this construction alone.
    cSelectionManager::SetHolderFactory(cSelectedAudioChannelDriverHolder::Factory());
    auto manager = std::make_unique<cChannelManager>(system->BoxInfo(), nullptr);
    cSelectionManager::SetHolderFactory({});
    cSelectionManager* selection = manager->selected();
    // The cast yields null if the selection has no holder or one of another class; the check below
    // catches both before anything is dereferenced.
    auto* holder = qobject_cast<cSelectedAudioChannelDriverHolder*>(selection->channelDrivers());
    cChannel* input1 = manager->GetAudioChannel(0);
    cChannel* input2 = manager->GetAudioChannel(1);
    cChannel* dca1 = manager->dcaChannels()->at(0);
    cChannel* dca2 = manager->dcaChannels()->at(1);
    if (!holder || !holder->peqDriverHolder() || !input1 || !input2 || !dca1 || !dca2) {
        std::fprintf(stderr, "bench_holder_retarget: no holder or strips\n");
        return 2;
    }
    // At least 30 switches: a scale of 0.01 would give 10.
    const int switches = std::max(30, int(1000 * scale));
    // Warm-up: both inputs once.
    selection->setChannel(input1);
    selection->setChannel(input2);

    // The counters are connected after the warm-up, so signals from the first selections are not
    // counted.
    long notifies = 0;
    long holderSignals = 0;
    using tHolder = cSelectedAudioChannelDriverHolder;
    CountSignals<tHolder>(holder,
        {&tHolder::preampDriverHolderChanged, &tHolder::compDriverHolderChanged, &tHolder::gateDriverHolderChanged,
            &tHolder::geqDriverHolderChanged, &tHolder::peqDriverHolderChanged, &tHolder::hpfDriverHolderChanged,
            &tHolder::ammSideChainDriverHolderChanged, &tHolder::insertDriverHolderChanged,
            &tHolder::fxDriverHolderChanged, &tHolder::preampModelDriverHolderChanged,
            &tHolder::routingSettingsDriverHolderChanged},
        holderSignals);
    // The signals and lists watched below belong to this one object. Were the holder to swap it
    // for another, peqDriverHolderChanged would add to holderSignals.
    cPEQDriverHolder* peq = holder->peqDriverHolder();
    CountSignals<cPEQDriverHolder>(peq,
        {&cPEQDriverHolder::hpfFreqDriverChanged, &cPEQDriverHolder::hpfInDriverChanged,
            &cPEQDriverHolder::hasHPFChanged, &cPEQDriverHolder::lfSliderTranslatorChanged,
            &cPEQDriverHolder::hfSliderTranslatorChanged},
        notifies);
    // The casts give the braced list a single element type, which the range-based for needs to
    // deduce it.
    for (QAbstractItemModel* list :
        {static_cast<QAbstractItemModel*>(peq->gainDrivers()), static_cast<QAbstractItemModel*>(peq->freqDrivers()),
            static_cast<QAbstractItemModel*>(peq->widthDrivers()),
            static_cast<QAbstractItemModel*>(peq->typeDrivers())})
        CountListChanges(list, notifies);
    long holderReplaced = 0;
    QObject::connect(selection, &cSelectionManager::channelDriversChanged, [&holderReplaced] { ++holderReplaced; });

    const double inputSeconds = TimeAlternation(selection, input1, input2, switches);
    // Reads the channel while an input is still the last selection, to prove that the switches
    // really reached the drivers. Either input is accepted because the last one depends on the
    // count: 1000 switches end on input 1, 31 on input 2.
    const bool bound = peq->gainDrivers()->at(0)->Channel() == UBYTE(input1->channelIndex())
        || peq->gainDrivers()->at(0)->Channel() == UBYTE(input2->channelIndex());
    const double dcaSeconds = TimeAlternation(selection, dca1, dca2, switches);

    const double perInput = inputSeconds / switches;
    const double perDca = dcaSeconds / switches;
    std::printf("%d selections alternating input 1 <-> input 2, then DCA 1 <-> DCA 2\n", switches);
    std::printf("input switch: %.1f us each; DCA switch: %.1f us each\n", perInput * 1e6, perDca * 1e6);
    std::printf("ratio input / DCA: %.2f\n", perDca > 0 ? perInput / perDca : 0.0);
    std::printf("notify signals per input switch: parameter drivers and lists %.2f, holder cells %.2f, "
                "holder replaced %ld\n",
        double(notifies) / switches, double(holderSignals) / switches, holderReplaced);
    // Log lines are reported here but, like the timings, do not affect the result.
    std::printf("log lines: %d%s%s\n", cLogCounter::Count(), cLogCounter::Count() ? ", first: " : "",
        cLogCounter::Count() ? cLogCounter::FirstLine() : "");
    // The counters span both alternations, so a single signal from the input run or the DCA run
    // fails the bench.
    const bool ok = notifies == 0 && holderSignals == 0 && holderReplaced == 0 && bound;
    // Destroyed explicitly while the counters still exist, since they were declared later and
    // would otherwise go out of scope first. The manager goes before the system whose BoxInfo it
    // was given.
    manager.reset();
    system.reset();
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
