/*
 * Checks how settings and show data of earlier program versions reach the store of the running
 * version. Each test writes stores for other versions with StoreEarlier, builds a
 * cPersistentLocalSettings, and then looks both at that object and at the raw store through
 * cTemporarySettings. There are two ways in: the constructor imports by itself on a first start,
 * and upgradeSettingsFromVersion takes over a named version on request. Whether StoreEarlier comes
 * before or after the constructor therefore decides which way a test exercises. Settings and data
 * folders live in temporary places that init empties, so no test sees what another one stored.
 */
#include "LogCapture.h"
#include "TemporarySettings.h"
#include "shell/settings/PersistentLocalSettings.h"
#include "shell/settings/SettingsMigration.h"
#include "shows/files/FileIO.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using tKeyValues = QMap<QString, QVariant>;
Q_DECLARE_METATYPE(tKeyValues)

class tst_SettingsMigration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase once and init before each test and each data row. A slot ending
    // in _data fills the table for the slot of the same name without that ending.
    void initTestCase();
    void init();
    void versionFromSettingsName_data();
    void versionFromSettingsName();
    void takeOverRunsTheUpdatersFromTheStartRow_data();
    void takeOverRunsTheUpdatersFromTheStartRow();
    void firstStartImportsTheNewestAcceptedVersionUpTo160_data();
    void firstStartImportsTheNewestAcceptedVersionUpTo160();
    void secondStartImportsNothing();
    void availableSettingsListsEarlierVersionsOnly();
    void takeOverRefusesAnyOtherName_data();
    void takeOverRefusesAnyOtherName();
    void passwordKeysAreNotTakenOver();
    void earlierCurrentShowReplacesThisVersions();
    void failedShowCopyKeepsTheCurrentShow();
    void missingDataFolderIsReportedAndSettingsStillTaken();

private:
    static void StoreEarlier(const QString& name, const tKeyValues& values);
    static QString DataParent();
    static void WriteFile(const QString& path, const QByteArray& bytes);

    // Both temporary places last as long as the test object. init empties them between tests
    // instead of making new ones, so the paths stay the same for the whole run.
    cTemporarySettings mSettings;
    QTemporaryDir mData;
};

namespace {

// The version inside the name decides what may be imported. Measured against kOwn at 1.6.1, the
// first three are earlier and k162 is later, which lets a test show that a later version is passed
// over.
const QString k130 = QStringLiteral("TZ-Stagio V1.3.0 - Rev. 43737");
const QString k140 = QStringLiteral("TZ-Stagio V1.4.0 - Rev. 49949");
const QString k151 = QStringLiteral("TZ-Stagio V1.5.1 - Rev. 56771");
const QString k162 = QStringLiteral("TZ-Stagio V1.6.2 - Rev. 99999");
const QString kOwn = QStringLiteral("TZ-Stagio V1.6.1 - Rev. 92418");

} // namespace

// Adds the values to the store of the given name and leaves other keys there alone, so a clean
// start depends on init.
void tst_SettingsMigration::StoreEarlier(const QString& name, const tKeyValues& values)
{
    QSettings earlier(QStringLiteral("Orvane"), name);
    for (auto it = values.begin(); it != values.end(); ++it)
        earlier.setValue(it.key(), it.value());
    // Flushes the values to disk now, so that code which looks for stored settings or opens them
    // through another QSettings object finds them.
    earlier.sync();
}

// The data folders of the versions lie side by side, each named like its settings. Going one level
// up from this version's folder gives the place where a test can create the folder of an earlier
// one.
QString tst_SettingsMigration::DataParent()
{
    return QFileInfo(cFileIO::AppLocalDataPath()).absolutePath();
}

// Creates missing folders first, because QFile does not. A failed QVERIFY in here marks the test
// as failed but returns only from this helper, so the calling test still runs on.
void tst_SettingsMigration::WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void tst_SettingsMigration::initTestCase()
{
    QVERIFY(mData.isValid());
    // On Linux, Qt takes the base of the local data path from this variable. It has to be set
    // before a test asks for a path, and the check below ends the run if the path still lies
    // elsewhere, which keeps the tests out of the user's real data.
    qputenv("XDG_DATA_HOME", mData.path().toLocal8Bit());
    QVERIFY(cFileIO::AppLocalDataPath().startsWith(mData.path()));
}

void tst_SettingsMigration::init()
{
    QDir(mSettings.Folder()).removeRecursively();
    // removeRecursively also deletes the folder itself, so the data root is made again right
    // after.
    QDir(mData.path()).removeRecursively();
    QDir().mkpath(mData.path());
}

