/*
 * Checks a gang's settings in both directions. A request made on the driver waits for the hub's
 * next tick and then leaves as one record on the link, while changes of the live state reach the
 * driver as messages and come out as its two signals. Hub, state and driver are made anew for each
 * test, with no channel in a gang at the start. Up to the last test everything runs on the test's
 * own thread, so results can be read straight after a call; the last one adds a dispatch thread
 * and waits for queued signals.
 */
#include "GangTestMessages.h"
#include "LogCapture.h"
#include "SystemTestHub.h"

#include "core/threads/SyscallThread.h"
#include "state/records/ChannelTable.h"
#include "state/records/GangWireForm.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

using namespace GangTest;

constexpr UBYTE kGang = 3;

// Puts a gang into the live state as a loaded state would hold it.
void PutGang(sNVData& state, UBYTE gang, ULONG flags, const QList<int>& members)
{
    // Overwrites the whole flags word but only adds members: a channel that was in this gang
    // before stays in it. The tests rely on init having emptied the gangs.
    state.gangs[gang].value = flags;
    for (int c : members)
        state.channels[c].gangIndex = gang;
    // The rebuild comes after the channel writes so that the manager's table takes in the new
    // members.
    GangManagerOfSystem()->RebuildGangTable();
}

// Where a signal of the driver was handled.
class cReceiver : public QObject
{
    Q_OBJECT

public:
    // Runs in the thread Qt delivers the signal to and notes that thread beside the load, so
    // loads[i] and threads[i] belong to the same signal.
    void GangSettings(UBYTE gang, ULONG settings, u64 members)
    {
        loads.append({gang, settings, members});
        threads.append(QThread::currentThread());
    }
    void Inputs() { inputs.append(QThread::currentThread()); }
    struct sLoad
    {
        UBYTE gang;
        ULONG settings;
        u64 members;
    };
    QList<sLoad> loads;
    QList<QThread*> threads;
    QList<QThread*> inputs;
};

} // namespace

