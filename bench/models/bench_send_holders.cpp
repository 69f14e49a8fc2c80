// Every strip's send holder and every matrix's source holder of the TZ-L template
// answering a mixer-configuration change, on the offline console system: changes that
// keep the mix counts (the stereo pairing of the first auxes, on and off) against
// changes of the aux count (between four and six groups of the twelve mixes), in the
// same run, timed from the write to the channel manager's recall. Counts the send and
// source packages made and deleted by each kind of change: one that keeps the counts
// must make and delete none (exit 1 otherwise).
#include "BenchOptions.h"
#include "LogCounter.h"
#include "OfflineChannels.h"

#include "channels/strips/AudioChannel.h"
#include "channels/strips/MixChannel.h"
#include "processing/MatrixSourceDriverHolder.h"
#include "processing/RoutingChannelSendDriverHolder.h"
#include "processing/StripHolderFactory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QObject>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The packages of every holder, each watched once for its deletion.
class cPackageCensus
{
public:
    explicit cPackageCensus(cChannelManager& manager)
        : mManager(manager)
    {}

    // Takes the holders' packages as they are now; returns how many were not there at
    // the last count.
    int Count()
    {
        int made = 0;
        QList<cRoutingDriverPackage*> all;
        for (int index = 0; index < 256; ++index) {
            cAudioChannel* channel = mManager.GetAudioChannel(index);
            if (!channel)
                continue;
            if (auto* sends = qobject_cast<cRoutingChannelSendDriverHolder*>(channel->sends())) {
                for (auto* list : {sends->lrSendList(), sends->mixSendList(), sends->fxSendList(),
                         sends->matrixSendList(), sends->allSendList()})
                    all += list->toList();
            }
            if (auto* matrix = qobject_cast<cMatrixChannel*>(channel)) {
                if (auto* sources = qobject_cast<cMatrixSourceDriverHolder*>(matrix->sources())) {
                    all += sources->matrixSourceList()->toList();
                    if (sources->matrixMainLR())
                        all.append(sources->matrixMainLR());
                }
            }
        }
        for (cRoutingDriverPackage* package : all) {
            if (!package || mWatched.contains(package))
                continue;
            mWatched.insert(package, true);
            ++made;
            QObject::connect(package, &QObject::destroyed, [this, package] {
                mWatched.remove(package);
                ++mDeleted;
            });
        }
        return made;
    }
    int Deleted() const { return mDeleted; }
    int Alive() const { return int(mWatched.size()); }

private:
    cChannelManager& mManager;
    QHash<cRoutingDriverPackage*, bool> mWatched;
    int mDeleted = 0;
};

// Writes one mixer configuration value and waits for the channel manager's recall.
double TimeChange(cOfflineChannels& offline, UBYTE param, ULONG value, bool& answered)
{
    int recalled = 0;
    const QMetaObject::Connection connection =
        QObject::connect(&offline.Manager(), &cChannelManager::recalledSignal, [&recalled] { ++recalled; });
    const auto start = tBenchClock::now();
    offline.SendConfig(param, value);
    while (recalled == 0 && SecondsSince(start) < 5.0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    // The lists let go of their packages with deleteLater, which the program's event loop
    // runs at once; here the bench runs them, inside the change's time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double seconds = SecondsSince(start);
    QObject::disconnect(connection);
    answered = recalled > 0;
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_send_holders", argc, argv, scale))
        return 2;
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    cLogCounter logs;

    cChannelManager::SetHolderFactory(cStripHolderFactory::Instance());
    auto offline = std::make_unique<cOfflineChannels>();
    cChannelManager::SetHolderFactory(nullptr);

    // Six groups (six auxes) to begin with, as the changes below return to.
    bool answered = false;
    TimeChange(*offline, 12, 6, answered);
    if (!answered) {
        std::fprintf(stderr, "bench_send_holders: no recall after the first configuration\n");
        return 2;
    }
    cPackageCensus census(offline->Manager());
    const int packages = census.Count();
    if (packages == 0) {
        std::fprintf(stderr, "bench_send_holders: no send or source packages\n");
        return 2;
    }

    const int changes = std::max(10, int(100 * scale));
    // Kept counts: the first auxes paired and unpaired.
    double keptSeconds = 0;
    int keptMade = 0;
    const int deletedBefore = census.Deleted();
    bool allAnswered = true;
    for (int i = 0; i < changes; ++i) {
        keptSeconds += TimeChange(*offline, 14, i % 2 ? 0x0 : 0x1, answered);
        allAnswered = allAnswered && answered;
        keptMade += census.Count();
    }
    const int keptDeleted = census.Deleted() - deletedBefore;
    TimeChange(*offline, 14, 0x0, answered);

    // Changed counts: four groups (eight auxes) and back to six.
    double changedSeconds = 0;
    int changedMade = 0;
    const int deletedBeforeChanged = census.Deleted();
    for (int i = 0; i < changes; ++i) {
        changedSeconds += TimeChange(*offline, 12, i % 2 ? 6 : 4, answered);
        allAnswered = allAnswered && answered;
        changedMade += census.Count();
    }
    const int changedDeleted = census.Deleted() - deletedBeforeChanged;

    const double perKept = keptSeconds / changes;
    const double perChanged = changedSeconds / changes;
    std::printf("%d send and source packages in the holders of the TZ-L template\n", packages);
    std::printf("%d changes keeping the counts, then %d changing the aux count\n", changes, changes);
    std::printf("kept counts: %.1f us each, %d packages made, %d deleted\n", perKept * 1e6, keptMade, keptDeleted);
    std::printf("changed counts: %.1f us each, %d packages made, %d deleted (%.1f each a change)\n",
        perChanged * 1e6, changedMade, changedDeleted, double(changedMade) / changes);
    std::printf("ratio changed / kept: %.2f\n", perKept > 0 ? perChanged / perKept : 0.0);
    std::printf("log lines: %d%s%s\n", cLogCounter::Count(), cLogCounter::Count() ? ", first: " : "",
        cLogCounter::Count() ? cLogCounter::FirstLine() : "");
    // Every package a rebuild made replaces one it deleted.
    const bool ok = allAnswered && keptMade == 0 && keptDeleted == 0 && changedMade > 0
        && changedDeleted == changedMade && census.Alive() == packages;
    offline.reset();
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
