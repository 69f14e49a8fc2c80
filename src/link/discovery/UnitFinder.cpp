/*
 * Polls the network for consoles with one query text and tracks which of them still answer. Each
 * timer tick reads waiting answers, sends the query from every bound socket and then ages the
 * known units; answers arriving between ticks are read as they come. UnitSeen resets a unit's age,
 * and a unit whose age runs out is reported lost.
 */
#include "link/discovery/UnitFinder.h"

#include "link/discovery/DiscoveryNetwork.h"
#include "link/discovery/MultiUnitFinder.h"
#include "link/discovery/UnitAnswer.h"

#include <QTimer>
#include <QUdpSocket>

namespace {

// Enough of an answer for any accepted name; the rest of a longer datagram is
// discarded by the read.
constexpr qint64 kAnswerReadBytes = 4 * kMaxUnitNameBytes;

} // namespace

cUnitFinder::cUnitFinder(const QString& query, cMultiUnitFinder* parent)
    : QObject(parent)
    , mQuery(query)
    , mQueryBytes(query.toLatin1())
    , mNetwork(parent->Network())
{
    mTimer = new QTimer(this);
    mTimer->start(parent->IntervalMs());

    const QList<QHostAddress> addresses = mNetwork->LocalAddresses();
    for (const QHostAddress& address : addresses) {
        auto* socket = new QUdpSocket(this);
        // Port 0 lets the system pick a free port, and answers return to the socket that asked. An
        // address that cannot be bound is skipped, and the others still work.
        if (socket->bind(address, 0))
            mSockets.append(socket);
        else
            socket->deleteLater();
    }

    connect(mTimer, &QTimer::timeout, this, &cUnitFinder::TimerFired);
    for (QUdpSocket* socket : std::as_const(mSockets))
        connect(socket, &QUdpSocket::readyRead, this, &cUnitFinder::UDPRead);
}

cUnitFinder::~cUnitFinder()
{
    for (QUdpSocket* socket : std::as_const(mSockets)) {
        socket->disconnectFromHost();
        socket->close();
    }
}

void cUnitFinder::TimerFired()
{
    UDPRead(); // answers still pending count before the ages drop

    const QHostAddress target = mNetwork->QueryTarget();
    const quint16 port = mNetwork->QueryPort();
    for (QUdpSocket* socket : std::as_const(mSockets))
        socket->writeDatagram(mQueryBytes, target, port);

    // Lost units are collected first and reported after the loop, so a slot that ends up changing
    // mUnits cannot invalidate the iterator.
    QList<sUnit> lost;
    for (auto it = mUnits.begin(); it != mUnits.end();) {
        // An answer sets the age to 5; five ticks without another take it through 4, 3, 2 and 1 to
        // 0, and the unit is dropped.
        if (--it->age <= 0) {
            lost.append(it->unit);
            it = mUnits.erase(it);
        } else {
            ++it;
        }
    }
    for (const sUnit& unit : std::as_const(lost))
        Q_EMIT UnitLost(unit);
}

void cUnitFinder::UDPRead()
{
    char buffer[kAnswerReadBytes];
    for (QUdpSocket* socket : std::as_const(mSockets)) {
        while (socket->hasPendingDatagrams()) {
            QHostAddress sender;
            const qint64 size = socket->readDatagram(buffer, sizeof buffer, &sender);
            // Leaves only the inner loop; the remaining sockets are still read.
            if (size < 0)
                break; // a receive error: this socket's answers wait for the next tick
            const qsizetype length = qMin<qint64>(size, sizeof buffer);
            // The byte array borrows the buffer without copying, which is enough because the name
            // is decoded into its own string before the next read.
            UnitSeen({sender, UnitNameFromAnswer(QByteArray::fromRawData(buffer, length)), mQuery});
        }
    }
}

void cUnitFinder::UnitSeen(const sUnit& unit)
{
    for (sAgedUnit& known : mUnits) {
        // Address, name and query must all match, so a renamed console is added as a new unit
        // while its old entry ages out.
        if (known.unit == unit) {
            known.age = kUnitLifeTicks;
            return;
        }
    }
    // With 256 units listed, a new console is ignored without a signal, but known ones are still
    // refreshed above.
    if (mUnits.size() >= kMaxUnitsPerFinder)
        return;
    mUnits.append({unit, kUnitLifeTicks});
    Q_EMIT UnitFound(unit);
}
