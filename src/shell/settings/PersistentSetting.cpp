/*
 * Keeps one settings value in memory, in the type of its default, and in step with the store. Both
 * ways in, reload for reading and StoreValue for writing, pass through Converted first and stop
 * when the result equals the held value. The typed classes fix the type through the default they
 * hand to the base.
 */
#include "shell/settings/PersistentSetting.h"

#include "shell/settings/SettingsStore.h"

cPersistentSetting::cPersistentSetting(const QString& key, const QVariant& defaultValue, QObject* parent)
    : QObject(parent)
    , mKey(key)
    , mDefault(defaultValue)
    , mValue(defaultValue)
{
    reload(false);
}

cPersistentSetting::~cPersistentSetting() = default;

void cPersistentSetting::reload(bool emitChanged)
{
    const QVariant stored = Converted(cSettingsStore::Read(mKey, mDefault));
    if (stored == mValue)
        return;
    mValue = stored;
    if (emitChanged)
        Q_EMIT valueChanged();
}

void cPersistentSetting::StoreValue(const QVariant& value)
{
    const QVariant converted = Converted(value);
    if (converted == mValue)
        return;
    // Held and written before the signal, so a slot that reads the value back gets the new one.
    mValue = converted;
    cSettingsStore::Write(mKey, mValue);
    Q_EMIT valueChanged();
}

QVariant cPersistentSetting::Converted(const QVariant& raw) const
{
    QVariant value = raw;
    // With a default of 5, a stored "7" becomes 7, but "abc" becomes 0 and not 5.
    if (value.metaType() == mDefault.metaType() || value.convert(mDefault.metaType()))
        return value;
    // Text that is no number and the like: the type's empty value, as Qt reads it.
    return QVariant(mDefault.metaType());
}

cPersistentSettingBool::cPersistentSettingBool(const QString& key, bool defaultValue, QObject* parent)
    : cPersistentSetting(key, defaultValue, parent)
{}

cPersistentSettingInt::cPersistentSettingInt(const QString& key, int defaultValue, QObject* parent)
    : cPersistentSetting(key, defaultValue, parent)
{}

cPersistentSettingString::cPersistentSettingString(const QString& key, const QString& defaultValue, QObject* parent)
    : cPersistentSetting(key, defaultValue, parent)
{}
