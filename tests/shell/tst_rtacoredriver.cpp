/*
 * Tests cRTACoreDriver, which tracks the follow mode and channel of one of two analysers, by
 * feeding it console messages and comparing the exact bytes it sends. Data goes in through
 * FromConsole(), property writes or a changed channel selection; it comes out as signals, getters
 * and the messages RtaSent() picks from the link. Requests leave at Tick(), and reports need the
 * event loop to run before the driver shows them. Following the user's selection depends on three
 * things the tests vary: being online, the logged-in user's rights and a stored preference. Tests
 * that need them set up connection and login before Make().
 */
#include "TemporarySettings.h"

#include "../channels/UsersFixture.h"
#include "../drivers/DriverTestHub.h"
#include "LogCapture.h"

#include "channels/ChannelManager.h"
#include "core/protocol/ParamRequests.h"
#include "core/threads/SyscallThread.h"
#include "shell/Application.h"
#include "shell/ConnectionManager.h"
#include "shell/PersistentLocalSettings.h"
#include "shell/RTACoreDriver.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Stands for no login in the right columns; LogIn() treats it separately.
constexpr int kNobody = -1;
constexpr int kFollowRight = cQtUserPermissionManager::USER_PERMISSION_RTA_FOLLOW;
// A right the follow check does not accept, for a user who is logged in but may not follow.
constexpr int kOtherRight = cQtUserPermissionManager::USER_PERMISSION_RTA_SETTINGS;
// The channel number the driver starts with, both as current and as selected channel.
constexpr int kMainLR = 104;

// Builds a whole analyser message: the destination twice, the parameter number and four data
// bytes. In parameters 12, 14 and 18 the data begins with analyser, channel and mode, so Rta(12,
// 1, 7, 2, 0) reports channel 7 in mode 2 for analyser 1.
QByteArray Rta(int param, int b3, int b4, int b5, int b6)
{
    return Bytes({DEST_RTA, DEST_RTA, param, b3, b4, b5, b6});
}

// Reads the preference itself and not the driver's view of it, so tests can check that the two
// agree.
bool FollowMeSetting()
{
    return cPersistentLocalSettings::Instance()->rtaFollowMe()->value();
}

} // namespace

