/*
 * Owns the single connection allowed at a time and takes it from attempt to teardown.
 * StartConnection claims the slot and keeps the controller as pending; its report makes it current
 * or deletes it, and Disconnect ends whichever of the two exists. mConnectionMutex covers both
 * pointers and the usage count, mLostCommsMutex the two lost-comms controllers; where both are
 * needed, mConnectionMutex comes first. ReleaseConnection locks mConnectionMutex again under
 * callers that already hold it, so that mutex has to be recursive. SocketConnected and
 * ConnectionDisconnected are emitted after the unlock, so their slots may start a new connection.
 */
#include "link/connection/NetworkConnection.h"

#include "core/Logger.h"
#include "link/connection/ClientConnectionThread.h"
#include "link/transport/LostCommsReceiver.h"
#include "link/transport/LostCommsSender.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include <atomic>

namespace {

QMutex gInstanceMutex;
std::atomic<cNetworkConnection*> gInstance {nullptr};

bool OnMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Keeps the low 32 bits so the value fits the %x of the log: 0x7f0012345678 is logged as
// 0x12345678.
unsigned PointerText(const void* pointer)
{
    return unsigned(reinterpret_cast<quintptr>(pointer) & 0xFFFFFFFFu);
}

} // namespace

cNetworkConnection::cNetworkConnection()
{
    // Queued because CallDisconnect is emitted with mConnectionMutex held and from a controller's
    // own signal. Disconnect deletes that controller, so it must wait until the emitter has
    // returned.
    connect(this, &cNetworkConnection::CallDisconnect, this, &cNetworkConnection::Disconnect, Qt::QueuedConnection);
}

cNetworkConnection::~cNetworkConnection()
{
    // Threads left running would outlive their owner.
    if (mLostCommsSender || mLostCommsReceiver)
        UninitialiseLostComms();
}

cNetworkConnection* cNetworkConnection::Instance()
{
    // An existing instance is returned to any thread without locking; only creation is tied to the
    // main thread. Elsewhere the result is null until the instance exists.
    if (cNetworkConnection* existing = gInstance.load())
        return existing;
    if (!OnMainThread()) {
        BRIO_LOG_ERROR("%s", "Attempting to create instance on non-main thread");
        return nullptr;
    }
    QMutexLocker lock(&gInstanceMutex);
    if (!gInstance.load()) {
        auto* instance = new cNetworkConnection;
        gInstance.store(instance);
        SetUnitLink(instance);
    }
    return gInstance.load();
}

cNetworkConnection* cNetworkConnection::Existing()
{
    return gInstance.load();
}

void cNetworkConnection::DeleteInstance()
{
    if (!OnMainThread()) {
        BRIO_LOG_ERROR("%s", "Attempting to delete instance on non-main thread");
        return;
    }
    QMutexLocker lock(&gInstanceMutex);
    cNetworkConnection* instance = gInstance.load();
    if (!instance)
        return;
    // The global link is cleared before teardown, so GetUnitLink no longer hands out an object
    // that is about to go. A link set by someone else is left alone.
    if (GetUnitLink() == instance)
        SetUnitLink(nullptr);
    instance->CloseConnection();
    gInstance.store(nullptr);
    delete instance;
}

void cNetworkConnection::InitialiseLostComms()
{
    if (!OnMainThread()) {
        BRIO_LOG_ERROR("%s", "Must be called on main thread");
        return;
    }
    QMutexLocker lock(&mLostCommsMutex);
    // A second call without UninitialiseLostComms in between is refused, as it would overwrite and
    // leak the running pair.
    if (mLostCommsSender || mLostCommsReceiver) {
        BRIO_LOG_ERROR("%s", "Inconsistent state");
        return;
    }
    mLostCommsSender = new cLostCommsSenderController;
    mLostCommsReceiver = new cLostCommsReceiverController;
    connect(mLostCommsReceiver, &cLostCommsReceiverController::UnitLowTTLWarning, this,
        &cNetworkConnection::UnitLowTTLWarning);
    connect(mLostCommsReceiver, &cLostCommsReceiverController::LostCommsLog, this, &cNetworkConnection::LostCommsLog);
}

void cNetworkConnection::UninitialiseLostComms()
{
    if (!OnMainThread()) {
        BRIO_LOG_ERROR("%s", "Must be called on main thread");
        return;
    }
    QMutexLocker lock(&mLostCommsMutex);
    // True when exactly one of the two is null. That is only logged; both deletes still run, and
    // deleting null does nothing.
    if (!mLostCommsReceiver != !mLostCommsSender)
        BRIO_LOG_ERROR("Inconsistent state: %s,  %s", mLostCommsReceiver ? "Reciever Present" : "Reciever Null",
            mLostCommsSender ? "Sender Present" : "Sender Null");
    delete mLostCommsReceiver;
    delete mLostCommsSender;
    mLostCommsReceiver = nullptr;
    mLostCommsSender = nullptr;
}

