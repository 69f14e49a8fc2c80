/*
 * Checks the typed settings objects and the static settings store beneath them against a temporary
 * settings folder. The tests change a value by one route, such as a setting object, the store or
 * the temporary settings helper, and read it back by another, so that a value merely cached in an
 * object is not taken for a stored one. Every test starts from an empty store. The last test
 * covers read batches, which nest and offer a current QSettings while they live.
 */
#include "LogCapture.h"
#include "TemporarySettings.h"
#include "shell/settings/PersistentSetting.h"
#include "shell/settings/SettingsStore.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class tst_PersistentSetting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void storeIsTheVersionedApplicationsOwn();
    void readsStoredValueOrDefault_data();
    void readsStoredValueOrDefault();
    void setValueWritesAndSignalsOnlyOnChange_data();
    void setValueWritesAndSignalsOnlyOnChange();
    void reloadSignalsOnlyWhenAsked();
    void passwordKeysAreRefused_data();
    void passwordKeysAreRefused();
    void readBatchSeesWritesMadeMeanwhile();

private:
    // As a member it is built with the test object, after the application object made by the main
    // macro and before the first test runs, and it lasts until all tests are done.
    cTemporarySettings mSettings;
};

namespace {

enum eKind { KIND_BOOL, KIND_INT, KIND_STRING };

// Builds the setting class that a data row names. The default is first converted to the type of
// that class, and the caller alone owns the result.
std::unique_ptr<cPersistentSetting> make(int kind, const QString& key, const QVariant& defaultValue)
{
    switch (kind) {
    case KIND_BOOL: return std::make_unique<cPersistentSettingBool>(key, defaultValue.toBool(), nullptr);
    case KIND_INT: return std::make_unique<cPersistentSettingInt>(key, defaultValue.toInt(), nullptr);
    default: return std::make_unique<cPersistentSettingString>(key, defaultValue.toString(), nullptr);
    }
}

// The value as QML reads it.
QVariant valueOf(const cPersistentSetting& setting)
{
    return setting.property("value");
}

} // namespace

void tst_PersistentSetting::init()
{
    // QtTest calls init() before each data row as well, so the rows that share the name "Key" do
    // not see what an earlier row stored.
    cTemporarySettings::Clear();
}

void tst_PersistentSetting::storeIsTheVersionedApplicationsOwn()
{
    cPersistentSettingString setting("LastConnectedHost", QString(), nullptr);
    setting.setValue("10.0.0.5");
    // A QSettings made without arguments takes its file from the application's organisation and
    // name, so this pins both of them and the folder.
    QCOMPARE(QSettings().fileName(), mSettings.Folder() + "/Orvane/TZ-Stagio V1.6.1 - Rev. 92418.conf");
    QCOMPARE(cTemporarySettings::Value("LastConnectedHost").toString(), QString("10.0.0.5"));
}

void tst_PersistentSetting::readsStoredValueOrDefault_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("bool missing") << int(KIND_BOOL) << QVariant() << QVariant(true) << QVariant(true);
    QTest::newRow("bool stored") << int(KIND_BOOL) << QVariant(false) << QVariant(true) << QVariant(false);
    // A settings file in text form hands back a bool as the text "true", so this text has to read
    // as true.
    QTest::newRow("bool from text") << int(KIND_BOOL) << QVariant("true") << QVariant(false) << QVariant(true);
    QTest::newRow("int missing") << int(KIND_INT) << QVariant() << QVariant(8) << QVariant(8);
    QTest::newRow("int stored") << int(KIND_INT) << QVariant(12) << QVariant(8) << QVariant(12);
    // The default stands in only for a missing key: "twelve" is stored, converts to 0 and gives 0,
    // not the default 8.
    QTest::newRow("int from no number") << int(KIND_INT) << QVariant("twelve") << QVariant(8) << QVariant(0);
    QTest::newRow("string missing") << int(KIND_STRING) << QVariant() << QVariant("x") << QVariant("x");
    QTest::newRow("string stored") << int(KIND_STRING) << QVariant("Host") << QVariant("x") << QVariant("Host");
}

void tst_PersistentSetting::readsStoredValueOrDefault()
{
    QFETCH(int, kind);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, expected);
    if (stored.isValid())
        cTemporarySettings::Store("Key", stored);

    const auto setting = make(kind, "Key", defaultValue);
    QCOMPARE(setting->key(), QString("Key"));
    QCOMPARE(valueOf(*setting), expected);
    // Reading never writes.
    QCOMPARE(cTemporarySettings::Stored("Key"), stored.isValid());
}

void tst_PersistentSetting::setValueWritesAndSignalsOnlyOnChange_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("other");
    QTest::newRow("bool") << int(KIND_BOOL) << QVariant(true) << QVariant(false);
    QTest::newRow("int") << int(KIND_INT) << QVariant(8) << QVariant(16);
    QTest::newRow("string, case counts") << int(KIND_STRING) << QVariant("host") << QVariant("Host");
}

