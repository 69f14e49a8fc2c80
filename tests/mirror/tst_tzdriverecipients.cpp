/*
 * Sends drive messages to the host, stereo, multitrack and USB recipients and checks the name
 * lists, drive state and settings they keep. The lists are filled by two routes: the host appends
 * zero-terminated names, while the stereo and multitrack recipients take fixed-size records that
 * replace or continue a list. Both routes end in the same caches, which ValidNames reads back, and
 * a drive that stops being ready empties them. Many messages promise more than they hold, because
 * counts must never lead to reading past the end. The last test walks a list from one thread while
 * another fills it.
 */
#include "mirror/tzdrive/TZDriveHost.h"
#include "mirror/tzdrive/TZDriveListRecipients.h"
#include "mirror/tzdrive/TZDriveUSB.h"

#include "LogCapture.h"
#include "MirrorTestSystem.h"
#include "ParamMessages.h"
#include "Probe.h"

#include <QTest>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A long-form parameter message: bytes 3 to 6 as given, then the payload from byte 7.
cBrioMessage Long(UBYTE destination, UBYTE param, ULONG bytes3to6, const std::string& payload)
{
    cBrioMessage message(ULONG(kParamMessageLength + payload.size()), Ov_MT_PARAM);
    message.Clear();
    // The flag stays set even for an empty payload, when the message has the ordinary seven bytes.
    message.mLongForm = 1;
    message[PARAM_BYTE_DEST_AGAIN] = destination;
    message[PARAM_BYTE_DEST] = destination;
    message[PARAM_BYTE_PARAM] = param;
    // Most tests pass a count here, but it can also be a drive id or two 16-bit halves.
    message.WriteULONG(PARAM_BYTE_CHANNEL, bytes3to6);
    for (std::size_t i = 0; i < payload.size(); ++i)
        message[ULONG(kParamMessageLength + i)] = UBYTE(payload[i]);
    return message;
}

// Zero-terminated names one after another.
std::string Names(const std::vector<std::string>& names)
{
    std::string out;
    // The last name gets its zero byte too, so Names({"a", "b"}) is four bytes long.
    for (const std::string& name : names)
        out += name + '\0';
    return out;
}

// Fixed-size records, each name padded with zero bytes.
std::string Records(std::size_t count, std::size_t recordSize, const std::string& prefix)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        std::string record = prefix + std::to_string(i);
        // resize pads a short name with zeros but would cut a long one, so prefix and number
        // together have to fit the record.
        record.resize(recordSize, '\0');
        out += record;
    }
    return out;
}

// Names are copied into strings during the visit, so the result stays usable when the list changes
// afterwards. Being a template, it serves the stereo and multitrack caches alike.
template <class tCache> std::vector<std::string> ValidNames(const tCache& cache)
{
    std::vector<std::string> names;
    cache.Visit([&](std::size_t, const auto& item) {
        if (item.IsValid())
            names.emplace_back(item.Name());
    });
    return names;
}

using tNames = std::vector<std::string>;

} // namespace

// Each test starts with a new system and so with empty lists and no drive present.
class tst_TZDriveRecipients : public QObject
{
    Q_OBJECT

    std::unique_ptr<cMirrorTestSystem> mSystem;
    // These four pointers refer to recipients installed in mSystem; init renews them with each
    // system.
    cTZDriveHost* mHost = nullptr;
    cTZDriveStereoRecipient* mStereo = nullptr;
    cTZDriveMultitrackRecipient* mMulti = nullptr;
    cTZDriveUSB* mUsb = nullptr;

