/*
 * Builds the whole protocol system through its factory and checks what it starts with, how it
 * recalls shows and scenes, and how it routes registry messages. Recording recipients take the
 * place of the mixer, router or name recipient, and some subscribers on the inform lists write to
 * the same trail, so one comparison proves both the calls and their order. A fresh system is made
 * for every test and also becomes the global one. Messages enter through SendLocalMessage; recalls
 * are called directly with the system lock held. Refused input must not reach the live state, the
 * recorders or the subscribers.
 */
#include "core/protocol/BoxInfo.h"
#include "link/ProtocolSystemFactory.h"
#include "link/TZBrio2System.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "state/live/LiveState.h"
#include "state/scenes/Scene.h"
#include "state/scenes/SceneResource.h"
#include "state/sockets/SocketMaps.h"

#include "LogCapture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Records every message and NV update it is handed, with a shared order counter.
class cRecordingRecipient : public cRecipientBase
{
public:
    // The trail is borrowed and shared, so it must outlive the recorder; the updates belong to
    // this recorder alone.
    explicit cRecordingRecipient(std::vector<QString>* trail, QString name)
        : cRecipientBase(nullptr, 40, 128)
        , mTrail(trail)
        , mName(std::move(name))
    {}
    void EntrypointMessage(cBrioMessage& message, cBrioObject*) override
    {
        // Writes bytes 2 to 6 as numbers, with -1 for a byte past the end. The -1 also makes the
        // expression an int, so a byte is printed as a number and not as a character. A message
        // with id 7, bytes 3 and 5 and value 0 gives "names p7 3 5 0 0".
        mTrail->push_back(QStringLiteral("%1 p%2 %3 %4 %5 %6")
                              .arg(mName)
                              .arg(message.GetLength() > 2 ? message[2] : -1)
                              .arg(message.GetLength() > 3 ? message[3] : -1)
                              .arg(message.GetLength() > 4 ? message[4] : -1)
                              .arg(message.GetLength() > 5 ? message[5] : -1)
                              .arg(message.GetLength() > 6 ? message[6] : -1));
    }
    // An update carries its stage in byte 2 and a 32-bit reason from byte 3, so it needs 7 bytes.
    void NVUpdate(cBrioMessage& message) override { updates.push_back({message[2], message.ReadULONG(3)}); }
    std::vector<std::pair<int, ULONG>> updates;

private:
    std::vector<QString>* mTrail;
    QString mName;
};

// Lets a lambda stand on an inform list. The list is given a plain pointer to an object on the
// test's stack, so the test must remove it again before it returns.
class cSubscriber : public cBrioObject
{
public:
    explicit cSubscriber(std::function<void(cBrioMessage&)> onMessage)
        : cBrioObject(BRIO_OBJ_SCAN_NEVER)
        , mOnMessage(std::move(onMessage))
    {}
    void EntrypointMessage(cBrioMessage& message) override { mOnMessage(message); }

private:
    std::function<void(cBrioMessage&)> mOnMessage;
};

// The value fills bytes 5 and 6, so the length must be at least 7. Anything longer is marked as
// long form.
cBrioMessage param(UBYTE dest, UBYTE id, UBYTE b3, UBYTE b4, UWORD value = 0, ULONG length = 7)
{
    cBrioMessage message(length, Ov_MT_PARAM);
    message.Clear();
    message.mLongForm = length > 7;
    message[0] = message[1] = dest;
    message[2] = id;
    message[3] = b3;
    message[4] = b4;
    message.WriteUWORD(5, value);
    return message;
}

// A new object for each call, so a test may change its scene without touching another.
std::unique_ptr<cScene> templateScene(const char* name)
{
    auto scene = std::make_unique<cScene>();
    LoadSceneFromResource(scene.get(), QString::fromLatin1(name));
    return scene;
}

} // namespace

class tst_TZBrio2System : public QObject
{
    Q_OBJECT

    cTZBrio2System* mSystem = nullptr;
    std::vector<QString> mTrail;

private Q_SLOTS:
    void init()
    {
        mTrail.clear();
        mSystem = dynamic_cast<cTZBrio2System*>(CreateProtocolSystem());
        QVERIFY(mSystem);
        // Creating the system also installs it as the global one; cleanup() checks that deleting
        // it clears that pointer.
        QCOMPARE(GetBrioSystem(), static_cast<cBrioSystem*>(mSystem));
    }
    void cleanup()
    {
        delete mSystem;
        mSystem = nullptr;
        QCOMPARE(GetBrioSystem(), static_cast<cBrioSystem*>(nullptr));
    }

