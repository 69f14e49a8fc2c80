/*
 * Tests cQtGangManager, the model behind the gang editor, on a test hub whose state init seeds
 * with two gangs. An edit stays in the manager until apply; the next tick then sends one gang
 * record, and the recipient installed in init stores it in the state. Tests without a dispatch
 * thread call the hub's Tick on the test thread. Those that start one post messages, drain the
 * queue and poll for the signals that come back. rows, inUse and settingValues flatten the models
 * into lists for comparison.
 */
#include "../drivers/GangTestMessages.h"
#include "LogCapture.h"

#include "channels/ChannelManager.h"
#include "channels/packages/QtGangManager.h"
#include "core/threads/SyscallThread.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using namespace GangTest;

constexpr UBYTE kGang = 3;
constexpr int kSpacer = -1;

// Lets the dispatch thread work off what is queued.
void drain(cBrioSystem& system)
{
    // An empty queue does not prove that its last message has been worked through, so the lock is
    // taken once afterwards to wait for a thread that still holds it. On a timeout the macro
    // leaves this helper alone, and the calling test runs on.
    QTRY_COMPARE_WITH_TIMEOUT(system.QueuedMessageCount(), ULONG(0), 5000);
    cBrioSystemLocker lock;
}

} // namespace

class tst_QtGangManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cDriverTestHub>();
        mHub->Install<cGangManagerRecipient>(DEST_GANG_MANAGER);
        sNVData& state = mHub->State();
        for (sNVChannel& channel : state.channels)
            channel.gangIndex = kNVNoGang;
        for (uGangFlags& flags : state.gangs)
            flags.value = 0;
        // Gang 3: Trim, Fader and Mute, channels 5, 2 and 9; channel 7 is in gang 1.
        state.gangs[kGang].value = 0x181;
        // The state holds a gang index per channel and no member order, so gang 3 loads as 2, 5,
        // 9.
        for (int c : {5, 2, 9})
            state.channels[c].gangIndex = kGang;
        state.gangs[1].value = 0x1;
        state.channels[7].gangIndex = 1;
        // The records above were written straight into the state, without a gang message, so the
        // gang table is rebuilt from them before the objects under test are made.
        GangManagerOfSystem()->RebuildGangTable();
        mChannels = std::make_unique<cChannelManager>(mHub->BoxInfo(), nullptr);
        mManager = std::make_unique<cQtGangManager>(mChannels.get(), BRIO_OBJ_SCAN_ON_REQUEST);
        mRowsTester = std::make_unique<QAbstractItemModelTester>(mManager->gangMemberModel());
        mSourcesTester = std::make_unique<QAbstractItemModelTester>(mManager->sourceChannels());
    }
    void cleanup()
    {
        // Tear down from user to used: the thread ends before the objects its messages can reach,
        // the testers go before the models they watch, and the manager before the channel manager
        // it holds. The hub with the state goes last.
        mDispatch.reset();
        mRowsTester.reset();
        mSourcesTester.reset();
        mManager.reset();
        mChannels.reset();
        mHub.reset();
    }

    void startsOnAnEmptyGangZero()
    {
        QCOMPARE(mManager->gangIndex(), UBYTE(0));
        QCOMPARE(rows(), QList<int>(12, kSpacer));
        QVERIFY(!mManager->isDirty());
        const cMenuModel* settings = mManager->gangSettingsModel();
        QCOMPARE(settings->modelName(), QString("GangSettingsModel"));
        const QStringList texts {"Trim", "Filter", "Gate", "PEQ", "GEQ", "Compressor", "Delay", "Fader", "Mute", "Pan",
            "Routing", "DirectOut"};
        QCOMPARE(settings->items()->count(), texts.size());
        // The row of a setting is also its bit in the gang flags: Trim is 0x1, Fader in row 7 is
        // 0x80 and Mute in row 8 is 0x100, together the 0x181 of gang 3. Moving an item would
        // change the bit its button sets.
        for (int bit = 0; bit < texts.size(); ++bit) {
            QCOMPARE(settings->itemAt(bit)->buttonText(), texts[bit]);
            QCOMPARE(settings->itemAt(bit)->type(), bit);
            QCOMPARE(settings->itemAt(bit)->value(), 0);
        }
        // One wrapper per configured input, marked when the input is in any gang.
        QCOMPARE(mManager->sourceChannels()->count(), mChannels->configuredInputChannels()->count());
        QCOMPARE(inUse(), (QList<int> {2, 5, 7, 9}));
    }

    // The gang the editor starts on is shown as the state holds it.
    void startsOnGangZeroAsTheStateHoldsIt()
    {
        mHub->State().gangs[0].value = 0x2;
        for (int c : {1, 0})
            mHub->State().channels[c].gangIndex = 0;
        // A second manager is needed here, because init built mManager before the lines above
        // changed gang 0. The 0x2 is bit 1, Filter.
        cQtGangManager manager(mChannels.get(), BRIO_OBJ_SCAN_ON_REQUEST);
        QCOMPARE(manager.gangMemberModel()->at(0)->channelIndex(), 0);
        QCOMPARE(manager.gangMemberModel()->at(1)->channelIndex(), 1);
        QCOMPARE(manager.gangMemberModel()->at(2)->uiChannelType(), cChannel::SPACER);
        QCOMPARE(manager.WorkingSettings(), ULONG(0x2));
        QVERIFY(!manager.isDirty());
    }

    void selectingAGangShowsItClean()
    {
        QSignalSpy index(mManager.get(), &cQtGangManager::gangIndexChanged);
        mManager->setGangIndex(kGang);
        QCOMPARE(index.count(), 1);
        QCOMPARE(settingValues(), (QList<int> {1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}));
        QCOMPARE(rows(), (QList<int> {2, 5, 9} + QList<int>(9, kSpacer)));
        QVERIFY(!mManager->isDirty());
        QVERIFY(!mManager->isFull());
        QCOMPARE(inUse(), (QList<int> {2, 5, 7, 9}));

        // The same gang again neither reloads nor signals.
        mManager->setGangSetting(1, true);
        mManager->setGangIndex(kGang);
        QCOMPARE(index.count(), 1);
        QVERIFY(mManager->isDirty());

        LogCapture log;
        mManager->setGangIndex(8);
        QCOMPARE(log.lines(), QStringList {"cQtGangManager::setGangIndex GangIndex:8 out of range"});
        QCOMPARE(mManager->gangIndex(), kGang);
        QCOMPARE(index.count(), 1);
    }

    void addingAndRemovingMembers()
    {
        mManager->setGangIndex(kGang);
        QSignalSpy dirty(mManager.get(), &cQtGangManager::isDirtyChanged);
        mManager->addChannel(0, 12);
        QCOMPARE(rows(), (QList<int> {2, 5, 9, 12} + QList<int>(8, kSpacer)));
        QVERIFY(mManager->isDirty());
        QCOMPARE(dirty.count(), 1);
        QCOMPARE(inUse(), (QList<int> {2, 5, 7, 9, 12}));
        // Row 3 is the channel just added, so the members equal the saved ones again and the dirty
        // flag drops. It reflects a comparison with the saved gang, not the fact that something
        // was edited.
        mManager->removeChannel(3);
        QCOMPARE(rows(), (QList<int> {2, 5, 9} + QList<int>(9, kSpacer)));
        QVERIFY(!mManager->isDirty());
        QCOMPARE(inUse(), (QList<int> {2, 5, 7, 9}));

        // Order counts; a new source list keeps the edit's marks.
        mManager->removeChannel(0);
        // The gang is now 5, 9, 2: the same channels as saved but in another order, and apply
        // sends the members in the order shown.
        mManager->addChannel(0, 2);
        QCOMPARE(rows().mid(0, 3), (QList<int> {5, 9, 2}));
        QVERIFY(mManager->isDirty());
        // Row 0 is channel 5. Its mark must stay off when the source list is renewed, though the
        // state still has 5 in gang 3; the 7 below comes from gang 1.
        mManager->removeChannel(0);
        mManager->UpdateInputChannelsSlot();
        QCOMPARE(inUse(), (QList<int> {2, 7, 9}));
    }

    // A row holds a verb with its argument and the single log line expected. The argument is
    // narrowed to UBYTE, so it has to stay below 256.
    void badEditsChangeNothing_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("log");
        QTest::newRow("member twice") << "add 5"
                                      << "cQtGangManager::addChannel Channel:5 is in the gang already";
        QTest::newRow("a group") << "add 72"
                                 << "cQtGangManager::addChannel Channel:72 is no input that can be ganged";
        QTest::newRow("no channel") << "add 200"
                                    << "cQtGangManager::addChannel Channel:200 is no input that can be ganged";
        QTest::newRow("row past the members") << "remove 3"
                                              << "cQtGangManager::removeChannel Row:3 past the 3 members";
        // Row 11 exists in the model of 12 rows but holds a spacer; the limit for removing is the
        // member count, here 3.
        QTest::newRow("spacer row") << "remove 11"
                                    << "cQtGangManager::removeChannel Row:11 past the 3 members";
        QTest::newRow("setting 12") << "set 12"
                                    << "cQtGangManager::setGangSetting Setting:12 out of range";
    }
    void badEditsChangeNothing()
    {
        QFETCH(QString, edit);
        QFETCH(QString, log);
        mManager->setGangIndex(kGang);
        const QStringList words = edit.split(' ');
        const UBYTE value = UBYTE(words[1].toInt());
        LogCapture capture;
        if (words[0] == "add")
            mManager->addChannel(0, value);
        else if (words[0] == "remove")
            mManager->removeChannel(value);
        else
            mManager->setGangSetting(value, true);
        QCOMPARE(capture.lines(), QStringList {log});
        QCOMPARE(rows(), (QList<int> {2, 5, 9} + QList<int>(9, kSpacer)));
        QCOMPARE(mManager->WorkingSettings(), ULONG(0x181));
        QVERIFY(!mManager->isDirty());
    }

    void aFullGangTakesNoMore()
    {
        mManager->setGangIndex(kGang);
        QSignalSpy full(mManager.get(), &cQtGangManager::isFullChanged);
        for (int c : {10, 11, 12, 13, 14, 15, 16, 17, 18})
            mManager->addChannel(0, UBYTE(c));
        QVERIFY(mManager->isFull());
        const QList<int> twelve = rows();
        QVERIFY(!twelve.contains(kSpacer));
        // Nine channels on top of 2, 5 and 9 have filled the 12 rows. The count is taken now
        // because one more channel must change neither rows nor flag, and this refusal is silent,
        // unlike those in badEditsChangeNothing.
        const int signals = full.count();
        LogCapture log;
        mManager->addChannel(0, 20);
        QCOMPARE(rows(), twelve);
        QVERIFY(mManager->isFull());
        QCOMPARE(full.count(), signals);
        QVERIFY(log.lines().isEmpty());
    }

    // Members added 9, 2, 5 go out in that order and show in channel order at once;
    // the tick on the dispatch thread sends the record and the gang recipient stores it.
    void applySendsTheMembersInTheOrderAdded()
    {
        mManager->setGangIndex(kGang);
        // Removing row 0 three times empties the gang, as the rows behind it move up.
        for (int i = 0; i < 3; ++i)
            mManager->removeChannel(0);
        for (int c : {9, 2, 5})
            mManager->addChannel(0, UBYTE(c));
        // Clearing bits 0 and 8 of 0x181 leaves 0x80, Fader alone, which is the value in the
        // message below.
        mManager->setGangSetting(0, false);
        mManager->setGangSetting(8, false);
        QCOMPARE(rows().mid(0, 3), (QList<int> {9, 2, 5}));
        QVERIFY(mManager->isDirty());

        startDispatch();
        mManager->apply();
        QCOMPARE(rows(), (QList<int> {2, 5, 9} + QList<int>(9, kSpacer)));
        QVERIFY(!mManager->isDirty());
        mHub->PostTicks();
        drain(*mHub);
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {GangMessage(kGang, 0x80, {9, 2, 5})});
        for (int c : {9, 2, 5})
            QCOMPARE(mHub->State().channels[c].gangIndex, kGang);
        QTRY_COMPARE(inUse(), (QList<int> {2, 5, 7, 9}));
        QVERIFY(!mManager->isDirty());
    }

    void applyOfAnEmptyGangSendsCountZero()
    {
        mManager->setGangIndex(kGang);
        for (int i = 0; i < 3; ++i)
            mManager->removeChannel(0);
        QVERIFY(mManager->isDirty());
        mManager->apply();
        QCOMPARE(rows(), QList<int>(12, kSpacer));
        QVERIFY(!mManager->isDirty());
        // No thread runs here, so the tick sends and stores on the test thread and the state can
        // be read at once. The source marks follow after the queued events are processed; 7 stays
        // marked through gang 1.
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {GangMessage(kGang, 0x181, {})});
        for (int c : {2, 5, 9})
            QCOMPARE(mHub->State().channels[c].gangIndex, kNVNoGang);
        QCoreApplication::processEvents();
        QCOMPARE(inUse(), QList<int> {7});
    }

    void cancelGoesBackToTheSavedGang()
    {
        mManager->setGangIndex(kGang);
        mManager->setGangSetting(0, false);
        mManager->addChannel(0, 12);
        mManager->removeChannel(0);
        QSignalSpy sources(mManager.get(), &cQtGangManager::updateInputChannels);
        mManager->cancel();
        QCOMPARE(sources.count(), 1);
        QCOMPARE(rows(), (QList<int> {2, 5, 9} + QList<int>(9, kSpacer)));
        QCOMPARE(settingValues(), (QList<int> {1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}));
        QVERIFY(!mManager->isDirty());
        QCOMPARE(inUse(), (QList<int> {2, 5, 7, 9}));
        // A tick after cancel must find no record waiting to be sent.
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    // A console change of the gang being edited replaces the edit; one of another gang
    // only renews the source marks.
    void consoleChangesReloadTheGang()
    {
        mManager->setGangIndex(kGang);
        mManager->addChannel(0, 12);
        startDispatch();
        // Gang 4 is not the one shown: 20 and 21 become marked, while the unsaved 12 keeps its
        // mark and the edit stays dirty.
        PostBrioMessage(LongMessage(GangMessage(4, 0x1, {20, 21})));
        drain(*mHub);
        QTRY_COMPARE(inUse(), (QList<int> {2, 5, 7, 9, 12, 20, 21}));
        QVERIFY(mManager->isDirty());

        // The message lists 30 before 6, but the rows show channel order. 0x400 is bit 10,
        // Routing. Channels 2, 5, 9 and the unsaved 12 lose their marks with the old edit.
        PostBrioMessage(LongMessage(GangMessage(kGang, 0x400, {30, 6})));
        drain(*mHub);
        QTRY_COMPARE(rows(), (QList<int> {6, 30} + QList<int>(10, kSpacer)));
        QCOMPARE(settingValues()[10], 1);
        QVERIFY(!mManager->isDirty());
        QTRY_COMPARE(inUse(), (QList<int> {6, 7, 20, 21, 30}));
        QVERIFY(mHub->link.Sent().isEmpty());
    }

private:
    // Channel index of each member row, kSpacer for a spacer row.
    QList<int> rows() const
    {
        QList<int> out;
        for (cChannel* channel : mManager->gangMemberModel()->toList())
            out << (channel->uiChannelType() == cChannel::SPACER ? kSpacer : channel->channelIndex());
        return out;
    }
    // Reads the source wrappers and not the member rows, so it gives the channels marked for any
    // gang, in the order of the source list.
    QList<int> inUse() const
    {
        QList<int> out;
        for (cChannelDragWrapper* wrapper : mManager->sourceChannels()->toList()) {
            if (wrapper->inUse())
                out << wrapper->channel()->channelIndex();
        }
        return out;
    }
    QList<int> settingValues() const
    {
        QList<int> out;
        for (int i = 0; i < mManager->gangSettingsModel()->items()->count(); ++i)
            out << mManager->gangSettingsModel()->itemAt(i)->value();
        return out;
    }
    void startDispatch()
    {
        mDispatch = std::make_unique<cSyscallThread>();
        mDispatch->Start();
    }

    std::unique_ptr<cDriverTestHub> mHub;
    std::unique_ptr<cChannelManager> mChannels;
    std::unique_ptr<cQtGangManager> mManager;
    std::unique_ptr<QAbstractItemModelTester> mRowsTester;
    std::unique_ptr<QAbstractItemModelTester> mSourcesTester;
    std::unique_ptr<cSyscallThread> mDispatch;
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included below it,
// or its meta-object code would be missing at link time.
QTEST_MAIN(tst_QtGangManager)
#include "tst_qtgangmanager.moc"
