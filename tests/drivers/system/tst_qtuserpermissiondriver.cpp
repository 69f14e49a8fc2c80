/*
 * Runs cQtUserPermissionDriver inside a whole console system and checks both what it caches and
 * what it signals. Messages built by UsersParam or MakeUsersSyncReply enter through Dispatch, and
 * their effect is read back from signal spies, the driver's cache getters and captured log lines.
 * Logins travel the other way: they wait for a tick and end up in a recording link. Each test gets
 * a new system and a new driver, so a test that needs a filled table has to dispatch a sync reply
 * first.
 */
#include "drivers/system/QtUserPermissionDriver.h"
#include "link/ProtocolSystemFactory.h"
#include "link/TZBrio2System.h"
#include "mirror/users/UserPermissionsRecipient.h"
#include "state/library/LibraryRecord.h"

#include "LogCapture.h"

#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Takes the place of the console link. Nothing is transmitted; the bytes of each message are
// copied, so they can be compared after the message itself is gone.
class cRecordingLink : public iUnitLink
{
public:
    void SendMessageToUnit(const cBrioMessage& message) override
    {
        sent.push_back(QByteArray(reinterpret_cast<const char*>(message.GetData()), int(message.GetLength())));
    }
    std::vector<QByteArray> sent;
};

// Builds a users message in one of two layouts, chosen by length alone. Up to kParamMessageLength
// the user is byte 3 and the value is cut to 16 bits at byte 5. Beyond it the user is a ULONG at 3
// and the value a ULONG at 7, so a long message needs at least 11 bytes to hold both.
cBrioMessage UsersParam(UBYTE param, ULONG user, ULONG value, ULONG length)
{
    cBrioMessage message(length, Ov_MT_PARAM);
    // The bytes not written below have to be zero. In a 23-byte name message, 12 bytes follow the
    // value, and they end the text after its four letters.
    message.Clear();
    message.mLongForm = length > kParamMessageLength;
    message[0] = message[1] = DEST_USERS;
    message[2] = param;
    if (length > kParamMessageLength) {
        message.WriteULONG(3, user);
        message.WriteULONG(7, value);
    } else {
        message[3] = UBYTE(user);
        message.WriteUWORD(5, UWORD(value));
    }
    return message;
}

} // namespace

class tst_QtUserPermissionDriver : public QObject
{
    Q_OBJECT

    cTZBrio2System* mSystem = nullptr;
    cQtUserPermissionDriver* mDriver = nullptr;
    iUnitLink* mPreviousLink = nullptr;
    cRecordingLink mLink;

    // Taken by value, so that a temporary from UsersParam can be passed on as a named object. The
    // null sender means that no local object claims the message as its own.
    void Dispatch(cBrioMessage message) { mSystem->SendLocalMessage(message, nullptr); }

private Q_SLOTS:
    void init()
    {
        mSystem = dynamic_cast<cTZBrio2System*>(CreateProtocolSystem());
        QVERIFY(mSystem);
        mPreviousLink = GetUnitLink();
        SetUnitLink(&mLink);
        // The driver is created under the system lock, and only once the system and the recording
        // link are in place.
        cBrioSystemLocker lock;
        mDriver = new cQtUserPermissionDriver;
    }
    // Undoes init() in reverse: the driver goes first, while its system still exists, and the
    // inner block releases the lock before the system is deleted. The previous link is put back
    // because the global pointer would otherwise keep pointing at a member of this test object.
    void cleanup()
    {
        {
            cBrioSystemLocker lock;
            delete mDriver;
            mDriver = nullptr;
        }
        SetUnitLink(mPreviousLink);
        mLink.sent.clear();
        delete mSystem;
        mSystem = nullptr;
    }

    // The tests below rely on this recipient, which comes with the system and is not installed by
    // init().
    void theConsoleSystemHoldsTheUsersRecipient()
    {
        QVERIFY(dynamic_cast<cUserPermissionsRecipient*>(mSystem->GetRecipient(DEST_USERS)));
    }

