/*
 * Drives the connection manager and its normal and sync connections by feeding units to the
 * finder, seeding the stored settings and calling the connection methods directly. Results are
 * read back from the settings, the menu models, the log, the signals and the state machines.
 * Settings and direct signals are compared right after a call, while state changes are awaited
 * with the QTRY macros, which run the event loop. Qt Test runs init and cleanup around each test
 * function and each data row, so every row starts with a new manager and an empty finder.
 */
#include "LogCapture.h"
#include "TemporarySettings.h"

#include "core/system/BrioSystem.h"
#include "drivers/meters/DummyMeterSourceDriver.h"
#include "link/handshake/ConnectionHandshake.h"
#include "link/discovery/MultiUnitFinder.h"
#include "link/connection/NetworkConnection.h"
#include "shell/Application.h"
#include "shell/ConnectionManager.h"
#include "shell/PersistentLocalSettings.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using M = cConnectionInterfaceStateMachine;

namespace {

// The third field decides whether a unit is listed: units with this text appear in the menu, while
// the one with "Other Find" in unitListFollowsLastSession does not.
sUnit Unit(const QString& name, const QString& address)
{
    return sUnit { QHostAddress(address), name, QStringLiteral("TZ Find") };
}

// Flattens the menu in row order, so one comparison checks content, order and count together. The
// subtexts hold the addresses, which are empty for the fixed entries.
QStringList Entries(const cMenuModel* menu, bool subtexts)
{
    QStringList texts;
    for (int i = 0; i < menu->items()->count(); ++i)
        texts.append(subtexts ? menu->itemAt(i)->subtext() : menu->itemAt(i)->buttonText());
    return texts;
}

} // namespace

// The connection manager with its two connections on the network singleton. The
// connection slot is held, so no attempt reaches the network: each start reports
// the slot in use and the machine waits in its connecting state.
class tst_ConnectionStatus : public QObject
{
    Q_OBJECT

private:
    cPersistentLocalSettings* Settings() { return cPersistentLocalSettings::Instance(); }
    // Sets all three values together, so that a row never depends on what init stored before it.
    void SetLastSession(bool offline, bool other, const QString& host)
    {
        Settings()->lastSessionWasOffline()->setValue(offline);
        Settings()->lastSessionWasOther()->setValue(other);
        Settings()->lastConnectedHost()->setValue(host);
    }
    cMultiUnitFinder* Finder() { return cApplication::Instance()->UnitFinder(); }

    std::unique_ptr<cTemporarySettings> mSettings;
    std::unique_ptr<cBrioSystem> mSystem;
    // Not owned here: the singleton is destroyed through DeleteInstance in cleanup, after the
    // manager that uses it.
    cNetworkConnection* mNetwork = nullptr;
    std::unique_ptr<cConnectionManager> mManager;

private Q_SLOTS:
    void init()
    {
        mSettings = std::make_unique<cTemporarySettings>();
        // Starts each test from an offline last session. connectToUnitChecksTheIndex relies on
        // this when it checks that a refused index leaves the flag true.
        SetLastSession(true, false, QString());
        mSystem = std::make_unique<cBrioSystem>(nullptr);
        mSystem->SetRecipient(DEST_REGISTRY, mSystem.get());
        SetBrioSystem(mSystem.get());
        // No handshake objects here: a session that starts fails at once.
        SetConnectionHandshakeFactory([](const sConnectionHandshakeRequest&) { return nullptr; });
        mNetwork = cNetworkConnection::Instance();
        // Paired with ReleaseConnection in cleanup, which must run before the singleton is
        // deleted.
        mNetwork->AcquireConnection();
        mManager = std::make_unique<cConnectionManager>(mNetwork, nullptr, nullptr);
        // The machines enter Disconnected once the event loop runs.
        QTRY_VERIFY(mManager->normalConnection()->StateMachine()->isRunning()
            && mManager->syncConnection()->StateMachine()->isRunning());
    }
    void cleanup()
    {
        // The manager holds connections on mNetwork, so it goes first. The global system pointer
        // is cleared before the system it refers to is destroyed, and the temporary settings
        // outlast everything that may use them.
        mManager.reset();
        SetConnectionHandshakeFactory({});
        mNetwork->ReleaseConnection();
        cNetworkConnection::DeleteInstance();
        cApplication::DestroyInstance();
        SetBrioSystem(nullptr);
        mSystem.reset();
        mSettings.reset();
    }

