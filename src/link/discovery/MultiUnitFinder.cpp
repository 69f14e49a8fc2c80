/*
 * Merges the consoles found by several single-query finders into one list and passes their found
 * and lost signals on. Finders report through SingleUnitFound and SingleUnitLost, which change the
 * list under mUnitsLock and emit after releasing it. A second lock guards the global pointer,
 * through which other threads look up names with FindUnitAddress.
 */
#include "link/discovery/MultiUnitFinder.h"

#include "link/discovery/DiscoveryNetwork.h"
#include "link/discovery/UnitFinder.h"

#include <QMutexLocker>

namespace {

// Guards the global pointer; a lookup holds it so the finder cannot go away
// underneath.
QMutex gGlobalLock;
cMultiUnitFinder* gGlobal = nullptr;

} // namespace

// A null network selects the shared system one, and an interval of zero or less selects the
// default of 1000 ms.
cMultiUnitFinder::cMultiUnitFinder(QObject* parent, std::shared_ptr<const iDiscoveryNetwork> network, int intervalMs)
    : QObject(parent)
    , mNetwork(network ? std::move(network) : SystemDiscoveryNetwork())
    , mIntervalMs(intervalMs > 0 ? intervalMs : kDiscoveryIntervalMs)
{
    // Lets sUnit travel by value through queued signal connections between threads.
    qRegisterMetaType<sUnit>();
}

cMultiUnitFinder::~cMultiUnitFinder()
{
    {
        // Done before anything is torn down: a lookup already running holds this lock and finishes
        // first, and a later one finds no finder.
        QMutexLocker lock(&gGlobalLock);
        if (gGlobal == this)
            gGlobal = nullptr;
    }
    qDeleteAll(mFinders);
    mFinders.clear();
}

void cMultiUnitFinder::AddFinder(const QString& query)
{
    if (FinderCount(query) > 0)
        return;
    // The finder sends and reads nothing until the event loop runs, so no signal is missed by
    // connecting after construction.
    auto* finder = new cUnitFinder(query, this);
    connect(finder, &cUnitFinder::UnitFound, this, &cMultiUnitFinder::SingleUnitFound);
    connect(finder, &cUnitFinder::UnitLost, this, &cMultiUnitFinder::SingleUnitLost);
    mFinders.append(finder);
}

void cMultiUnitFinder::RemoveAllFinders()
{
    // The finders go first, so none can add a unit while the list is being emptied.
    while (!mFinders.isEmpty())
        delete mFinders.takeLast();

    QMutexLocker lock(&mUnitsLock);
    while (!mUnits.isEmpty()) {
        const sUnit unit = mUnits.takeLast();
        // The mutex is not recursive, so a slot that calls Units() during the signal would
        // deadlock if it were still held.
        lock.unlock();
        Q_EMIT UnitLost(unit);
        lock.relock();
    }
}

int cMultiUnitFinder::FinderCount(const QString& query) const
{
    int count = 0;
    for (const cUnitFinder* finder : mFinders) {
        if (finder->Query() == query)
            ++count;
    }
    return count;
}

QList<sUnit> cMultiUnitFinder::Units() const
{
    QMutexLocker lock(&mUnitsLock);
    return mUnits;
}

QList<sUnit> cMultiUnitFinder::UnitsForQuery(const QString& query) const
{
    QList<sUnit> units;
    QMutexLocker lock(&mUnitsLock);
    for (const sUnit& unit : mUnits) {
        if (unit.query == query)
            units.append(unit);
    }
    return units;
}

std::optional<QHostAddress> cMultiUnitFinder::AddressOfUnit(const QString& name) const
{
    if (name.isEmpty())
        return std::nullopt;
    const QList<sUnit> units = Units();
    for (const sUnit& unit : units) {
        if (unit.name == name)
            return QHostAddress(unit.address.toIPv4Address());
    }
    return std::nullopt;
}

void cMultiUnitFinder::SetGlobal(cMultiUnitFinder* finder)
{
    QMutexLocker lock(&gGlobalLock);
    gGlobal = finder;
}

cMultiUnitFinder* cMultiUnitFinder::Global()
{
    QMutexLocker lock(&gGlobalLock);
    return gGlobal;
}

std::optional<QHostAddress> FindUnitAddress(const QString& name)
{
    // Held across the whole lookup, which takes mUnitsLock inside it. Code that holds mUnitsLock
    // must therefore not take this lock, or two threads could block each other.
    QMutexLocker lock(&gGlobalLock);
    if (!gGlobal)
        return std::nullopt;
    return gGlobal->AddressOfUnit(name);
}

void cMultiUnitFinder::SingleUnitFound(sUnit Unit)
{
    {
        QMutexLocker lock(&mUnitsLock);
        mUnits.append(Unit);
    }
    Q_EMIT UnitFound(Unit);
}

void cMultiUnitFinder::SingleUnitLost(sUnit Unit)
{
    {
        QMutexLocker lock(&mUnitsLock);
        // Equality includes the query, so a console that another finder also hears stays listed
        // under that finder's query.
        mUnits.removeAll(Unit);
    }
    Q_EMIT UnitLost(Unit);
}
