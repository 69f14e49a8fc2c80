/*
 * Runs cPersistentLocalSettings without a window, against the store behind a default-constructed
 * QSettings. init() empties that store; a test then writes raw keys through cTemporarySettings,
 * constructs the object and compares its getters, signals, log lines and the raw store with what
 * is expected. Values meant to be read by the constructor must be stored before the object is
 * made; later ones need reloadAll(). The table from ExpectedSettings() is the shared reference for
 * keys, order and defaults, and the custom strip tests also pin the nested keys that a strip
 * occupies.
 */
#include "LogCapture.h"
#include "TemporarySettings.h"
#include "shell/settings/PersistentLocalSettings.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

class tst_PersistentLocalSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void settingObjectsInCreationOrder();
    void constructionStoresOnlyTheAcceptedAgreement();
    void constructionLogsTheApplicationName();
    void plainKeysHaveTheirDefaults();
    void storedValuesAreRead();
    void wrongTypedValuesReadAsQtConvertsThem_data();
    void wrongTypedValuesReadAsQtConvertsThem();
    void unchangedValueWritesAndEmitsNothing();
    void offlineBoxIDReadsOnlyKnownModels_data();
    void offlineBoxIDReadsOnlyKnownModels();
    void setOfflineBoxIDRefusesUnknownModels();
    void setOfflineBoxIDStoresAndSignalsOnce();
    void tipCounterSwitchesTipsOffAndOn();
    void storedTipCounterOfZeroHidesTips();
    void reloadAllSignalsChangesThenReset();
    void resetSettingsReturnsToDefaults();
    void resetSettingsWithoutReInitKeepsHeldValues();
    void customStripRoundTrip();
    void shorterCustomStripReadsItsOwnCount();
    void damagedCustomStripIsRefused_data();
    void damagedCustomStripIsRefused();
    void customStripLayoutInTheStore();
    void earlierVersionImportIsEmpty();
    void instanceIsMadeOnceAndAgainAfterDeletion();

private:
    // Being a member, it exists before the first init() and outlives the settings objects that the
    // tests make on the stack.
    cTemporarySettings mSettings;
};

namespace {

// One row per setting object: its key in the store, the property of cPersistentLocalSettings that
// returns the object, the class name its meta-object must report, and the value it has when
// nothing is stored.
struct sExpectedSetting
{
    const char* key;
    const char* property;
    const char* className;
    // The type counts as well as the value, because StoreNonDefaults() chooses what to write by
    // it.
    QVariant defaultValue;
};

// Row order is part of the expectation: row i is compared with Settings().at(i), and the same
// order is expected of the signals on a reset. A new setting object needs its row at the place
// where it is created. The agreement must stay first, because loops that start at 1 do so to skip
// it.
QList<sExpectedSetting> ExpectedSettings()
{
    const char* boolKind = "cPersistentSettingBool";
    return {
        {"EULAAccepted", "eulaAccepted", boolKind, false},
        {"LockBankScroll", "lockBankScrolling", boolKind, false},
        {"MixLock", "mixLock", boolKind, false},
        {"PeqLock", "peqLock", boolKind, false},
        {"GeqLock", "geqLock", boolKind, false},
        {"CompLock", "compressorLock", boolKind, false},
        {"FollowChannelSelect", "followSelectChannel", boolKind, false},
        {"FollowMixSelect", "followSelectMix", boolKind, false},
        {"DisplayMixName", "displayMixName", boolKind, false},
        {"OfflineMetering", "offlineMetering", boolKind, false},
        {"LastSessionWasOffline", "lastSessionWasOffline", boolKind, true},
        {"LastSessionWasOther", "lastSessionWasOther", boolKind, false},
        {"IOPatchButton", "ioPatchButton", boolKind, true},
        {"ShowRTA", "showRTA", boolKind, false},
        {"ShowLineRTA", "showLineRTA", boolKind, false},
        {"RTAFollowMe", "rtaFollowMe", boolKind, false},
        {"MixFaderLock", "mixFaderLocked", boolKind, false},
        {"MasterFaderListenMode", "masterFaderListenMode", boolKind, false},
        {"LastConnectedHost", "lastConnectedHost", "cPersistentSettingString", QString()},
        {"WorkingShowDir", "workingShowDir", "cPersistentSettingString", QString()},
        {"NumChannelsInTray", "numberOfChannelsInTray", "cPersistentSettingInt", 8},
        {"FollowDeskLayers", "followDeskLayers", boolKind, false},
        {"NewFWMsgFlag", "otaHideMessage", boolKind, false},
        {"NewFWTabFlag", "otaHideTabIndicator", boolKind, false},
        {"DoubleClickMenu", "doubleClickMenu", boolKind, false},
    };
}

// Changes every setting object away from its default, straight in the store.
void StoreNonDefaults()
{
    for (const sExpectedSetting& expected : ExpectedSettings()) {
        // Bools are inverted, so LastSessionWasOffline, true by default, is stored as false. The
        // one int row goes from 8 to 16. An int setting whose default was 16 would not be changed
        // here and would need another value.
        switch (expected.defaultValue.typeId()) {
        case QMetaType::Bool: cTemporarySettings::Store(expected.key, !expected.defaultValue.toBool()); break;
        case QMetaType::Int: cTemporarySettings::Store(expected.key, 16); break;
        default: cTemporarySettings::Store(expected.key, QStringLiteral("changed")); break;
        }
    }
}

} // namespace

