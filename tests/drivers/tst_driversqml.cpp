/*
 * Runs drivers against a live dispatch thread, first bound to QML properties and then written in a
 * tight loop while console messages pour in. Console values travel through PostBrioMessage to the
 * dispatch thread, which updates the driver, and the change signal reaches the test thread queued.
 * Writes go the other way: the driver holds the new value until a tick is dispatched, and then it
 * appears on the hub's link. Since both threads touch the system, drivers are created and
 * destroyed under cBrioSystemLocker, and drain() is called before results of dispatched messages
 * are compared.
 */
#include "DriverTestHub.h"

#include "core/threads/SyscallThread.h"
#include "drivers/values/ControlDrivers.h"
#include "drivers/values/ParamDriver.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

namespace {
constexpr UBYTE kLevel = PARAM_MIXER_SEND_LEVEL;

// Lets the dispatch thread work off what is queued.
void drain(cBrioSystem& system)
{
    // An empty queue alone is not enough, since the last message may have left it and still be in
    // progress. A timeout here fails the test but returns from this helper only, so the caller
    // carries on.
    QTRY_COMPARE_WITH_TIMEOUT(system.QueuedMessageCount(), ULONG(0), 5000);
    cBrioSystemLocker lock; // the dispatch in progress, if any, has finished
}

} // namespace

