/*
 * Drives the user permission manager through a fixture that stands in for the console and checks
 * what comes out the other side. Data enters as whole user tables with Sync or as single changes
 * with UsersParam; results are read from the manager's name model, its current user object,
 * captured log lines and the bytes collected in link.sent. Outgoing messages wait for Tick, so a
 * test that inspects link.sent has to call it first. In the fixture's tables a user N is named
 * "Name N" and has the password "pw N" unless the test overwrites the record.
 */
#include "channels/users/QtUser.h"
#include "channels/users/QtUserPermissionManager.h"

#include "LogCapture.h"
#include "UsersFixture.h"
#include "core/SessionInfo.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Reads the values in row order, so a comparison against the result checks the sorting as well as
// the membership.
QList<int> ModelValues(const cMenuItemInterfaceModel& model)
{
    QList<int> values;
    for (int row = 0; row < model.items()->count(); ++row)
        values.append(model.items()->at(row)->value());
    return values;
}

} // namespace

class tst_QtUserPermissionManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<cUsersFixture> mFixture;
    // Borrowed pointer: the fixture owns the manager, and this returns null once a test has reset
    // it.
    cQtUserPermissionManager* manager() { return mFixture->manager.get(); }

private Q_SLOTS:
    // Qt Test runs init and cleanup around every data row too, so no login or table carries over
    // from one row to the next.
    void init() { mFixture = std::make_unique<cUsersFixture>(); }
    void cleanup() { mFixture.reset(); }

    void beforeAnySync()
    {
        // User 0 holds no permission before a table arrives, yet an empty request succeeds because
        // nothing in it can be missing. Being active is not a condition for that: the loop below
        // finds user 0 inactive.
        QVERIFY(!manager()->isAllowed(0, {cQtUserPermissionManager::USER_PERMISSION_SCENE_RECALL}));
        QVERIFY(manager()->isAllowed(0, {}));
        // Starts and ends on ids that other tests here expect to be refused, -1 and 11, so the
        // lookup must cope with both ends of the range.
        for (int id = -1; id <= 11; ++id)
            QVERIFY(!manager()->isActiveUser(id));
        QCOMPARE(manager()->userNameModel()->items()->count(), 0);
        QCOMPARE(manager()->userNameModel()->modelName(), QStringLiteral("UserNameModel"));
        // The current user object exists from construction and starts as user 0, so callers may
        // use it before a sync.
        QCOMPARE(manager()->currentUser()->userId(), 0);
        // 110 is the value of USER_PERMISSION_APP_STAGIO, see permissionVocabulary_data.
        QCOMPARE(manager()->appPermission(), 110u);
    }

    void syncFillsTheModelAndSelectsTheCurrentUser_data()
    {
        QTest::addColumn<bool>("currentStaysActive");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("index");
        // The index is a row, not a user id: with users 0 and 3 in the model, user 3 sits in row
        // 1. When user 3 disappears, the selection falls back to row 0, which is user 0.
        QTest::newRow("current user 3 active") << true << QList<int> {0, 3} << 1;
        QTest::newRow("current user 3 gone") << false << QList<int> {0} << 0;
    }
    void syncFillsTheModelAndSelectsTheCurrentUser()
    {
        QFETCH(bool, currentStaysActive);
        QFETCH(QList<int>, values);
        QFETCH(int, index);
        mFixture->Sync(cUsersFixture::Table({0, 3}));
        QVERIFY(manager()->login(3, QStringLiteral("pw 3")));
        // Created after the first sync and the login, so the expected count of one belongs to the
        // second sync alone.
        QSignalSpy synced(manager(), &cQtUserPermissionManager::syncCompleteSignal);
        mFixture->Sync(currentStaysActive ? cUsersFixture::Table({0, 3}) : cUsersFixture::Table({0}));
        QCOMPARE(synced.count(), 1);
        QCOMPARE(ModelValues(*manager()->userNameModel()), values);
        QCOMPARE(manager()->userNameModel()->currentIndex(), index);
        QCOMPARE(manager()->userNameModel()->items()->at(0)->buttonText(), QStringLiteral("Name 0"));
    }

    void activeChangesKeepTheModelSorted()
    {
        mFixture->Sync(cUsersFixture::Table({2, 7}));
        // User 5 becomes active through a single parameter change, without a new table. It must
        // land between 2 and 7; appending it would give 2, 7, 5 and fail the comparison.
        mFixture->UsersParam(13, 5, 1);
        QCOMPARE(ModelValues(*manager()->userNameModel()), (QList<int> {2, 5, 7}));
        QVERIFY(manager()->isActiveUser(5));
        mFixture->UsersParam(13, 5, 0);
        QCOMPARE(ModelValues(*manager()->userNameModel()), (QList<int> {2, 7}));
    }

    void isAllowed_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QList<int>>("permissions");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("errors");
        // The table in the test grants 18 and 110 to its users. A request needs all its valid
        // permissions, so {18, 19} fails on 19, while {18, 200} logs 200 once, drops it and is
        // decided by 18.
        QTest::newRow("granted") << 4 << QList<int> {18} << true << 0;
        QTest::newRow("one of two missing") << 4 << QList<int> {18, 19} << false << 0;
        QTest::newRow("out of range dropped") << 4 << QList<int> {18, 200} << true << 1;
        QTest::newRow("negative dropped") << 4 << QList<int> {-1, 110} << true << 1;
        QTest::newRow("only out of range") << 4 << QList<int> {124} << true << 1;
        // The user id is checked even when no permission is asked for: user 0 passes with an empty
        // list in beforeAnySync, user 11 does not.
        QTest::newRow("user 11") << 11 << QList<int> {} << false << 0;
        QTest::newRow("user -1") << -1 << QList<int> {18} << false << 0;
    }
    void isAllowed()
    {
        QFETCH(int, user);
        QFETCH(QList<int>, permissions);
        QFETCH(bool, allowed);
        QFETCH(int, errors);
        mFixture->Sync(cUsersFixture::Table({0, 4}, {18, 110}));
        // Installed after the sync so that the line counts cover the isAllowed call and nothing
        // earlier.
        LogCapture cap;
        QCOMPARE(manager()->isAllowed(user, permissions), allowed);
        QCOMPARE(cap.count("Permission out of range:"), errors);
        // The full text is compared for the row containing 200; the other failing rows check the
        // count of the prefix. The maximum is 123 because the 124 permissions are numbered from 0.
        if (errors && permissions.contains(200))
            QCOMPARE(cap.lines(), QStringList {"Permission out of range:200 max:123"});
    }

    void passwordMatches_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("matches");
        QTest::newRow("right") << 2 << "pw 2" << true;
        // Trailing spaces make no difference to the comparison, whereas the "3" in the next row
        // does.
        QTest::newRow("trailing spaces") << 2 << "pw 2           " << true;
        QTest::newRow("wrong") << 2 << "pw 3" << false;
        QTest::newRow("empty") << 2 << "" << false;
        // User 9's stored value is made from "0123456789abcdef", exactly 16 characters, so the
        // extra "XYZW" has to be ignored for this row to match.
        QTest::newRow("20 characters, first 16 count") << 9 << "0123456789abcdefXYZW" << true;
        // User 7's password is "?" and user 8's "caf\xe9" (Latin-1).
        QTest::newRow("beyond Latin-1 is not a question mark") << 7 << QStringLiteral("\u20ac") << false;
        QTest::newRow("question mark") << 7 << "?" << true;
        QTest::newRow("Latin-1 letter") << 8 << QStringLiteral("caf\u00e9") << true;
    }
    void passwordMatches()
    {
        QFETCH(int, user);
        QFETCH(QString, password);
        QFETCH(bool, matches);
        tUserTable table = cUsersFixture::Table({2, 7, 8, 9});
        // The records lie back to back, so a user's password value is at id times the record size
        // plus the field offset. The patches must come before Sync, which hands the table over;
        // user 2 is left with "pw 2".
        NVPacking::PutULONG(table.data() + 9 * kUserRecordSize + kUserLongIdAt, PasswordToLongId("0123456789abcdef"));
        // Qt's Latin-1 conversion commonly replaces a character it cannot represent with a
        // question mark. A euro sign converted that way would equal this password, which is why
        // the two rows for user 7 expect different answers.
        NVPacking::PutULONG(table.data() + 7 * kUserRecordSize + kUserLongIdAt, PasswordToLongId("?"));
        // The single byte E9 is the Latin-1 form of the accented letter. Converting the typed text
        // to UTF-8 would yield two bytes there and a different value.
        NVPacking::PutULONG(table.data() + 8 * kUserRecordSize + kUserLongIdAt, PasswordToLongId("caf\xe9"));
        mFixture->Sync(table);
        QCOMPARE(manager()->passwordMatches(user, password), matches);
    }

    // A remembered login is checked and used without its password leaving C++.
    void rememberedLogin()
    {
        mFixture->Sync(cUsersFixture::Table({0, 3}));
        cSessionInfo session;
        // QObject::property returns an invalid QVariant for a name that does not exist, so this
        // proves there is no readable password property. The session reveals through hasPassword
        // just that one is held.
        QVERIFY(!session.property("password").isValid());
        // User 3 is paired with user 0's password: a real password of another user must be
        // refused, and the refusal must leave user 0 current.
        session.init(QStringLiteral("127.0.0.1"), QStringLiteral("Name 3"), 3, QStringLiteral("pw 0"));
        QVERIFY(session.property("hasPassword").toBool());
        QVERIFY(!manager()->rememberedPasswordMatches(&session));
        QVERIFY(!manager()->loginRemembered(&session));
        QCOMPARE(manager()->currentUser()->userId(), 0);
        session.init(QStringLiteral("127.0.0.1"), QStringLiteral("Name 3"), 3, QStringLiteral("pw 3"));
        QVERIFY(manager()->rememberedPasswordMatches(&session));
        QVERIFY(manager()->loginRemembered(&session));
        QCOMPARE(manager()->currentUser()->userId(), 3);
        // Starts here so that the refused attempt above does not add lines to the exact comparison
        // below.
        LogCapture cap;
        QVERIFY(!manager()->loginRemembered(nullptr));
        QCOMPARE(cap.lines(), QStringList {"loginRemembered no remembered login"});
    }

    void passwordMatchesRefusesUnknownUsers()
    {
        // No sync is needed, since the id is refused for its range rather than for what a table
        // holds.
        LogCapture cap;
        QVERIFY(!manager()->passwordMatches(11, QString()));
        QCOMPARE(cap.lines(), QStringList {"passwordMatches UserId:11 invalid"});
    }

    void loginChecksThePasswordFirst_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("log");
        QTest::newRow("wrong password") << 3 << "pw 4"
                                        << "login UserId:3 wrong password";
        // User 5 is absent from the active list but gets the password that fits the "pw N"
        // pattern, so the expected refusal is about being inactive and not about the password.
        QTest::newRow("inactive user") << 5 << "pw 5"
                                       << "login UserId:5 is not an active user";
        QTest::newRow("unknown user") << 11 << ""
                                      << "login UserId:11 invalid";
    }
    void loginChecksThePasswordFirst()
    {
        QFETCH(int, user);
        QFETCH(QString, password);
        QFETCH(QString, log);
        mFixture->Sync(cUsersFixture::Table({0, 3}));
        QSignalSpy renamed(manager()->currentUser(), &cQtUser::userIdChanged);
        LogCapture cap;
        QVERIFY(!manager()->login(user, password));
        // Gives the driver its chance to send. Without the tick, link.sent would be empty even if
        // a refused login had queued a message.
        mFixture->Tick();
        QCOMPARE(cap.lines(), QStringList {log});
        QCOMPARE(manager()->currentUser()->userId(), 0);
        QCOMPARE(renamed.count(), 0);
        QVERIFY(mFixture->link.sent.empty());
    }

    void loginSetsTheCurrentUserAndTellsTheConsole()
    {
        mFixture->Sync(cUsersFixture::Table({0, 3}, {18}));
        // Taken before the login and used after it: logging in changes this object's id and name
        // in place instead of replacing it, so pointers and connections to it stay valid.
        cQtUser* current = manager()->currentUser();
        QSignalSpy idChanged(current, &cQtUser::userIdChanged);
        QSignalSpy nameChanged(current, &cQtUser::nameChanged);
        QSignalSpy permissions(manager(), &cQtUserPermissionManager::userPermissionChangeSignal);
        QVERIFY(manager()->login(3, QStringLiteral("pw 3")));
        QCOMPARE(current->userId(), 3);
        QCOMPARE(current->name(), QStringLiteral("Name 3"));
        QCOMPARE(idChanged.count(), 1);
        QCOMPARE(nameChanged.count(), 1);
        QCOMPARE(permissions.count(), 1);
        QVERIFY(manager()->isAllowedForCurrentUser({18}));
        QVERIFY(mFixture->link.sent.empty()); // sent on the driver's tick
        mFixture->Tick();
        QCOMPARE(mFixture->link.sent.size(), std::size_t(1));
        // The length is passed explicitly because the message contains zero bytes, at which a
        // plain C string would end.
        QCOMPARE(mFixture->link.sent[0], QByteArray("\x23\x23\x13\x03\x00\x00\x00", 7));

        // The current user follows the user it mirrors.
        mFixture->UsersParam(12, 3, 0x6F6C6F53); // "Solo"
        // The count is cumulative: one change from the login, one from the console's rename. The
        // name travels low byte first, so 0x6F6C6F53 gives 53 6F 6C 6F, "Solo".
        QCOMPARE(nameChanged.count(), 2);
        QCOMPARE(current->name(), QStringLiteral("Solo"));
    }

    void offlineAdminLogsInWithTheEmptyPassword()
    {
        cBrioMessage reply;
        QVERIFY(cUserPermissionsRecipient::MakeUsersSyncReply(reply));
        // Delivers the reply as a local message in place of a fixture table, so the manager fills
        // its model from the contents MakeUsersSyncReply produced.
        mFixture->System().SendLocalMessage(reply, nullptr);
        QCOMPARE(ModelValues(*manager()->userNameModel()), QList<int> {0});
        QVERIFY(manager()->passwordMatches(0, QString()));
        QVERIFY(manager()->isAllowed(0, {1, 2, 3, 110}));
        QVERIFY(manager()->login(0, QString()));
    }

    void passwordValuesAreKeptFromQml()
    {
        const QMetaObject& meta = cQtUserPermissionManager::staticMetaObject;
        // Only login sets the current user.
        QCOMPARE(meta.indexOfMethod("setCurrentUserId(int)"), -1);
        QVERIFY(meta.indexOfMethod("login(int,QString)") >= 0);
        // These slots must stay in the meta-object, but as private ones: QML can call public slots
        // and invokable methods. The strings have to be in Qt's normalized form, without spaces or
        // parameter names, or the lookup returns -1.
        for (const char* slot : {"UserLongIdChangedSlot(int)", "ActiveChangeSlot(int,bool)", "SyncSlot()"}) {
            const int index = meta.indexOfMethod(slot);
            QVERIFY2(index >= 0, slot);
            QCOMPARE(meta.method(index).access(), QMetaMethod::Private);
        }
        for (const QMetaObject* type : {&cQtUserPermissionManager::staticMetaObject, &cQtUser::staticMetaObject,
                 &cQtUserPermissionDriver::staticMetaObject}) {
            // Counting from 0 rather than from propertyOffset includes inherited properties. The
            // fragment "ongId" matches both "longId" and "LongId".
            for (int i = 0; i < type->propertyCount(); ++i)
                QVERIFY(!QByteArray(type->property(i).name()).contains("ongId"));
            for (int i = 0; i < type->methodCount(); ++i) {
                const QMetaMethod method = type->method(i);
                // The meta-object stores type names as text, so a typedef appears under its own
                // spelling; both ULONG and uint are therefore looked for. The failure message
                // names the offending method.
                for (const QByteArray& parameter : method.parameterTypes())
                    QVERIFY2(parameter != "ULONG" && parameter != "uint", method.methodSignature().constData());
            }
        }
    }

    void driverSignalsCannotForgeAUser()
    {
        mFixture->Sync(cUsersFixture::Table({0}));
        // What a script emitting the driver's signals would try.
        Q_EMIT manager()->driver()->ActiveChangeSignal(5, true);
        Q_EMIT manager()->driver()->PasswordChangeSignal(0);
        // Qt signals are public and can be emitted from outside, so the manager must not take the
        // emitted arguments as truth. User 5 stays inactive and user 0 keeps its password because
        // no console data changed.
        QVERIFY(!manager()->isActiveUser(5));
        QVERIFY(!manager()->login(5, QString()));
        QVERIFY(manager()->passwordMatches(0, QStringLiteral("pw 0")));
    }

    void passwordValuesStayOutOfTheLog()
    {
        mFixture->Sync(cUsersFixture::Table({0}));
        const ULONG stored = PasswordToLongId("pw 0");
        LogCapture cap;
        manager()->login(0, QStringLiteral("guess"));
        manager()->login(0, QStringLiteral("pw 0"));
        // Covers a password value arriving from the console, after one refused and one accepted
        // login.
        mFixture->UsersParam(14, 0, 0x1234ABCD);
        const QString all = cap.lines().join(u'\n');
        for (ULONG value : {stored, PasswordToLongId("guess"), ULONG(0x1234ABCD)}) {
            // Looks for the value in decimal and in hexadecimal. QString::number writes lowercase
            // hex digits, hence the case-insensitive search for log lines that use uppercase.
            QVERIFY(!all.contains(QString::number(value)));
            QVERIFY(!all.contains(QString::number(value, 16), Qt::CaseInsensitive));
        }
        QVERIFY(!all.contains(QStringLiteral("guess")));
    }

    void destructionAnnouncesCurrentUserAndDriver()
    {
        QSignalSpy current(manager(), &cQtUserPermissionManager::currentUserChanged);
        QSignalSpy driver(manager(), &cQtUserPermissionManager::driverChanged);
        // Destroys just the manager while the spies are still connected. The signals have to be
        // emitted before the QObject base destructor drops the connections, or the counts stay at
        // 0.
        mFixture->manager.reset();
        QCOMPARE(current.count(), 1);
        QCOMPARE(driver.count(), 1);
    }

    void permissionVocabulary_data()
    {
        QTest::addColumn<int>("permission");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QByteArray("USER_PERMISSION_NONE") << "None";
        QTest::newRow("12") << 12 << QByteArray("USER_PERMISSION_ROUTING_CH_MIX_SETTINGS") << "Dir Out & Mix Settings";
        QTest::newRow("50") << 50 << QByteArray("USER_PERMISSION_NETWORK_SETTTINGS") << "Network Settings";
        // The group, aux, main, FX and matrix entries are numbered in one run, so MIX_n has the
        // value 51 + n: MIX_01 is 52, MIX_17 is 68 and MIX_50 is 101. Inserting a permission
        // before or within the run shifts what follows.
        QTest::newRow("52") << 52 << QByteArray("USER_PERMISSION_MIX_01") << "Group 1";
        QTest::newRow("68") << 68 << QByteArray("USER_PERMISSION_MIX_17") << "Aux 1";
        QTest::newRow("85") << 85 << QByteArray("USER_PERMISSION_MIX_34") << "Main R";
        QTest::newRow("94") << 94 << QByteArray("USER_PERMISSION_MIX_43") << "FX Send 8";
        QTest::newRow("101") << 101 << QByteArray("USER_PERMISSION_MIX_50") << "Matrix 7";
        QTest::newRow("109") << 109 << QByteArray("USER_PERMISSION_BANK_SEL_8") << "Layer H";
        QTest::newRow("110") << 110 << QByteArray("USER_PERMISSION_APP_STAGIO") << "Stagio";
        QTest::newRow("123") << 123 << QByteArray("USER_PERMISSION_SCREEN_ACCESS_FADERS") << "Faders Screen";
        // The closing enumerator equals the number of permissions and has no display text, so the
        // test skips the text comparison for it.
        QTest::newRow("124") << 124 << QByteArray("NUMBER_OF_USER_PERMISSIONS") << QString();
    }
    void permissionVocabulary()
    {
        QFETCH(int, permission);
        QFETCH(QByteArray, key);
        QFETCH(QString, text);
        const QMetaEnum enumeration = QMetaEnum::fromType<cQtUserPermissionManager::eQmlUserPermissions>();
        // Keys are compared letter for letter, which pins the names that scripts use as well as
        // their values.
        QCOMPARE(QByteArray(enumeration.valueToKey(permission)), key);
        const QStringList& texts = manager()->permissionStrings();
        // The list is indexed by permission value, so its length must match the enumeration; an
        // entry too many or too few would shift the labels.
        QCOMPARE(texts.size(), 124);
        if (permission < 124)
            QCOMPARE(texts.at(permission), text);
    }

    void aUserIsAMenuEntry()
    {
        cQtUser user(3, nullptr);
        QSignalSpy buttonText(&user, &iQtMenuItemInterface::buttonTextChanged);
        QSignalSpy enabled(&user, &iQtMenuItemInterface::enabledChanged);
        user.SetName(QStringLiteral("A name longer than sixteen"));
        // Setting the same name again must not signal a change, so buttonTextChanged is expected
        // once for the two calls.
        user.SetName(QStringLiteral("A name longer than sixteen"));
        user.SetActive(true);
        QCOMPARE(buttonText.count(), 1);
        QCOMPARE(enabled.count(), 1);
        QCOMPARE(user.value(), 3);
        QVERIFY(user.enabled());
        // Sixteen bytes are read regardless of the name's length, so the buffer must hold at least
        // that many. A longer name is cut there, with no room for a terminating zero inside those
        // bytes.
        QCOMPARE(QByteArray(user.NameBytes(), 16), QByteArray("A name longer th"));
        user.SetName(QStringLiteral("Stage"));
        // The shorter name must clear what the longer one left behind: 5 letters followed by 11
        // zero bytes make up the 16.
        QCOMPARE(QByteArray(user.NameBytes(), 16), QByteArray("Stage", 5) + QByteArray(11, '\0'));
        QCOMPARE(user.debugString(), QStringLiteral("id:3 name:Stage active:1"));
    }
};

// Runs with a QCoreApplication, so no display is required. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file instead of a header.
QTEST_GUILESS_MAIN(tst_QtUserPermissionManager)
#include "tst_qtuserpermissionmanager.moc"
