/*
 * Checks that cQtNotifyDriver turns messages for one parameter into a plain notify signal, and
 * recalls too if asked to. The test builds the driver, sends messages for its own key, for a
 * neighbouring parameter and for a recall, counts the signals, then destroys the driver and sends
 * again. The system lock is held just while the driver is built or destroyed and around the direct
 * Inform call, and is released before each FromConsole.
 */
#include "DriverTestHub.h"

#include "drivers/DummyParent.h"
#include "drivers/values/QtNotifyDriver.h"
#include "mirror/tzdrive/TZDriveHost.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

class tst_QtNotifyDriver : public QObject
{
    Q_OBJECT

    std::unique_ptr<cDriverTestHub> mHub;

    // Plays a scene recall, as scene manager parameter 3 handed straight to Inform, and then an NV
    // update from the console. Together they add two signals when the driver follows recalls.
    void Recalls()
    {
        cBrioMessage recalled = ProcessingTest::ParamMessage(DEST_SCENEMANAGER, 3, 0, 0, 0);
        {
            cBrioSystemLocker lock;
            mHub->sceneManager->Inform(recalled, nullptr);
        }
        mHub->FromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0);
    }

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cDriverTestHub>();
        mHub->Install<cTZDriveHost>(DEST_TZVDRIVE_HOST);
    }
    void cleanup() { mHub.reset(); }

    // The routing-name messages of the drive (channel 255: any), and with followRecall a
    // scene recall and an NV update as well.
    void notifiesForItsKey_data()
    {
        QTest::addColumn<bool>("followRecall");
        QTest::addColumn<int>("notified");
        // Two messages for the output names give 2, and the one for the input names must add
        // nothing. The two recall messages make it 4.
        QTest::newRow("messages only") << false << 2;
        QTest::newRow("following recalls") << true << 4;
    }
    void notifiesForItsKey()
    {
        QFETCH(bool, followRecall);
        QFETCH(int, notified);
        std::unique_ptr<cQtNotifyDriver> driver;
        {
            cBrioSystemLocker lock;
            driver = std::make_unique<cQtNotifyDriver>(
                cTZDriveHost::PARAM_TZD_HOST_OUTPUT_ROUTING_NAMES, DEST_TZVDRIVE_HOST, 255, followRecall);
        }
        QCOMPARE(driver->parent(), QtNotifyDriverParent());
        QSignalSpy notify(driver.get(), &cQtNotifyDriver::notify);
        for (int i = 0; i < 2; ++i)
            mHub->FromConsole(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_OUTPUT_ROUTING_NAMES, 0, 0, 0);
        mHub->FromConsole(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_INPUT_ROUTING_NAMES, 0, 0, 0);
        Recalls();
        QCOMPARE(notify.count(), notified);

        // Gone, it is in no list any more (the sanitizer would see a call into it).
        {
            cBrioSystemLocker lock;
            driver.reset();
        }
        mHub->FromConsole(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_OUTPUT_ROUTING_NAMES, 0, 0, 0);
        Recalls();
    }
};

QTEST_GUILESS_MAIN(tst_QtNotifyDriver)
#include "tst_qtnotifydriver.moc"
