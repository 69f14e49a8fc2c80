#include "DispatchLocked.h"
#include "TemporarySettings.h"

#include "channels/users/QtUser.h"
#include "channels/users/QtUserPermissionManager.h"
#include "core/protocol/BoxInfo.h"
#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "drivers/channels/CopyPasteResetDriver.h"
#include "link/connection/ConnectionInterfaceStateMachine.h"
#include "link/connection/NetworkConnection.h"
#include "link/ProtocolSystemFactory.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "shell/Application.h"
#include "shell/ConnectionInterface.h"
#include "shell/ConnectionManager.h"
#include "shell/ConnectionStatus.h"
#include "shell/PersistentLocalSettings.h"
#include "state/live/LiveState.h"
#include "state/scenes/Scene.h"
#include "shows/FileIO.h"

#include <QDir>
#include <QFileInfo>

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <memory>

// The whole program's offline start: the console system from its factory, the
// application's dispatch thread and action tick, the connection interface and the
// normal connection's "Offline" entry.
class tst_OfflineSession : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<cTemporarySettings> mSettings;
    cBrioSystem* mSystem = nullptr;

    void Start()
    {
        mSystem = CreateProtocolSystem();
        cNetworkConnection::Instance()->InitialiseLostComms();
        cApplication::Instance()->StartSyscallThread();
        cApplication::Instance()->StartActionTick();
        // The action tick works only while the program's event loop runs.
        SetEventLoopRunning(true);
    }
    void Stop()
    {
        SetEventLoopRunning(false);
        cConnectionInterface::DestroyInstance();
        cApplication::DestroyInstance();
        cNetworkConnection::Instance()->UninitialiseLostComms();
        cNetworkConnection::DeleteInstance();
        delete mSystem;
        mSystem = nullptr;
    }
    // The offline session running, on the normal connection of the hub.
    cConnectionStatus* ConnectOffline()
    {
        cConnectionStatus* normal = cConnectionInterface::GetOrCreate()->connectionManager()->normalConnection();
        if (!QTest::qWaitFor([normal] { return normal->StateMachine()->isRunning(); }))
            return nullptr;
        normal->connectToDemoUnit();
        const bool connected = QTest::qWaitFor(
            [normal] { return normal->currentState() == cConnectionInterfaceStateMachine::ConnectedState; }, 10000);
        return connected ? normal : nullptr;
    }