void tst_SettingsMigration::versionFromSettingsName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");
    QTest::newRow("release") << "TZ-Stagio V1.5.4 - Rev. 77098" << 1 << 5 << 4;
    // A name without three version parts gives 0.0.0 and not a partly filled version, as the next
    // row with 1.5 shows too.
    QTest::newRow("no version") << "TZ-Stagio" << 0 << 0 << 0;
    QTest::newRow("two parts only") << "TZ-Stagio V1.5 - Rev. 1" << 0 << 0 << 0;
    QTest::newRow("end of text") << "V2.0.7" << 2 << 0 << 7;
    // Pins a special case: the result fits a text cut at its dot, where 1x2 is no number and gives
    // 0, 3 becomes the minor part and the missing third part is 0.
    QTest::newRow("any separator in the match") << "TZ-Stagio V1x2.3 - Rev. 5" << 0 << 3 << 0;
}

void tst_SettingsMigration::versionFromSettingsName()
{
    QFETCH(QString, name);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, patch);
    const sSettingsVersion version = cSettingsMigration::versionFromSettingsName(name);
    QCOMPARE(version.major, major);
    QCOMPARE(version.minor, minor);
    QCOMPARE(version.patch, patch);
}

void tst_SettingsMigration::takeOverRunsTheUpdatersFromTheStartRow_data()
{
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<tKeyValues>("stored");
    QTest::addColumn<tKeyValues>("expected");
    // The same stored values serve four start versions, so the differences between those rows come
    // from the updaters alone. WorkingShowDir is emptied from 1.4.2 but kept from 1.5.2, while
    // EULAAccepted ends as false even where no updater row applies. NumChannelsInTray stays 12 and
    // shows that ordinary keys are copied.
    const tKeyValues common {{"EULAAccepted", true}, {"WorkingShowDir", "/shows"}, {"NumChannelsInTray", 12}};
    // LastConnectedIndex is turned into two flags: 1 gives offline false and other true, and 0 in
    // the next row gives the reverse. The index itself is kept.
    QTest::newRow("1.3.0 runs every row") << k130
                                          << tKeyValues {{"LastConnectedIndex", 1}, {"WorkingShowDir", "/shows"},
                                                 {"EULAAccepted", true}}
                                          << tKeyValues {{"LastSessionWasOffline", false},
                                                 {"LastSessionWasOther", true}, {"LastConnectedIndex", 1},
                                                 {"WorkingShowDir", ""}, {"EULAAccepted", false}};
    QTest::newRow("1.3.0 offline") << k130 << tKeyValues {{"LastConnectedIndex", 0}}
                                   << tKeyValues {{"LastSessionWasOffline", true}, {"LastSessionWasOther", false}};
    // Text that cannot be read as an index must not stop the takeover, and it is carried over as
    // it stands.
    QTest::newRow("1.3.0 index that is no number")
        << k130 << tKeyValues {{"LastConnectedIndex", "abc"}}
        << tKeyValues {{"LastConnectedIndex", "abc"}};
    QTest::newRow("1.4.2 starts at 1.4.3") << "TZ-Stagio V1.4.2 - Rev. 1" << common
                                           << tKeyValues {{"EULAAccepted", false}, {"WorkingShowDir", ""},
                                                  {"NumChannelsInTray", 12}};
    QTest::newRow("1.5.2 starts at 1.5.4") << "TZ-Stagio V1.5.2 - Rev. 1" << common
                                           << tKeyValues {{"EULAAccepted", false}, {"WorkingShowDir", "/shows"},
                                                  {"NumChannelsInTray", 12}};
    QTest::newRow("1.6.0 no start row") << "TZ-Stagio V1.6.0 - Rev. 1" << common
                                        << tKeyValues {{"EULAAccepted", false}, {"WorkingShowDir", "/shows"},
                                               {"NumChannelsInTray", 12}};
    QTest::newRow("1.2.9 no start row") << "TZ-Stagio V1.2.9 - Rev. 1" << common
                                        << tKeyValues {{"EULAAccepted", false}, {"WorkingShowDir", "/shows"},
                                               {"NumChannelsInTray", 12}};
    // A slash in a QSettings key makes a group, so this row fails if only top-level keys are
    // copied.
    QTest::newRow("grouped keys") << k151 << tKeyValues {{"CustomStrips/1/Name", "Band"}}
                                  << tKeyValues {{"CustomStrips/1/Name", "Band"}};
}

