/*
 * Feeds the driver messages as if from the console and reads the effect from its signals, its
 * queue and the hub's recording link. Each test gets a new hub and a new driver. The driver lives
 * inside the hub's lifetime: it is built after the hub and destroyed before it, both times under
 * the system lock.
 */
#include "DriverTestHub.h"

#include "mirror/scenes/ShowManagerRecipient.h"
#include "shows/QtShowManagerDriver.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

class tst_QtShowManagerDriver : public QObject
{
    Q_OBJECT

    std::unique_ptr<cDriverTestHub> mHub;
    std::unique_ptr<cQtShowManagerDriver> mDriver;

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cDriverTestHub>();
        cBrioSystemLocker lock;
        mDriver = std::make_unique<cQtShowManagerDriver>();
    }
    void cleanup()
    {
        {
            // The inner block releases the lock before the hub is destroyed; the driver has to go
            // first, while the hub still stands.
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        mHub.reset();
    }

    void namedScannedOnRequestAndSubscribed()
    {
        QCOMPARE(QString::fromLatin1(mDriver->GetName()), QStringLiteral("cQtShowManagerDriver"));
        QCOMPARE(mDriver->ScanStyle(), BRIO_OBJ_SCAN_ON_REQUEST);
        QCOMPARE(mDriver->InformKeys().size(), std::size_t(1));
        const cVoDriverBase::sInformKey key = mDriver->InformKeys().front();
        QCOMPARE(int(key.dest), int(DEST_SCENEMANAGER));
        QCOMPARE(int(key.param), 2);
        QCOMPARE(int(key.channel), 0);
        QVERIFY(!mDriver->parent());
    }

    // The console's show messages are taken and raise nothing.
    void showMessagesRaiseNothing()
    {
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        // The braced list deduces one element type, so a signal with a different signature would
        // not compile here.
        for (auto signal : {&cQtShowManagerDriver::ShowStoreNewStarted, &cQtShowManagerDriver::ShowStoreNewDone,
                 &cQtShowManagerDriver::ShowOverwriteStarted, &cQtShowManagerDriver::ShowOverwriteDone,
                 &cQtShowManagerDriver::ShowRecallStartedSignal, &cQtShowManagerDriver::ShowRecallDoneSignal,
                 &cQtShowManagerDriver::ShowRenameStarted, &cQtShowManagerDriver::ShowRenameDone})
            spies.push_back(std::make_unique<QSignalSpy>(mDriver.get(), signal));
        for (UWORD value : {0, 1, 2, 0xFFFF})
            mHub->FromConsole(DEST_SCENEMANAGER, 2, 0, 0, value);
        for (const auto& spy : spies)
            QCOMPARE(spy->count(), 0);
    }

    // Queued messages wait for the next tick and go out in their order.
    void queuedMessagesGoOutOnTheNextTick()
    {
        mDriver->SendMessage(ProcessingTest::ParamMessage(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 1, 0, 0x1111), true);
        mDriver->SendMessage(ProcessingTest::ParamMessage(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 2, 0, 0x2222), true);
        QCOMPARE(mDriver->QueuedCount(), std::size_t(2));
        // Passing true queues the message, so the link stays empty until Tick() runs.
        QVERIFY(mHub->link.Sent().isEmpty());
        mHub->Tick();
        QCOMPARE(mDriver->QueuedCount(), std::size_t(0));
        const QList<QByteArray> sent = mHub->link.Sent();
        QCOMPARE(sent.size(), 2);
        // Byte 3 carries the third ParamMessage argument, here 1 and then 2, which shows the order
        // the messages left in.
        QCOMPARE(int(UBYTE(sent[0][3])), 1);
        QCOMPARE(int(UBYTE(sent[1][3])), 2);
        QCOMPARE(mHub->Held(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 2, 0), ULONG(0x2222));
    }

    void showManagerRecipientOfTheSystem()
    {
        QCOMPARE(mDriver->ShowManagerRecipient(), nullptr);
        auto* recipient = mHub->Install<cShowManagerRecipient>(DEST_SHOWMANAGER);
        // The driver was built before this recipient was installed, so the lookup happens at the
        // call and not in the constructor.
        QCOMPARE(mDriver->ShowManagerRecipient(), recipient);
    }
};

QTEST_GUILESS_MAIN(tst_QtShowManagerDriver)
#include "tst_qtshowmanagerdriver.moc"
