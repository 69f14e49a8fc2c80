/*
 * Finds the settings stores of the program's versions, picks one to import, and copies its keys
 * and its current show into this version's places. The store's name carries the version, which
 * StartRow turns into a row of a table kept newest first; UpdatedValue then walks from that row to
 * row 0, handing each updater the result of the one before. One updater also writes settings
 * itself, so computing a value can change the store. Failures in copying the show go to the user
 * through Report.
 */
#include "shell/settings/SettingsMigration.h"

#include "core/Logger.h"
#include "shell/Application.h"
#include "shell/settings/SettingsStore.h"
#include "shows/files/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace {

// AutomaticImportSource tests this key in the earlier store, and the updaters reset it in the
// copy.
const QString kMigrationEulaKey = QStringLiteral("EULAAccepted");
// Stores are listed from the folder of the default QSettings but opened under this name, so it has
// to equal the organisation name set at start-up.
const QString kMigrationOrganisation = QStringLiteral("Orvane");

} // namespace

QVariant cPersistentLocalSettingsNullUpdater::update(const QString& key, const QVariant& value) const
{
    if (key == kMigrationEulaKey)
        return false;
    return value;
}

QVariant cPersistentLocalSettingsUpdateTZStagio1_4_3::update(const QString& key, const QVariant& value) const
{
    if (key == QLatin1String("WorkingShowDir"))
        return QString();
    return value;
}

QVariant cPersistentLocalSettingsUpdateTZStagio1_3_0::update(const QString& key, const QVariant& value) const
{
    // Index 0 writes offline true and other false, 1 the reverse, and 3 writes false to both. The
    // writes go straight to this version's store because update can return a value only for the
    // key it was given.
    if (key == QLatin1String("LastConnectedIndex")) {
        bool isNumber = false;
        const int index = value.toInt(&isNumber);
        if (isNumber) {
            cSettingsStore::Write(QStringLiteral("LastSessionWasOffline"), index == 0);
            cSettingsStore::Write(QStringLiteral("LastSessionWasOther"), index == 1);
        } else {
            // A value that is no index says nothing about the last session: the two
            // settings keep their defaults.
            BRIO_LOG_ERROR("%s LastConnectedIndex '%s' is not a number", "cPersistentLocalSettingsUpdateTZStagio1_3_0",
                qUtf8Printable(value.toString()));
        }
        return value;
    }
    if (key == kMigrationEulaKey)
        return false;
    return value;
}

// StartRow and UpdatedValue both rely on the newest-first order. A new version goes in at the top
// and kVersionRows grows with it; a count larger than the list would leave rows with null
// pointers.
const std::array<cSettingsMigration::sVersionRow, cSettingsMigration::kVersionRows>&
cSettingsMigration::settingsVersionTable()
{
    // The table keeps plain pointers to these updaters, so they are static like the table itself.
    static const cPersistentLocalSettingsNullUpdater nullUpdater;
    static const cPersistentLocalSettingsUpdateTZStagio1_4_3 updater1_4_3;
    static const cPersistentLocalSettingsUpdateTZStagio1_3_0 updater1_3_0;
    static const std::array<sVersionRow, kVersionRows> table = {{
        {"TZ-Stagio V1.5.4 - Rev. 77098", &nullUpdater},
        {"TZ-Stagio V1.5.1 - Rev. 56771", &nullUpdater},
        {"TZ-Stagio V1.5.0 - Rev. 56519", &nullUpdater},
        {"TZ-Stagio V1.4.3 - Rev. 51522", &updater1_4_3},
        {"TZ-Stagio V1.4.1 - Rev. 50344", &nullUpdater},
        {"TZ-Stagio V1.4.0 - Rev. 49949", &nullUpdater},
        {"TZ-Stagio V1.3.2 - Rev. 45452", &nullUpdater},
        {"TZ-Stagio V1.3.0 - Rev. 43737", &updater1_3_0},
    }};
    return table;
}

