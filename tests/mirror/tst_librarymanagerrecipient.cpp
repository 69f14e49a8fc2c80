/*
 * Checks how a library manager recipient keeps its user, factory processing and factory FX
 * libraries in step with the console's messages. Stored and deleted notices change single user
 * slots, while directory replies refresh a whole directory and, in a live session, the libraries
 * behind it. A stored FX library also renames an FX record in the state. Messages are built by the
 * helpers here and sent locally without a source. The session mode decides whether libraries
 * follow a directory, so it has to be set before a reply is sent.
 */
#include "mirror/scenes/LibraryManagerRecipient.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"
#include "Probe.h"
#include "state/library/FactoryPresets.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using R = cLibraryManagerRecipient;

cBrioMessage Message(UBYTE param, UBYTE b3, UBYTE b4, UWORD value, ULONG length = kParamMessageLength)
{
    return ProcessingTest::ParamMessage(DEST_LIBRARYMANAGER, param, b3, b4, value, length);
}

// Builds a record of an accepted version with everything else zero, payload included. The name is
// copied without a terminator and so must fit the field.
sLibrary Named(eLibraryType type, const char* name)
{
    sLibrary r {};
    r.version[0] = 1;
    r.version[1] = 6;
    r.kind = 4;
    r.type = type;
    std::memcpy(r.name, name, std::strlen(name));
    return r;
}

// A stored-library notice as the console sends it: the record's body from byte 7.
cBrioMessage StoredNotice(const sLibrary& record, UBYTE fxRecord, UWORD index, ULONG length = R::kStoredNoticeLength)
{
    cBrioMessage message = Message(R::PARAM_LIBRARYMANAGER_STORED, fxRecord, 1, index, length);
    const cLibrary packed(record);
    std::memcpy(message.GetData() + 7, packed.Image(), std::min<ULONG>(length - 7, kLibraryBodySize));
    return message;
}

// Stops at the given size, so a name that fills its field without a terminator is not read past
// its end.
QByteArray Text(const UBYTE* bytes, std::size_t size)
{
    const char* text = reinterpret_cast<const char*>(bytes);
    return QByteArray(text, qsizetype(strnlen(text, size)));
}

} // namespace

