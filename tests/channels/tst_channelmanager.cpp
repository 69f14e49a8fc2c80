/*
 * Exercises the channel manager in two setups. Tests about model sizes, full lists and object
 * lifetime build it directly on a box information object, while the others use cOfflineChannels,
 * which supplies a state, message delivery and a ready manager. In the second setup a test
 * typically writes the state or sends a message and then waits with a QTRY macro, because the
 * result arrives through the event loop. Throughout, the full lists hold the same strips for every
 * console model, and only the configured lists and the counts change.
 */
#include "OfflineChannels.h"
#include "channels/ChannelManager.h"
#include "channels/strips/DCAChannel.h"
#include "channels/strips/FXChannel.h"
#include "channels/strips/MuteGroupChannel.h"
#include "channels/strips/QtMuteAssertBitField.h"
#include "drivers/channels/ChannelConfigDriver.h"
#include "core/protocol/BoxInfo.h"
#include "core/protocol/BrioProtocol.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

// Qt Test calls a slot ending in _data before the slot of the same name and runs that one once per
// row, so the two must keep matching names.
class tst_ChannelManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizesFollowTheModel_data();
    void sizesFollowTheModel();
    void softControlsFollowTheModel();
    void withoutBoxInfoUsesTheLargestModel();
    void shellObjects();
    void noConfigChangeReportsTheRecall();
    void destructionNullsMainLRFirst();
    void fullListsWhateverTheModel_data();
    void fullListsWhateverTheModel();
    void offlineMixerConfigWrite();
    void recallWithoutChangeOnlyReports();
    void anotherConsoleModelIsAChange();
    void eligibleListPadsInputs();
    void lookups();
    void unsupportedTypesAreLogged_data();
    void unsupportedTypesAreLogged();
    void nonAudioListElementIsSkipped();
    void fxStripsFollowTheRouting();
    void assertBitFieldsFollowTheMutes();
    void assertBitFieldFoldsPast32();
    void colours();
};

void tst_ChannelManager::sizesFollowTheModel_data()
{
    // Column names and types have to match the QFETCH lines of the test exactly, because Qt Test
    // looks them up by name at run time.
    QTest::addColumn<int>("boxId");
    QTest::addColumn<int>("localInputs");
    QTest::addColumn<int>("layers");
    QTest::addColumn<int>("softKeys");
    QTest::addColumn<int>("softRotaries");
    QTest::addColumn<int>("matrixSlots");
    QTest::addColumn<int>("localOutputs");
    QTest::newRow("TZ-S") << int(BOX_ID_TZS) << 16 << 6 << 8 << 0 << 6 << 12;
    QTest::newRow("TZ-M") << int(BOX_ID_TZM) << 24 << 6 << 16 << 4 << 6 << 14;
    QTest::newRow("TZ-L") << int(BOX_ID_TZL) << 32 << 6 << 16 << 8 << 6 << 16;
    QTest::newRow("TZ-X") << int(BOX_ID_TZX) << 16 << 6 << 8 << 0 << 6 << 12;
}

void tst_ChannelManager::sizesFollowTheModel()
{
    QFETCH(int, boxId);
    QFETCH(int, localInputs);
    QFETCH(int, layers);
    QFETCH(int, softKeys);
    QFETCH(int, softRotaries);
    QFETCH(int, matrixSlots);
    QFETCH(int, localOutputs);
    cBoxInfo box;
    // The model is set before the manager is built, so this covers the sizes read at construction.
    // A model change under a living manager is covered by softControlsFollowTheModel().
    box.SetBoxInfo(UBYTE(boxId), 1, 6, 0, 0, 0);
    cChannelManager manager(&box, nullptr);
    QCOMPARE(manager.BoxInfo(), &box);
    QCOMPARE(manager.LocalInputCount(), localInputs);
    QCOMPARE(manager.LayerCount(), layers);
    QCOMPARE(manager.SoftKeyCount(), softKeys);
    QCOMPARE(manager.SoftRotaryCount(), softRotaries);
    QCOMPARE(manager.MatrixSlotCount(), matrixSlots);
    QCOMPARE(manager.LocalOutputCount(), localOutputs);
}

