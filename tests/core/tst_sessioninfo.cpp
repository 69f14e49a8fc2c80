/*
 * Checks the default values of cSessionInfo, its change signals and what it shows through Qt
 * properties. Signals are counted by spies or appended to a list by lambdas, so the tests can tell
 * a real change from a value that is merely set again.
 */
#include "core/SessionInfo.h"

#include <QSignalSpy>
#include <QTest>

class tst_SessionInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsCleared()
    {
        cSessionInfo info;
        QCOMPARE(info.userID(), -1);
        QVERIFY(info.unitIP().isEmpty());
        QVERIFY(info.userName().isEmpty());
        QVERIFY(info.password().isEmpty());
    }

    void clearSignalsOnlyWhatChanges()
    {
        cSessionInfo info;
        info.setUserID(5);
        // The spies are attached after setUserID, so that change is not counted. The user ID is
        // then the one field that differs from its default.
        QSignalSpy unitIP(&info, &cSessionInfo::unitIPChanged);
        QSignalSpy userName(&info, &cSessionInfo::userNameChanged);
        QSignalSpy userID(&info, &cSessionInfo::userIDChanged);
        QSignalSpy password(&info, &cSessionInfo::passwordChanged);
        info.clear();
        QCOMPARE(userID.count(), 1);
        QCOMPARE(info.userID(), -1);
        // The ID is already -1, so a second clear must stay silent.
        info.clear();
        QCOMPARE(userID.count(), 1);
        // Counts cannot be negative, so a sum of 0 means that none of the three signals was sent.
        QCOMPARE(unitIP.count() + userName.count() + password.count(), 0);
    }

    // init sets unitIP, userName, userID and password in that order.
    void initSetsInOrder()
    {
        cSessionInfo info;
        QStringList order;
        // Sender and receiver live on the same thread, so the lambdas run during init and the list
        // is complete when it returns.
        connect(&info, &cSessionInfo::unitIPChanged, this, [&] { order << QStringLiteral("unitIP"); });
        connect(&info, &cSessionInfo::userNameChanged, this, [&] { order << QStringLiteral("userName"); });
        connect(&info, &cSessionInfo::userIDChanged, this, [&] { order << QStringLiteral("userID"); });
        connect(&info, &cSessionInfo::passwordChanged, this, [&] { order << QStringLiteral("password"); });
        info.init(QStringLiteral("127.0.0.1"), QStringLiteral("Engineer"), 3, QStringLiteral("secret"));
        QCOMPARE(order,
            (QStringList {QStringLiteral("unitIP"), QStringLiteral("userName"), QStringLiteral("userID"),
                QStringLiteral("password")}));
        QCOMPARE(info.property("unitIP").toString(), QStringLiteral("127.0.0.1"));
        QCOMPARE(info.property("userID").toInt(), 3);
        // QML learns that a password is remembered, never the password.
        QVERIFY(!info.property("password").isValid());
        QVERIFY(info.property("hasPassword").toBool());
        order.clear();
        // Only the user ID differs from the first call (3 becomes 4), so the other three signals
        // must not appear.
        info.init(QStringLiteral("127.0.0.1"), QStringLiteral("Engineer"), 4, QStringLiteral("secret"));
        QCOMPARE(order, QStringList {QStringLiteral("userID")});
    }
};

QTEST_GUILESS_MAIN(tst_SessionInfo)
#include "tst_sessioninfo.moc"
