/*
 * Plays scene manager requests against an offline session and checks both the stored scenes and
 * the answers that come back. A request goes out through mSender, is stored locally and then
 * passes along the responder chain, whose replies end up in mReplies. Setup therefore has to
 * install the recipient, the chain and the listeners before the first request. Slots, running
 * state and recorded replies are shared within one test, so later counts build on earlier sends.
 */
#include "mirror/scenes/SceneManagerRecipient.h"
#include "mirror/responders/SceneManagerResponder.h"
#include "mirror/responders/TZMessageResponder.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"

#include <QTest>

#include <cstring>
#include <memory>

namespace {

using tScenes = cSceneManagerRecipient;
using ProcessingTest::cRecorder;

// The scene number occupies bytes 3 and 4. A length above the default leaves room from byte 7 on,
// where a rename carries its text.
cBrioMessage Request(UBYTE param, UWORD scene, ULONG length = kParamMessageLength)
{
    cBrioMessage message(length, Ov_MT_PARAM);
    message.Clear();
    message[0] = DEST_SCENEMANAGER;
    message[1] = DEST_SCENEMANAGER;
    message[2] = param;
    message.WriteUWORD(3, scene);
    return message;
}

// A QByteArray lets QCOMPARE print both names when they differ.
QByteArray Name(const cScene& scene)
{
    return QByteArray::fromStdString(scene.GetName());
}

} // namespace