void tst_PersistentLocalSettings::init()
{
    // Qt Test calls init() before each test function and before each data row, so no row sees keys
    // left by the one before it.
    cTemporarySettings::Clear();
}

void tst_PersistentLocalSettings::settingObjectsInCreationOrder()
{
    cPersistentLocalSettings settings;
    const QList<sExpectedSetting> expected = ExpectedSettings();
    // Comparing the sizes first keeps at(i) in range below, since a failed QCOMPARE leaves the
    // function.
    QCOMPARE(settings.Settings().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        cPersistentSetting* setting = settings.Settings().at(i);
        QCOMPARE(setting->key(), QString::fromLatin1(expected[i].key));
        QCOMPARE(setting->metaObject()->className(), expected[i].className);
        // The property must return the very object in the list, not merely one with the same key.
        // Its parent is the settings object, which therefore deletes it.
        QCOMPARE(settings.property(expected[i].property).value<QObject*>(), setting);
        QCOMPARE(setting->parent(), &settings);
        if (i > 0) // the agreement is accepted at the end of construction
            QCOMPARE(setting->property("value"), expected[i].defaultValue);
    }
    QVERIFY(settings.availableSettings());
    QCOMPARE(settings.availableSettings()->property("modelName").toString(), QString("AvailableSettings"));
}

void tst_PersistentLocalSettings::constructionStoresOnlyTheAcceptedAgreement()
{
    {
        // The inner scope ends the object's life before the store is checked again, because the
        // second key is written only on destruction.
        cPersistentLocalSettings settings;
        QCOMPARE(settings.eulaAccepted()->value(), true);
        // Comparing the whole key list proves that no default is written: a single further key
        // stored during construction would fail here.
        QCOMPARE(QSettings().allKeys(), QStringList {"EULAAccepted"});
        QCOMPARE(cTemporarySettings::Value("EULAAccepted").toBool(), true);
    }
    // The window geometry follows when the object goes.
    QCOMPARE(QSettings().allKeys().size(), 2);
    // Together with the count of 2, this means the store now holds just EULAAccepted and
    // WindowGeometry, although no window ever existed.
    QVERIFY(cTemporarySettings::Stored("WindowGeometry"));
}