class tst_LibraryManagerRecipient : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    R* mRecipient = nullptr;

    // Takes the message by value, since SendLocalMessage wants a modifiable one and callers pass
    // temporaries.
    void send(cBrioMessage message) { mSystem->SendLocalMessage(message, nullptr); }

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mRecipient = mSystem->Install<R>(DEST_LIBRARYMANAGER);
    }
    void cleanup() { mSystem.reset(); }

    void factorySlotsHoldTheBuiltInPresets()
    {
        cLibrary* patch = mRecipient->FactoryProcLibrary(73);
        QVERIFY(patch && patch->IsValid());
        QCOMPARE(Text(patch->Library().name, 16), QByteArray("I/O Port"));
        cLibrary* echo = mRecipient->FactoryFxLibrary(109);
        QVERIFY(echo && echo->IsValid());
        QCOMPARE(echo->Library().type, LIB_FX);
        QCOMPARE(Text(echo->Library().payload.fx.presetName, 19), QByteArray("Echo Wall"));
        // There are 74 factory processing slots, 110 factory FX slots and 512 user slots, and the
        // first index past each gives a null pointer. An empty slot is different: it exists but is
        // not valid.
        QCOMPARE(mRecipient->FactoryProcLibrary(74), nullptr);
        QCOMPARE(mRecipient->FactoryFxLibrary(110), nullptr);
        QCOMPARE(mRecipient->UserLibrary(512), nullptr);
        QVERIFY(!mRecipient->UserLibrary(0)->IsValid());
        QVERIFY(!mRecipient->StoresDirectories());
    }

    void storedNoticeFillsTheUserSlot()
    {
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_LIBRARYMANAGER, R::PARAM_LIBRARYMANAGER_STORED, 0);
        send(StoredNotice(Named(LIB_PEQ, "My PEQ"), 0, 511));
        const cLibrary* stored = mRecipient->UserLibrary(511);
        QVERIFY(stored->IsValid());
        QCOMPARE(Text(stored->Library().name, 16), QByteArray("My PEQ"));
        // The image is checked as well as the record, since the slot holds both and the CRC must
        // fit what was packed into it.
        QVERIFY(cLibrary::IsCRCValid(stored->Image(), cLibrary::kImageSize));
        QCOMPARE(probe.received, 1);
        mSystem->RemoveFromInformListAt(&probe, DEST_LIBRARYMANAGER, R::PARAM_LIBRARYMANAGER_STORED, 0);
    }

    void storedFxNoticeNamesTheFxRecord_data()
    {
        QTest::addColumn<int>("fxRecord");
        QTest::newRow("record 3") << 3;
        QTest::newRow("record 15") << 15;
        // Record 16 is past the end of the FX units. The library is still stored in slot 7, and
        // only the renaming is skipped.
        QTest::newRow("record 16 stores, renames nothing") << 16;
    }
    void storedFxNoticeNamesTheFxRecord()
    {
        QFETCH(int, fxRecord);
        // Record 3 is the one watched when the row names record 16, which cannot itself be looked
        // up.
        const QByteArray before = Text(mSystem->State().fxUnits[3].presetName, 19);
        send(StoredNotice(Named(LIB_FX, "Big Plate"), UBYTE(fxRecord), 7));
        QVERIFY(mRecipient->UserLibrary(7)->IsValid());
        if (fxRecord < 16)
            QCOMPARE(Text(mSystem->State().fxUnits[fxRecord].presetName, 19), QByteArray("Big Plate"));
        else
            QCOMPARE(Text(mSystem->State().fxUnits[3].presetName, 19), before);
    }

    // Only the notice with missing bytes is dropped without informing. The failure notice and the
    // bad index still inform, because subscribers learn the outcome from them, but neither stores
    // a library.
    void badStoredNotices_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("successByte");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("informed");
        QTest::addColumn<QString>("line");
        QTest::newRow("one byte short") << 394 << 1 << 0 << 0
                                        << QStringLiteral("stored library notice of 394 bytes, 395 needed");
        QTest::newRow("bare failure notice") << 7 << 0 << 0 << 1 << QString();
        QTest::newRow("index 512") << 395 << 1 << 512 << 1 << QString();
    }
    void badStoredNotices()
    {
        QFETCH(int, length);
        QFETCH(int, successByte);
        QFETCH(int, index);
        QFETCH(int, informed);
        QFETCH(QString, line);
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_LIBRARYMANAGER, R::PARAM_LIBRARYMANAGER_STORED, 0);
        LogCapture log;
        cBrioMessage notice = StoredNotice(Named(LIB_GATE, "Gate"), 0, UWORD(index), ULONG(length));
        // Replaces the success flag of 1 that StoredNotice always writes.
        notice[4] = UBYTE(successByte);
        send(notice);
        // Searches every user slot, because a bad index could land in a slot other than the one
        // named.
        for (std::size_t i = 0; i < R::kUserLibraries; ++i)
            QVERIFY(!mRecipient->UserLibrary(i)->IsValid());
        QCOMPARE(probe.received, informed);
        if (!line.isEmpty())
            QCOMPARE(log.count(line), 1);
        mSystem->RemoveFromInformListAt(&probe, DEST_LIBRARYMANAGER, R::PARAM_LIBRARYMANAGER_STORED, 0);
    }

    void refusedRecordRenamesNothing()
    {
        // An FX type with a valid record number would normally rename record 2, so an unchanged
        // name shows that the refusal comes before the renaming.
        sLibrary old = Named(LIB_FX, "Old Stamp");
        old.version[0] = 0;
        old.version[1] = 0;
        const QByteArray before = Text(mSystem->State().fxUnits[2].presetName, 19);
        LogCapture log;
        send(StoredNotice(old, 2, 4));
        QVERIFY(!mRecipient->UserLibrary(4)->IsValid());
        QCOMPARE(log.count(QStringLiteral("Incompatible library version:0.0.0")), 1);
        QCOMPARE(Text(mSystem->State().fxUnits[2].presetName, 19), before);
    }

    void deletedNotice_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("valid notice") << 1 << 5 << true;
        // Bit 0 of byte 4 is the flag that counts, so 2 does not delete although it is not zero.
        QTest::newRow("bit 0 clear") << 2 << 5 << false;
        QTest::newRow("index 512") << 1 << 512 << false;
    }
    void deletedNotice()
    {
        QFETCH(int, flags);
        QFETCH(int, index);
        QFETCH(bool, deleted);
        // Fills slot 5 first, so there is a library to delete or to keep.
        send(StoredNotice(Named(LIB_GEQ, "G"), 0, 5));
        QVERIFY(mRecipient->UserLibrary(5)->IsValid());
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_LIBRARYMANAGER, R::PARAM_LIBRARYMANAGER_DELETED, 0);
        send(Message(R::PARAM_LIBRARYMANAGER_DELETED, 0, UBYTE(flags), UWORD(index)));
        QCOMPARE(mRecipient->UserLibrary(5)->IsValid(), !deleted);
        // Subscribers are informed in each row, including those where nothing is deleted.
        QCOMPARE(probe.received, 1);
        mSystem->RemoveFromInformListAt(&probe, DEST_LIBRARYMANAGER, R::PARAM_LIBRARYMANAGER_DELETED, 0);
    }

    void recallSettings_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("bit");
        QTest::newRow("preamp") << 32 << 0x01;
        QTest::newRow("name") << 34 << 0x02;
        QTest::newRow("colour") << 35 << 0x04;
        QTest::newRow("hpf") << 36 << 0x08;
    }
    void recallSettings()
    {
        QFETCH(int, param);
        QFETCH(int, bit);
        // A reference into the state, so the checks see the flags that the messages change.
        UBYTE& flags = mSystem->State().librarySettings.flags;
        flags = 0;
        send(Message(UBYTE(param), 1, 0, 0));
        QCOMPARE(int(flags), bit);
        QCOMPARE(mRecipient->GetNVValueForParam(0, 0, UBYTE(param), nullptr), ULONG(1));
        // Starting with all four flags set shows that clearing one keeps the others: for the name,
        // 0x0F becomes 0x0D.
        flags = 0x0F;
        send(Message(UBYTE(param), 0xFE, 0, 0)); // only bit 0 of byte 3 counts
        QCOMPARE(int(flags), 0x0F & ~bit);
        QCOMPARE(mRecipient->GetNVValueForParam(0, 0, UBYTE(param), nullptr), ULONG(0));
    }

    // A reply is a 7-byte header and 20 bytes for each slot, 10247 bytes for the 512 user slots.
    // The short rows leave out a single byte of that.
    void directoryReplies_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("live"); // a live session: the libraries follow
        QTest::addColumn<int>("shortBy");
        QTest::newRow("user, live") << 38 << 512 << true << 0;
        QTest::newRow("user, editor sync") << 38 << 512 << false << 0;
        QTest::newRow("user, one byte short") << 38 << 512 << true << 1;
        QTest::newRow("factory processing, live") << 40 << 74 << true << 0;
        QTest::newRow("factory processing, short") << 40 << 74 << true << 1;
        QTest::newRow("factory FX, live") << 42 << 110 << true << 0;
        QTest::newRow("factory FX, short") << 42 << 110 << true << 1;
    }
    void directoryReplies()
    {
        QFETCH(int, param);
        QFETCH(int, entries);
        QFETCH(bool, live);
        QFETCH(int, shortBy);
        // The second argument is true for an editor sync. Libraries follow a directory only when
        // both arguments are false.
        mRecipient->SetSessionMode(false, !live);
        QCOMPARE(mRecipient->StoresDirectories(), live);
        auto libraryAt = [&](std::size_t i) {
            return param == 38 ? mRecipient->UserLibrary(i)
                               : (param == 40 ? mRecipient->FactoryProcLibrary(i) : mRecipient->FactoryFxLibrary(i));
        };
        auto entryAt = [&](std::size_t i) {
            return param == 38
                ? mRecipient->UserDirectoryEntry(i)
                : (param == 40 ? mRecipient->FactoryProcDirectoryEntry(i) : mRecipient->FactoryFxDirectoryEntry(i));
        };
        // Copied rather than referenced, since the reply may overwrite the library that it is
        // compared with.
        const sLibrary payloadBefore = libraryAt(1)->Library();

        cBrioMessage reply = Message(UBYTE(param), 0, 0, 0, ULONG(7 + 20 * entries - shortBy));
        for (int i = 0; i < entries; ++i) {
            UBYTE* e = reply.GetData() + 7 + 20 * i;
            // Leaves out an entry that does not fit whole, so nothing is written past the message.
            // One byte short with 512 entries, entry 511 would need offset 10239 of a body that
            // ends at 10238.
            if (20 * i + 19 >= 20 * entries - shortBy)
                break;
            // Entry 0 is marked as missing. For the others 0xF7 also sets high bits, and the
            // stored flags must come out as 0x07.
            e[0] = i == 0 ? 0 : 0xF7; // bits 0 to 2 kept
            e[1] = LIB_FX;
            e[2] = 35;
            std::memcpy(e + 3, "ABCDEFGHIJKLMNOP", 16); // all 16 used
        }
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_LIBRARYMANAGER, UBYTE(param), 0);
        LogCapture log;
        send(reply);
        // Even a reply that is too short informs its subscribers, unlike a stored notice that is
        // too short.
        QCOMPARE(probe.received, 1);
        // A short reply is refused as a whole: entry 1 arrived complete and is still not taken
        // over.
        if (shortBy) {
            QCOMPARE(entryAt(1)->flags, UBYTE(0));
            QCOMPARE(log.count(QStringLiteral("directory reply")), 1);
        } else {
            // The entries are stored in an editor sync too, although StoresDirectories is false
            // there; only the libraries stay as they are.
            QCOMPARE(entryAt(1)->flags, UBYTE(0x07));
            QCOMPARE(entryAt(1)->type, ULONG(LIB_FX));
            QCOMPARE(entryAt(1)->fxType, UBYTE(35));
            QCOMPARE(Text(entryAt(1)->name, 17), QByteArray("ABCDEFGHIJKLMNOP"));
            QCOMPARE(entryAt(entries - 1)->flags, UBYTE(0x07));
        }
        const cLibrary* library = libraryAt(1);
        if (live && !shortBy) {
            QVERIFY(library->IsValid());
            // Entry 0 came without its flags, so the library in that slot is not valid afterwards.
            QVERIFY(!libraryAt(0)->IsValid());
            QCOMPARE(library->Library().type, LIB_FX);
            QCOMPARE(library->Library().payload.fx.fxType, UBYTE(35));
            QCOMPARE(Text(library->Library().name, 16), QByteArray("ABCDEFGHIJKLMNOP"));
            QCOMPARE(library->Library().nameTerminator, UBYTE(0));
            // The payload stays while the type does (the factory FX libraries keep their
            // built-in preset); a library of another type before starts from an empty one.
            uLibrary expected = payloadBefore.payload;
            if (payloadBefore.type != LIB_FX)
                std::memset(static_cast<void*>(&expected), 0, sizeof expected);
            // Set last, because it comes from the directory entry and applies whether the payload
            // was kept or emptied.
            expected.fx.fxType = 35;
            QVERIFY(std::memcmp(&library->Library().payload, &expected, sizeof expected) == 0);
        } else {
            // In an editor sync or after a short reply the whole record has to be as before, its
            // type and name included.
            QVERIFY(std::memcmp(&library->Library(), &payloadBefore, sizeof payloadBefore) == 0);
        }
        mSystem->RemoveFromInformListAt(&probe, DEST_LIBRARYMANAGER, UBYTE(param), 0);
    }

    // A directory reply that gives a library another type: the payload of the type it
    // had (a permission set here) is not read as the new type's (a channel whose flags
    // would be neither on nor off), so its image packs from an empty payload.
    void directoryTypeChangeEmptiesThePayload()
    {
        mRecipient->SetSessionMode(false, false);
        sLibrary permissions = Named(LIB_USERPERMISSIONS, "Crew");
        // Fills the payload with nonzero bytes, so any part carried over to the new type would
        // show in the comparison with zeros.
        std::fill(std::begin(permissions.payload.permissions), std::end(permissions.payload.permissions), 0x02020202u);
        send(StoredNotice(permissions, 0, 1));
        QVERIFY(mRecipient->UserLibrary(1)->IsValid());

        cBrioMessage reply = Message(R::PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY, 0, 0, 0, ULONG(7 + 20 * R::kUserLibraries));
        UBYTE* entry = reply.GetData() + 7 + 20 * 1;
        entry[0] = R::sDirectoryEntry::kExists;
        entry[1] = LIB_INPUTCHANNEL;
        std::memcpy(entry + 3, "Vocal", 5);
        send(reply);
        const cLibrary* library = mRecipient->UserLibrary(1);
        QCOMPARE(library->Library().type, LIB_INPUTCHANNEL);
        const std::vector<UBYTE> empty(sizeof(uLibrary), 0);
        QVERIFY(std::memcmp(&library->Library().payload, empty.data(), empty.size()) == 0);

        // A refused record packs the library as it is held.
        sLibrary refused = Named(LIB_GATE, "Old");
        refused.version[0] = 0;
        // The version is refused, so the slot keeps its type and name from the directory, but its
        // image is packed again. That image must match one built from an empty input channel
        // library.
        send(StoredNotice(refused, 0, 1));
        const cLibrary expected(Named(LIB_INPUTCHANNEL, "Vocal"));
        QVERIFY(std::memcmp(library->Image() + kLibraryPayloadOffset, expected.Image() + kLibraryPayloadOffset,
                    kLibraryPayloadSize)
            == 0);
    }

    // The pull requests and the offline request leave subscribers uninformed, while changes such
    // as a rename or a delete reach them.
    void whichParametersInform_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<bool>("informs");
        QTest::newRow("12, an offline request") << 12 << false;
        QTest::newRow("23") << 23 << false;
        QTest::newRow("24 rename") << 24 << true;
        QTest::newRow("29 delete") << 29 << true;
        QTest::newRow("33") << 33 << true;
        QTest::newRow("37 pull") << 37 << false;
        QTest::newRow("39 pull") << 39 << false;
        QTest::newRow("41 pull") << 41 << false;
    }
    void whichParametersInform()
    {
        QFETCH(int, param);
        QFETCH(bool, informs);
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_LIBRARYMANAGER, UBYTE(param), 0);
        send(Message(UBYTE(param), 9, 1, 3)); // index 0 whatever byte 3 holds
        QCOMPARE(probe.received, informs ? 1 : 0);
        mSystem->RemoveFromInformListAt(&probe, DEST_LIBRARYMANAGER, UBYTE(param), 0);
    }

    void fxNameReads()
    {
        const void* data = nullptr;
        // Returns 1 with a pointer to the name inside the state. Index 15 is the last FX unit.
        QCOMPARE(mRecipient->GetNVValueForParam(15, 0, R::PARAM_LIBRARYMANAGER_STORED, &data), ULONG(1));
        QCOMPARE(data, static_cast<const void*>(mSystem->State().fxUnits[15].presetName));
        LogCapture log;
        // Set back to null so that a pointer written by the failed read would be noticed.
        data = nullptr;
        QCOMPARE(mRecipient->GetNVValueForParam(16, 0, R::PARAM_LIBRARYMANAGER_STORED, &data), ULONG(0));
        QCOMPARE(data, nullptr);
        QCOMPARE(mRecipient->GetNVValueForParam(3, 0, R::PARAM_LIBRARYMANAGER_STORED, nullptr), ULONG(0));
        QCOMPARE(mRecipient->GetNVValueForParam(3, 0, 13, nullptr), ULONG(0));
        // The two lines come from index 16 and from the null data pointer, which are both reported
        // like an unknown parameter.
        QCOMPARE(log.count(QStringLiteral("GetNVValueForParam Unhandled Param:31")), 2);
        QCOMPARE(log.count(QStringLiteral("GetNVValueForParam Unhandled Param:13")), 1);
    }

    void syncMask()
    {
        UBYTE mask[32] = {};
        mRecipient->GetSyncParamMask(mask, sizeof mask, true);
        // The mask has one bit for each parameter, lowest bit first: 38 is bit 6 of byte 4, and 40
        // and 42 are bits 0 and 2 of byte 5. These are the three directory replies.
        for (int n = 0; n < 256; ++n)
            QCOMPARE(bool((mask[n / 8] >> (n % 8)) & 1), n == 38 || n == 40 || n == 42);
        // With the last argument false every parameter is in the mask.
        mRecipient->GetSyncParamMask(mask, sizeof mask, false);
        for (UBYTE b : mask)
            QCOMPARE(b, UBYTE(0xFF));
        mRecipient->SetSessionMode(true, false);
        QVERIFY(!mRecipient->StoresDirectories());
        mRecipient->SetSessionMode(false, false);
        QVERIFY(mRecipient->StoresDirectories());
    }

    void copyUserLibraryFromBuffer()
    {
        const cLibrary packed(Named(LIB_COMP, "Squeeze"));
        QVERIFY(mRecipient->CopyUserLibraryFromBuffer(packed.Image(), cLibrary::kImageSize, 3, true));
        QCOMPARE(Text(mRecipient->UserLibrary(3)->Library().name, 16), QByteArray("Squeeze"));

        UBYTE broken[cLibrary::kImageSize];
        std::memcpy(broken, packed.Image(), sizeof broken);
        // Flips one bit behind the packing, so the stored CRC no longer fits the image.
        broken[100] ^= 1;
        LogCapture log;
        // The slot is returned even though its content does not pass the check, and it holds the
        // damaged bytes. A caller therefore has to ask IsValid and not rely on a pointer that is
        // not null.
        cLibrary* kept = mRecipient->CopyAndReturnUserLibraryFromBuffer(broken, sizeof broken, 4, true);
        QCOMPARE(kept, mRecipient->UserLibrary(4));
        QVERIFY(!kept->IsValid());
        QCOMPARE(kept->Image()[100], broken[100]);
        QVERIFY(!mRecipient->CopyUserLibraryFromBuffer(packed.Image(), 100, 5, false)); // shorter than read

        // An index past the last slot is logged and copies nothing, however good the buffer is.
        QVERIFY(!mRecipient->CopyUserLibraryFromBuffer(packed.Image(), cLibrary::kImageSize, 512, true));
        QCOMPARE(log.count(QStringLiteral("No library at index:512")), 1);
    }
};

QTEST_GUILESS_MAIN(tst_LibraryManagerRecipient)
#include "tst_librarymanagerrecipient.moc"
