/*
 * Checks how the automatic mixer's assignments travel between the driver, the AMM recipient and
 * the console. Assign and Unassign queue a request, the next tick sends it, and the recipient's
 * state decides what is then reported. Signals are gathered as text in mSignals, and Assignments()
 * reads the resulting state through the driver. Since a tick may run on another thread, signals
 * from there show up only after this thread has processed its events. Each test gets a new hub and
 * a new driver, with the driver destroyed first.
 */
#include "DriverTestHub.h"
#include "LogCapture.h"

#include "drivers/channels/QtAmmAssignDriver.h"
#include "mirror/processing/AMMRecipient.h"
#include "state/records/ChannelTable.h"

#include <QTest>

#include <memory>
#include <thread>

namespace {

// Expected as the first two bytes of the messages the driver sends.
constexpr UBYTE kAmm = 22;

} // namespace

// The automatic mic mixer's assignments against the AMM recipient: requests go out at
// the next tick, and every signal reports what the state holds afterwards.
class tst_QtAmmAssignDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cDriverTestHub>();
        mHub->Install<cAMMRecipient>(DEST_AMM);
        sNVAmm& amm = mHub->State().amm;
        cAMMRecipient::DefaultNVAMM(amm);
        // One mixer to begin with, which countAndRefreshes reads back through AmmCount().
        amm.param15 = 1;
        // Inputs 1/2 are a stereo pair, which the mixer cannot take.
        for (ULONG& w : mHub->State().inputStereoLinks)
            w = 0;
        // Inputs count from zero here, so link 0 joins inputs 0 and 1, the two that later tests
        // expect to be refused.
        mHub->State().SetInputStereoLink(0, true);
        BuildChannelTypeTable(mHub->State().mixerConfig, mHub->Live());
        cBrioSystemLocker lock;
        mDriver = std::make_unique<cQtAmmAssignDriver>();
        mSignals.clear();
        // The owner lives on the GUI thread and hears the dispatch thread queued.
        connect(mDriver.get(), &cQtAmmAssignDriver::AssignSignal, this,
            [this](int a, int input) { mSignals << QString("assign %1 %2").arg(a).arg(input); });
        connect(mDriver.get(), &cQtAmmAssignDriver::UnassignSignal, this,
            [this](int a) { mSignals << QString("unassign %1").arg(a); });
        connect(mDriver.get(), &cQtAmmAssignDriver::ResetSignal, this,
            [this](int count) { mSignals << QString("reset %1").arg(count); });
    }
    void cleanup()
    {
        {
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        mHub.reset();
        // The channel type table is not part of the hub, so without this it would carry over into
        // the next test.
        ResetChannelTypeTable();
    }

    void requestsGoOutInOrderAtTheTick()
    {
        mDriver->Assign(5, 10);
        mDriver->Unassign(5);
        mDriver->Unassign(6); // free already: nothing to send
        // Both requests concern channel 5, and both go out in the same tick in the order they were
        // made. An assign is not dropped because an unassign follows it.
        TickOnDispatchThread();
        QCOMPARE(mHub->link.Sent(),
            (QList<QByteArray> {Bytes({kAmm, kAmm, 13, 5, 0, 10, 0}), Bytes({kAmm, kAmm, 14, 5, 0, 0, 0})}));
        // The tick ran on another thread, so its signals are still queued for this one.
        QCOMPARE(mSignals, QStringList {});
        QTRY_COMPARE(mSignals, (QStringList {"assign 5 10", "unassign 5"}));
        mDriver->Assign(7, 12);
        mHub->Tick();
        QCoreApplication::processEvents();
        QCOMPARE(Assignments().at(7), 12);
        // 255 marks a mixer channel with no input.
        QCOMPARE(Assignments().at(5), 255);
    }

    void refusedAssignIsNotShown()
    {
        // Gives channel 7 a valid input first, so the test can tell a refused change from a
        // channel that was free anyway.
        mDriver->Assign(7, 12);
        mHub->Tick();
        mSignals.clear();
        LogCapture cap;
        mDriver->Assign(3, 0); // the left input of the pair
        mDriver->Assign(7, 1); // the right one
        mHub->Tick();
        QCoreApplication::processEvents();
        // The link is not cleared after the first assign, so the three messages are that one and
        // the two refused ones.
        QCOMPARE(mHub->link.Sent().size(), 3); // the console is asked all the same
        QCOMPARE(cap.count("PARAM_AUTO_MIC_MIXER_ASSIGN Fail"), 2);
        QCOMPARE(mSignals, QStringList {});
        QCOMPARE(Assignments().at(3), 255);
        QCOMPARE(Assignments().at(7), 12);
    }

    void consoleReports_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("ammChannel");
        QTest::addColumn<int>("input");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<int>("slot9");
        // Channel 9 holds input 4 before each row, so 4 in the last column means the report
        // changed nothing.
        QTest::newRow("assign") << 13 << 9 << 20 << QStringList {"assign 9 20"} << 20;
        QTest::newRow("unassign") << 14 << 9 << 0 << QStringList {"unassign 9"} << 255;
        // Input 1 belongs to the stereo pair and is refused. The signal then carries the 4 from
        // the state, not the 1 from the message, so a display is put right again.
        QTest::newRow("refused assign shows the state") << 13 << 9 << 1 << QStringList {"assign 9 4"} << 4;
        QTest::newRow("AMM channel 50") << 13 << 50 << 20 << QStringList {} << 4;
    }
    void consoleReports()
    {
        QFETCH(int, param);
        QFETCH(int, ammChannel);
        QFETCH(int, input);
        QFETCH(QStringList, heard);
        QFETCH(int, slot9);
        mDriver->Assign(9, 4);
        mHub->Tick();
        mSignals.clear();
        LogCapture cap;
        mHub->FromConsole(DEST_AMM, UBYTE(param), UBYTE(ammChannel), 0, UWORD(input));
        // Bypassing the recipient's own range check, the driver still refuses it.
        cBrioMessage direct = ProcessingTest::ParamMessage(DEST_AMM, UBYTE(param), UBYTE(ammChannel), 0, UWORD(input));
        // Channels are valid from 0 to 47. The recipient has already stopped number 50, so the
        // single log line expected below comes from this direct call.
        if (ammChannel > 47)
            mDriver->EntrypointMessage(direct);
        QCoreApplication::processEvents();
        QCOMPARE(mSignals, heard);
        QCOMPARE(Assignments().at(9), slot9);
        QCOMPARE(
            cap.count("cQtAmmAssignDriver::EntrypointMessage - AmmChannel:50 out of range"), ammChannel > 47 ? 1 : 0);
    }

    void requestsBeyondTheMixerAreDropped()
    {
        LogCapture cap;
        // 48 is the first number past the last channel. The request is refused when it is made,
        // and the tick has nothing to send.
        mDriver->Assign(48, 3);
        mDriver->Unassign(200);
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
        QCOMPARE(cap.count("cQtAmmAssignDriver::Assign - AmmChannel:48 out of range"), 1);
        QCOMPARE(cap.count("cQtAmmAssignDriver::Unassign - AmmChannel:200 out of range"), 1);
    }

    void countAndRefreshes()
    {
        // Channel 30 lies in the upper half of the 48, which the switch to two mixers frees.
        mDriver->Assign(30, 4);
        mHub->Tick();
        QCOMPARE(mDriver->AmmCount(), UBYTE(1));
        mSignals.clear();
        // Two mixers: the second half of the first one's channels is freed as well.
        cBrioMessage count = ProcessingTest::ParamMessage(DEST_AMM, 15, 2, 0, 0);
        mHub->SendLocalMessage(count, nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(mSignals, QStringList {"reset 2"});
        QCOMPARE(Assignments().at(30), 255);
        mSignals.clear();
        cBrioMessage scene = ProcessingTest::ParamMessage(DEST_SCENEMANAGER, 3, 0, 0, 0);
        mDriver->EntrypointMessage(scene); // a recall that changed nothing
        QCoreApplication::processEvents();
        QCOMPARE(mSignals, QStringList {});
        cBrioMessage nvUpdate = ProcessingTest::ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0);
        // An NV update is reported even with nothing changed, unlike the scene recall just before
        // it.
        mHub->SendLocalMessage(nvUpdate, nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(mSignals, QStringList {"reset 2"});
        mSignals.clear();
        // Channel 2 is assigned straight in the state, through its mask bit and its list entry, so
        // the driver finds out only when the recall makes it compare.
        mHub->State().amm.weightMask |= 1u << 2;
        mHub->State().amm.channelList[2] = 6;
        mDriver->EntrypointMessage(scene);
        QCoreApplication::processEvents();
        QCOMPARE(mSignals, QStringList {"reset 2"});
        QCOMPARE(Assignments().at(2), 6);
    }

private:
    // The join means the tick is complete on return, while signals to this thread remain queued
    // until it runs its events.
    void TickOnDispatchThread()
    {
        std::thread dispatch([this] { mHub->Tick(); });
        dispatch.join();
    }
    QList<int> Assignments() const
    {
        // GetAssignments gets no size and fills one entry per mixer channel, so the array must
        // have kAmmChannels elements.
        UBYTE out[cQtAmmAssignDriver::kAmmChannels];
        mDriver->GetAssignments(out);
        return QList<int>(std::begin(out), std::end(out));
    }

    std::unique_ptr<cDriverTestHub> mHub;
    std::unique_ptr<cQtAmmAssignDriver> mDriver;
    // One list for all three signals, so their order relative to each other is checked too.
    QStringList mSignals;
};

QTEST_GUILESS_MAIN(tst_QtAmmAssignDriver)
#include "tst_qtammassigndriver.moc"
