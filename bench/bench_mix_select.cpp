// Selecting a mix: every configured strip re-targets its level drivers and gets new
// assign, pre and pan drivers for the mix. 1,000 switches main LR -> mono aux ->
// stereo aux -> ... on the GUI thread, timed per SetSelectedMix, against the same
// number of re-selections of the mix already selected (the same work without a change
// of mix), measured in the same run. Checks that the level driver objects stay, that
// only assign, pre and pan drivers are made, and that nothing is logged.
#include "BenchOptions.h"
#include "LogCounter.h"

#include "channels/ChannelManager.h"
#include "core/system/BrioSystem.h"
#include "link/ProtocolSystemFactory.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The driver objects of every audio strip, to tell which ones a switch made.
struct sStripDrivers
{
    QObject* fader = nullptr;
    QObject* faderValue = nullptr;
    QObject* assign = nullptr;
    QObject* pre = nullptr;
    QObject* pan = nullptr;
};

QList<cAudioChannel*> AudioStrips(cChannelManager& manager)
{
    QList<cAudioChannel*> strips;
    for (auto* list : {manager.inputChannels(), manager.mixChannels(), manager.groupChannels(),
             manager.matrixChannels(), manager.fxChannels(), manager.mainLRChannels()}) {
        for (cChannel* channel : list->toList())
            strips.append(qobject_cast<cAudioChannel*>(channel));
    }
    return strips;
}

QList<sStripDrivers> Snapshot(const QList<cAudioChannel*>& strips)
{
    QList<sStripDrivers> out;
    out.reserve(strips.size());
    for (cAudioChannel* strip : strips)
        out.append({strip->faderDriver(), strip->faderValueDriver(), strip->assignDriver(), strip->preDriver(),
            strip->panDriver()});
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_mix_select", argc, argv, scale))
        return 2;
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    cLogCounter logs;

    std::unique_ptr<cBrioSystem> system(CreateProtocolSystem());
    auto manager = std::make_unique<cChannelManager>(system->BoxInfo(), nullptr);
    const QList<cAudioChannel*> strips = AudioStrips(*manager);
    cAudioChannel* mainLR = manager->mainLRChannel();
    cAudioChannel* monoAux = manager->GetAudioChannel(88);
    cAudioChannel* stereoAux = manager->GetAudioChannel(89);
    monoAux->setStereo(false);
    stereoAux->setStereo(true);
    cAudioChannel* const cycle[] = {mainLR, monoAux, stereoAux};

    const int switches = std::max(30, int(1000 * scale));
    // Warm-up: one of each.
    for (cAudioChannel* mix : cycle)
        manager->SetSelectedMix(mix);

    // Baseline: the mix selected now, selected again.
    manager->SetSelectedMix(mainLR);
    auto start = tBenchClock::now();
    for (int i = 0; i < switches; ++i)
        manager->SetSelectedMix(mainLR);
    const double sameSeconds = SecondsSince(start);

    // A level driver made anew would announce itself.
    long levelAnnouncements = 0;
    for (cAudioChannel* strip : strips) {
        QObject::connect(strip, &cAudioChannel::faderDriverChanged, [&levelAnnouncements] { ++levelAnnouncements; });
        QObject::connect(
            strip, &cAudioChannel::faderValueDriverChanged, [&levelAnnouncements] { ++levelAnnouncements; });
    }

    // Switching, with the drivers checked after each switch (outside the timing).
    bool levelKept = true;
    long madeDrivers = 0;
    double switchSeconds = 0.0;
    for (int i = 0; i < switches; ++i) {
        const QList<sStripDrivers> before = Snapshot(strips);
        start = tBenchClock::now();
        manager->SetSelectedMix(cycle[(i + 1) % 3]);
        switchSeconds += SecondsSince(start);
        const QList<sStripDrivers> after = Snapshot(strips);
        for (qsizetype s = 0; s < strips.size(); ++s) {
            const sStripDrivers& b = before.at(s);
            const sStripDrivers& a = after.at(s);
            if (b.fader && (a.fader != b.fader || a.faderValue != b.faderValue))
                levelKept = false;
            for (QObject* made : {a.assign, a.pre, a.pan})
                madeDrivers += made ? 1 : 0;
        }
    }

    const double perSwitch = switchSeconds / switches;
    const double perSame = sameSeconds / switches;
    std::printf("strips: %lld audio strips, %d switches main LR -> mono aux -> stereo aux\n",
        static_cast<long long>(strips.size()), switches);
    std::printf("SetSelectedMix switching: %.1f us each; re-selecting the selected mix: %.1f us each\n",
        perSwitch * 1e6, perSame * 1e6);
    std::printf("ratio switch / re-select: %.2f\n", perSame > 0 ? perSwitch / perSame : 0.0);
    std::printf("send drivers made per switch: %.1f (assign, pre, pan); level driver objects kept: %s\n",
        double(madeDrivers) / switches, levelKept ? "yes" : "NO");
    std::printf("log lines: %d%s%s\n", cLogCounter::Count(), cLogCounter::Count() ? ", first: " : "",
        cLogCounter::Count() ? cLogCounter::FirstLine() : "");
    std::printf("level drivers announced as new while switching: %ld\n", levelAnnouncements);
    const bool ok = levelKept && levelAnnouncements == 0 && cLogCounter::Count() == 0;
    manager.reset();
    system.reset();
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