void tst_ChannelManager::softControlsFollowTheModel()
{
    // Unlike the plain cBoxInfo used above, this box information makes an existing manager follow
    // a later SetBoxInfo().
    cQtBoxInfo box;
    box.SetBoxInfo(BOX_ID_TZL, 1, 6, 0, 0, 0);
    cChannelManager manager(&box, nullptr);
    QCOMPARE(manager.configuredSoftKeyChannels()->count(), 16);
    QCOMPARE(manager.configuredSoftRotaryChannels()->count(), 8);
    // The combined list adds one array strip for every four keys: 16 keys give 4 more strips, and
    // the 8 keys of the smaller model give 2.
    QCOMPARE(manager.configuredAllSoftKeyChannels()->count(), 16 + 4);
    // The spies are created after the first model is in place, so the counts of 1 below belong to
    // the switch from TZ-L to TZ-S alone.
    QSignalSpy keys(&manager, &cChannelManager::configuredSoftKeyChannelsChanged);
    QSignalSpy rotaries(&manager, &cChannelManager::configuredSoftRotaryChannelsChanged);
    box.SetBoxInfo(BOX_ID_TZS, 1, 6, 0, 0, 0);
    // Checked without running the event loop, so the manager must have adapted by the time
    // SetBoxInfo() returns.
    QCOMPARE(manager.SoftKeyCount(), 8);
    QCOMPARE(manager.SoftRotaryCount(), 0);
    QCOMPARE(manager.configuredSoftKeyChannels()->count(), 8);
    QCOMPARE(manager.configuredSoftRotaryChannels()->count(), 0);
    QCOMPARE(manager.configuredAllSoftKeyChannels()->count(), 8 + 2);
    QCOMPARE(keys.count(), 1);
    QCOMPARE(rotaries.count(), 1);
    // Every key and rotary still exists, and keys 1-16 stay valid.
    QCOMPARE(manager.softKeyChannels()->count(), 16);
    QCOMPARE(manager.softRotaryChannels()->count(), 8);
    for (cChannel* key : manager.softKeyChannels()->toList())
        QVERIFY(key->isValid());
    QCOMPARE(manager.LocalInputCount(), 16);
    QCOMPARE(manager.LocalOutputCount(), 12);
}

void tst_ChannelManager::withoutBoxInfoUsesTheLargestModel()
{
    LogCapture cap;
    // Null box information is accepted: the manager logs it once and takes the TZ-L sizes, 32
    // local inputs and 8 rotaries.
    cChannelManager manager(nullptr, nullptr);
    QCOMPARE(cap.count("no box information"), 1);
    QCOMPARE(manager.LocalInputCount(), 32);
    QCOMPARE(manager.SoftRotaryCount(), 8);
    QVERIFY(manager.mainLRChannel());
}

void tst_ChannelManager::shellObjects()
{
    QObject root;
    cBoxInfo box;
    auto* manager = new cChannelManager(&box, &root);
    QCOMPARE(manager->parent(), &root);
    cMainLRChannel* mainLR = manager->mainLRChannel();
    QVERIFY(mainLR);
    // The main LR strip is a child of the manager, so it lives no longer than the manager and must
    // not be deleted elsewhere.
    QCOMPARE(mainLR->parent(), manager);
    QCOMPARE(mainLR->uiChannelType(), cChannel::MAIN_LR);
    QCOMPARE(manager->property("mainLRChannel").value<cMainLRChannel*>(), mainLR);
    QCOMPARE(manager->property("selected").value<cSelectionManager*>(), manager->selected());
    // A new manager starts with main LR selected, so the selection has a channel before the user
    // touches anything.
    QCOMPARE(manager->selected()->channel(), mainLR);
}

