/*
 * Gives a worker object its own thread and ties its lifetime to that thread.
 */
#include "core/ThreadController.h"

cThreadWorker::cThreadWorker()
    : QObject(nullptr)
{}

void cThreadWorker::InitOnThread() {}

cThreadController::cThreadController(int priority)
    : mPriority(priority)
{}

cThreadController::~cThreadController()
{
    mThread.quit();
    mThread.wait();
}

void cThreadController::Start(QObject* worker)
{
    // The worker must have no parent, or Qt refuses the move.
    worker->moveToThread(&mThread);
    connect(&mThread, SIGNAL(started()), worker, SLOT(InitOnThread()));
    // The thread's end deletes the worker, so the caller must not.
    connect(&mThread, &QThread::finished, worker, &QObject::deleteLater);
    mThread.start(QThread::Priority(mPriority));
}