class tst_RTACoreDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mSettings = std::make_unique<cTemporarySettings>();
        mUsers = std::make_unique<cUsersFixture>();
        mConnection = std::make_unique<cConnectionManager>(nullptr, nullptr, nullptr);
        mChannels = std::make_unique<cChannelManager>(nullptr, nullptr);
    }
    // The driver is removed first and under the system lock, then the objects it was given, and
    // the settings singleton before the temporary store beneath it.
    void cleanup()
    {
        {
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        mChannels.reset();
        mConnection.reset();
        mUsers.reset();
        delete cPersistentLocalSettings::Instance();
        cApplication::DestroyInstance();
        mSettings.reset();
    }

    void construction_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("mode");
        // The starting mode comes from the analyser's index: 0 starts in mode 0 and 1 in mode 1.
        // The stored preference does not alter it.
        QTest::newRow("analyser 0 follows the PAFL bus") << 0 << false << 0;
        QTest::newRow("analyser 1 follows the selection, follow-me kept") << 1 << true << 1;
    }
    void construction()
    {
        QFETCH(int, index);
        QFETCH(bool, stored);
        QFETCH(int, mode);
        // Set before the driver exists, to show that construction picks up a stored preference.
        cPersistentLocalSettings::Instance()->rtaFollowMe()->setValue(stored);
        Make(UBYTE(index));
        QCOMPARE(int(mDriver->FollowMode()), mode);
        QCOMPARE(int(mDriver->CurrentChannel()), kMainLR);
        QCOMPARE(int(mDriver->SelectedChannel()), kMainLR);
        QVERIFY(mDriver->selectedIsCurrent());
        QCOMPARE(mDriver->rtaFollowingMe(), stored);
        QCOMPARE(mDriver->GetName(), "cRTACoreDriver");
        QVERIFY(mDriver->qt_metacast("cRTACoreDriver"));
        QVERIFY(mDriver->qt_metacast("cVoDriverBase"));
        // The driver has no QObject parent, so the unique_ptr is its sole owner.
        QVERIFY(!mDriver->parent());
        // Construction alone must not send anything to the console.
        QVERIFY(RtaSent().isEmpty());
    }

    // A status report of this analyser takes its mode and channel; one of the other
    // analyser changes nothing.
    void statusReports_data()
    {
        QTest::addColumn<int>("reportFor");
        QTest::addColumn<bool>("taken");
        QTest::newRow("own analyser") << 1 << true;
        QTest::newRow("other analyser") << 0 << false;
    }
    void statusReports()
    {
        QFETCH(int, reportFor);
        QFETCH(bool, taken);
        Make(1);
        QSignalSpy status(mDriver.get(), &cRTACoreDriver::UpdateRTAStatus);
        QSignalSpy models(mDriver.get(), &cRTACoreDriver::UpdateModels);
        QSignalSpy current(mDriver.get(), &cRTACoreDriver::selectedIsCurrentChanged);
        FromConsole(Rta(12, reportFor, 7, 2, 0));
        // A report takes effect through the event loop; without this the getters below would still
        // show the old values.
        QCoreApplication::processEvents();
        QCOMPARE(status.count(), taken ? 1 : 0);
        QCOMPARE(models.count(), taken ? 1 : 0);
        // Current moves from 104 to 7 while the selection stays at 104, so an accepted report
        // makes the two differ and signals once.
        QCOMPARE(current.count(), taken ? 1 : 0);
        QCOMPARE(int(mDriver->FollowMode()), taken ? 2 : 1);
        QCOMPARE(int(mDriver->CurrentChannel()), taken ? 7 : kMainLR);
        QCOMPARE(mDriver->selectedIsCurrent(), !taken);
        // The signal carries mode before channel, the reverse of their order in the message. There
        // is a first signal to look at only when the report was taken.
        if (taken)
            QCOMPARE(models.first(), (QList<QVariant> {QVariant::fromValue(UBYTE(2)), QVariant::fromValue(UBYTE(7))}));
        // A set-status message of another client is not a report.
        FromConsole(Rta(18, 1, 9, 0, 0));
        QCoreApplication::processEvents();
        QCOMPARE(status.count(), taken ? 1 : 0);
    }

    // What a picked mode sends: the status always, follow-me only online for a
    // logged-in user with the follow right; a refusal is logged.
    void setRtaSource_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QList<QByteArray>>("sent");
        QTest::addColumn<bool>("following");
        QTest::addColumn<QString>("refusal");
        // In mode 1 the status names the selected channel, main LR, and not the 9 passed in. All
        // four mode 1 rows share it.
        const QByteArray status1 = Rta(18, 0, kMainLR, 1, 0);
        // The follow-me request goes out before the status; the list comparison fixes that order.
        QTest::newRow("mode 1, permitted")
            << true << kFollowRight << 1 << 9 << QList<QByteArray> {Rta(14, 0, kMainLR, 1, 0), status1} << true
            << QString();
        // A refusal drops the follow-me request only. The status is still sent and the mode is
        // still taken.
        QTest::newRow("mode 1, offline") << false << kFollowRight << 1 << 9 << QList<QByteArray> {status1} << false
                                         << QStringLiteral("cRTACoreDriver::SetRtaSource() Follow me refused: offline");
        QTest::newRow("mode 1, without the right")
            << true << kOtherRight << 1 << 9 << QList<QByteArray> {status1} << false
            << QStringLiteral(
                   "cRTACoreDriver::SetRtaSource() Follow me refused: user 1 lacks the RTA follow permission");
        QTest::newRow("mode 1, nobody logged in")
            << true << kNobody << 1 << 9 << QList<QByteArray> {status1} << false
            << QStringLiteral("cRTACoreDriver::SetRtaSource() Follow me refused: no user logged in");
        // Mode 0 ignores the passed 9 and keeps channel 3, which the test reports beforehand.
        QTest::newRow("mode 0 keeps the current channel 3")
            << true << kFollowRight << 0 << 9 << QList<QByteArray> {Rta(18, 0, 3, 0, 0)} << false << QString();
        QTest::newRow("mode 2 takes the channel")
            << true << kFollowRight << 2 << 9 << QList<QByteArray> {Rta(18, 0, 9, 2, 0)} << false << QString();
    }
    void setRtaSource()
    {
        QFETCH(bool, online);
        QFETCH(int, right);
        QFETCH(int, mode);
        QFETCH(int, channel);
        QFETCH(QList<QByteArray>, sent);
        QFETCH(bool, following);
        QFETCH(QString, refusal);
        if (online)
            GoOnline();
        LogIn(right);
        Make(0);
        // Puts the driver on channel 3, which differs from both the picked 9 and the selected 104,
        // so the result shows which source a mode uses.
        FromConsole(Rta(12, 0, 3, 2, 0));
        QCoreApplication::processEvents();
        QCOMPARE(int(mDriver->CurrentChannel()), 3);

        LogCapture log;
        QSignalSpy followingChanged(mDriver.get(), &cRTACoreDriver::rtaFollowingMeChanged);
        // The driver updates itself during the call, but its messages wait for the tick.
        mDriver->SetRtaSource(UBYTE(mode), UBYTE(channel));
        // Nothing leaves before the tick.
        QVERIFY(RtaSent().isEmpty());
        mUsers->Tick();
        QCOMPARE(RtaSent(), sent);
        QCOMPARE(int(mDriver->FollowMode()), mode);
        QCOMPARE(FollowMeSetting(), following);
        QCOMPARE(mDriver->rtaFollowingMe(), following);
        // Follow-me starts out off, so the signal comes just in the row where it is granted.
        QCOMPARE(followingChanged.count(), following ? 1 : 0);
        QCOMPARE(log.lines(), refusal.isEmpty() ? QStringList() : QStringList {refusal});
        // Mode 1 goes to the selected channel 104, mode 2 to the passed 9, and mode 0 stays at 3.
        const int expectedCurrent = mode == 1 ? kMainLR : mode == 2 ? channel : 3;
        QCOMPARE(int(mDriver->CurrentChannel()), expectedCurrent);
        // The selection stays at main LR throughout, so only mode 1 leaves selected and current
        // equal.
        QCOMPARE(mDriver->selectedIsCurrent(), expectedCurrent == kMainLR);
    }

    // Writing the property: granted, it stores the preference and asks the console to
    // follow, again on every write; refused, nothing changes and the control is told
    // to read the value again.
    void writingRtaFollowingMe_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("permitted") << true << kFollowRight << QString();
        QTest::newRow("offline") << false << kFollowRight
                                 << QStringLiteral("cRTACoreDriver::setRtaFollowingMe() Follow me refused: offline");
        QTest::newRow("nobody logged in")
            << true << kNobody
            << QStringLiteral("cRTACoreDriver::setRtaFollowingMe() Follow me refused: no user logged in");
        QTest::newRow("without the right") << true << kOtherRight
                                           << QStringLiteral("cRTACoreDriver::setRtaFollowingMe() Follow me refused: "
                                                             "user 1 lacks the RTA follow permission");
    }
    void writingRtaFollowingMe()
    {
        QFETCH(bool, online);
        QFETCH(int, right);
        QFETCH(QString, refusal);
        if (online)
            GoOnline();
        LogIn(right);
        Make(1);
        LogCapture log;
        QSignalSpy changed(mDriver.get(), &cRTACoreDriver::rtaFollowingMeChanged);
        // Goes through the meta-object, as a bound control would. setProperty() returns true for
        // any writable property, so it succeeds in the refused rows too and says nothing about the
        // outcome.
        QVERIFY(mDriver->setProperty("rtaFollowingMe", true));
        mUsers->Tick();
        // The request names analyser 1, the selected channel 104 and mode 1.
        const QByteArray followMe = Rta(14, 1, kMainLR, 1, 0);
        if (refusal.isEmpty()) {
            QVERIFY(FollowMeSetting());
            QVERIFY(cTemporarySettings::Value(QStringLiteral("RTAFollowMe")).toBool());
            QVERIFY(mDriver->rtaFollowingMe());
            QCOMPARE(RtaSent(), QList<QByteArray> {followMe});
            QCOMPARE(changed.count(), 1);
            // Again: the request goes out again, the value does not change.
            mDriver->setRtaFollowingMe(true);
            mUsers->Tick();
            QCOMPARE(RtaSent(), (QList<QByteArray> {followMe, followMe}));
            QCOMPARE(changed.count(), 1);
            QVERIFY(log.lines().isEmpty());
        } else {
            QVERIFY(!FollowMeSetting());
            // Refusing must not even create the entry; a stored false would fail here.
            QVERIFY(!cTemporarySettings::Stored(QStringLiteral("RTAFollowMe")));
            QVERIFY(!mDriver->rtaFollowingMe());
            QVERIFY(RtaSent().isEmpty());
            // The same count as in the granted branch for another reason: there the value changed,
            // here the signal makes a control that already shows true read false again.
            QCOMPARE(changed.count(), 1);
            QCOMPARE(log.lines(), QStringList {refusal});
        }
        // Turning it off is always allowed and sends nothing.
        cPersistentLocalSettings::Instance()->rtaFollowMe()->setValue(true);
        mUsers->link.sent.clear();
        mDriver->setRtaFollowingMe(false);
        mUsers->Tick();
        QVERIFY(!FollowMeSetting());
        QVERIFY(!mDriver->rtaFollowingMe());
        QVERIFY(RtaSent().isEmpty());
    }

    // Following the selection: only in mode 1, with follow-me on, for a user who may.
    void selectionFollowing_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("follows");
        QTest::newRow("mode 1, permitted") << kFollowRight << 1 << true;
        QTest::newRow("mode 2, permitted") << kFollowRight << 2 << false;
        QTest::newRow("mode 1, kept preference without the right") << kOtherRight << 1 << false;
    }
    void selectionFollowing()
    {
        QFETCH(int, right);
        QFETCH(int, mode);
        QFETCH(bool, follows);
        GoOnline();
        LogIn(right);
        // Set directly, so that the user without the right can have it on, as if kept from another
        // login.
        cPersistentLocalSettings::Instance()->rtaFollowMe()->setValue(true);
        Make(1);
        // Moves the driver to channel 20 in the row's mode. Neither the starting 104 nor the later
        // selection 5 equals it, so the current channel tells whether the selection was followed.
        FromConsole(Rta(12, 1, 20, mode, 0));
        QCoreApplication::processEvents();
        // Drops what the preparation sent, so that the comparison sees the selection's message
        // alone.
        mUsers->link.sent.clear();

        QSignalSpy current(mDriver.get(), &cRTACoreDriver::selectedIsCurrentChanged);
        cSelectionManager* selection = mChannels->selected();
        selection->setChannel(mChannels->GetChannel(5, cChannel::INPUT));
        mUsers->Tick();
        // The selected channel is tracked in every row; following decides only whether the
        // analyser moves with it.
        QCOMPARE(int(mDriver->SelectedChannel()), 5);
        // The follow message, parameter 16, carries the new channel in its last byte.
        QCOMPARE(RtaSent(), follows ? QList<QByteArray> {Rta(16, 0, 0, 1, 5)} : QList<QByteArray>());
        QCOMPARE(int(mDriver->CurrentChannel()), follows ? 5 : 20);
        QCOMPARE(mDriver->selectedIsCurrent(), follows);
        // Before the selection 104 and 20 differ. Following makes both 5 and signals once;
        // otherwise 5 and 20 still differ and nothing is signalled.
        QCOMPARE(current.count(), follows ? 1 : 0);

        // The placeholder for "nothing selected" is not followed.
        mUsers->link.sent.clear();
        selection->setChannel(mChannels->unusedChannel());
        mUsers->Tick();
        QCOMPARE(int(mDriver->SelectedChannel()), 5);
        QVERIFY(RtaSent().isEmpty());
    }

    void fixedChannel()
    {
        Make(0);
        QSignalSpy current(mDriver.get(), &cRTACoreDriver::selectedIsCurrentChanged);
        // Parameter 17 sets the analyser to a given channel, whatever is selected. The current
        // channel becomes 12 and the selection stays at 104, so they no longer match.
        mDriver->SetRtaChannel(12);
        mUsers->Tick();
        QCOMPARE(RtaSent(), QList<QByteArray> {Rta(17, 0, 12, 0, 0)});
        QCOMPARE(int(mDriver->CurrentChannel()), 12);
        QVERIFY(!mDriver->selectedIsCurrent());
        QCOMPARE(current.count(), 1);
    }

    // Recalls and NV updates ask for the channel list again; a show load or a recall
    // reported as parameter 2 also asks the console for the status.
    void recallsAndUpdates_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("asks");
        // The third byte is the parameter. For the scene manager 2 asks and 3 does not; for the
        // registry the byte after the parameter decides, 1 for a show load and 2 for a scene.
        QTest::newRow("scene manager 2") << Bytes({DEST_SCENEMANAGER, DEST_SCENEMANAGER, 2, 0, 0, 0, 0}) << true;
        QTest::newRow("scene manager 3") << Bytes({DEST_SCENEMANAGER, DEST_SCENEMANAGER, 3, 0, 0, 0, 0}) << false;
        QTest::newRow("show loaded") << Bytes({DEST_REGISTRY, DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 1, 0, 0, 0}) << true;
        QTest::newRow("scene NV update") << Bytes({DEST_REGISTRY, DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 2, 0, 0, 0})
                                         << false;
    }
    void recallsAndUpdates()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, asks);
        Make(1);
        QSignalSpy invalidated(mDriver.get(), &cRTACoreDriver::InvalidateChannelModel);
        // As the recipients inform it (a recall's own message carries the scene).
        cBrioMessage informed(std::string_view(message.constData(), std::size_t(message.size())), Ov_MT_PARAM);
        // Called directly and not sent through the system, so the driver sees the message exactly
        // once.
        mDriver->EntrypointMessage(informed);
        mUsers->Tick();
        // The channel list is invalidated in all four rows; only the status request, parameter 27,
        // depends on the row.
        QCOMPARE(invalidated.count(), 1);
        QCOMPARE(RtaSent(), asks ? QList<QByteArray> {Rta(27, 1, 0, 0, 0)} : QList<QByteArray>());
    }

    // Offline, with the dispatch thread running: a show load asks for the status, the
    // offline responder answers from the analyser's stored state, and the answer
    // reaches the follow state on the GUI thread.
    void statusRoundTripOffline()
    {
        Make(1);
        // Writes channel 33 and mode 2 into the analyser's stored state. The driver does not take
        // a set-status message as a report, so it stays at main LR until it asks.
        FromConsole(Rta(18, 1, 33, 2, 0));
        QCOMPARE(int(mDriver->CurrentChannel()), kMainLR);
        QSignalSpy models(mDriver.get(), &cRTACoreDriver::UpdateModels);
        // Started after the state is in place. From here on messages are posted to the thread and
        // not run from the test.
        cSyscallThread dispatch;
        dispatch.Start();
        cBrioMessage update;
        BuildNVUpdateMessage(update, 1);
        // Posted ahead of the tick: the update makes the driver queue its status request, and the
        // tick then sends it out.
        PostBrioMessage(update);
        cBrioMessage tick;
        BuildTickMessage(tick, PARAM_BASE_TICK_SCAN_1);
        PostBrioMessage(tick);
        // Waits while processing events, because the answer comes from the dispatch thread but is
        // applied on the GUI thread.
        QTRY_COMPARE(int(mDriver->CurrentChannel()), 33);
        QCOMPARE(int(mDriver->FollowMode()), 2);
        QVERIFY(!mDriver->selectedIsCurrent());
        QCOMPARE(models.count(), 1);
        // The thread is stopped before the sent list is read, so nothing can be added to it during
        // the comparison.
        dispatch.Stop();
        QCOMPARE(RtaSent(), QList<QByteArray> {Rta(27, 1, 0, 0, 0)});
    }

