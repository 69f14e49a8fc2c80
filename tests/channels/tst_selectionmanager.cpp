/*
 * Checks an object that keeps two selections, a channel and a mix, which both start on the main LR
 * and are mirrored by flags on the channels. Choices come from direct calls, from a Qt property
 * and from console messages, which are remembered until following is switched on. A change of mix
 * takes the channel along if that was chosen on the master strip, and a selection that a new mixer
 * configuration drops goes back to the main LR. init() builds a fresh manager; tests that need
 * console messages or a holder build their own.
 */
#include "MirrorTestSystem.h"
#include "OfflineChannels.h"
#include "ParamMessages.h"

#include "channels/strips/AudioChannel.h"
#include "channels/ChannelManager.h"
#include "channels/packages/DriverHolderInterface.h"
#include "channels/strips/FXChannel.h"
#include "channels/FollowSelectSettings.h"
#include "channels/SelectionManager.h"
#include "core/protocol/BoxInfo.h"
#include "mirror/mixing/LayerRecipient.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Records the channels it is bound to.
class cRecordingHolder : public QObject, public cDriverHolderInterface
{
public:
    // The constructor's channel goes in first and repeats are kept, so bound is the full binding
    // history in order.
    explicit cRecordingHolder(cChannel* channel) { bound << channel; }
    void UpdateDrivers(cChannel* channel) override { bound << channel; }
    QList<cChannel*> bound;
};

// Its fields are flipped by hand and announce nothing, so a test must call the follow slot itself
// after a change.
class cFakeFollowSettings : public iFollowSelectSettings
{
public:
    bool FollowChannelSelect() const override { return channel; }
    bool FollowMixSelect() const override { return mix; }
    bool channel = false;
    bool mix = false;
};

} // namespace

class tst_SelectionManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startsOnMainLR();
    void setChannelWithStripMovesTheSelectedFlag();
    void selectingTheSameAgainDoesNothing();
    void resetSelectionReturnsToMainLR();
    void masterStripFollowsTheMix_data();
    void masterStripFollowsTheMix();
    void propertiesWriteTheSelection();
    void followsTheConsolesSelection();
    void holderIsMadeOnceAndRebound();
    void followSettingsApplyTheRememberedSelection();
    void mixerConfigFallsBackToMainLR_data();
    void mixerConfigFallsBackToMainLR();
    void hiddenFxSendMixFallsBackToMainLR();
    void missingSelectionIsLogged();

private:
    cBoxInfo mBox;
    cChannelManager* mManager = nullptr;
    // Belongs to mManager as its child object, so it goes when cleanup() deletes the manager.
    cSelectionManager* mSelection = nullptr;
    cChannel* mAux1 = nullptr;
    cChannel* mAux2 = nullptr;
    cChannel* mDca = nullptr;
};

void tst_SelectionManager::init()
{
    mManager = new cChannelManager(&mBox, nullptr);
    mSelection = mManager->selected();
    mAux1 = new cChannel(mManager, 88, 1, cChannel::AUX, "Aux");
    mAux2 = new cChannel(mManager, 89, 2, cChannel::AUX, "Aux");
    mDca = new cChannel(mManager, 0, 1, cChannel::DCA, "DCA");
}

void tst_SelectionManager::cleanup()
{
    delete mManager;
    mManager = nullptr;
}

void tst_SelectionManager::startsOnMainLR()
{
    QVERIFY(mSelection);
    QCOMPARE(mSelection->parent(), mManager);
    cChannel* mainLR = mManager->mainLRChannel();
    QCOMPARE(mSelection->channel(), mainLR);
    QCOMPARE(mSelection->mix(), mainLR);
    QVERIFY(mainLR->selected());
    QVERIFY(mainLR->mixSelected());
}

void tst_SelectionManager::setChannelWithStripMovesTheSelectedFlag()
{
    cChannel* mainLR = mManager->mainLRChannel();
    QSignalSpy channel(mSelection, &cSelectionManager::channelChanged);
    QSignalSpy mix(mSelection, &cSelectionManager::mixChanged);

    // The second argument says whether the choice was made on the master strip. It is false here,
    // and the mix keeps its own flag on the main LR while the channel's flag moves.
    mSelection->setChannelWithStrip(mDca, false);
    QCOMPARE(mSelection->channel(), mDca);
    QCOMPARE(mSelection->channel()->uiChannelType(), cChannel::DCA);
    QVERIFY(mDca->selected());
    QVERIFY(!mainLR->selected());
    QVERIFY(mainLR->mixSelected());

    // Null is a valid choice of channel: it clears the old flag and counts as a second change.
    mSelection->setChannelWithStrip(nullptr, false);
    QCOMPARE(mSelection->channel(), nullptr);
    QVERIFY(!mDca->selected());
    QCOMPARE(channel.size(), 2);
    QCOMPARE(mix.size(), 0);
}

