/*
 * Frames messages on the calling thread and hands them to the owning thread through one
 * mutex-guarded queue. Append() signals when the queue stops being empty, and the subclass's
 * Transmit() then drains it with TakeFrame().
 */
#include "link/transport/ConnectionBaseQt.h"

#include "core/protocol/BrioFraming.h"

#include <QMutexLocker>

cConnectionBaseQt::cConnectionBaseQt()
{
    // The connection must stay queued: Append() emits Send() with the mutex held, and a direct
    // call would lock it again in TakeFrame().
    connect(this, &cConnectionBaseQt::Send, this, &cConnectionBaseQt::Transmit, Qt::QueuedConnection);
}

cConnectionBaseQt::~cConnectionBaseQt()
{
    QMutexLocker lock(&mQueueMutex);
    mFrames.clear();
}

int cConnectionBaseQt::QueueMessage(const cBrioMessage& message)
{
    QByteArray frame;
    frame.reserve(qsizetype(message.GetLength() + kLongFrameHeaderLength));
    AppendFrame(message, frame);
    Append(std::move(frame));
    return 0;
}

int cConnectionBaseQt::QueueRaw(const char* bytes, quint16 length)
{
    QByteArray frame;
    frame.reserve(qsizetype(length) + 5);
    if (AppendRawFrame(reinterpret_cast<const UBYTE*>(bytes), length, frame))
        Append(std::move(frame));
    return 0;
}

void cConnectionBaseQt::Append(QByteArray&& frame)
{
    QMutexLocker lock(&mQueueMutex);
    mFrames.push_back(std::move(frame));
    // Three frames appended before Transmit() runs cost one signal, not three.
    if (mFrames.size() == 1)
        Q_EMIT Send();
}

bool cConnectionBaseQt::TakeFrame(QByteArray& frame)
{
    QMutexLocker lock(&mQueueMutex);
    if (mFrames.empty())
        return false;
    frame = std::move(mFrames.front());
    mFrames.pop_front();
    return true;
}

int cConnectionBaseQt::QueuedFrameCount() const
{
    QMutexLocker lock(&mQueueMutex);
    return int(mFrames.size());
}