    void managerStartsOffline()
    {
        QCOMPARE(mManager->normalConnection()->objectName(), QStringLiteral("ConnectionStatusNormal"));
        QCOMPARE(mManager->syncConnection()->objectName(), QStringLiteral("ConnectionStatusSync"));
        QVERIFY(mManager->offlineMode());
        QVERIFY(mManager->normalConnection()->isOffline());
        QVERIFY(!mManager->normalConnection()->isEditorConnection());
        QVERIFY(mManager->syncConnection()->isEditorConnection());
        QCOMPARE(mManager->normalConnection()->currentState(), M::DisconnectedState);
        // Read by name as an integer, this also fixes the number behind the state:
        // DisconnectedState has to stay 0 for readers of the property.
        QCOMPARE(mManager->normalConnection()->property("currentState").toInt(), 0);
        const cUnitFinderModel* normal = mManager->normalConnection()->unitFinderModel();
        const cUnitFinderModel* sync = mManager->syncConnection()->unitFinderModel();
        // The normal list begins with Offline and Other, at 0 and 1. The sync list has no Offline
        // entry, which is reported as -1, so Other moves up to 0 and each unit sits one row higher
        // than in the normal list.
        QCOMPARE(normal->offlineModeIndex(), 0);
        QCOMPARE(normal->otherIndex(), 1);
        QCOMPARE(sync->offlineModeIndex(), -1);
        QCOMPARE(sync->otherIndex(), 0);
        QCOMPARE(normal->model()->modelName(), QStringLiteral("UnitNameModel"));
    }

    void unitListFollowsLastSession_data()
    {
        QTest::addColumn<bool>("sync");
        QTest::addColumn<bool>("lastOffline");
        QTest::addColumn<bool>("lastOther");
        QTest::addColumn<QString>("lastHost");
        QTest::addColumn<int>("selected");
        const QString b = QStringLiteral("10.0.0.12");
        QTest::newRow("normal, last offline, host listed") << false << true << false << b << 0;
        QTest::newRow("normal, last host listed") << false << false << false << b << 3;
        QTest::newRow("normal, last other") << false << false << true << QString("10.9.9.9") << 1;
        QTest::newRow("normal, last other, host listed") << false << false << true << b << 3;
        QTest::newRow("normal, nothing matches") << false << false << false << QString("10.9.9.9") << 0;
        QTest::newRow("sync ignores last offline") << true << true << false << b << 2;
        QTest::newRow("sync, last other") << true << false << true << QString() << 0;
        QTest::newRow("sync, last other, host listed") << true << true << true << b << 2;
    }
    void unitListFollowsLastSession()
    {
        QFETCH(bool, sync);
        QFETCH(bool, lastOffline);
        QFETCH(bool, lastOther);
        QFETCH(QString, lastHost);
        QFETCH(int, selected);
        // The manager already exists at this point, so the selection has to follow settings
        // written after its construction.
        SetLastSession(lastOffline, lastOther, lastHost);
        cUnitFinderModel* list = (sync ? mManager->syncConnection() : mManager->normalConnection())->unitFinderModel();
        QSignalSpy refreshed(list, &cUnitFinderModel::unitsRefreshed);
        Finder()->SingleUnitFound(Unit("Stage Left", "10.0.0.11"));
        Finder()->SingleUnitFound(Unit("Stage Right", "10.0.0.12"));
        // This unit still causes a refresh, which makes three signals, but its different third
        // field keeps it out of the expected names.
        Finder()->SingleUnitFound(sUnit { QHostAddress("10.0.0.13"), "Other query", "Other Find" });
        QCOMPARE(refreshed.count(), 3);

        QStringList names { "Other...", "Stage Left", "Stage Right" };
        QStringList addresses { "", "10.0.0.11", "10.0.0.12" };
        if (!sync) {
            names.prepend("Offline");
            addresses.prepend("");
        }
        QCOMPARE(Entries(list->model(), false), names);
        QCOMPARE(Entries(list->model(), true), addresses);
        QCOMPARE(list->model()->currentIndex(), selected);

        // The lost unit is a new object with equal values, so it is matched by content. The count
        // drops from 4 to 3 in the normal list and from 3 to 2 in the sync list.
        Finder()->SingleUnitLost(Unit("Stage Left", "10.0.0.11"));
        QCOMPARE(list->model()->items()->count(), names.size() - 1);
    }