    void factoryStartsOnTheLargeTemplate()
    {
        QCOMPARE(mSystem->GetBoxId(), UBYTE(3));
        // The system is its own registry recipient, which is why the tests address DEST_REGISTRY
        // to reach it.
        QCOMPARE(mSystem->GetRecipient(DEST_REGISTRY), static_cast<cRecipientBase*>(mSystem));
        for (UBYTE destination : {DEST_MIXER_CONFIG, DEST_MIXER, DEST_ROUTER, DEST_PREAMP, DEST_PREMODEL, DEST_HPF_LPF,
                 DEST_GATE, DEST_INSERT, DEST_PEQ, DEST_GEQ, DEST_COMP, DEST_DELAY, DEST_MONITOR, DEST_AMM, DEST_FX,
                 DEST_DIAGNOSTICS, DEST_CHANNEL_METERS_MANAGER, DEST_RTA, DEST_TZDRIVE_STEREO, DEST_TZDRIVE_MULTITRACK,
                 DEST_TZVDRIVE_HOST, DEST_TZVDRIVE_USB, DEST_SOFTKEY, DEST_SOFTROTARY, DEST_SURF_OPTS,
                 DEST_TZCONTROL_SETUP, DEST_OMNIPORTMANAGER, DEST_PORTBPLUS, DEST_DIGITALSOCKET, DEST_SCENEMANAGER,
                 DEST_NAMECOLOUR, DEST_LAYER, DEST_MIDI, DEST_SHOWMANAGER, DEST_COPYPASTERESET, DEST_USERS,
                 DEST_SCENEFILTER, DEST_GANG_MANAGER, DEST_GUI, DEST_LIBRARYMANAGER})
            QVERIFY2(mSystem->IsRecipientPresent(destination), qPrintable(QString::number(destination)));
        QVERIFY(!mSystem->IsRecipientPresent(DEST_SURFACE));
        QVERIFY(!mSystem->IsRecipientPresent(200));
        QVERIFY(mSystem->ResponderChain());
        cNVData* live = mSystem->GetLiveState();
        QVERIFY(live);
        QCOMPARE(live->State().stateMarker, ULONG(181));
        auto tzl = templateScene("TZL.DAT");
        // Compares the raw bytes of the whole state, so a single field that differs from the
        // template fails.
        QVERIFY(std::memcmp(&live->State(), &tzl->State(), sizeof(sNVData)) == 0);
    }

    void factoryRegistersEachModelsDefaultShowScene()
    {
        auto* scenes = dynamic_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
        QVERIFY(scenes);
        const std::pair<int, const char*> models[] = {{7, "TZX.DAT"}, {1, "TZS.DAT"}, {2, "TZM.DAT"}, {3, "TZL.DAT"}};
        for (const auto& [boxId, file] : models) {
            const cScene* scene = scenes->GetDefaultShowScene(boxId);
            QVERIFY2(scene && scene->IsValid(), file);
            auto expected = templateScene(file);
            QVERIFY2(std::memcmp(scene->Image(), expected->Image(), cScene::kImageSize) == 0, file);
        }
        // Different pointers rule out one shared scene. Box id 4 has no template of its own here
        // and gets the very object of id 3.
        QVERIFY(scenes->GetDefaultShowScene(1) != scenes->GetDefaultShowScene(2));
        QCOMPARE(scenes->GetDefaultShowScene(4), scenes->GetDefaultShowScene(3));
    }

