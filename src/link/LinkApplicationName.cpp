/*
 * Holds one process-wide name behind a mutex, so threads may read and replace it; readers get a
 * copy.
 */
#include "link/LinkApplicationName.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex gNameMutex;
QString gName = QStringLiteral("TZ-Stagio");
} // namespace

QString LinkApplicationName()
{
    QMutexLocker lock(&gNameMutex);
    return gName;
}

void SetLinkApplicationName(const QString& name)
{
    QMutexLocker lock(&gNameMutex);
    gName = name;
}
