/*
 * Runs two drivers of one class on channel 10, one for the DCA word (parameter 29) and one for the
 * mute-group word (parameter 27), and compares the driver's value with the word in the live state
 * and the messages on the link. Make writes the state and then builds both drivers, so each test
 * calls it before it uses them. Edits and console messages are handled on the test's own thread;
 * only the block-change test brings in a second one.
 */
#include "DriverTestHub.h"
#include "LogCapture.h"

#include "drivers/channels/QtMuteGroupBfAssignDriver.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <thread>

namespace {

constexpr UBYTE kChannel = 10;

} // namespace

// A channel's DCA and mute-group memberships against the mixer recipient: user edits
// go out at the next tick, console changes reach the GUI thread and are never sent
// back.
class tst_QtMuteGroupBfAssignDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { mHub = std::make_unique<cDriverTestHub>(); }
    void cleanup()
    {
        {
            // The drivers are deleted under the lock and before the hub, whose system they work
            // with.
            cBrioSystemLocker lock;
            mDca.reset();
            mMute.reset();
        }
        mHub.reset();
    }

    void userEditsGoOutAtTheNextTick_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<QStringList>("edits"); // +n joins group n, -n leaves it
        // In each of these messages the third byte is the parameter, followed by the channel, the
        // group and a value, low byte first, that is 1 for a join.
        QTest::addColumn<QList<QByteArray>>("sent");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("logged");
        QTest::newRow("join mute group 3")
            << 27 << QStringList {"+3"} << QList<QByteArray> {Bytes({7, 7, 27, kChannel, 3, 1, 0})} << 0x08 << 0;
        // The edits cancel each other before the tick, so no difference is left to send.
        QTest::newRow("join and leave before the tick")
            << 27 << QStringList {"+3", "-3"} << QList<QByteArray> {} << 0 << 0;
        // The user joins 5 before 1, but the messages go by ascending group number. The value is
        // bit 1 plus bit 5, 0x02 + 0x20 = 0x22.
        QTest::newRow("lowest DCA first")
            << 29 << QStringList {"+5", "+1"}
            << QList<QByteArray> {Bytes({7, 7, 29, kChannel, 1, 1, 0}), Bytes({7, 7, 29, kChannel, 5, 1, 0})} << 0x22
            << 0;
        // Groups are bits 0 to 7, so 8 is refused just like 12. Each gives one log line and the
        // value stays 0.
        QTest::newRow("group 12 is no group") << 27 << QStringList {"+12", "+8"} << QList<QByteArray> {} << 0 << 2;
    }
    void userEditsGoOutAtTheNextTick()
    {
        QFETCH(int, param);
        QFETCH(QStringList, edits);
        QFETCH(QList<QByteArray>, sent);
        QFETCH(int, value);
        QFETCH(int, logged);
        Make(0);
        cQtMuteGroupBfAssignDriver& driver = param == 29 ? *mDca : *mMute;
        LogCapture cap;
        // The sign tells join from leave and the rest is the group number: "-3" becomes
        // setAssignState(false, 3).
        for (const QString& edit : edits)
            driver.setAssignState(edit.startsWith('+'), UBYTE(edit.mid(1).toInt()));
        // The driver shows an edit at once, before the tick has sent it.
        QCOMPARE(int(driver.value()), value);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), sent);
        QCOMPARE(ULONG(StateWord(param)), ULONG(value)); // the recipient applied each at once
        QCOMPARE(cap.count("cQtMuteGroupBfAssignDriver::setAssignState - Channel:10 GroupIndex:"), logged);
        mHub->link.Clear();
        // Asks for a scan without a new edit: what has been sent must not go out again.
        driver.RequestScan();
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    void consoleChangeIsShownAndNotSentBack()
    {
        Make(0x05);
        QCOMPARE(mDca->value(), UWORD(0x05));
        QSignalSpy changed(mDca.get(), &cQtMuteGroupBfAssignDriver::valueChanged);
        // Group 1 is bit 0x02, so the 0x05 loaded by Make becomes 0x07.
        mHub->FromConsole(DEST_MIXER, 29, kChannel, 1, 1);
        QCOMPARE(mDca->value(), UWORD(0x07));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(mMute->value(), UWORD(0)); // the other membership is another parameter
        // The scan is requested explicitly so that the silent link shows that the driver has
        // nothing to send, not just that it was never scanned.
        mDca->RequestScan();
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    // The console joins mute group 1 while the user's join of group 3 waits for the
    // tick: neither is lost, and only group 3 goes out.
    void consoleChangeBeforeTheTickKeepsBoth()
    {
        Make(0);
        mMute->setAssignState(true, 3);
        // The user's 0x08 is still waiting when the console's 0x02 arrives, so the driver has to
        // merge them to 0x0A instead of taking over the state's word.
        mHub->FromConsole(DEST_MIXER, 27, kChannel, 1, 1);
        QCOMPARE(mMute->value(), UWORD(0x0A));
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), (QList<QByteArray> {Bytes({7, 7, 27, kChannel, 3, 1, 0})}));
        QCOMPARE(StateWord(27), ULONG(0x0A));
        QCOMPARE(mMute->value(), UWORD(0x0A));
    }

    // Block changes of the state on the dispatch thread reach QML queued; the DCA
    // membership also follows DCA paste events.
    void blockChangesReachTheGuiThread_data()
    {
        QTest::addColumn<QByteArray>("message"); // dest, param, channel, mix, value low
        QTest::addColumn<bool>("dcaFollows");
        QTest::addColumn<bool>("muteFollows");
        QTest::newRow("NV update") << Bytes({0, 19, 0, 0, 0}) << true << true;
        QTest::newRow("library recall") << Bytes({0, 4, kChannel, 0, 0}) << true << true;
        // The channel byte is 1, not kChannel, and still the DCA driver has to reload.
        QTest::newRow("DCA 2 pasted") << Bytes({0, 5, 1, 0, 2}) << true << false;
        QTest::newRow("library recall elsewhere") << Bytes({0, 4, 11, 0, 0}) << false << false;
    }
    void blockChangesReachTheGuiThread()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, dcaFollows);
        QFETCH(bool, muteFollows);
        Make(0);
        // The record is changed behind the drivers' backs, after they have loaded zeros. A value
        // other than 0 later can only come from a reload caused by the message.
        sNVChannel& record = mHub->State().channels[kChannel];
        record.dcaAssign = 0x81;
        record.muteGroupAssign = 0x40;
        cBrioMessage m = ProcessingTest::ParamMessage(
            UBYTE(message[0]), UBYTE(message[1]), UBYTE(message[2]), UBYTE(message[3]), UBYTE(message[4]));
        // The message is captured by reference, which holds because the thread is joined before
        // this function ends.
        std::thread dispatch([&] {
            cBrioSystemLocker lock;
            if (m[PARAM_BYTE_DEST] == DEST_REGISTRY && m[PARAM_BYTE_PARAM] != PARAM_BASE_NV_UPDATE)
                mHub->Inform(m, nullptr); // as the local copy, paste and recall code reports it
            else
                mHub->SendLocalMessage(m, nullptr);
        });
        // After the join the message has been handled, so the 0 below shows that the new value
        // waits in the event queue and was not set from the other thread.
        dispatch.join();
        QCOMPARE(mDca->value(), UWORD(0)); // queued to the GUI thread
        QCoreApplication::processEvents();
        QCOMPARE(mDca->value(), UWORD(dcaFollows ? 0x81 : 0));
        QCOMPARE(mMute->value(), UWORD(muteFollows ? 0x40 : 0));
    }

    void otherDestinationsAreLogged()
    {
        Make(0);
        LogCapture cap;
        cBrioMessage gate = ProcessingTest::ParamMessage(DEST_GATE, 13, kChannel, 0, 0);
        mDca->EntrypointMessage(gate);
        // The gate message fails on its destination; this one is logged with its length of 4
        // instead.
        cBrioMessage shortMessage(4, Ov_MT_PARAM);
        mDca->EntrypointMessage(shortMessage);
        QCOMPARE(cap.count("Unexpected destination:15"), 1);
        QCOMPARE(cap.count("cQtMuteGroupBfAssignDriver Unexpected Length:4"), 1);
    }

