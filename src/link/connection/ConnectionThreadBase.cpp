/*
 * Holds a worker's TCP and UDP connections and lets other threads send through them. Each pointer
 * has its own mutex, held for a whole send or close, so a connection cannot be deleted in the
 * middle of a send. A lost TCP link and CallDisconnectedSignal both end in CallDisconnectedSlot,
 * whose signal the controller passes on.
 */
#include "link/connection/ConnectionThreadBase.h"

#include "link/transport/TCPConnection.h"
#include "link/transport/UDPConnection.h"

#include <QMutexLocker>

cConnectionThreadWorkerBase::cConnectionThreadWorkerBase(std::string host)
    : mHost(std::move(host))
{
    // Queued, so the slot runs on the thread the worker lives on, whichever thread emits the
    // signal.
    connect(this, &cConnectionThreadWorkerBase::CallDisconnectedSignal, this,
        &cConnectionThreadWorkerBase::CallDisconnectedSlot, Qt::QueuedConnection);
}

cConnectionThreadWorkerBase::~cConnectionThreadWorkerBase()
{
    CloseTCPConnection();
    CloseUDPConnection();
}

bool cConnectionThreadWorkerBase::HasFailed() const
{
    QMutexLocker lock(&mFailMutex);
    return mFailed;
}

int cConnectionThreadWorkerBase::SocketError() const
{
    QMutexLocker lock(&mFailMutex);
    return mSocketError;
}

void cConnectionThreadWorkerBase::SetFailed()
{
    QMutexLocker lock(&mFailMutex);
    mFailed = true;
}

void cConnectionThreadWorkerBase::SetSocketError(int error)
{
    QMutexLocker lock(&mFailMutex);
    mSocketError = error;
}

void cConnectionThreadWorkerBase::SetCloseSocketsOnDisconnect(bool close)
{
    QMutexLocker lock(&mCloseMutex);
    mCloseSocketsOnDisconnect = close;
}

bool cConnectionThreadWorkerBase::CloseSocketsOnDisconnect() const
{
    QMutexLocker lock(&mCloseMutex);
    return mCloseSocketsOnDisconnect;
}

void cConnectionThreadWorkerBase::SendMessageTCP(const cBrioMessage& message)
{
    // Without a connection the message is dropped and the caller is not told.
    QMutexLocker lock(&mTCPMutex);
    if (mTCP)
        mTCP->SendMessageChecked(message);
}

void cConnectionThreadWorkerBase::SendMessageUDP(const cBrioMessage& message)
{
    QMutexLocker lock(&mUDPMutex);
    if (mUDP)
        mUDP->SendMessageChecked(message);
}

void cConnectionThreadWorkerBase::SendRawUDP(const char* bytes, quint16 length)
{
    QMutexLocker lock(&mUDPMutex);
    if (mUDP)
        mUDP->SendRaw(bytes, length);
}

void cConnectionThreadWorkerBase::CallDisconnectedSlot()
{
    // The flag is never reset: if the TCP link drops and CallDisconnectedSignal also arrives, the
    // second call stops here and the worker reports one disconnect.
    if (mDisconnectReported)
        return;
    mDisconnectReported = true;
    Q_EMIT ConnectionThreadDisconnected();
}

void cConnectionThreadWorkerBase::SetTCPConnection(cTCPConnection* connection)
{
    // The worker now owns the connection. An earlier pointer is overwritten, not deleted, so close
    // that one first.
    QMutexLocker lock(&mTCPMutex);
    mTCP = connection;
    connect(mTCP, &cTCPConnection::TCPConnectionDisconnected, this, &cConnectionThreadWorkerBase::CallDisconnectedSlot,
        Qt::QueuedConnection);
}

void cConnectionThreadWorkerBase::SetUDPConnection(cUDPConnection* connection)
{
    QMutexLocker lock(&mUDPMutex);
    mUDP = connection;
}

cTCPConnection* cConnectionThreadWorkerBase::TCPConnection()
{
    QMutexLocker lock(&mTCPMutex);
    return mTCP;
}

cUDPConnection* cConnectionThreadWorkerBase::UDPConnection()
{
    QMutexLocker lock(&mUDPMutex);
    return mUDP;
}

void cConnectionThreadWorkerBase::CloseTCPConnection()
{
    // Read before mTCPMutex is taken, so the two locks are never held together.
    const bool closeSockets = CloseSocketsOnDisconnect();
    QMutexLocker lock(&mTCPMutex);
    if (!mTCP)
        return;
    mTCP->Close(closeSockets);
    delete mTCP;
    mTCP = nullptr;
}

void cConnectionThreadWorkerBase::CloseUDPConnection()
{
    const bool closeSockets = CloseSocketsOnDisconnect();
    QMutexLocker lock(&mUDPMutex);
    if (!mUDP)
        return;
    mUDP->Close(closeSockets);
    delete mUDP;
    mUDP = nullptr;
}

cConnectionThreadControllerBase::cConnectionThreadControllerBase(int priority, cConnectionThreadWorkerBase* worker)
    : cThreadController(priority)
    , mWorker(worker)
{
    connect(mWorker, &cConnectionThreadWorkerBase::ConnectionThreadDisconnected, this,
        &cConnectionThreadControllerBase::ConnectionThreadDisconnected);
}