void tst_ChannelManager::noConfigChangeReportsTheRecall()
{
    cBoxInfo box;
    cChannelManager manager(&box, nullptr);
    QSignalSpy recalled(&manager, &cChannelManager::recalledSignal);
    // The slot is called directly, without a driver signal, to show that it passes the update type
    // on unchanged and emits once per call.
    manager.NoConfigChangeSlot(NV_UPDATE_SCENE);
    manager.NoConfigChangeSlot(NV_UPDATE_MIXERCONFIG);
    QCOMPARE(recalled.size(), 2);
    QCOMPARE(recalled.at(0).at(0).value<UBYTE>(), UBYTE(NV_UPDATE_SCENE));
    QCOMPARE(recalled.at(1).at(0).value<UBYTE>(), UBYTE(NV_UPDATE_MIXERCONFIG));
}

void tst_ChannelManager::destructionNullsMainLRFirst()
{
    cBoxInfo box;
    auto* manager = new cChannelManager(&box, nullptr);
    bool nullAtSignal = false;
    bool selectionGone = false;
    // The slot runs inside the destructor, as sender and receiver share a thread. A listener that
    // reads the getters again at that moment must find null for both main LR and the selection,
    // not pointers to objects on their way out.
    connect(manager, &cChannelManager::mainLRChannelChanged, this, [&] {
        nullAtSignal = manager->mainLRChannel() == nullptr;
        selectionGone = manager->selected() == nullptr;
    });
    delete manager;
    QVERIFY(nullAtSignal);
    QVERIFY(selectionGone);
}

void tst_ChannelManager::fullListsWhateverTheModel_data()
{
    QTest::addColumn<int>("boxId");
    QTest::newRow("TZ-S") << int(BOX_ID_TZS);
    QTest::newRow("TZ-M") << int(BOX_ID_TZM);
    QTest::newRow("TZ-L") << int(BOX_ID_TZL);
}

void tst_ChannelManager::fullListsWhateverTheModel()
{
    QFETCH(int, boxId);
    cQtBoxInfo box;
    box.SetBoxInfo(UBYTE(boxId), 1, 6, 0, 0, 0);
    cChannelManager m(&box, nullptr);
    // The combined lists are sums of their parts: 4 sends and 8 returns give 12 FX strips, 8 mute
    // groups and 2 arrays give 10, 16 soft keys and 4 arrays give 20. None of the sizes depends on
    // the row's model, so TZ-S also has all 16 keys.
    const std::pair<QQmlObjectListModel<cChannel>*, int> sizes[] = {{m.inputChannels(), 48}, {m.mixChannels(), 12},
        {m.groupChannels(), 12}, {m.matrixChannels(), 6}, {m.fxSends(), 4}, {m.fxReturns(), 8}, {m.fxChannels(), 12},
        {m.dcaChannels(), 8}, {m.muteGroupChannels(), 8}, {m.muteGroupArrayChannels(), 2},
        {m.allMuteGroupChannels(), 10}, {m.softKeyChannels(), 16}, {m.softKeyArrayChannels(), 4},
        {m.allSoftKeyChannels(), 20}, {m.softRotaryChannels(), 8}, {m.midiChannels(), 32}, {m.mainLRChannels(), 1}};
    for (const auto& [list, size] : sizes)
        QCOMPARE(list->count(), size);
    QCOMPARE(m.GetChannelList(cChannel::SOFTROTARY), m.softRotaryChannels());
    QCOMPARE(m.property("midiChannels").value<QQmlObjectListModel<cChannel>*>(), m.midiChannels());
    // Another model connecting changes no object.
    const QList<cChannel*> inputs = m.inputChannels()->toList();
    const QList<cChannel*> keys = m.softKeyChannels()->toList();
    // Picks a model that differs from the row's: TZ-L switches to TZ-S, the other two switch to
    // TZ-L.
    box.SetBoxInfo(boxId == BOX_ID_TZL ? BOX_ID_TZS : BOX_ID_TZL, 1, 6, 0, 0, 0);
    QCOMPARE(m.inputChannels()->toList(), inputs);
    QCOMPARE(m.softKeyChannels()->toList(), keys);
}