    void aUsersSyncReplyIsCopiedAndReported()
    {
        QSignalSpy sync(mDriver, &cQtUserPermissionDriver::SyncSignal);
        cBrioMessage reply;
        QVERIFY(cUserPermissionsRecipient::MakeUsersSyncReply(reply));
        Dispatch(reply);
        QCOMPARE(sync.count(), 1);
        const sUserRecord admin = mDriver->CachedRecordForId(0);
        QVERIFY(admin.active);
        QCOMPARE(cQtUserPermissionDriver::NameOf(admin), QStringLiteral("Admin"));
        QCOMPARE(cQtUserPermissionDriver::NameOf(mDriver->CachedRecordForId(7)), QStringLiteral("User 7"));
        // Word 3 holds permissions 96 to 127, so all bits set means the administrator has every
        // one of these.
        QCOMPARE(mDriver->CachedUserForId(0)[3], 0xFFFFFFFFu);
    }

    void aShortUsersReplyIsDroppedBeforeAnyoneSeesIt()
    {
        QSignalSpy sync(mDriver, &cQtUserPermissionDriver::SyncSignal);
        cBrioMessage reply(kUserTableSize - 1, Ov_MT_USERS_SYNC_REPLY);
        // With every byte set, even a partial copy of the reply would make user 0 active and fail
        // the last check.
        std::memset(reply.GetData(), 0xFF, reply.GetLength());
        LogCapture cap;
        Dispatch(reply);
        QCOMPARE(sync.count(), 0);
        QCOMPARE(cap.count("users reply of 719 bytes, 720 needed: dropped"), 1);
        QCOMPARE(mDriver->CachedRecordForId(0).active, false);
    }

