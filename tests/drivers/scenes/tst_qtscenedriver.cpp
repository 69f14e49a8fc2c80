/*
 * Runs the scene driver against a hub with a scene cache and an offline responder, and checks both
 * directions: commands become wire bytes at a tick, and messages the hub receives become Qt
 * signals. Most tests call Tick by hand, so a reply is there when Tick returns; the round-trip
 * test starts the hub's threads and has to wait for its signals. The hub is shared by the tests
 * and keeps its state, so init puts it back offline, empties the slots and clears the link before
 * it makes a driver.
 */
#include "DispatchLocked.h"
#include "LogCapture.h"
#include "SceneTestHub.h"

#include "core/protocol/ParamRequests.h"
#include "drivers/scenes/QtSceneDriver.h"
#include "state/live/CPRType.h"

#include <QSignalSpy>
#include <QThread>

#include <functional>
#include <memory>

namespace {
using tCommand = std::function<void(cQtSceneDriver&)>;
constexpr UBYTE kScenes = DEST_SCENEMANAGER;
} // namespace

// A QTest data column stores its values by meta type, so the std::function has to be declared as
// one. The macro has to stand at global scope, ahead of the first use in addColumn and QFETCH.
Q_DECLARE_METATYPE(tCommand)

class tst_QtSceneDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One hub for every test (its 300 cached scenes are costly to build); each test
    // starts offline with empty slots, no current or next scene and a new driver.
    void initTestCase() { mHub = std::make_unique<cSceneTestHub>(); }
    void cleanupTestCase() { mHub.reset(); }
    void init()
    {
        {
            cBrioSystemLocker lock;
            mHub->SetOffline(true);
            mHub->BroadcastSessionMode();
            for (UWORD i = 0; i < cSceneManagerRecipient::kScenes; ++i)
                mHub->Scene(i)->SetValid(false);
        }
        // Both messages go in before the link is cleared and before the new driver exists, so
        // neither their traffic nor their notices can show up in a test's counts.
        mHub->Receive(ProcessingTest::ParamMessage(kScenes, 27, 0, 0, 0));
        mHub->Receive(ProcessingTest::ParamMessage(kScenes, 28, 0, 0, 0));
        mHub->link.Clear();
        cBrioSystemLocker lock;
        mDriver = std::make_unique<cQtSceneDriver>();
    }
    void cleanup()
    {
        // The driver is destroyed under the system lock, just as init creates it under the lock.
        cBrioSystemLocker lock;
        mDriver.reset();
    }

    // What each command puts on the wire, seen with a console connected.
    void commandLayouts_data()
    {
        QTest::addColumn<tCommand>("command");
        QTest::addColumn<QByteArray>("sent");
        // Taking the command as tCommand turns each lambda into the column's type. Streamed
        // directly, a lambda would have a type of its own and QTest would reject the row.
        auto row = [](const char* name, tCommand command, QByteArray sent) { QTest::newRow(name) << command << sent; };
        row(
            "store 5", [](cQtSceneDriver& d) { d.StoreScene(5); }, Bytes({2, 2, 12, 5, 0x20, 0, 0}));
        // A scene index is split over two bytes: the low eight bits in byte 3, the rest in the low
        // half of byte 4, whose upper half holds flags. 260 is 0x104, so byte 3 is 4 and byte 4 is
        // 0x20 | 1 = 0x21.
        row(
            "recall specific 260", [](cQtSceneDriver& d) { d.RecallSpecificScene(260); },
            Bytes({2, 2, 16, 4, 0x21, 0, 0}));
        // Auto adds bit 0x10 to the flags: 0x30 here against 0x20 in the next row.
        row(
            "recall 12 auto", [](cQtSceneDriver& d) { d.RecallScene(12, true); }, Bytes({2, 2, 19, 0x0C, 0x30, 0, 0}));
        row(
            "recall 12", [](cQtSceneDriver& d) { d.RecallScene(12, false); }, Bytes({2, 2, 19, 0x0C, 0x20, 0, 0}));
        row(
            "delete 299", [](cQtSceneDriver& d) { d.DeleteScene(299); }, Bytes({2, 2, 23, 0x2B, 0x21, 0, 0}));
        // 299 is 0x12B, which gives 0x2B and a low half of 1, here under flag 0x40. The time
        // follows low byte first: 500 is 0x01F4, sent as F4 01.
        row(
            "crossfade 299", [](cQtSceneDriver& d) { d.SetCrossFade(299, 500); },
            Bytes({2, 2, 49, 0x2B, 0x41, 0xF4, 0x01}));
        row(
            "cue list on", [](cQtSceneDriver& d) { d.SetCueListActive(1); }, Bytes({2, 2, 38, 1, 0, 0, 0}));
        // Cue messages carry plain 16-bit words, low byte first, with no flags packed in: 0x0102
        // goes out as 2, 1 and 0x0304 as 4, 3.
        row(
            "insert cue", [](cQtSceneDriver& d) { d.InsertCue(0x0102, 0x0304); }, Bytes({2, 2, 39, 2, 1, 4, 3}));
        // 0xFFFF passes through unchanged here, while the scene commands refuse it as an index.
        row(
            "add cue none", [](cQtSceneDriver& d) { d.AddCue(0xFFFF); }, Bytes({2, 2, 40, 0xFF, 0xFF, 0, 0}));
        row(
            "remove cue", [](cQtSceneDriver& d) { d.RemoveCue(7); }, Bytes({2, 2, 42, 7, 0, 0, 0}));
        row(
            "remove all", [](cQtSceneDriver& d) { d.RemoveAllCues(); }, Bytes({2, 2, 43, 0, 0, 0, 0}));
        row(
            "up", [](cQtSceneDriver& d) { d.MoveCueUp(3); }, Bytes({2, 2, 44, 3, 0, 0, 0}));
        row(
            "down", [](cQtSceneDriver& d) { d.MoveCueDown(3); }, Bytes({2, 2, 45, 3, 0, 0, 0}));
        // The longest cue message, 15 bytes: two 16-bit cue numbers after the three leading bytes,
        // then two 32-bit values, low byte first.
        row(
            "renumber", [](cQtSceneDriver& d) { d.RenumberCueRange(1, 9, 0x01020304, 50); },
            Bytes({2, 2, 47, 1, 0, 9, 0, 4, 3, 2, 1, 50, 0, 0, 0}));
        row(
            "auto increment", [](cQtSceneDriver& d) { d.SetAutoIncrement(1); }, Bytes({2, 2, 50, 1, 0, 0, 0}));
    }
    void commandLayouts()
    {
        QFETCH(tCommand, command);
        QFETCH(QByteArray, sent);
        mHub->GoOnline();
        command(*mDriver);
        QVERIFY(mHub->link.Sent().isEmpty()); // queued until the tick
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {sent});
    }

    // The scene reference has 12 bits: 4101 would become scene 5. Refused instead.
    void sceneIndicesFromThreeHundredAreRefused_data()
    {
        QTest::addColumn<tCommand>("command");
        QTest::addColumn<QString>("line");
        // 4101 is 0x1005, and its low 12 bits are 5. Scene 5 is stored by the test, so a shortened
        // index would hit a real scene.
        QTest::newRow("store") << tCommand([](cQtSceneDriver& d) { d.StoreScene(4101); })
                               << "cQtSceneDriver::StoreScene - scene index 4101 out of range: not sent";
        // 300 is the first index past the cache, whose last scene is 299.
        QTest::newRow("recall") << tCommand([](cQtSceneDriver& d) { d.RecallScene(300, true); })
                                << "cQtSceneDriver::RecallScene - scene index 300 out of range: not sent";
        QTest::newRow("specific") << tCommand([](cQtSceneDriver& d) { d.RecallSpecificScene(0xFFFF); })
                                  << "cQtSceneDriver::RecallSpecificScene - scene index 65535 out of range: not sent";
        QTest::newRow("delete") << tCommand([](cQtSceneDriver& d) { d.DeleteScene(4101); })
                                << "cQtSceneDriver::DeleteScene - scene index 4101 out of range: not sent";
        QTest::newRow("rename") << tCommand([](cQtSceneDriver& d) { d.RenameScene(QStringLiteral("x"), 300); })
                                << "cQtSceneDriver::RenameScene - scene index 300 out of range: not sent";
        // 4396 is 4096 + 300, so even its low 12 bits lie just past the last scene.
        QTest::newRow("crossfade") << tCommand([](cQtSceneDriver& d) { d.SetCrossFade(4396, 10); })
                                   << "cQtSceneDriver::SetCrossFade - scene index 4396 out of range: not sent";
    }
    void sceneIndicesFromThreeHundredAreRefused()
    {
        QFETCH(tCommand, command);
        QFETCH(QString, line);
        mHub->StoreOffline(5);
        mHub->StoreOffline(100);
        LogCapture log;
        command(*mDriver);
        mHub->Tick();
        // Comparing the whole list also proves that the refusal is logged once and that nothing
        // else is logged.
        QCOMPARE(log.lines(), QStringList {line});
        QVERIFY(mHub->link.Sent().isEmpty());
        // A delete of 4101 cut to 12 bits would have emptied this slot.
        QVERIFY(mHub->Scene(5)->IsValid());
        QVERIFY(mHub->Scene(100)->IsValid());
    }

    void renameSendsAtMostSixteenLatin1Bytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("field"); // bytes 7 to 23
        // The field is 17 bytes wide: at most 16 characters and a closing zero. Q to T are
        // dropped.
        QTest::newRow("20 characters") << QStringLiteral("ABCDEFGHIJKLMNOPQRST")
                                       << QByteArray("ABCDEFGHIJKLMNOP").append('\0');
        QTest::newRow("empty") << QString() << QByteArray(17, '\0');
        // The o with umlaut is one Latin-1 byte, F6, while the euro sign has none and becomes a
        // question mark. Six characters and eleven zeros fill the 17 bytes.
        QTest::newRow("outside Latin-1") << QString::fromUtf8("Ch\u00f6r \u20ac")
                                         << QByteArray("Ch\xf6r ?").append(QByteArray(11, '\0'));
    }
    void renameSendsAtMostSixteenLatin1Bytes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, field);
        mHub->GoOnline();
        mDriver->RenameScene(name, 258);
        mHub->Tick();
        const QList<QByteArray> sent = mHub->link.Sent();
        QCOMPARE(sent.size(), 1);
        // Seven leading bytes and the 17-byte name field; the length does not depend on the name.
        QCOMPARE(sent[0].size(), 24);
        // 258 is 0x102: byte 3 is 2, and byte 4 is flag 0x40 with the high part 1.
        QCOMPARE(sent[0].left(7), Bytes({2, 2, 24, 2, 0x41, 0, 0}));
        QCOMPARE(sent[0].mid(7), field);
    }

    void nextIndicesSendTheirPairOnce()
    {
        mHub->GoOnline();
        QSignalSpy cue(mDriver.get(), &cQtSceneDriver::NextCueIndexChanged);
        QSignalSpy scene(mDriver.get(), &cQtSceneDriver::NextSceneIndexChanged);
        mDriver->SetNextCueIndex(5);
        // Setting the value already held emits no second signal, so the cue count below stays at
        // 1.
        mDriver->SetNextCueIndex(5);
        mHub->Tick();
        // Message 27 carries the next scene in bytes 3 and 4 and the next cue in bytes 5 and 6.
        // The scene has not been set yet and goes out as 0.
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({2, 2, 27, 0, 0, 5, 0})});
        QCOMPARE(cue.count(), 1);
        QCOMPARE(cue.at(0).at(0).value<UWORD>(), UWORD(5));

        mDriver->SetNextSceneIndex(0x0110);
        mHub->Tick();
        // The pair is sent whole: scene 0x0110 as 10 01, along with cue 5 kept from the earlier
        // call. Sending the scene alone would overwrite the cue.
        QCOMPARE(mHub->link.Sent().last(), Bytes({2, 2, 27, 0x10, 0x01, 5, 0}));
        mDriver->SetNextSceneIndex(0x0110);
        mHub->Tick();
        // Repeating a value that has already been sent adds no message either.
        QCOMPARE(mHub->link.Sent().size(), 2);
        QCOMPARE(scene.count(), 1);
        QCOMPARE(cue.count(), 1);
    }

    // Offline the responder answers the pull; with a console nothing goes out.
    void sceneCachePullOnlyOfflineOncePerTick()
    {
        mHub->StoreOffline(7);
        QSignalSpy current(mDriver.get(), &cQtSceneDriver::CurrentSceneIndexChanged);
        mDriver->RequestSceneCachePull();
        mDriver->RequestSceneCachePull();
        mDriver->RequestSceneCachePull();
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({2, 2, 36, 0, 0, 0, 0})});
        QCOMPARE(current.count(), 1);
        QCOMPARE(current.at(0).at(0).value<UWORD>(), UWORD(7));
        // The slot number counts from 0 and the default name from 1, so slot 7 is called "Scene
        // 8".
        QCOMPARE(current.at(0).at(1).toString(), QStringLiteral("Scene 8"));
        // A second tick shows that the two extra requests were merged into the first and not kept
        // for later.
        mHub->Tick();
        QCOMPARE(mHub->link.Sent().size(), 1);

        mHub->GoOnline();
        mDriver->RequestSceneCachePull();
        // The count stays at the one message sent offline: the online request is dropped, and the
        // second tick shows that it is not merely late.
        mHub->Tick();
        mHub->Tick();
        QCOMPARE(mHub->link.Sent().size(), 1);
    }

    // Store, rename and delete through the responder with the program's threads: the
    // replies reach this thread queued.
    void offlineRoundTripsReachTheGuiThread()
    {
        mHub->StartThreads();
        QSignalSpy done(mDriver.get(), &cQtSceneDriver::SceneStoreDoneSignal);
        QSignalSpy cleared(mDriver.get(), &cQtSceneDriver::SceneStoreClearSignal);
        int offThread = 0;
        auto count = [&] {
            if (QThread::currentThread() != thread())
                ++offThread;
        };
        connect(mDriver.get(), &cQtSceneDriver::SceneStoreDoneSignal, this, count);
        connect(mDriver.get(), &cQtSceneDriver::SceneStoreClearSignal, this, count);

        mDriver->StoreScene(3);
        // The reply crosses threads, so QTRY_COMPARE keeps the event loop running until the signal
        // arrives or the wait times out. A plain compare would run too early.
        QTRY_COMPARE(DispatchLocked([&] { return done.count(); }), 1);
        QCOMPARE(done.at(0).at(0).value<UWORD>(), UWORD(3));
        QCOMPARE(done.at(0).at(1).toBool(), true);
        QCOMPARE(done.at(0).at(2).toBool(), true); // the store reply carries the rename bit
        QCOMPARE(done.at(0).at(3).toBool(), false);
        QCOMPARE(done.at(0).at(4).toString(), QStringLiteral("Scene 4"));

        // A recall announces the new state: the driver refreshes from the recipient.
        QSignalSpy refreshed(mDriver.get(), &cQtSceneDriver::CachePullCompleteSignal);
        mDriver->RecallScene(3, false);
        QTRY_COMPARE(DispatchLocked([&] { return refreshed.count(); }), 1);
        // False marks a refresh from local state; the show recall test gets true after a pull from
        // the console.
        QCOMPARE(refreshed.at(0).at(0).toBool(), false);

        mDriver->RenameScene(QStringLiteral("Intro"), 3);
        QTRY_COMPARE(DispatchLocked([&] { return done.count(); }), 2);
        QCOMPARE(done.at(1).at(4).toString(), QStringLiteral("Intro"));

        mDriver->DeleteScene(3);
        // Slot 4 was emptied by init and never stored here, yet deleting it is still answered with
        // a clear signal.
        mDriver->DeleteScene(4);
        QTRY_COMPARE(DispatchLocked([&] { return cleared.count(); }), 2);
        QCOMPARE(cleared.at(0), QVariantList({QVariant::fromValue(UWORD(3)), true}));
        QCOMPARE(cleared.at(1), QVariantList({QVariant::fromValue(UWORD(4)), true}));
        QCOMPARE(offThread, 0);
        {
            // The hub's threads are still running, so the scene is read under the lock.
            cBrioSystemLocker lock;
            QVERIFY(!mHub->Scene(3)->IsValid());
        }
        mHub->StopThreads();
    }

    void copyPasteResetNoticeNamesASceneOnlyForSceneItems()
    {
        QSignalSpy changed(mDriver.get(), &cQtSceneDriver::SceneChanged);
        // The three notices carry the same number, 42, and differ only in item type, so a count of
        // 1 shows that the type decides.
        for (UBYTE type : {UBYTE(CPR_TYPE_PEQ), UBYTE(CPR_TYPE_SCENE), UBYTE(CPR_TYPE_SCENEFILTER)}) {
            // The console system informs these notices as its registry does.
            cBrioMessage notice = ProcessingTest::ParamMessage(DEST_REGISTRY, PARAM_BASE_COPY_PASTE_RESET, type, 0, 42);
            cBrioSystemLocker lock;
            mHub->Inform(notice, nullptr);
        }
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 42);
    }

    // A show recall with value 1 pulls the scene cache, and only with a console.
    void showRecallPullsTheCacheOnlyOnline()
    {
        // A show recall carries the whole scene image.
        auto showRecall = [this](UWORD value) {
            cBrioMessage message = ProcessingTest::ParamMessage(
                kScenes, PARAM_BASE_SHOW_RECALL, UBYTE(value), 0, 0, ULONG(7 + cScene::kImageSize));
            // The image goes right behind the seven leading bytes, which is why the message length
            // is 7 + kImageSize.
            mHub->Live().CopyImage(message.GetData() + 7, cScene::kImageSize);
            return message;
        };
        mHub->Receive(showRecall(1));
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());

        mHub->GoOnline();
        QSignalSpy complete(mDriver.get(), &cQtSceneDriver::CachePullCompleteSignal);
        mHub->Receive(showRecall(2));
        mHub->Tick();
        // Value 2 pulls nothing even with a console, so both conditions are needed: value 1 and
        // online.
        QVERIFY(mHub->link.Sent().isEmpty());
        mHub->Receive(showRecall(1));
        mHub->Tick();
        // The online pull is message 32, while the offline pull in the cache test is message 36.
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({2, 2, 32, 0, 0, 0, 0})});
        QCOMPARE(complete.count(), 1);
        QCOMPARE(complete.at(0).at(0).toBool(), true);
    }

    void sceneNotificationsBecomeSignals()
    {
        // Slot 9 is filled first so that the next-scene notice below has a name to report.
        mHub->StoreOffline(9);
        QSignalSpy next(mDriver.get(), &cQtSceneDriver::NextSceneChanged);
        QSignalSpy nextIndex(mDriver.get(), &cQtSceneDriver::NextSceneIndexChanged);
        QSignalSpy fade(mDriver.get(), &cQtSceneDriver::CrossFadeSignal);
        QSignalSpy filter(mDriver.get(), &cQtSceneDriver::SceneFilterChangedSignal);
        QSignalSpy added(mDriver.get(), &cQtSceneDriver::CueListAddedSignal);

        mHub->Receive(ProcessingTest::ParamMessage(kScenes, 27, 9, 0, 4)); // next scene 9, next cue 4
        QCOMPARE(next.count(), 1);
        QCOMPARE(next.at(0).at(1).toString(), QStringLiteral("Scene 10"));
        QCOMPARE(nextIndex.count(), 1);
        // A console message updates the driver's own values as well, not just its signals.
        QCOMPARE(mDriver->NextSceneIndex(), UWORD(9));
        QCOMPARE(mDriver->NextCueIndex(), UWORD(4));

        cBrioMessage crossfade = ProcessingTest::ParamMessage(kScenes, 49, 0, 0, 1500);
        // ParamMessage left the index at 0. 260 does not fit in one byte, so it is packed here
        // with the flags, in the split form that the command layouts show.
        cSceneManagerRecipient::PackIndexAndFlags(0, 0, 1, 260, 1500, crossfade);
        mHub->Receive(crossfade);
        QCOMPARE(fade.count(), 1);
        QCOMPARE(fade.at(0).at(0).toInt(), 260);
        QCOMPARE(fade.at(0).at(1).value<UWORD>(), UWORD(1500));

        cBrioMessage cue = ProcessingTest::ParamMessage(kScenes, 41, 9, 0, 2, 11);
        mHub->Receive(cue);
        QCOMPARE(added.count(), 1);
        // The order turns round: the message holds 9 and then 2, the signal gives 2 and then 9.
        QCOMPARE(added.at(0), QVariantList({QVariant::fromValue(UWORD(2)), QVariant::fromValue(UWORD(9))}));

        // The console's new filter for scene 9: items 0 and 74.
        cBrioMessage update = ProcessingTest::ParamMessage(DEST_SCENEFILTER, 14, 9, 0, 0, 31);
        // The filter record starts at byte 7, so item 0 is bit 0 of its first byte. Item 74 is bit
        // 0 of record byte 18, message byte 7 + 18 = 25, and not in byte 9 where 74 / 8 would put
        // it.
        update[7] = 0x01;
        update[25] = 0x01;
        mHub->Receive(update);
        QCOMPARE(filter.count(), 1);
        QCOMPARE(filter.at(0), QVariantList({QVariant::fromValue(UWORD(9)), true}));
    }

    void localInitStaysLocal()
    {
        ProcessingTest::cRecorder listener;
        mHub->AddToInformList(&listener, DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
        mDriver->SendLocalInit(NV_UPDATE_SHOW);
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
        // The message does pass through the hub's inform list, so the empty link means that it was
        // kept local, not lost.
        QCOMPARE(listener.messages, QList<QByteArray> {Bytes({0, 0, 19, 1, 0, 0, 0})});
        // The listener lives on this function's stack and the hub outlives it, so its pointer has
        // to leave the list before the function returns.
        mHub->RemoveFromInformList(&listener, DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
    }

private:
    std::unique_ptr<cSceneTestHub> mHub;
    std::unique_ptr<cQtSceneDriver> mDriver;
};

QTEST_GUILESS_MAIN(tst_QtSceneDriver)
#include "tst_qtscenedriver.moc"
