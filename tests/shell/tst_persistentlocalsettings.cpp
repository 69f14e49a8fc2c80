#include "LogCapture.h"
#include "TemporarySettings.h"
#include "shell/PersistentLocalSettings.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

class tst_PersistentLocalSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void settingNamesAndDefaults_data();
    void settingNamesAndDefaults();
    void constructionLogsTheApplicationName();
    void storedValuesAreRead();
    void offlineBoxIDReadsOnlyKnownModels_data();
    void offlineBoxIDReadsOnlyKnownModels();
    void setOfflineBoxIDRefusesUnknownModels();
    void setOfflineBoxIDStoresAndSignalsOnce();
    void reloadAllSignalsChangesThenReset();
    void instanceIsMadeOnceAndAgainAfterDeletion();

private:
    cTemporarySettings mSettings;
};

void tst_PersistentLocalSettings::init()
{
    cTemporarySettings::Clear();
}

void tst_PersistentLocalSettings::settingNamesAndDefaults_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::newRow("host") << "lastConnectedHost"
                          << "LastConnectedHost" << QVariant(QString());
    QTest::newRow("offline") << "lastSessionWasOffline"
                             << "LastSessionWasOffline" << QVariant(true);
    QTest::newRow("other") << "lastSessionWasOther"
                           << "LastSessionWasOther" << QVariant(false);
    QTest::newRow("metering") << "offlineMetering"
                              << "OfflineMetering" << QVariant(false);
    QTest::newRow("analyser follows") << "rtaFollowMe"
                                      << "RTAFollowMe" << QVariant(false);
    QTest::newRow("listen mode") << "masterFaderListenMode"
                                 << "MasterFaderListenMode" << QVariant(false);
}

void tst_PersistentLocalSettings::settingNamesAndDefaults()
{
    QFETCH(QString, property);
    QFETCH(QString, key);
    QFETCH(QVariant, defaultValue);
    cPersistentLocalSettings settings;

    auto* setting = qobject_cast<cPersistentSetting*>(settings.property(property.toLatin1()).value<QObject*>());
    QVERIFY(setting);
    QCOMPARE(setting->key(), key);
    QCOMPARE(setting->property("value"), defaultValue);
    QCOMPARE(settings.offlineBoxID(), 3);
    // Construction stores nothing.
    QVERIFY(QSettings().allKeys().isEmpty());
}

void tst_PersistentLocalSettings::constructionLogsTheApplicationName()
{
    LogCapture log;
    cPersistentLocalSettings settings;
    QCOMPARE(log.count("Settings application name: TZ-Stagio V1.6.1 - Rev. 92418"), 1);
}

void tst_PersistentLocalSettings::storedValuesAreRead()
{
    cTemporarySettings::Store("LastConnectedHost", "192.168.1.40");
    cTemporarySettings::Store("LastSessionWasOffline", false);
    cTemporarySettings::Store("LastSessionWasOther", true);
    cTemporarySettings::Store("OfflineMetering", true);
    cTemporarySettings::Store("OfflineBoxID", 7);

    cPersistentLocalSettings settings;
    QCOMPARE(settings.lastConnectedHost()->value(), QString("192.168.1.40"));
    QCOMPARE(settings.lastSessionWasOffline()->value(), false);
    QCOMPARE(settings.lastSessionWasOther()->value(), true);
    QCOMPARE(settings.offlineMetering()->value(), true);
    QCOMPARE(settings.offlineBoxID(), 7);
}

void tst_PersistentLocalSettings::offlineBoxIDReadsOnlyKnownModels_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("TZ-S") << QVariant(1) << 1;
    QTest::newRow("TZ-M") << QVariant(2) << 2;
    QTest::newRow("TZ-L") << QVariant(3) << 3;
    QTest::newRow("TZ-X") << QVariant(7) << 7;
    QTest::newRow("5") << QVariant(5) << 3;
    QTest::newRow("0") << QVariant(0) << 3;
    QTest::newRow("-1") << QVariant(-1) << 3;
    QTest::newRow("low byte 2 of 0x102") << QVariant(0x102) << 2;
    QTest::newRow("no number") << QVariant("TZ-X") << 3;
}