private:
    // The index says which analyser the driver stands for. Tests that need a stored preference or
    // a login arrange it before calling this.
    void Make(UBYTE index)
    {
        cBrioSystemLocker lock;
        mDriver = std::make_unique<cRTACoreDriver>(index, mConnection.get(), mChannels.get(), mUsers->manager.get());
    }
    void GoOnline() { mConnection->normalConnection()->setIsOffline(false); }
    // User 1 with one right logs in; kNobody leaves the table without a login.
    void LogIn(int right)
    {
        // User 1 does hold the follow right here but is not logged in, so a refusal can come only
        // from the missing login.
        if (right == kNobody) {
            mUsers->Sync(cUsersFixture::Table({1}, {unsigned(kFollowRight)}));
            return;
        }
        mUsers->Sync(cUsersFixture::Table({1}, {unsigned(right)}));
        QVERIFY(mUsers->manager->login(1, QStringLiteral("pw 1")));
    }
    // The length is passed explicitly, because the bytes contain zeros and a C string would end at
    // the first of them.
    void FromConsole(const QByteArray& bytes)
    {
        cBrioMessage message(std::string_view(bytes.constData(), std::size_t(bytes.size())), Ov_MT_PARAM);
        mUsers->System().SendLocalMessage(message, nullptr);
    }
    // What went to the console for the analysers.
    QList<QByteArray> RtaSent() const
    {
        // Login and user traffic runs over the same link, so the list is filtered by destination.
        // The size is checked first, to avoid reading the destination byte of a message that is
        // too short.
        QList<QByteArray> sent;
        for (const QByteArray& message : mUsers->link.sent) {
            if (message.size() > 1 && UBYTE(message[PARAM_BYTE_DEST]) == DEST_RTA)
                sent.append(message);
        }
        return sent;
    }

    // Destruction runs from the last member up, so the driver goes before the user fixture,
    // connection and channel manager it was built with.
    std::unique_ptr<cTemporarySettings> mSettings;
    std::unique_ptr<cUsersFixture> mUsers;
    std::unique_ptr<cConnectionManager> mConnection;
    std::unique_ptr<cChannelManager> mChannels;
    std::unique_ptr<cRTACoreDriver> mDriver;
};

QTEST_MAIN(tst_RTACoreDriver)
#include "tst_rtacoredriver.moc"
