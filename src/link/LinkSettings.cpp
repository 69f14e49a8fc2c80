/*
 * Holds one process-wide settings object; the mutex keeps a reader from getting half of a new set.
 */
#include "link/LinkSettings.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex gSettingsMutex;
sLinkSettings gSettings;
} // namespace

sLinkSettings GetLinkSettings()
{
    QMutexLocker lock(&gSettingsMutex);
    return gSettings;
}

void SetLinkSettings(const sLinkSettings& settings)
{
    QMutexLocker lock(&gSettingsMutex);
    gSettings = settings;
}
