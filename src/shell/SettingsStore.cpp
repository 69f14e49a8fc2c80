/*
 * Puts one key check in front of QSettings: reading, writing and testing a key each ask refuse
 * first and touch the store only when the key passes. Clear takes no key, so it needs no check.
 */
#include "shell/SettingsStore.h"

#include "core/Logger.h"

#include <QSettings>

namespace {

bool refuse(const char* operation, const QString& key)
{
    // Case and position don't matter, so "oldPassWordHint" is refused as well; other keys pass
    // without a log line.
    if (!cSettingsStore::IsForbiddenKey(key))
        return false;
    BRIO_LOG_ERROR("%s refused settings key '%s': passwords are never stored", operation, qUtf8Printable(key));
    return true;
}

} // namespace

bool cSettingsStore::IsForbiddenKey(const QString& key)
{
    return key.contains(QLatin1String("password"), Qt::CaseInsensitive);
}

QVariant cSettingsStore::Read(const QString& key, const QVariant& fallback)
{
    if (refuse("cSettingsStore::Read", key))
        return fallback;
    return QSettings().value(key, fallback);
}

bool cSettingsStore::Write(const QString& key, const QVariant& value)
{
    if (refuse("cSettingsStore::Write", key))
        return false;
    QSettings().setValue(key, value);
    return true;
}

bool cSettingsStore::Contains(const QString& key)
{
    if (refuse("cSettingsStore::Contains", key))
        return false;
    return QSettings().contains(key);
}

void cSettingsStore::Clear()
{
    QSettings().clear();
}