void tst_ChannelManager::offlineMixerConfigWrite()
{
    cOfflineChannels o;
    cChannelManager& m = o.Manager();
    // From another split first, so the write below is a change whatever the template holds.
    o.SendConfig(12, 6);
    // Waiting for the first split to take effect before connecting keeps its signals out of the
    // trail, which then records only the second write.
    QTRY_COMPARE(m.configuredGroupChannels()->count(), 6);
    QStringList trail;
    connect(&m, &cChannelManager::mixerConfigChanged, this, [&trail] { trail << "config"; });
    connect(&m, &cChannelManager::recalledSignal, this,
        [&trail](UBYTE type) { trail << QStringLiteral("recalled %1").arg(type); });
    QSignalSpy groupsRebuilt(m.configuredGroupChannels(), &QAbstractItemModel::rowsInserted);
    // 12 is the total and 4 the number of groups, which leaves 12 - 4 = 8 auxes, indices 88 to 95.
    o.SendConfig(12, 4);
    // The order matters: mixerConfigChanged comes before recalledSignal, so whoever handles the
    // recall already sees the new lists.
    QTRY_COMPARE(trail, (QStringList {"config", "recalled 3"}));
    QCOMPARE(cOfflineChannels::Indices(m.configuredGroupChannels()), cOfflineChannels::Range(72, 4));
    QCOMPARE(cOfflineChannels::Indices(m.configuredAuxChannels()), cOfflineChannels::Range(88, 8));
    QCOMPARE(cOfflineChannels::Indices(m.mixButtonChannels()),
        cOfflineChannels::Range(88, 8) + cOfflineChannels::Range(72, 4));
    QList<int> mixes = cOfflineChannels::Range(72, 4) + cOfflineChannels::Range(88, 8) + QList<int> {104};
    // The matrix part is taken from the manager's own list, because it depends on stereo links
    // this test does not set. The comparison therefore checks the order of the blocks, not which
    // matrices are configured.
    mixes += cOfflineChannels::Indices(m.configuredMatrixChannels());
    QCOMPARE(cOfflineChannels::Indices(m.configuredMixChannels()), mixes);
    QVERIFY(!m.GetChannel(76, cChannel::GROUP)->isValid());
    QVERIFY(!m.GetChannel(96, cChannel::AUX)->isValid());
    QCOMPARE(groupsRebuilt.count(), 1);
    // Keeps the event loop running a little longer so that a late second signal would show up in
    // the trail.
    QTest::qWait(50);
    QCOMPARE(trail.size(), 2);
}

void tst_ChannelManager::recallWithoutChangeOnlyReports()
{
    cOfflineChannels o;
    cChannelManager& m = o.Manager();
    QSignalSpy config(&m, &cChannelManager::mixerConfigChanged);
    QSignalSpy recalled(&m, &cChannelManager::recalledSignal);
    // The driver's own signal is watched too, to show that the recall took the no-change path and
    // reached the manager from there.
    QSignalSpy noChange(m.ConfigDriver(), &cChannelConfigDriver::NoConfigChange);
    // Bytes outside the watched ones do not count.
    o.State().mixerConfig.monoGroups = 9;
    o.SceneRecalled();
    QTRY_COMPARE(recalled.count(), 1);
    QCOMPARE(recalled.at(0).at(0).value<UBYTE>(), UBYTE(NV_UPDATE_SCENE));
    // The manager's report follows from the driver's signal, so once the recall has been counted
    // this value needs no waiting.
    QCOMPARE(noChange.count(), 1);
    QCOMPARE(config.count(), 0);
}

