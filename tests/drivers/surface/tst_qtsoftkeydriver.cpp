/*
 * Checks how edits of soft keys and soft rotaries reach the console, and how news from the console
 * reaches the editor. An edit waits in its driver until a tick turns it into a message; the
 * recording link keeps that message with its frame form, and the state takes the new assignment. A
 * console message enters through the hub, changes the state and comes out as a driver signal. The
 * tests therefore queue first, tick next and then compare bytes, state and signal counts. Drivers
 * are created and destroyed under the system lock, after the hub is built and before it goes.
 */
#include "SoftKeyTestSupport.h"
#include "SystemTestHub.h"

#include "LogCapture.h"
#include "core/threads/ActionTick.h"
#include "core/threads/SyscallThread.h"
#include "drivers/surface/QtSoftKeyDriver.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cstring>
#include <memory>

namespace {

// What goes to the console, with the frame form.
class cFormLink : public iUnitLink
{
public:
    struct sSent
    {
        QByteArray bytes;
        bool longForm;
    };
    void SendMessageToUnit(const cBrioMessage& message) override
    {
        // The sender can be another thread than the one reading, as in withTheProgramsThreads, so
        // each access to the list takes the mutex.
        QMutexLocker lock(&mMutex);
        // The constructor with a length copies the bytes, so an entry stays valid after the
        // sender's message is gone.
        mSent.append({QByteArray(reinterpret_cast<const char*>(message.GetData()), qsizetype(message.GetLength())),
            message.mLongForm != 0});
    }
    QList<sSent> Sent()
    {
        QMutexLocker lock(&mMutex);
        return mSent;
    }
    QList<QByteArray> Bytes()
    {
        QList<QByteArray> out;
        // Sent() locks for itself and returns a copy. A lock held around this loop would deadlock,
        // since QMutex is not recursive.
        for (const sSent& sent : Sent())
            out.append(sent.bytes);
        return out;
    }
    QList<bool> LongForms()
    {
        QList<bool> out;
        for (const sSent& sent : Sent())
            out.append(sent.longForm);
        return out;
    }
    void Clear()
    {
        QMutexLocker lock(&mMutex);
        mSent.clear();
    }

private:
    QMutex mMutex;
    QList<sSent> mSent;
};

// Type 5 uses the last two bytes as one 16-bit value, low byte first: 300 is 0x012C and travels as
// 0x2C, 0x01. The other types tested here put the subtype in byte 5 and the value in byte 6.
QByteArray KeyMessage(int key, int type, int byte5, int byte6)
{
    return Bytes({DEST_SOFTKEY, DEST_SOFTKEY, 12, key, type, byte5, byte6});
}

// The frame form follows from the length alone: whatever is longer than a parameter message is
// marked long.
cBrioMessage Message(const QByteArray& bytes)
{
    cBrioMessage message(std::string_view(bytes.constData(), std::size_t(bytes.size())), Ov_MT_PARAM);
    message.mLongForm = bytes.size() > qsizetype(kParamMessageLength);
    return message;
}

// A variant holding another type converts to a default-constructed key, so a wrong signal argument
// shows up as a mismatch rather than a crash.
bool SameKey(const QVariant& argument, const sNVSoftKey& key)
{
    return argument.value<sNVSoftKey>() == key;
}

} // namespace

// The soft-key and soft-rotary drivers on the console system as the program builds it,
// with its soft-key and soft-rotary recipients; what the tick sends is recorded in
// place of the console.
class tst_QtSoftKeyDriver : public QObject
{
    Q_OBJECT

    std::unique_ptr<cSystemTestHub> mHub;
    // Lives across all test functions, unlike the hub and the drivers, so cleanup() has to empty
    // it or one test's messages would count in the next.
    cFormLink mLink;
    std::unique_ptr<cQtSoftKeyDriver> mKeys;
    std::unique_ptr<cQtSoftRotaryDriver> mRotaries;

