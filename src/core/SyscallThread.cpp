/*
 * Runs the system's message processing on a thread of its own. The system's waker calls Wake,
 * which sets mPending under mMutex, and run sleeps while that flag is clear. Stop ends the loop
 * and joins the thread.
 */
#include "core/SyscallThread.h"

#include "core/BrioSystem.h"

#include <QMutexLocker>

cSyscallThread::cSyscallThread()
{
    setObjectName(QStringLiteral("SyscallThread"));
    if (cBrioSystem* system = GetBrioSystem())
        system->SetDispatchWaker([this] { Wake(); });
}

cSyscallThread::~cSyscallThread()
{
    // The thread must have ended before the members that run() uses are destroyed.
    Stop();
    if (cBrioSystem* system = GetBrioSystem())
        system->SetDispatchWaker(nullptr);
}

void cSyscallThread::Start()
{
    if (mRunning.exchange(true))
        return;
    start(QThread::NormalPriority);
}

void cSyscallThread::Stop()
{
    mRunning.store(false);
    if (cBrioSystem* system = GetBrioSystem())
        system->SetRunning(false);
    Wake();
    wait();
}

void cSyscallThread::Wake()
{
    QMutexLocker lock(&mMutex);
    mPending = true;
    mWakeUp.wakeOne();
}

void cSyscallThread::run()
{
    while (mRunning.load()) {
        {
            QMutexLocker lock(&mMutex);
            // Cleared before processing, so a post arriving during ProcessMessages sets it again
            // and the wait below is skipped.
            mPending = false;
        }
        if (cBrioSystem* system = GetBrioSystem())
            system->ProcessMessages();
        QMutexLocker lock(&mMutex);
        while (!mPending && mRunning.load())
            mWakeUp.wait(&mMutex);
    }
}