void tst_PersistentLocalSettings::constructionLogsTheApplicationName()
{
    // The capture has to start before the object is made, because the line is logged during
    // construction. The expected text spells out the version and revision, as
    // customStripLayoutInTheStore() does for a strip, so both places must follow a version change.
    LogCapture log;
    cPersistentLocalSettings settings;
    QCOMPARE(log.count("Settings application name: TZ-Stagio V1.6.1 - Rev. 92418"), 1);
}

// These values are kept by cPersistentLocalSettings itself and have no object in Settings(), so
// the table does not cover them.
void tst_PersistentLocalSettings::plainKeysHaveTheirDefaults()
{
    cPersistentLocalSettings settings;
    QCOMPARE(settings.showTips(), true);
    QCOMPARE(settings.showTipCount(), 3);
    QCOMPARE(settings.offlineBoxID(), 3);
    QCOMPARE(settings.windowState(), 0);
}

void tst_PersistentLocalSettings::storedValuesAreRead()
{
    // Everything is stored before construction, because the constructor is what reads it.
    StoreNonDefaults();
    cTemporarySettings::Store("OfflineBoxID", 7);
    cTemporarySettings::Store("ShowTips", false);
    cTemporarySettings::Store("ShowTipCounter", 2);

    cPersistentLocalSettings settings;
    const QList<sExpectedSetting> expected = ExpectedSettings();
    // Row 0 is left out since construction accepts the agreement whatever was stored, so its value
    // would prove nothing about reading.
    for (int i = 1; i < expected.size(); ++i)
        QVERIFY2(settings.Settings().at(i)->property("value") != expected[i].defaultValue, expected[i].key);
    QCOMPARE(settings.numberOfChannelsInTray()->value(), 16);
    QCOMPARE(settings.workingShowDir()->value(), QString("changed"));
    QCOMPARE(settings.offlineBoxID(), 7);
    QCOMPARE(settings.showTips(), false);
    QCOMPARE(settings.showTipCount(), 2);
}

void tst_PersistentLocalSettings::wrongTypedValuesReadAsQtConvertsThem_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("bool as text") << "ShowRTA" << QVariant("true") << "showRTA" << QVariant(true);
    // A key that is present but unreadable as a number gives 0, not the default of 8. The default
    // stands in only for a missing key.
    QTest::newRow("int as no number") << "NumChannelsInTray" << QVariant("many") << "numberOfChannelsInTray"
                                      << QVariant(0);
    QTest::newRow("text as number") << "LastConnectedHost" << QVariant(12) << "lastConnectedHost"
                                    << QVariant(QString("12"));
}

void tst_PersistentLocalSettings::wrongTypedValuesReadAsQtConvertsThem()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    cTemporarySettings::Store(key, stored);
    cPersistentLocalSettings settings;
    // The lookup takes two steps: the named property gives the setting object, and that object's
    // own "value" property gives the converted value.
    QCOMPARE(settings.property(property.toLatin1()).value<QObject*>()->property("value"), expected);
}

void tst_PersistentLocalSettings::unchangedValueWritesAndEmitsNothing()
{
    cPersistentLocalSettings settings;
    // The spy watches showRTA alone. For the other two settings, the key list below shows that
    // setting the current value again wrote nothing.
    QSignalSpy changed(settings.showRTA(), &cPersistentSetting::valueChanged);
    settings.showRTA()->setValue(false);
    settings.workingShowDir()->setValue(QString());
    settings.numberOfChannelsInTray()->setValue(8);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(QSettings().allKeys(), QStringList {"EULAAccepted"});

    // A real change signals once and is in the store straight away, with no save step in between.
    settings.showRTA()->setValue(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(cTemporarySettings::Value("ShowRTA").toBool(), true);
}

// The known models are 1, 2, 3 and 7; everything else reads as the default, 3. The row for 3
// therefore cannot tell a stored value from the fallback, while 1, 2 and 7 can.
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
    // Only the low byte counts: 0x102 is 258, its low byte is 2, and 2 is a known model. Had the
    // whole number been compared, the result would be 3.
    QTest::newRow("low byte 2 of 0x102") << QVariant(0x102) << 2;
    // Text that is no number converts to 0, which is not a known model, so this ends at 3 like the
    // row for 0.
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
    // Starts from 2 rather than the default 3, so that a refused call which fell back to the
    // default would be noticed.
    cTemporarySettings::Store("OfflineBoxID", 2);
    cPersistentLocalSettings settings;
    QSignalSpy changed(&settings, &cPersistentLocalSettings::offlineBoxIDChanged);
    // Started after construction, which logs a line of its own; the check below compares all
    // captured lines.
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

    // Setting the model already held is no change, so the signal count stays at 1.
    settings.setOfflineBoxID(7);
    QCOMPARE(changed.count(), 1);
}

