#pragma once

#include "link/discovery/Unit.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QTimer;
class QUdpSocket;
class cMultiUnitFinder;
class iDiscoveryNetwork;

// The most consoles one finder keeps.
inline constexpr int kMaxUnitsPerFinder = 256;
// Ticks a console stays listed after its last answer.
inline constexpr int kUnitLifeTicks = 5;

// Sends one query text from every local address on each tick and keeps the
// consoles that answer, dropping each one five ticks after its last answer.
// Lives on the thread of its cMultiUnitFinder.
class cUnitFinder : public QObject
{
    Q_OBJECT
public:
    // Binds one socket per local address of the parent's network; the first
    // query goes out one interval after construction.
    cUnitFinder(const QString& query, cMultiUnitFinder* parent);
    ~cUnitFinder() override;

    const QString& Query() const { return mQuery; }
    int SocketCount() const { return mSockets.size(); }

    // Refreshes a known console or adds a new one while there is room.
    void UnitSeen(const sUnit& unit);

Q_SIGNALS:
    void UnitFound(sUnit Unit);
    void UnitLost(sUnit Unit);

public Q_SLOTS:
    void TimerFired();
    void UDPRead();

private:
    struct sAgedUnit
    {
        sUnit unit;
        int age = 0;
    };

    QList<QUdpSocket*> mSockets;
    QTimer* mTimer = nullptr;
    QString mQuery;
    QByteArray mQueryBytes;
    QList<sAgedUnit> mUnits;
    std::shared_ptr<const iDiscoveryNetwork> mNetwork;
};
