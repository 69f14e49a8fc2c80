// The object list model: a bulk append of 10,000 items must notify once (one row
// insertion, one countChanged); then 10^6 data() reads of random rows, half by a
// property role and half by the object role. Target below 100 ns a read.
#include "BenchOptions.h"
#include "LogCounter.h"

#include "drivers/meters/MeteringDriver.h"
#include "models/QQmlObjectListModel.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

// Fills a QQmlObjectListModel with metering proxies through one append call and counts the signals
// this raises, then times data() over indexes prepared beforehand. Signal counts, the row range,
// the model's size and the log count decide the exit code. Times and heap allocations are only
// printed, so a slow run still ends "ok".
int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_list_model", argc, argv, scale))
        return 2;
    // Qt is shown the program name alone, not the bench's own options. QCoreApplication keeps a
    // reference to this variable, so it must outlive app.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    cLogCounter logs;

    constexpr int kItems = 10000;
    // Parent of every proxy. Declared before the model, it is destroyed after it, so the proxies
    // outlive the model's use of them.
    QObject owner;
    QList<cMeterPropertyProxy*> items;
    items.reserve(kItems);
    for (int i = 0; i < kItems; ++i) {
        auto* proxy = new cMeterPropertyProxy(true, &owner);
        proxy->SetGains(GAIN(-i), GAIN(-2 * i));
        items.append(proxy);
    }
    QQmlObjectListModel<cMeterPropertyProxy> model;
    int insertions = 0;
    int firstRow = -1;
    int lastRow = -1;
    int countChanges = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        ++insertions;
        firstRow = first;
        lastRow = last;
    });
    QObject::connect(&model, &QQmlObjectListModelBase::countChanged, [&] { ++countChanges; });
    auto start = tBenchClock::now();
    model.append(items);
    const double appendSeconds = SecondsSince(start);

    const long reads = std::max(1000L, long(1000000 * scale));
    // The fixed seed picks the same rows on every run, which keeps runs comparable.
    std::mt19937 random(3);
    // Built before the clock starts, so index() is not timed. The rows must not change from here
    // on, or the stored indexes go stale.
    std::vector<QModelIndex> indexes;
    for (int i = 0; i < 4096; ++i)
        indexes.push_back(model.index(int(random() % kItems)));
    const int gainLeftRole = model.roleForName("gainLeft");
    long long sum = 0;
    const std::uint64_t before = cAllocationCounter::Allocations();
    start = tBenchClock::now();
    for (long r = 0; r < reads; ++r) {
        // The mask needs a power-of-two table: read 4096 wraps to entry 0.
        const QModelIndex& index = indexes[std::size_t(r & 4095)];
        if (r & 1)
            sum += model.data(index, gainLeftRole).toInt();
        else
            sum += model.data(index, 256).value<QObject*>() != nullptr;
    }
    const double readSeconds = SecondsSince(start);
    const std::uint64_t allocations = cAllocationCounter::Allocations() - before;

    std::printf("bulk append of %d: %d row insertion(s) (rows %d to %d), %d countChanged, %.2f ms\n", kItems,
        insertions, firstRow, lastRow, countChanges, appendSeconds * 1e3);
    std::printf("data() reads: %ld, %.1f ns each (target < 100 ns), checksum %lld\n", reads,
        readSeconds / double(reads) * 1e9, sum);
    std::printf("heap allocations while reading: %llu (%s)\n", static_cast<unsigned long long>(allocations),
        cAllocationCounter::Scope());
    std::printf("log lines: %d\n", cLogCounter::Count());
    const bool ok = insertions == 1 && firstRow == 0 && lastRow == kItems - 1 && countChanges == 1
        && model.count() == kItems && cLogCounter::Count() == 0;
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
