#pragma once

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

// The message-dispatch thread: works off the system's queue and sleeps until a
// post wakes it. A post made after the queue was found empty is never slept
// through: every post marks itself pending under the thread's mutex.
// Standard mutex and condition rather than Qt's, whose wait releases and takes
// the mutex out of line where the thread sanitizer cannot see it.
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
    std::mutex mMutex;
    std::condition_variable mWakeUp;
    bool mPending = false;
};