void tst_PersistentLocalSettings::tipCounterSwitchesTipsOffAndOn()
{
    cPersistentLocalSettings settings;
    QSignalSpy tips(&settings, &cPersistentLocalSettings::showTipsChanged);
    QSignalSpy count(&settings, &cPersistentLocalSettings::showTipCountChanged);

    // A count of 0 also turns the tips off, and both keys are stored by this one call.
    settings.setShowTipCount(0);
    QCOMPARE(settings.showTips(), false);
    QCOMPARE(cTemporarySettings::Value("ShowTips").toBool(), false);
    QCOMPARE(cTemporarySettings::Value("ShowTipCounter").toInt(), 0);
    QCOMPARE(tips.count(), 1);
    QCOMPARE(count.count(), 1);

    // Turning the tips on again refills the counter to 3; otherwise it would still be 0, the value
    // that hides them. This also emits showTipCountChanged a second time.
    settings.setShowTips(true);
    QCOMPARE(settings.showTips(), true);
    QCOMPARE(cTemporarySettings::Value("ShowTips").toBool(), true);
    QCOMPARE(cTemporarySettings::Value("ShowTipCounter").toInt(), 3);
    QCOMPARE(settings.showTipCount(), 3);

    // The counter writes and signals on every call.
    settings.setShowTipCount(3);
    // The three signals are the change to 0, the refill by setShowTips(true) and the call just
    // made, which set 3 over 3.
    QCOMPARE(count.count(), 3);
}

void tst_PersistentLocalSettings::storedTipCounterOfZeroHidesTips()
{
    // Only the counter is stored. The hidden state is derived from it on reading, and ShowTips is
    // not written as a side effect.
    cTemporarySettings::Store("ShowTipCounter", 0);
    cPersistentLocalSettings settings;
    QCOMPARE(settings.showTips(), false);
    QVERIFY(!cTemporarySettings::Stored("ShowTips"));
}

void tst_PersistentLocalSettings::reloadAllSignalsChangesThenReset()
{
    cPersistentLocalSettings settings;
    QStringList order;
    for (cPersistentSetting* setting : settings.Settings())
        connect(setting, &cPersistentSetting::valueChanged, this, [&order, setting] { order << setting->key(); });
    connect(&settings, &cPersistentLocalSettings::offlineBoxIDChanged, this, [&order] { order << "box"; });
    connect(&settings, &cPersistentLocalSettings::settingsReset, this, [&order] { order << "reset"; });

    // The keys are stored in a different order from the one expected below, so the signals cannot
    // simply be following the order of writing.
    cTemporarySettings::Store("LastConnectedHost", "10.1.1.1");
    cTemporarySettings::Store("OfflineMetering", true);
    cTemporarySettings::Store("OfflineBoxID", 1);
    cTemporarySettings::Store("DoubleClickMenu", true);
    cTemporarySettings::Store("RTAFollowMe", true);
    cTemporarySettings::Store("ShowTips", false);
    settings.reloadAll();

    // The box model comes first, then the setting objects in creation order, then settingsReset.
    // Only objects whose value changed appear, so LastConnectedHost, stored first, is signalled
    // fourth.
    QCOMPARE(order,
        (QStringList {"box", "OfflineMetering", "RTAFollowMe", "LastConnectedHost", "DoubleClickMenu", "reset"}));
    QCOMPARE(settings.lastConnectedHost()->value(), QString("10.1.1.1"));
    QCOMPARE(settings.offlineBoxID(), 1);
    // ShowTips was stored as false above, but reloadAll() does not read it again, so the held
    // value stays.
    QCOMPARE(settings.showTips(), true);
}

