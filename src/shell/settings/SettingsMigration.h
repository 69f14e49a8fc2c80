#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

// Taking over the settings an earlier version of the program kept under its own
// application name ("TZ-Stagio V1.5.1 - Rev. 56771" and so on).
//
// Each earlier version's keys pass through a chain of updaters, oldest first, each of
// which turns the settings of its version into those of the next newer one listed.

// One migration step.
class cPersistentLocalSettingsUpdaterBase
{
public:
    virtual ~cPersistentLocalSettingsUpdaterBase() = default;
    // The value to write for the key.
    virtual QVariant update(const QString& key, const QVariant& value) const = 0;
};

// The agreement must be accepted again by the newer program; everything else is kept.
class cPersistentLocalSettingsNullUpdater : public cPersistentLocalSettingsUpdaterBase
{
public:
    QVariant update(const QString& key, const QVariant& value) const override;
};

// 1.4.3 and earlier kept the working folder in a form the newer program does not read.
class cPersistentLocalSettingsUpdateTZStagio1_4_3 : public cPersistentLocalSettingsUpdaterBase
{
public:
    QVariant update(const QString& key, const QVariant& value) const override;
};

// 1.3.0 kept the kind of the last session as an index of the console list: 0 offline,
// 1 the "Other..." entry. It writes the two settings that replaced it at once.
class cPersistentLocalSettingsUpdateTZStagio1_3_0 : public cPersistentLocalSettingsUpdaterBase
{
public:
    QVariant update(const QString& key, const QVariant& value) const override;
};

// Major, minor and patch of a version; compared in that order.
struct sSettingsVersion
{
    int major = 0;
    int minor = 0;
    int patch = 0;

    bool IsNull() const { return major == 0 && minor == 0 && patch == 0; }
    friend auto operator<=>(const sSettingsVersion&, const sSettingsVersion&) = default;
};

class cSettingsMigration
{
public:
    struct sVersionRow
    {
        const char* settingsName;
        const cPersistentLocalSettingsUpdaterBase* updater;
    };
    static constexpr int kVersionRows = 8;
    // Newest first; a row's updater turns its version's settings into the next newer row's.
    static const std::array<sVersionRow, kVersionRows>& settingsVersionTable();

    // The version in a settings name; (0, 0, 0) when it holds none.
    static sSettingsVersion versionFromSettingsName(const QString& name);
    // True for a name of exactly the form "TZ-Stagio V<d>.<d>.<d> - Rev. <n>".
    static bool IsSettingsName(const QString& name);
    // The row whose updater comes first for settings of that version; -1 for none
    // (newer than the newest row or older than the oldest).
    static int StartRow(const sSettingsVersion& version);
    // The value an earlier version's key takes in this version's settings.
    static QVariant UpdatedValue(int startRow, const QString& key, const QVariant& value);

    // The settings stores of the program's versions, found in the organisation's folder,
    // in name order; this version's own among them once it has stored anything.
    static QStringList StoredSettingsNames();
    // The newest earlier version up to 1.6.0 whose agreement was accepted; empty for none.
    static QString AutomaticImportSource(const QStringList& names);

    // Copies every key of the earlier store into this version's store, updated.
    static void CopySettings(const QString& settingsName);
    // Replaces this version's archived current show by the earlier version's, when it
    // kept one. The earlier folder is copied beside the current one first, so a failed
    // copy leaves the current show as it was. Problems are reported to the user.
    static void CopyCurrentShow(const QString& settingsName);

    // Logs the error and shows it to the user once the event loop runs.
    static void Report(const char* logText, const QString& title, const QString& text);
};
