/*
 * Turns the end of a transfer and its file counts into Qt signals; the base class calls
 * StateFinished from its tick, while progress goes out when a derived driver calls ReportProgress.
 */
#include "shows/sync/FileSyncQtDriver.h"

iQtProgress::iQtProgress(QObject* parent)
    : QObject(parent)
{}

iQtProgress::~iQtProgress() = default;

cQtFileSyncDriver::cQtFileSyncDriver(UBYTE replyParam)
    : iQtProgress(nullptr)
    , cFileSyncDriver(replyParam)
{}

cQtFileSyncDriver::~cQtFileSyncDriver() = default;

const char* cQtFileSyncDriver::GetName() const
{
    return "cQtFileSyncDriver";
}

void cQtFileSyncDriver::StateFinished(eSyncState state)
{
    if (state == STATE_DONE)
        Q_EMIT completeSignal();
    else
        Q_EMIT failSignal(QString::fromLatin1(StatusText()));
}

float cQtFileSyncDriver::Progress() const
{
    const UWORD total = TotalCount();
    // Converted before dividing, since 3 of 12 files would give 0 in integers instead of 0.25.
    return total == 0 ? 0.0f : float(DoneCount()) / float(total);
}

void cQtFileSyncDriver::ReportProgress()
{
    Q_EMIT progressChanged(Progress());
}
