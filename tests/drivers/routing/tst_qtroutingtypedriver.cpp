/*
 * Exercises a driver that keeps one view object for each destination in a consecutive run, here 64
 * to 71, and refreshes a view when its destination is rerouted. One test reads views filled from
 * the state; the other posts two routes to a running dispatch thread and records the order and the
 * thread in which the signals arrive.
 */
#include "RoutingTestHub.h"

#include "core/threads/SyscallThread.h"
#include "drivers/routing/QtRoutingTypeDriver.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {
constexpr UBYTE kChSource = ROUTING_TYPE_SINK_CH_SOURCE;
constexpr UBYTE kFxReturn = ROUTING_TYPE_SOURCE_FXRETURN_L;
} // namespace

class tst_QtRoutingTypeDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { mHub = std::make_unique<cRoutingTestHub>(); }
    void cleanup() { mHub.reset(); }

    void viewsOfTheRun()
    {
        mHub->InputSource(66) = {5, kFxReturn, 0};
        mHub->InputSource(67) = {};
        cQtRoutingTypeDriver driver(64, 8, kChSource);
        QCOMPARE(driver.GetName(), "cQtRoutingTypeDriver");
        // Eight destinations starting at 64 end at 71, so the neighbours on both sides give null.
        QVERIFY(!driver.sourceForDestinationIndex(63));
        QVERIFY(!driver.sourceForDestinationIndex(72));
        const cQtNVRouting* fed = driver.sourceForDestinationIndex(66);
        // The driver is the view's Qt parent and deletes it with itself, so callers must not
        // delete the pointer or keep it longer than the driver.
        QVERIFY(fed && fed->parent() == &driver);
        QCOMPARE(fed->index(), UWORD(5));
        QCOMPARE(fed->type(), kFxReturn);
        QVERIFY(fed->assigned());
        // An unassigned destination still has a view; only one outside the run gives null.
        QVERIFY(!driver.sourceForDestinationIndex(67)->assigned());
    }

    // The console's route is dispatched on the dispatch thread; the view changes, and
    // its signals come, on this thread only, before the driver's own two signals.
    void routesReachTheViewsQueued()
    {
        // Starting from an empty route ensures that both index and type change when source 1
        // arrives.
        mHub->InputSource(65) = {};
        std::unique_ptr<cQtRoutingTypeDriver> driver;
        {
            cBrioSystemLocker lock;
            driver = std::make_unique<cQtRoutingTypeDriver>(64, 8, kChSource);
        }
        cQtNVRouting* entry = driver->sourceForDestinationIndex(65);
        QStringList order;
        std::atomic<int> offThread {0};
        const auto note = [&](const char* what) {
            // The text pointer is captured by value because the outer parameter is gone by the
            // time a signal calls the returned function.
            return [&, what] {
                order << what;
                if (QThread::currentThread() != thread())
                    ++offThread;
            };
        };
        connect(entry, &cQtNVRouting::indexChanged, this, note("index"));
        connect(entry, &cQtNVRouting::typeChanged, this, note("type"));
        connect(driver.get(), &cQtRoutingTypeDriver::updateSourceForDstSignal, this, note("update"));
        connect(driver.get(), &cQtRoutingTypeDriver::sourceUpdateFinishedSignal, this, note("finished"));

        auto dispatch = std::make_unique<cSyscallThread>();
        dispatch->Start();
        // The value word packs the destination, index in the low byte and type in the high byte.
        // With type 32, destination 64 gives 0x2040.
        PostBrioMessage(ProcessingTest::ParamMessage(DEST_ROUTER, 12, 0, kFxReturn, UWORD(64 | (kChSource << 8))));
        PostBrioMessage(ProcessingTest::ParamMessage(DEST_ROUTER, 12, 1, kFxReturn, UWORD(65 | (kChSource << 8))));
        QTRY_COMPARE(order.size(), 6);
        // The first route is for destination 64, whose view is not connected here, so it shows
        // only the driver's two signals. The second also changes the watched view of 65.
        QCOMPARE(order, QStringList({"update", "finished", "index", "type", "update", "finished"}));
        QCOMPARE(offThread.load(), 0);
        QCOMPARE(entry->index(), UWORD(1));
        QVERIFY(entry->assigned());
        // The dispatch thread goes before the driver, so it cannot be delivering a message to a
        // driver that is being destroyed.
        dispatch.reset();
        cBrioSystemLocker lock;
        driver.reset();
    }

private:
    std::unique_ptr<cRoutingTestHub> mHub;
};

QTEST_MAIN(tst_QtRoutingTypeDriver)
#include "tst_qtroutingtypedriver.moc"