private:
    void Make(ULONG dcas)
    {
        // The state is filled first because the drivers take their starting value from it: after
        // Make(0x05) the DCA value is 0x05 without a message or tick.
        mHub->State().channels[kChannel].dcaAssign = dcas;
        mHub->State().channels[kChannel].muteGroupAssign = 0;
        cBrioSystemLocker lock;
        // The last argument is true for this driver only, the one that
        // blockChangesReachTheGuiThread expects to follow a DCA paste.
        mDca = std::make_unique<cQtMuteGroupBfAssignDriver>(29, DEST_MIXER, kChannel, true);
        mMute = std::make_unique<cQtMuteGroupBfAssignDriver>(27, DEST_MIXER, kChannel, false);
    }
    ULONG StateWord(int param)
    {
        const sNVChannel& record = mHub->State().channels[kChannel];
        return param == 29 ? record.dcaAssign : record.muteGroupAssign;
    }

    std::unique_ptr<cDriverTestHub> mHub;
    std::unique_ptr<cQtMuteGroupBfAssignDriver> mDca;
    std::unique_ptr<cQtMuteGroupBfAssignDriver> mMute;
};

QTEST_GUILESS_MAIN(tst_QtMuteGroupBfAssignDriver)
#include "tst_qtmutegroupbfassigndriver.moc"