void tst_PersistentLocalSettings::resetSettingsReturnsToDefaults()
{
    // Moves every setting object off its default, so that the reset has a change to signal for
    // each of them.
    StoreNonDefaults();
    cTemporarySettings::Store("OfflineBoxID", 2);
    // Guards the test itself: 25 settings and OfflineBoxID make 26 keys, so the single key left at
    // the end really is the result of clearing.
    QVERIFY(QSettings().allKeys().size() > 20);
    cPersistentLocalSettings settings;
    // Adds nested keys too, since the reset must remove whole groups and not just the top-level
    // settings.
    settings.storeCustomStrip(0, "Drums", 0, {{0, 1}});
    QStringList order;
    for (cPersistentSetting* setting : settings.Settings())
        connect(setting, &cPersistentSetting::valueChanged, this, [&order, setting] { order << setting->key(); });
    connect(&settings, &cPersistentLocalSettings::settingsReset, this, [&order] { order << "reset"; });

    // Called by name and without an argument, which needs the method to be known to the
    // meta-object. The default must restore the held values, unlike resetSettings(false) in the
    // next test.
    QVERIFY(QMetaObject::invokeMethod(&settings, "resetSettings"));

    QStringList expectedOrder;
    for (const sExpectedSetting& expected : ExpectedSettings())
        expectedOrder << expected.key;
    // The agreement is signalled twice: first among the others as it drops to false, then after
    // settingsReset as it is accepted again. That second step is also why its key alone remains in
    // the store.
    expectedOrder << "reset"
                  << "EULAAccepted";
    QCOMPARE(order, expectedOrder);
    const QList<sExpectedSetting> expected = ExpectedSettings();
    for (int i = 1; i < expected.size(); ++i)
        QCOMPARE(settings.Settings().at(i)->property("value"), expected[i].defaultValue);
    QCOMPARE(settings.eulaAccepted()->value(), true);
    QCOMPARE(settings.offlineBoxID(), 3);
    QCOMPARE(QSettings().allKeys(), QStringList {"EULAAccepted"});
}

void tst_PersistentLocalSettings::resetSettingsWithoutReInitKeepsHeldValues()
{
    cTemporarySettings::Store("ShowRTA", true);
    cPersistentLocalSettings settings;
    QSignalSpy reset(&settings, &cPersistentLocalSettings::settingsReset);
    // With false, the store is emptied but the objects keep their values and no settingsReset is
    // sent, so held and stored state differ afterwards.
    settings.resetSettings(false);
    QCOMPARE(settings.showRTA()->value(), true);
    QCOMPARE(reset.count(), 0);
    // The agreement is still held as accepted, so nothing writes it again.
    QCOMPARE(settings.eulaAccepted()->value(), true);
    QVERIFY(QSettings().allKeys().isEmpty());
}

