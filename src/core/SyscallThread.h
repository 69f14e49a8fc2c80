#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// The message-dispatch thread: works off the system's queue and sleeps until a
// post wakes it. A post made after the queue was found empty is never slept
// through: every post marks itself pending under the thread's mutex.
class cSyscallThread : public QThread
{
    Q_OBJECT
public:
    cSyscallThread();
    ~cSyscallThread() override;

    void Start();
    void Stop();
    bool IsRunning() const { return mRunning.load(); }

protected:
    void run() override;

private:
    void Wake();

    std::atomic<bool> mRunning {false};
    QMutex mMutex;
    QWaitCondition mWakeUp;
    bool mPending = false;
};
