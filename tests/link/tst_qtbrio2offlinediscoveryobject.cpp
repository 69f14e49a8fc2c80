/*
 * Drives the offline discovery object by hand, calling Start and then ActionTick on the test
 * thread, with no console or network. The first tick announces the chosen model, the second posts
 * the replies a unit would have sent, and the third loads a scene into the live state and reports
 * the sync as complete. Replies and scenes can come from replaceable session sources, and a
 * template scene serves when none are set. Results are read from signals, from the system object
 * in the hub and from a subscriber that collects posted messages.
 */
#include "HandshakeTestHub.h"
#include "LogCapture.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/RegistryRecipient.h"
#include "link/handshake/OfflineSessionSources.h"
#include "link/handshake/QtBrio2OfflineDiscoveryObject.h"
#include "state/live/LiveState.h"

#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Registered as never scanned, so it only reacts to messages. It stores a copy of each one, which
// lets a test inspect them after delivery has finished.
class cSubscriber : public cBrioObject
{
public:
    cSubscriber()
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
    {}
    void EntrypointMessage(cBrioMessage& message) override { received.push_back(message); }
    std::vector<cBrioMessage> received;
};

// The live state packed again equals the scene's image.
bool LiveStateIs(cTZBrio2System& system, const cScene& scene)
{
    // Packs a local copy, so the system's own live state is not changed by the check. The
    // comparison starts at byte 20 and covers kImageSize - 24 bytes, which leaves out the first 20
    // and the last 4.
    cScene live = *system.GetLiveState();
    live.UpdateImage();
    return std::memcmp(live.Image() + 20, scene.Image() + 20, cScene::kImageSize - 24) == 0;
}

// The sources hold lambdas that refer to a test's local variables. Clearing them in a destructor
// also works when a failed QVERIFY or QCOMPARE returns early, so no later test calls into a dead
// stack frame.
struct sSourcesReset
{
    ~sSourcesReset() { SetOfflineSessionSources({}); }
};

} // namespace

class tst_QtBrio2OfflineDiscoveryObject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void declaresPostsAndRecallsInThreeTicks();
    void showInMemoryComesBeforeTheDefaultShow();
    void startedAgainSwitchesTheModel();
    void unknownBoxIdIsTakenAsTZL_data();
    void unknownBoxIdIsTakenAsTZL();
};