    void showRecallAnnouncesThreeStages_data()
    {
        QTest::addColumn<bool>("powerOn");
        QTest::newRow("with power-on") << true;
        QTest::newRow("without") << false;
    }
    void showRecallAnnouncesThreeStages()
    {
        QFETCH(bool, powerOn);
        auto* recorder = new cRecordingRecipient(&mTrail, QStringLiteral("mixer"));
        mSystem->SetRecipient(DEST_MIXER, recorder);
        auto scene = templateScene("TZM.DAT");
        // A value that differs from 181, so the last check shows that the recall does not take the
        // marker over from the show.
        scene->State().stateMarker = 7;
        cBrioSystemLocker lock;
        QVERIFY(mSystem->RecallShow(scene.get(), powerOn));
        std::vector<std::pair<int, ULONG>> expected;
        // Stage 0 belongs to power-on alone: with it the stages are 0, 1, 2, without it 1, 2.
        if (powerOn)
            expected.push_back({0, NV_UPDATE_POWERON});
        expected.push_back({1, NV_UPDATE_SHOW});
        expected.push_back({2, NV_UPDATE_SHOW});
        QCOMPARE(recorder->updates, expected);
        QCOMPARE(mSystem->GetLiveState()->State().stateMarker, ULONG(181));
    }

    void refusedShowsLeaveTheLiveStateAlone()
    {
        auto* recorder = new cRecordingRecipient(&mTrail, QStringLiteral("mixer"));
        mSystem->SetRecipient(DEST_MIXER, recorder);
        // A copy, not a reference, since the live state is compared with it after both attempts.
        const sNVData before = mSystem->GetLiveState()->State();

        auto scene = templateScene("TZM.DAT");
        std::vector<UBYTE> image(cScene::kImageSize);
        QVERIFY(scene->CopyImage(image.data(), image.size()));
        // XOR with a non-zero value changes the byte whatever it was, so the checksum no longer
        // fits the image.
        image[1000] ^= 0x5A;
        {
            LogCapture log;
            cBrioSystemLocker lock;
            QVERIFY(!mSystem->RecallShow(image.data(), image.size(), true));
            QCOMPARE(log.count(QStringLiteral("RecallShow CRC Fail!")), 1);
        }
        {
            // The damage above went into the byte copy and not into the scene object, so this
            // attempt fails for its version and not for the checksum.
            scene->State().version[1] = 7;
            LogCapture log;
            cBrioSystemLocker lock;
            QVERIFY(!mSystem->RecallShow(scene.get(), true));
            // The whole log is compared, so a checksum line beside these three would fail.
            const QString ruler(74, u'=');
            QCOMPARE(log.lines(),
                (QStringList {ruler,
                    QStringLiteral("cBrioSystem::RecallShow() INCOMPATIBLE SHOW VERSION!!!, "
                                   "SHOW NOT LOADED  "),
                    ruler}));
        }
        QVERIFY(recorder->updates.empty());
        QVERIFY(std::memcmp(&before, &mSystem->GetLiveState()->State(), sizeof before) == 0);
    }