void tst_SelectionManager::selectingTheSameAgainDoesNothing()
{
    QSignalSpy channel(mSelection, &cSelectionManager::channelChanged);
    QSignalSpy mix(mSelection, &cSelectionManager::mixChanged);
    mSelection->setChannelWithStrip(mManager->mainLRChannel(), true);
    mSelection->setMix(mManager->mainLRChannel());
    mSelection->ResetSelection();
    QCOMPARE(channel.size(), 0);
    QCOMPARE(mix.size(), 0);
}

void tst_SelectionManager::resetSelectionReturnsToMainLR()
{
    cChannel* mainLR = mManager->mainLRChannel();
    // Strip false keeps the channel on mAux1 when the next line moves the mix, so both selections
    // are away from the main LR before the spies start.
    mSelection->setChannelWithStrip(mAux1, false);
    mSelection->setMix(mAux2);
    QSignalSpy channel(mSelection, &cSelectionManager::channelChanged);
    QSignalSpy mix(mSelection, &cSelectionManager::mixChanged);

    mSelection->ResetSelection();

    QCOMPARE(mSelection->channel(), mainLR);
    QCOMPARE(mSelection->mix(), mainLR);
    QCOMPARE(channel.size(), 1);
    QCOMPARE(mix.size(), 1);
    QVERIFY(!mAux1->selected());
    QVERIFY(!mAux2->mixSelected());
    QVERIFY(mainLR->selected() && mainLR->mixSelected());

    // Reset selects on the master strip: the channel now follows a new mix.
    mSelection->setMix(mAux1);
    QCOMPARE(mSelection->channel(), mAux1);
}

void tst_SelectionManager::masterStripFollowsTheMix_data()
{
    QTest::addColumn<bool>("onMasterStrip");
    QTest::newRow("selected on the master strip") << true;
    QTest::newRow("selected elsewhere") << false;
}

void tst_SelectionManager::masterStripFollowsTheMix()
{
    QFETCH(bool, onMasterStrip);
    // Both rows begin with channel and mix on mAux1 and differ in the strip flag alone, so the
    // flag decides whether the channel goes to mAux2.
    mSelection->setMix(mAux1);
    mSelection->setChannelWithStrip(mAux1, onMasterStrip);
    QSignalSpy channel(mSelection, &cSelectionManager::channelChanged);

    mSelection->setMix(mAux2);

    QCOMPARE(mSelection->mix(), mAux2);
    QCOMPARE(mSelection->channel(), onMasterStrip ? mAux2 : mAux1);
    QCOMPARE(channel.size(), onMasterStrip ? 1 : 0);
    QVERIFY(!mAux1->mixSelected());
    QVERIFY(mAux2->mixSelected());
}

void tst_SelectionManager::propertiesWriteTheSelection()
{
    QSignalSpy mix(mSelection, &cSelectionManager::mixChanged);
    // setProperty() returns false for an undeclared or read-only property, so this also proves
    // that mix can be written by name.
    QVERIFY(mSelection->setProperty("mix", QVariant::fromValue(mAux2)));
    QCOMPARE(mSelection->property("mix").value<cChannel*>(), mAux2);
    QCOMPARE(mix.size(), 1);
}

