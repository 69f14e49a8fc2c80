/*
 * Checks how the application starts, suspends, resumes and refreshes its search for consoles. Each
 * case installs a new system, lets Instance() make the application and then counts the finders for
 * one query text. The counts are read directly after each call, without running the event loop, so
 * finders have to be made and deleted at once.
 */
#include "core/system/BrioSystem.h"
#include "link/discovery/DiscoveryNetwork.h"
#include "link/discovery/MultiUnitFinder.h"
#include "link/discovery/UnitFinder.h"
#include "shell/Application.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The application's console search. The application uses the computer's own
// network, so each case ends long before the first query would go out (one
// second after a finder is made); the test suite also runs in a private network
// namespace with loopback only.
class tst_ApplicationUnitFinder : public QObject
{
    Q_OBJECT

private:
    static const QString& Query()
    {
        static const QString query = QStringLiteral("TZ Find");
        return query;
    }
    std::unique_ptr<cBrioSystem> mSystem;

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cBrioSystem>(nullptr);
        mSystem->SetRecipient(DEST_REGISTRY, mSystem.get());
        SetBrioSystem(mSystem.get());
    }
    void cleanup()
    {
        cApplication::DestroyInstance();
        SetBrioSystem(nullptr);
        mSystem.reset();
    }

    void searchesForTZFindAsItsChild()
    {
        cApplication* app = cApplication::Instance();
        cMultiUnitFinder* finder = app->UnitFinder();
        QVERIFY(finder);
        QCOMPARE(finder->parent(), app);
        QCOMPARE(cMultiUnitFinder::Global(), finder);
        QCOMPARE(finder->FinderCount(Query()), 1);
        QCOMPARE(finder->Network(), SystemDiscoveryNetwork());
        QCOMPARE(finder->IntervalMs(), 1000);

        cApplication::DestroyInstance();
        // The global pointer must be cleared together with the application that owned the finder,
        // or later callers would reach a deleted object.
        QCOMPARE(cMultiUnitFinder::Global(), nullptr);
    }

    void suspendStopsAndForegroundResumes()
    {
        cApplication* app = cApplication::Instance();
        cMultiUnitFinder* finder = app->UnitFinder();
        QSignalSpy suspended(app, &cApplication::AppWillSuspendSignal);

        app->AppWillSuspendSlot();
        QCOMPARE(suspended.count(), 1);
        QCOMPARE(finder->FinderCount(Query()), 0);
        // The child itself must be gone as well, not only its entry in the count. No events run in
        // between, so a deferred deletion would fail here.
        QVERIFY(!finder->findChild<cUnitFinder*>());

        // Nothing to refresh while suspended.
        app->RefreshUnitFinder();
        QCOMPARE(finder->FinderCount(Query()), 0);

        app->AppWillEnterForegroundSlot();
        // The second call comes while the search is already running and must not add another
        // finder for the same query.
        app->AppWillEnterForegroundSlot();
        QCOMPARE(finder->FinderCount(Query()), 1);
        QCOMPARE(finder->findChildren<cUnitFinder*>().size(), 1);
    }

    void refreshStartsTheSearchAgain()
    {
        cApplication* app = cApplication::Instance();
        cMultiUnitFinder* finder = app->UnitFinder();
        // The pointer becomes null when its object is deleted. Comparing addresses would prove
        // less, because the new finder could be given the same memory as the old one.
        QPointer<cUnitFinder> before = finder->findChild<cUnitFinder*>();
        QVERIFY(before);
        app->RefreshUnitFinder();
        QVERIFY(!before);
        QCOMPARE(finder->FinderCount(Query()), 1);
        QCOMPARE(finder->findChildren<cUnitFinder*>().size(), 1);
    }
};

QTEST_MAIN(tst_ApplicationUnitFinder)
#include "tst_applicationunitfinder.moc"