    void sceneRecallAnnouncesStagesOneThenThree()
    {
        auto* recorder = new cRecordingRecipient(&mTrail, QStringLiteral("mixer"));
        mSystem->SetRecipient(DEST_MIXER, recorder);
        QSignalSpy failed(mSystem, &cTZBrio2System::sceneRecallFailedSignal);
        auto scene = templateScene("TZL.DAT");
        {
            cBrioSystemLocker lock;
            QVERIFY(mSystem->RecallScene(scene.get()));
        }
        // A scene skips stage 2, unlike a show.
        QCOMPARE(recorder->updates, (std::vector<std::pair<int, ULONG>> {{1, NV_UPDATE_SCENE}, {3, NV_UPDATE_SCENE}}));
        QCOMPARE(failed.count(), 0);

        recorder->updates.clear();
        // A default-constructed scene is not valid, so the recall must stop before any stage is
        // announced.
        cScene invalid;
        LogCapture log;
        {
            cBrioSystemLocker lock;
            QVERIFY(!mSystem->RecallScene(&invalid));
        }
        QVERIFY(recorder->updates.empty());
        QCOMPARE(log.count(QStringLiteral("RecallScene Scene->IsValid() -> false")), 1);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("Invalid Scene"));
    }

    void boxInfoGoesToTheSocketMapsFirst()
    {
        cBrioSystemLocker lock;
        // The first number is the box id and the next three make the version text: 1, 6, 1 gives
        // 1.6.1.
        mSystem->SetBoxInfo(1, 1, 6, 1, 1234, 0);
        QCOMPARE(mSystem->SocketMaps().GetBoxId(), UBYTE(1));
        QCOMPARE(mSystem->GetBoxId(), UBYTE(1));
        QCOMPARE(QString::fromStdString(mSystem->BoxInfo()->VersionText()), QStringLiteral("1.6.1"));
        // TZ-S has no local source 16.
        QVERIFY(!mSystem->SocketMaps().SourceIsValid(ROUTING_TYPE_SOURCE_LOCAL, 16));
    }

    void socketMapReplyInformsThenStoresThenNotesTheRouter()
    {
        mSystem->SetRecipient(DEST_ROUTER, new cRecordingRecipient(&mTrail, QStringLiteral("router")));
        // The port name is read while the subscriber runs. It still gives the old "Not Connected",
        // which proves that the inform comes before the maps are stored.
        cSubscriber subscriber([this](cBrioMessage&) {
            mTrail.push_back(
                QStringLiteral("inform, port %1").arg(QLatin1String(mSystem->SocketMaps().TrunxPortInfo().name)));
        });
        mSystem->AddToInformList(&subscriber, DEST_REGISTRY, cRegistryRecipient::REG_INFORM_SOCKET_MAPPER_REPLY);

        cBrioMessage reply(ULONG(kSocketMapSyncReplySize), Ov_MT_SOCKET_MAPPER_SYNC_REPLY);
        reply.mLongForm = 1;
        FillDefaultPortMaps(reply.GetData(), true);
        reply[kSyncTrunxPortType] = 3; // Velora
        reply[kSyncIOCardPresent] = 1;
        reply[kSyncIOCardType] = 42;
        reply[kSyncIOPortType] = 0;
        mSystem->SendLocalMessage(reply, nullptr);

        // The router gets two notes after the inform: parameter 19 starts with trunx type 3, and
        // parameter 20 holds card present 1, card type 42 and port type 0.
        QCOMPARE(mTrail,
            (std::vector<QString> {QStringLiteral("inform, port Not Connected"), QStringLiteral("router p19 3 1 0 0"),
                QStringLiteral("router p20 1 42 0 1")}));
        QCOMPARE(QLatin1String(mSystem->SocketMaps().TrunxPortInfo().name), QLatin1String("Velora"));
        QCOMPARE(QLatin1String(mSystem->SocketMaps().IOPortInfo().name), QLatin1String("MADI"));
        mSystem->RemoveFromInformList(&subscriber, DEST_REGISTRY, cRegistryRecipient::REG_INFORM_SOCKET_MAPPER_REPLY);
    }

    void libraryRecallBounds_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("applied");
        // Channel 121 and type 10 are the highest accepted. The other rows break one limit each,
        // so either check is tested by itself.
        QTest::newRow("last channel, last type") << 121 << 10 << true;
        QTest::newRow("channel 122") << 122 << 0 << false;
        QTest::newRow("type 11") << 0 << 11 << false;
    }

    // Each length is one byte short of what its message needs, the tightest case that must be
    // dropped.
    void shortConsolePayloadsAreDropped_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("line");
        QTest::newRow("library recall") << int(Ov_MT_PARAM) << int(PARAM_BASE_LIB_RECALL) << 394
                                        << QStringLiteral("library recall of 394 bytes, 395 needed");
        QTest::newRow("gang data") << int(Ov_MT_PARAM) << int(PARAM_BASE_GANG) << 642
                                   << QStringLiteral("gang data of 642 bytes, 643 needed");
        QTest::newRow("MIDI strips") << int(Ov_MT_MIDI_STRIP_SYNC_REPLY) << 0 << 927
                                     << QStringLiteral("MIDI strip reply of 927 bytes, 928 needed");
        QTest::newRow("users") << int(Ov_MT_USERS_SYNC_REPLY) << 0 << 719
                               << QStringLiteral("users reply of 719 bytes, 720 needed");
    }
    void shortConsolePayloadsAreDropped()
    {
        QFETCH(int, type);
        QFETCH(int, param);
        QFETCH(int, length);
        QFETCH(QString, line);
        int informed = 0;
        cSubscriber subscriber([&informed](cBrioMessage&) { ++informed; });
        // Parameter messages inform under their own id; other message types have an inform
        // parameter that the registry derives from the type.
        const UBYTE informParam
            = type == Ov_MT_PARAM ? UBYTE(param) : cRegistryRecipient::InformParamForType(UBYTE(type));
        mSystem->AddToInformList(&subscriber, DEST_REGISTRY, informParam);
        // The :: is needed because the fetched int param hides the helper function. The helper
        // builds a parameter message, so the type is replaced afterwards.
        cBrioMessage message = ::param(DEST_REGISTRY, UBYTE(param), 0, 0, 0, ULONG(length));
        message.mType = UBYTE(type);
        LogCapture log;
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(log.count(line), 1);
        // The size check has to come before the inform, or a subscriber could be handed a payload
        // that is too short to read.
        QCOMPARE(informed, 0);
        mSystem->RemoveFromInformList(&subscriber, DEST_REGISTRY, informParam);
    }
    void libraryRecallBounds()
    {
        QFETCH(int, channel);
        QFETCH(int, type);
        QFETCH(bool, applied);
        int informed = 0;
        cSubscriber subscriber([&informed](cBrioMessage&) { ++informed; });
        if (channel < 300)
            mSystem->AddToInformListAt(&subscriber, DEST_REGISTRY, PARAM_BASE_LIB_RECALL, UWORD(channel));
        LogCapture log;
        // With 512 bytes after the first 7 the message is long enough, so the channel and type
        // alone decide.
        cBrioMessage message = param(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, UBYTE(channel), UBYTE(type), 0, 7 + 512);
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(informed, applied ? 1 : 0);
        QCOMPARE(
            log.count(
                QStringLiteral("PARAM_BASE_LIB_RECALL - Invalid Lib Params Ch:%1 LibType:%2").arg(channel).arg(type)),
            applied ? 0 : 1);
        mSystem->RemoveFromInformListAt(&subscriber, DEST_REGISTRY, PARAM_BASE_LIB_RECALL, UWORD(channel));
    }

    void nameAndColourGoesToItsRecipientThenItsIndex()
    {
        mSystem->SetRecipient(DEST_NAMECOLOUR, new cRecordingRecipient(&mTrail, QStringLiteral("names")));
        cSubscriber atFive([this](cBrioMessage&) { mTrail.push_back(QStringLiteral("index 5")); });
        cSubscriber atThree([this](cBrioMessage&) { mTrail.push_back(QStringLiteral("index 3")); });
        mSystem->AddToInformListAt(&atFive, DEST_REGISTRY, PARAM_BASE_NAME_COLOUR, 5);
        mSystem->AddToInformListAt(&atThree, DEST_REGISTRY, PARAM_BASE_NAME_COLOUR, 3);
        // Byte 3 is 3 and byte 4 is 5. Subscribers at both indexes show that the list is chosen by
        // byte 4: index 5 is told, index 3 is not.
        cBrioMessage message = param(DEST_REGISTRY, PARAM_BASE_NAME_COLOUR, 3, 5);
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(mTrail, (std::vector<QString> {QStringLiteral("names p7 3 5 0 0"), QStringLiteral("index 5")}));
        mSystem->RemoveFromInformListAt(&atFive, DEST_REGISTRY, PARAM_BASE_NAME_COLOUR, 5);
        mSystem->RemoveFromInformListAt(&atThree, DEST_REGISTRY, PARAM_BASE_NAME_COLOUR, 3);
    }

    void sceneRecallFailureIsSignalled()
    {
        QSignalSpy spy(mSystem, &cTZBrio2System::sceneRecallFailedSignal);
        mSystem->RecallSceneResult(true, "Ok");
        QCOMPARE(spy.count(), 0);
        mSystem->RecallSceneResult(false, "Invalid Scene");
        // A null reason still signals, with an empty string.
        mSystem->RecallSceneResult(false, nullptr);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Invalid Scene"));
        QCOMPARE(spy.at(1).at(0).toString(), QString());
    }

    void unhandledTypesAreLoggedTwice()
    {
        LogCapture log;
        cBrioMessage discovery(0, Ov_MT_DISCOVERY);
        discovery.mLongForm = 1;
        mSystem->SendLocalMessage(discovery, nullptr);
        // The derived system logs first and the base class after it, and nothing else may be
        // logged.
        QCOMPARE(log.lines(),
            (QStringList {QStringLiteral("cTZBrio2System::SendUnhandledLocalMessage Unhandled "
                                         "Message.mType:1"),
                QStringLiteral("cBrioSystem::SendLocalMessage Unhandled Message.mType:1")}));
    }
};

// No GUI is needed, so a QCoreApplication runs the tests. The .moc include below is required
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_TZBrio2System)
#include "tst_tzbrio2system.moc"
