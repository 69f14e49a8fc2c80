/*
 * Checks where cQtMonitorFaderModeDriver takes the master fader's mode from and where it writes
 * it: a two-bit field of the console state while offline, a stored preference while connected.
 * Tests set the flags byte and the connection first, then call Make(), then change the mode from
 * one side and watch the driver's value, its change signal and both storage places. State writes
 * appear after a hub Tick(). One test runs a real dispatch thread, so there the system lock guards
 * building and removing objects.
 */
#include "TemporarySettings.h"

#include "../drivers/DriverTestHub.h"
#include "LogCapture.h"

#include "core/threads/SyscallThread.h"
#include "drivers/scenes/QtResetMixSettingsDriver.h"
#include "mirror/responders/SceneManagerResponder.h"
#include "mirror/responders/TZMessageResponder.h"
#include "shell/Application.h"
#include "shell/ConnectionManager.h"
#include "shell/PersistentLocalSettings.h"
#include "shell/QtMonitorFaderModeDriver.h"
#include "state/scenes/SceneResource.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Bits 4 and 5 of the flags byte.
constexpr UBYTE kField = 0x30;

// The master-fader field of the live state, with the byte's other bits.
UBYTE& Flags(cDriverTestHub& hub)
{
    // Returns a reference, so tests both read the byte and set it in place without any message
    // telling the driver.
    return hub.State().systemSettings.flags10;
}
} // namespace