sSettingsVersion cSettingsMigration::versionFromSettingsName(const QString& name)
{
    static const QRegularExpression versionPattern(QStringLiteral("V[0-9]{1}.[0-9]{1}.[0-9]{1}"));
    const QRegularExpressionMatch match = versionPattern.match(name);
    if (!match.hasMatch())
        return {};
    // For "TZ-Stagio V1.5.1 - Rev. 56771" the V is at 10, so the text from 11 up to the space at
    // 16 is "1.5.1". It runs to the space and not to the end of the match, so "V1.5.12" gives
    // patch 12.
    const qsizetype start = match.capturedStart() + 1;
    qsizetype end = name.indexOf(QLatin1Char(' '), start);
    if (end < 0)
        end = name.size();
    const QStringList parts = name.mid(start, end - start).split(QLatin1Char('.'));
    const auto number = [&parts](int index) { return index < parts.size() ? parts[index].toInt() : 0; };
    return {number(0) & 0xFF, number(1) & 0xFF, number(2) & 0xFF};
}

bool cSettingsMigration::IsSettingsName(const QString& name)
{
    // Anchored at both ends and limited to single digits, so it is stricter than the pattern that
    // reads the version: "V1.5.12" has a version but is no settings name.
    static const QRegularExpression exact(QStringLiteral("^TZ-Stagio V[0-9]\\.[0-9]\\.[0-9] - Rev\\. [0-9]+$"));
    return exact.match(name).hasMatch();
}

int cSettingsMigration::StartRow(const sSettingsVersion& version)
{
    const auto& table = settingsVersionTable();
    for (int row = 0; row < kVersionRows; ++row) {
        const sSettingsVersion rowVersion = versionFromSettingsName(QString::fromLatin1(table[row].settingsName));
        // A version between two rows starts at the newer of them: 1.4.2 is first greater than
        // 1.4.1 in row 4, so it gets row 3 and still passes the 1.4.3 updater. A version above row
        // 0 gives -1.
        if (version > rowVersion)
            return row - 1;
        if (version == rowVersion)
            return row;
    }
    return -1;
}

QVariant cSettingsMigration::UpdatedValue(int startRow, const QString& key, const QVariant& value)
{
    const auto& table = settingsVersionTable();
    // Versions outside the table get a single null update: the agreement is reset and other keys
    // are copied unchanged.
    if (startRow < 0 || startRow >= kVersionRows) {
        static const cPersistentLocalSettingsNullUpdater nullUpdater;
        return nullUpdater.update(key, value);
    }
    QVariant updated = value;
    // From row 3 the order is 3, 2, 1, 0. The 1.4.3 updater leaves the agreement alone, but the
    // null updaters after it set it to false.
    for (int row = startRow; row >= 0; --row)
        updated = table[row].updater->update(key, updated);
    return updated;
}

QStringList cSettingsMigration::StoredSettingsNames()
{
    // Each version's store is a file of its own in the organisation's folder, named by
    // the version's settings name.
    static const QRegularExpression namePattern(QStringLiteral("TZ-Stagio V[0-9]{1}.[0-9]{1}.[0-9]{1} - Rev"));
    const QFileInfo ownStore(QSettings().fileName());
    const QString suffix = ownStore.suffix();
    QStringList names;
    const QFileInfoList stores =
        ownStore.dir().entryInfoList(QStringList {QStringLiteral("*.") + suffix}, QDir::Files, QDir::Name);
    for (const QFileInfo& store : stores) {
        // Version names contain dots, so only the last suffix may be cut; baseName() would stop at
        // "TZ-Stagio V1".
        const QString name = store.completeBaseName();
        if (namePattern.match(name).hasMatch())
            names.append(name);
    }
    return names;
}

QString cSettingsMigration::AutomaticImportSource(const QStringList& names)
{
    constexpr sSettingsVersion newestImported {1, 6, 0};
    QString best;
    sSettingsVersion bestVersion;
    for (const QString& name : names) {
        const sSettingsVersion version = versionFromSettingsName(name);
        // bestVersion starts at 0.0.0, so names without a version drop out here. Of two revisions
        // of one version, the first accepted one in the list stays.
        if (version > newestImported || version <= bestVersion)
            continue;
        if (!IsSettingsName(name) || name == QCoreApplication::applicationName())
            continue;
        // The best version rises only for an accepted agreement, so an unaccepted 1.5.4 does not
        // hide an accepted 1.5.1.
        if (QSettings(kMigrationOrganisation, name).value(kMigrationEulaKey, false).toBool()) {
            best = name;
            bestVersion = version;
        }
    }
    return best;
}

