#pragma once

#include "core/BrioTypes.h"
#include "core/threads/ThreadController.h"

#include <QString>

#include <atomic>

class QTimer;

// Counts the console's time to live in ticks since its last message: a warning
// at the second tick, loss of communication at the sixth.
class cLostCommsReceiverWorker : public cThreadWorker
{
    Q_OBJECT
public:
    explicit cLostCommsReceiverWorker(int tickMs);

    void InitOnThread() override;
    void LogLostComms();

    // Called on any thread for each received message: queues ReceivedMessageSlot()
    // on this worker's thread without a heap allocation.
    void PostReceivedMessage();

    // ReceivedMessageSlot() calls so far, for the link benchmark.
    quint64 ReceivedMessageCalls() const { return mReceivedCalls.load(std::memory_order_relaxed); }

Q_SIGNALS:
    void UnitLowTTLWarning(bool Low);
    void LostCommsLog(QString logEntry);

public Q_SLOTS:
    void TimerFired();
    void ReceivedMessageSlot();
    void NewUDPConnectionSlot();
    void ConnectionClosedSlot();

protected:
    bool event(QEvent* event) override;

private:
    static constexpr UBYTE kFreshTimeToLive = 6;

    const int mTickMs;
    QTimer* mTimer = nullptr;
    UBYTE mTimeToLive = 0;
    UBYTE mLowTTLWarning = 0;
    std::atomic<quint64> mReceivedCalls {0};
};

class cLostCommsReceiverController : public cThreadController
{
    Q_OBJECT
public:
    // The tick defaults to the link settings. Starts the thread.
    explicit cLostCommsReceiverController(int tickMs = -1);

    quint64 ReceivedMessageCalls() const { return mWorker->ReceivedMessageCalls(); }

    // One queued ReceivedMessageSlot() on the worker's thread, for each received message.
    void ReceivedMessage() { mWorker->PostReceivedMessage(); }

Q_SIGNALS:
    void NewUDPConnectionSignal();
    void ConnectionClosedSignal();
    void UnitLowTTLWarning(bool Low);
    void LostCommsLog(QString logEntry);

private:
    cLostCommsReceiverWorker* mWorker;
};
