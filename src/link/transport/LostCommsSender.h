#pragma once

#include "core/BrioTypes.h"
#include "core/threads/ThreadController.h"

class QTimer;

// Sends the one-byte keep-alive over UDP once per interval while active.
class cLostCommsSenderWorker : public cThreadWorker
{
    Q_OBJECT
public:
    explicit cLostCommsSenderWorker(int intervalMs);

    void InitOnThread() override;

public Q_SLOTS:
    void TimerFired();
    void NewUDPConnectionSlot();
    void ConnectionClosedSlot();

private:
    const int mIntervalMs;
    QTimer* mTimer = nullptr;
    UBYTE mActive = 0;
    const UBYTE mKeepAlive = 5;
};

class cLostCommsSenderController : public cThreadController
{
    Q_OBJECT
public:
    // The interval defaults to the link settings. Starts the thread.
    explicit cLostCommsSenderController(int intervalMs = -1);

Q_SIGNALS:
    void NewUDPConnectionSignal();
    void ConnectionClosedSignal();

private:
    cLostCommsSenderWorker* mWorker;
};