void tst_ChannelManager::anotherConsoleModelIsAChange()
{
    cOfflineChannels o;
    cChannelManager& m = o.Manager();
    QSignalSpy config(&m, &cChannelManager::mixerConfigChanged);
    QSignalSpy recalled(&m, &cChannelManager::recalledSignal);
    {
        // The box information belongs to the running system, so it is changed under the system
        // lock. The braces release the lock before the recall is sent and the event loop runs.
        cBrioSystemLocker lock;
        o.System().SetBoxInfo(BOX_ID_TZM, 1, 6, 0, 0, 0);
    }
    o.SceneRecalled();
    QTRY_COMPARE(recalled.count(), 1);
    // mixerConfigChanged precedes recalledSignal, so it has already been counted when the wait
    // above ends. The mixer configuration was not touched, so the model alone made this recall a
    // change.
    QCOMPARE(config.count(), 1);
    // The soft keys of the new model are configured now.
    QCOMPARE(m.configuredSoftRotaryChannels()->count(), 4);
}

void tst_ChannelManager::eligibleListPadsInputs()
{
    cOfflineChannels o;
    for (ULONG& word : o.State().inputStereoLinks)
        word = 0;
    // One bit stands for each input pair, so 0x3 links two pairs and removes two right halves: 48
    // - 2 = 46.
    o.State().inputStereoLinks[0] = 0x3; // inputs 1/2 and 3/4: 46 strips
    o.NVUpdate(NV_UPDATE_MIXERCONFIG);
    cChannelManager& m = o.Manager();
    QTRY_COMPARE(m.configuredInputChannels()->count(), 46);
    const QList<cChannel*> eligible = m.muteGroupOrDCAEligibleChannels()->toList();
    QCOMPARE(eligible.mid(0, 46), m.configuredInputChannels()->toList());
    // Spacers fill the input block up to 48 entries, so the FX strips begin at position 48 and the
    // mixes at 60 however many inputs are linked. The same spacer object appears more than once,
    // so entries of this list are not unique.
    QCOMPARE(eligible.at(46), m.spacerChannel());
    QCOMPARE(eligible.at(47), m.spacerChannel());
    QCOMPARE(eligible.mid(48, 12), m.fxChannels()->toList());
    QCOMPARE(eligible.mid(60), m.configuredMixChannels()->toList());
    QVERIFY(m.GetAudioChannel(0)->isStereo());
    QCOMPARE(m.GetAudioChannel(0)->channelNumberString(), QStringLiteral("1/2"));
    QVERIFY(!m.GetAudioChannel(1)->isValid());
    QVERIFY(!m.GetAudioChannel(3)->isValid());
}

