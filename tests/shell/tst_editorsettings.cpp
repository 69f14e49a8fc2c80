/*
 * Checks the choice of an offline model: picking a menu entry only makes a change pending,
 * applying it archives the current state and stores the new model, and cancelling goes back to the
 * stored one. The stored model lives in the cPersistentLocalSettings singleton, which the tests
 * share, so init() sets it back to 3 (menu row 2) before each of them. Tests that need a show
 * manager build cShows, which also installs the globals it works with.
 */
#include "LogCapture.h"
#include "TemporarySettings.h"

#include "channels/menus/MenuModel.h"
#include "core/system/BrioSystem.h"
#include "link/handshake/QtBrio2OfflineDiscoveryObject.h"
#include "shell/EditorSettings.h"
#include "shell/PersistentLocalSettings.h"
#include "shell/ShellShowsEnvironment.h"
#include "shows/FileIO.h"
#include "shows/ShowManager.h"
#include "state/live/LiveState.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
void StoreModel(int boxId)
{
    cPersistentLocalSettings::Instance()->setOfflineBoxID(boxId);
}

// The file that archiving the current show writes; the tests take its existence as the sign that
// an archive was made.
QString ArchivedState()
{
    return cFileIO::CurrentShowPath() + QStringLiteral("/NVDATA.DAT");
}

class cLiveSystem : public cBrioSystem
{
public:
    explicit cLiveSystem(cNVData* live)
        : cBrioSystem(nullptr)
    {
        AttachLiveState(live, live);
    }
};

// The program's show manager on a system with a live state, reaching the settings
// through the program's environment.
class cShows
{
public:
    cShows()
        : system(&live)
    {
        // The globals are set before the manager is made, and the destructor clears them only
        // after the manager is gone, so the manager never lives without them.
        SetBrioSystem(&system);
        cShowsEnvironment::Install(&environment);
        // An archive left by an earlier test would look like one made by this test, so the folder
        // is removed first.
        QDir(cFileIO::CurrentShowPath()).removeRecursively();
        manager = std::make_unique<cShowManager>();
    }
    ~cShows()
    {
        manager.reset();
        cShowsEnvironment::Install(nullptr);
        SetBrioSystem(nullptr);
    }
    int OfflineConsoleState() const { return manager->OfflineDiscoveryObject()->State(); }

    // Members are built in this order and destroyed in the reverse, so live must stay above
    // system, which is given its address.
    cNVData live;
    cLiveSystem system;
    cShellShowsEnvironment environment;
    std::unique_ptr<cShowManager> manager;
};
} // namespace

class tst_EditorSettings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<cTemporarySettings> mSettings;