// The console's selection reaches the manager through its follow-select driver; it is
// remembered while following is off and taken the moment following is switched on.
void tst_SelectionManager::followsTheConsolesSelection()
{
    cMirrorTestSystem system;
    system.Install<cLayerRecipient>(DEST_LAYER);
    // With four auxes the group mixes start at number 4, so mix number 5 is channel 73: 72 + (5 -
    // 4).
    system.State().mixerConfig.stereoAuxes = 4;
    system.State().mixerConfig.stereoGroups = 8;
    cChannelManager manager(system.BoxInfo(), nullptr);
    cSelectionManager* selection = manager.selected();
    QVERIFY(selection->followSelectDriver());
    cChannel* mainLR = manager.mainLRChannel();
    cChannel* input5 = manager.GetAudioChannel(5);
    cChannel* group2 = manager.GetAudioChannel(73);

    // Packs the strip type into the low byte and the index into the high byte, so channel 5 gives
    // the type plus 0x500.
    auto selectChannel = [&](int strip, int type, int index) {
        ProcessingTest::Receive(system, DEST_LAYER, 12, UBYTE(strip), 0, UWORD(type | (index << 8)));
    };
    selectChannel(3, cLayerRecipient::STRIP_CHANNEL, 5);
    ProcessingTest::Receive(system, DEST_LAYER, 15, 5, 0, 0); // mix number 5: the second group
    QCOMPARE(selection->channel(), mainLR);
    QCOMPARE(selection->mix(), mainLR);
    QCOMPARE(selection->FollowChannel(), input5);
    QCOMPARE(selection->FollowMix(), group2);

    selection->SetFollowChannelSelect(true);
    selection->SetFollowMixSelect(true);
    QCOMPARE(selection->channel(), input5);
    QCOMPARE(selection->mix(), group2);

    // A DCA strip selects the spacer channel, not the DCA itself, and an empty strip selects the
    // unused channel.
    selectChannel(32, cLayerRecipient::STRIP_DCA, 1);
    QCOMPARE(selection->channel(), manager.spacerChannel());
    selectChannel(0, cLayerRecipient::STRIP_EMPTY, 0);
    QCOMPARE(selection->channel(), static_cast<cChannel*>(manager.unusedChannel()));
}

void tst_SelectionManager::holderIsMadeOnceAndRebound()
{
    int made = 0;
    cRecordingHolder* holder = nullptr;
    // The factory has to be in place before the manager is built, since construction already
    // selects the main LR and makes the holder.
    cSelectionManager::SetHolderFactory([&](cChannel* channel, cChannelManager*) {
        ++made;
        holder = new cRecordingHolder(channel);
        return sSelectedChannelHolder {holder, holder};
    });
    cBoxInfo box;
    cChannelManager manager(&box, nullptr);
    // The factory refers to this test's local variables, so it is withdrawn as soon as the holder
    // is made and later managers cannot call it.
    cSelectionManager::SetHolderFactory({});
    cSelectionManager* selection = manager.selected();
    cChannel* mainLR = manager.mainLRChannel();
    // The manager ends its construction on the main LR, so the holder is there at once.
    QCOMPARE(made, 1);
    QCOMPARE(selection->channelDrivers(), holder);
    QCOMPARE(holder->bound, (QList<cChannel*> {mainLR}));

    cAudioChannel* input1 = manager.GetAudioChannel(0);
    cAudioChannel* input2 = manager.GetAudioChannel(1);
    cChannel dca(&manager, 0, 1, cChannel::DCA, "DCA");
    QSignalSpy drivers(selection, &cSelectionManager::channelDriversChanged);
    QSignalSpy channel(selection, &cSelectionManager::channelChanged);
    selection->setChannel(input1);
    selection->setChannel(input2);
    selection->setChannel(input2);
    // A stereo change re-binds the holder only for the channel still selected.
    input1->setStereo(!input1->isStereo());
    input2->setStereo(!input2->isStereo());
    selection->setChannel(&dca);
    QVERIFY(dca.selected());
    // Three changes: input1, input2 and the DCA. The holder object stays the same throughout, so
    // channelDriversChanged is not emitted.
    QCOMPARE(channel.size(), 3);
    QCOMPARE(drivers.size(), 0);
    QCOMPARE(made, 1);
    QCOMPARE(selection->channelDrivers(), holder);
    // The second input2 comes from its stereo change. input1 was no longer selected when its own
    // changed, and the DCA is not handed to the holder.
    QCOMPARE(holder->bound, (QList<cChannel*> {mainLR, input1, input2, input2}));
}

