/*
 * Drives a scene manager recipient inside a mirror test system by building console messages byte
 * by byte and sending them locally. Each test then checks three results: the state the recipient
 * keeps, whether a probe on the parameter's inform list was called, and what was logged. These are
 * checked apart because they can differ: a message may change nothing and still inform, or be
 * dropped with a log line and inform nobody. The system is built anew before each test and each
 * data row, so tests share no state. The last tests also cover the show manager recipient.
 */
#include "mirror/scenes/SceneManagerRecipient.h"
#include "mirror/scenes/ShowManagerRecipient.h"
#include "state/scenes/SceneResource.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "Probe.h"

#include <QTest>

#include <array>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using tScenes = cSceneManagerRecipient;

// Builds a cleared message with bytes 0 to 2 filled in; the tests write the index and value into
// bytes 3 to 6 and any longer payload from byte 7. The long-form mark follows from the length
// asked for, so a message cut to 1000 bytes is still marked long and reaches the length checks
// meant for long messages.
cBrioMessage Message(UBYTE param, ULONG length = kParamMessageLength)
{
    cBrioMessage message(length, Ov_MT_PARAM);
    message.Clear();
    message.mLongForm = length > kParamMessageLength ? 1 : 0;
    message[0] = DEST_SCENEMANAGER;
    message[1] = DEST_SCENEMANAGER;
    message[2] = param;
    return message;
}

// A scene reference with the "held" flag (bit 5 of byte 4) as the console sends it.
cBrioMessage SceneMessage(UBYTE param, UWORD scene, UWORD value = 0, bool held = true)
{
    cBrioMessage message = Message(param);
    // The arguments are three one-bit flags, the scene index, then the value. The second flag is
    // the held bit; the packing test shows where the first and third land.
    tScenes::PackIndexAndFlags(0, held ? 1 : 0, 0, scene, value, message);
    return message;
}