class tst_DriversQml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qmlRegisterUncreatableType<iQtValueDriverInterface>("OvQml", 1, 0, "QtValueDriverInterface", "interface");
        qmlRegisterUncreatableType<cParamDriver>("OvQml", 1, 0, "ParamDriver", "driver");
        qmlRegisterUncreatableType<cNonLinearCCDriver>(
            "OvQml", 1, 0, "NonLinearCCDriver", "Cannot instantiate NonLinearCCDriver objects from qml");
    }
    void init()
    {
        // Hub and start values are in place before the dispatch thread starts, so the drivers
        // built later find channels 5 and 6 already holding something.
        mHub = std::make_unique<cDriverTestHub>();
        mHub->FromConsole(DEST_MIXER, kLevel, 5, 0, 0x6000);
        mHub->FromConsole(DEST_MIXER, kLevel, 6, 0, 30363);
        mDispatch = std::make_unique<cSyscallThread>();
        mDispatch->Start();
    }
    void cleanup()
    {
        // The thread has to end before the hub, since it dispatches into the system the hub
        // provides.
        mDispatch.reset();
        mHub.reset();
    }

    void controlsFollowAndWrite()
    {
        std::unique_ptr<cParamDriver> driver;
        std::unique_ptr<cNonLinearCCDriver> fader;
        {
            // The dispatch thread is already running, so the inform lists must not change under it
            // while the drivers register.
            cBrioSystemLocker lock;
            driver = std::make_unique<cParamDriver>(kLevel, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
            fader = std::make_unique<cNonLinearCCDriver>(
                &gFaderLawLookup, kLevel, DEST_MIXER, 6, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        }
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("levelDriver"), driver.get());
        engine.rootContext()->setContextProperty(QStringLiteral("faderDriver"), fader.get());
        QQmlComponent component(&engine);
        component.setData("import QtQuick\n"
                          "QtObject {\n"
                          "  property int level: levelDriver.value\n"
                          "  property real fader: faderDriver.floatValue\n"
                          "  function move(v, f) { levelDriver.value = v; faderDriver.floatValue = f }\n"
                          "}\n",
            QUrl());
        std::unique_ptr<QObject> item(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));
        QCOMPARE(item->property("level").toInt(), 0x6000);
        // 30363 is entry 128 of the fader law, hence 128/255. The expected value is computed in
        // float and then widened, as the driver's own value is.
        QCOMPARE(item->property("fader").toDouble(), double(128.0f / 255));

        // The console moves both: delivered on the dispatch thread, seen queued here.
        PostBrioMessage(ProcessingTest::ParamMessage(DEST_MIXER, kLevel, 5, 0, 0x7000));
        PostBrioMessage(ProcessingTest::ParamMessage(DEST_MIXER, kLevel, 6, 0, 32768));
        // The QTRY macros run the event loop while waiting, which is what lets the queued change
        // signals reach the bindings.
        QTRY_COMPARE(item->property("level").toInt(), 0x7000);
        QTRY_COMPARE(item->property("fader").toDouble(), double(196.0f / 255));

        // QML moves both: the next tick sends them.
        QMetaObject::invokeMethod(item.get(), "move", Q_ARG(QVariant, 0x1234), Q_ARG(QVariant, 0.5));
        // The driver shows the written value at once, but nothing goes to the link until a tick.
        QCOMPARE(item->property("level").toInt(), 0x1234);
        QVERIFY(mHub->link.Sent().isEmpty());
        mHub->PostTicks();
        drain(*mHub);
        // Values go out low byte first: 0x1234 as 34 12. The fader's 0.5 gives 0.5 * 255 = 127.5,
        // rounded to entry 128, which is 30363.
        QCOMPARE(mHub->link.Sent(),
            QList<QByteArray>({Bytes({DEST_MIXER, DEST_MIXER, kLevel, 5, 0, 0x34, 0x12}),
                Bytes({DEST_MIXER, DEST_MIXER, kLevel, 6, 0, 30363 & 0xFF, 30363 >> 8})}));
        // The item goes before the drivers its bindings read; the drivers then unregister under
        // the lock, because the dispatch thread is still running.
        item.reset();
        cBrioSystemLocker lock;
        driver.reset();
        fader.reset();
    }

    // Writes from this thread while the console's messages and the ticks are
    // dispatched on the dispatch thread; signals arrive here, queued.
    void writesDuringConsoleTraffic()
    {
        std::unique_ptr<cParamDriver> driver;
        {
            cBrioSystemLocker lock;
            driver = std::make_unique<cParamDriver>(kLevel, DEST_MIXER, 5, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        }
        // Atomic because it is incremented precisely when the slot runs on a foreign thread. The
        // plain counter beside it relies on the slot running here, which passing this as context
        // object arranges.
        std::atomic<int> offThread {0};
        int signals = 0;
        connect(driver.get(), &iQtValueDriverInterface::valueChanged, this, [&] {
            ++signals;
            if (QThread::currentThread() != thread())
                ++offThread;
        });

        std::atomic<bool> stop {false};
        std::thread console([&] {
            UWORD v = 0;
            while (!stop.load()) {
                // The console sends 0x8000 to 0x80FF while the loop below writes 0 to 4999, so the
                // two sources never produce the same number.
                PostBrioMessage(ProcessingTest::ParamMessage(DEST_MIXER, kLevel, 5, 0, UWORD(0x8000 + (v++ & 0xFF))));
                if (v % 8 == 0)
                    mHub->PostTicks();
                QThread::usleep(50);
            }
        });
        for (int i = 0; i < 5000; ++i) {
            // Deliberately without the lock: setValue() is called here while the dispatch thread
            // may be updating the same driver.
            driver->setValue(UWORD(i & 0x7FFF));
            if (i % 100 == 0)
                QCoreApplication::processEvents();
        }
        // The producer must be finished before draining, or it would keep refilling the queue.
        stop.store(true);
        console.join();
        drain(*mHub);
        QCoreApplication::processEvents();

        // Settled: one more tick leaves the driver and the recipient agreeing.
        mHub->PostTicks();
        drain(*mHub);
        // Which side wrote last is left to timing; what must hold is that driver and recipient end
        // on the same value.
        QCOMPARE(mHub->Held(DEST_MIXER, kLevel, 5, 0), ULONG(driver->value()));
        QVERIFY(signals > 0);
        QCOMPARE(offThread.load(), 0);
        // Only the five leading bytes are fixed; the value after them depends on how writes and
        // ticks interleaved.
        for (const QByteArray& sent : mHub->link.Sent())
            QCOMPARE(sent.left(5), Bytes({DEST_MIXER, DEST_MIXER, kLevel, 5, 0}));
        cBrioSystemLocker lock;
        driver.reset();
    }

private:
    std::unique_ptr<cDriverTestHub> mHub;
    // Declared after mHub so that it would also be destroyed first if cleanup() had not reset it.
    std::unique_ptr<cSyscallThread> mDispatch;
};

QTEST_MAIN(tst_DriversQml)
#include "tst_driversqml.moc"
