/*
 * Drives the layer configuration driver in both directions through a test hub that stands in for
 * the console. Edits handed to SetLayer wait until the hub ticks, then appear as messages in
 * link.Sent() and as entries in the hub's layerBanks. Strip messages from the console raise
 * signals at once, but the driver's own table changes only when this thread processes its events.
 * One hub serves the whole run, so init restores all layers and builds a fresh driver before a
 * test. The last test swaps manual ticks for real threads to look for a deadlock.
 */
#include "LogCapture.h"
#include "SceneTestHub.h"

#include "core/protocol/BoxInfo.h"
#include "drivers/channels/LayerConfigDriver.h"
#include "mirror/mixing/LayerRecipient.h"

#include <QSignalSpy>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// The same parameter number serves both directions here: the driver sends it, and FromConsole
// reports it.
constexpr UBYTE kAssign = cLayerRecipient::PARAM_LAYER_STRIP_ASSIGN;

sLayerStrip Strip(ULONG type, UBYTE index, UBYTE flags = 0)
{
    // Zeroed first, so fields that are not set below are the same in all strips made here.
    sLayerStrip strip {};
    strip.type = type;
    strip.index = index;
    strip.flags = flags;
    return strip;
}

// The seven bytes expected for one assignment. Strip comes before bank, and the strip flag has no
// place in the message, so Assign(5, 0, 2, 3) means layer 0, strip 5, type 2, index 3.
QByteArray Assign(int strip, int bank, int type, int index)
{
    return Bytes({DEST_LAYER, DEST_LAYER, kAssign, strip, bank, type, index});
}

// Layer 0 as the console holds it: channels 0-19 on strips 0-19, and the strip flag
// on strip 1.
void FillLayerZero(sNVData& state)
{
    sNVLayerBank& bank = state.layerBanks[0];
    // Clears what an earlier test left in the shared hub, so strips 20 and up are empty.
    bank = {};
    for (UBYTE strip = 0; strip < 20; ++strip)
        bank.strips[strip] = Strip(cLayerRecipient::STRIP_CHANNEL, strip);
    bank.strips[1].flags = 1;
}

using tEdit = std::function<void(sNVLayerBank&)>;

} // namespace

// Test data columns travel inside QVariant, so addColumn and QFETCH need both types registered.
// The macro has to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(tEdit)
Q_DECLARE_METATYPE(sLayerStrip)

class tst_LayerConfigDriver : public QObject
{
    Q_OBJECT

    std::unique_ptr<cSceneTestHub> mHub;
    // Replaced for each test, while the hub above lasts for the whole run.
    std::unique_ptr<cQtLayerConfigDriver> mDriver;

    // The driver is built with the system lock held, and cleanup takes the same lock to destroy
    // it.
    void MakeDriver()
    {
        cBrioSystemLocker lock;
        mDriver = std::make_unique<cQtLayerConfigDriver>(nullptr);
    }
    // Packs type into the low byte and index into the high byte of the value word: type 1 with
    // index 50 gives 1 | 12800 = 0x3201. All arguments must fit their bytes, since the casts cut
    // off the rest.
    void FromConsole(int strip, int bank, int type, int index)
    {
        mHub->FromConsole(DEST_LAYER, kAssign, UBYTE(strip), UBYTE(bank), UWORD(type | (index << 8)));
    }
    // As the dispatch thread reports them, so the driver's signals to itself queue up
    // until this thread runs its events.
    void FromConsoleThread(std::function<void()> work)
    {
        // The lock is held for the whole of the work, so several messages arrive as one burst. The
        // join means they have all been handled on return, and only queued calls are left for
        // processEvents.
        std::thread dispatch([&] {
            cBrioSystemLocker lock;
            work();
        });
        dispatch.join();
    }