// A whole reply is 5407 bytes: 7 of header plus 300 records of 18 bytes.
cBrioMessage CacheReply(ULONG length)
{
    return Message(tScenes::PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY, length);
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and, for tests with a _data
// function, around each row.
class tst_SceneManagerRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    // Points to the recipient installed in mSystem and is not deleted here. It is usable only
    // between init() and cleanup(), since the system goes first.
    tScenes* mScenes = nullptr;

    // Takes the message by value, so a test can go on using or changing its own copy after
    // sending.
    void Send(cBrioMessage message) { mSystem->SendLocalMessage(message, nullptr); }
    // Puts the recipient in summary mode, in which every scene is marked as data not held. Tests
    // that need a cache reply to reach the scenes call this first.
    void Summaries() { mScenes->SetSessionMode(false, false); }

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mScenes = mSystem->Install<tScenes>(DEST_SCENEMANAGER);
    }
    void cleanup() { mSystem.reset(); }

    // Index 260 is 0x0104, so byte 3 gets 0x04 and the low bits of byte 4 get 0x01. The first flag
    // is bit 6 and the third is bit 4, which makes byte 4 0x51; the second flag, bit 5, is 0 here.
    // The value follows as a word at byte 5.
    void packing()
    {
        cBrioMessage message = Message(49);
        tScenes::PackIndexAndFlags(1, 0, 1, 260, 0xBEEF, message);
        QCOMPARE(int(message[3]), 4);
        QCOMPARE(int(message[4]), 0x40 | 0x10 | 0x01);
        QCOMPARE(message.ReadUWORD(5), UWORD(0xBEEF));
        QCOMPARE(tScenes::SceneIndexOf(message), UWORD(260));
        QCOMPARE(QString::fromStdString(tScenes::SceneNumberText(12)), QStringLiteral("Scene 12"));
        QCOMPARE(QString::fromStdString(tScenes::SceneNumberText(-3)), QStringLiteral("Scene -3"));
    }

    void sessionModeMarksEveryScene()
    {
        // The slots are created empty and take memory only when given a scene.
        for (UWORD i = 0; i < tScenes::kScenes; ++i)
            QVERIFY(!mScenes->GetScene(i)->HoldsState() && !mScenes->GetScene(i)->HoldsImage());
        QVERIFY(!mScenes->IsSummaryMode());
        Summaries();
        QVERIFY(mScenes->IsSummaryMode());
        QVERIFY(mScenes->GetScene(0)->DataNotHeld());
        QVERIFY(mScenes->GetScene(299)->DataNotHeld());
        // Valid indexes run from 0 to 299; one past the end gives null, not a clamped scene.
        QVERIFY(!mScenes->GetScene(300));
        // With the second argument true the session holds whole scenes, so the mark must be taken
        // off again, up to the last scene.
        mScenes->SetSessionMode(false, true);
        QVERIFY(!mScenes->IsSummaryMode());
        QVERIFY(!mScenes->GetScene(299)->DataNotHeld());
    }

    // One byte less than the full 5407 must drop the reply as a whole. In a session with whole
    // scenes the reply is still accepted, but it only fills the cache and leaves the scenes alone.
    void cacheReply_data()
    {
        QTest::addColumn<bool>("summary");
        QTest::addColumn<uint>("length");
        QTest::addColumn<bool>("applied");
        QTest::newRow("exact, summaries") << true << 5407u << true;
        QTest::newRow("one byte short") << true << 5406u << false;
        QTest::newRow("whole scenes held") << false << 5407u << true;
    }
    // Each 18-byte record is a flags byte, 16 name bytes and a reserved byte, so record 2 starts
    // at byte 7 + 2 * 18 = 43. Bit 0 of the flags means valid and bit 3 means the scene has a
    // filter.
    void cacheReply()
    {
        QFETCH(bool, summary);
        QFETCH(uint, length);
        QFETCH(bool, applied);
        if (summary)
            Summaries();
        cBrioMessage reply = CacheReply(length);
        reply[7 + 2 * 18] = 0x09 | 0xF0; // valid, filter; bits 4 to 7 are not kept
        // The name fills all 16 bytes and has no terminator, so reading it back proves that the
        // name is bounded by its field and does not run into the reserved byte behind it.
        std::memcpy(reply.GetData() + 7 + 2 * 18 + 1, "Sixteen chars!!!", 16);
        // A value other than zero, to show that the reserved byte is stored as 0 whatever the
        // message holds.
        reply[7 + 2 * 18 + 17] = 0x55;
        reply[7 + 3 * 18] = 0x06; // carried bits only
        // The last record, to show that the loop over the records reaches scene 299.
        reply[7 + 299 * 18] = 0x01;
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_SCENEMANAGER, 33, 0);
        LogCapture cap;
        Send(reply);
        QCOMPARE(probe.received, applied ? 1 : 0);
        if (!applied) {
            QCOMPARE(cap.count("scene cache reply of 5406 bytes, 5407 needed: dropped"), 1);
            // A dropped reply leaves no trace: record 2 was complete in the message, yet its flags
            // stay 0.
            QCOMPARE(int(mScenes->GetSceneCache(2)->flags), 0);
            return;
        }
        QCOMPARE(cap.count(), 0);
        // 0xF9 was sent and 0x09 is kept. The cache is filled in both session modes; only the
        // scene info read below depends on the mode.
        QCOMPARE(int(mScenes->GetSceneCache(2)->flags), 0x09);
        QCOMPARE(int(mScenes->GetSceneCache(2)->reserved), 0);
        QCOMPARE(int(mScenes->GetSceneCache(3)->flags), 0x06);
        const tScenes::sSceneInfo two = mScenes->GetSceneInfo(2);
        const tScenes::sSceneInfo three = mScenes->GetSceneInfo(3);
        QCOMPARE(two.valid, summary);
        QCOMPARE(two.hasFilter, summary);
        QCOMPARE(QString::fromStdString(two.name), summary ? QStringLiteral("Sixteen chars!!!") : QString());
        QVERIFY(!three.valid);
        QVERIFY(!three.hasFilter);
        QCOMPARE(mScenes->GetSceneInfo(299).valid, summary);
        // Scene 2 is the lowest with the valid bit, as scene 3 carries only 0x06. 0xFFFF stands
        // for no valid scene.
        QCOMPARE(mScenes->FirstValidScene(), UWORD(summary ? 2 : 0xFFFF));
        // Summaries are flags and names: no slot takes a state or an image for them.
        for (UWORD i = 0; i < tScenes::kScenes; ++i)
            QVERIFY(!mScenes->GetScene(i)->HoldsState() && !mScenes->GetScene(i)->HoldsImage());
    }

    // Null arguments must be logged and must not be followed. The two counts are added, so the
    // test fixes only their sum.
    void populateChecksItsArguments()
    {
        LogCapture cap;
        tScenes::PopulateSceneFromSceneCache(nullptr, nullptr);
        QCOMPARE(cap.count("PopulateSceneFromSceneCache(") + cap.count("argument cannot be nullptr"), 2);
        cScene scene;
        tScenes::sSceneCache record;
        record.flags = 0x01;
        // This scene was never put in summary mode. That is logged as an unexpected state, but the
        // record is applied all the same and the scene ends up valid.
        tScenes::PopulateSceneFromSceneCache(&scene, &record);
        QCOMPARE(cap.count("PopulateSceneFromSceneCache OnlineIgnoreData in unexpected state:0"), 1);
        QVERIFY(scene.IsValid());
    }

    // Deleting a scene must also release every cue that points to it, or the cue list would refer
    // to a scene that is gone. Cues 0 and 7 use scene 5 and are set to 0xFFFF, the mark for no
    // scene; cue 3 uses scene 6 and must keep it.
    void deleteEmptiesItsCues()
    {
        Summaries();
        mScenes->GetScene(5)->SetValid(true);
        sNVCue* cues = mSystem->State().cues;
        cues[0].sceneIndex = 5;
        cues[3].sceneIndex = 6;
        cues[7].sceneIndex = 5;
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_SCENEMANAGER, 26, 0);
        Send(SceneMessage(26, 5));
        QCOMPARE(probe.received, 1);
        QVERIFY(!mScenes->GetScene(5)->IsValid());
        QCOMPARE(cues[0].sceneIndex, UWORD(0xFFFF));
        QCOMPARE(cues[7].sceneIndex, UWORD(0xFFFF));
        QCOMPARE(cues[3].sceneIndex, UWORD(6));

        // Without the flag, or out of range, nothing changes but the note is informed.
        mScenes->GetScene(6)->SetValid(true);
        Send(SceneMessage(26, 6, 0, false));
        Send(SceneMessage(26, 300));
        QCOMPARE(probe.received, 3);
        QVERIFY(mScenes->GetScene(6)->IsValid());
        QCOMPARE(cues[3].sceneIndex, UWORD(6));
    }

    // Parameter 25 comes in two sizes: with a full scene image from byte 7, or as a bare 7-byte
    // note. The image is copied from the live state, so the stored scene can be compared with that
    // state afterwards.
    void storedSceneImage()
    {
        Summaries();
        cBrioMessage stored = Message(25, kParamMessageLength + cScene::kImageSize);
        tScenes::PackIndexAndFlags(0, 1, 1, 7, 0, stored);
        QVERIFY(mSystem->Live().CopyImage(stored.GetData() + 7, cScene::kImageSize));
        stored[7 + 131068] ^= 0xFF; // no CRC check on this road
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_SCENEMANAGER, 25, 0);
        Send(stored);
        QCOMPARE(probe.received, 1);
        QVERIFY(mScenes->GetScene(7)->IsValid());
        QVERIFY(mScenes->GetScene(7)->HoldsImage());
        QCOMPARE(mScenes->GetScene(7)->State().mixerConfig.stereoGroups, mSystem->State().mixerConfig.stereoGroups);

        // A cut-off image is dropped whole; a bare note is only informed.
        LogCapture cap;
        // 1000 bytes is longer than a note but too short for an image. It is logged and informs
        // nobody, so the probe goes from 1 to 2 only through the bare note sent next, and scene 8
        // stays invalid.
        cBrioMessage cut = Message(25, 1000);
        tScenes::PackIndexAndFlags(0, 1, 1, 8, 0, cut);
        Send(cut);
        QCOMPARE(cap.count("stored scene image of 1000 bytes"), 1);
        Send(SceneMessage(25, 8));
        QCOMPARE(probe.received, 2);
        QVERIFY(!mScenes->GetScene(8)->IsValid());
    }

    // Covers crossfade times (49), the current scene (28) and the next scene and cue (27).
    void crossfadeAndStatusWords()
    {
        Send(SceneMessage(49, 260, 1234, false));
        QCOMPARE(mScenes->GetCrossFade(260), UWORD(1234));
        // 260 is 256 + 4, so a recipient that read only the low index byte would have written the
        // time to scene 4.
        QCOMPARE(mScenes->GetCrossFade(4), UWORD(0));
        QCOMPARE(mSystem->State().crossfadeTimes[260], UWORD(1234));

        // Only the low 12 bits are the scene index: 0x1105 & 0x0FFF is 0x105, or 261.
        cBrioMessage current = SceneMessage(28, 0x1105, 0, false); // flags above bit 11
        Send(current);
        QCOMPARE(mScenes->CurrentScene(), UWORD(0x105));

        cBrioMessage next = Message(27);
        next.WriteUWORD(3, 17);
        next.WriteUWORD(5, 42);
        Send(next);
        QCOMPARE(mScenes->NextScene(), UWORD(17));
        QCOMPARE(mScenes->NextCue(), UWORD(42));
        // Parameter 27 carries two words, but the value read back is the scene alone, 17, without
        // the cue.
        QCOMPARE(mScenes->GetNVValueForParam(0, 0, 27, nullptr), ULONG(17));
    }

    // The reply holds up to four words from byte 7: 15 bytes carry four, 11 carry two, and 8 end
    // in the middle of the first, so nothing is read.
    void statusReply_data()
    {
        QTest::addColumn<uint>("length");
        QTest::addColumn<bool>("informed");
        QTest::addColumn<int>("wordsRead");
        QTest::newRow("whole") << 15u << true << 4;
        QTest::newRow("offline form") << 11u << true << 2;
        QTest::newRow("half a word") << 8u << false << 0;
    }
    // First gives the current scene, next scene and next cue known values, so that a word the
    // reply does not carry can be seen to keep its old one.
    void statusReply()
    {
        QFETCH(uint, length);
        QFETCH(bool, informed);
        QFETCH(int, wordsRead);
        Send(SceneMessage(28, 9, 0, false));
        cBrioMessage next = Message(27);
        next.WriteUWORD(3, 8);
        next.WriteUWORD(5, 7);
        Send(next);

        cBrioMessage reply = Message(37, 15);
        for (ULONG w = 0; w < 4; ++w)
            reply.WriteUWORD(7 + 2 * w, UWORD(100 + w));
        // All four words are written before the length is cut, so the buffer may still hold 102
        // and 103 past the end of an 11-byte message. Reading them would show up as a changed next
        // scene and cue.
        reply.SetLength(length);
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_SCENEMANAGER, 37, 0);
        Send(reply);
        QCOMPARE(probe.received, informed ? 1 : 0);
        const UWORD words[4]
            = {mScenes->CurrentScene(), mScenes->StatusWord2(), mScenes->NextScene(), mScenes->NextCue()};
        const UWORD before[4] = {9, 0, 8, 7};
        for (int w = 0; w < 4; ++w)
            QCOMPARE(words[w], w < wordsRead ? UWORD(100 + w) : before[w]);
    }

    void switches_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("bit");
        QTest::newRow("cue list active") << 38 << 5;
        QTest::newRow("auto increment") << 50 << 6;
    }
    // Each switch is one bit of the same settings byte. Comparing the whole byte with 1 << bit
    // also proves that the neighbouring bits are left alone: 0x20 for parameter 38, 0x40 for 50.
    void switches()
    {
        QFETCH(int, param);
        QFETCH(int, bit);
        UBYTE& flags = mSystem->State().systemSettings.flags11;
        flags = 0;
        cBrioMessage on = Message(UBYTE(param));
        // A value other than 0 or 1 turns the switch on, and it reads back as 1, not as 0x0101.
        // The cleared message sent later carries 0 and turns it off.
        on.WriteULONG(3, 0x0101);
        Send(on);
        QCOMPARE(int(flags), 1 << bit);
        QCOMPARE(mScenes->GetNVValueForParam(0, 0, UBYTE(param), nullptr), ULONG(1));
        Send(Message(UBYTE(param)));
        QCOMPARE(int(flags), 0);
    }

    // Takes the cue list through add, renumber, remove, full replacement and clear, mostly on cue
    // 299, the last one. Each step starts from the state left by the one before.
    void cueList()
    {
        sNVCue* cues = mSystem->State().cues;
        cBrioMessage added = Message(41, 11);
        added.WriteUWORD(3, 12);
        added.WriteUWORD(5, 299);
        // The low half is the cue's value and the high half its number: 0x00050001 gives value 1
        // and number 5.
        added.WriteULONG(7, 0x00050001);
        Send(added);
        QCOMPARE(cues[299].value, UWORD(1));
        QCOMPARE(cues[299].cueNumber, UWORD(5));
        QCOMPARE(cues[299].sceneIndex, UWORD(12));
        QCOMPARE(mScenes->GetCue(299).sceneIndex, UWORD(12));

        // Here the cue index is a ULONG at byte 3, not the word at byte 5 that the add message
        // uses. Only the scene is known to be untouched: it stays 12 while the number becomes 9.
        cBrioMessage number = Message(46, 11);
        number.WriteULONG(3, 299);
        number.WriteULONG(7, 0x00090002);
        Send(number);
        QCOMPARE(cues[299].cueNumber, UWORD(9));
        QCOMPARE(cues[299].sceneIndex, UWORD(12));

        cBrioMessage removed = Message(42);
        removed.WriteUWORD(3, 299);
        Send(removed);
        QCOMPARE(cues[299].sceneIndex, UWORD(0xFFFF));

        // 7 bytes of header plus 300 records of 8 bytes make 2407. In a record, value and number
        // share the first four bytes, the scene index follows, and the last two bytes are
        // reserved; they are sent as 0xAAAA and must be stored as 0.
        cBrioMessage list = Message(48, 2407);
        for (ULONG i = 0; i < 300; ++i) {
            list.WriteULONG(7 + 8 * i, i << 16);
            list.WriteUWORD(7 + 8 * i + 4, UWORD(i));
            list.WriteUWORD(7 + 8 * i + 6, 0xAAAA);
        }
        Send(list);
        QCOMPARE(cues[123].cueNumber, UWORD(123));
        QCOMPARE(cues[123].sceneIndex, UWORD(123));
        QCOMPARE(cues[123].reserved[0], UBYTE(0));

        // Clearing the list only unlinks the scenes; the cue numbers from the full list remain, so
        // cue 299 still has number 299.
        Send(Message(43));
        QCOMPARE(cues[0].sceneIndex, UWORD(0xFFFF));
        QCOMPARE(cues[299].sceneIndex, UWORD(0xFFFF));
        QCOMPARE(cues[299].cueNumber, UWORD(299));
    }

    // Short or out-of-range messages never reach past the message nor the 300 cues or
    // scenes; the state stays as it was.
    void badInput_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<uint>("length");
        QTest::addColumn<uint>("at3"); // ULONG at bytes 3 to 6
        QTest::addColumn<bool>("informed");
        QTest::addColumn<QString>("log");
        QTest::newRow("cue added, short form")
            << 41 << 7u << 0x00030001u << true << "PARAM_SCENEMANAGER_CUELIST_ADDED - Expected More Data";
        QTest::newRow("cue added, cut") << 41 << 10u << 0x00030001u << true << "Expected More Data";
        QTest::newRow("cue added, cue 300") << 41 << 11u << 0x012C0001u << true << "";
        QTest::newRow("cue removed, cue 300") << 42 << 7u << 300u << true << "";
        QTest::newRow("cue number, cut") << 46 << 10u << 1u << false << "cue number of 10 bytes, 11 needed";
        QTest::newRow("cue number, cue 300") << 46 << 11u << 300u << true << "";
        QTest::newRow("cue list, cut") << 48 << 2406u << 0u << false << "cue list of 2406 bytes, 2407 needed";
        QTest::newRow("filter, cut") << 35 << 1402u << 1u << false << "scene filter of 1402 bytes, 1403 needed";
        // Informs nobody: the inform index is the scene, and there are 300 lists.
        QTest::newRow("filter, scene 300") << 35 << 1403u << 300u << false << "param:35 index:300 out of range";
        QTest::newRow("scene data, cut") << 3 << 1000u << 0u << false << "scene data of 1000 bytes";
        QTest::newRow("mixer configuration, cut") << 10 << 1000u << 0u << false << "mixer configuration scene of 1000";
        QTest::newRow("crossfade, scene 300") << 49 << 7u << 0xFFFF012Cu << true << "";
    }
    // Fills everything from byte 7 with 0xFF, so that a write that gets through is likely to
    // change the state, then compares the state byte for byte with a copy taken before sending.
    void badInput()
    {
        QFETCH(int, param);
        QFETCH(uint, length);
        QFETCH(uint, at3);
        QFETCH(bool, informed);
        QFETCH(QString, log);
        cBrioMessage message = Message(UBYTE(param), length);
        message.WriteULONG(3, at3);
        for (ULONG i = 7; i < length; ++i)
            message[i] = 0xFF;
        const sNVData before = mSystem->State();
        // The filter belongs to the scene and is compared apart from the system state. Scene 1 is
        // the one the cut filter row names.
        const sSceneFilter filter = mScenes->GetScene(1)->State().sceneFilter;
        cProbe probe;
        // Registers the probe for every inform index of the parameter, so that a row expecting no
        // call cannot pass merely because another index was informed.
        mSystem->AddToAllChannelInformList(&probe, DEST_SCENEMANAGER, UBYTE(param));
        LogCapture cap;
        Send(message);
        QCOMPARE(probe.received, informed ? 1 : 0);
        if (!log.isEmpty())
            QCOMPARE(cap.count(log), 1);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof before) == 0);
        QVERIFY(std::memcmp(&filter, &mScenes->GetScene(1)->State().sceneFilter, sizeof filter) == 0);
    }

    // For parameter 35 the scene index is also the inform index, so a listener on scene 4 is
    // called and one on scene 0 is not. The same reply stores the filter and makes the scene info
    // report one.
    void filterReplyAndInformIndex()
    {
        cBrioMessage reply = Message(35, 1403);
        reply.WriteULONG(3, 4);
        reply[7] = 0x01; // channel 0, the name bit
        cProbe byScene;
        cProbe other;
        mSystem->AddToInformListAt(&byScene, DEST_SCENEMANAGER, 35, 4);
        mSystem->AddToInformListAt(&other, DEST_SCENEMANAGER, 35, 0);
        Send(reply);
        QCOMPARE(byScene.received, 1);
        QCOMPARE(other.received, 0);
        QVERIFY(mScenes->GetScene(4)->State().sceneFilter.ChannelHas(0, SF_NAME));
        QVERIFY(mScenes->GetSceneInfo(4).hasFilter);

        cBrioMessage request = Message(34);
        request.WriteUWORD(3, 4);
        Send(request);
        QCOMPARE(byScene.received, 1); // parameter 34 has a list of its own
    }

    // A full image on parameter 10 is announced through the list of parameter 2; listeners on 10
    // itself hear nothing.
    void mixerConfigurationScene()
    {
        cBrioMessage scene = Message(10, kParamMessageLength + cScene::kImageSize);
        QVERIFY(mSystem->Live().CopyImage(scene.GetData() + 7, cScene::kImageSize));
        // Byte 3 is not taken as an inform index here: the note still reaches index 0.
        scene[3] = 0x77;
        cProbe note;
        cProbe own;
        mSystem->AddToInformListAt(&note, DEST_SCENEMANAGER, 2, 0);
        mSystem->AddToInformListAt(&own, DEST_SCENEMANAGER, 10, 0);
        Send(scene);
        QCOMPARE(note.received, 1);
        QCOMPARE(own.received, 0);
    }

    // Ids 0 and 5 resolve to the scene loaded for id 3, while id 7 gives null even with scenes
    // loaded. Id 2 gives null until a load is tried for it.
    void defaultShowScenes()
    {
        QVERIFY(!mScenes->GetDefaultShowScene(3));
        QVERIFY(mScenes->LoadDefaultShowScene("TZS.DAT", 1));
        QVERIFY(mScenes->LoadDefaultShowScene("TZL.DAT", 3));
        cScene* large = mScenes->GetDefaultShowScene(3);
        QVERIFY(large && large->IsValid());
        QCOMPARE(mScenes->GetDefaultShowScene(5), large);
        QCOMPARE(mScenes->GetDefaultShowScene(0), large);
        QVERIFY(mScenes->GetDefaultShowScene(1) != large);
        QVERIFY(!mScenes->GetDefaultShowScene(2));
        QVERIFY(!mScenes->GetDefaultShowScene(7));

        LogCapture cap;
        QVERIFY(!mScenes->LoadDefaultShowScene("NOPE.DAT", 2));
        // A failed load still leaves a scene for the id, so a caller must test IsValid() as well
        // as the pointer.
        QVERIFY(mScenes->GetDefaultShowScene(2) && !mScenes->GetDefaultShowScene(2)->IsValid());

        // Works on a copy, so the mark does not touch the default scene. The show scene must keep
        // both the valid state and the mark.
        cScene show = *large;
        show.SetDataNotHeld(true);
        mScenes->SetShowScene(show);
        QVERIFY(mScenes->GetShowScene().IsValid());
        QVERIFY(mScenes->GetShowScene().DataNotHeld());
    }

    // Registering only notes the file for an id; the first request loads it, and later requests
    // return the same object.
    void registeredDefaultShowScenesLoadWhenFirstAskedFor()
    {
        LogCapture cap;
        mScenes->RegisterDefaultShowScene("TZS.DAT", 1);
        mScenes->RegisterDefaultShowScene("NOPE.DAT", 2);
        mScenes->RegisterDefaultShowScene("TZL.DAT", 3);
        QCOMPARE(cap.count(), 0); // nothing read yet

        // Loads the same file without the manager, as a reference for the image comparison below.
        cScene expected;
        QVERIFY(LoadSceneFromResource(&expected, QStringLiteral("TZS.DAT")));
        cScene* small = mScenes->GetDefaultShowScene(1);
        QVERIFY(small && small->IsValid());
        QVERIFY(std::memcmp(small->Image(), expected.Image(), cScene::kImageSize) == 0);
        QCOMPARE(mScenes->GetDefaultShowScene(1), small);
        // An id that falls back to 3 must also trigger the load registered for 3 and end at the
        // same object.
        QCOMPARE(mScenes->GetDefaultShowScene(9), mScenes->GetDefaultShowScene(3));
        QVERIFY(mScenes->GetDefaultShowScene(3)->IsValid());
        QVERIFY(!mScenes->GetDefaultShowScene(7));
        QCOMPARE(cap.count(), 0);

        // A missing file is logged once, when first asked for, and kept as an invalid scene.
        cScene* missing = mScenes->GetDefaultShowScene(2);
        QVERIFY(missing && !missing->IsValid());
        QCOMPARE(mScenes->GetDefaultShowScene(2), missing);
        QCOMPARE(cap.count("NOPE.DAT"), 1);

        // A scene set later for the id replaces the registered one.
        auto* own = new cScene(expected);
        mScenes->SetDefaultShowScene(own, 1);
        // The manager returns the very pointer it was given, not a copy.
        QCOMPARE(mScenes->GetDefaultShowScene(1), own);
    }

    // Four threads ask for a scene not yet loaded. Equal pointers show that they all end up with
    // one object, even when the first requests overlap.
    void registeredDefaultShowSceneLoadsOnceForThreadsAskingTogether()
    {
        mScenes->RegisterDefaultShowScene("TZM.DAT", 2);
        std::array<cScene*, 4> seen {};
        std::vector<std::thread> threads;
        // Each thread writes its own array element, so the results need no lock; they are read
        // only after every join.
        for (cScene*& scene : seen)
            threads.emplace_back([this, &scene] { scene = mScenes->GetDefaultShowScene(2); });
        for (std::thread& thread : threads)
            thread.join();
        QVERIFY(seen[0] && seen[0]->IsValid());
        for (cScene* scene : seen)
            QCOMPARE(scene, seen[0]);
    }

    // A mask has one bit per parameter, 32 bytes for 256 of them: parameter p is bit p % 8 of byte
    // p / 8. Byte 4 with 0x02 is therefore 4 * 8 + 1 = 33, the scene cache reply, and the only one
    // set when the last argument is true.
    void syncMasks()
    {
        UBYTE row[32] = {};
        mScenes->GetSyncParamMask(row, sizeof row, true);
        for (int i = 0; i < 32; ++i)
            QCOMPARE(int(row[i]), i == 4 ? 0x02 : 0);
        mScenes->GetSyncParamMask(row, sizeof row, false);
        QCOMPARE(int(row[31]), 0xFF);

        auto* shows = mSystem->Install<cShowManagerRecipient>(DEST_SHOWMANAGER);
        UBYTE showRow[32] = {};
        shows->GetSyncParamMask(showRow, sizeof showRow, false);
        QCOMPARE(int(showRow[1]), 0);
        shows->GetSyncParamMask(showRow, sizeof showRow, true);
        // 13; 20, 22; 24, 26, 28, 30; 32
        QCOMPARE(int(showRow[1]), 0x20);
        QCOMPARE(int(showRow[2]), 0x50);
        QCOMPARE(int(showRow[3]), 0x55);
        QCOMPARE(int(showRow[4]), 0x01);
    }

    // The message carries 9 in byte 3, yet the listener at index 0 is called, so that byte does
    // not choose the list here. Reading a value back ends in the base class, which logs and
    // returns 0.
    void showManagerInformsEverything()
    {
        mSystem->Install<cShowManagerRecipient>(DEST_SHOWMANAGER);
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_SHOWMANAGER, 22, 0);
        cBrioMessage message(kParamMessageLength, Ov_MT_PARAM);
        message.Clear();
        message[1] = DEST_SHOWMANAGER;
        message[2] = 22;
        message[3] = 9;
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(probe.received, 1);
        LogCapture cap;
        QCOMPARE(mSystem->GetRecipient(DEST_SHOWMANAGER)->GetNVValueForParam(0, 0, 22, nullptr), ULONG(0));
        QCOMPARE(cap.count("Subclass needs to override cRecipientBase::GetNVValueForParam"), 1);
    }
};

// Runs without a GUI application. The moc output is included below because the Q_OBJECT class is
// defined in this .cpp and must be known before its meta-object code is compiled.
QTEST_GUILESS_MAIN(tst_SceneManagerRecipient)
#include "tst_scenemanagerrecipient.moc"
