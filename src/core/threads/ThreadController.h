#pragma once

#include <QObject>
#include <QThread>

// The worker half of a background thread: lives on the controller's thread and
// creates what belongs to that thread (timers, sockets) in InitOnThread.
class cThreadWorker : public QObject
{
    Q_OBJECT
public:
    cThreadWorker();

public Q_SLOTS:
    virtual void InitOnThread();
};

// The controller half: lives on the creating (main) thread and owns the QThread
// that its worker runs on. Destroying it ends the thread and waits until the
// worker has been deleted there.
class cThreadController : public QObject
{
    Q_OBJECT
public:
    explicit cThreadController(int priority);
    ~cThreadController() override;

    void Start(QObject* worker);
    QThread* Thread() { return &mThread; }

private:
    QThread mThread;
    int mPriority;
};