    // As the scene manager tells its subscribers once a scene or show is in the state.
    void SceneRecalled(UBYTE param)
    {
        // This only announces a recall. A test that wants the driver to find something new must
        // change the hub's state first.
        cBrioMessage recalled = ProcessingTest::ParamMessage(DEST_SCENEMANAGER, param, 0, 0, 0);
        cBrioSystemLocker lock;
        mHub->sceneManager->Inform(recalled, nullptr);
    }

private Q_SLOTS:
    void initTestCase()
    {
        mHub = std::make_unique<cSceneTestHub>();
        mHub->Install<cLayerRecipient>(DEST_LAYER);
    }
    void cleanupTestCase() { mHub.reset(); }
    void init()
    {
        // The state is filled before the driver exists because the constructor reads the live
        // layers. The link is cleared last, so link.Sent() starts empty for the test.
        FillLayerZero(mHub->State());
        for (UBYTE bank = 1; bank < kNVLayerBanks; ++bank)
            mHub->State().layerBanks[bank] = {};
        MakeDriver();
        mHub->link.Clear();
    }
    void cleanup()
    {
        cBrioSystemLocker lock;
        mDriver.reset();
    }

    void stripEquality_data()
    {
        QTest::addColumn<sLayerStrip>("a");
        QTest::addColumn<sLayerStrip>("b");
        QTest::addColumn<bool>("equal");
        // Two strips of type 0 are equal whatever their index and flags. Otherwise type, index and
        // bit 0 of the flags must match, which is why 0x81 and 0x01 count as equal further down.
        QTest::newRow("empty strips, other index and flag") << Strip(0, 3, 1) << Strip(0, 9, 0) << true;
        QTest::newRow("same channel") << Strip(1, 7) << Strip(1, 7) << true;
        QTest::newRow("other index") << Strip(1, 7) << Strip(1, 8) << false;
        QTest::newRow("other type") << Strip(1, 7) << Strip(2, 7) << false;
        QTest::newRow("strip flag") << Strip(1, 7, 1) << Strip(1, 7, 0) << false;
        QTest::newRow("other flag bits") << Strip(1, 7, 0x81) << Strip(1, 7, 0x01) << true;
        QTest::newRow("empty against channel 0") << Strip(0, 0) << Strip(1, 0) << false;
    }
    void stripEquality()
    {
        QFETCH(sLayerStrip, a);
        QFETCH(sLayerStrip, b);
        QFETCH(bool, equal);
        QCOMPARE(LayerStripsEqual(a, b), equal);
        // Swapping the arguments must not change the answer.
        QCOMPARE(LayerStripsEqual(b, a), equal);
    }

    void mergeCopiesOnlyWhatDiffers()
    {
        sNVLayerBank destination {};
        destination.flags = 0x80;
        destination.strips[2] = Strip(0, 5, 1);
        sNVLayerBank source {};
        source.flags = 0x01;
        source.strips[2] = Strip(0, 9); // empty either way: kept
        source.strips[4] = Strip(1, 12, 0x81);
        // The result says whether anything was copied. Strip 4 goes from empty to channel 12, and
        // bit 0 of the bank flags goes from 0 to 1.
        QVERIFY(MergeLayerBank(destination, source));
        QCOMPARE(int(destination.flags), 0x81); // bit 0 taken, the other bits kept
        QCOMPARE(int(destination.strips[2].index), 5);
        QCOMPARE(int(destination.strips[4].flags), 0x81); // the whole entry copied
        // The second merge finds nothing to do, although strip 2 still holds index 5 against 9:
        // both entries are empty and so count as equal.
        QVERIFY(!MergeLayerBank(destination, source));
    }

    void constructionTakesTheLiveLayers()
    {
        QCOMPARE(mDriver->GetStripEntry(0, 19).type, ULONG(1));
        QCOMPARE(int(mDriver->GetStripEntry(0, 19).index), 19);
        QCOMPARE(int(mDriver->GetStripEntry(0, 1).flags), 1);
        // The used count is the highest occupied position plus one, here strip 19 and so 20.
        QCOMPARE(mDriver->GetUsedStripCount(0, 32), UBYTE(20));
        QCOMPARE(int(mDriver->LayersInFlight()), 0);
    }