// Claims the only slot, taking the count from 0 to 1. Each success needs one ReleaseConnection, or
// later attempts are all refused.
bool cNetworkConnection::AcquireConnection()
{
    QMutexLocker lock(&mConnectionMutex);
    if (mInUse) {
        BRIO_LOG_ERROR("%s", "Connection is in use");
        return false;
    }
    mInUse = 1;
    ++mNumberOfConnections;
    Q_EMIT NumberOfConnectionsChanged(mNumberOfConnections);
    return true;
}

void cNetworkConnection::ReleaseConnection()
{
    QMutexLocker lock(&mConnectionMutex);
    mInUse = 0;
    // The count stops at 0 instead of wrapping round; the signal is emitted even then.
    if (mNumberOfConnections)
        --mNumberOfConnections;
    Q_EMIT NumberOfConnectionsChanged(mNumberOfConnections);
}

// Returns null off the main thread or while the slot is taken. Otherwise the controller stays
// owned by this object, which deletes it when the attempt fails or the connection ends, so callers
// must not delete it or rely on it after that.
cClientConnectionThreadController* cNetworkConnection::StartConnection(const std::string& host)
{
    if (!OnMainThread()) {
        BRIO_LOG_ERROR("%s", "Must be called on main thread");
        return nullptr;
    }
    if (!AcquireConnection())
        return nullptr;
    auto* controller = new cClientConnectionThreadController(host);
    connect(controller, &cClientConnectionThreadController::ConnectionThreadDisconnected, this,
        &cNetworkConnection::ConnectionThreadHasDisconnected);
    connect(controller, &cClientConnectionThreadController::FinishedAttemptingConnection, this,
        &cNetworkConnection::ClientThreadFinishedAttemptingConnectionSlot);
    {
        // Stored before Start, because a report from a controller that is not yet the pending one
        // would be rejected as unexpected.
        QMutexLocker lock(&mConnectionMutex);
        mPendingConnectionThread = controller;
    }
    controller->Start();
    return controller;
}

void cNetworkConnection::RequestDisconnect()
{
    Q_EMIT CallDisconnect();
}

void cNetworkConnection::ClientThreadFinishedAttemptingConnectionSlot()
{
    QObject* from = sender();
    if (!from) {
        BRIO_LOG_ERROR("%s", "Client Thread finished attempting connection NULL sender");
        return;
    }
    QMutexLocker lock(&mConnectionMutex);
    if (from == mCurrentConnection)
        return; // a repeated report from the adopted connection
    if (from != mPendingConnectionThread) {
        // Never act on an attempt that was already ended: it may be gone.
        BRIO_LOG_ERROR("Unexpected sender 0x%x, mPendingConnectionThread = 0x%x", PointerText(from),
            PointerText(mPendingConnectionThread));
        return;
    }
    cClientConnectionThreadController* controller = mPendingConnectionThread;
    // An early report changes nothing: the controller stays pending and a later one can still
    // settle the attempt.
    if (!controller->HasFinishedAttempt())
        return;
    mPendingConnectionThread = nullptr;
    disconnect(controller, &cClientConnectionThreadController::FinishedAttemptingConnection, this,
        &cNetworkConnection::ClientThreadFinishedAttemptingConnectionSlot);
    if (controller->IsConnected()) {
        mCurrentConnection = controller;
        lock.unlock();
        Q_EMIT SocketConnected(true);
        return;
    }
    // The slot is free before SocketConnected(false) goes out, so a slot that retries at once can
    // acquire it.
    ReleaseConnection();
    lock.unlock();
    delete controller;
    Q_EMIT SocketConnected(false);
}

void cNetworkConnection::ConnectionThreadHasDisconnected()
{
    QMutexLocker lock(&mConnectionMutex);
    // A thread that ends while its attempt is still pending is ignored here; the attempt's own
    // report deals with it.
    if (!mCurrentConnection)
        return;
    // Cut off so that one connection's end queues Disconnect from here only once.
    disconnect(mCurrentConnection, &cClientConnectionThreadController::ConnectionThreadDisconnected, this,
        &cNetworkConnection::ConnectionThreadHasDisconnected);
    Q_EMIT CallDisconnect();
}

