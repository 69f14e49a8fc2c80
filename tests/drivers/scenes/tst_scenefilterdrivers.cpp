#include "LogCapture.h"
#include "SceneTestHub.h"

#include "drivers/scenes/SceneFilterDriverDispatch.h"
#include "drivers/scenes/SceneFilterDrivers.h"

#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {
constexpr UWORD kScene = 12;

QByteArray GlobalItem(UBYTE item, UBYTE on)
{
    return Bytes({3, 3, 13, 0, 0, item, on});
}
} // namespace

// The item drivers and the dispatch as a holder assembles them, with the offline
// scene-manager responder as the console; the holder's own test runs them with
// the program's threads.
class tst_SceneFilterDrivers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cSceneTestHub>();
        mHub->StoreOffline(kScene);
    }
    void cleanup()
    {
        {
            cBrioSystemLocker lock;
            mDrivers.clear();
            mDispatch.reset();
        }
        mHub.reset();
    }

    void globalItemSendsItsOwnMessageOnce()
    {
        cQtGlobalFilterDriver& driver = Global(9);
        QCOMPARE(driver.value(), UWORD(0));
        driver.setValue(1);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {GlobalItem(9, 1)});
        QCOMPARE(mHub->Held(DEST_SCENEFILTER, 13, 9, 0), ULONG(1));
        driver.setValue(1);
        driver.setValue(7); // stored as 1: the console knows set or clear only
        mHub->Tick();
        QCOMPARE(mHub->link.Sent().size(), 1);
        QCOMPARE(driver.value(), UWORD(1));
        driver.setValue(0);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent().last(), GlobalItem(9, 0));
    }

    // The console's change of one item reaches the drivers of that item only; a
    // driver made later opens on the live filter.
    void globalItemFollowsTheConsole()
    {
        cQtGlobalFilterDriver& first = Global(58);
        cQtGlobalFilterDriver& second = Global(58);
        cQtGlobalFilterDriver& other = Global(59);
        QSignalSpy otherChanged(&other, &iQtValueDriverInterface::valueChanged);
        mHub->Receive(ProcessingTest::ParamMessage(DEST_SCENEFILTER, 13, 0, 0, 0x0100 | 58));
        QCOMPARE(first.value(), UWORD(1));
        QCOMPARE(second.value(), UWORD(1));
        QCOMPARE(otherChanged.count(), 0);

        // One of two drivers of an item switches it off: the other follows.
        first.setValue(0);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {GlobalItem(58, 0)});
        QCOMPARE(second.value(), UWORD(0));
        mHub->Receive(ProcessingTest::ParamMessage(DEST_SCENEFILTER, 13, 0, 0, 0x0100 | 60));
        QCOMPARE(Global(60).value(), UWORD(1));
    }

    void perSceneEditsWaitForTheCommit()
    {
        Bind(kScene);
        cQtSceneFilterDriver& sends = Scene(17);
        sends.setValue(2); // stored as 1, as the bit it becomes
        QCOMPARE(sends.value(), UWORD(1));
        for (UWORD item : {UWORD(76), UWORD(77), UWORD(78)})
            Scene(item).setValue(1);
        // Items from 80 on are no items: nothing of the filter changes.
        mDispatch->SetFilterItem(80, 1);
        mDispatch->SetFilterItem(400, 1);
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());

        mDispatch->CommitChanges();
        mHub->Tick();
        const QList<QByteArray> sent = mHub->link.Sent();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].size(), 31);
        QCOMPARE(sent[0].left(7), Bytes({3, 3, 14, kScene, 0, 0, 0}));
        QByteArray record(20, '\0');
        record[2] = 0x02;
        record[18] = 0x1C;
        QCOMPARE(sent[0].mid(7, 20), record);
        QCOMPARE(sent[0].mid(27), QByteArray(4, '\0'));
        QVERIFY(mHub->Scene(kScene)->HasFilter());

        // The stored filter now equals the local one: nothing more to send.
        mDispatch->CommitChanges();
        mHub->Tick();
        QCOMPARE(mHub->link.Sent().size(), 1);
    }

    // Item 79 has no bit of its own in the record, so the commit carries the stored items.
    void itemSeventyNineStillCommits()
    {
        Scene(3);
        Bind(kScene);
        Scene(79).setValue(1);
        mDispatch->CommitChanges();
        mHub->Tick();
        QCOMPARE(mHub->link.Sent().size(), 1);
        QCOMPARE(mHub->link.Sent()[0].mid(7, 20), QByteArray(20, '\0'));
    }

    void commitWithoutABoundSceneFails()
    {
        Scene(5).setValue(1);
        QSignalSpy failed(mDispatch.get(), &cQtSceneFilterDriverDispatchBase::sendMessageFailed);
        QSignalSpy outOfRange(mDispatch.get(), &cQtSceneFilterDriverDispatchBase::sceneIndexOutOfRange);
        LogCapture log;
        mDispatch->CommitChanges();
        mHub->Tick();
        QCOMPARE(log.lines(), QStringList {QStringLiteral("ActionTick SceneFilterUpdate msg not sent")});
        QCOMPARE(failed.count(), 1);
        QCOMPARE(outOfRange.count(), 1);
        QVERIFY(mHub->link.Sent().isEmpty());
        QCOMPARE(mDispatch->LocalFilter().words[0], ULONG(1) << 5); // the edit stays
    }

    // Binding reads the scene's stored filter; a scene outside the cache gives zeros.
    void bindingReadsTheStoredFilter()
    {
        cQtSceneFilterDriver& eq = Scene(3);
        {
            cBrioSystemLocker lock;
            sSceneFilterItems items {};
            items.Set(3);
            SetFilterItems(mHub->Scene(kScene)->State().sceneFilter, items);
        }
        Bind(kScene);
        QCOMPARE(eq.value(), UWORD(1));

        QSignalSpy outOfRange(mDispatch.get(), &cQtSceneFilterDriverDispatchBase::sceneIndexOutOfRange);
        Bind(400);
        QCOMPARE(eq.value(), UWORD(0));
        QCOMPARE(outOfRange.count(), 1);
        mDispatch->RequestFilterPull();
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    // Items 18 and 58 have two drivers: the one that goes leaves the other in place,
    // and both show the scene's filter and each other's edits.
    void secondDriversOfAnItemStayInStep()
    {
        cQtSceneFilterDriver& first = Scene(18);
        cQtSceneFilterDriver& second = Scene(18);
        QCOMPARE(mDispatch->Driver(18), &second);
        first.setValue(1);
        QCOMPARE(second.value(), UWORD(1));
        {
            cBrioSystemLocker lock;
            mDrivers.pop_back(); // the second goes first
        }
        QCOMPARE(mDispatch->Driver(18), &first);
        Bind(400);
        QCOMPARE(first.value(), UWORD(0));
    }

    // A store or a clear of the bound scene: a new pull, or the scene is let go.
    void storeAndClearOfTheBoundScene()
    {
        cQtSceneFilterDriver& patch = Scene(0);
        Bind(kScene);
        mDispatch->RequestFilterPull();
        mHub->Tick();
        QVERIFY(mDispatch->IsSceneFilterReady());
        mHub->link.Clear();

        QSignalSpy ready(mDispatch.get(), &cQtSceneFilterDriverDispatchBase::sceneFilterReadyChanged);
        mHub->StoreOffline(kScene);
        QCOMPARE(ready.count(), 1);
        QVERIFY(!mDispatch->IsSceneFilterReady());
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {Bytes({2, 2, 34, kScene, 0, 0, 0})});
        QVERIFY(mDispatch->IsSceneFilterReady());

        patch.setValue(1);
        cBrioMessage erase = ProcessingTest::ParamMessage(DEST_SCENEMANAGER, 23, 0, 0, 0);
        cSceneManagerRecipient::PackIndexAndFlags(0, 1, 0, kScene, 0, erase);
        ProcessingTest::cRecorder sender;
        {
            cBrioSystemLocker lock;
            mHub->SendLocalMessage(erase, &sender);
        }
        QCOMPARE(mDispatch->SceneIndex(), cQtSceneFilterDriverDispatch::kNoScene);
        QCOMPARE(patch.value(), UWORD(0));
    }

private:
    cQtGlobalFilterDriver& Global(UWORD item)
    {
        cBrioSystemLocker lock;
        mDrivers.push_back(std::make_unique<cQtGlobalFilterDriver>(item));
        return static_cast<cQtGlobalFilterDriver&>(*mDrivers.back());
    }
    cQtSceneFilterDriver& Scene(UWORD item)
    {
        cBrioSystemLocker lock;
        if (!mDispatch)
            mDispatch = std::make_unique<cQtSceneFilterDriverDispatch>(nullptr);
        mDrivers.push_back(std::make_unique<cQtSceneFilterDriver>(item, mDispatch.get()));
        return static_cast<cQtSceneFilterDriver&>(*mDrivers.back());
    }
    void Bind(UWORD scene)
    {
        if (!mDispatch)
            Scene(0);
        mDispatch->SetSceneIndex(scene);
    }

    std::unique_ptr<cSceneTestHub> mHub;
    std::unique_ptr<cQtSceneFilterDriverDispatch> mDispatch;
    std::vector<std::unique_ptr<cQtSceneFilterDriverBase>> mDrivers;
};

QTEST_GUILESS_MAIN(tst_SceneFilterDrivers)
#include "tst_scenefilterdrivers.moc"
