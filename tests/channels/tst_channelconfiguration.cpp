/*
 * Checks how the channel manager's lists, lookups and strip names answer to a mixer configuration
 * held in the live state. Each test starts from the same setup made by init() and either reads the
 * manager straight away or edits the state and then calls NVUpdate(). That message travels through
 * the system to the configuration driver, whose result makes the manager rebuild its lists or
 * merely report the recall. The state has to be edited before the message goes out, because the
 * message is built from the update type alone.
 */
#include "channels/ChannelManager.h"
#include "core/protocol/BrioProtocol.h"
#include "core/protocol/ParamRequests.h"
#include "drivers/channels/ChannelConfigDriver.h"
#include "support/LogCapture.h"
#include "support/MirrorTestSystem.h"
#include "support/ParamMessages.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <thread>

namespace {

// Keeps the order of the list, so comparing against the result checks the sequence of the strips
// as well as which ones are present.
QList<int> Indices(const QQmlObjectListModel<cChannel>* list)
{
    QList<int> out;
    for (cChannel* channel : list->toList())
        out.append(channel->channelIndex());
    return out;
}

// The second argument is a count, not an end: Range(72, 4) gives 72, 73, 74, 75, and a count of 0
// gives an empty list.
QList<int> Range(int first, int count)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out.append(first + i);
    return out;
}

} // namespace