void tst_SettingsMigration::takeOverRunsTheUpdatersFromTheStartRow()
{
    QFETCH(QString, earlier);
    QFETCH(tKeyValues, stored);
    QFETCH(tKeyValues, expected);
    // Built before the earlier store exists. Most rows hold an accepted agreement, and the
    // constructor could otherwise import them as a first start before the call under test.
    cPersistentLocalSettings settings;
    cTemporarySettings::Store("MixLock", true);
    StoreEarlier(earlier, stored);
    QSignalSpy reset(&settings, &cPersistentLocalSettings::settingsReset);

    QVERIFY(settings.upgradeSettingsFromVersion(earlier));
    QCOMPARE(reset.count(), 1);
    // Only the listed keys are compared, so a row says nothing about further keys in the store.
    // Values are compared as text because a settings file may hand back a bool or a number as a
    // string.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        // Checked apart from the value, since an expected empty text could not be told from a
        // missing key.
        QVERIFY2(cTemporarySettings::Stored(it.key()), qPrintable(it.key()));
        QCOMPARE(cTemporarySettings::Value(it.key()).toString(), it.value().toString());
    }
    // This version's own keys went with the clearing; the objects re-read the store.
    QVERIFY(!cTemporarySettings::Stored("MixLock"));
    QCOMPARE(settings.mixLock()->value(), false);
    QCOMPARE(settings.eulaAccepted()->value(), false);
}

void tst_SettingsMigration::firstStartImportsTheNewestAcceptedVersionUpTo160_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("imported");
    QTest::newRow("accepted") << true << "1.5.1";
    QTest::newRow("none accepted") << false << "";
}

void tst_SettingsMigration::firstStartImportsTheNewestAcceptedVersionUpTo160()
{
    QFETCH(bool, accepted);
    QFETCH(QString, imported);
    // WorkingShowDir carries the version as a label, so one comparison shows which store was
    // imported. 1.6.2 is accepted in both rows and still must not be chosen: the result is 1.5.1
    // in the first row and nothing in the second.
    StoreEarlier(k140, {{"EULAAccepted", accepted}, {"WorkingShowDir", "1.4.0"}});
    StoreEarlier(k151, {{"EULAAccepted", accepted}, {"WorkingShowDir", "1.5.1"}});
    StoreEarlier(k162, {{"EULAAccepted", true}, {"WorkingShowDir", "1.6.2"}});

    cPersistentLocalSettings settings;
    QCOMPARE(settings.workingShowDir()->value(), imported);
    // The first start accepts the agreement for this version either way.
    QCOMPARE(cTemporarySettings::Value("EULAAccepted").toBool(), true);
}

void tst_SettingsMigration::secondStartImportsNothing()
{
    // This store stays in place and accepted for the whole test, so the second object would pick
    // up 1.5.1 again if it took itself for a first start.
    StoreEarlier(k151, {{"EULAAccepted", true}, {"WorkingShowDir", "1.5.1"}});
    {
        cPersistentLocalSettings first;
        QCOMPARE(first.workingShowDir()->value(), QString("1.5.1"));
        // The block ends the first object before the second is built, so the second one can learn
        // of this value only from the store.
        first.workingShowDir()->setValue(QStringLiteral("mine"));
    }
    cPersistentLocalSettings second;
    QCOMPARE(second.workingShowDir()->value(), QString("mine"));
}

void tst_SettingsMigration::availableSettingsListsEarlierVersionsOnly()
{
    // Stored newest first, while the list is expected oldest first, so the order cannot come from
    // the order of writing. The agreement is not accepted, which keeps the constructor from
    // importing either of them.
    StoreEarlier(k151, {{"EULAAccepted", false}});
    StoreEarlier(k130, {{"EULAAccepted", false}});
    StoreEarlier(QStringLiteral("Other program"), {{"Key", 1}});
    cPersistentLocalSettings settings; // stores this version's own settings too
    // The raw list does hold this version's own name. Its absence from the items below therefore
    // shows that availableSettings leaves it out.
    QVERIFY(settings.previousVersionSettingsNames().contains(kOwn));

    QStringList shown;
    auto* items = settings.availableSettings()->items();
    for (int i = 0; i < items->count(); ++i)
        shown.append(items->at(i)->property("buttonText").toString());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(shown, (QStringList {k130, k151}));
}

void tst_SettingsMigration::takeOverRefusesAnyOtherName_data()
{
    // The rows cover names that are well formed but not eligible, incomplete names, and names that
    // would lead out of the settings folder if they were used as part of a path.
    QTest::addColumn<QString>("name");
    QTest::newRow("this version") << kOwn;
    QTest::newRow("not stored") << "TZ-Stagio V1.5.0 - Rev. 56519";
    QTest::newRow("no revision") << "TZ-Stagio V1.5.0";
    QTest::newRow("a path") << "TZ-Stagio V1.5.1 - Rev. 56771/../../x";
    QTest::newRow("parent folder") << "..";
    QTest::newRow("empty") << "";
}