    void fieldChangesAreReported_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<uint>("user");
        QTest::addColumn<uint>("value");
        QTest::addColumn<uint>("length");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QVariantList>("arguments");
        // The value is stored low byte first: 0x656E6F4D becomes 4D 6F 6E 65, which reads "Mone".
        // The length of 23 is the 7 bytes before the value plus a 16-byte name field.
        QTest::newRow("name") << 12 << 4u << 0x656E6F4Du << 23u << QByteArray(SIGNAL(NameChangeSignal(int, QString)))
                              << QVariantList {4, QStringLiteral("Mone")};
        QTest::newRow("inactive") << 13 << 2u << 0u << 7u << QByteArray(SIGNAL(ActiveChangeSignal(int, bool)))
                                  << QVariantList {2, false};
        // The signal carries just the user id; the new value has to be read from the cache, where
        // it is longId.
        QTest::newRow("password, without its value")
            << 14 << 9u << 0xCAFEF00Du << 11u << QByteArray(SIGNAL(PasswordChangeSignal(int))) << QVariantList {9};
        QTest::newRow("range from") << 15 << 1u << 12u << 7u << QByteArray(SIGNAL(SceneRangeFromChangeSignal(int, int)))
                                    << QVariantList {1, 12};
        QTest::newRow("range to") << 16 << 10u << 250u << 7u << QByteArray(SIGNAL(SceneRangeToChangeSignal(int, int)))
                                  << QVariantList {10, 250};
        // Eight 32-bit permission words after the first 7 bytes give the length of 39. Only word 0
        // is set here.
        QTest::newRow("permissions") << 18 << 6u << 0x00040000u << 39u
                                     << QByteArray(SIGNAL(PermissionChangeSignal(int))) << QVariantList {6};
    }
    // For an active user each field message updates the cache and is reported once;
    // the same message for a user beyond the table changes nothing and reports nothing.
    void fieldChangesAreReported()
    {
        QFETCH(int, param);
        QFETCH(uint, user);
        QFETCH(uint, value);
        QFETCH(uint, length);
        QFETCH(QByteArray, signal);
        QFETCH(QVariantList, arguments);
        // The user has to be active, or a name or password change would not be signalled. This is
        // sent before the spy exists, so the activation is not counted in the "inactive" row.
        Dispatch(UsersParam(13, user, 1, 7));
        // User 11 is the first id beyond the table. Trying to activate it shows that the silence
        // checked further down does not come from the user merely being inactive.
        Dispatch(UsersParam(13, 11, 1, 7));
        QSignalSpy spy(mDriver, signal.constData());
        Dispatch(UsersParam(UBYTE(param), user, value, length));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first(), arguments);
        const sUserRecord record = mDriver->CachedRecordForId(UBYTE(user));
        switch (param) {
        case 12: QCOMPARE(mDriver->CachedUserNameForId(int(user)), QStringLiteral("Mone")); break;
        case 13: QCOMPARE(record.active, false); break;
        case 14: QCOMPARE(record.longId, ULONG(value)); break;
        case 15: QCOMPARE(record.sceneRangeFrom, UWORD(value)); break;
        case 16: QCOMPARE(record.sceneRangeTo, UWORD(value)); break;
        default: QCOMPARE(record.permissions[0], ULONG(value)); break;
        }

        // The snapshot is taken after the valid change, so the comparison covers the whole table
        // and would also catch a write that landed in another user's record.
        const tUserTable before = mDriver->CachedTable();
        LogCapture cap;
        Dispatch(UsersParam(UBYTE(param), 11, value, length));
        QCOMPARE(spy.count(), 1);
        QVERIFY(mDriver->CachedTable() == before);
        QCOMPARE(cap.count("EntrypointMessage User:11 too large!"), 1);
    }

    // Names and password values of inactive users are kept without a word; the
    // activation is reported alone.
    void inactiveUsersChangeSilently()
    {
        QSignalSpy name(mDriver, &cQtUserPermissionDriver::NameChangeSignal);
        QSignalSpy password(mDriver, &cQtUserPermissionDriver::PasswordChangeSignal);
        QSignalSpy active(mDriver, &cQtUserPermissionDriver::ActiveChangeSignal);
        Dispatch(UsersParam(12, 5, 0x69766144u, 23)); // "Davi"
        Dispatch(UsersParam(14, 5, 0x12345678u, 11));
        QCOMPARE(name.count() + password.count(), 0);
        QCOMPARE(mDriver->CachedUserNameForId(5), QStringLiteral("Davi"));
        QCOMPARE(mDriver->CachedRecordForId(5).longId, 0x12345678u);

        // Activation does not replay what was stored silently: the name and password spies stay at
        // zero, so a listener has to fetch those values from the cache itself.
        Dispatch(UsersParam(13, 5, 1, 7));
        QCOMPARE(active.count(), 1);
        QCOMPARE(active.first(), (QVariantList {5, true}));
        QCOMPARE(name.count() + password.count(), 0);
    }

    // What the users recipient refuses (the administrator's active flag, a scene out
    // of range) stays out of the cache; the administrator's scene range is reported
    // but not kept.
    void refusedAndAdministratorFields()
    {
        cBrioMessage reply;
        QVERIFY(cUserPermissionsRecipient::MakeUsersSyncReply(reply));
        Dispatch(reply);
        const tUserTable synced = mDriver->CachedTable();
        QSignalSpy active(mDriver, &cQtUserPermissionDriver::ActiveChangeSignal);
        QSignalSpy from(mDriver, &cQtUserPermissionDriver::SceneRangeFromChangeSignal);
        LogCapture cap;
        // Two refusals for different reasons: user 0 may not be deactivated, and scene 300 is too
        // high, while 250 is accepted in the table of field changes above. Each leaves one log
        // line and no signal.
        Dispatch(UsersParam(13, 0, 0, 7));
        Dispatch(UsersParam(15, 3, 300, 7));
        QCOMPARE(active.count(), 0);
        QCOMPARE(from.count(), 0);
        QCOMPARE(cap.lines(),
            QStringList({"EntrypointMessage User:0 active flag refused by the users table",
                "EntrypointMessage User:3 scene 300 out of range"}));
        // This one is signalled with the requested value 20, yet the table stays equal to the
        // synced one. A listener that rereads the cache will therefore not find 20 there.
        Dispatch(UsersParam(15, 0, 20, 7));
        QCOMPARE(from.count(), 1);
        QCOMPARE(from.first(), (QVariantList {0, 20}));
        QVERIFY(mDriver->CachedTable() == synced);
    }

    void aSyncReplyIsOneSignal()
    {
        QList<QByteArray> heard;
        const QMetaObject& meta = cQtUserPermissionDriver::staticMetaObject;
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        // Starting at methodOffset() leaves out the signals inherited from QObject, so the total
        // below counts the driver's own signals only.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            if (meta.method(i).methodType() == QMetaMethod::Signal)
                spies.push_back(std::make_unique<QSignalSpy>(mDriver, meta.method(i)));
        }
        QCOMPARE(spies.size(), std::size_t(7));
        cBrioMessage reply;
        QVERIFY(cUserPermissionsRecipient::MakeUsersSyncReply(reply));
        Dispatch(reply);
        int total = 0;
        for (const auto& spy : spies)
            total += int(spy->count());
        QCOMPARE(total, 1);
        // Spies follow the order in which the signals are declared, so index 0 holds as long as
        // SyncSignal is declared first.
        QCOMPARE(spies[0]->count(), 1); // SyncSignal
    }

    void aNameBeyondTheTableIsEmpty()
    {
        LogCapture cap;
        QCOMPARE(mDriver->CachedUserNameForId(11), QString());
        QCOMPARE(cap.lines(), QStringList {"CachedUserNameForId User:11 too large!"});
        // All 16 bytes are used and there is no terminating zero, so the conversion has to stop at
        // the field size instead of searching for the end of a string.
        const char full[16] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P'};
        QCOMPARE(cQtUserPermissionDriver::UserNameToQString(full), QStringLiteral("ABCDEFGHIJKLMNOP"));
    }

    void aPermissionsLibraryRecallIsReported_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("reported");
        QTest::newRow("user 4") << 4 << true;
        QTest::newRow("user 10") << 10 << true;
        // The recall carries a channel byte that need not be a user. 11 is just past the last
        // user, so no signal may follow.
        QTest::newRow("channel 11") << 11 << false;
    }
    void aPermissionsLibraryRecallIsReported()
    {
        QFETCH(int, user);
        QFETCH(bool, reported);
        QSignalSpy spy(mDriver, &cQtUserPermissionDriver::PermissionChangeSignal);
        cBrioMessage recall(kParamMessageLength + kLibraryRecordSize, Ov_MT_PARAM);
        recall.Clear();
        // Bytes 0 and 1 stay zero after Clear(), so this recall is not addressed to DEST_USERS,
        // and the driver still has to notice it.
        recall.mLongForm = 1;
        recall[2] = PARAM_BASE_LIB_RECALL;
        recall[3] = UBYTE(user);
        recall[4] = LIB_USERPERMISSIONS;
        // Permission 110 is bit 14 of word 3, since 3 * 32 + 14 = 110; word 3 starts 4 * 3 = 12
        // bytes into the permission words.
        recall.WriteULONG(kParamMessageLength + kLibraryPayloadOffset + 4 * 3, 1u << 14); // permission 110
        Dispatch(recall);
        QCOMPARE(spy.count(), reported ? 1 : 0);
        if (reported) {
            QCOMPARE(spy.first().first().toInt(), user);
            QVERIFY(cUserPermissionsRecipient::HasPermission(mDriver->CachedUserForId(UBYTE(user)).data(), 110));
        }
    }

    void anUnknownUserHasNoPermissions()
    {
        cBrioMessage reply;
        QVERIFY(cUserPermissionsRecipient::MakeUsersSyncReply(reply));
        // The table is filled first, so that zeros for user 11 cannot come from a cache that is
        // still empty.
        Dispatch(reply);
        for (ULONG word : mDriver->CachedUserForId(11))
            QCOMPARE(word, 0u);
        QCOMPARE(mDriver->CachedRecordForId(255).active, false);
    }

    void theLoginIsSentOnTheNextTick()
    {
        mDriver->RequestUserLogin(3);
        QVERIFY(mLink.sent.empty());
        mSystem->TickScan1();
        QCOMPARE(mLink.sent.size(), std::size_t(1));
        // The length is given explicitly because the message contains zero bytes, at which a plain
        // string literal would be cut off.
        QCOMPARE(mLink.sent[0], QByteArray("\x23\x23\x13\x03\x00\x00\x00", 7));
        // A second tick without a new request sends nothing, so a login is removed once it has
        // been sent.
        mSystem->TickScan1();
        QCOMPARE(mLink.sent.size(), std::size_t(1));
        // Two logins before a tick are both sent, in order.
        mDriver->RequestUserLogin(4);
        mDriver->RequestUserLogin(0);
        mSystem->TickScan1();
        QCOMPARE(mLink.sent.size(), std::size_t(3));
        QCOMPARE(mLink.sent[1], QByteArray("\x23\x23\x13\x04\x00\x00\x00", 7));
        QCOMPARE(mLink.sent[2], QByteArray("\x23\x23\x13\x00\x00\x00\x00", 7));
    }

    void anInvalidLoginIsRefused()
    {
        LogCapture cap;
        mDriver->RequestUserLogin(11);
        // The tick shows that the refused id was not queued for later either.
        mSystem->TickScan1();
        QVERIFY(mLink.sent.empty());
        QCOMPARE(cap.lines(), QStringList {"RequestUserLogin UserId:11 invalid"});
    }
};

QTEST_GUILESS_MAIN(tst_QtUserPermissionDriver)
#include "tst_qtuserpermissiondriver.moc"
