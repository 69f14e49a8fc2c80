#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// The one road to the persistent settings. Each call opens a fresh QSettings with the
// default constructor, so the store is the organisation and application names the
// program set at start-up, in the platform's native format.
//
// A burst of reads (an object reading every key it holds) may share one QSettings
// through a cSettingsReadBatch; writes always open their own.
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

// While one lives, the reads of cSettingsStore on its thread go through one QSettings
// instead of opening a fresh one each (every QSettings looks up each of its files on
// disk when it is made). They see every write the program makes meanwhile.
class cSettingsReadBatch
{
public:
    cSettingsReadBatch();
    ~cSettingsReadBatch();
    cSettingsReadBatch(const cSettingsReadBatch&) = delete;
    cSettingsReadBatch& operator=(const cSettingsReadBatch&) = delete;

    // The QSettings of the innermost batch of this thread; null outside any.
    static QSettings* Current();

private:
    std::unique_ptr<QSettings> mSettings;
    cSettingsReadBatch* mOuter;
};