void tst_PersistentLocalSettings::customStripRoundTrip()
{
    cPersistentLocalSettings settings;
    // Covers negative numbers and a type other than 0 in both parts of a pair; the list must come
    // back in the same order with the same values.
    const QList<tCustomStripChannel> stored {{0, 0}, {0, 47}, {6, 104}, {-1, -1}, {14, 0}};
    settings.storeCustomStrip(3, QStringLiteral("Vocals ü"), 0, stored);
    // A negative strip number and an empty channel list are both valid, and the empty list must be
    // told apart from a strip that was never stored.
    settings.storeCustomStrip(-2, QStringLiteral("Bank"), 1, {});

    QString name;
    // Starts at a value no strip here uses, so the check for 0 shows that the type id was really
    // written.
    SWORD typeId = 99;
    QList<tCustomStripChannel> channels;
    QVERIFY(settings.retrieveCustomStrip(3, name, typeId, channels));
    QCOMPARE(name, QStringLiteral("Vocals ü"));
    QCOMPARE(typeId, SWORD(0));
    QCOMPARE(channels, stored);

    // Emptied by hand, so the check for an empty list does not depend on whether retrieval clears
    // the list first.
    channels.clear();
    QVERIFY(settings.retrieveCustomStrip(-2, name, typeId, channels));
    QCOMPARE(name, QString("Bank"));
    QCOMPARE(typeId, SWORD(1));
    QVERIFY(channels.isEmpty());

    // Nothing stored: false, nothing set.
    name = "kept";
    QVERIFY(!settings.retrieveCustomStrip(4, name, typeId, channels));
    QCOMPARE(name, QString("kept"));
}

void tst_PersistentLocalSettings::shorterCustomStripReadsItsOwnCount()
{
    cPersistentLocalSettings settings;
    settings.storeCustomStrip(1, "A", 0, {{0, 1}, {0, 2}, {0, 3}, {0, 4}});
    // Overwrites entries 1 and 2 of the four and stores a count of 2. Reading must stop at that
    // count, or the old channels 3 and 4 would reappear in strip "B".
    settings.storeCustomStrip(1, "B", 0, {{1, 88}, {1, 89}});
    QString name;
    SWORD typeId = 0;
    QList<tCustomStripChannel> channels;
    QVERIFY(settings.retrieveCustomStrip(1, name, typeId, channels));
    QCOMPARE(channels, (QList<tCustomStripChannel> {{1, 88}, {1, 89}}));
    // The earlier entries stay behind in the store.
    QVERIFY(cTemporarySettings::Stored("CustomStrip/1/Channels/4/ChannelIndex"));
}

void tst_PersistentLocalSettings::damagedCustomStripIsRefused_data()
{
    QTest::addColumn<QString>("removedKey");
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QStringList>("logLines");
    // Pairs are added to the caller's list while reading, so a refused strip can leave some
    // behind. Callers must go by the return value, not by the list.
    QTest::addColumn<int>("pairsRead");
    QTest::newRow("size above the array")
        << QString() << QVariant(3) << QStringList {"Archive Corrupt - Size != ArraySize (3 != 2)"} << 0;
    // The key counts entries from 1 and the log from 0, so missing entry 2 is reported as index 1.
    // The first pair had already been read, hence one pair despite the failure.
    QTest::newRow("entry without its index")
        << "CustomStrip/5/Channels/2/ChannelIndex" << QVariant(2) << QStringList {"Archive Corrupt at index:1"} << 1;
    QTest::newRow("no type id") << "CustomStrip/5/TypeId" << QVariant(2) << QStringList() << 0;
    QTest::newRow("no name") << "CustomStrip/5/Name" << QVariant(2) << QStringList() << 0;
    // The text converts to 0, which differs from the array's count of 2, so the strip is refused
    // before any pair is read.
    QTest::newRow("size no number") << QString() << QVariant("two")
                                    << QStringList {"Archive Corrupt - Size != ArraySize (0 != 2)"} << 0;
}

