/*
 * Checks the table of users that is filled by messages: single field writes, whole-table sync
 * replies, built-in defaults, permission bits, recall from a library record and the number made
 * from a password. Field writes travel through the system as console messages, while sync replies
 * and malformed messages are handed straight to the recipient. A probe counts the notices
 * subscribers get, and the table is compared with a snapshot, the defaults or zeros, so a stray
 * write fails too. The table starts out zero in each test, and tests that need real users call
 * LoadDefaults first.
 */
#include "mirror/users/PasswordLongId.h"
#include "mirror/users/UserPermissionsRecipient.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "Probe.h"

#include "state/library/LibraryRecord.h"

#include <QTest>

#include <cstring>
#include <memory>

namespace {

using tParam = cUserPermissionsRecipient::eUsersParam;

// These parameters carry a 32-bit user number and put their data behind the ordinary seven message
// bytes. The others fit the user into one byte and the value into 16 bits.
bool LongUserParam(UBYTE param)
{
    return param == tParam::PARAM_USERS_NAME || param == tParam::PARAM_USERS_LONGID
        || param == tParam::PARAM_USERS_PERMISSIONS;
}

// A users message as the console sends it; the value fills the field of the parameter
// (for a name: its first four bytes, for permissions: every word).
cBrioMessage UsersMessage(UBYTE param, ULONG user, ULONG value)
{
    // Gives 7 + 16 = 23 bytes for a name, 7 + 4 = 11 for a LongId and 7 + 32 = 39 for permissions;
    // the rest stay at 7.
    ULONG length = kParamMessageLength;
    if (param == tParam::PARAM_USERS_NAME)
        length += kUserNameLength;
    else if (param == tParam::PARAM_USERS_LONGID)
        length += 4;
    else if (param == tParam::PARAM_USERS_PERMISSIONS)
        length += 4 * kUserPermissionWords;
    cBrioMessage message(length, Ov_MT_PARAM);
    message.Clear();
    message.mLongForm = length > kParamMessageLength;
    message[PARAM_BYTE_DEST_AGAIN] = DEST_USERS;
    message[PARAM_BYTE_DEST] = DEST_USERS;
    message[PARAM_BYTE_PARAM] = param;
    if (LongUserParam(param)) {
        message.WriteULONG(PARAM_BYTE_CHANNEL, user);
        for (ULONG at = kParamMessageLength; at + 4 <= length; at += 4)
            message.WriteULONG(at, param == tParam::PARAM_USERS_NAME && at > kParamMessageLength ? 0 : value);
    } else {
        // Only the low byte of the user fits here, so a user such as 0x100 can be sent with the
        // long parameters only.
        message[PARAM_BYTE_CHANNEL] = UBYTE(user);
        message.WriteUWORD(PARAM_BYTE_VALUE_LO, UWORD(value));
    }
    return message;
}

// The field a parameter writes, read back as a number.
ULONG FieldOf(const sUserRecord& record, UBYTE param)
{
    switch (param) {
    case tParam::PARAM_USERS_NAME: {
        // Matches UsersMessage, which puts the value into the first four bytes of the name and
        // zeros into the rest.
        ULONG first = 0;
        std::memcpy(&first, record.name, 4);
        return first;
    }
    case tParam::PARAM_USERS_ACTIVE: return record.active ? 1 : 0;
    case tParam::PARAM_USERS_LONGID: return record.longId;
    case tParam::PARAM_USERS_SCENE_RANGE_FROM: return record.sceneRangeFrom;
    case tParam::PARAM_USERS_SCENE_RANGE_TO: return record.sceneRangeTo;
    case tParam::PARAM_USERS_SCENE: return record.scene;
    // UsersMessage fills each permission word with the same value, so one word is enough to
    // recognise it.
    case tParam::PARAM_USERS_PERMISSIONS: return record.permissions[5];
    default: return 0;
    }
}

// Leaves out the reserved bytes at the end of each record and of the trailer. A sync reply does
// not copy them, so comparing the full table would fail after a correct load.
bool SameFields(const UBYTE* a, const UBYTE* b)
{
    for (std::size_t user = 0; user < kUserCount; ++user) {
        if (std::memcmp(a + user * kUserRecordSize, b + user * kUserRecordSize, kUserFieldsSize) != 0)
            return false;
    }
    return std::memcmp(a + kUserTrailerLongAt, b + kUserTrailerLongAt, kUserTrailerFieldsSize) == 0;
}

} // namespace