// Qt Test runs init before and cleanup after each test function and each data row, so no row sees
// slots stored by another.
class tst_SceneManagerResponder : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    // The responder gets a raw pointer to this scene while ownership stays here. Setup replaces
    // the old system before it replaces the template, so a chain never outlives the template it
    // was given.
    std::unique_ptr<cScene> mTemplate;
    // Points at the recipient installed in mSystem. It has to be fetched again whenever the system
    // is rebuilt, as Setup does.
    tScenes* mScenes = nullptr;
    std::unique_ptr<cRecorder> mSender;
    std::unique_ptr<cRecorder> mReplies;

    // Builds a session for one console model. The template name loads both the system and the
    // responder's own scene, and the tests pair it with the box id: TZS.DAT with 1, TZM.DAT with
    // 2, TZL.DAT with 3.
    void Setup(const char* templateName, UBYTE boxId)
    {
        mSystem = std::make_unique<cMirrorTestSystem>(templateName, boxId);
        mTemplate = std::make_unique<cScene>();
        QVERIFY(LoadSceneFromResource(mTemplate.get(), QString::fromLatin1(templateName)));
        mScenes = mSystem->Install<tScenes>(DEST_SCENEMANAGER);
        // The scene responder is added to this outer one, and the system is given the outer one
        // alone, so requests reach scene handling through it.
        auto* chain = new cTZMessageResponder;
        chain->AddResponder(new cSceneManagerResponder(mTemplate.get(), &mSystem->Maps()));
        mSystem->SetResponderChain(chain);
        mSender = std::make_unique<cRecorder>();
        mReplies = std::make_unique<cRecorder>();
        // These are the answers: 25 for store and rename, 26 for delete, 28 for the recalled
        // scene, 35 for the filter, 37 for status. Byte 3 of an answer can hold any scene number,
        // so listening on one channel would miss some of them.
        for (UBYTE param : {25, 26, 28, 35, 37})
            mSystem->AddToAllChannelInformList(mReplies.get(), DEST_SCENEMANAGER, param);
        // Recall and reset announce themselves through the registry instead, so their note needs
        // its own registration.
        mSystem->AddToInformList(mReplies.get(), DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
    }

    // As a local object sends it: stored locally, then shown to the responders.
    void Send(cBrioMessage message) { mSender->SendMessage(message); }

    // QList::last() must not be called on an empty list, so no reply is returned as an empty
    // array.
    QByteArray LastReply() const { return mReplies->messages.isEmpty() ? QByteArray() : mReplies->messages.last(); }

private Q_SLOTS:
    void init() { Setup("TZL.DAT", 3); }
    // The recorders go while the system whose lists they joined still exists. Also called in
    // mid-test to change the console model.
    void cleanup()
    {
        mReplies.reset();
        mSender.reset();
        mSystem.reset();
    }

    void storeIntoEmptySlot()
    {
        QVERIFY(!mScenes->GetScene(0)->IsValid());
        Send(Request(12, 0));
        const cScene& scene = *mScenes->GetScene(0);
        QVERIFY(scene.IsValid());
        // Default names count from one, so slot 0 becomes "Scene 1".
        QCOMPARE(Name(scene), QByteArray("Scene 1"));
        // The stored copy is marked 161 while the running state keeps 181. The two are therefore
        // not identical byte for byte, and the comparison below is limited to the channels.
        QCOMPARE(scene.State().stateMarker, ULONG(161));
        QCOMPARE(mSystem->State().stateMarker, ULONG(181));
        QVERIFY(scene.CheckImageCRC());
        QVERIFY(std::memcmp(scene.State().channels, mSystem->State().channels, sizeof scene.State().channels) == 0);
        // Building a second scene from the image bytes shows that the store updated the image as
        // well as the State() fields.
        cScene reread(scene.Image(), cScene::kImageSize);
        QVERIFY(reread.IsValid());
        QCOMPARE(Name(reread), QByteArray("Scene 1"));

        QCOMPARE(mReplies->count(), 1);
        const QByteArray reply = LastReply();
        QCOMPARE(reply.size(), 7);
        QCOMPARE(int(reply[1]), 2);
        QCOMPARE(int(reply[2]), 25);
        QCOMPARE(int(UBYTE(reply[3])), 0);
        // Byte 4 mixes flags with the upper bits of the scene number. 0x20 marks success, and 0x40
        // is set in store and rename answers even when they fail, so a successful store of scene 0
        // gives 0x60.
        QCOMPARE(int(UBYTE(reply[4])), 0x60);
        QCOMPARE(int(reply[5]) | int(reply[6]), 0);
    }

    void storeOverValidSceneKeepsNameAndFilter()
    {
        // The same reference is read after both stores, which works because a store writes into
        // the slot in place.
        cScene& scene = *mScenes->GetScene(10);
        Send(Request(12, 10));
        scene.Rename("Chorus");
        // Channel 3 is marked only in the scene and channel 9, below, only in the running state,
        // so the result tells which of the two filters survived the second store.
        scene.State().sceneFilter.SetChannelBit(3, SF_PEQ);
        scene.State().filterTail = 0x5A;
        mSystem->State().channels[2].name[0] = 'Q';
        mSystem->State().sceneFilter.SetChannelBit(9, SF_GATE);

        Send(Request(12, 10));
        QCOMPARE(Name(scene), QByteArray("Chorus"));
        QVERIFY(scene.State().sceneFilter.ChannelHas(3, SF_PEQ));
        QVERIFY(!scene.State().sceneFilter.ChannelHas(9, SF_GATE));
        QCOMPARE(int(scene.State().filterTail), 0x5A);
        QCOMPARE(int(scene.State().channels[2].name[0]), int('Q'));
        QCOMPARE(int(UBYTE(LastReply()[4])), 0x60);
    }

    void storeOutOfRange()
    {
        LogCapture cap;
        Send(Request(12, 0x1000 | 300)); // flags above the 12-bit index
        QCOMPARE(cap.count("StoreNv(300) No scene found"), 1);
        // 300 is 0x12C: 0x2C goes into byte 3 and the remaining 1 into the low bits of byte 4,
        // next to 0x40 but without the success bit 0x20.
        QCOMPARE(int(UBYTE(LastReply()[3])), 300 & 0xFF);
        QCOMPARE(int(UBYTE(LastReply()[4])), 0x40 | 0x01); // failure
    }

    void deleteScene_data()
    {
        QTest::addColumn<int>("scene");
        QTest::addColumn<int>("byte4");
        // Delete answers lack the 0x40 of a store. Scene 3 gives 0x20 alone; scene 400 is 0x190,
        // so byte 3 is 0x90 and byte 4 is a bare 1, meaning failure.
        QTest::newRow("stored scene") << 3 << 0x20;
        QTest::newRow("scene 400") << 400 << 0x01;
    }
    void deleteScene()
    {
        QFETCH(int, scene);
        QFETCH(int, byte4);
        // Scene 3 is stored in both rows, so the row for scene 400 also shows that a failed delete
        // leaves other slots alone.
        Send(Request(12, 3));
        Send(Request(23, UWORD(scene)));
        QCOMPARE(int(LastReply()[2]), 26);
        QCOMPARE(int(UBYTE(LastReply()[3])), scene & 0xFF);
        QCOMPARE(int(UBYTE(LastReply()[4])), byte4);
        QCOMPARE(mScenes->GetScene(3)->IsValid(), scene != 3);
    }

    void rename_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("three characters") << QByteArray("Abc", 3) << QByteArray("Abc");
        // The explicit length is needed because QByteArray would otherwise stop at the inner zero
        // and never send "cd".
        QTest::newRow("terminated early") << QByteArray("Ab\0cd", 5) << QByteArray("Ab");
        QTest::newRow("longer than 16") << QByteArray("0123456789ABCDEFGHIJ") << QByteArray("0123456789ABCDEF");
        QTest::newRow("no text") << QByteArray() << QByteArray();
    }
    void rename()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, name);
        cBrioMessage request = Request(24, 6, ULONG(7 + payload.size()));
        std::memcpy(request.GetData() + 7, payload.constData(), std::size_t(payload.size()));
        Send(request);
        const cScene& scene = *mScenes->GetScene(6);
        QVERIFY(scene.IsValid()); // an empty slot is stored first
        QCOMPARE(scene.State().stateMarker, ULONG(161));
        QCOMPARE(Name(scene), name);
        QVERIFY(scene.CheckImageCRC());
        // The name starts at byte 20 of the image. Only its own length is compared, so the row
        // without text compares nothing here.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(scene.Image()) + 20, name.size()), name);
        // Storing the empty slot first does not produce an answer of its own.
        QCOMPARE(mReplies->count(), 1);
        QCOMPARE(int(LastReply()[2]), 25);
        QCOMPARE(int(UBYTE(LastReply()[4])), 0x60);
    }

    void renameMissingScene()
    {
        LogCapture cap;
        cBrioMessage request = Request(24, 300, 10);
        Send(request);
        QCOMPARE(cap.count("PARAM_SCENEMANAGER_RENAME Scene == nullptr @ SceneNumber = 300"), 1);
        QCOMPARE(int(UBYTE(LastReply()[4])), 0x41);
    }

    void status()
    {
        Send(Request(36, 0));
        QCOMPARE(mReplies->count(), 1);
        QByteArray reply = LastReply();
        QCOMPARE(reply.size(), 11);
        QCOMPARE(int(reply[2]), 37);
        QCOMPARE(reply.mid(7, 4), QByteArray("\xFF\xFF\xFF\xFF", 4));
        QCOMPARE(mScenes->CurrentScene(), UWORD(0xFFFF));
        QCOMPARE(mScenes->StatusWord2(), UWORD(0xFFFF));

        Send(Request(12, 42));
        // Storing makes a scene the current one, so the later 17 wins over the higher 42.
        Send(Request(12, 17));
        Send(Request(36, 0));
        reply = LastReply();
        QCOMPARE(int(UBYTE(reply[7])), 17);
        QCOMPARE(int(UBYTE(reply[8])), 0);
        QCOMPARE(mScenes->CurrentScene(), UWORD(17));
    }

    void filterPull()
    {
        // No store comes before this, so the filter is served from a slot that was never stored.
        mScenes->GetScene(2)->State().sceneFilter.SetChannelBit(5, SF_MUTE);
        cBrioMessage request = Request(34, 0);
        request.WriteULONG(3, 0x00070002); // scene = the low 16 bits
        Send(request);
        QCOMPARE(mReplies->count(), 1);
        const QByteArray reply = LastReply();
        // Seven header bytes leave 1396 for the packed filter, which is unpacked from byte 7
        // below.
        QCOMPARE(reply.size(), 1403);
        QCOMPARE(int(reply[2]), 35);
        QCOMPARE(reply.mid(3, 4), QByteArray("\x02\x00\x00\x00", 4));
        sSceneFilter unpacked {};
        UnpackRecord(unpacked, reinterpret_cast<const UBYTE*>(reply.constData()) + 7);
        QVERIFY(unpacked.ChannelHas(5, SF_MUTE));

        LogCapture cap;
        request.WriteULONG(3, 300);
        Send(request);
        QCOMPARE(cap.count("PARAM_SCENEMANAGER_SCENEFILTER_PULL_REQUEST Scene == nullptr @ SceneNumber = 300"), 1);
        // A pull for a missing scene is logged and gets no answer, unlike store and rename, which
        // answer with a failure.
        QCOMPARE(mReplies->count(), 1);
    }

    void recall()
    {
        Send(Request(12, 1));
        const UBYTE name0 = mSystem->State().channels[0].name[0];
        mSystem->State().channels[0].name[0] = 'R';
        // Drops the answer to the store so that the counts below cover the recalls alone.
        mReplies->messages.clear();
        Send(Request(19, 1));
        QCOMPARE(mSystem->State().channels[0].name[0], name0);
        // The scene's own marker 161 must not be copied into the running state.
        QCOMPARE(mSystem->State().stateMarker, ULONG(181));
        // The NV-update note, then the recalled scene reported as the current scene.
        QCOMPARE(mReplies->count(), 2);
        QCOMPARE(mReplies->messages.first().left(7), QByteArray("\x00\x00\x13\x02\x00\x00\x00", 7));
        QCOMPARE(LastReply().size(), 7);
        // 0x1C is parameter 28, followed by scene 1 with its low byte first.
        QCOMPARE(LastReply().mid(1, 6), QByteArray("\x02\x1C\x01\x00\x00\x00", 6));
        QCOMPARE(mScenes->CurrentScene(), UWORD(1));

        // An empty or missing slot recalls nothing and is not reported as current, but
        // the NV-update note still goes out.
        mSystem->State().channels[0].name[0] = 'R';
        LogCapture cap;
        Send(Request(19, 5));
        Send(Request(19, 400));
        QCOMPARE(mSystem->State().channels[0].name[0], UBYTE('R'));
        // Two messages from the good recall plus one note for each of the two failed ones.
        QCOMPARE(mReplies->count(), 4);
        QCOMPARE(mScenes->CurrentScene(), UWORD(1));
    }

    // The reset takes the model of the running session: the request's spare field
    // is never filled, and would give every model the large console's layer banks.
    void resetUsesTheSessionModel_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<int>("boxId");
        QTest::addColumn<int>("bank1Strip0");
        QTest::newRow("TZ-S") << "TZS.DAT" << 1 << 16;
        QTest::newRow("TZ-M") << "TZM.DAT" << 2 << 24;
        QTest::newRow("TZ-L") << "TZL.DAT" << 3 << 32;
    }
    void resetUsesTheSessionModel()
    {
        QFETCH(QString, templateName);
        QFETCH(int, boxId);
        QFETCH(int, bank1Strip0);
        // init has already built a large console, which has to go before the row's model is set
        // up.
        cleanup();
        Setup(templateName.toLatin1().constData(), UBYTE(boxId));
        // Wiping the strip and naming a DCA ensure that the values checked later come from the
        // reset.
        mSystem->State().layerBanks[1].strips[0] = sNVLayerStrip {};
        mSystem->State().dcas[0].name[0] = 'D';
        cBrioMessage request = Request(29, 0);
        request.WriteULONG(3, 2); // not mode 1
        request.mSpare = 0;
        Send(request);
        const sNVLayerStrip& strip = mSystem->State().layerBanks[1].strips[0];
        QCOMPARE(strip.type, ULONG(1));
        QCOMPARE(int(strip.index), bank1Strip0);
        QCOMPARE(int(mSystem->State().dcas[0].name[0]), 0);
        QCOMPARE(LastReply().left(7), QByteArray("\x00\x00\x13\x02\x00\x00\x00", 7));
    }

    void onlineEverythingIsIgnored()
    {
        mSystem->SetOffline(false);
        const sNVData before = mSystem->State();
        // Ten bytes give the rename some text, so it is not ignored merely for being short.
        for (UBYTE param : {12, 19, 23, 24, 29, 34, 36})
            Send(Request(param, 0, 10));
        QCOMPARE(mReplies->count(), 0);
        QVERIFY(!mScenes->GetScene(0)->IsValid());
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof before) == 0);

        // A reply from the console (no sender) never reaches the responder either.
        mSystem->SetOffline(true);
        cBrioMessage fromConsole = Request(12, 0);
        mSystem->SendLocalMessage(fromConsole, nullptr);
        QVERIFY(!mScenes->GetScene(0)->IsValid());
    }
};

// Q_OBJECT in a source file needs its .moc included after the class, or the meta-object code has
// no class to refer to.
QTEST_GUILESS_MAIN(tst_SceneManagerResponder)
#include "tst_scenemanagerresponder.moc"
