/*
 * Passes each timeout of one repeating timer on as Update; the timer starts in the constructor, so
 * ticks begin with the first Instance() call.
 */
#include "drivers/GlobalUpdate.h"

#include <QTimer>

cGlobalUpdate* cGlobalUpdate::Instance()
{
    static cGlobalUpdate* instance = new cGlobalUpdate;
    return instance;
}

cGlobalUpdate::cGlobalUpdate()
    : QObject(nullptr)
    , mTimer(new QTimer(this))
{
    connect(mTimer, &QTimer::timeout, this, &cGlobalUpdate::UpdateTimer);
    mTimer->start(kIntervalMs);
}

cGlobalUpdate::~cGlobalUpdate() = default;

void cGlobalUpdate::UpdateTimer()
{
    Q_EMIT Update();
}