    // The condition travels in the channel byte of an ordinary short message.
    void DriveState(UBYTE condition)
    {
        ProcessingTest::Receive(
            *mSystem, DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_DRIVE_STATE, condition, 0, 0);
    }
    // Puts a single name into each list by way of the host, so a test can see which lists a later
    // message clears.
    void FillAllLists()
    {
        mSystem->Receive(Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_STEREO_PLAY_LIST, 1, Names({"p"})));
        mSystem->Receive(Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_STEREO_REC_LIST, 1, Names({"r"})));
        mSystem->Receive(Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_MULTI_PLAY_LIST, 1, Names({"m"})));
    }

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        // The host writes its names into the stereo and multitrack recipients, so its tests need
        // those installed as well.
        mStereo = mSystem->Install<cTZDriveStereoRecipient>(DEST_TZDRIVE_STEREO);
        mMulti = mSystem->Install<cTZDriveMultitrackRecipient>(DEST_TZDRIVE_MULTITRACK);
        mHost = mSystem->Install<cTZDriveHost>(DEST_TZVDRIVE_HOST);
        mUsb = mSystem->Install<cTZDriveUSB>(DEST_TZVDRIVE_USB);
    }
    void cleanup() { mSystem.reset(); }

    void aDriveThatStopsBeingReadyEmptiesTheLists_data()
    {
        QTest::addColumn<UBYTE>("ready");
        QTest::addColumn<UBYTE>("gone");
        QTest::newRow("4 then 2") << UBYTE(0x04) << UBYTE(0x02);
        // Without the upper four bits these are 5 and 0, so the first means ready and the second
        // does not.
        QTest::newRow("5 then 0, high bits ignored") << UBYTE(0x35) << UBYTE(0x30);
    }
    void aDriveThatStopsBeingReadyEmptiesTheLists()
    {
        QFETCH(UBYTE, ready);
        QFETCH(UBYTE, gone);
        FillAllLists();
        // Not present before: a drive that is not ready clears nothing.
        DriveState(gone);
        QCOMPARE(ValidNames(mMulti->Recordings()), tNames {"m"});
        DriveState(ready);
        QVERIFY(mHost->DrivePresent());
        // The stored condition keeps its high bits, 0x35 in the second row, although they do not
        // count for readiness.
        QCOMPARE(mHost->DriveState().condition, ready);
        DriveState(gone);
        QVERIFY(!mHost->DrivePresent());
        // Losing the drive clears all three lists, not just the one that was filled last.
        QVERIFY(ValidNames(mStereo->Playback()).empty());
        QVERIFY(ValidNames(mStereo->Recordings()).empty());
        QVERIFY(ValidNames(mMulti->Recordings()).empty());
    }

    void driveStatusStoresStateAndInformation()
    {
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_DRIVE_STATUS, 0);
        // The 16 bytes are read as four 32-bit words, low byte first: byte 0 lands in words[0] and
        // byte 12 in words[3].
        std::string info(16, '\0');
        info[0] = 1;
        info[12] = 4;
        cBrioMessage status = Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_DRIVE_STATUS, 0, info);
        status[PARAM_BYTE_CHANNEL] = 0x05;
        status[PARAM_BYTE_MIX] = 0xFF;
        mSystem->Receive(status);
        QCOMPARE(probe.received, 1);
        QVERIFY(mHost->DrivePresent());
        // Only the low three bits of 0xFF are kept as flags.
        QCOMPARE(mHost->DriveState().flags, UBYTE(0x07));
        QCOMPARE(mHost->DriveInfo().words[0], ULONG(1));
        QCOMPARE(mHost->DriveInfo().words[3], ULONG(4));
        // Too short for the information: dropped whole.
        LogCapture cap;
        // Condition 2 would mark the drive as gone. It still counts as present afterwards, which
        // shows that the length is checked before any part is applied. The logged 22 is 7 + 15.
        mSystem->Receive(Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_DRIVE_STATUS, 0x02, info.substr(0, 15)));
        QCOMPARE(cap.count("Drive status of 22 bytes dropped"), 1);
        QVERIFY(mHost->DrivePresent());
        QCOMPARE(probe.received, 1);
    }

    void driveInformationOfAnotherDriveIsLoggedButInformed()
    {
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_DRIVE_INFO, 0);
        const std::string info(16, '\x11');
        LogCapture cap;
        // Bytes 3 to 6 name the drive here. Drive 1 is logged and its data ignored, but listeners
        // hear of the message all the same.
        mSystem->Receive(Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_DRIVE_INFO, 1, info));
        QCOMPARE(cap.lines(), QStringList {"cTZDriveHost::EntrypointMessage Invalid DriveId:1"});
        QCOMPARE(mHost->DriveInfo().words[0], ULONG(0));
        QCOMPARE(probe.received, 1);
        mSystem->Receive(Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_DRIVE_INFO, 0, info));
        QCOMPARE(mHost->DriveInfo().words[2], ULONG(0x11111111));
        QCOMPARE(probe.received, 2);
    }

    void hostNamesAreAppendedFromTheFirstFreeItem()
    {
        // Host messages carry a count but no start position, so a second message can only continue
        // after the names already there.
        mSystem->Receive(Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_STEREO_REC_LIST, 2, Names({"a", "b"})));
        mSystem->Receive(
            Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_STEREO_REC_LIST, 3, Names({"c", "d", "e"})));
        QCOMPARE(ValidNames(mStereo->Recordings()), (tNames {"a", "b", "c", "d", "e"}));
        // Reading the fifth item directly shows that the names lie next to each other with no free
        // item between the two messages.
        QCOMPARE(std::string(mStereo->Recordings().Items()[4].Name()), std::string("e"));
        // An empty name ends the run; a count beyond the names reads nothing more.
        mSystem->Receive(
            Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_STEREO_PLAY_LIST, 9, Names({"x", "", "y"})));
        QCOMPARE(ValidNames(mStereo->Playback()), tNames {"x"});
    }

    void hostNamesNeverReadPastTheMessage()
    {
        // The last name has no zero byte, and the count promises more.
        mSystem->Receive(
            Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_STEREO_PLAY_LIST, 5, std::string("one\0two", 7)));
        // "two" ends where the message ends, and the three names still promised by the count are
        // not looked for.
        QCOMPARE(ValidNames(mStereo->Playback()), (tNames {"one", "two"}));
        const std::string longName(300, 'L');
        mSystem->Receive(Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_STEREO_PLAY_LIST, 1, longName));
        // Names are cut to 255 characters, one fewer than the 256 bytes of a stereo record. The
        // new name is last because the two earlier ones stay in the list.
        QCOMPARE(ValidNames(mStereo->Playback()).back(), std::string(255, 'L'));
    }

    void multitrackNamesKeepTwelveCharacters()
    {
        mSystem->Receive(Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_MULTI_PLAY_LIST, 3,
            Names({"ABCDEFGHIJKL", "ABCDEFGHIJKLM", "short"})));
        // Cut to twelve characters, the second name equals the first. Both stay, so the list does
        // not remove duplicates.
        QCOMPARE(ValidNames(mMulti->Recordings()), (tNames {"ABCDEFGHIJKL", "ABCDEFGHIJKL", "short"}));
        LogCapture cap;
        mSystem->Receive(
            Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_MULTI_PLAY_LIST, 1, Names({"ABCDEFGHIJKLM"})));
        QCOMPARE(cap.lines(), QStringList {"operator()::PARAM_TZD_HOST_MULTI_PLAY_LIST Invalid File nameLength:13"});
        // Count 0 clears the list.
        mSystem->Receive(Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_MULTI_PLAY_LIST, 0, ""));
        QVERIFY(ValidNames(mMulti->Recordings()).empty());
    }

    void routingNamesFillAtMost48()
    {
        std::string fields;
        for (int k = 0; k < 50; ++k) {
            // Field 0 fills all 13 bytes and has no zero byte, so reading it must stop at twelve
            // characters by itself.
            std::string field = k == 0 ? std::string(13, 'Z') : "ch" + std::to_string(k);
            field.resize(13, '\0');
            fields += field;
        }
        LogCapture cap;
        mSystem->Receive(Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_INPUT_ROUTING_NAMES, 50, fields));
        // The surplus is logged and dropped, while the first 48 names are still taken.
        QCOMPARE(cap.count("50 routing names, 48 kept"), 1);
        QCOMPARE(mHost->InputRoutingName(0), std::string(12, 'Z'));
        QCOMPARE(mHost->InputRoutingName(47), std::string("ch47"));
        // Input and output names are kept apart, so filling the inputs leaves the outputs empty.
        QCOMPARE(mHost->OutputRoutingName(1), std::string());
        // A count beyond the fields the message holds stops at its end.
        mSystem->Receive(
            Long(DEST_TZVDRIVE_HOST, cTZDriveHost::PARAM_TZD_HOST_OUTPUT_ROUTING_NAMES, 40, fields.substr(13, 26)));
        // The 26 bytes taken from offset 13 are the two fields "ch1" and "ch2", so output 1 is
        // "ch2". The other 38 promised names do not exist and output 2 stays empty.
        QCOMPARE(mHost->OutputRoutingName(1), std::string("ch2"));
        QCOMPARE(mHost->OutputRoutingName(2), std::string());
    }

    void hostParametersInformOrAreLogged_data()
    {
        QTest::addColumn<UBYTE>("param");
        QTest::addColumn<bool>("informed");
        // Handled parameters inform and stay out of the log; the second group does the reverse,
        // leaving a log line and informing nobody.
        for (UBYTE informed : {12, 18, 19, 20, 21, 23, 24, 26, 27})
            QTest::addRow("informed %d", informed) << informed << true;
        for (UBYTE unhandled : {15, 25, 30, 38})
            QTest::addRow("unhandled %d", unhandled) << unhandled << false;
    }
    void hostParametersInformOrAreLogged()
    {
        QFETCH(UBYTE, param);
        QFETCH(bool, informed);
        FillAllLists();
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_TZVDRIVE_HOST, param, 0);
        LogCapture cap;
        // With a count of 1, this text would be taken for a name if a transport parameter ever
        // reached the list code, and a second entry would show up in the playback list.
        mSystem->Receive(Long(DEST_TZVDRIVE_HOST, param, 1, std::string(276, 'q')));
        QCOMPARE(probe.received, informed ? 1 : 0);
        QCOMPARE(cap.count(QStringLiteral("cTZDriveHost::EntrypointMessage Unhandled Param:%1").arg(param)),
            informed ? 0 : 1);
        // Transports are not names: the playback list keeps its one name.
        QCOMPARE(ValidNames(mStereo->Playback()), tNames {"p"});
        QCOMPARE(mHost->GetNVValueForParam(0, 0, param, nullptr), ULONG(0));
    }

    void stereoRecordingsReplyReplacesTheListWhenWhole_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("longForm");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("7 + 512") << 512 << true << true;
        // One byte short, the second record is incomplete. The reply is then ignored as a whole
        // instead of adding the first name.
        QTest::newRow("7 + 511") << 511 << true << false;
        QTest::newRow("short form") << 512 << false << false;
    }
    void stereoRecordingsReplyReplacesTheListWhenWhole()
    {
        QFETCH(int, bytes);
        QFETCH(bool, longForm);
        QFETCH(bool, replaced);
        // Five old names against two new ones tell a replaced list from one whose first entries
        // were merely overwritten.
        mStereo->Recordings().Append(Records(5, 256, "old").data(), 5);
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_TZDRIVE_STEREO, 36, 0);
        cBrioMessage reply = Long(DEST_TZDRIVE_STEREO, 36, 2, Records(2, 256, "new").substr(0, std::size_t(bytes)));
        // Long always sets the flag, so the short-form row has to take it back.
        reply.mLongForm = longForm;
        mSystem->Receive(reply);
        // Listeners are informed even when the reply was not good enough to change the list.
        QCOMPARE(probe.received, 1);
        QCOMPARE(ValidNames(mStereo->Recordings()),
            replaced ? (tNames {"new0", "new1"}) : (tNames {"old0", "old1", "old2", "old3", "old4"}));
    }

    void stereoPlaybackPagesFollowOneAnother()
    {
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_TZDRIVE_STEREO, 35, 0);
        // One more name than the first page holds: "old3" would remain if a page starting at 0 did
        // not empty the list first.
        mStereo->Playback().Append(Records(4, 256, "old").data(), 4);
        auto page = [](UWORD count, UWORD start, const std::string& records) {
            // The count is in the low 16 bits and the start in the high ones, so page(2, 3) sends
            // 0x00030002.
            return Long(DEST_TZDRIVE_STEREO, 35, ULONG(count) | ULONG(start) << 16, records);
        };
        mSystem->Receive(page(3, 0, Records(3, 256, "a")));
        mSystem->Receive(page(2, 3, Records(2, 256, "b")));
        QCOMPARE(ValidNames(mStereo->Playback()), (tNames {"a0", "a1", "a2", "b0", "b1"}));
        QCOMPARE(probe.received, 2);
        // A page that holds fewer records than it counts names only those it holds.
        LogCapture cap;
        // One whole record and two stray bytes: of the four names counted only "c0" is added,
        // which makes six.
        mSystem->Receive(page(4, 5, Records(1, 256, "c") + "xx"));
        QCOMPARE(ValidNames(mStereo->Playback()).size(), std::size_t(6));
        QCOMPARE(probe.received, 3);
        // Too many names: refused, not informed.
        mSystem->Receive(page(513, 6, Records(1, 256, "d")));
        QCOMPARE(ValidNames(mStereo->Playback()).size(), std::size_t(6));
        QCOMPARE(probe.received, 3);
        QCOMPARE(cap.count("Playlist page of 513 names refused"), 1);
        // Count 0 from the start empties the list and informs.
        mSystem->Receive(page(0, 0, ""));
        QVERIFY(ValidNames(mStereo->Playback()).empty());
        QCOMPARE(probe.received, 4);
    }

    void multitrackReplyFillsTheList_data()
    {
        QTest::addColumn<ULONG>("count");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("valid");
        QTest::newRow("300 names") << ULONG(300) << 300 << 300;
        // The list holds 999 names; the other 201 are dropped and the first 999 still count.
        QTest::newRow("more than the capacity") << ULONG(1200) << 1200 << 999;
        // Ten records cannot satisfy this count, so none is taken and the two old names remain.
        // That is where the 2 comes from.
        QTest::newRow("count beyond the message") << ULONG(0xFFFFFFFF) << 10 << 2;
        QTest::newRow("empty") << ULONG(0) << 0 << 0;
    }
    void multitrackReplyFillsTheList()
    {
        QFETCH(ULONG, count);
        QFETCH(int, records);
        QFETCH(int, valid);
        // Two old names show whether a reply replaced the list or, as with the oversized count,
        // left it alone.
        mMulti->Recordings().Append(Records(2, 12, "old").data(), 2);
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_TZDRIVE_MULTITRACK, 33, 0);
        mSystem->Receive(Long(DEST_TZDRIVE_MULTITRACK, 33, count, Records(std::size_t(records), 12, "m")));
        QCOMPARE(probe.received, 1);
        const tNames names = ValidNames(mMulti->Recordings());
        QCOMPARE(int(names.size()), valid);
        // Checks that names keep their order up to the last one. Rows with fewer names have no
        // index 299.
        if (count == 300)
            QCOMPARE(names[299], std::string("m299"));
    }

    void usbTransportCommandsInformAndStoreNothing()
    {
        const sNVData before = mSystem->State();
        cProbe probe;
        mSystem->AddToInformListAt(&probe, DEST_TZVDRIVE_USB, 14, 0);
        mSystem->AddToInformListAt(&probe, DEST_TZVDRIVE_USB, 20, 0);
        // Transport commands are passed on to listeners and leave no trace in the stored settings.
        ProcessingTest::Receive(*mSystem, DEST_TZVDRIVE_USB, 14, 2, 0, 0);
        QCOMPARE(probe.received, 1);
        QVERIFY(std::memcmp(&before, &mSystem->State(), sizeof(sNVData)) == 0);
        LogCapture cap;
        // Parameter 20 is not handled by this recipient, so the probe's count stays at 1.
        ProcessingTest::Receive(*mSystem, DEST_TZVDRIVE_USB, 20, 0, 0, 0);
        QCOMPARE(probe.received, 1);
        QCOMPARE(cap.lines(), QStringList {"cTZDriveUSB::SetNVValueForParam Unhandled Param:20"});
    }

    void usbSettingIsBitZeroOfTheDriveFlags_data()
    {
        QTest::addColumn<ULONG>("value");
        QTest::addColumn<ULONG>("stored");
        QTest::newRow("1") << ULONG(1) << ULONG(1);
        // Testing the whole value for nonzero would store 1 here; bit 0 alone decides.
        QTest::newRow("0x100 is 0") << ULONG(0x100) << ULONG(0);
        QTest::newRow("3 is 1") << ULONG(3) << ULONG(1);
    }
    void usbSettingIsBitZeroOfTheDriveFlags()
    {
        QFETCH(ULONG, value);
        QFETCH(ULONG, stored);
        // The upper bits are set beforehand to show that writing the setting leaves them alone:
        // 0xF0 becomes 0xF1 for a stored 1.
        mSystem->State().driveSettings.flags = 0xF0;
        cBrioMessage message = ProcessingTest::ParamMessage(DEST_TZVDRIVE_USB, 18, 0, 0, 0);
        message.WriteULONG(PARAM_BYTE_CHANNEL, value); // a low-data parameter
        mSystem->Receive(message);
        QCOMPARE(mUsb->GetNVValueForParam(0, 0, 18, nullptr), stored);
        QCOMPARE(mSystem->State().driveSettings.flags, UBYTE(0xF0 | stored));
    }

    // The dispatch thread fills the list while another thread walks it: every walk
    // sees one whole list, never a half-written one.
    void aReaderSeesWholeListsWhileTheDispatcherFillsThem()
    {
        // Read by one thread and set by the other, so it has to be atomic to avoid a data race.
        std::atomic<bool> done {false};
        std::thread dispatcher([&] {
            for (int generation = 0; generation < 200; ++generation) {
                // The letter changes with each generation, so a list mixed from two neighbouring
                // fills gives itself away by its prefixes.
                const std::string prefix = std::string(1, char('a' + generation % 26)) + "-";
                mSystem->Receive(Long(DEST_TZDRIVE_MULTITRACK, 33, 50, Records(50, 12, prefix)));
            }
            done = true;
        });
        int walks = 0;
        bool whole = true;
        // The dispatcher may finish before the first check, so at least one walk is forced.
        while (!done || walks == 0) {
            const tNames names = ValidNames(mMulti->Recordings());
            ++walks;
            // Until the first fill arrives the list is legitimately empty.
            if (names.empty())
                continue;
            // A whole list has 50 names, and name i is the two-character prefix of the first name
            // followed by i. Once a walk fails, the flag stays false.
            whole = whole && names.size() == 50;
            for (std::size_t i = 0; i < names.size() && whole; ++i)
                whole = names[i] == names[0].substr(0, 2) + std::to_string(i);
        }
        // QVERIFY returns from the test when it fails, and destroying a thread that was not joined
        // ends the program. The loop therefore only notes its result, and the checks come after
        // the join.
        dispatcher.join();
        QVERIFY(whole);
        QVERIFY(walks > 0);
    }
};

QTEST_GUILESS_MAIN(tst_TZDriveRecipients)
#include "tst_tzdriverecipients.moc"