void tst_ChannelManager::lookups()
{
    cOfflineChannels o;
    cChannelManager& m = o.Manager();
    QCOMPARE(m.GetChannel(105, cChannel::MAIN_LR), m.mainLRChannel());
    QVERIFY(!m.GetAudioChannel(106));
    // The first argument selects the kind: 1 for audio strips, 2 for DCAs, 3 for MIDI. An unknown
    // kind or an index without a strip gives the spacer, so a selection lookup does not come back
    // null the way GetChannel() does.
    QCOMPARE(m.GetChannelForSelection(2, 9), m.spacerChannel());
    QCOMPARE(m.GetChannelForSelection(2, 7), m.GetChannel(7, cChannel::DCA));
    QCOMPARE(m.GetChannelForSelection(3, 31), m.GetChannel(31, cChannel::MIDI));
    QCOMPARE(m.GetChannelForSelection(1, 104), m.mainLRChannel());
    QCOMPARE(m.GetChannelForSelection(1, 250), m.spacerChannel());
    QCOMPARE(m.GetChannelForSelection(7, 0), m.spacerChannel());
    QCOMPARE(m.GetChannel(0, cChannel::UNUSED), m.unusedChannel());
    // Indices past the index space are no strip, never another list's.
    QVERIFY(!m.GetChannel(300, cChannel::INPUT));
    QVERIFY(!m.GetChannel(-1, cChannel::INPUT));
    QVERIFY(!m.GetChannel(8, cChannel::DCA));
    QVERIFY(!m.GetChannel(255, cChannel::MATRIX));
    QVERIFY(!m.GetChannel(0, cChannel::INVALID));
    // These numbers are the kinds GetChannelForSelection() takes as its first argument. A soft key
    // gets 0, which is none of the three.
    QCOMPARE(m.SelectionKindForType(cChannel::MAIN_LR), UBYTE(1));
    QCOMPARE(m.SelectionKindForType(cChannel::DCA), UBYTE(2));
    QCOMPARE(m.SelectionKindForType(cChannel::MIDI), UBYTE(3));
    QCOMPARE(m.SelectionKindForType(cChannel::SOFTKEY), UBYTE(0));
    // The channel index sits in the upper 16 bits: 104 is 0x68, so main LR gives 0x00680006. Null
    // is allowed and gives 0xffff.
    QCOMPARE(cChannelManager::GetChannelId(m.mainLRChannel()), (ULONG(104) << 16) | 6);
    QCOMPARE(cChannelManager::GetChannelId(nullptr), ULONG(0xffff));
    QCOMPARE(m.ConfiguredChannelsForUIChannelType(cChannel::SOFTKEY), m.configuredSoftKeyChannels());
    QCOMPARE(m.ConfiguredChannelsForUIChannelType(cChannel::DCA), m.dcaChannels());
    QCOMPARE(m.chToMix(104), 32);
    QCOMPARE(m.invalidChannel(), 255);
    QCOMPARE(m.channelColorCount(), 9);
}

void tst_ChannelManager::unsupportedTypesAreLogged_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("PAFL") << int(cChannel::PAFL);
    QTest::newRow("AMM") << int(cChannel::AMM);
    QTest::newRow("count") << int(cChannel::NUMBER_OF_UI_CHANNEL_TYPES);
}

void tst_ChannelManager::unsupportedTypesAreLogged()
{
    QFETCH(int, type);
    cOfflineChannels o;
    cChannelManager& m = o.Manager();
    const auto t = cChannel::eUIChannelType(type);
    LogCapture cap;
    QVERIFY(!m.GetChannel(0, t));
    QVERIFY(!m.GetChannelList(t));
    QCOMPARE(m.ConfiguredChannelsForUIChannelType(t)->count(), 0);
    // Three lookups were made and each must log exactly once. The first two return null, while the
    // configured list comes back empty so that it can be used unchecked.
    QCOMPARE(cap.count(QStringLiteral("UIChannelType:%1 unexpected type").arg(type)), 3);
    // MAIN_LR and SPACER have no full list, silently.
    LogCapture quiet;
    QVERIFY(!m.GetChannelList(cChannel::MAIN_LR));
    QVERIFY(!m.GetChannelList(cChannel::SPACER));
    QCOMPARE(m.ConfiguredChannelsForUIChannelType(cChannel::SPACER)->count(), 0);
    QCOMPARE(quiet.count(), 0);
}

void tst_ChannelManager::nonAudioListElementIsSkipped()
{
    cOfflineChannels o;
    cChannelManager& m = o.Manager();
    QQmlObjectListModel<cChannel> list;
    // The DCA is placed first on purpose: the input after it shows that the loop goes on past an
    // element it cannot use.
    list.append(QList<cChannel*> {m.GetChannel(0, cChannel::DCA), m.GetAudioChannel(2)});
    LogCapture cap;
    {
        cBrioSystemLocker lock;
        m.UpdateSelectedMixForListModel(qobject_cast<cAudioChannel*>(m.GetAudioChannel(88)), &list);
    }
    QCOMPARE(cap.count("Element:0"), 1);
    QCOMPARE(cap.count("is not a cAudioChannel in ListModel"), 1);
    // Index 88 is mix 88 - 72 = 16, so the input's fader now works on the mix of the first aux.
    QCOMPARE(int(m.GetAudioChannel(2)->faderDriver()->Mix()), 16);
    list.clear();
}

