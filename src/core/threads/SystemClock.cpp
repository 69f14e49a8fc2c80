/*
 * Asks Qt afresh on each call; the offset is that of the moment passed in, so a summer time gets
 * summer's offset even in winter.
 */
#include "core/threads/SystemClock.h"

#include <QDateTime>

qint64 cSystemClock::UtcSeconds() const
{
    return QDateTime::currentSecsSinceEpoch();
}

qint32 cSystemClock::OffsetFromUtc(qint64 utcSeconds) const
{
    return qint32(QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::LocalTime).offsetFromUtc());
}

const cSystemClock& cSystemClock::Instance()
{
    static const cSystemClock clock;
    return clock;
}
