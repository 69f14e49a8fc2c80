#pragma once

#include <QtGlobal>

// "Now" as the program reads it: the UTC time and the local time zone's offset from
// UTC. Tests put a fixed clock in its place.
class iClock
{
public:
    virtual ~iClock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC.
    virtual qint64 UtcSeconds() const = 0;
    // The system time zone's offset from UTC at that moment, in seconds, east
    // positive, daylight saving included.
    virtual qint32 OffsetFromUtc(qint64 utcSeconds) const = 0;
};

// The computer's clock and time zone (on Linux the zone named by TZ, else the
// system's own).
class cSystemClock : public iClock
{
public:
    qint64 UtcSeconds() const override;
    qint32 OffsetFromUtc(qint64 utcSeconds) const override;

    // The process-wide instance.
    static const cSystemClock& Instance();
};
