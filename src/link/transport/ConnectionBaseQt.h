#pragma once

#include "core/protocol/BrioConnectionBase.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>

#include <atomic>
#include <deque>

// The deframer joined to Qt. Any thread may queue messages: each is framed once,
// at once, and appended to a guarded list; Send() (queued to Transmit()) makes
// the owning thread write the list out, so sockets are only touched there.
class cConnectionBaseQt : public QObject, public cBrioConnectionBase
{
    Q_OBJECT
public:
    cConnectionBaseQt();
    ~cConnectionBaseQt() override;

    int QueueMessage(const cBrioMessage& message);
    int QueueRaw(const char* bytes, quint16 length);
    // Takes the oldest frame; false when none is queued.
    bool TakeFrame(QByteArray& frame);
    int QueuedFrameCount() const;

    bool IsClosing() const { return mClosing.load(); }
    bool IsDisconnected() const { return mDisconnected.load(); }

    // Transmit() runs and the socket writes they made, for the link benchmark.
    quint64 TransmitCount() const { return mTransmits.load(std::memory_order_relaxed); }
    quint64 WriteCount() const { return mWrites.load(std::memory_order_relaxed); }

Q_SIGNALS:
    void Send();

public Q_SLOTS:
    virtual void Transmit() = 0;

protected:
    // Sets closing; false when it was set already.
    bool BeginClosing() { return !mClosing.exchange(true); }
    void SetDisconnected() { mDisconnected.store(true); }
    void CountTransmit() { mTransmits.fetch_add(1, std::memory_order_relaxed); }
    void CountWrite() { mWrites.fetch_add(1, std::memory_order_relaxed); }

private:
    void Append(QByteArray&& frame);

    mutable QMutex mQueueMutex;
    std::deque<QByteArray> mFrames;
    std::atomic<bool> mClosing {false};
    std::atomic<bool> mDisconnected {false};
    std::atomic<quint64> mTransmits {0};
    std::atomic<quint64> mWrites {0};
};