void tst_SettingsMigration::takeOverRefusesAnyOtherName()
{
    QFETCH(QString, name);
    cPersistentLocalSettings settings;
    // A marker that the clearing step of a takeover would remove. Finding it afterwards in both
    // the object and the store shows that the name was refused before anything was changed.
    settings.mixLock()->setValue(true);
    LogCapture log;

    QCOMPARE(settings.upgradeSettingsFromVersion(name), false);
    QCOMPARE(log.count("not an earlier version's settings"), 1);
    QCOMPARE(settings.mixLock()->value(), true);
    QCOMPARE(cTemporarySettings::Value("MixLock").toBool(), true);
}

void tst_SettingsMigration::passwordKeysAreNotTakenOver()
{
    StoreEarlier(k151, {{"UserPassword", "secret"}, {"MixLock", true}});
    cPersistentLocalSettings settings;
    // Capturing starts after the constructor, so the count covers only messages from the takeover
    // itself.
    LogCapture log;

    QVERIFY(settings.upgradeSettingsFromVersion(k151));
    QVERIFY(!cTemporarySettings::Stored("UserPassword"));
    QCOMPARE(log.count("refused settings key 'UserPassword'"), 1);
    // Refusing one key skips just that key: the rest is still copied and the call still returns
    // true.
    QCOMPARE(settings.mixLock()->value(), true);
}

void tst_SettingsMigration::earlierCurrentShowReplacesThisVersions()
{
    const QString current = cFileIO::CurrentShowPath();
    // This file has no counterpart in the earlier show. It must be gone afterwards, because the
    // show is replaced and not merged.
    WriteFile(current + "/OLD.DAT", "old");
    const QString earlier = DataParent() + "/" + k151 + "/CurrentShow";
    WriteFile(earlier + "/STATE.DAT", "state");
    WriteFile(earlier + "/SCENE001.DAT", "scene");
    // The listing below includes folders, so this one would show up if subfolders were copied
    // along with the files.
    QDir().mkpath(earlier + "/sub");
    StoreEarlier(k151, {{"MixLock", true}});
    cPersistentLocalSettings settings;

    QVERIFY(settings.upgradeSettingsFromVersion(k151));
    QCOMPARE(QDir(current).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList {"SCENE001.DAT", "STATE.DAT"}));
    // Reading both sides also shows that the earlier version keeps its files: they are copied, not
    // moved.
    QVERIFY(cFileIO::CompareFiles(current + "/STATE.DAT", earlier + "/STATE.DAT"));
    // Nothing is left beside it.
    QCOMPARE(QDir(cFileIO::AppLocalDataPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList {"CurrentShow"});
}

void tst_SettingsMigration::failedShowCopyKeepsTheCurrentShow()
{
    const QString current = cFileIO::CurrentShowPath();
    WriteFile(current + "/OLD.DAT", "old");
    WriteFile(DataParent() + "/" + k151 + "/CurrentShow/STATE.DAT", "state");
    // The copy has nowhere to go: a file stands where it would be written.
    WriteFile(current + ".import", "in the way");
    StoreEarlier(k151, {{"MixLock", true}});
    cPersistentLocalSettings settings;
    LogCapture log;

    // A failed show copy is logged but does not fail the takeover. The old show survives because
    // the new one has to be complete beside it before it takes its place.
    QVERIFY(settings.upgradeSettingsFromVersion(k151));
    QCOMPARE(log.count("Error copying previous version show data, Directory exists but failed to copy"), 1);
    QCOMPARE(QDir(current).entryList(QDir::Files), QStringList {"OLD.DAT"});
    QCOMPARE(settings.mixLock()->value(), true);
}

void tst_SettingsMigration::missingDataFolderIsReportedAndSettingsStillTaken()
{
    const QString current = cFileIO::CurrentShowPath();
    WriteFile(current + "/OLD.DAT", "old");
    // Only settings are stored for 1.5.1 and no data folder is made. That case has a log message
    // of its own, different from the one for a copy that failed.
    StoreEarlier(k151, {{"MixLock", true}});
    cPersistentLocalSettings settings;
    LogCapture log;

    QVERIFY(settings.upgradeSettingsFromVersion(k151));
    QCOMPARE(log.count("Error copying previous version show data, could not find the data directory"), 1);
    QCOMPARE(QDir(current).entryList(QDir::Files), QStringList {"OLD.DAT"});
    QCOMPARE(settings.mixLock()->value(), true);
}

// A core application is enough here, as no window is opened. The moc include below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_SettingsMigration)
#include "tst_settingsmigration.moc"