void cNetworkConnection::Disconnect()
{
    QMutexLocker lock(&mConnectionMutex);
    {
        QMutexLocker lostComms(&mLostCommsMutex);
        if (mLostCommsReceiver)
            Q_EMIT mLostCommsReceiver->ConnectionClosedSignal();
        if (mLostCommsSender)
            Q_EMIT mLostCommsSender->ConnectionClosedSignal();
    }
    // With no current connection, a pending attempt is ended instead. With neither, nothing is
    // left to close and ConnectionDisconnected is not emitted.
    if (!mCurrentConnection) {
        if (mPendingConnectionThread) {
            lock.unlock();
            EndPendingAttempt();
        }
        return;
    }
    // Host, failure flag and error are copied out now, since the signal below needs them after the
    // controller is deleted.
    const std::string hostText = mCurrentConnection->HostName();
    const QString host = QString::fromUtf8(hostText.data(), qsizetype(hostText.size()));
    const bool failed = mCurrentConnection->HasFailed();
    const int error = mCurrentConnection->SocketError();
    ReleaseConnection();
    cClientConnectionThreadController* controller = mCurrentConnection;
    mCurrentConnection = nullptr;
    delete controller;
    lock.unlock();
    Q_EMIT ConnectionDisconnected(host, failed, error);
}

// A disconnect asked for while an attempt runs ends the attempt: left alone it
// would become a connection that nobody asked for, holding the only slot.
void cNetworkConnection::EndPendingAttempt()
{
    // The pending pointer is read afresh because Disconnect let go of the lock before calling; the
    // attempt may have been settled since.
    QMutexLocker lock(&mConnectionMutex);
    cClientConnectionThreadController* controller = mPendingConnectionThread;
    if (!controller)
        return;
    mPendingConnectionThread = nullptr;
    disconnect(controller, nullptr, this, nullptr);
    delete controller;
    ReleaseConnection();
    {
        // The attempt may have brought its UDP channel up before it ended.
        QMutexLocker lostComms(&mLostCommsMutex);
        if (mLostCommsReceiver)
            Q_EMIT mLostCommsReceiver->ConnectionClosedSignal();
        if (mLostCommsSender)
            Q_EMIT mLostCommsSender->ConnectionClosedSignal();
    }
    lock.unlock();
    Q_EMIT SocketConnected(false);
}

void cNetworkConnection::CloseConnection()
{
    QMutexLocker lock(&mConnectionMutex);
    // At most one of the two slots is filled, as both draw on the same claim. Unlike Disconnect,
    // this emits neither SocketConnected nor ConnectionDisconnected, and it blocks until the
    // thread has finished.
    for (cClientConnectionThreadController** slot : {&mCurrentConnection, &mPendingConnectionThread}) {
        if (!*slot)
            continue;
        cClientConnectionThreadController* controller = *slot;
        *slot = nullptr;
        disconnect(controller, nullptr, this, nullptr);
        ReleaseConnection();
        controller->Thread()->quit();
        controller->Thread()->wait();
        delete controller;
    }
}

void cNetworkConnection::SendMessageTCP(const cBrioMessage& message)
{
    // The lock is held through the send so the controller cannot be deleted meanwhile. Messages
    // sent while an attempt is still pending are dropped.
    QMutexLocker lock(&mConnectionMutex);
    if (mCurrentConnection)
        mCurrentConnection->SendMessageTCP(message);
}

void cNetworkConnection::SendMessageUDP(const cBrioMessage& message)
{
    QMutexLocker lock(&mConnectionMutex);
    if (mCurrentConnection)
        mCurrentConnection->SendMessageUDP(message);
}

void cNetworkConnection::SendRawUDP(const char* bytes, quint16 length)
{
    QMutexLocker lock(&mConnectionMutex);
    if (mCurrentConnection)
        mCurrentConnection->SendRawUDP(bytes, length);
}

std::string cNetworkConnection::HostName()
{
    QMutexLocker lock(&mConnectionMutex);
    return mCurrentConnection ? mCurrentConnection->HostName() : std::string();
}

void cNetworkConnection::MessageReceived()
{
    QMutexLocker lock(&mLostCommsMutex);
    if (mLostCommsReceiver)
        mLostCommsReceiver->ReceivedMessage();
}

void cNetworkConnection::NewUDPConnection()
{
    QMutexLocker lock(&mLostCommsMutex);
    if (mLostCommsSender)
        Q_EMIT mLostCommsSender->NewUDPConnectionSignal();
    if (mLostCommsReceiver)
        Q_EMIT mLostCommsReceiver->NewUDPConnectionSignal();
}

void cNetworkConnection::LostComms()
{
    QMutexLocker lock(&mConnectionMutex);
    if (!mCurrentConnection)
        return;
    // Set before Disconnect is queued, because that call deletes the controller and the choice
    // must be in place by then.
    mCurrentConnection->SetCloseSocketsOnDisconnect(true);
    Q_EMIT LostCommsSignal();
    Q_EMIT CallDisconnect();
}

quint64 cNetworkConnection::LostCommsReceivedCalls()
{
    QMutexLocker lock(&mLostCommsMutex);
    return mLostCommsReceiver ? mLostCommsReceiver->ReceivedMessageCalls() : 0;
}

iUnitLink* CreateNetworkUnitLink()
{
    // Null when called off the main thread before the instance exists.
    return cNetworkConnection::Instance();
}