class tst_QtGangSettingsDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cSystemTestHub>();
        // Clears whatever the hub's state starts with, so that a member found later was put there
        // by the test.
        for (sNVChannel& channel : mHub->State().channels)
            channel.gangIndex = kNVNoGang;
        for (uGangFlags& flags : mHub->State().gangs)
            flags.value = 0;
        GangManagerOfSystem()->RebuildGangTable();
        cBrioSystemLocker lock;
        // The driver is made last and under the system lock, when the hub exists and the gangs are
        // empty.
        mDriver = std::make_unique<cQtGangSettingsDriver>(nullptr, BRIO_OBJ_SCAN_ON_REQUEST);
    }
    void cleanup()
    {
        {
            // The driver goes first, under the lock, while the system still exists. The inner
            // block releases the lock before the hub is destroyed.
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        mHub.reset();
    }

    // The record lists the first member first, the other inputs in ascending order, and
    // clears the bytes an earlier, longer record used.
    void recordGoesOutAtTheNextTick_data()
    {
        QTest::addColumn<uint>("settings");
        // The members are passed as a bit mask, which has no order, so the first member needs an
        // argument of its own. The record column is the order expected on the link.
        QTest::addColumn<QList<int>>("members");
        QTest::addColumn<int>("first");
        QTest::addColumn<QList<int>>("record");
        QTest::newRow("added 9, 2, 5") << 0x181u << QList<int> {9, 2, 5} << 9 << QList<int> {9, 2, 5};
        QTest::newRow("first in the middle") << 0x001u << QList<int> {1, 4, 7} << 4 << QList<int> {4, 1, 7};
        QTest::newRow("empty gang") << 0x000u << QList<int> {} << 255 << QList<int> {};
        // Of 6, 50 and 63 only input 6 is left. The other two are dropped without the request
        // being refused.
        QTest::newRow("no inputs above 47, none above 62") << 0xFFFu << QList<int> {6, 50, 63} << 6 << QList<int> {6};
    }
    void recordGoesOutAtTheNextTick()
    {
        QFETCH(uint, settings);
        QFETCH(QList<int>, members);
        QFETCH(int, first);
        QFETCH(QList<int>, record);
        // Pins down why the last row loses input 50: its bit fits in the mask, but it has no valid
        // channel type.
        QCOMPARE(GetChannelType(50), CH_TYPE_INVALID);
        mDriver->SelectGang(kGang);
        // Twelve members is the most a request may have. Sending them first gives the later record
        // old bytes to clear and old members to release.
        const QList<int> twelve {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
        mDriver->SetGangSettings(0x3, Mask(twelve), 10);
        mHub->Tick();
        // Forgets the preparatory record. The spy is also created only now, so both counts start
        // with the request under test.
        mHub->link.Clear();
        QSignalSpy inputs(mDriver.get(), &cQtGangSettingsDriver::inputModelInvalid);

        mDriver->SetGangSettings(settings, Mask(members), UBYTE(first));
        // The request only queues the record. The tick sends it, and a second tick must not repeat
        // it.
        QVERIFY(mHub->link.Sent().isEmpty());
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {GangMessage(kGang, settings, record)});
        mHub->Tick();
        QCOMPARE(mHub->link.Sent().size(), 1);

        // The local gang recipient took it, and the driver sees the new ganged inputs.
        for (int c : twelve + record)
            QCOMPARE(mHub->State().channels[c].gangIndex, record.contains(c) ? kGang : kNVNoGang);
        QCOMPARE(mDriver->GangedInputs(), Mask(record));
        // One record gives one signal, however many inputs left or joined the gang.
        QCOMPARE(inputs.count(), 1);
    }

    // Offline the other members take the linked groups of the member that goes first.
    void offlineMembersFollowTheFirstMember()
    {
        sNVData& state = mHub->State();
        // The trims become 0x7002, 0x7005 and 0x7009, so the result shows whose value was taken.
        for (UBYTE c : {2, 5, 9})
            state.channels[c].trim = UWORD(0x7000 + c);
        mDriver->SelectGang(kGang);
        // Only the trim link bit is set, and input 9 goes first although its number is the
        // highest. All three must end at 0x7009; following the lowest member would give 0x7002.
        mDriver->SetGangSettings(1u << GANG_LINK_TRIM, Mask({2, 5, 9}), 9);
        mHub->Tick();
        for (UBYTE c : {2, 5, 9})
            QCOMPARE(state.channels[c].trim, UWORD(0x7009));
    }

    void refusedRequestsSendNothing_data()
    {
        QTest::addColumn<u64>("members");
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("log");
        // Inputs 0 to 12 are one more than the twelve that recordGoesOutAtTheNextTick gets
        // accepted.
        QTest::newRow("thirteen members")
            << Mask({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) << 255
            << "cQtGangSettingsDriver::SetGangSettings MemberCount > MAX_NUMBER_OF_GANG_MEMBERS";
        QTest::newRow("first member a mix")
            << Mask({1}) << 72 << "cQtGangSettingsDriver::SetGangSettings FirstMember:72 is no input channel";
        // As a first member 63 refuses the whole request, whereas in the member mask it is merely
        // left out.
        QTest::newRow("first member past the inputs")
            << Mask({1}) << 63 << "cQtGangSettingsDriver::SetGangSettings FirstMember:63 is no input channel";
    }
    void refusedRequestsSendNothing()
    {
        QFETCH(u64, members);
        QFETCH(int, first);
        QFETCH(QString, log);
        mDriver->SelectGang(kGang);
        {
            LogCapture capture;
            mDriver->SetGangSettings(0x7, members, UBYTE(first));
            QCOMPARE(capture.lines(), QStringList {log});
        }
        // The tick is needed for this check: a record queued by mistake would show on the link
        // only after it.
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());

        // A refused request leaves the record queued before it untouched.
        mDriver->SetGangSettings(0x2, Mask({4, 8}), 8);
        {
            LogCapture capture;
            mDriver->SetGangSettings(0x7, members, UBYTE(first));
        }
        mHub->Tick();
        // Had the refused request touched the waiting record, the settings here would be 0x7
        // instead of 0x2.
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {GangMessage(kGang, 0x2, {8, 4})});
    }

    // A record goes to the gang that was selected when it was asked for.
    void recordKeepsItsGang()
    {
        mDriver->SelectGang(kGang);
        mDriver->SetGangSettings(0x1, Mask({3, 4}), 3);
        // Selecting gang 4 before the tick must not redirect the waiting record, or inputs 3 and 4
        // would land in the wrong gang.
        mDriver->SelectGang(4);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {GangMessage(kGang, 0x1, {3, 4})});
    }

    void selectingAGangReadsItFromTheState()
    {
        // Bits above the lowest twelve are set on purpose: 0x70000181 & 0xFFF leaves the 0x181
        // expected below.
        PutGang(mHub->State(), kGang, 0x70000181, {5, 2, 9});
        // Gang 1 with input 7 shows that only the members of the selected gang are collected.
        PutGang(mHub->State(), 1, 0x1, {7});
        QSignalSpy loads(mDriver.get(), &cQtGangSettingsDriver::gangSettingsInvalid);
        mDriver->SelectGang(kGang);
        QCOMPARE(loads.count(), 1);
        QCOMPARE(loads[0][0].value<UBYTE>(), kGang);
        QCOMPARE(loads[0][1].value<ULONG>(), ULONG(0x181)); // the twelve settings bits
        QCOMPARE(loads[0][2].value<u64>(), Mask({2, 5, 9}));
        QCOMPARE(mDriver->SelectedMembers(), Mask({2, 5, 9}));

        LogCapture log;
        // An index out of range changes nothing: it is logged, no load is signalled and gang 3
        // stays selected.
        mDriver->SelectGang(8);
        QCOMPARE(log.lines(), QStringList {"cQtGangSettingsDriver::SelectGang GangIndex:8 out of range"});
        QCOMPARE(loads.count(), 1);
        QCOMPARE(mDriver->GangIndex(), kGang);
    }

    void whatReloadsTheGang_data()
    {
        QTest::addColumn<int>("dest");
        QTest::addColumn<int>("param");
        // For gang messages this column carries the gang index. The driver stays on gang 0 here,
        // which it has before any SelectGang.
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("loads");
        QTest::addColumn<int>("inputs");
        QTest::newRow("its gang's settings") << int(DEST_GANG_MANAGER) << int(PARAM_GANG_SETTINGS) << 0 << 1 << 1;
        // Gang 4 took no member of gang 0, so there is nothing to reload;
        // anotherGangTakingAMemberReloads has the opposite case.
        QTest::newRow("another gang's settings") << int(DEST_GANG_MANAGER) << int(PARAM_GANG_SETTINGS) << 4 << 0 << 1;
        QTest::newRow("show recalled") << int(DEST_SCENEMANAGER) << int(PARAM_BASE_SHOW_RECALL) << 0 << 1 << 1;
        QTest::newRow("scene recalled") << int(DEST_SCENEMANAGER) << int(PARAM_BASE_SCENE_RECALL) << 0 << 1 << 1;
        QTest::newRow("NV update") << int(DEST_REGISTRY) << int(PARAM_BASE_NV_UPDATE) << 0 << 1 << 1;
        QTest::newRow("gang copy data") << int(DEST_GANG_MANAGER) << int(PARAM_GANG_COPY_DATA) << 0 << 0 << 0;
        QTest::newRow("library recall") << int(DEST_REGISTRY) << int(PARAM_BASE_LIB_RECALL) << 0 << 0 << 0;
        QTest::newRow("mixer") << int(DEST_MIXER) << 12 << 0 << 0 << 0;
    }
    void whatReloadsTheGang()
    {
        QFETCH(int, dest);
        QFETCH(int, param);
        QFETCH(int, channel);
        QFETCH(int, loads);
        QFETCH(int, inputs);
        PutGang(mHub->State(), 0, 0x3, {1, 2});
        cBrioMessage update = ProcessingTest::ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0);
        // PutGang writes the state without telling the driver, so this update loads gang 0 into
        // it. The spies come afterwards and do not count it.
        mDriver->EntrypointMessage(update);
        QSignalSpy settings(mDriver.get(), &cQtGangSettingsDriver::gangSettingsInvalid);
        QSignalSpy ganged(mDriver.get(), &cQtGangSettingsDriver::inputModelInvalid);
        LogCapture log;
        cBrioMessage message = ProcessingTest::ParamMessage(UBYTE(dest), UBYTE(param), UBYTE(channel), 0, 0);
        // The direct call emits the signals on this thread before it returns, so neither a tick
        // nor the event loop is needed.
        mDriver->EntrypointMessage(message);
        QCOMPARE(settings.count(), loads);
        // The ganged inputs are always sent on, changed or not.
        QCOMPARE(ganged.count(), inputs);
        QVERIFY(log.lines().isEmpty());
        // Rows that expect no load have no settings[0] to look at.
        if (loads)
            QCOMPARE(settings[0][2].value<u64>(), Mask({1, 2}));
    }

    // Another gang that takes a member of the selected one reloads it.
    void anotherGangTakingAMemberReloads()
    {
        PutGang(mHub->State(), 0, 0x3, {1, 2});
        cBrioMessage update = ProcessingTest::ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0);
        mDriver->EntrypointMessage(update);
        QSignalSpy settings(mDriver.get(), &cQtGangSettingsDriver::gangSettingsInvalid);
        // Input 2 moves to gang 4 before the message is handled, so the driver finds its members
        // changed from {1, 2} to {1}, although the message names gang 4 and not its own gang 0.
        mHub->State().channels[2].gangIndex = 4;
        cBrioMessage message = ProcessingTest::ParamMessage(DEST_GANG_MANAGER, PARAM_GANG_SETTINGS, 4, 0, 0);
        mDriver->EntrypointMessage(message);
        QCOMPARE(settings.count(), 1);
        QCOMPARE(settings[0][2].value<u64>(), Mask({1}));
    }

    // A console change of the selected gang: the recipient stores it on the dispatch
    // thread, the driver's signals reach a receiver of this thread queued.
    void consoleChangeArrivesOnTheGuiThread()
    {
        // Selected before the connections are made, so the load signalled by the selection is not
        // among those received.
        mDriver->SelectGang(kGang);
        cReceiver receiver;
        connect(mDriver.get(), &cQtGangSettingsDriver::gangSettingsInvalid, &receiver, &cReceiver::GangSettings);
        connect(mDriver.get(), &cQtGangSettingsDriver::inputModelInvalid, &receiver, &cReceiver::Inputs);
        auto dispatch = std::make_unique<cSyscallThread>();
        dispatch->Start();

        PostBrioMessage(LongMessage(GangMessage(kGang, 0x80, {6, 4})));
        // QTRY_COMPARE runs the event loop while it waits, which the queued signals need in order
        // to arrive.
        QTRY_COMPARE(receiver.loads.size(), 1);
        QCOMPARE(receiver.loads[0].gang, kGang);
        QCOMPARE(receiver.loads[0].settings, ULONG(0x80));
        QCOMPARE(receiver.loads[0].members, Mask({4, 6}));
        QCOMPARE(receiver.threads[0], QThread::currentThread());
        QTRY_COMPARE(receiver.inputs, QList<QThread*> {QThread::currentThread()});
        // The dispatch thread is ended before the driver is read from this thread.
        dispatch.reset();
        QCOMPARE(mDriver->GangedInputs(), Mask({4, 6}));
        // A change that came from the console must not be echoed to it.
        QVERIFY(mHub->link.Sent().isEmpty());
    }

private:
    std::unique_ptr<cSystemTestHub> mHub;
    std::unique_ptr<cQtGangSettingsDriver> mDriver;
};

QTEST_MAIN(tst_QtGangSettingsDriver)
#include "tst_qtgangsettingsdriver.moc"