void tst_PersistentSetting::setValueWritesAndSignalsOnlyOnChange()
{
    QFETCH(int, kind);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, other);
    const auto setting = make(kind, "Key", defaultValue);
    QSignalSpy changed(setting.get(), &cPersistentSetting::valueChanged);

    // Setting the value it already has, here the default, is accepted but neither signals nor
    // creates the key.
    QVERIFY(setting->setProperty("value", defaultValue));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!cTemporarySettings::Stored("Key"));

    QVERIFY(setting->setProperty("value", other));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(valueOf(*setting), other);
    // A second object on the same key can get the new value only from the store, which shows that
    // the write happened.
    QCOMPARE(make(kind, "Key", defaultValue)->property("value"), other);

    setting->setProperty("value", other);
    QCOMPARE(changed.count(), 1);
}

void tst_PersistentSetting::reloadSignalsOnlyWhenAsked()
{
    cPersistentSettingInt setting("Key", 8, nullptr);
    QSignalSpy changed(&setting, &cPersistentSetting::valueChanged);

    // Stored behind the object's back: reload(false) takes over 12 in silence, while reload(true)
    // further down takes over 16 with one signal, and a repeated reload without a change adds
    // none.
    cTemporarySettings::Store("Key", 12);
    setting.reload(false);
    QCOMPARE(setting.value(), 12);
    QCOMPARE(changed.count(), 0);

    cTemporarySettings::Store("Key", 16);
    setting.reload(true);
    QCOMPARE(setting.value(), 16);
    QCOMPARE(changed.count(), 1);

    setting.reload(true);
    QCOMPARE(changed.count(), 1);

    // A key that vanished falls back to the default.
    cTemporarySettings::Clear();
    setting.reload(true);
    QCOMPARE(setting.value(), 8);
    QCOMPARE(changed.count(), 2);
}

void tst_PersistentSetting::passwordKeysAreRefused_data()
{
    // The word is found anywhere in the key and in any letter case, also after the slash that
    // separates QSettings groups.
    QTest::addColumn<QString>("key");
    QTest::newRow("word") << "Password";
    QTest::newRow("inside, upper case") << "LastUserPASSWORDValue";
    QTest::newRow("in a group") << "Users/password/3";
}

void tst_PersistentSetting::passwordKeysAreRefused()
{
    QFETCH(QString, key);
    LogCapture log;

    QVERIFY(cSettingsStore::IsForbiddenKey(key));
    QVERIFY(!cSettingsStore::Write(key, "secret"));
    QVERIFY(!cTemporarySettings::Stored(key));
    QCOMPARE(log.count("passwords are never stored"), 1);

    // A value that reached the store some other way is not read back either.
    cTemporarySettings::Store(key, "secret");
    cPersistentSettingString setting(key, QString(), nullptr);
    QCOMPARE(setting.value(), QString());
    setting.setValue("other");
    QCOMPARE(cTemporarySettings::Value(key).toString(), QString("secret"));
    // Three fits one refusal each for the direct Write(), the setting's read of the key and the
    // write behind setValue().
    QCOMPARE(log.count(QString("refused settings key '%1'").arg(key)), 3);

    QVERIFY(!cSettingsStore::IsForbiddenKey("LastConnectedHost"));
}

void tst_PersistentSetting::readBatchSeesWritesMadeMeanwhile()
{
    cTemporarySettings::Store("ShowRTA", true);
    QVERIFY(!cSettingsReadBatch::Current());
    {
        cSettingsReadBatch batch;
        QSettings* shared = cSettingsReadBatch::Current();
        QVERIFY(shared);
        QCOMPARE(cSettingsStore::Read("ShowRTA", false), QVariant(true));
        QVERIFY(cSettingsStore::Write("ShowRTA", false));
        // QSettings objects of one process that use the same file share its contents, so the
        // batch's object sees this write at once.
        cTemporarySettings::Store("MixLock", true); // a QSettings of its own
        QCOMPARE(cSettingsStore::Read("ShowRTA", true).toBool(), false);
        QVERIFY(cSettingsStore::Contains("MixLock"));
        {
            // The inner batch brings its own QSettings and becomes current. When it ends, the
            // outer one is current again and sees that the store was cleared meanwhile.
            cSettingsReadBatch inner;
            QVERIFY(cSettingsReadBatch::Current() != shared);
            cSettingsStore::Clear();
            QVERIFY(!cSettingsStore::Contains("MixLock"));
        }
        QCOMPARE(cSettingsReadBatch::Current(), shared);
        QVERIFY(!cSettingsStore::Contains("MixLock"));
        QCOMPARE(cSettingsStore::Read("ShowRTA", 5), QVariant(5));
        // A password key is refused inside a batch too.
        LogCapture log;
        QCOMPARE(cSettingsStore::Read("Password", 1), QVariant(1));
        QCOMPARE(log.count("passwords are never stored"), 1);
    }
    QVERIFY(!cSettingsReadBatch::Current());
    QVERIFY(cSettingsStore::Write("ShowRTA", true));
    QCOMPARE(cSettingsStore::Read("ShowRTA", false), QVariant(true));
}

QTEST_GUILESS_MAIN(tst_PersistentSetting)
#include "tst_persistentsetting.moc"
