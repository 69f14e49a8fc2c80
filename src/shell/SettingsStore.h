#pragma once

#include <QString>
#include <QVariant>

// The one road to the persistent settings. Each call opens a fresh QSettings with the
// default constructor, so the store is the organisation and application names the
// program set at start-up, in the platform's native format.
//
// Passwords never reach the store: a key that contains "password" in any case is
// refused with an error line, reads give the fallback and writes store nothing.
class cSettingsStore
{
public:
    static bool IsForbiddenKey(const QString& key);

    static QVariant Read(const QString& key, const QVariant& fallback);
    // True when the value was handed to the store.
    static bool Write(const QString& key, const QVariant& value);
    static bool Contains(const QString& key);
    // Removes every key of this version's store.
    static void Clear();
};
