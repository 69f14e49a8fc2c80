/*
 * Checks the holders that offer filter drivers as properties, in their global and scene kinds. A
 * global holder's change goes to the console on the next tick. A scene holder asks the console for
 * a filter after setSceneIndex, lets its drivers edit it and sends the record on commitChanges.
 * Tests without threads move messages by calling Tick, while the threaded one has to wait with
 * QTRY_VERIFY or Settle before it looks. What was sent is read back from the hub's link.
 */
#include "LogCapture.h"
#include "SceneTestHub.h"

#include "processing/NullSceneFilterDriverDispatch.h"
#include "processing/QtSceneFilterManager.h"
#include "processing/SceneFilterDriverHolder.h"

#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QThread>

#include <memory>

namespace {
constexpr UWORD kScene = 40;

QByteArray Record()
{
    // The record starts all zero, so comparing all 20 bytes also shows that no other item was set.
    QByteArray record(20, '\0');
    record[0] = 0x08;
    record[16] = 0x05;
    return record;
}
} // namespace

class tst_SceneFilterDriverHolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new hub for each test, so the list of sent messages starts empty.
    void init() { mHub = std::make_unique<cSceneTestHub>(); }
    void cleanup() { mHub.reset(); }

    void kindsMakeTheirDriversAndDispatch()
    {
        cQtSceneFilterManager manager(nullptr);
        cSceneFilterDriverHolder* scene = manager.sceneFilterDrivers();
        cSceneFilterDriverHolder* global = manager.globalFilterDrivers();
        QVERIFY(qobject_cast<cQtSceneFilterDriverDispatch*>(scene->Dispatch()));
        QVERIFY(qobject_cast<cQtNullSceneFilterDriverDispatch*>(global->Dispatch()));
        // A global holder has no scene to wait for and is ready at once; a scene holder is not
        // ready before a filter has arrived.
        QVERIFY(global->sceneFilterReady());
        QVERIFY(!scene->sceneFilterReady());

        // 82 driver properties in the items' order, each of 18 and 58 carried twice.
        const QMetaObject* meta = scene->metaObject();
        QList<int> items;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            // A property that is no object, such as sceneFilterReady, reads as null and is passed
            // over by both casts.
            QObject* object = meta->property(i).read(scene).value<QObject*>();
            if (auto* driver = qobject_cast<cQtSceneFilterDriver*>(object))
                items.append(driver->Item());
            QVERIFY(!qobject_cast<cQtGlobalFilterDriver*>(object));
        }
        QList<int> expected;
        for (int i = 0; i < 80; ++i) {
            expected.append(i);
            // The second entry shifts what follows: item 18 has places 18 and 19, item 58 has 59
            // and 60, and place 78 is item 76.
            if (i == 18 || i == 58)
                expected.append(i);
        }
        QCOMPARE(items, expected);
        QCOMPARE(QByteArray(meta->property(meta->propertyOffset() + 78).name()), QByteArray("tzControlDriver"));
        QCOMPARE(QByteArray(meta->property(meta->propertyOffset() + 18).name()), QByteArray("firstMixIndexDriver"));
        QCOMPARE(QByteArray(meta->property(meta->propertyOffset() + 59).name()), QByteArray("firstOtherIndexDriver"));
        QCOMPARE(qobject_cast<cQtGlobalFilterDriver*>(global->DriverAt(59))->Item(), UWORD(58));
        // Of the two drivers of item 18, the dispatch answers with the second.
        QCOMPARE(scene->Dispatch()->Driver(18), scene->grpPatchDriver());
        QVERIFY(scene->grpPatchDriver() != scene->firstMixIndexDriver());
    }

    // QML reaches the drivers through the manager's holders and writes their values.
    void qmlBindsTheDrivers()
    {
        qmlRegisterUncreatableType<cQtSceneFilterManager>(
            "OvQml", 1, 0, "QtSceneFilterManager", "Cannot instantiate QtSceneFilterManager objects from qml");
        qmlRegisterUncreatableType<cQtSceneFilterDriver>(
            "OvQml", 1, 0, "QtSceneFilterDriver", "Cannot instantiate QtSceneFilterDriver objects from qml");
        cQtSceneFilterManager manager(nullptr);
        QQmlEngine engine;
        // The manager is declared before the engine and so outlives it. The name has to be set
        // before the component is created, or the bindings would not find it.
        engine.rootContext()->setContextProperty(QStringLiteral("filters"), &manager);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\n"
                          "QtObject {\n"
                          "  property int gangs: filters.globalFilterDrivers.gangingDriver.value\n"
                          "  property bool ready: filters.sceneFilterDrivers.sceneFilterReady\n"
                          "  function protect() { filters.globalFilterDrivers.gangingDriver.value = 1 }\n"
                          "}\n",
            QUrl());
        std::unique_ptr<QObject> item(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));
        QCOMPARE(item->property("gangs").toInt(), 0);
        QCOMPARE(item->property("ready").toBool(), false);
        QMetaObject::invokeMethod(item.get(), "protect");
        // The binding follows the driver at once; the console hears of it on the next tick. The
        // last two bytes sent are item 74 and value 1.
        QCOMPARE(item->property("gangs").toInt(), 1);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({3, 3, 13, 0, 0, 74, 1})});
        item.reset();
    }

    // Each driver has its own notify signal, announced once at construction in
    // property order and again as the driver goes.
    void eachPropertyAnnouncesItself()
    {
        // On the heap so that the test can choose the moment of destruction. The spies start after
        // construction and so count only the signals sent while the drivers go.
        auto* holder = new cSceneFilterDriverHolder(cSceneFilterDriverHolder::GLOBAL_FILTER, nullptr);
        const QMetaObject* meta = holder->metaObject();
        QStringList names;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            QVERIFY(property.hasNotifySignal());
            QCOMPARE(QByteArray(property.notifySignal().name()), QByteArray(property.name()) + "Changed");
            names << QString::fromLatin1(property.name());
        }
        QCOMPARE(names.size(), 83);
        QSignalSpy gone(holder, SIGNAL(grpPatchDriverChanged()));
        QSignalSpy other(holder, SIGNAL(firstMixIndexDriverChanged()));
        delete holder;
        QCOMPARE(gone.count(), 1);
        QCOMPARE(other.count(), 1);
    }

    // The two drivers of item 18 show one value; either writes the item.
    void secondDriversShareTheirItem()
    {
        cSceneFilterDriverHolder holder(cSceneFilterDriverHolder::GLOBAL_FILTER, nullptr);
        holder.firstMixIndexDriver()->setValue(1);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({3, 3, 13, 0, 0, 18, 1})});
        // The word carries the item in its low byte and the value in its high byte: 18 + 256 =
        // 274, the same 18 and 1 that end the sent message.
        mHub->FromConsole(DEST_SCENEFILTER, 13, 0, 0, UWORD(18 | (1 << 8)));
        QCOMPARE(holder.grpPatchDriver()->value(), UWORD(1));
        QCOMPARE(holder.firstMixIndexDriver()->value(), UWORD(1));
        mHub->link.Clear();
        holder.grpPatchDriver()->setValue(0);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({3, 3, 13, 0, 0, 18, 0})});
        mHub->FromConsole(DEST_SCENEFILTER, 13, 0, 0, UWORD(18));
        QCOMPARE(holder.firstMixIndexDriver()->value(), UWORD(0));
    }

    void unknownKindMakesNothing()
    {
        LogCapture log;
        // 2 is neither kind: the holder logs one line, makes no drivers and reports ready. The two
        // calls at the end have to cope with that.
        cSceneFilterDriverHolder holder(2, nullptr);
        QCOMPARE(
            log.lines(), QStringList {QStringLiteral("cSceneFilterDriverHolder::UpdateDriver Invalid Driver Type")});
        QCOMPARE(holder.allDriver(), nullptr);
        QVERIFY(holder.sceneFilterReady());
        holder.setSceneIndex(3);
        holder.commitChanges();
    }

    // With the program's threads: bind, wait for the console's filter, edit, commit;
    // the dispatch's signals reach the holder on this thread.
    void editAndCommitAScene()
    {
        mHub->StoreOffline(kScene);
        mHub->StartThreads();
        cSceneFilterDriverHolder holder(cSceneFilterDriverHolder::SCENE_FILTER, nullptr);
        QSignalSpy ready(&holder, &cSceneFilterDriverHolder::sceneFilterReadyChanged);
        int offThread = 0;
        connect(&holder, &cSceneFilterDriverHolder::sceneFilterReadyChanged, this, [&] {
            if (QThread::currentThread() != thread())
                ++offThread;
        });

        holder.setSceneIndex(kScene);
        // The answer reaches the holder through this thread's event loop, which QTRY_VERIFY keeps
        // running while it waits.
        QTRY_VERIFY(holder.sceneFilterReady());
        QCOMPARE(ready.count(), 1);
        QVERIFY(mHub->Settle());
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({2, 2, 34, kScene, 0, 0, 0})});

        holder.ipProcEQDriver()->setValue(1);
        holder.dcaMuteDriver()->setValue(1);
        holder.firstOtherIndexDriver()->setValue(1);
        // This driver shares item 58 with firstOtherIndexDriver, so it shows the value set through
        // that one.
        QCOMPARE(holder.dcaNamesColoursDriver()->value(), UWORD(1));
        QVERIFY(mHub->Settle());
        // Still only the request: edits to a scene send nothing before commitChanges.
        QCOMPARE(mHub->link.Sent().size(), 1);

        holder.commitChanges();
        QVERIFY(mHub->Settle());
        QCOMPARE(mHub->link.Sent().size(), 2);
        QCOMPARE(mHub->link.Sent()[1].mid(7, 20), Record()); // items 3, 58 and 60
        {
            // The threads are still running, so the scene is read under the system lock.
            cBrioSystemLocker lock;
            QVERIFY(mHub->Scene(kScene)->HasFilter());
        }
        QCOMPARE(offThread, 0);
        mHub->StopThreads();
    }

    void outOfRangeSceneGivesZerosAndNoPull()
    {
        mHub->StoreOffline(kScene);
        cSceneFilterDriverHolder holder(cSceneFilterDriverHolder::SCENE_FILTER, nullptr);
        holder.setSceneIndex(kScene);
        mHub->Tick();
        // Set to 1 first, so that the 0 expected below is a real change. The link is then emptied
        // of the request for scene 40.
        holder.ipFadersDriver()->setValue(1);
        mHub->link.Clear();

        QSignalSpy outOfRange(&holder, &cSceneFilterDriverHolder::indexOutOfRange);
        // 300 scenes: 300 is the first index past them.
        int asked = 0;
        // The second index follows one that was already out of range and still has to raise the
        // signal again.
        for (int index : {300, 400}) {
            holder.setSceneIndex(index);
            mHub->Tick();
            QCOMPARE(outOfRange.count(), ++asked);
            QCOMPARE(holder.ipFadersDriver()->value(), UWORD(0));
            QVERIFY(mHub->link.Sent().isEmpty());
        }
    }

private:
    std::unique_ptr<cSceneTestHub> mHub;
};

QTEST_GUILESS_MAIN(tst_SceneFilterDriverHolder)
#include "tst_scenefilterdriverholder.moc"
