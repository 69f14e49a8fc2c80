/*
 * Drives the user permission driver through a real protocol system and checks its cache, its Qt
 * signals and what it sends to the unit. Console traffic is imitated by dispatching messages
 * straight into the system, and signals are counted right after the call, without an event loop.
 * Outgoing traffic lands in a recording link that replaces the global one during a test. The
 * system must exist before the driver and outlive it, and the driver is created and deleted under
 * the system lock.
 */
#include "link/ProtocolSystemFactory.h"
#include "link/QtUserPermissionDriver.h"
#include "link/TZBrio2System.h"
#include "mirror/UserPermissionsRecipient.h"
#include "state/LibraryRecord.h"

#include "LogCapture.h"

#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

class cRecordingLink : public iUnitLink
{
public:
    void SendMessageToUnit(const cBrioMessage& message) override
    {
        // The payload is copied, since the message may be gone when a test looks at it. No frame
        // header is stored, so a seven byte parameter message gives seven bytes here.
        sent.push_back(QByteArray(reinterpret_cast<const char*>(message.GetData()), int(message.GetLength())));
    }
    std::vector<QByteArray> sent;
};

// The length picks the layout. Above kParamMessageLength the user goes to bytes 3 to 6 and a
// 32-bit value to bytes 7 to 10, so a long message needs at least 11 bytes. Otherwise the user is
// byte 3 and the value is cut to 16 bits at bytes 5 and 6.
cBrioMessage UsersParam(UBYTE param, ULONG user, ULONG value, ULONG length)
{
    cBrioMessage message(length, Ov_MT_PARAM);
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

    void Dispatch(cBrioMessage message) { mSystem->SendLocalMessage(message, nullptr); }

private Q_SLOTS:
    void init()
    {
        mSystem = dynamic_cast<cTZBrio2System*>(CreateProtocolSystem());
        QVERIFY(mSystem);
        // Kept so cleanup() can put it back: mLink belongs to this test object and must not stay
        // installed as the global link.
        mPreviousLink = GetUnitLink();
        SetUnitLink(&mLink);
        cBrioSystemLocker lock;
        mDriver = new cQtUserPermissionDriver;
    }
    void cleanup()
    {
        {
            // The inner block ends the lock before the system is deleted.
            cBrioSystemLocker lock;
            delete mDriver;
            mDriver = nullptr;
        }
        SetUnitLink(mPreviousLink);
        // One test object serves all the test functions, so bytes left here would show up in the
        // next one.
        mLink.sent.clear();
        delete mSystem;
        mSystem = nullptr;
    }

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
        QCOMPARE(mDriver->CachedUserForId(0)[3], 0xFFFFFFFFu);
    }

    void aShortUsersReplyIsDroppedBeforeAnyoneSeesIt()
    {
        QSignalSpy sync(mDriver, &cQtUserPermissionDriver::SyncSignal);
        cBrioMessage reply(kUserTableSize - 1, Ov_MT_USERS_SYNC_REPLY);
        // Filled with ones so that a copy into the cache would show up as an active user 0.
        std::memset(reply.GetData(), 0xFF, reply.GetLength());
        LogCapture cap;
        Dispatch(reply);
        QCOMPARE(sync.count(), 0);
        QCOMPARE(cap.count("users reply of 719 bytes, 720 needed: dropped"), 1);
        QCOMPARE(mDriver->CachedRecordForId(0).active, false);
    }

    // The signal is kept as SIGNAL() text because the signals have different argument lists; one
    // column can then feed one QSignalSpy constructor.
    void fieldChangesAreReported_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<uint>("user");
        QTest::addColumn<uint>("value");
        QTest::addColumn<uint>("length");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QVariantList>("arguments");
        // The value is written low byte first: 0x656E6F4D gives 4D 6F 6E 65, which reads "Mone".
        // The 23 bytes leave 16 for the name after the 7 that come before it.
        QTest::newRow("name") << 12 << 4u << 0x656E6F4Du << 23u << QByteArray(SIGNAL(NameChangeSignal(int, QString)))
                              << QVariantList {4, QStringLiteral("Mone")};
        QTest::newRow("active") << 13 << 2u << 1u << 7u << QByteArray(SIGNAL(ActiveChangeSignal(int, bool)))
                                << QVariantList {2, true};
        QTest::newRow("password, without its value")
            << 14 << 9u << 0xCAFEF00Du << 11u << QByteArray(SIGNAL(PasswordChangeSignal(int))) << QVariantList {9};
        QTest::newRow("range from") << 15 << 1u << 12u << 7u << QByteArray(SIGNAL(SceneRangeFromChangeSignal(int, int)))
                                    << QVariantList {1, 12};
        QTest::newRow("range to") << 16 << 10u << 250u << 7u << QByteArray(SIGNAL(SceneRangeToChangeSignal(int, int)))
                                  << QVariantList {10, 250};
        QTest::newRow("permissions") << 18 << 6u << 0x00040000u << 39u
                                     << QByteArray(SIGNAL(PermissionChangeSignal(int))) << QVariantList {6};
    }
    void fieldChangesAreReported()
    {
        QFETCH(int, param);
        QFETCH(uint, user);
        QFETCH(uint, value);
        QFETCH(uint, length);
        QFETCH(QByteArray, signal);
        QFETCH(QVariantList, arguments);
        QSignalSpy spy(mDriver, signal.constData());
        Dispatch(UsersParam(UBYTE(param), user, value, length));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first(), arguments);
        // The password signal carries just the user, so the stored value has to be read from the
        // cache.
        if (param == 14)
            QCOMPARE(mDriver->CachedRecordForId(UBYTE(user)).longId, ULONG(value));
        if (param == 18)
            QCOMPARE(mDriver->CachedUserForId(UBYTE(user))[0], ULONG(value));
        // A user beyond the table changes nothing and reports nothing.
        Dispatch(UsersParam(UBYTE(param), 11, value, length));
        QCOMPARE(spy.count(), 1);
    }

    void aPermissionsLibraryRecallIsReported_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("reported");
        QTest::newRow("user 4") << 4 << true;
        QTest::newRow("user 10") << 10 << true;
        QTest::newRow("channel 11") << 11 << false;
    }
    void aPermissionsLibraryRecallIsReported()
    {
        QFETCH(int, user);
        QFETCH(bool, reported);
        QSignalSpy spy(mDriver, &cQtUserPermissionDriver::PermissionChangeSignal);
        cBrioMessage recall(kParamMessageLength + kLibraryRecordSize, Ov_MT_PARAM);
        recall.Clear();
        recall.mLongForm = 1;
        recall[2] = PARAM_BASE_LIB_RECALL;
        recall[3] = UBYTE(user);
        recall[4] = LIB_USERPERMISSIONS;
        // Permissions are packed 32 to a word: 110 = 3 * 32 + 14, hence bit 14 of the word 12
        // bytes into the payload.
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
        // The cache is filled first, so the zeros for user 11 come from the id being unknown and
        // not from an empty cache.
        cBrioMessage reply;
        QVERIFY(cUserPermissionsRecipient::MakeUsersSyncReply(reply));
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
        // Two destination bytes, parameter 0x13, user 3 and three zero bytes. The length is passed
        // because the literal holds zeros that would otherwise end it.
        QCOMPARE(mLink.sent[0], QByteArray("\x23\x23\x13\x03\x00\x00\x00", 7));
        // A second tick sends nothing more: the request is used up by the first.
        mSystem->TickScan1();
        QCOMPARE(mLink.sent.size(), std::size_t(1));
    }

    void anInvalidLoginIsRefused()
    {
        LogCapture cap;
        mDriver->RequestUserLogin(11);
        // The tick proves that the refused id was not queued for later.
        mSystem->TickScan1();
        QVERIFY(mLink.sent.empty());
        QCOMPARE(cap.lines(), QStringList {"RequestUserLogin UserId:11 invalid"});
    }
};

QTEST_GUILESS_MAIN(tst_QtUserPermissionDriver)
#include "tst_qtuserpermissiondriver.moc"
