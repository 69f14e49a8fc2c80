#pragma once

#include "link/discovery/Unit.h"

#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class cUnitFinder;
class iDiscoveryNetwork;

// The query interval of the unit finders.
inline constexpr int kDiscoveryIntervalMs = 1000;

// Owns one cUnitFinder per query text and merges what they find into one list,
// in order of discovery. The finders and the signals live on the owner's thread;
// Units, UnitsForQuery and AddressOfUnit may be called from any thread.
class cMultiUnitFinder : public QObject
{
    Q_OBJECT
public:
    // Without a network the finders use the computer's own (every non-loopback
    // IPv4 address, broadcast to port 51320).
    explicit cMultiUnitFinder(QObject* parent, std::shared_ptr<const iDiscoveryNetwork> network = nullptr,
        int intervalMs = kDiscoveryIntervalMs);
    ~cMultiUnitFinder() override;

    // Starts a finder for the query unless one with the same text exists.
    void AddFinder(const QString& query);
    // Deletes every finder (they emit nothing), then empties the combined list
    // last unit first, emitting UnitLost for each.
    void RemoveAllFinders();
    int FinderCount(const QString& query) const;

    QList<sUnit> Units() const;
    QList<sUnit> UnitsForQuery(const QString& query) const;
    // The address of the first unit, in list order, whose name equals the given
    // one (case-sensitive). An empty name matches nothing.
    std::optional<QHostAddress> AddressOfUnit(const QString& name) const;

    const std::shared_ptr<const iDiscoveryNetwork>& Network() const { return mNetwork; }
    int IntervalMs() const { return mIntervalMs; }

    // The application's finder, for code that has no other way to reach it
    // (the connection thread). Cleared when that finder is destroyed.
    static void SetGlobal(cMultiUnitFinder* finder);
    static cMultiUnitFinder* Global();

Q_SIGNALS:
    void UnitFound(sUnit Unit);
    void UnitLost(sUnit Unit);

public Q_SLOTS:
    void SingleUnitFound(sUnit Unit);
    void SingleUnitLost(sUnit Unit);

private:
    QList<cUnitFinder*> mFinders;
    QList<sUnit> mUnits;
    mutable QMutex mUnitsLock;
    std::shared_ptr<const iDiscoveryNetwork> mNetwork;
    int mIntervalMs;
};

// The address of the unit with exactly that name in the application's finder;
// none when there is no finder or no such unit. Safe from any thread.
std::optional<QHostAddress> FindUnitAddress(const QString& name);