class tst_QtMonitorFaderModeDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mSettings = std::make_unique<cTemporarySettings>();
        mHub = std::make_unique<cDriverTestHub>();
        mManager = std::make_unique<cConnectionManager>(nullptr, nullptr, nullptr);
    }
    // The driver goes first, since it is built on the connection manager and the hub. The settings
    // singleton is deleted before the temporary settings, so it does not outlive the store it
    // works on.
    void cleanup()
    {
        mDriver.reset();
        mManager.reset();
        mHub.reset();
        delete cPersistentLocalSettings::Instance();
        cApplication::DestroyInstance();
        mSettings.reset();
    }

    void fieldReading_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("listen");
        // Of the four values the field can hold, 1 alone means listen level.
        QTest::newRow("0 mix master") << 0 << false;
        QTest::newRow("1 listen level") << 1 << true;
        QTest::newRow("2 mix master") << 2 << false;
        QTest::newRow("3 mix master") << 3 << false;
    }
    void fieldReading()
    {
        QFETCH(int, field);
        QFETCH(bool, listen);
        // 0xC5 has both field bits clear and other bits set, so the field is exactly the row's
        // value: 1 gives 0xD5 and 3 gives 0xF5.
        Flags(*mHub) = UBYTE(0xC5 | (field << 4));
        Make();
        QCOMPARE(mDriver->modeIsListenLevel(), listen);
        // False clears the field and keeps the rest, 0xFF to 0xCF; true sets the field to 1, 0x00
        // to 0x10.
        QCOMPARE(cQtMonitorFaderModeDriver::WithField(0xFF, false), UBYTE(0xCF));
        QCOMPARE(cQtMonitorFaderModeDriver::WithField(0x00, true), UBYTE(0x10));
    }

    // Offline the state holds the mode: a write goes there at the next tick, keeping
    // the byte's other bits, and the preference stays as it was.
    void offlineWritesTheState()
    {
        QVERIFY(mManager->offlineMode());
        Flags(*mHub) = 0xD3; // field 1
        Make();
        QVERIFY(mDriver->modeIsListenLevel());
        QSignalSpy changed(mDriver.get(), &cQtMonitorFaderModeDriver::modeIsListenLevelChanged);
        mDriver->setModeIsListenLevel(false);
        // The driver's value and signal change at once, but the state byte follows only at the
        // tick: 0xD3 becomes 0xC3.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(Flags(*mHub), UBYTE(0xD3));
        mHub->Tick();
        QCOMPARE(Flags(*mHub), UBYTE(0xC3));
        QVERIFY(!cTemporarySettings::Stored(QStringLiteral("MasterFaderListenMode")));
        QVERIFY(mHub->link.Sent().isEmpty());
        // The same value again does nothing.
        mDriver->setModeIsListenLevel(false);
        QCOMPARE(changed.count(), 1);
    }

    // Connected the preference holds the mode; the state is left alone. Going offline
    // takes the state's mode again and signals only a change.
    void onlineUsesThePreference()
    {
        // Preference and state are made to disagree, so the value read tells which of them the
        // driver used.
        cPersistentLocalSettings::Instance()->masterFaderListenMode()->setValue(true);
        Flags(*mHub) = 0x00;
        GoOnline();
        Make();
        QVERIFY(mDriver->modeIsListenLevel());
        QSignalSpy changed(mDriver.get(), &cQtMonitorFaderModeDriver::modeIsListenLevelChanged);
        mDriver->setModeIsListenLevel(false);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cTemporarySettings::Value(QStringLiteral("MasterFaderListenMode")).toBool(), false);
        // The tick would carry out a pending state write; the byte staying 0x00 shows there was
        // none.
        mHub->Tick();
        QCOMPARE(Flags(*mHub), UBYTE(0x00));

        // The preference changed elsewhere is followed.
        cPersistentLocalSettings::Instance()->masterFaderListenMode()->setValue(true);
        QCOMPARE(changed.count(), 2);
        QVERIFY(mDriver->modeIsListenLevel());

        // The state says mix master and the preference says listen level, so each switch between
        // offline and online flips the value and signals once, counts 3 to 5.
        mManager->normalConnection()->setIsOffline(true);
        QVERIFY(!mDriver->modeIsListenLevel());
        QCOMPARE(changed.count(), 3);
        GoOnline();
        QCOMPARE(changed.count(), 4);
        mManager->normalConnection()->setIsOffline(true);
        // Changing the byte alone goes unnoticed. The NV update makes the driver read the state
        // again, which gives the sixth signal.
        Flags(*mHub) = 0x10;
        mHub->FromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 2, 0, 0);
        QCOMPARE(changed.count(), 6);
        QVERIFY(mDriver->modeIsListenLevel());
    }

    // The offline reset to the monitor role: the request reaches the scene manager's
    // responder, which writes the role's defaults; the driver, told by the NV update
    // on the dispatch thread, shows listen level on the GUI thread.
    void resetToMonitorRoleShowsListenLevel()
    {
        // The responder gets a pointer to this scene, so the chain is taken off the hub below
        // before the scene goes out of scope.
        cScene templateScene;
        QVERIFY(LoadSceneFromResource(&templateScene, QStringLiteral("TZL.DAT")));
        auto* chain = new cTZMessageResponder;
        chain->AddResponder(new cSceneManagerResponder(&templateScene, &mHub->Maps()));
        mHub->SetResponderChain(chain);
        Flags(*mHub) = 0x00;
        Make();
        QVERIFY(!mDriver->modeIsListenLevel());
        cSyscallThread dispatch;
        dispatch.Start();
        std::unique_ptr<cQtResetMixSettingsDriver> reset;
        {
            // The dispatch thread is already running, so the reset driver is created, and later
            // destroyed, under the system lock.
            cBrioSystemLocker lock;
            reset = std::make_unique<cQtResetMixSettingsDriver>();
        }
        reset->Reset(1, 3);
        mHub->PostTicks();
        // The waiting macro keeps processing events, which lets the change arrive on the GUI
        // thread.
        QTRY_VERIFY(mDriver->modeIsListenLevel());
        // Just the field is compared, since the role's defaults may set the other bits of the
        // byte.
        QCOMPARE(Flags(*mHub) & kField, 0x10);
        {
            cBrioSystemLocker lock;
            reset.reset();
            mHub->SetResponderChain(nullptr);
        }
    }

    void unexpectedDestinationIsLogged()
    {
        Make();
        LogCapture log;
        cBrioMessage message = ProcessingTest::ParamMessage(DEST_MIXER, 14, 0, 0, 0);
        // The message is given to the driver directly, so the single log line comes from its own
        // handling of a foreign destination.
        mDriver->EntrypointMessage(message);
        QCOMPARE(log.lines(), QStringList {QStringLiteral("Unexpected destination:%1").arg(DEST_MIXER)});
        QCOMPARE(mDriver->GetName(), "cQtMonitorFaderModeDriver");
        QVERIFY(mDriver->qt_metacast("cVoDriverBase"));
    }

private:
    // Tests put the flags and the connection in place before this, so the driver's first value
    // already reflects them.
    void Make()
    {
        cBrioSystemLocker lock;
        mDriver = std::make_unique<cQtMonitorFaderModeDriver>(mManager.get());
    }
    void GoOnline() { mManager->normalConnection()->setIsOffline(false); }

    // The order matters: members are destroyed from the last to the first, so the driver goes
    // before the objects it was built on.
    std::unique_ptr<cTemporarySettings> mSettings;
    std::unique_ptr<cDriverTestHub> mHub;
    std::unique_ptr<cConnectionManager> mManager;
    std::unique_ptr<cQtMonitorFaderModeDriver> mDriver;
};

QTEST_MAIN(tst_QtMonitorFaderModeDriver)
#include "tst_qtmonitorfadermodedriver.moc"
