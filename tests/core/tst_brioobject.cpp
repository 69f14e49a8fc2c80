/*
 * Tests when cBrioObject gets its ActionTick call, depending on its scan style. Objects register
 * with the global system as they are made; the tests then send tick messages through
 * SendLocalMessage, which runs the tick lists and serves pending scan requests before it returns,
 * so counts can be read at once. Callbacks inside ActionTick request scans, create objects or
 * destroy them, to show that a running scan copes with changes to its own lists. The global system
 * must be set before an object is made, or that object is never ticked.
 */
#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"

#include "LogCapture.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// Counts first and calls back last: ActionTick touches no member after the callback, which may
// have destroyed the object.
class cTicker : public cBrioObject
{
public:
    explicit cTicker(eBrioObjectScanStyle style)
        : cBrioObject(style)
    {}
    void ActionTick() override
    {
        ++ticks;
        if (onTick)
            onTick();
    }
    int ticks = 0;
    std::function<void()> onTick;
};

} // namespace

// Tick lists and scans on request, driven by destination-0 tick messages as the
// action tick sends them.
class tst_BrioObject : public QObject
{
    Q_OBJECT

    void tick(UBYTE param)
    {
        cBrioMessage message(kParamMessageLength, Ov_MT_PARAM);
        // Clear leaves the destination bytes at 0, so the message goes to the system itself; only
        // the parameter says which tick it is.
        message.Clear();
        message[PARAM_BYTE_PARAM] = param;
        mSystem->SendLocalMessage(message, nullptr);
    }
    void tick1() { tick(PARAM_BASE_TICK_SCAN_1); }
    void tick2() { tick(PARAM_BASE_TICK_SCAN_2); }

private Q_SLOTS:
    void init()
    {
        // The system is entered in its own recipient table, since tick messages travel through
        // destination 0, and is made global before a test builds its objects.
        mSystem = std::make_unique<cBrioSystem>(nullptr);
        mSystem->SetRecipient(DEST_REGISTRY, mSystem.get());
        SetBrioSystem(mSystem.get());
    }
    void cleanup()
    {
        // Destroying the system also has to clear the global pointer.
        mSystem.reset();
        QCOMPARE(GetBrioSystem(), nullptr);
    }