// The channel manager's configured lists follow the mixer configuration of the live
// state through the configuration driver.
class tst_ChannelConfiguration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row, so changes made to the
    // state by one test do not reach the next.
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        sNVData& state = mSystem->State();
        state.mixerConfig.stereoGroups = 4;
        state.mixerConfig.stereoAuxes = 8;
        // Clearing every link word first leaves the two pairs set below as the only stereo links,
        // which the exact index lists in the tests depend on.
        for (ULONG& w : state.inputStereoLinks)
            w = 0;
        for (ULONG& w : state.mixStereo)
            w = 0;
        state.SetInputStereoLink(0, true); // inputs 1/2
        state.SetMixStereo(43, true); // matrix 1
        // Built after the state is filled in: listsFollowTheConfiguration() sends no update, so
        // the manager must pick up the configuration while it is constructed.
        mManager = std::make_unique<cChannelManager>(mSystem->BoxInfo(), nullptr);
    }
    void cleanup()
    {
        // The manager was given the system's box information by pointer, so it has to go before
        // the system does.
        mManager.reset();
        mSystem.reset();
    }

    void listsFollowTheConfiguration()
    {
        cChannelManager& m = *mManager;
        QCOMPARE(Indices(m.configuredGroupChannels()), Range(72, 4));
        QCOMPARE(Indices(m.configuredAuxChannels()), Range(88, 8));
        // Here the auxes come before the groups, the reverse of the order in the two lists checked
        // next.
        QCOMPARE(Indices(m.mixButtonChannels()), Range(88, 8) + Range(72, 4));
        // The order is groups, auxes, main LR, matrices. Main LR is the single index 104, and the
        // matrices are 115 to 119.
        QCOMPARE(Indices(m.configuredMixChannels()), Range(72, 4) + Range(88, 8) + QList<int> {104} + Range(115, 5));
        QCOMPARE(Indices(m.configuredGroupAuxChannels()), Range(72, 4) + Range(88, 8));
        // Matrix 1 stereo takes two slots: matrices 1-5 fill the six, matrix 6 is out.
        QCOMPARE(Indices(m.configuredMatrixChannels()), Range(115, 5));
        QVERIFY(!m.GetChannel(120, cChannel::MATRIX)->isValid());
        QVERIFY(m.GetAudioChannel(115)->isStereo());
        // Input 2 is the right half of the pair.
        QCOMPARE(Indices(m.configuredInputChannels()), QList<int> {0} + Range(2, 46));
        cAudioChannel* input1 = m.GetAudioChannel(0);
        QVERIFY(input1->isStereo());
        QCOMPARE(input1->designator(), QStringLiteral("Ip1/2"));
        QVERIFY(!m.GetAudioChannel(1)->isValid());
        // Index 76 is the fifth group and 96 the ninth aux, each one past the configured 4 and 8.
        // The strip objects still exist and only report themselves as not valid.
        QVERIFY(!m.GetChannel(76, cChannel::GROUP)->isValid());
        QVERIFY(!m.GetChannel(96, cChannel::AUX)->isValid());
        QCOMPARE(m.ConfiguredChannelsForUIChannelType(cChannel::GROUP), m.configuredGroupChannels());
        QCOMPARE(m.ConfiguredChannelsForUIChannelType(cChannel::MAIN_LR)->count(), 1);
        // Reads the list by property name, the way QML does, and expects the same object as the
        // getter returns.
        QCOMPARE(
            m.property("configuredInputChannels").value<QQmlObjectListModel<cChannel>*>(), m.configuredInputChannels());
    }

    void recallWithTheSameConfigurationRebuildsNothing()
    {
        QSignalSpy config(mManager.get(), &cChannelManager::mixerConfigChanged);
        QSignalSpy recalled(mManager.get(), &cChannelManager::recalledSignal);
        // Bytes outside the watched ones do not count.
        mSystem->State().mixerConfig.monoGroups = 9;
        NVUpdate(NV_UPDATE_SCENE);
        // No waiting is needed here: the message is sent on the thread that owns the manager, so
        // the signals have been emitted by the time NVUpdate() returns.
        QCOMPARE(config.count(), 0);
        QCOMPARE(recalled.count(), 1);
        QCOMPARE(recalled.at(0).at(0).value<UBYTE>(), UBYTE(NV_UPDATE_SCENE));
    }

    void changeFromTheDispatchThreadArrivesQueued()
    {
        QSignalSpy config(mManager.get(), &cChannelManager::mixerConfigChanged);
        QSignalSpy groups(mManager->configuredGroupChannels(), &QAbstractItemModel::rowsInserted);
        mSystem->State().mixerConfig.stereoGroups = 6;
        mSystem->State().mixerConfig.stereoAuxes = 6;
        // The sending thread holds the system lock for the whole delivery. Signals raised there
        // for objects of the test's thread are queued, not run in place.
        std::thread dispatcher([this] {
            cBrioSystemLocker lock;
            NVUpdate(NV_UPDATE_MIXERCONFIG);
        });
        // Joining without running the event loop guarantees that the update has been delivered
        // while its queued result is still pending, which makes the zero below a firm expectation.
        dispatcher.join();
        QCOMPARE(config.count(), 0); // not yet: the GUI thread has not run
        QTRY_COMPARE(config.count(), 1);
        QCOMPARE(Indices(mManager->configuredGroupChannels()), Range(72, 6));
        QCOMPARE(Indices(mManager->configuredAuxChannels()), Range(88, 6));
        QCOMPARE(groups.count(), 1); // the lists keep their objects, filled in one step
    }

    void lookups_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("audioIndex"); // -1: no audio channel
        QTest::newRow("input 1") << 0 << int(cChannel::INPUT) << 0;
        QTest::newRow("FX return 1") << 64 << int(cChannel::FX_RETURN) << 64;
        QTest::newRow("group 1") << 72 << int(cChannel::GROUP) << 72;
        QTest::newRow("aux 12") << 99 << int(cChannel::AUX) << 99;
        QTest::newRow("main LR") << 104 << int(cChannel::MAIN_LR) << 104;
        // Main LR covers two indices, 104 and 105, but has one strip, so looking up 105 yields the
        // strip whose own index is 104.
        QTest::newRow("second main index") << 105 << int(cChannel::MAIN_LR) << 104;
        // Index 106 counts as an FX send by type although no strip stands there, so type and audio
        // strip have to be checked separately.
        QTest::newRow("before FX send 1") << 106 << int(cChannel::FX_SEND) << -1;
        QTest::newRow("FX send 4") << 110 << int(cChannel::FX_SEND) << 110;
        QTest::newRow("matrix 6") << 120 << int(cChannel::MATRIX) << 120;
        QTest::newRow("past the matrices") << 121 << int(cChannel::MATRIX) << -1;
        QTest::newRow("no channel") << 255 << int(cChannel::INVALID) << -1;
    }
    void lookups()
    {
        QFETCH(int, index);
        QFETCH(int, type);
        QFETCH(int, audioIndex);
        QCOMPARE(int(cChannelManager::UIChannelTypeForIndex(index)), type);
        // The lookup also returns strips outside the configuration: aux 12 is index 99, while
        // init() configures only 88 to 95.
        cAudioChannel* audio = mManager->GetAudioChannel(index);
        QCOMPARE(audio ? audio->channelIndex() : -1, audioIndex);
        if (audio)
            QCOMPARE(int(audio->uiChannelType()), type);
    }

    void specialStripsAndMixNumbers()
    {
        cChannelManager& m = *mManager;
        QCOMPARE(m.GetChannel(0, cChannel::SPACER), m.spacerChannel());
        QCOMPARE(m.spacerChannel()->designator(), QString());
        QCOMPARE(m.GetChannel(0, cChannel::UNUSED), m.unusedChannel());
        QCOMPARE(m.unusedChannel()->uiChannelType(), cChannel::UNUSED);
        QCOMPARE(m.unusedChannel()->designator(), QStringLiteral("No Selection"));
        // For mixes the number is the channel index minus 72: 88 gives 16, 104 gives 32, 107 gives
        // 35 and 115 gives 43. An input has no mix of its own and reports 0, the same number as
        // group 1.
        QCOMPARE(m.GetAudioChannel(72)->mixNumber(), 0);
        QCOMPARE(m.GetAudioChannel(88)->mixNumber(), 16);
        QCOMPARE(m.mainLRChannel()->mixNumber(), 32);
        QCOMPARE(m.GetAudioChannel(107)->mixNumber(), 35);
        QCOMPARE(m.GetAudioChannel(107)->designator(), QStringLiteral("FX1 Send"));
        QCOMPARE(m.GetAudioChannel(64)->shortDesignator(), QStringLiteral("FX1Rtn"));
        QCOMPARE(m.GetAudioChannel(115)->mixNumber(), 43);
        QCOMPARE(m.GetAudioChannel(5)->mixNumber(), 0);
        QCOMPARE(m.mainLRChannel()->designator(), QStringLiteral("MainLR"));
        QCOMPARE(Indices(m.fxSends()), Range(107, 4));
        QCOMPARE(Indices(m.fxChannels()), Range(64, 8) + Range(107, 4));
    }

    void unsupportedTypesAreLogged()
    {
        LogCapture cap;
        QVERIFY(!mManager->GetChannel(0, cChannel::PAFL));
        // An unsupported type yields an empty list, not null, so callers may use the result
        // without a check. GetChannel() above does return null.
        QCOMPARE(mManager->ConfiguredChannelsForUIChannelType(cChannel::AMM)->count(), 0);
        QCOMPARE(cap.count("UIChannelType:15 unexpected type"), 1);
        QCOMPARE(cap.count("UIChannelType:16 unexpected type"), 1);
        QCOMPARE(mManager->ConfiguredChannelsForUIChannelType(cChannel::SPACER)->count(), 0);
        // The total is still 2, so asking for SPACER gave its empty list without logging.
        QCOMPARE(cap.count(), 2);
    }

    void driverNamesQueriesAndForeignMessages()
    {
        cChannelConfigDriver* driver = mManager->ConfigDriver();
        QCOMPARE(driver->GetName(), "cChannelConfigDriver");
        // The qualified call bypasses virtual dispatch and so reaches the base class's own name.
        QCOMPARE(static_cast<cChannelConfigDriverBase*>(driver)->cChannelConfigDriverBase::GetName(),
            "cChannelConfigDriverBase");
        const sChannelConfig& config = driver->GuiConfig();
        // Out-of-range indices get fixed answers: a channel counts as valid, an input or mix as
        // not stereo. Index 1 is invalid only because it is the right half of inputs 1/2.
        QVERIFY(config.IsChannelValid(300));
        QVERIFY(!config.IsInputStereo(300));
        QVERIFY(!config.IsMixStereo(128));
        QVERIFY(config.IsMixStereo(43));
        QVERIFY(!config.IsChannelValid(1));
        QVERIFY(config.IsChannelValid(0));

        QSignalSpy changed(driver, &cChannelConfigDriver::DrvConfigChanged);
        QSignalSpy unchanged(driver, &cChannelConfigDriver::NoConfigChange);
        LogCapture cap;
        cBrioMessage foreign = ProcessingTest::ParamMessage(DEST_MIXER, 12, 0, 0, 1);
        // A message for another destination is logged, while one for the scene manager with a
        // different parameter is dropped silently. Neither may raise one of the driver's two
        // result signals.
        driver->EntrypointMessage(foreign);
        QCOMPARE(cap.count("Unexpected destination:7"), 1);
        cBrioMessage otherScene = ProcessingTest::ParamMessage(DEST_SCENEMANAGER, 9, 0, 0, 0);
        driver->EntrypointMessage(otherScene);
        QCOMPARE(cap.count(), 1);
        QCOMPARE(changed.count() + unchanged.count(), 0);
    }

    void linkingInputs3And4()
    {
        mSystem->State().SetInputStereoLink(2, true); // inputs 3/4
        // There is one bit per input pair: index 2 belongs to the second pair, so bit 1 of the
        // first word is set.
        QCOMPARE(mSystem->State().inputStereoLinks[0] & 0x2, ULONG(0x2));
        NVUpdate(NV_UPDATE_MIXERCONFIG);
        QTRY_VERIFY(!mManager->GetAudioChannel(3)->isValid());
        QVERIFY(mManager->GetAudioChannel(2)->isStereo());
        QCOMPARE(mManager->GetAudioChannel(2)->designator(), QStringLiteral("Ip3/4"));
        QVERIFY(!mManager->configuredInputChannels()->contains(mManager->GetAudioChannel(3)));
    }

private:
    // Sends an update of the given type through the system, as a recall would. A caller on another
    // thread has to hold the system lock, as the dispatcher thread above does.
    void NVUpdate(UBYTE type)
    {
        cBrioMessage message;
        BuildNVUpdateMessage(message, type);
        mSystem->SendLocalMessage(message, nullptr);
    }

    // Members are destroyed in reverse order, so even without cleanup() the manager would go
    // before the system it points into.
    std::unique_ptr<cMirrorTestSystem> mSystem;
    std::unique_ptr<cChannelManager> mManager;
};

QTEST_GUILESS_MAIN(tst_ChannelConfiguration)
#include "tst_channelconfiguration.moc"
