/*
 * Reads and writes single settings keys through short-lived QSettings objects, after refuse has
 * turned away forbidden keys. Reads first ask for the thread's innermost read batch and use its
 * QSettings if there is one. Batches form a stack linked through mOuter, so they must end in
 * reverse order on the thread that made them.
 */
#include "shell/settings/SettingsStore.h"

#include "core/Logger.h"

#include <QSettings>

namespace {

thread_local cSettingsReadBatch* tInnermostBatch = nullptr;

bool refuse(const char* operation, const QString& key)
{
    if (!cSettingsStore::IsForbiddenKey(key))
        return false;
    BRIO_LOG_ERROR("%s refused settings key '%s': passwords are never stored", operation, qUtf8Printable(key));
    return true;
}

} // namespace

bool cSettingsStore::IsForbiddenKey(const QString& key)
{
    // A match anywhere counts, so "ShowPasswordHint" is refused too.
    return key.contains(QLatin1String("password"), Qt::CaseInsensitive);
}

QVariant cSettingsStore::Read(const QString& key, const QVariant& fallback)
{
    if (refuse("cSettingsStore::Read", key))
        return fallback;
    if (QSettings* batch = cSettingsReadBatch::Current())
        return batch->value(key, fallback);
    return QSettings().value(key, fallback);
}

bool cSettingsStore::Write(const QString& key, const QVariant& value)
{
    if (refuse("cSettingsStore::Write", key))
        return false;
    // The temporary is destroyed at the end of the statement, which flushes the change.
    QSettings().setValue(key, value);
    return true;
}

bool cSettingsStore::Contains(const QString& key)
{
    if (refuse("cSettingsStore::Contains", key))
        return false;
    if (QSettings* batch = cSettingsReadBatch::Current())
        return batch->contains(key);
    return QSettings().contains(key);
}

void cSettingsStore::Clear()
{
    QSettings().clear();
}

cSettingsReadBatch::cSettingsReadBatch()
    : mSettings(std::make_unique<QSettings>())
    , mOuter(tInnermostBatch)
{
    tInnermostBatch = this;
}

cSettingsReadBatch::~cSettingsReadBatch()
{
    // Runs before mSettings is destroyed, so Current() no longer leads to it.
    tInnermostBatch = mOuter;
}

QSettings* cSettingsReadBatch::Current()
{
    return tInnermostBatch ? tInnermostBatch->mSettings.get() : nullptr;
}
