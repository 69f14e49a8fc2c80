#pragma once

#include "core/system/BrioObject.h"

#include <QChar>
#include <QString>

// A subscriber that counts what it is told and marks each message in a trail that
// other probes may share, so tests can check who was told and in which order.
class cProbe : public cBrioObject
{
public:
    explicit cProbe(QString* trail = nullptr, QChar mark = u'p')
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
        , mTrail(trail)
        , mMark(mark)
    {}
    void EntrypointMessage(cBrioMessage&) override
    {
        ++received;
        if (mTrail)
            *mTrail += mMark;
    }
    int received = 0;

private:
    QString* mTrail;
    QChar mMark;
};