void tst_ChannelManager::fxStripsFollowTheRouting()
{
    cOfflineChannels o;
    cChannelManager& m = o.Manager();
    auto* send1 = qobject_cast<cFXChannel*>(m.GetAudioChannel(107));
    auto* return1 = qobject_cast<cFXChannel*>(m.GetAudioChannel(64));
    // FX unit 1's input (routing type 43, index 0) fed from a mix (type 21).
    auto route = [&o](UBYTE param, UBYTE sourceIndex, UBYTE sourceType, UBYTE sinkIndex, UBYTE sinkType) {
        cBrioMessage message = ProcessingTest::ParamMessage(DEST_ROUTER, param, sourceIndex, sourceType, 0);
        message[5] = sinkIndex;
        message[6] = sinkType;
        o.Deliver(message);
    };
    route(13, 16, 21, 0, 43);
    QTRY_VERIFY(send1->stripIsVisible());
    // The strip was seen visible just before, so this wait can only end through the new route and
    // not through the starting state.
    route(13, 3, 1, 0, 43); // a local socket feeds it: no send strip
    QTRY_VERIFY(!send1->stripIsVisible());
    route(13, 16, 21, 0, 43);
    QTRY_VERIFY(send1->stripIsVisible());
    // FX return 1's channel source (type 32, index 64) cleared: hidden.
    route(12, 0, 0, 64, 32);
    QTRY_VERIFY(!return1->stripIsVisible());
    route(13, 0, 22, 64, 32); // FX unit 1's output
    QTRY_VERIFY(return1->stripIsVisible());
}

void tst_ChannelManager::assertBitFieldsFollowTheMutes()
{
    cOfflineChannels o;
    cChannelManager& m = o.Manager();
    cQtMuteAssertBitField* dcas = m.dcaGroupAssertBitField();
    cQtMuteAssertBitField* groups = m.muteGroupAssertBitField();
    QCOMPARE(m.property("dcaGroupAssertBitField").value<cQtMuteAssertBitField*>(), dcas);
    // Parameter 28 carries the DCA mutes and 26 the mute group mutes. All eight of each are
    // cleared first, so the exact bit values below do not depend on the state the test starts
    // with.
    for (int i = 0; i < 8; ++i) {
        o.Send(DEST_MIXER, 28, UBYTE(i), 0, 0);
        o.Send(DEST_MIXER, 26, UBYTE(i), 0, 0);
    }
    QTRY_COMPARE(dcas->bf(), ULONG(0));
    QTRY_COMPARE(groups->bf(), ULONG(0));
    QSignalSpy changed(dcas, &cQtMuteAssertBitField::bfChanged);
    o.Send(DEST_MIXER, 28, 2, 0, 1);
    // Strip index i owns bit i: index 2 gives 0x4, adding index 7 gives 0x84, and clearing index 2
    // again leaves 0x80.
    QTRY_COMPARE(dcas->bf(), ULONG(0x4));
    o.Send(DEST_MIXER, 28, 7, 0, 1);
    QTRY_COMPARE(dcas->bf(), ULONG(0x84));
    o.Send(DEST_MIXER, 26, 5, 0, 1);
    QTRY_COMPARE(groups->bf(), ULONG(0x20));
    // The two fields are independent, so muting a group must leave the DCA bits alone.
    QCOMPARE(dcas->bf(), ULONG(0x84));
    o.Send(DEST_MIXER, 28, 2, 0, 0);
    QTRY_COMPARE(dcas->bf(), ULONG(0x80));
    // Only a lower bound, because updates that move no bit are signalled as well.
    QVERIFY(changed.count() >= 3);
    const int before = int(changed.count());
    // Every update signals, also one that moves no bit.
    dcas->UpdateMuteAssertBitField(7);
    QCOMPARE(changed.count(), before + 1);
    QCOMPARE(dcas->bf(), ULONG(0x80));
}