void tst_PersistentLocalSettings::damagedCustomStripIsRefused()
{
    QFETCH(QString, removedKey);
    QFETCH(QVariant, size);
    QFETCH(QStringList, logLines);
    QFETCH(int, pairsRead);
    cPersistentLocalSettings settings;
    settings.storeCustomStrip(5, "Strip", 0, {{0, 1}, {0, 2}});
    if (!removedKey.isEmpty())
        QSettings().remove(removedKey);
    // Replaces the strip's own Size while the array keeps its separate count in Channels/size.
    // Retrieval compares the two, as the log lines show.
    cTemporarySettings::Store("CustomStrip/5/Size", size);

    // Captures only what retrieval logs, as construction and storing are already done.
    LogCapture log;
    QString name;
    SWORD typeId = 0;
    QList<tCustomStripChannel> channels;
    QVERIFY(!settings.retrieveCustomStrip(5, name, typeId, channels));
    QCOMPARE(log.lines(), logLines);
    QCOMPARE(channels.size(), pairsRead);
}

// Reads raw keys instead of retrieving the strip, because a round trip would still pass if writer
// and reader changed together and could no longer read strips stored before.
void tst_PersistentLocalSettings::customStripLayoutInTheStore()
{
    cPersistentLocalSettings settings;
    settings.storeCustomStrip(2, "Keys", 0, {{0, 5}, {3, 64}});
    QCOMPARE(cTemporarySettings::Value("CustomStrip/2/Name").toString(), QString("Keys"));
    QCOMPARE(cTemporarySettings::Value("CustomStrip/2/TypeId").toInt(), 0);
    QCOMPARE(cTemporarySettings::Value("CustomStrip/2/Size").toInt(), 2);
    QCOMPARE(cTemporarySettings::Value("CustomStrip/2/Version").toString(), QString("V1.6.1 - Rev. 92418"));
    // QSettings arrays keep their own count and number their entries from 1. So {0, 5} lies under
    // Channels/1 and {3, 64} under Channels/2, the first number as UIChannelType and the second as
    // ChannelIndex.
    QCOMPARE(cTemporarySettings::Value("CustomStrip/2/Channels/size").toInt(), 2);
    QCOMPARE(cTemporarySettings::Value("CustomStrip/2/Channels/1/UIChannelType").toInt(), 0);
    QCOMPARE(cTemporarySettings::Value("CustomStrip/2/Channels/1/ChannelIndex").toInt(), 5);
    QCOMPARE(cTemporarySettings::Value("CustomStrip/2/Channels/2/UIChannelType").toInt(), 3);
    QCOMPARE(cTemporarySettings::Value("CustomStrip/2/Channels/2/ChannelIndex").toInt(), 64);
}

void tst_PersistentLocalSettings::earlierVersionImportIsEmpty()
{
    cPersistentLocalSettings settings;
    QCOMPARE(settings.availableSettings()->items()->count(), 0);
    // With no available settings to take over, the upgrade reports false.
    QCOMPARE(settings.upgradeSettingsFromVersion("TZ-Stagio V1.5.0"), false);
}

void tst_PersistentLocalSettings::instanceIsMadeOnceAndAgainAfterDeletion()
{
    // QPointer turns null when the object is deleted, so it never dangles after the delete below.
    QPointer<cPersistentLocalSettings> first = cPersistentLocalSettings::Instance();
    QVERIFY(first);
    QCOMPARE(cPersistentLocalSettings::Instance(), first.data());
    // Without a parent nothing else deletes the instance, so the test has to do it itself, both
    // times.
    QCOMPARE(first->parent(), nullptr);
    first->lastConnectedHost()->setValue("10.2.2.2");

    delete first.data();
    cPersistentLocalSettings* second = cPersistentLocalSettings::Instance();
    QVERIFY(second);
    // The new instance is recognised by reading the host from the store. Comparing the two
    // addresses would prove nothing, since the memory may be used again.
    QCOMPARE(second->lastConnectedHost()->value(), QString("10.2.2.2"));
    QCOMPARE(cPersistentLocalSettings::Instance(), second);
    delete second;
}

// Makes a QCoreApplication only, so these tests need no display and cover the settings as they
// behave without any window.
QTEST_GUILESS_MAIN(tst_PersistentLocalSettings)
#include "tst_persistentlocalsettings.moc"
