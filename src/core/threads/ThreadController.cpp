#include "core/threads/ThreadController.h"

#include "core/threads/RaceAnnotations.h"

cThreadWorker::cThreadWorker()
    : QObject(nullptr)
{}

void cThreadWorker::InitOnThread() {}

cThreadController::cThreadController(int priority)
    : mPriority(priority)
{}

cThreadController::~cThreadController()
{
    // Quitting and waiting go through locks inside Qt that the thread sanitizer
    // cannot see: what this thread did before reaches the worker's deletion, and
    // what the thread did up to that deletion is done once the wait returns.
    RaceHandOver(&mThread);
    mThread.quit();
    mThread.wait();
    RaceTakeOver(&mThread);
}

void cThreadController::Start(QObject* worker)
{
    worker->moveToThread(&mThread);
    connect(&mThread, SIGNAL(started()), worker, SLOT(InitOnThread()));
    // Deleted on its own thread as the thread ends, before the thread counts as
    // finished.
    connect(
        &mThread, &QThread::finished, worker,
        [this, worker] {
            RaceTakeOver(&mThread);
            delete worker;
            RaceHandOver(&mThread);
        },
        Qt::DirectConnection);
    mThread.start(QThread::Priority(mPriority));
}
