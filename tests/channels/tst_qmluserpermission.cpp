/*
 * Drives a cQmlUserPermission object against a real permission manager from the users fixture and
 * checks the verdict it shows to QML. The setters only queue an evaluation, so most tests write
 * the properties, call RunQueued() to deliver the posted calls and then read isAllowed(). Reports
 * that reach the manager later change the verdict without that step. Each test gets a new fixture
 * from init(), and the permission object is a local that goes before cleanup() destroys the
 * manager.
 */
#include "channels/users/QmlUserPermission.h"

#include "LogCapture.h"
#include "UsersFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Counts the queued calls posted to an object.
class cQueuedCallCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++calls;
        // False lets the event go on to its receiver, so the counted evaluation still runs.
        return false;
    }
    int calls = 0;
};

void RunQueued()
{
    // A null receiver means the posted calls of all objects are delivered, here without an event
    // loop running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

} // namespace

class tst_QmlUserPermission : public QObject
{
    Q_OBJECT

    std::unique_ptr<cUsersFixture> mFixture;
    cQtUserPermissionManager* manager() { return mFixture->manager.get(); }

private Q_SLOTS:
    void init()
    {
        mFixture = std::make_unique<cUsersFixture>();
        // Users 0 and 3 are in the table and hold permission 18, so 3 with 18 is the granted pair
        // and 3 with 19 or 110 is refused.
        mFixture->Sync(cUsersFixture::Table({0, 3}, {18}));
    }
    void cleanup() { mFixture.reset(); }

    void aBurstOfWritesIsEvaluatedOnce()
    {
        cQmlUserPermission permission;
        cQueuedCallCounter counter;
        permission.installEventFilter(&counter);
        QSignalSpy allowed(&permission, &cQmlUserPermission::isAllowedChanged);
        permission.setUserId(3);
        permission.setPermission(19);
        permission.setManager(manager());
        QVERIFY(permission.isAllowed()); // not evaluated yet
        RunQueued();
        // Three setters leave one posted call. The verdict starts as true and drops once, as user
        // 3 does not hold 19, so the spy also counts one.
        QCOMPARE(counter.calls, 1);
        QCOMPARE(allowed.count(), 1);
        QVERIFY(!permission.isAllowed());
        QCOMPARE(permission.permissionString(), QStringLiteral("Scene Store"));
    }

    void evaluation_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<uint>("permission");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("withManager");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("granted") << 3 << 18u << true << true << true;
        QTest::newRow("not granted") << 3 << 110u << true << true << false;
        // A disabled object, like one without a manager, allows 110 although user 3 does not hold
        // it.
        QTest::newRow("disabled") << 3 << 110u << false << true << true;
        QTest::newRow("without a manager") << 3 << 110u << true << false << true;
        QTest::newRow("inactive user without permissions") << 6 << 18u << true << true << false;
    }
    void evaluation()
    {
        QFETCH(int, user);
        QFETCH(uint, permission);
        QFETCH(bool, enabled);
        QFETCH(bool, withManager);
        QFETCH(bool, allowed);
        cQmlUserPermission object;
        object.setEnabled(enabled);
        object.setUserId(user);
        object.setPermission(permission);
        if (withManager)
            object.setManager(manager());
        RunQueued();
        QCOMPARE(object.isAllowed(), allowed);
    }

    void followsPermissionChangesAtOnce()
    {
        cQmlUserPermission object;
        object.setManager(manager());
        object.setUserId(3);
        object.setPermission(18);
        RunQueued();
        QVERIFY(object.isAllowed());
        // The second argument picks the user, so the verdict for user 3 must survive this report.
        mFixture->UsersParam(18, 4, 0); // another user's permissions
        QVERIFY(object.isAllowed());
        mFixture->UsersParam(18, 3, 0); // user 3 loses every permission: no event loop needed
        QVERIFY(!object.isAllowed());
        mFixture->Sync(cUsersFixture::Table({0, 3}, {18}));
        QVERIFY(object.isAllowed());
    }

    void invalidWritesAreLoggedAndIgnored()
    {
        cQmlUserPermission object;
        QSignalSpy user(&object, &cQmlUserPermission::userIdChanged);
        QSignalSpy permission(&object, &cQmlUserPermission::permissionChanged);
        LogCapture cap;
        object.setUserId(11);
        object.setPermission(124);
        // Both refusals log the rejected number, send no change signal and leave the user at its
        // starting value of 0.
        QCOMPARE(cap.lines(), (QStringList {"setUserId(11) Invalid user", "setPermission(124) Invalid permission"}));
        QCOMPARE(user.count(), 0);
        QCOMPARE(permission.count(), 0);
        QCOMPARE(object.userId(), 0);
    }

    void permissionTextNeedsAManager()
    {
        cQmlUserPermission object;
        object.setPermission(110);
        QCOMPARE(object.permissionString(), QString());
        QSignalSpy text(&object, &cQmlUserPermission::permissionStringChanged);
        object.setManager(manager());
        QCOMPARE(object.permissionString(), QStringLiteral("Stagio"));
        // The permission was set first, so the arrival of the manager is what changes the text,
        // from empty to the name of 110.
        QCOMPARE(text.count(), 1);
    }

    void aDestroyedManagerIsForgotten()
    {
        cQmlUserPermission object;
        object.setManager(manager());
        object.setPermission(110);
        RunQueued();
        QVERIFY(!object.isAllowed());
        mFixture->manager.reset();
        // The getter must turn null by itself once the manager is destroyed, and a new evaluation
        // then allows 110 again as it does without a manager.
        QCOMPARE(object.manager(), static_cast<cQtUserPermissionManager*>(nullptr));
        object.EvaluatePermission();
        QVERIFY(object.isAllowed());
    }
};

QTEST_GUILESS_MAIN(tst_QmlUserPermission)
#include "tst_qmluserpermission.moc"