    // One unit is found, so the normal list has rows 0 to 2 and only row 2 can be connected to.
    // Index 3 is therefore the first one past the end.
    void connectToUnitChecksTheIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("logged");
        QTest::newRow("below the list") << -1 << true;
        QTest::newRow("past the list") << 3 << true;
        // The largest 32-bit signed value: a bounds check that added one to it would overflow.
        QTest::newRow("far past the list") << 0x7fffffff << true;
        // The fixed entries are inside the list but are not units, so they are refused without a
        // log line.
        QTest::newRow("Offline entry") << 0 << false;
        QTest::newRow("Other entry") << 1 << false;
    }
    void connectToUnitChecksTheIndex()
    {
        QFETCH(int, index);
        QFETCH(bool, logged);
        Finder()->SingleUnitFound(Unit("Stage", "10.0.0.11"));
        cConnectionStatus* status = mManager->normalConnection();
        LogCapture cap;
        QVERIFY(!status->connectToUnit(index));
        QCOMPARE(cap.lines(), logged ? QStringList { QString("Unit index %1 out of range").arg(index) } : QStringList());
        QCOMPARE(status->hostIPAddress(), QString());
        QVERIFY(status->isOffline());
        QVERIFY(Settings()->lastSessionWasOffline()->value());
        // Lets the event loop run briefly, so that a transition started by mistake would show in
        // the state check below.
        QTest::qWait(5);
        QCOMPARE(status->currentState(), M::DisconnectedState);
    }

    void connectingWritesTheSettings()
    {
        Finder()->SingleUnitFound(Unit("Stage", "10.0.0.11"));
        cConnectionStatus* status = mManager->normalConnection();
        QSignalSpy starting(status, &cConnectionStatus::startingConnectionSignal);
        QSignalSpy hostChanged(status, &cConnectionStatus::hostIPAddressChanged);
        // Set to true first, so that the later check for false proves that connecting by index
        // clears it.
        Settings()->lastSessionWasOther()->setValue(true);
        // Row 2 is the first unit, after the Offline and Other entries.
        QVERIFY(status->connectToUnit(2));
        QCOMPARE(Settings()->lastConnectedHost()->value(), QStringLiteral("10.0.0.11"));
        QVERIFY(!Settings()->lastSessionWasOffline()->value());
        QVERIFY(!Settings()->lastSessionWasOther()->value());
        QCOMPARE(status->hostIPAddress(), QStringLiteral("10.0.0.11"));
        QCOMPARE(hostChanged.count(), 1);
        QCOMPARE(starting.count(), 1);
        QVERIFY(!status->isOffline());
        QVERIFY(!mManager->offlineMode());
        // The offline meter source runs only while the program is offline.
        QVERIFY(!cApplication::Instance()->DummyMeterSource()->IsRunning());
        QTRY_COMPARE(status->currentState(), M::ConnectingState);
        QCOMPARE(status->nameFromIP("10.0.0.11"), QStringLiteral("Stage"));

        // Cancelling brings back offline mode, and with it the offline meter source that the
        // attempt had stopped.
        status->cancelConnectionAttempt();
        QTRY_COMPARE(status->currentState(), M::DisconnectedState);
        QVERIFY(mManager->offlineMode());
        QVERIFY(cApplication::Instance()->DummyMeterSource()->IsRunning());
        // The address belongs to no found unit. Passing true is what marks the session as an Other
        // one, where connectToUnit cleared that flag.
        status->connectToHostByIpAddress("10.0.0.99", true);
        QCOMPARE(Settings()->lastConnectedHost()->value(), QStringLiteral("10.0.0.99"));
        QVERIFY(Settings()->lastSessionWasOther()->value());
    }

    void quickConnectLeavesTheSettings()
    {
        // The stored host differs from the one used below, and both flags are true, so any write
        // by quickConnect would be noticed.
        SetLastSession(true, true, "10.0.0.1");
        cConnectionStatus* status = mManager->normalConnection();
        status->quickConnect("10.0.0.2");
        QCOMPARE(status->hostIPAddress(), QStringLiteral("10.0.0.2"));
        QVERIFY(!status->isOffline());
        QTRY_COMPARE(status->currentState(), M::QuickConnectingState);
        QCOMPARE(Settings()->lastConnectedHost()->value(), QStringLiteral("10.0.0.1"));
        QVERIFY(Settings()->lastSessionWasOffline()->value());
        QVERIFY(Settings()->lastSessionWasOther()->value());
    }

    void offlineDisconnectAndSuspend()
    {
        cConnectionStatus* status = mManager->normalConnection();
        QStringList order;
        connect(status, &cConnectionStatus::offlineModeDisconnectSignal, this, [&] { order << "offline"; });
        connect(status->StateMachine(), &M::UserDisconnectedSignal, this, [&] { order << "disconnect"; });
        QSignalSpy relayed(mManager.get(), &cConnectionManager::offlineModeDisconnectSignal);
        // While offline, a suspend has nothing to disconnect, whether the slot is called directly
        // or reached through the application signal.
        status->AppWillSuspendSlot();
        Q_EMIT cApplication::Instance()->AppWillSuspendSignal();
        QCOMPARE(order, QStringList());
        status->disconnectFromHost();
        // The shared list records the order across two senders, which separate spies could not
        // show: the offline signal must come before the machine's disconnect signal.
        QCOMPARE(order, QStringList({ "offline", "disconnect" }));
        QCOMPARE(relayed.count(), 1);

        order.clear();
        // quickConnect ends offline mode at once, without waiting for the event loop, so the
        // suspend that follows does disconnect, and without the offline signal.
        status->quickConnect("10.0.0.2");
        Q_EMIT cApplication::Instance()->AppWillSuspendSignal();
        QCOMPARE(order, QStringList({ "disconnect" }));
    }

    void demoUnitAndMisuseLogs()
    {
        // Cleared first, so that finding it true afterwards proves that connectToDemoUnit wrote
        // it.
        Settings()->lastSessionWasOffline()->setValue(false);
        cConnectionStatus* normal = mManager->normalConnection();
        QSignalSpy editor(normal, &cConnectionStatus::startingEditorSignal);
        LogCapture cap;
        normal->connectToDemoUnit();
        QCOMPARE(cap.count("should never need to happen"), 0);
        QVERIFY(Settings()->lastSessionWasOffline()->value());
        QVERIFY(normal->isOffline());
        // The editor signal comes from the call itself, before the event loop runs and the attempt
        // fails for want of handshake objects.
        QCOMPARE(editor.count(), 1);
        // No handshake objects in this test: the offline attempt starts and fails.
        QTRY_COMPARE(normal->connectionFailureReason(), QStringLiteral("Could not start the session"));
        QTRY_COMPARE(normal->currentState(), M::DisconnectedState);

        cConnectionStatus* sync = mManager->syncConnection();
        // Created after the normal connection's attempt has ended, so the single signal counted
        // below comes from the two sync calls.
        QSignalSpy offlineConnected(mManager.get(), &cConnectionManager::offlineModeConnectedSignal);
        sync->connectToDemoUnit();
        sync->endSyncAndGoToEditor();
        QCOMPARE(cap.count("connectToDemoUnit This  should never need to happen. Why are you doing this?"), 1);
        QCOMPARE(cap.count("endSyncAndGoToEditor This  should never need to happen. Why are you doing this?"), 1);
        QCOMPARE(offlineConnected.count(), 1);
    }

    void hostRemembered_data()
    {
        QTest::addColumn<QString>("unitIP");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<int>("userID");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("remembered");
        QTest::newRow("all there") << "10.0.0.5" << "Admin" << 0 << "10.0.0.5" << true;
        QTest::newRow("user id -1") << "10.0.0.5" << "Admin" << -1 << "10.0.0.5" << false;
        QTest::newRow("no user name") << "10.0.0.5" << "" << 1 << "10.0.0.5" << false;
        QTest::newRow("other host") << "10.0.0.5" << "Admin" << 1 << "10.0.0.6" << false;
        // The two empty addresses are equal, yet an empty host must not count as remembered.
        QTest::newRow("nothing remembered") << "" << "Admin" << 1 << "" << false;
        QTest::newRow("case matters") << "host.Local" << "Admin" << 1 << "host.local" << false;
    }
    void hostRemembered()
    {
        QFETCH(QString, unitIP);
        QFETCH(QString, userName);
        QFETCH(int, userID);
        QFETCH(QString, host);
        QFETCH(bool, remembered);
        mManager->remembered()->init(unitIP, userName, userID, QString());
        QCOMPARE(mManager->normalConnection()->isHostRemebered(host), remembered);
    }

    void hostAvailableAndNames()
    {
        Finder()->SingleUnitFound(Unit("Stage", "10.0.0.11"));
        cConnectionStatus* status = mManager->syncConnection();
        QVERIFY(status->isHostAvailable("10.0.0.11"));
        QVERIFY(!status->isHostAvailable("10.0.0.12"));
        QVERIFY(!status->isHostAvailable(QString())); // the fixed entries have no address
        QCOMPARE(status->nameFromIP("10.0.0.11"), QStringLiteral("Stage"));
        QCOMPARE(status->nameFromIP("10.0.0.12"), QString());
        // The Other entry has an empty address too, so a plain search by address would return its
        // text instead of an empty name.
        QCOMPARE(status->nameFromIP(QString()), QString());
    }

    void failedQuickConnectEndsTheOtherAttempt()
    {
        cConnectionStatus* normal = mManager->normalConnection();
        cConnectionStatus* sync = mManager->syncConnection();
        // Changed on the sync machine only, so that it gives up within the QTRY timeout while the
        // normal attempt is still waiting.
        sync->StateMachine()->SetRetryTiming(1, 10);
        normal->quickConnect("10.0.0.2");
        QTRY_COMPARE(normal->currentState(), M::QuickConnectingState);
        QSignalSpy failed(mManager.get(), &cConnectionManager::quickConnectFailedSignal);
        // Spied on the normal connection's machine, because the manager has to pass the sync
        // failure on to it: that signal is what ends the normal attempt, which does not fail by
        // itself here.
        QSignalSpy normalFailed(normal->StateMachine(), &M::ConnectionAttemptFailedSignal);
        QSignalSpy cleanup(mManager.get(), &cConnectionManager::cleanupSignal);
        sync->quickConnect("10.0.0.2");
        QTRY_COMPARE(failed.count(), 1);
        QTRY_COMPARE(sync->currentState(), M::DisconnectedState);
        QCOMPARE(sync->connectionFailureReason(), QStringLiteral("Failed to start Offline session"));
        QCOMPARE(normalFailed.count(), 1);
        QTRY_COMPARE(normal->currentState(), M::DisconnectedState);
        QCOMPARE(cleanup.count(), 1); // the normal connection's only

        // Called directly, with both connections already disconnected, the request still sends
        // both signals once more, taking each count from 1 to 2.
        mManager->requestLogoutDueToSyncConnectionFailure();
        QCOMPARE(normalFailed.count(), 2);
        QCOMPARE(failed.count(), 2);
    }

    void lowTimeToLiveIsRelayed()
    {
        QSignalSpy low(mManager.get(), &cConnectionManager::lowTTLWarningSignal);
        // Emitted on the network singleton itself, so the test covers the path up to the manager,
        // including the flag it carries.
        Q_EMIT mNetwork->UnitLowTTLWarning(true);
        QCOMPARE(low.count(), 1);
        QCOMPARE(low[0][0].toBool(), true);
    }
};

QTEST_MAIN(tst_ConnectionStatus)
#include "tst_connectionstatus.moc"