private Q_SLOTS:
    void init()
    {
        mSettings = std::make_unique<cTemporarySettings>();
        Start();
    }
    void cleanup()
    {
        Stop();
        mSettings.reset();
    }

    // An offline edit outlives the program: quitting archives the state, and the next
    // offline start recalls it.
    void quitAndRestartKeepTheEdit()
    {
        QDir(cFileIO::CurrentShowPath()).removeRecursively();
        cConnectionStatus* normal = ConnectOffline();
        QVERIFY(normal);
        QCOMPARE(int(normal->currentState()), int(cConnectionInterfaceStateMachine::ConnectedState));
        DispatchLocked([this] {
            mSystem->GetLiveState()->State().channels[2].trim = 0x4321;
            return 0;
        });
        cApplication::Instance()->AppMayTerminateSlot();
        QVERIFY(QFileInfo(cFileIO::CurrentShowPath() + "/NVDATA.DAT").isFile());

        Stop();
        Start();
        normal = ConnectOffline();
        QVERIFY(normal);
        QCOMPARE(int(normal->currentState()), int(cConnectionInterfaceStateMachine::ConnectedState));
        QTRY_COMPARE(DispatchLocked([this] { return int(mSystem->GetLiveState()->State().channels[2].trim); }), 0x4321);
        QDir(cFileIO::CurrentShowPath()).removeRecursively();
    }

    // While a sync connection is being made the editor's state is about to be replaced
    // by a console's: quitting then leaves the archive as it was.
    void quittingDuringASyncKeepsTheArchive()
    {
        QDir(cFileIO::CurrentShowPath()).removeRecursively();
        QVERIFY(ConnectOffline());
        cConnectionStatus* sync = cConnectionInterface::GetOrCreate()->connectionManager()->syncConnection();
        sync->StateMachine()->SetRetryTiming(1000, 60000);
        sync->quickConnect(QStringLiteral("127.0.0.1"));
        QTRY_VERIFY(sync->currentState() != cConnectionInterfaceStateMachine::DisconnectedState);
        cApplication::Instance()->AppMayTerminateSlot();
        QVERIFY(!QFileInfo::exists(cFileIO::CurrentShowPath() + "/NVDATA.DAT"));
        sync->cancelConnectionAttempt();
    }

    void startsOfflineOnTheChosenModel_data()
    {
        QTest::addColumn<int>("storedBoxId");
        QTest::addColumn<int>("boxId");
        // The settings object reads the stored id once, when it is made: the first
        // row's id comes from the store, the others are set through it.
        QTest::newRow("unknown stored id") << 5 << 3;
        QTest::newRow("TZ-M") << 2 << 2;
        QTest::newRow("TZ-S") << 1 << 1;
        QTest::newRow("TZ-X") << 7 << 7;
    }
    void startsOfflineOnTheChosenModel()
    {
        QFETCH(int, storedBoxId);
        QFETCH(int, boxId);
        cTemporarySettings::Store(QStringLiteral("OfflineBoxID"), storedBoxId);
        if (cPersistentLocalSettings::IsOfflineBoxID(storedBoxId))
            cPersistentLocalSettings::Instance()->setOfflineBoxID(storedBoxId);
        QCOMPARE(cPersistentLocalSettings::Instance()->offlineBoxID(), boxId);

        cConnectionInterface* root = cConnectionInterface::GetOrCreate();
        cConnectionStatus* normal = root->connectionManager()->normalConnection();
        QTRY_VERIFY(normal->StateMachine()->isRunning());
        normal->connectToDemoUnit();
        QTRY_COMPARE_WITH_TIMEOUT(
            int(normal->currentState()), int(cConnectionInterfaceStateMachine::ConnectedState), 10000);

        QVERIFY(mSystem->IsOffline());
        QCOMPARE(int(mSystem->GetBoxId()), boxId);
        QCOMPARE(QString::fromStdString(mSystem->BoxInfo()->VersionText()), QStringLiteral("1.6.1"));
        QCOMPARE(root->userPermissionManager()->currentUser()->property("name").toString(), QStringLiteral("Admin"));

        // The live state is the model's default show.
        auto* scenes = dynamic_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
        QVERIFY(scenes);
        const cScene* expected = scenes->GetDefaultShowScene(boxId);
        QVERIFY(expected);
        cBrioSystemLocker lock;
        QCOMPARE(std::memcmp(&mSystem->GetLiveState()->State().mixerConfig, &expected->State().mixerConfig,
                     sizeof(expected->State().mixerConfig)),
            0);
    }

    // The program's copy/paste/reset driver: a request left without an answer (the
    // offline responder has none for a preamp paste) is dropped once the connection
    // has reached the connected state, and the offline responder answers the next one.
    void copyPasteResetIsClearedOnConnectAndAnsweredOffline()
    {
        cConnectionInterface* root = cConnectionInterface::GetOrCreate();
        cCopyPasteResetDriver* driver = root->copyPasteResetDriver();
        QVERIFY(driver);
        QSignalSpy failed(driver, &cCopyPasteResetDriver::actionResponseFailed);
        QSignalSpy success(driver, &cCopyPasteResetDriver::actionResponseSuccess);
        driver->paste(CPR_TYPE_PREAMP, 1);
        QVERIFY(driver->IsAwaitingResponse());

        cConnectionStatus* normal = root->connectionManager()->normalConnection();
        QTRY_VERIFY(normal->StateMachine()->isRunning());
        normal->connectToDemoUnit();
        QTRY_COMPARE_WITH_TIMEOUT(
            int(normal->currentState()), int(cConnectionInterfaceStateMachine::ConnectedState), 10000);
        // The hub hears of the new state on the next pass of the event loop.
        QTRY_VERIFY(!driver->IsAwaitingResponse());
        QCOMPARE(failed.count(), 0);

        driver->copy(CPR_TYPE_PEQ, 2);
        QTRY_COMPARE(DispatchLocked([&] { return success.count(); }), 1);
        QVERIFY(driver->pasteValid(CPR_TYPE_PEQ, 3));
    }
};

QTEST_MAIN(tst_OfflineSession)
#include "tst_offlinesession.moc"
