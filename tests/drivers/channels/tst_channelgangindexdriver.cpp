/*
 * Checks that the driver for one channel's gang index follows the gang manager's messages and
 * block updates of the state, and that it keeps its value when it cannot use what the state holds.
 * Messages sent through the hub reach the gang recipient, which updates the state; the driver then
 * takes the new index on the GUI thread, so tests run the event loop before they compare. The
 * channel table is shared by the whole program and is built for each test and reset after it.
 */
#include "DriverTestHub.h"
#include "LogCapture.h"

#include "drivers/channels/ChannelGangIndexDriver.h"
#include "mirror/mixing/GangManagerRecipient.h"
#include "state/records/ChannelTable.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <thread>

namespace {

// The gang message as the gang editor sends it: gang [3], its settings from byte 7.
cBrioMessage GangMessage(UBYTE gang, std::initializer_list<UBYTE> members)
{
    // The fill must come before the copy, so that slots past the count hold kGangNoMember. The
    // copy has no bound of its own: the list must fit the members array.
    sGangSettings settings {};
    settings.memberCount = UBYTE(members.size());
    std::fill(std::begin(settings.members), std::end(settings.members), kGangNoMember);
    std::copy(members.begin(), members.end(), settings.members);
    cBrioMessage message = ProcessingTest::ParamMessage(DEST_GANG_MANAGER, PARAM_GANG_SETTINGS, gang, 0, 0, 27);
    cGangManagerRecipient::SerialiseGangSettings(settings, message.GetData() + kParamMessageLength);
    return message;
}

} // namespace

// The gang an input is in follows the gang manager's messages and the state's block
// changes, on the GUI thread.
class tst_ChannelGangIndexDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cDriverTestHub>();
        mHub->Install<cGangManagerRecipient>(DEST_GANG_MANAGER);
        for (sNVChannel& channel : mHub->State().channels)
            channel.gangIndex = kNVNoGang;
        for (ULONG& w : mHub->State().inputStereoLinks)
            w = 0;
        mHub->State().SetInputStereoLink(6, true); // inputs 7/8
        // The table is derived from the stereo links, so it is built after they are set.
        BuildChannelTypeTable(mHub->State().mixerConfig, mHub->Live());
    }
    void cleanup()
    {
        mHub.reset();
        ResetChannelTypeTable();
    }

    void followsTheGangsOnTheGuiThread()
    {
        mHub->State().channels[4].gangIndex = 1;
        std::unique_ptr<cQtChannelGangIndexDriver> driver = Make(4);
        QCOMPARE(driver->value(), UWORD(1));
        QSignalSpy changed(driver.get(), &cQtChannelGangIndexDriver::valueChanged);
        cBrioMessage join = GangMessage(2, {3, 4});
        // Sent from a second thread, as by the dispatch thread. After the join the message is
        // handled, yet the value is still 1 until this thread runs its event loop.
        std::thread dispatch([&] { mHub->SendLocalMessage(join, nullptr); });
        dispatch.join();
        QCOMPARE(driver->value(), UWORD(1)); // queued to the GUI thread
        QTRY_COMPARE(driver->value(), UWORD(2));
        QCOMPARE(changed.count(), 1);
        // Gang 2 now lists only channel 3, so channel 4 drops out and reads 255, no gang.
        cBrioMessage leave = GangMessage(2, {3});
        mHub->SendLocalMessage(leave, nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(driver->value(), UWORD(255));
        // Writing the state directly tells the driver nothing; the update message makes it read
        // the 5.
        mHub->State().channels[4].gangIndex = 5;
        cBrioMessage nvUpdate = ProcessingTest::ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0);
        mHub->SendLocalMessage(nvUpdate, nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(driver->value(), UWORD(5));
        // One signal for each change: 2, 255 and 5.
        QCOMPARE(changed.count(), 3);
    }

    // Only a channel the table names an input is read; a gang index that is no gang is
    // logged and the last value stays.
    void keepsItsValue_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("stateIndex");
        QTest::addColumn<int>("logged");
        // Channel 7 is the right half of the linked pair 6 and 7. Here and for the FX return the
        // state's 3 is ignored without a log line.
        QTest::newRow("right input of a pair") << 7 << 3 << 0;
        QTest::newRow("FX return") << 64 << 3 << 0;
        QTest::newRow("gang 9") << 4 << 9 << 1;
        QTest::newRow("gang 254") << 4 << 254 << 1;
    }
    void keepsItsValue()
    {
        QFETCH(int, channel);
        QFETCH(int, stateIndex);
        QFETCH(int, logged);
        std::unique_ptr<cQtChannelGangIndexDriver> driver = Make(UBYTE(channel));
        LogCapture cap;
        // Set after the driver is built, which therefore starts at 255. The message then goes
        // straight to the driver, past the hub.
        mHub->State().channels[channel].gangIndex = UBYTE(stateIndex);
        cBrioMessage recall = ProcessingTest::ParamMessage(DEST_SCENEMANAGER, 3, 0, 0, 0);
        driver->EntrypointMessage(recall);
        QCoreApplication::processEvents();
        QCOMPARE(driver->value(), UWORD(255));
        QCOMPARE(cap.count(QString("cChannelGangIndexDriver::Refresh - Channel:%1 GangIndex:%2 out of range")
                               .arg(channel)
                               .arg(stateIndex)),
            logged);
    }

private:
    std::unique_ptr<cQtChannelGangIndexDriver> Make(UBYTE channel)
    {
        cBrioSystemLocker lock;
        // The driver is fully built before the lock is released on return.
        return std::make_unique<cQtChannelGangIndexDriver>(channel, nullptr);
    }

    std::unique_ptr<cDriverTestHub> mHub;
};

QTEST_GUILESS_MAIN(tst_ChannelGangIndexDriver)
#include "tst_channelgangindexdriver.moc"