    void ticksByStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("ticks");
        QTest::newRow("never") << int(BRIO_OBJ_SCAN_NEVER) << 0;
        QTest::newRow("tick 1") << int(BRIO_OBJ_SCAN_ON_TICK_1) << 3;
        QTest::newRow("tick 2") << int(BRIO_OBJ_SCAN_ON_TICK_2) << 3;
        QTest::newRow("both") << int(BRIO_OBJ_SCAN_ON_TICK) << 6;
        // This style gets no tick by itself; without RequestScan the count stays 0.
        QTest::newRow("on request, none asked") << int(BRIO_OBJ_SCAN_ON_REQUEST) << 0;
    }
    void ticksByStyle()
    {
        QFETCH(int, style);
        QFETCH(int, ticks);
        cTicker object {eBrioObjectScanStyle(style)};
        LogCapture log;
        // Three rounds of both ticks: an object on one list counts 3, one on both lists 6.
        for (int i = 0; i < 3; ++i) {
            tick1();
            tick2();
        }
        tick(20); // not a tick
        QCOMPARE(object.ticks, ticks);
        QCOMPARE(log.count(), 0);
    }

    void tickListsKeepRegistrationOrder()
    {
        QString trail;
        cTicker a {BRIO_OBJ_SCAN_ON_TICK}, b {BRIO_OBJ_SCAN_ON_TICK_1}, c {BRIO_OBJ_SCAN_ON_TICK};
        a.onTick = [&] { trail += u'a'; };
        b.onTick = [&] { trail += u'b'; };
        c.onTick = [&] { trail += u'c'; };
        // Tick 1 reaches all three in the order they were made, "abc"; tick 2 skips b and adds
        // "ac".
        tick1();
        tick2();
        QCOMPARE(trail, QStringLiteral("abcac"));
    }

    void repeatedRequestsGiveOneScan()
    {
        cTicker object {BRIO_OBJ_SCAN_ON_REQUEST};
        object.RequestScan();
        object.RequestScan();
        object.RequestScan();
        // Requests are served by tick 1 only. Tick 2 leaves the request pending, and one tick 1
        // then settles all three.
        tick2();
        QCOMPARE(object.ticks, 0);
        tick1();
        QCOMPARE(object.ticks, 1);
        tick1();
        QCOMPARE(object.ticks, 1);
    }

    void requestsAreServedInRequestOrder()
    {
        QString trail;
        cTicker a {BRIO_OBJ_SCAN_ON_REQUEST}, b {BRIO_OBJ_SCAN_ON_REQUEST};
        a.onTick = [&] { trail += u'a'; };
        b.onTick = [&] { trail += u'b'; };
        b.RequestScan();
        a.RequestScan();
        // The second request by b neither adds a scan nor moves b behind a.
        b.RequestScan();
        tick1();
        QCOMPARE(trail, QStringLiteral("ba"));
    }

    void requestInsideItsOwnTickWaitsForTheNextScan()
    {
        cTicker object {BRIO_OBJ_SCAN_ON_REQUEST};
        // The object asks again each time it is scanned. If the running scan served that new
        // request, it would never finish.
        object.onTick = [&] { object.RequestScan(); };
        object.RequestScan();
        tick1();
        QCOMPARE(object.ticks, 1);
        tick2();
        QCOMPARE(object.ticks, 1);
        tick1();
        QCOMPARE(object.ticks, 2);
        // The request made during the second tick is still pending, so one more tick 1 counts to
        // 3; after that nothing is left.
        object.onTick = nullptr;
        tick1();
        QCOMPARE(object.ticks, 3);
        tick1();
        QCOMPARE(object.ticks, 3);
    }

    // A request made while tick list 1 runs is served by the same scan.
    void requestFromTickListOneIsServedInTheSameScan()
    {
        // Made before the ticker, so the result does not hang on the order of creation: tick list
        // 1 runs before the requests are served.
        cTicker requested {BRIO_OBJ_SCAN_ON_REQUEST};
        cTicker ticker {BRIO_OBJ_SCAN_ON_TICK_1};
        ticker.onTick = [&] { requested.RequestScan(); };
        tick1();
        QCOMPARE(requested.ticks, 1);
    }

    void destroyedObjectWithPendingRequestIsNotScanned_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("on request") << int(BRIO_OBJ_SCAN_ON_REQUEST);
        // A request can be pending for an object of another style too, so destruction has to
        // remove it whatever the style.
        QTest::newRow("never") << int(BRIO_OBJ_SCAN_NEVER);
        QTest::newRow("tick 1") << int(BRIO_OBJ_SCAN_ON_TICK_1);
    }
    void destroyedObjectWithPendingRequestIsNotScanned()
    {
        QFETCH(int, style);
        cTicker survivor {BRIO_OBJ_SCAN_ON_REQUEST};
        auto doomed = std::make_unique<cTicker>(eBrioObjectScanStyle(style));
        doomed->RequestScan();
        // The survivor asks after the doomed object, so its request must still be found once the
        // one before it is gone.
        survivor.RequestScan();
        doomed.reset();
        tick1(); // would touch freed memory if the request were left behind
        QCOMPARE(survivor.ticks, 1);
    }

    // An object may destroy itself or another one during a scan; the scan goes on
    // with the others and later scans see only the living.
    void destructionDuringAScan()
    {
        QString trail;
        auto a = std::make_unique<cTicker>(BRIO_OBJ_SCAN_ON_TICK);
        auto b = std::make_unique<cTicker>(BRIO_OBJ_SCAN_ON_TICK);
        auto c = std::make_unique<cTicker>(BRIO_OBJ_SCAN_ON_TICK);
        auto d = std::make_unique<cTicker>(BRIO_OBJ_SCAN_ON_REQUEST);
        // While a is being ticked it removes b, which stands behind it in the list, and d, whose
        // request is still waiting. Neither may be reached, so the trail is "ac".
        a->onTick = [&] {
            trail += u'a';
            b.reset();
            d.reset();
        };
        c->onTick = [&] {
            trail += u'c';
            c.reset(); // itself
        };
        d->RequestScan();
        tick1();
        QCOMPARE(trail, QStringLiteral("ac"));
        trail.clear();
        // Only a is left, and it adds one letter for each of the two ticks. Its callback now
        // resets pointers that are already empty, which does nothing.
        tick2();
        tick1();
        QCOMPARE(trail, QStringLiteral("aa"));
        // New objects after the holes are closed.
        cTicker e {BRIO_OBJ_SCAN_ON_TICK_2};
        e.onTick = [&] { trail += u'e'; };
        trail.clear();
        tick2();
        QCOMPARE(trail, QStringLiteral("ae"));
    }

    void objectMadeDuringAScanJoinsTheList()
    {
        cTicker a {BRIO_OBJ_SCAN_ON_TICK_1};
        std::unique_ptr<cTicker> late;
        // The check for an existing object matters: the second scan would otherwise replace it
        // with a new one, and its count would start over.
        a.onTick = [&] {
            if (!late)
                late = std::make_unique<cTicker>(BRIO_OBJ_SCAN_ON_TICK_1);
        };
        tick1();
        tick1();
        QVERIFY(late);
        QCOMPARE(late->ticks, 2); // appended behind the running scan, reached by it
        QCOMPARE(a.ticks, 2);
    }

    void objectWithoutSystemIsNeverTicked()
    {
        SetBrioSystem(nullptr);
        LogCapture log;
        auto orphan = std::make_unique<cTicker>(BRIO_OBJ_SCAN_ON_TICK);
        QCOMPARE(log.count(QStringLiteral("made before the system exists: never ticked")), 1);
        // Bringing the system back does not register the object afterwards. Its destruction, with
        // the system present, must cope with an object that is on no list.
        SetBrioSystem(mSystem.get());
        tick1();
        QCOMPARE(orphan->ticks, 0);
        orphan.reset();
    }

    void eventLoopFlag()
    {
        // The setter returns the previous value. The flag ends as it began, false.
        QCOMPARE(SetEventLoopRunning(true), false);
        QVERIFY(IsEventLoopRunning());
        QCOMPARE(SetEventLoopRunning(false), true);
        QVERIFY(!IsEventLoopRunning());
    }

private:
    std::unique_ptr<cBrioSystem> mSystem;
};

QTEST_GUILESS_MAIN(tst_BrioObject)
#include "tst_brioobject.moc"