class tst_UserPermissionsRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    // Points at the recipient installed in mSystem and is set again by init() for each test; it is
    // not deleted here.
    cUserPermissionsRecipient* mUsers = nullptr;

    void LoadDefaults()
    {
        cBrioMessage reply;
        // Works only while the system is offline, because the built-in reply is refused online.
        // Tests that switch to online must not load the defaults afterwards.
        QVERIFY(cUserPermissionsRecipient::MakeUsersSyncReply(reply));
        mUsers->EntrypointMessage(reply, nullptr);
    }

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mUsers = mSystem->Install<cUserPermissionsRecipient>(DEST_USERS);
    }
    void cleanup() { mSystem.reset(); }

    void theTableStartsEmpty()
    {
        for (std::size_t i = 0; i < kUserTableSize; ++i)
            QCOMPARE(mUsers->Table()[i], UBYTE(0));
    }

    // Valid users are 0 to 10 and valid scenes 0 to 299. User 0 is special: its name, active flag,
    // scene range and permissions are locked, but its LongId and its scene can be written.
    void fieldMessages_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<uint>("user");
        QTest::addColumn<uint>("value");
        QTest::addColumn<bool>("stored");
        QTest::newRow("name of user 0 stays Admin") << 12 << 0u << 0x67617453u << false;
        QTest::newRow("name of user 3") << 12 << 3u << 0x67617453u << true;
        QTest::newRow("name of user 11") << 12 << 11u << 0x67617453u << false;
        QTest::newRow("name of user 0x100 (ULONG user)") << 12 << 0x100u << 0x67617453u << false;
        QTest::newRow("active of user 5") << 13 << 5u << 1u << true;
        // A refused row must send something other than the default, or an unchanged table would
        // prove nothing. User 0 starts active, so this row sends 0.
        QTest::newRow("active of user 0 stays") << 13 << 0u << 0u << false;
        QTest::newRow("LongId of user 0") << 14 << 0u << 0x12345678u << true;
        QTest::newRow("LongId of user 10") << 14 << 10u << 0x0BADF00Du << true;
        QTest::newRow("LongId of user 11") << 14 << 11u << 0x12345678u << false;
        QTest::newRow("range from 299") << 15 << 4u << 299u << true;
        // Lies outside 0 to 299 and is stored all the same, unlike 300 in the next row.
        QTest::newRow("range from none") << 15 << 4u << 0xFFFFu << true;
        QTest::newRow("range from 300") << 15 << 4u << 300u << false;
        QTest::newRow("range from of user 0") << 15 << 0u << 5u << false;
        QTest::newRow("range to 17") << 16 << 1u << 17u << true;
        QTest::newRow("range to 300") << 16 << 1u << 300u << false;
        QTest::newRow("scene of user 0") << 17 << 0u << 299u << true;
        QTest::newRow("scene 300") << 17 << 2u << 300u << false;
        QTest::newRow("scene of user 11") << 17 << 11u << 3u << false;
        QTest::newRow("permissions of user 2") << 18 << 2u << 0x0F0F0F0Fu << true;
        QTest::newRow("permissions of user 0 stay") << 18 << 0u << 0u << false;
    }
    void fieldMessages()
    {
        QFETCH(int, param);
        QFETCH(uint, user);
        QFETCH(uint, value);
        QFETCH(bool, stored);
        LoadDefaults();
        // A copy is needed, since the message may change the memory behind Table().
        const tUserTable before = [this] {
            tUserTable t;
            std::memcpy(t.data(), mUsers->Table(), kUserTableSize);
            return t;
        }();
        cProbe probe;
        // The last argument stays 0 whatever user the row addresses, and each row still expects
        // one notice.
        mSystem->AddToInformListAt(&probe, DEST_USERS, UBYTE(param), 0);

        cBrioMessage message = UsersMessage(UBYTE(param), user, value);
        mSystem->SendLocalMessage(message, nullptr);

        QCOMPARE(probe.received, 1); // stored or not, the subscribers are told
        if (stored) {
            QCOMPARE(FieldOf(mUsers->User(user), UBYTE(param)), ULONG(value));
            // Nothing else changed.
            tUserTable expected = before;
            // Takes the written user's record over from the live table, so the comparison that
            // follows is about the other ten records and the trailer.
            std::memcpy(
                expected.data() + user * kUserRecordSize, mUsers->Table() + user * kUserRecordSize, kUserRecordSize);
            QVERIFY(std::memcmp(expected.data(), mUsers->Table(), kUserTableSize) == 0);
        } else {
            QVERIFY(std::memcmp(before.data(), mUsers->Table(), kUserTableSize) == 0);
        }
        // Holds for each row, whichever user was written. Six bytes are compared so that the zero
        // after the name counts as well.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(mUsers->User(0).name), 6), QByteArray("Admin\0", 6));
    }

    void loginStoresNothingAndInforms()
    {
        LoadDefaults();
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_USERS, 19, 0);
        // Parameter 19 is accepted and passed on to subscribers although no field in the table
        // belongs to it.
        cBrioMessage message = UsersMessage(19, 0, 0);
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(probe.received, 1);
        QVERIFY(SameFields(mUsers->Table(), cUserPermissionsRecipient::GetDefaultUsers().data()));
    }

    void shortAndUnknownMessagesAreLoggedAndDropped_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<uint>("length");
        QTest::addColumn<QString>("log");
        // The three cut messages are each one byte short of what their parameter needs, which pins
        // the exact limit of the length check.
        QTest::newRow("name cut at 22 bytes") << 12 << 22u << "Param:12 of 22 bytes, 23 needed";
        QTest::newRow("LongId cut at 10 bytes") << 14 << 10u << "Param:14 of 10 bytes, 11 needed";
        QTest::newRow("permissions cut at 38 bytes") << 18 << 38u << "Param:18 of 38 bytes, 39 needed";
        // 11 and 20 lie just outside the handled range of 12 to 19. Seven bytes is a full plain
        // message, so the number alone causes the refusal.
        QTest::newRow("parameter 11") << 11 << 7u << "cUserPermissionsRecipient::EntrypointMessage Unhandled Param:11";
        QTest::newRow("parameter 20") << 20 << 7u << "cUserPermissionsRecipient::EntrypointMessage Unhandled Param:20";
    }
    void shortAndUnknownMessagesAreLoggedAndDropped()
    {
        QFETCH(int, param);
        QFETCH(uint, length);
        QFETCH(QString, log);
        cProbe probe;
        mSystem->AddToAllChannelInformList(&probe, DEST_USERS, UBYTE(param));
        // All bits are set in the value, so even a partial write would show in a table that is
        // still zero.
        cBrioMessage message = UsersMessage(UBYTE(param), 3, 0xFFFFFFFF);
        // The message is built at full size first and cut afterwards, so the bytes that remain are
        // those of a proper message.
        message.SetLength(length);
        LogCapture cap;
        mUsers->EntrypointMessage(message, nullptr);
        QCOMPARE(cap.count(log), 1);
        QCOMPARE(probe.received, 0);
        for (std::size_t i = 0; i < kUserTableSize; ++i)
            QCOMPARE(mUsers->Table()[i], UBYTE(0));
    }

    void aSyncReplyReplacesRecordsAndTrailerWithoutInform()
    {
        cProbe probe;
        for (UBYTE param = 12; param <= 19; ++param)
            mSystem->AddToAllChannelInformList(&probe, DEST_USERS, param);
        cBrioMessage reply(kUserTableSize, Ov_MT_USERS_SYNC_REPLY);
        // Neighbouring bytes differ, so data copied from a wrong offset is noticed. The reserved
        // bytes checked below get non-zero values, 158 at index 59 and 107 at index 710, so a zero
        // there means they were skipped.
        for (ULONG i = 0; i < kUserTableSize; ++i)
            reply[i] = UBYTE(i * 7 + 1);
        mUsers->EntrypointMessage(reply, nullptr);
        QCOMPARE(probe.received, 0);
        QVERIFY(SameFields(mUsers->Table(), reply.GetData()));
        // Reserved bytes are not taken.
        QCOMPARE(mUsers->Table()[59], UBYTE(0));
        QCOMPARE(mUsers->Table()[710], UBYTE(0));
        // Records are 64 bytes long and the LongId sits at offset 48, so user 3 has it at byte 3 *
        // 64 + 48 = 240.
        QCOMPARE(mUsers->User(3).longId, reply.ReadULONG(3 * 64 + 48));
    }

    void aShortSyncReplyChangesNothing()
    {
        LoadDefaults();
        cBrioMessage reply(kUserTableSize - 1, Ov_MT_USERS_SYNC_REPLY);
        // The zeros differ from the loaded defaults, so taking over any part of the users' names
        // would show.
        reply.Clear();
        LogCapture cap;
        mUsers->EntrypointMessage(reply, nullptr);
        QCOMPARE(cap.count("users reply of 719 bytes, 720 needed: dropped"), 1);
        QVERIFY(SameFields(mUsers->Table(), cUserPermissionsRecipient::GetDefaultUsers().data()));
    }

    void theDefaultTable()
    {
        const tUserTable& table = cUserPermissionsRecipient::GetDefaultUsers();
        // Compares addresses: repeated calls must hand out the same table, not equal copies.
        QCOMPARE(&table, &cUserPermissionsRecipient::GetDefaultUsers());
        const ULONG emptyPassword = PasswordToLongId("");
        for (std::size_t user = 0; user < kUserCount; ++user) {
            const sUserRecord record = sUserRecord::FromTable(table.data(), user);
            for (unsigned bit = 0; bit < 256; ++bit) {
                // Users other than 0 lack permissions 1 to 3 and have the rest. Their first word
                // is therefore 0xFFFFFFF1, against 0xFFFFFFFF for user 0.
                const bool restricted = user != 0 && bit >= 1 && bit <= 3;
                QCOMPARE(bool((record.permissions[bit / 32] >> (bit % 32)) & 1u), !restricted);
            }
            QCOMPARE(record.longId, emptyPassword);
            QCOMPARE(record.active, user == 0);
            QCOMPARE(record.scene, kNoScene);
            QCOMPARE(record.sceneRangeFrom, UWORD(0));
            QCOMPARE(record.sceneRangeTo, UWORD(299));
            const QByteArray name(reinterpret_cast<const char*>(record.name), kUserNameLength);
            const QByteArray expected
                = user == 0 ? QByteArray("Admin") : QByteArray("User ") + QByteArray::number(uint(user));
            // The whole 16-byte field is compared, including its zero padding: "User 10" has seven
            // characters and nine zeros.
            QCOMPARE(name, expected + QByteArray(int(kUserNameLength) - expected.size(), '\0'));
        }
        QCOMPARE(NVPacking::GetULONG(table.data() + kUserTrailerLongAt), 0xFFFFFFFFu);
        QCOMPARE(table[kUserTrailerByte1At], UBYTE(0));
        QCOMPARE(table[kUserTrailerByte2At], UBYTE(0));
    }

    void theOfflineReplyHoldsTheDefaults()
    {
        // Starts without a type or size, so the type, the long form flag and the length checked
        // below must come from the call.
        cBrioMessage reply;
        QVERIFY(cUserPermissionsRecipient::MakeUsersSyncReply(reply));
        QCOMPARE(reply.mType, UBYTE(Ov_MT_USERS_SYNC_REPLY));
        QCOMPARE(reply.mLongForm, UBYTE(1));
        QCOMPARE(reply.GetLength(), ULONG(kUserTableSize));
        QVERIFY(SameFields(reply.GetData(), cUserPermissionsRecipient::GetDefaultUsers().data()));
    }

    void theBuiltInTableIsNeverBuiltWhileOnline()
    {
        mSystem->SetOffline(false);
        // Starts at full size, so a length of 0 afterwards shows that a refused call empties the
        // reply and leaves no usable table behind.
        cBrioMessage reply(kUserTableSize, Ov_MT_USERS_SYNC_REPLY);
        LogCapture cap;
        QVERIFY(!cUserPermissionsRecipient::MakeUsersSyncReply(reply));
        QCOMPARE(reply.GetLength(), ULONG(0));
        QCOMPARE(cap.count("the built-in users are for an offline session only"), 1);
    }

    void permissionTests_data()
    {
        QTest::addColumn<QList<uint>>("granted");
        QTest::addColumn<QList<uint>>("required");
        QTest::addColumn<bool>("all");
        // An empty requirement is met even by a user who has been granted nothing.
        QTest::newRow("nothing required") << QList<uint> {} << QList<uint> {} << true;
        QTest::newRow("one granted") << QList<uint> {18, 110} << QList<uint> {110} << true;
        QTest::newRow("one missing") << QList<uint> {18} << QList<uint> {18, 110} << false;
        // Bit 255 is the last one: word 255 / 32 = 7, bit 255 % 32 = 31. It catches a comparison
        // that stops before the eighth word.
        QTest::newRow("high word") << QList<uint> {255} << QList<uint> {255} << true;
    }
    void permissionTests()
    {
        QFETCH(QList<uint>, granted);
        QFETCH(QList<uint>, required);
        QFETCH(bool, all);
        ULONG g[kUserPermissionWords] = {};
        ULONG r[kUserPermissionWords] = {};
        for (uint bit : granted)
            g[bit / 32] |= 1u << (bit % 32);
        for (uint bit : required)
            r[bit / 32] |= 1u << (bit % 32);
        QCOMPARE(cUserPermissionsRecipient::HasAllPermissions(g, r), all);
    }

    void hasPermissionStopsAt123()
    {
        const tPermissionSet all
            = sUserRecord::FromTable(cUserPermissionsRecipient::GetDefaultUsers().data(), 0).permissions;
        // User 0 has all 256 bits set by default, so the refusals of 124 and 255 come from the
        // upper limit and not from a clear bit.
        QVERIFY(cUserPermissionsRecipient::HasPermission(all.data(), 123));
        QVERIFY(!cUserPermissionsRecipient::HasPermission(all.data(), 124));
        QVERIFY(!cUserPermissionsRecipient::HasPermission(all.data(), 255));
        const tPermissionSet none {};
        // The opposite case: 18 is within the limit and is refused because its bit is clear.
        QVERIFY(!cUserPermissionsRecipient::HasPermission(none.data(), 18));
    }

    void editorSyncMaskAsksForFourParameters()
    {
        UBYTE mask[32] = {};
        // Bits count from the lowest bit of each byte, so 12, 13 and 14 make 0x70 in byte 1 and 18
        // makes 0x04 in byte 2.
        mUsers->GetSyncParamMask(mask, sizeof(mask), true);
        for (unsigned bit = 0; bit < 256; ++bit) {
            const bool asked = bit == 12 || bit == 13 || bit == 14 || bit == 18;
            QCOMPARE(bool((mask[bit / 8] >> (bit % 8)) & 1u), asked);
        }
        // Reuses the mask of the first call on purpose: with false, each of the 32 bytes must end
        // up full whatever it held before.
        mUsers->GetSyncParamMask(mask, sizeof(mask), false);
        for (UBYTE byte : mask)
            QCOMPARE(byte, UBYTE(0xFF));
    }

    void readsAreLoggedAndZero()
    {
        LoadDefaults();
        // Capturing starts after the defaults are loaded, so the list compared below holds only
        // what the read itself logs.
        LogCapture cap;
        QCOMPARE(mUsers->GetNVValueForParam(0, 0, 14, nullptr), ULONG(0));
        QCOMPARE(cap.lines(), QStringList {"cUserPermissionsRecipient::GetNVValueForParam Unhandled Param:14"});
    }

    void recallUserPermissions_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<uint>("length");
        QTest::addColumn<bool>("applied");
        QTest::newRow("user 0") << 0 << 512u << true;
        QTest::newRow("user 10") << 10 << 512u << true;
        QTest::newRow("user 11") << 11 << 512u << false;
        QTest::newRow("record cut at 55 bytes") << 4 << 55u << false;
    }
    void recallUserPermissions()
    {
        QFETCH(int, user);
        QFETCH(uint, length);
        QFETCH(bool, applied);
        QByteArray record(512, '\0');
        // Fills the 32 permission bytes with 0xA0 to 0xBF. Words are read low byte first: A0 A1 A2
        // A3 become 0xA3A2A1A0 in word 0, and BC BD BE BF become 0xBFBEBDBC in word 7.
        for (int i = 0; i < 32; ++i)
            record[int(kLibraryPayloadOffset) + i] = char(0xA0 + i);
        // The buffer keeps its 512 bytes in each row and only the stated length shrinks, so the
        // short row tests the length check itself.
        QCOMPARE(cUserPermissionsRecipient::RecallUserPermissions(
                     mUsers, reinterpret_cast<const UBYTE*>(record.constData()), length, UBYTE(user)),
            applied);
        if (applied) {
            QCOMPARE(mUsers->User(user).permissions[0], 0xA3A2A1A0u);
            QCOMPARE(mUsers->User(user).permissions[7], 0xBFBEBDBCu);
        }
        for (std::size_t other = 0; other < kUserCount; ++other) {
            // No defaults were loaded, so untouched users still read zero. After a refusal the
            // addressed user is checked along with the others.
            if (int(other) != user || !applied)
                QCOMPARE(mUsers->User(other).permissions[0], 0u);
        }
    }

    void passwordValue()
    {
        // Passwords are filled up with spaces to 16 characters, so trailing spaces make no
        // difference, while a leading space does.
        QCOMPARE(PasswordToLongId("stage"), PasswordToLongId("stage   "));
        QCOMPARE(PasswordToLongId("abc"),
            PasswordToLongId("abc"
                             "             ")); // padded to 16
        // Characters after the sixteenth are ignored, so the four extra letters do not change the
        // result.
        QCOMPARE(PasswordToLongId("0123456789abcdefWXYZ"), PasswordToLongId("0123456789abcdef"));
        QCOMPARE(PasswordToLongId(nullptr), PasswordToLongId(""));
        QVERIFY(PasswordToLongId("stage") != PasswordToLongId("Stage"));
        QVERIFY(PasswordToLongId("stage") != PasswordToLongId(""));
        QVERIFY(PasswordToLongId(" stage") != PasswordToLongId("stage"));
        // A Latin-1 character above 127 enters as a negative byte and still counts.
        QVERIFY(PasswordToLongId("caf\xe9") != PasswordToLongId("cafe"));
        const char withZero[] = {'a', '\0', 'b'};
        // With an explicit length the zero byte does not end the password, so the b after it still
        // counts.
        QVERIFY(PasswordToLongId(withZero, 3) != PasswordToLongId("a"));
    }
};

QTEST_GUILESS_MAIN(tst_UserPermissionsRecipient)
#include "tst_userpermissionsrecipient.moc"
