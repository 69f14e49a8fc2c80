/*
 * Sends a one-byte keep-alive at a fixed interval from a worker thread, from the start of a UDP
 * connection to its close. The timer runs all along; the two slots only switch the flag that
 * TimerFired() checks.
 */
#include "link/transport/LostCommsSender.h"

#include "core/Logger.h"
#include "link/LinkSettings.h"
#include "link/connection/NetworkConnection.h"

#include <QTimer>

cLostCommsSenderWorker::cLostCommsSenderWorker(int intervalMs)
    : mIntervalMs(intervalMs)
{}

void cLostCommsSenderWorker::InitOnThread()
{
    mTimer = new QTimer(this);
    connect(mTimer, &QTimer::timeout, this, &cLostCommsSenderWorker::TimerFired);
    mTimer->start(mIntervalMs);
}

void cLostCommsSenderWorker::TimerFired()
{
    if (!mActive)
        return;
    // Looked up at each tick, as there may be no network connection at that moment; the tick then
    // sends nothing.
    if (cNetworkConnection* network = cNetworkConnection::Existing())
        network->SendRawUDP(reinterpret_cast<const char*>(&mKeepAlive), 1);
}

void cLostCommsSenderWorker::NewUDPConnectionSlot()
{
    // A second start without a close in between is logged and leaves the sending on.
    if (mActive) {
        BRIO_LOG_ERROR("%s", "Lost Comms Sender already active");
        return;
    }
    mActive = 1;
}

void cLostCommsSenderWorker::ConnectionClosedSlot()
{
    mActive = 0;
}

cLostCommsSenderController::cLostCommsSenderController(int intervalMs)
    : cThreadController(QThread::HighPriority)
    , mWorker(new cLostCommsSenderWorker(intervalMs > 0 ? intervalMs : GetLinkSettings().keepAliveIntervalMs))
{
    connect(this, &cLostCommsSenderController::NewUDPConnectionSignal, mWorker,
        &cLostCommsSenderWorker::NewUDPConnectionSlot);
    connect(this, &cLostCommsSenderController::ConnectionClosedSignal, mWorker,
        &cLostCommsSenderWorker::ConnectionClosedSlot);
    Start(mWorker);
}