void tst_SelectionManager::followSettingsApplyTheRememberedSelection()
{
    cMirrorTestSystem system;
    system.Install<cLayerRecipient>(DEST_LAYER);
    system.State().mixerConfig.stereoAuxes = 4;
    system.State().mixerConfig.stereoGroups = 8;
    cChannelManager manager(system.BoxInfo(), nullptr);
    cSelectionManager* selection = manager.selected();
    cFakeFollowSettings settings;
    selection->SetFollowSettings(&settings);
    ProcessingTest::Receive(system, DEST_LAYER, 15, 5, 0, 0); // the second group
    cChannel* group2 = manager.GetAudioChannel(73);
    QCOMPARE(selection->mix(), manager.mainLRChannel());

    settings.mix = true;
    // The slot makes the manager look at the setting again, and it takes the mix remembered from
    // the earlier message.
    selection->FollowSelectMixChangedSlot();
    QCOMPARE(selection->mix(), group2);
    // Switched off, the console's next mix is only remembered.
    settings.mix = false;
    selection->FollowSelectMixChangedSlot();
    ProcessingTest::Receive(system, DEST_LAYER, 15, 4, 0, 0);
    QCOMPARE(selection->mix(), group2);
    QCOMPARE(selection->FollowMix(), manager.GetAudioChannel(72));
    // settings is declared after manager and so destroyed first; the pointer is taken back before
    // that.
    selection->SetFollowSettings(nullptr);
}

void tst_SelectionManager::mixerConfigFallsBackToMainLR_data()
{
    QTest::addColumn<int>("channelIndex");
    QTest::addColumn<int>("mixIndex");
    QTest::addColumn<bool>("channelMoves");
    QTest::addColumn<bool>("mixMoves");
    // Groups start at 72, so 77 is the sixth and falls away when four remain (72 to 75), while 73
    // stays. 88 and 89 are auxes.
    QTest::newRow("selected group goes") << 77 << 88 << true << false;
    QTest::newRow("mix group goes") << 88 << 77 << false << true;
    QTest::newRow("both stay") << 73 << 89 << false << false;
}

// Six groups become four: a selection on group 6 is no longer configured.
void tst_SelectionManager::mixerConfigFallsBackToMainLR()
{
    QFETCH(int, channelIndex);
    QFETCH(int, mixIndex);
    QFETCH(bool, channelMoves);
    QFETCH(bool, mixMoves);
    cOfflineChannels o;
    cChannelManager& m = o.Manager();
    o.SendConfig(12, 6);
    QTRY_COMPARE(m.configuredGroupChannels()->count(), 6);
    cSelectionManager* selection = m.selected();
    cChannel* channel = m.GetAudioChannel(channelIndex);
    cChannel* mix = m.GetAudioChannel(mixIndex);
    // Strip false keeps the channel from following when the mix falls back, which the second row
    // depends on.
    selection->setChannelWithStrip(channel, false);
    selection->setMix(mix);
    QVERIFY(channel->isValid() && mix->isValid());

    // Made after the first configuration has arrived, so a count of 1 stands for the second.
    QSignalSpy config(&m, &cChannelManager::mixerConfigChanged);
    o.SendConfig(12, 4);
    QTRY_COMPARE(config.count(), 1);
    QCOMPARE(selection->channel(), channelMoves ? m.mainLRChannel() : channel);
    QCOMPARE(selection->mix(), mixMoves ? m.mainLRChannel() : mix);
}

void tst_SelectionManager::hiddenFxSendMixFallsBackToMainLR()
{
    auto* fxSend = qobject_cast<cFXChannel*>(mManager->fxSends()->at(0));
    QVERIFY(fxSend);
    fxSend->setIsValid(true);
    fxSend->setStripIsVisible(true);
    mSelection->setChannelWithStrip(mAux1, false);
    mSelection->setMix(fxSend);
    // The first call shows that a visible send is kept; after that the visibility alone is
    // withdrawn.
    mSelection->MixerConfigSlot();
    QCOMPARE(mSelection->mix(), fxSend);
    fxSend->setStripIsVisible(false);
    LogCapture log;
    mSelection->MixerConfigSlot();
    QCOMPARE(mSelection->mix(), mManager->mainLRChannel());
    QCOMPARE(mSelection->channel(), mAux1);
    // The fallback is recognised in the log by the text of the call that moves the mix, so
    // rewording that call changes what this line must look for.
    QVERIFY(log.contains("setMix(mChannelManager->mainLRChannel())"));
}

void tst_SelectionManager::missingSelectionIsLogged()
{
    mSelection->setChannelWithStrip(nullptr, false);
    // Capturing starts after null is selected, so the one line counted comes from the slot, which
    // also puts the selection back on the main LR.
    LogCapture log;
    mSelection->MixerConfigSlot();
    QCOMPARE(log.count("Unexpected nullptr - mChannel:"), 1);
    QCOMPARE(mSelection->channel(), mManager->mainLRChannel());
}

// Runs on a QCoreApplication, as these tests open no window.
QTEST_GUILESS_MAIN(tst_SelectionManager)
#include "tst_selectionmanager.moc"