    sNVData& State() { return mHub->State(); }
    void FromConsole(const QByteArray& bytes)
    {
        cBrioMessage message = Message(bytes);
        mHub->FromConsole(message);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Queued connections and QSignalSpy copy signal arguments through the meta-type system,
        // which has to know these types.
        qRegisterMetaType<sNVSoftKey>("sNVSoftKey");
        qRegisterMetaType<sNVSoftRotary>("sNVSoftRotary");
    }
    void init()
    {
        mHub = std::make_unique<cSystemTestHub>();
        // The hub has a link of its own. This one takes its place because it also records the
        // frame form, and it must be set before a test ticks.
        SetUnitLink(&mLink);
        cBrioSystemLocker lock;
        mKeys = std::make_unique<cQtSoftKeyDriver>(BRIO_OBJ_SCAN_ON_REQUEST);
        mRotaries = std::make_unique<cQtSoftRotaryDriver>(BRIO_OBJ_SCAN_ON_REQUEST);
    }
    void cleanup()
    {
        {
            // The inner scope releases the system lock before the hub is destroyed.
            cBrioSystemLocker lock;
            mKeys.reset();
            mRotaries.reset();
        }
        mHub.reset();
        mLink.Clear();
    }

    void anEditedKeyGoesOutAtTheNextTick_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subtype");
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("scene recall: the whole word") << 4 << 5 << 0 << 300 << KeyMessage(4, 5, 0x2C, 0x01);
        QTest::newRow("DCA mute: subtype and value") << 31 << 3 << 2 << 7 << KeyMessage(31, 3, 2, 7);
    }
    // The tick sends it short form, the soft-key recipient stores it and the editor
    // hears of it once.
    void anEditedKeyGoesOutAtTheNextTick()
    {
        QFETCH(int, key);
        QFETCH(int, type);
        QFETCH(int, subtype);
        QFETCH(int, value);
        QFETCH(QByteArray, sent);
        QSignalSpy changed(mKeys.get(), &cQtSoftKeyDriver::SoftKeyChangedSignal);
        const sNVSoftKey assignment = SoftKey(UBYTE(type), UBYTE(subtype), UWORD(value));
        mKeys->QueueSoftKeyChange(assignment, key);
        // Queueing alone neither sends nor signals; both happen at the tick.
        QVERIFY(mLink.Sent().isEmpty());
        QCOMPARE(changed.count(), 0);

        mHub->Tick();
        QCOMPARE(mLink.Bytes(), QList<QByteArray> {sent});
        QCOMPARE(mLink.LongForms(), QList<bool> {false});
        QVERIFY(State().softKeys[key] == assignment);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<UBYTE>(), UBYTE(key));
        QVERIFY(SameKey(changed.first().at(1), assignment));

        // A second tick adds nothing, which shows that the first one emptied the queue.
        mHub->Tick();
        QCOMPARE(mLink.Sent().count(), 1);
    }

    // Three hundred entries, many for the same key, all leave at one tick in queue
    // order; the state ends with each key's last one.
    void everyQueuedChangeGoesOutAtOneTickInOrder()
    {
        QList<sSoftKeyChange> changes;
        QList<QByteArray> expected;
        for (int i = 0; i < 300; ++i) {
            // 7 and 32 share no factor, so any 32 consecutive values of i visit each key exactly
            // once: 0, 7, 14, 21, 28, 3 and so on.
            const int key = (i * 7) % 32;
            changes.append({SoftKey(5, 0, UWORD(i)), key});
            // The value is split low byte first; i = 299 gives 0x2B and 0x01.
            expected.append(KeyMessage(key, 5, i & 0xFF, i >> 8));
        }
        QSignalSpy changed(mKeys.get(), &cQtSoftKeyDriver::SoftKeyChangedSignal);
        // Two calls of unequal size show that a later list is appended to the waiting one and does
        // not replace it.
        mKeys->QueueSoftKeyChanges(changes.mid(0, 100));
        mKeys->QueueSoftKeyChanges(changes.mid(100));
        mHub->Tick();
        QCOMPARE(mLink.Bytes(), expected);
        QCOMPARE(changed.count(), 300);
        QVERIFY(SameKey(changed.last().at(1), SoftKey(5, 0, 299)));
        // The last 32 entries hold the final value of each key. The first of them, i = 268,
        // belongs to key 1876 % 32 = 20.
        for (int i = 300 - 32; i < 300; ++i)
            QCOMPARE(State().softKeys[(i * 7) % 32].value, UWORD(i));
    }

    // A console update of one key overtakes only that key's queued changes: the editor
    // is told the state's assignment, and the other keys' edits still go out.
    void aConsoleUpdateDropsOnlyThatKeysChanges()
    {
        // Key 5 is queued twice, between keys 2 and 7, so the update must remove both of its
        // entries without disturbing the order of the rest.
        mKeys->QueueSoftKeyChanges(
            {{SoftKey(1, 0, 3), 2}, {SoftKey(1, 0, 9), 5}, {SoftKey(2, 0, 4), 5}, {SoftKey(3, 0, 6), 7}});
        QSignalSpy changed(mKeys.get(), &cQtSoftKeyDriver::SoftKeyChangedSignal);
        FromConsole(KeyMessage(5, 11, 0, 6));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<UBYTE>(), UBYTE(5));
        QVERIFY(SameKey(changed.first().at(1), SoftKey(11, 0, 6)));

        mHub->Tick();
        QCOMPARE(mLink.Bytes(), (QList<QByteArray> {KeyMessage(2, 1, 0, 3), KeyMessage(7, 3, 0, 6)}));
        QVERIFY(State().softKeys[5] == SoftKey(11, 0, 6));
    }

    // The last row is the counterexample: a scene-manager message with another parameter leaves
    // both queues alone, so the two edits still go out.
    void recallsDropTheWholeQueue_data()
    {
        QTest::addColumn<int>("dest");
        QTest::addColumn<int>("param");
        QTest::addColumn<bool>("refreshes");
        QTest::newRow("scene data recalled") << int(DEST_SCENEMANAGER) << 2 << true;
        QTest::newRow("scene recalled") << int(DEST_SCENEMANAGER) << 3 << true;
        QTest::newRow("whole state replaced") << int(DEST_REGISTRY) << int(PARAM_BASE_NV_UPDATE) << true;
        QTest::newRow("other scene-manager news") << int(DEST_SCENEMANAGER) << 4 << false;
    }
    void recallsDropTheWholeQueue()
    {
        QFETCH(int, dest);
        QFETCH(int, param);
        QFETCH(bool, refreshes);
        QSignalSpy keysRead(mKeys.get(), &cQtSoftKeyDriver::SoftKeyBufferChangedSignal);
        QSignalSpy rotariesRead(mRotaries.get(), &cQtSoftRotaryDriver::SoftRotaryBufferChangedSignal);
        mKeys->QueueSoftKeyChange(SoftKey(1, 0, 3), 2);
        mRotaries->QueueSoftRotaryChange(sNVSoftRotary {}, 6);
        // Delivered to the drivers as the recipient informs them, value 1 (a show).
        cBrioMessage message = ProcessingTest::ParamMessage(UBYTE(dest), UBYTE(param), 1, 0, 0);
        mKeys->EntrypointMessage(message);
        mRotaries->EntrypointMessage(message);
        QCOMPARE(keysRead.count(), refreshes ? 1 : 0);
        QCOMPARE(rotariesRead.count(), refreshes ? 1 : 0);
        mHub->Tick();
        // Two messages are expected when nothing was dropped, one from the key's queue and one
        // from the rotary's.
        QCOMPARE(mLink.Sent().count(), refreshes ? 0 : 2);
    }

    // The rotary twin: eight bytes, long form, the record's assignment bytes 24 to 27;
    // a console update of the rotary drops its queued change.
    void aRotaryChangeGoesOutInLongForm()
    {
        sNVSoftRotary rotary {};
        std::memset(&rotary, 0xEE, sizeof rotary); // only bytes 24 to 27 may travel
        const UBYTE assignment[4] = {3, 9, 16, 1};
        std::memcpy(reinterpret_cast<UBYTE*>(&rotary) + 24, assignment, 4);
        QSignalSpy changed(mRotaries.get(), &cQtSoftRotaryDriver::SoftRotaryChangedSignal);
        // Rotary 30 is overtaken by the console message below, so only the edit of rotary 6 is
        // left for the tick.
        mRotaries->QueueSoftRotaryChanges({{rotary, 6}, {rotary, 30}});
        FromConsole(Bytes({DEST_SOFTROTARY, DEST_SOFTROTARY, 14, 30, 1, 104, 0, 2}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<UBYTE>(), UBYTE(30));
        QCOMPARE(changed.first().at(1).value<sNVSoftRotary>().assignment[1], UBYTE(104));

        mHub->Tick();
        QCOMPARE(mLink.Bytes(), QList<QByteArray> {Bytes({DEST_SOFTROTARY, DEST_SOFTROTARY, 14, 6, 3, 9, 16, 1})});
        QCOMPARE(mLink.LongForms(), QList<bool> {true});
        QVERIFY(State().softRotaries[6] == rotary);
        // One signal came from the console's update of rotary 30, the second from the tick that
        // sent rotary 6.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().at(0).value<UBYTE>(), UBYTE(6));
    }

    // The snapshot is the state's, key by key and rotary by rotary.
    void theSnapshotIsTheState()
    {
        // Written straight into the state, without a message, so the drivers can only show these
        // values by reading the state when asked.
        State().softKeys[9] = SoftKey(23, 4, 60);
        State().softRotaries[31].assignment[0] = 7;
        cQtSoftKeyDriver::tRecords keys;
        cQtSoftRotaryDriver::tRecords rotaries;
        mKeys->GetSoftKeys(keys);
        mRotaries->GetSoftRotaries(rotaries);
        for (int k = 0; k < 32; ++k) {
            QVERIFY(std::memcmp(&keys[k], &State().softKeys[k], sizeof(sNVSoftKey)) == 0);
            QVERIFY(std::memcmp(&rotaries[k], &State().softRotaries[k], sizeof(sNVSoftRotary)) == 0);
        }
        QCOMPARE(keys[9].value, UWORD(60));
        QCOMPARE(rotaries[31].assignment[0], UBYTE(7));
    }

    // Entries that name no soft control are logged and never sent; the others are.
    void indicesBeyond31AreDropped()
    {
        LogCapture log;
        // The bad indices include ones that would turn into other numbers if cut to a byte before
        // the range check: 261 would become the valid key 5, and -1 would become 255.
        mKeys->QueueSoftKeyChanges(
            {{SoftKey(1, 0, 1), 32}, {SoftKey(1, 0, 2), 3}, {SoftKey(1, 0, 3), -1}, {SoftKey(1, 0, 4), 261}});
        mRotaries->QueueSoftRotaryChange(sNVSoftRotary {}, 32);
        mKeys->RefreshSoftKey(40);
        QCOMPARE(log.lines(),
            QStringList({"cQtSoftKeyDriver::QueueSoftKeyChanges Index:32 out of range, change dropped",
                "cQtSoftKeyDriver::QueueSoftKeyChanges Index:-1 out of range, change dropped",
                "cQtSoftKeyDriver::QueueSoftKeyChanges Index:261 out of range, change dropped",
                "cQtSoftRotaryDriver::QueueSoftRotaryChanges Index:32 out of range, change dropped",
                "cQtSoftKeyDriver::RefreshSoftKey Index:40 out of range"}));
        mHub->Tick();
        QCOMPARE(mLink.Bytes(), QList<QByteArray> {KeyMessage(3, 1, 0, 2)});
    }

    // With the program's threads: the editor queues on this thread while the dispatch
    // thread ticks, and both signals reach this thread by queued delivery.
    void withTheProgramsThreads()
    {
        // The previous setting is kept and put back at the end, so later tests run as before.
        const bool wasRunning = SetEventLoopRunning(true);
        QThread* const gui = QThread::currentThread();
        QList<int> heard;
        int elsewhere = 0;
        // With this as the context object, a signal emitted on the dispatch thread is queued to
        // the test's thread. The lambda counts each call that arrives on any other thread.
        connect(mKeys.get(), &cQtSoftKeyDriver::SoftKeyChangedSignal, this, [&](UBYTE index, sNVSoftKey) {
            heard.append(index);
            elsewhere += QThread::currentThread() != gui;
        });
        int reread = 0;
        connect(mKeys.get(), &cQtSoftKeyDriver::SoftKeyBufferChangedSignal, this, [&] { ++reread; });
        cSyscallThread dispatch;
        dispatch.Start();
        cActionTickController tick(nullptr);
        tick.Start();

        for (int key = 0; key < 32; ++key)
            mKeys->QueueSoftKeyChange(SoftKey(3, 0, UWORD(key % 8)), key);
        // The retrying compare runs the event loop while it waits; without that the queued signals
        // would not be delivered.
        QTRY_COMPARE(heard.count(), 32);
        cBrioMessage update;
        // Posted only after all 32 edits were heard, because a replaced state drops whatever is
        // still queued.
        BuildNVUpdateMessage(update, NV_UPDATE_SCENE);
        PostBrioMessage(update);
        QTRY_COMPARE(reread, 1);
        dispatch.Stop();
        SetEventLoopRunning(wasRunning);

        QCOMPARE(elsewhere, 0);
        for (int key = 0; key < 32; ++key)
            QCOMPARE(heard[key], key);
        QCOMPARE(mLink.Sent().count(), 32);
    }
};

QTEST_GUILESS_MAIN(tst_QtSoftKeyDriver)
#include "tst_qtsoftkeydriver.moc"