private Q_SLOTS:
    void initTestCase() { mSettings = std::make_unique<cTemporarySettings>(); }
    void init() { StoreModel(3); }

    void menuOfTheModels()
    {
        cEditorSettings settings(nullptr);
        cMenuModel* menu = settings.offlineBoxIdMenuModel();
        QCOMPARE(menu->parent(), &settings);
        QCOMPARE(menu->modelName(), QStringLiteral("OfflineBoxIdMenuModel"));
        const QStringList texts {"TZ-S", "TZ-M", "TZ-L", "TZ-Rack"};
        // Model ids are not row numbers: row 3 carries 7, so a row has to be turned into its value
        // before it is stored.
        const QList<int> values {1, 2, 3, 7};
        QCOMPARE(menu->items()->count(), 4);
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(menu->itemAt(row)->buttonText(), texts.at(row));
            QCOMPARE(menu->itemAt(row)->value(), values.at(row));
            QCOMPARE(menu->itemAt(row)->subtext(), QString());
            QCOMPARE(menu->itemAt(row)->type(), 0);
        }
    }

    // The stored model is the menu's current entry; the title bar's name differs for 7.
    void storedModelIsShown_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("unit");
        QTest::newRow("S") << 1 << 0 << "TZ-S" << "TZ-S";
        QTest::newRow("M") << 2 << 1 << "TZ-M" << "TZ-M";
        QTest::newRow("L") << 3 << 2 << "TZ-L" << "TZ-L";
        QTest::newRow("X") << 7 << 3 << "TZ-Rack" << "TZ-X";
    }
    void storedModelIsShown()
    {
        QFETCH(int, stored);
        QFETCH(int, row);
        QFETCH(QString, entry);
        QFETCH(QString, unit);
        // Stored before the settings object exists, so this covers reading the model at
        // construction; modelStoredElsewhere() covers a later change.
        StoreModel(stored);
        cEditorSettings settings(nullptr);
        QCOMPARE(settings.offlineBoxIdMenuModel()->currentIndex(), row);
        QCOMPARE(settings.offlineBoxIdMenuModel()->itemAtCurrentIndex()->buttonText(), entry);
        QCOMPARE(settings.offlineUnitString(), unit);
        QCOMPARE(settings.changeIsPendingOfflineBoxId(), false);
    }

    void choiceOtherThanTheStoredIsPending()
    {
        cEditorSettings settings(nullptr);
        QSignalSpy pending(&settings, &cEditorSettings::changeIsPendingOfflineBoxIdChanged);
        // Model 3 sits in row 2. Row 1 starts a pending change and signals once; row 3 is still a
        // different model, so no second signal comes; row 2 is the stored one again, which ends
        // the change with the second signal.
        settings.offlineBoxIdMenuModel()->setCurrentIndex(1);
        QCOMPARE(settings.changeIsPendingOfflineBoxId(), true);
        settings.offlineBoxIdMenuModel()->setCurrentIndex(3);
        QCOMPARE(pending.count(), 1);
        settings.offlineBoxIdMenuModel()->setCurrentIndex(2);
        QCOMPARE(settings.changeIsPendingOfflineBoxId(), false);
        QCOMPARE(pending.count(), 2);
    }

    void cancelGoesBackToTheStored()
    {
        cEditorSettings settings(nullptr);
        settings.offlineBoxIdMenuModel()->setCurrentIndex(0);
        QSignalSpy pending(&settings, &cEditorSettings::changeIsPendingOfflineBoxIdChanged);
        settings.cancelPendingOfflineBoxId();
        QCOMPARE(settings.offlineBoxIdMenuModel()->currentIndex(), 2);
        QCOMPARE(settings.changeIsPendingOfflineBoxId(), false);
        QCOMPARE(pending.count(), 1);
        settings.cancelPendingOfflineBoxId();
        QCOMPARE(pending.count(), 1);
    }

    // Applying archives the current state first, then switches the model; the stored
    // model then ends the pending change.
    void applyArchivesThenSwitches()
    {
        cEditorSettings settings(nullptr);
        cShows shows;
        settings.SetShowManager(shows.manager.get());
        QList<bool> archivedWhenStored;
        // Looks for the archive at the very moment the new model is stored. A single true proves
        // both that the archive came first and that the model was stored once; a check after the
        // apply could not show the order.
        connect(cPersistentLocalSettings::Instance(), &cPersistentLocalSettings::offlineBoxIDChanged, &settings,
            [&archivedWhenStored] { archivedWhenStored.append(QFileInfo(ArchivedState()).isFile()); });
        QSignalSpy unit(&settings, &cEditorSettings::offlineUnitStringChanged);
        settings.offlineBoxIdMenuModel()->setCurrentIndex(1);
        QCOMPARE(settings.changeIsPendingOfflineBoxId(), true);
        // The title text follows the stored model, not the pending choice.
        QCOMPARE(settings.offlineUnitString(), QStringLiteral("TZ-L"));

        settings.applyPendingOfflineBoxId();
        QCOMPARE(archivedWhenStored, QList<bool> {true});
        QCOMPARE(int(shows.manager->OfflineDiscoveryObject()->BoxId()), 2);
        QCOMPARE(shows.OfflineConsoleState(), int(cQtBrio2OfflineDiscoveryObject::OFFLINE_DECLARE));
        QCOMPARE(cPersistentLocalSettings::Instance()->offlineBoxID(), 2);
        QCOMPARE(settings.changeIsPendingOfflineBoxId(), false);
        QCOMPARE(settings.offlineUnitString(), QStringLiteral("TZ-M"));
        QCOMPARE(unit.count(), 1);
        QCOMPARE(settings.offlineBoxIdMenuModel()->currentIndex(), 1);
    }

    // A model stored elsewhere moves the menu and drops a pending choice.
    void modelStoredElsewhere()
    {
        cEditorSettings settings(nullptr);
        settings.offlineBoxIdMenuModel()->setCurrentIndex(1);
        QSignalSpy unit(&settings, &cEditorSettings::offlineUnitStringChanged);
        // Model 2 was pending; storing 7 moves the menu from row 1 to row 3, so the menu matches
        // the stored model and no change is left.
        StoreModel(7);
        QCOMPARE(settings.offlineBoxIdMenuModel()->currentIndex(), 3);
        QCOMPARE(settings.changeIsPendingOfflineBoxId(), false);
        QCOMPARE(settings.offlineUnitString(), QStringLiteral("TZ-X"));
        QCOMPARE(unit.count(), 1);
    }

    // Without a current entry nothing changes and the function's name is logged.
    void noCurrentEntry_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("apply");
        QTest::newRow("choice, none") << -1 << false;
        QTest::newRow("choice, past the end") << 4 << false;
        QTest::newRow("apply, none") << -1 << true;
        QTest::newRow("apply, past the end") << 4 << true;
    }
    void noCurrentEntry()
    {
        QFETCH(int, row);
        QFETCH(bool, apply);
        cEditorSettings settings(nullptr);
        cShows shows;
        settings.SetShowManager(shows.manager.get());
        // Row 1 leaves a change pending first, so the test can tell that a bad row neither clears
        // it nor signals again.
        settings.offlineBoxIdMenuModel()->setCurrentIndex(1);
        QSignalSpy pending(&settings, &cEditorSettings::changeIsPendingOfflineBoxIdChanged);
        LogCapture log;
        settings.offlineBoxIdMenuModel()->setCurrentIndex(row);
        if (apply)
            settings.applyPendingOfflineBoxId();
        // Moving the menu to a bad row logs one line by itself; applying adds a second. The menu
        // has rows 0 to 3, so 4 is the first past the end.
        QStringList expected {
            QStringLiteral("offlineBoxIdSelectionChangedSlot cMenuItem == nullptr for index:%1").arg(row)};
        if (apply)
            expected.append(QStringLiteral("applyPendingOfflineBoxId cMenuItem == nullptr for index:%1").arg(row));
        QCOMPARE(log.lines(), expected);
        QCOMPARE(settings.changeIsPendingOfflineBoxId(), true);
        QCOMPARE(pending.count(), 0);
        // The missing entry has to be noticed before anything is archived or declared, so there is
        // no file and the console stays idle.
        QVERIFY(!QFileInfo::exists(ArchivedState()));
        QCOMPARE(shows.OfflineConsoleState(), int(cQtBrio2OfflineDiscoveryObject::OFFLINE_IDLE));
        QCOMPARE(cPersistentLocalSettings::Instance()->offlineBoxID(), 3);
    }

    void applyWithoutShowManagerChangesNothing()
    {
        cEditorSettings settings(nullptr);
        settings.offlineBoxIdMenuModel()->setCurrentIndex(0);
        LogCapture log;
        // No show manager was set, so the call logs one line and stops; model 3 stays stored and
        // the choice of row 0 stays pending.
        settings.applyPendingOfflineBoxId();
        QCOMPARE(log.count(), 1);
        QCOMPARE(cPersistentLocalSettings::Instance()->offlineBoxID(), 3);
        QCOMPARE(settings.changeIsPendingOfflineBoxId(), true);
    }
};

QTEST_GUILESS_MAIN(tst_EditorSettings)
#include "tst_editorsettings.moc"
