/*
 * Runs the dispatch loop: clear the pending mark, process the messages, then sleep until Wake sets
 * the mark or the thread is told to stop.
 */
#include "core/threads/SyscallThread.h"

#include "core/system/BrioSystem.h"
#include "core/threads/RaceAnnotations.h"

cSyscallThread::cSyscallThread()
{
    setObjectName(QStringLiteral("SyscallThread"));
    if (cBrioSystem* system = GetBrioSystem())
        system->SetDispatchWaker([this] { Wake(); });
}

cSyscallThread::~cSyscallThread()
{
    Stop();
    if (cBrioSystem* system = GetBrioSystem())
        system->SetDispatchWaker(nullptr);
}

void cSyscallThread::Start()
{
    // A second Start while running does nothing.
    if (mRunning.exchange(true))
        return;
    start(QThread::NormalPriority);
}

void cSyscallThread::Stop()
{
    mRunning.store(false);
    if (cBrioSystem* system = GetBrioSystem())
        system->SetRunning(false);
    // Wakes a sleeping loop so that it sees mRunning false; without this, wait() could block
    // forever.
    Wake();
    wait();
    // The wait joins the thread through a lock the thread sanitizer cannot see.
    RaceTakeOver(this);
}

void cSyscallThread::Wake()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPending = true;
    mWakeUp.notify_one();
}

void cSyscallThread::run()
{
    while (mRunning.load()) {
        {
            // Cleared before the messages are processed, so a Wake during ProcessMessages leaves
            // the mark set and the loop goes round again instead of sleeping.
            std::lock_guard<std::mutex> lock(mMutex);
            mPending = false;
        }
        if (cBrioSystem* system = GetBrioSystem())
            system->ProcessMessages();
        std::unique_lock<std::mutex> lock(mMutex);
        while (!mPending && mRunning.load())
            mWakeUp.wait(lock);
    }
    RaceHandOver(this);
}