void tst_PersistentLocalSettings::offlineBoxIDReadsOnlyKnownModels()
{
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    cTemporarySettings::Store("OfflineBoxID", stored);
    cPersistentLocalSettings settings;
    QCOMPARE(settings.offlineBoxID(), expected);
    QCOMPARE(settings.property("offlineBoxID").toInt(), expected);
}

void tst_PersistentLocalSettings::setOfflineBoxIDRefusesUnknownModels()
{
    cTemporarySettings::Store("OfflineBoxID", 2);
    cPersistentLocalSettings settings;
    QSignalSpy changed(&settings, &cPersistentLocalSettings::offlineBoxIDChanged);
    LogCapture log;

    settings.setOfflineBoxID(5);
    QCOMPARE(log.lines(), QStringList {"setOfflineBoxID(5) Cannot set BoxID"});
    QCOMPARE(settings.offlineBoxID(), 2);
    QCOMPARE(cTemporarySettings::Value("OfflineBoxID").toInt(), 2);
    QCOMPARE(changed.count(), 0);
}

void tst_PersistentLocalSettings::setOfflineBoxIDStoresAndSignalsOnce()
{
    cPersistentLocalSettings settings;
    QSignalSpy changed(&settings, &cPersistentLocalSettings::offlineBoxIDChanged);

    settings.setOfflineBoxID(7);
    QCOMPARE(settings.offlineBoxID(), 7);
    QCOMPARE(cTemporarySettings::Value("OfflineBoxID").toInt(), 7);
    QCOMPARE(changed.count(), 1);

    settings.setOfflineBoxID(7);
    QCOMPARE(changed.count(), 1);
}

void tst_PersistentLocalSettings::reloadAllSignalsChangesThenReset()
{
    cPersistentLocalSettings settings;
    QStringList order;
    auto record = [&order](const char* what) { return [&order, what] { order << what; }; };
    connect(settings.lastConnectedHost(), &cPersistentSetting::valueChanged, this, record("host"));
    connect(settings.offlineMetering(), &cPersistentSetting::valueChanged, this, record("metering"));
    connect(settings.lastSessionWasOther(), &cPersistentSetting::valueChanged, this, record("other"));
    connect(settings.rtaFollowMe(), &cPersistentSetting::valueChanged, this, record("rta"));
    connect(settings.masterFaderListenMode(), &cPersistentSetting::valueChanged, this, record("listen"));
    connect(&settings, &cPersistentLocalSettings::offlineBoxIDChanged, this, record("box"));
    connect(&settings, &cPersistentLocalSettings::settingsReset, this, record("reset"));

    cTemporarySettings::Store("LastConnectedHost", "10.1.1.1");
    cTemporarySettings::Store("OfflineMetering", true);
    cTemporarySettings::Store("OfflineBoxID", 1);
    cTemporarySettings::Store("MasterFaderListenMode", true);
    cTemporarySettings::Store("RTAFollowMe", true);
    settings.reloadAll();

    QCOMPARE(order, (QStringList {"box", "metering", "rta", "listen", "host", "reset"}));
    QCOMPARE(settings.lastConnectedHost()->value(), QString("10.1.1.1"));
    QCOMPARE(settings.offlineBoxID(), 1);
}

void tst_PersistentLocalSettings::instanceIsMadeOnceAndAgainAfterDeletion()
{
    QPointer<cPersistentLocalSettings> first = cPersistentLocalSettings::Instance();
    QVERIFY(first);
    QCOMPARE(cPersistentLocalSettings::Instance(), first.data());
    QCOMPARE(first->parent(), nullptr);
    first->lastConnectedHost()->setValue("10.2.2.2");

    delete first.data();
    cPersistentLocalSettings* second = cPersistentLocalSettings::Instance();
    QVERIFY(second);
    QCOMPARE(second->lastConnectedHost()->value(), QString("10.2.2.2"));
    QCOMPARE(cPersistentLocalSettings::Instance(), second);
    delete second;
}

QTEST_GUILESS_MAIN(tst_PersistentLocalSettings)
#include "tst_persistentlocalsettings.moc"