    // What one tick sends after the layer manager wrote layer 0 back with 16 strips.
    void setLayerSendsTheDifferences_data()
    {
        QTest::addColumn<tEdit>("edit");
        QTest::addColumn<QList<QByteArray>>("sent");
        // The test passes a strip count of 16, so of the edits at 5, 16 and 30 only the one at
        // strip 5 is sent.
        QTest::newRow("only strips below the count") << tEdit([](sNVLayerBank& b) {
            b.strips[5] = Strip(2, 3);
            b.strips[16] = Strip(2, 4);
            b.strips[30] = Strip(1, 40);
        }) << QList<QByteArray> {Assign(5, 0, 2, 3)};
        // An empty strip is equal to the empty pending entry, so the pending index goes.
        QTest::newRow("a channel removed sends type 0 with the pending index")
            << tEdit([](sNVLayerBank& b) { b.strips[3].type = 0; }) << QList<QByteArray> {Assign(3, 0, 0, 0)};
        QTest::newRow("an empty strip's index or flag only")
            << tEdit([](sNVLayerBank& b) { b.strips[20] = Strip(0, 44, 1); }) << QList<QByteArray> {};
        // The message cannot carry the flag, but a flag that differs still makes the strips
        // unequal. Strip 1 therefore goes out with its unchanged type 1 and index 1.
        QTest::newRow("the strip flag alone sends the console's strip")
            << tEdit([](sNVLayerBank& b) { b.strips[1].flags = 0; }) << QList<QByteArray> {Assign(1, 0, 1, 1)};
        // Strip 9 is edited before strip 2, yet the tick walks the strips upwards and sends 2
        // first.
        QTest::newRow("strip order") << tEdit([](sNVLayerBank& b) {
            b.strips[9] = Strip(3, 2);
            b.strips[2] = Strip(1, 70);
        }) << QList<QByteArray> {Assign(2, 0, 1, 70), Assign(9, 0, 3, 2)};
    }
    void setLayerSendsTheDifferences()
    {
        QFETCH(tEdit, edit);
        QFETCH(QList<QByteArray>, sent);
        // This is the driver's own table, edited in place and then handed back to SetLayer as the
        // new content.
        sNVLayerBank* table = mDriver->GetLayerTable(0);
        QVERIFY(table);
        edit(*table);
        mDriver->SetLayer(0, 16, *table);
        // SetLayer only records the request. Sending is left to the tick.
        QVERIFY(mHub->link.Sent().isEmpty());
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), sent);
        // The console's copy took them.
        for (const QByteArray& message : sent) {
            // Bytes 3, 5 and 6 of the message are strip, type and index. The UBYTE casts keep
            // values above 127 from turning negative where char is signed.
            const sNVLayerStrip& held = mHub->State().layerBanks[0].strips[UBYTE(message[3])];
            QCOMPARE(int(held.type), int(message[5]));
            QCOMPARE(int(held.index), int(UBYTE(message[6])));
        }
        mHub->link.Clear();
        // A second tick compares again and stays silent, because the console's copy now matches
        // the pending layer.
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    void twoLayersInOneTickUseTheLaterCount()
    {
        sNVLayerBank one {};
        one.strips[3] = Strip(1, 33);
        one.strips[20] = Strip(1, 34);
        sNVLayerBank two {};
        two.strips[3] = Strip(2, 1);
        two.strips[20] = Strip(2, 2);
        // Layer 2 is written with a count of 32, but the later call's count of 8 applies to both
        // layers. Strip 20 is therefore sent for neither, and strip 3 goes out for layer 1 before
        // layer 2.
        mDriver->SetLayer(2, 32, two);
        mDriver->SetLayer(1, 8, one);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), (QList<QByteArray> {Assign(3, 1, 1, 33), Assign(3, 2, 2, 1)}));
    }

    // Ten strips for layer 2 before this thread runs: one queued UpdateLayer. Once it
    // has run, the next strip for layer 2 queues another.
    void stripMessagesCoalescePerLayer()
    {
        // QSignalSpy records in the emitting thread, so its counts can be checked before this
        // thread has run any events.
        QSignalSpy layerQueued(mDriver.get(), &cQtLayerConfigDriver::DrvLayerChanged);
        QSignalSpy strips(mDriver.get(), &cQtLayerConfigDriver::DrvStripChanged);
        QSignalSpy layerChanged(mDriver.get(), &cQtLayerConfigDriver::LayerChanged);
        FromConsoleThread([&] {
            for (int strip = 0; strip < 10; ++strip)
                FromConsole(strip, 2, 1, 50 + strip);
        });
        // The first strip sets the bit of layer 2 in LayersInFlight and queues the update. The
        // other nine find the bit set and add only their own strip signals.
        QCOMPARE(layerQueued.count(), 1);
        QCOMPARE(strips.count(), 10);
        const QList<QVariant> last = strips.last();
        QCOMPARE(last.at(0).value<UBYTE>(), UBYTE(2));
        QCOMPARE(last.at(1).value<UBYTE>(), UBYTE(9));
        QCOMPARE(last.at(2).value<UBYTE>(), UBYTE(1));
        QCOMPARE(last.at(3).value<UBYTE>(), UBYTE(59));
        QCOMPARE(int(mDriver->LayersInFlight()), 1 << 2);
        // The table still shows the old, empty strip, because the queued update has not run yet.
        QCOMPARE(mDriver->GetStripEntry(2, 9).type, ULONG(0));

        QCoreApplication::processEvents();
        QCOMPARE(layerChanged.count(), 1);
        QCOMPARE(layerChanged.first().first().value<UBYTE>(), UBYTE(2));
        QCOMPARE(int(mDriver->GetStripEntry(2, 9).index), 59);
        // The update has cleared the bit, without which the next strip message would not queue
        // another one.
        QCOMPARE(int(mDriver->LayersInFlight()), 0);

        FromConsoleThread([&] { FromConsole(0, 2, 2, 7); });
        QCOMPARE(layerQueued.count(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(mDriver->GetStripEntry(2, 0).type, ULONG(2));
    }

    void updateConfigClearsEveryLayerInFlight()
    {
        FromConsoleThread([&] {
            FromConsole(0, 1, 1, 5);
            FromConsole(0, 4, 1, 6);
        });
        // Two layers give two separate bits, 2 + 16 = 18.
        QCOMPARE(int(mDriver->LayersInFlight()), (1 << 1) | (1 << 4));
        QSignalSpy configChanged(mDriver.get(), &cQtLayerConfigDriver::ConfigChanged);
        // Called directly, this takes in all layers at once, ahead of the two updates still
        // queued, and so leaves no bit set.
        mDriver->UpdateConfig();
        QCOMPARE(int(mDriver->LayersInFlight()), 0);
        QCOMPARE(configChanged.count(), 1);
        QCOMPARE(int(mDriver->GetStripEntry(4, 0).index), 6);
        QCoreApplication::processEvents(); // the two queued UpdateLayer calls
        // Layer 1 must be able to set its bit again after UpdateConfig, and not its own queued
        // update, cleared it.
        FromConsoleThread([&] { FromConsole(1, 1, 1, 7); });
        QCOMPARE(int(mDriver->LayersInFlight()), 1 << 1);
        QCoreApplication::processEvents();
    }

    // A refresh reports only a change of the layers or of the console model.
    void refreshReportsOnlyChanges()
    {
        QSignalSpy configChanged(mDriver.get(), &cQtLayerConfigDriver::ConfigChanged);
        // The NV update and the recall both make the driver compare, but the state is as it was,
        // so neither is reported.
        mHub->Receive(ProcessingTest::ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0));
        SceneRecalled(3);
        QCOMPARE(configChanged.count(), 0);

        // Changed directly in the state, so the driver can learn of it only through the recall
        // that follows.
        mHub->State().layerBanks[5].strips[7] = Strip(2, 6);
        SceneRecalled(2);
        QCOMPARE(configChanged.count(), 1);
        QCOMPARE(mDriver->GetStripEntry(5, 7).type, ULONG(2));

        {
            cBrioSystemLocker lock;
            // The layers stay the same here, so the second signal comes from the model alone. The
            // model is set to the TZL afterwards without a Refresh, which therefore adds no third
            // signal.
            mHub->SetBoxInfo(BOX_ID_TZM, 1, 6, 1, 0, 0);
            mDriver->Refresh(false);
            mHub->SetBoxInfo(BOX_ID_TZL, 1, 6, 1, 0, 0);
        }
        QCOMPARE(configChanged.count(), 2);
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    void usedStripCount_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("maxStrips");
        QTest::addColumn<int>("count");
        QTest::newRow("position 5 of 40") << 5 << 40 << 6;
        QTest::newRow("position 31 of 40") << 31 << 40 << 32;
        // Only positions below the limit are searched, so a strip at 20 is not seen with a limit
        // of 16. A limit of 40 goes past the table's 32 strips and must still give at most 32.
        QTest::newRow("beyond the model's strips") << 20 << 16 << 0;
        QTest::newRow("none") << -1 << 32 << 0;
    }
    void usedStripCount()
    {
        QFETCH(int, position);
        QFETCH(int, maxStrips);
        QFETCH(int, count);
        // Layer 3 is empty after init, so the strip placed here alone decides the count.
        sNVLayerBank* table = mDriver->GetLayerTable(3);
        if (position >= 0)
            table->strips[position] = Strip(3, 1);
        QCOMPARE(int(mDriver->GetUsedStripCount(3, UWORD(maxStrips))), count);
    }

    void outOfRangeInputIsDropped()
    {
        LogCapture log;
        QSignalSpy strips(mDriver.get(), &cQtLayerConfigDriver::DrvStripChanged);
        // Layers run from 0 to 5 and strips from 0 to 31, so bank 6 and strip 32 are the first
        // values past the end. A strip count may be 32 but not 33.
        FromConsole(3, 6, 1, 9);
        FromConsole(32, 0, 1, 9);
        sNVLayerBank bank {};
        bank.strips[0] = Strip(1, 60);
        mDriver->SetLayer(6, 16, bank);
        mDriver->SetLayer(0, 33, bank);
        cBrioMessage other = ProcessingTest::ParamMessage(40, kAssign, 0, 0, 0);
        mDriver->EntrypointMessage(other);
        // The tick shows that the refused SetLayer calls left nothing pending.
        mHub->Tick();
        QCOMPARE(strips.count(), 0);
        QVERIFY(mHub->link.Sent().isEmpty());
        // This call writes the last of the expected log lines, so it has to come before the log is
        // compared.
        QCOMPARE(mDriver->GetLayerTable(6), nullptr);
        QCOMPARE(log.lines(),
            (QStringList {"cLayerConfigDriverBase::EntrypointMessage - Strip:3 Bank:6 out of range: ignored",
                "cLayerConfigDriverBase::EntrypointMessage - Strip:32 Bank:0 out of range: ignored",
                "cLayerConfigDriverBase::SetLayer - Layer:6 StripCount:16 out of range: ignored",
                "cLayerConfigDriverBase::SetLayer - Layer:0 StripCount:33 out of range: ignored",
                "Unexpected destination:40", "cQtLayerConfigDriver::GetLayerTable - Layer:6 out of range"}));
    }

    // The user interface writing layers back as fast as it can while the real dispatch
    // and 20 ms tick threads send them: asking for a scan while a tick holds the
    // system's object lists must never wait on the driver's own mutex.
    void setLayerDuringTicksNeverHangs()
    {
        mHub->StartThreads();
        std::atomic<bool> done {false};
        std::atomic<int> rounds {0};
        std::thread gui([&] {
            // About fifty tick-1 scans.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            sNVLayerBank bank {};
            int round = 0;
            // Once the time is up the loop still runs on to a multiple of six, so the last six
            // rounds write each layer exactly once.
            for (; std::chrono::steady_clock::now() < until || round % 6 != 0; ++round) {
                // The index moves on with the round, so successive writes to a layer differ and
                // give the tick something to send.
                for (UBYTE strip = 0; strip < 32; ++strip)
                    bank.strips[strip] = Strip(1, UBYTE((strip + round) % 64));
                mDriver->SetLayer(UBYTE(round % 6), 32, bank);
            }
            rounds = round;
            done = true;
        });
        const bool finished = QTest::qWaitFor([&] { return done.load(); }, 60000);
        // If the two threads block each other, join would wait forever, so the process is aborted
        // instead.
        if (!finished)
            qFatal("SetLayer and the tick wait on each other");
        gui.join();
        // The tick thread does the sending, so the last edits must be through before the threads
        // are stopped.
        QVERIFY(mHub->Settle());
        mHub->StopThreads();
        // Every layer's last edit reached the console's copy.
        for (int round = rounds - 6; round < rounds; ++round) {
            // Round r wrote index (31 + r) % 64 to strip 31 of layer r % 6. Round 600, for
            // example, leaves layer 0 with 631 % 64 = 55.
            const sNVLayerStrip& held = mHub->State().layerBanks[round % 6].strips[31];
            QCOMPARE(int(held.index), (31 + round) % 64);
        }
    }
};

QTEST_MAIN(tst_LayerConfigDriver)
#include "tst_layerconfigdriver.moc"