void tst_QtBrio2OfflineDiscoveryObject::declaresPostsAndRecallsInThreeTicks()
{
    sSourcesReset reset;
    sHandshakeHub hub;
    // Both flags start as the opposite of what the first tick should leave behind, so the later
    // checks prove that they were changed.
    hub.system->SetOffline(false);
    hub.system->SetEditorSync(true);
    int usersMade = 0;
    sOfflineSessionSources sources;
    // The reply is blank apart from its type and form; the counter shows how often the source was
    // asked.
    sources.makeUsersSyncReply = [&](cBrioMessage& message) {
        ++usersMade;
        message.SetLength(720);
        message.Clear();
        message.mType = Ov_MT_USERS_SYNC_REPLY;
        message.mLongForm = 1;
    };
    sources.makeMidiStripSyncReply = [](cBrioMessage& message) {
        message.SetLength(928);
        message.Clear();
        message.mType = Ov_MT_MIDI_STRIP_SYNC_REPLY;
        message.mLongForm = 1;
    };
    SetOfflineSessionSources(sources);
    cSubscriber replies;
    using tReg = cRegistryRecipient;
    // The order here does not matter for the test; the order of arrival is checked after the
    // second tick.
    const UBYTE kReplyParams[] = {tReg::REG_INFORM_SOCKET_MAPPER_REPLY, tReg::REG_INFORM_USERS_SYNC_REPLY,
        tReg::REG_INFORM_MIDI_STRIP_REPLY, PARAM_BASE_NV_UPDATE};
    for (UBYTE param : kReplyParams)
        hub.system->AddToInformList(&replies, DEST_REGISTRY, param);

    cQtBrio2OfflineDiscoveryObject offline;
    QSignalSpy complete(&offline, &cQtBrio2DiscoveryInterface::DiscoveryCompleteSignal);
    QSignalSpy synced(&offline, &cQtBrio2DiscoveryInterface::SceneSyncCompleteSignal);
    QSignalSpy failed(&offline, &cQtBrio2DiscoveryInterface::DiscoveryErrorSignal);
    offline.ActionTick(); // not started: nothing
    QCOMPARE(complete.count(), 0);
    offline.Start(2);

    offline.ActionTick();
    QCOMPARE(complete.count(), 1);
    // The arguments 1, 6 and 1 agree with the version text 1.6.1 read from the box info below.
    QCOMPARE(complete.at(0).at(0).value<UBYTE>(), UBYTE(2));
    QCOMPARE(complete.at(0).at(1).value<ULONG>(), ULONG(1));
    QCOMPARE(complete.at(0).at(2).value<UBYTE>(), UBYTE(6));
    QCOMPARE(complete.at(0).at(3).value<UBYTE>(), UBYTE(1));
    QCOMPARE(complete.at(0).at(4).value<ULONG>(), ULONG(1234));
    QCOMPARE(synced.count(), 0);
    QVERIFY(hub.system->IsOffline());
    QVERIFY(!hub.system->IsEditorSync());
    QCOMPARE(hub.system->BoxInfo()->GetBoxId(), UBYTE(2));
    QCOMPARE(QString::fromStdString(hub.system->BoxInfo()->VersionText()), QStringLiteral("1.6.1"));
    QCOMPARE(hub.system->SocketMaps().GetBoxId(), UBYTE(2));
    QVERIFY(replies.received.empty());

    offline.ActionTick();
    // The socket mapper reply comes first although this test supplies no source for it; the other
    // two are built by the lambdas above.
    QCOMPARE(replies.received.size(), 3u);
    QCOMPARE(replies.received[0].mType, UBYTE(Ov_MT_SOCKET_MAPPER_SYNC_REPLY));
    QCOMPARE(replies.received[0].GetLength(), ULONG(8200));
    QCOMPARE(replies.received[1].mType, UBYTE(Ov_MT_USERS_SYNC_REPLY));
    QCOMPARE(replies.received[2].mType, UBYTE(Ov_MT_MIDI_STRIP_SYNC_REPLY));
    QCOMPARE(usersMade, 1);
    QCOMPARE(synced.count(), 0);

    offline.ActionTick();
    QCOMPARE(synced.count(), 1);
    QCOMPARE(replies.received.size(), 4u);
    // The parameter is at byte 2 of the message and its ULONG value starts at byte 3.
    QCOMPARE(replies.received[3][2], UBYTE(PARAM_BASE_NV_UPDATE));
    QCOMPARE(replies.received[3].ReadULONG(3), ULONG(NV_UPDATE_SHOW));
    // No scene source is set, so the template for box 2 is expected. The mismatch with template 3
    // shows that LiveStateIs can tell two scenes apart.
    const std::unique_ptr<cScene> tzm = LoadTemplateShowScene(2);
    QVERIFY(tzm);
    QVERIFY(LiveStateIs(*hub.system, *tzm));
    QVERIFY(!LiveStateIs(*hub.system, *LoadTemplateShowScene(3)));

    // A fourth tick must do nothing: the object is idle and the signal counts stay as they were.
    offline.ActionTick();
    QCOMPARE(offline.State(), int(cQtBrio2OfflineDiscoveryObject::OFFLINE_IDLE));
    QCOMPARE(complete.count(), 1);
    QCOMPARE(synced.count(), 1);
    QCOMPARE(failed.count(), 0);
    QVERIFY(offline.ErrorText().isEmpty());
    for (UBYTE param : kReplyParams)
        hub.system->RemoveFromInformList(&replies, DEST_REGISTRY, param);
}

