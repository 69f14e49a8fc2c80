/*
 * Watches for silence from the console on a thread of its own. A new UDP connection arms a
 * counter, each received message refills it, each timer tick lowers it and closing the connection
 * disarms it. When it runs down to zero, the network connection is told that communication is
 * lost. Signals and pooled events bring the calls to the worker's thread, so the counter needs no
 * lock.
 */
#include "link/transport/LostCommsReceiver.h"

#include "core/Logger.h"
#include "core/threads/PooledCallEvent.h"
#include "link/LinkSettings.h"
#include "link/connection/NetworkConnection.h"

#include <QTimer>

cLostCommsReceiverWorker::cLostCommsReceiverWorker(int tickMs)
    : mTickMs(tickMs)
{}

void cLostCommsReceiverWorker::InitOnThread()
{
    // Created here and not in the constructor, because a QTimer has to be started on the thread it
    // belongs to.
    mTimer = new QTimer(this);
    connect(mTimer, &QTimer::timeout, this, &cLostCommsReceiverWorker::TimerFired);
    mTimer->start(mTickMs);
}

void cLostCommsReceiverWorker::PostReceivedMessage()
{
    cPooledCallEvent::Post(this, [](QObject* worker) {
        static_cast<cLostCommsReceiverWorker*>(worker)->ReceivedMessageSlot();
    });
}

bool cLostCommsReceiverWorker::event(QEvent* event)
{
    if (cPooledCallEvent::Deliver(this, event))
        return true;
    return cThreadWorker::event(event);
}

void cLostCommsReceiverWorker::ReceivedMessageSlot()
{
    mReceivedCalls.fetch_add(1, std::memory_order_relaxed);
    // A late message must not arm the counter again after a close or a loss; only
    // NewUDPConnectionSlot() leaves zero.
    if (mTimeToLive != 0)
        mTimeToLive = kFreshTimeToLive;
}

void cLostCommsReceiverWorker::NewUDPConnectionSlot()
{
    if (mTimeToLive != 0) {
        BRIO_LOG_ERROR("%s", "Lost Comms Receiver Unit Already in Use");
        return;
    }
    mTimeToLive = kFreshTimeToLive;
}

void cLostCommsReceiverWorker::ConnectionClosedSlot()
{
    mTimeToLive = 0;
}

void cLostCommsReceiverWorker::TimerFired()
{
    if (mTimeToLive == 0)
        return;
    // Without messages a counter armed at 6 goes to 5 silently, to 4 with the warning at the
    // second tick, and to 0 at the sixth. A message in between puts it back to 6, and the next
    // tick withdraws a standing warning.
    if (mTimeToLive == kFreshTimeToLive) {
        mTimeToLive = kFreshTimeToLive - 1;
        if (!mLowTTLWarning)
            return;
        Q_EMIT LostCommsLog(QStringLiteral("TTL Log - Recovered mTimeToLive:%1").arg(mTimeToLive));
        mLowTTLWarning = 0;
        Q_EMIT UnitLowTTLWarning(false);
    } else {
        Q_EMIT LostCommsLog(QStringLiteral("TTL Log - mTimeToLive:%1").arg(mTimeToLive));
        --mTimeToLive;
        if (!mLowTTLWarning) {
            Q_EMIT LostCommsLog(QStringLiteral("TTL Log - Warning mTimeToLive:%1").arg(mTimeToLive));
            mLowTTLWarning = 1;
            Q_EMIT UnitLowTTLWarning(true);
        }
    }
    // The counter stays at 0 after a loss, so later ticks return at the top and the loss is
    // reported once per connection.
    if (mTimeToLive != 0)
        return;
    Q_EMIT LostCommsLog(QStringLiteral("TTL Log - Lost Comms mTimeToLive:%1").arg(0));
    LogLostComms();
    if (cNetworkConnection* network = cNetworkConnection::Existing())
        network->LostComms();
}

void cLostCommsReceiverWorker::LogLostComms()
{
    std::string host;
    if (cNetworkConnection* network = cNetworkConnection::Existing())
        host = network->HostName();
    BRIO_LOG_PRINT("Communication lost to unit - %s", host.c_str());
}

cLostCommsReceiverController::cLostCommsReceiverController(int tickMs)
    : cThreadController(QThread::LowestPriority)
    , mWorker(new cLostCommsReceiverWorker(tickMs > 0 ? tickMs : GetLinkSettings().timeToLiveTickMs))
{
    connect(this, &cLostCommsReceiverController::NewUDPConnectionSignal, mWorker,
        &cLostCommsReceiverWorker::NewUDPConnectionSlot);
    connect(this, &cLostCommsReceiverController::ConnectionClosedSignal, mWorker,
        &cLostCommsReceiverWorker::ConnectionClosedSlot);
    connect(
        mWorker, &cLostCommsReceiverWorker::UnitLowTTLWarning, this, &cLostCommsReceiverController::UnitLowTTLWarning);
    connect(mWorker, &cLostCommsReceiverWorker::LostCommsLog, this, &cLostCommsReceiverController::LostCommsLog);
    Start(mWorker);
}