void tst_ChannelManager::assertBitFieldFoldsPast32()
{
    cOfflineChannels o;
    QList<cChannel*> strips;
    QObject owner;
    {
        // Strips are both created and deleted under the system lock in this test.
        cBrioSystemLocker lock;
        for (int i = 0; i < 40; ++i)
            strips.append(new cMuteGroupChannel(&owner, i, i + 1));
    }
    auto muteOf = [&strips](int i) { return qobject_cast<cMuteGroupChannel*>(strips.at(i))->muteDriver(); };
    // The mutes are set before the field exists, so its constructor has to read them from the
    // strips.
    for (int i = 0; i < 40; ++i)
        muteOf(i)->Set(i == 33 || i == 3 ? 1 : 0, true);
    // A strip's bit is its position modulo 32: 33 maps to bit 1, 35 to bit 3 and 39 to bit 7.
    // Where two strips share a bit, the one handled last decides its value.
    cQtMuteAssertBitField field(strips, nullptr);
    // Strip 33 sets bit 1; strip 3's bit 3 is cleared again by strip 35, the later one.
    QCOMPARE(field.bf(), ULONG(0x02));
    muteOf(39)->Set(1, true);
    // An update rewrites just the bit of the strip named: position 39 adds 0x80 to 0x02.
    field.UpdateMuteAssertBitField(39);
    QCOMPARE(field.bf(), ULONG(0x82));
    // Strip 3 was muted all along. Updating it alone makes it the last writer of bit 3, so 0x82
    // becomes 0x8A although strip 35 is still unmuted.
    field.UpdateMuteAssertBitField(3);
    QCOMPARE(field.bf(), ULONG(0x8A));
    cBrioSystemLocker lock;
    // The strips are children of owner, and deleting a child takes it off its parent's list, so
    // owner does not delete them a second time.
    qDeleteAll(strips);
}

void tst_ChannelManager::colours()
{
    cOfflineChannels o;
    cChannelManager& m = o.Manager();
    // Without a second argument stdColor() gives the same colour as with false, and true selects a
    // different variant.
    QCOMPARE(m.stdColor(1), QColor(m.stdColor(1, false)));
    QVERIFY(m.stdColor(1) != m.stdColor(1, true));
    QCOMPARE(m.stdColor(2).alpha(), 255);
    LogCapture cap;
    // There are 9 colours, so 9 is the first index out of range. Such an index logs one line and
    // falls back to colour 2, keeping the requested variant.
    QCOMPARE(m.stdColor(9), m.stdColor(2));
    QCOMPARE(m.stdColor(200, true), m.stdColor(2, true));
    QCOMPARE(cap.count("stdColor Unknown color! 9"), 1);
    QCOMPARE(cap.count("stdColor Unknown color! 200"), 1);
    // The default colours of the strip types.
    QCOMPARE(m.GetAudioChannel(0)->channelColor(), m.stdColor(2));
    QCOMPARE(m.GetAudioChannel(88)->channelColor(), m.stdColor(4));
    QCOMPARE(m.GetAudioChannel(72)->channelColor(), m.stdColor(3));
    QCOMPARE(m.mainLRChannel()->channelColor(), m.stdColor(5));
    QCOMPARE(m.GetAudioChannel(115)->channelColor(), m.stdColor(6));
    QCOMPARE(m.GetChannel(0, cChannel::DCA)->channelColor(), m.stdColor(1));
    QCOMPARE(m.GetChannel(0, cChannel::MIDI)->channelColor(), m.stdColor(7));
    // The spacer is the exception, as its colour is a fixed grey and not a palette entry.
    QCOMPARE(m.spacerChannel()->channelColor(), QColor(QStringLiteral("grey")));
}

QTEST_GUILESS_MAIN(tst_ChannelManager)
#include "tst_channelmanager.moc"