void tst_QtBrio2OfflineDiscoveryObject::showInMemoryComesBeforeTheDefaultShow()
{
    sSourcesReset reset;
    sHandshakeHub hub;
    const std::unique_ptr<cScene> tzx = LoadTemplateShowScene(7);
    const std::unique_ptr<cScene> tzs = LoadTemplateShowScene(1);
    cScene show = *tzx;
    // A UBYTE can never give -1, so this value means the default was not asked for.
    int defaultAskedFor = -1;
    sOfflineSessionSources sources;
    sources.showScene = [&]() -> const cScene* { return &show; };
    sources.defaultShowScene = [&](UBYTE boxId) -> const cScene* {
        defaultAskedFor = boxId;
        return tzs.get();
    };
    SetOfflineSessionSources(sources);

    cQtBrio2OfflineDiscoveryObject offline;
    // The session is for box 1 while the show in memory is template 7, so the live state reveals
    // which source was used.
    offline.Start(1);
    for (int i = 0; i < 3; ++i)
        offline.ActionTick();
    QVERIFY(LiveStateIs(*hub.system, *tzx));
    QCOMPARE(defaultAskedFor, -1);

    show.SetValid(false); // no show loaded: the model's default
    // The same object is started again, now with an invalid show. The default source must be asked
    // for box 1, and its scene must replace the one recalled before.
    offline.Start(1);
    for (int i = 0; i < 3; ++i)
        offline.ActionTick();
    QCOMPARE(defaultAskedFor, 1);
    QVERIFY(LiveStateIs(*hub.system, *tzs));
}

void tst_QtBrio2OfflineDiscoveryObject::startedAgainSwitchesTheModel()
{
    sHandshakeHub hub;
    cQtBrio2OfflineDiscoveryObject offline;
    QSignalSpy synced(&offline, &cQtBrio2DiscoveryInterface::SceneSyncCompleteSignal);
    // The first model is run to completion, so the checks for box 7 also prove that nothing of box
    // 2 remains. Two sync signals mean one for each start.
    offline.Start(2);
    for (int i = 0; i < 3; ++i)
        offline.ActionTick();
    offline.Start(7);
    for (int i = 0; i < 3; ++i)
        offline.ActionTick();
    QCOMPARE(synced.count(), 2);
    QCOMPARE(hub.system->BoxInfo()->GetBoxId(), UBYTE(7));
    QCOMPARE(hub.system->SocketMaps().GetBoxId(), UBYTE(7));
    QVERIFY(LiveStateIs(*hub.system, *LoadTemplateShowScene(7)));
}

void tst_QtBrio2OfflineDiscoveryObject::unknownBoxIdIsTakenAsTZL_data()
{
    // The other tests here start with 1, 2 and 7, which are used as given. These rows include both
    // ends of the UBYTE range, 0 and 255.
    QTest::addColumn<int>("boxId");
    QTest::newRow("0") << 0;
    QTest::newRow("4") << 4;
    QTest::newRow("8") << 8;
    QTest::newRow("255") << 255;
}

void tst_QtBrio2OfflineDiscoveryObject::unknownBoxIdIsTakenAsTZL()
{
    QFETCH(int, boxId);
    LogCapture capture;
    sHandshakeHub hub;
    cQtBrio2OfflineDiscoveryObject offline;
    // A complete run as box 2 comes first, so finding 3 afterwards cannot be left over from an
    // earlier state.
    offline.Start(2);
    for (int i = 0; i < 3; ++i)
        offline.ActionTick();
    // Created after the first run, so entry 0 belongs to the second start.
    QSignalSpy complete(&offline, &cQtBrio2DiscoveryInterface::DiscoveryCompleteSignal);
    offline.Start(UBYTE(boxId));
    // The message is expected from Start itself, before any tick. For 255 it reads "unknown
    // offline box id 255, using 3", and it must appear exactly once.
    QCOMPARE(capture.count(QStringLiteral("unknown offline box id %1, using 3").arg(boxId)), 1);
    for (int i = 0; i < 3; ++i)
        offline.ActionTick();
    QCOMPARE(complete.at(0).at(0).value<UBYTE>(), UBYTE(3));
    QCOMPARE(hub.system->BoxInfo()->GetBoxId(), UBYTE(3));
    QCOMPARE(hub.system->SocketMaps().GetBoxId(), UBYTE(3));
    QVERIFY(LiveStateIs(*hub.system, *LoadTemplateShowScene(3)));
}

QTEST_GUILESS_MAIN(tst_QtBrio2OfflineDiscoveryObject)
#include "tst_qtbrio2offlinediscoveryobject.moc"