void cSettingsMigration::CopySettings(const QString& settingsName)
{
    const int startRow = StartRow(versionFromSettingsName(settingsName));
    // Only read from; the writes below go to the default store, which is this version's own.
    const QSettings earlier(kMigrationOrganisation, settingsName);
    const QStringList keys = earlier.allKeys();
    // The store refuses (and logs) any key that would hold a password.
    for (const QString& key : keys)
        cSettingsStore::Write(key, UpdatedValue(startRow, key, earlier.value(key)));
}

void cSettingsMigration::CopyCurrentShow(const QString& settingsName)
{
    const QString dataPath = cFileIO::AppLocalDataPath();
    if (dataPath.isEmpty()) {
        Report("FileSystem Error copying previous version show data, Possibly Permission Based Issue",
            QStringLiteral("Show Data: Import Failed"), QStringLiteral("File System Error: Check file permissions"));
        return;
    }
    // Each version's data folder is expected beside this one, named by its settings name.
    const QString parent = QFileInfo(dataPath).absolutePath();
    const QString earlierData = parent + QLatin1Char('/') + settingsName;
    if (!QFileInfo(earlierData).isDir()) {
        Report("Error copying previous version show data, could not find the data directory",
            QStringLiteral("Show Data: Import Failed"), QStringLiteral("Could not find the data directory"));
        return;
    }
    const QString earlierShow = earlierData + cFileIO::kCurrentShowFolder;
    // An earlier version without a current show is no error: nothing is reported and the current
    // show stays.
    if (!QFileInfo(earlierShow).isDir())
        return;

    const QString currentShow = dataPath + cFileIO::kCurrentShowFolder;
    // Both working folders sit beside the current show, so the swap needs only renames within one
    // folder. Leftovers are removed first because they would stand in the way of the copy and the
    // renames.
    const QString incoming = currentShow + QStringLiteral(".import");
    const QString outgoing = currentShow + QStringLiteral(".previous");
    cFileIO::RemoveDirectory(incoming);
    cFileIO::RemoveDirectory(outgoing);
    QDir().mkpath(dataPath);
    bool copied = cFileIO::CopyDirectory(earlierShow, incoming, 0);
    if (copied) {
        // Swap the copy in; the current show goes aside until the copy is in place.
        const bool hadCurrent = QFileInfo(currentShow).isDir();
        // If this rename fails, the current show has not moved and there is nothing to undo.
        if (hadCurrent && !QDir().rename(currentShow, outgoing)) {
            copied = false;
        } else if (!QDir().rename(incoming, currentShow)) {
            // The current show was already set aside, so it is put back under its own name.
            if (hadCurrent)
                QDir().rename(outgoing, currentShow);
            copied = false;
        }
    }
    // After a failed copy this clears the partial one; after a good swap the next line drops the
    // replaced show.
    cFileIO::RemoveDirectory(incoming);
    cFileIO::RemoveDirectory(outgoing);
    if (!copied)
        Report("Error copying previous version show data, Directory exists but failed to copy",
            QStringLiteral("Show Data:Import Failed"), QStringLiteral("Failed to copy directory"));
}

void cSettingsMigration::Report(const char* logText, const QString& title, const QString& text)
{
    BRIO_LOG_ERROR("%s", logText);
    // The settings are taken over while the program starts, perhaps while the application
    // object is being made: the message goes to the main window from the event loop.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // The texts are captured by value because the call runs after Report has returned. Whether
        // there is a cApplication is asked only then, since it may come into being in the
        // meantime.
        QMetaObject::invokeMethod(
            application,
            [title, text] {
                if (cApplication::HasInstance())
                    cApplication::ErrorMessage(title, text);
            },
            Qt::QueuedConnection);
    }
}
