/*
 * Checks the cue list in both directions: console reports and stored cue records must end up as
 * the right rows, and edits must end up as the right messages. Cue records in the hub's state feed
 * a full cue model with one item per cue index, and the filtered list shows the cues in use,
 * sorted by number. List positions and cue indices therefore differ: in the fixture, positions 0,
 * 1 and 2 are cues 0, 5 and 7. The hub is shared by the whole run, so init() wipes its scenes and
 * cues before filling them. Commands show up on the link after a tick.
 */
#include "LogCapture.h"
#include "RecordingShowsEnvironment.h"
#include "SceneTestHub.h"

#include "channels/menus/MenuModel.h"
#include "channels/menus/SceneMenuItem.h"
#include "drivers/scenes/QtSceneDriver.h"
#include "shows/SceneCueList.h"
#include "shows/SceneManager.h"

#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {
using tAction = std::function<void(cSceneManager&)>;
constexpr UBYTE kScenes = DEST_SCENEMANAGER;

// A cue number word from its whole part and its two digits.
ULONG CueWord(UWORD whole, UBYTE tens, UBYTE units)
{
    // The whole part fills the upper 16 bits, the tens digit the second byte and the units digit
    // the lowest. 12.05 becomes 12 * 65536 + 5 = 786437, so words compared as unsigned numbers
    // sort like the cue numbers.
    return ULONG(whole) << 16 | ULONG(tens) << 8 | units;
}

// The console's report that a cue was added: scene, cue, cue number word.
cBrioMessage CueAddedReport(UWORD cue, UWORD scene, ULONG word)
{
    // The scene index is split into its low and high byte, the cue index travels as the value, and
    // the cue number word follows at offset 7.
    cBrioMessage report = ProcessingTest::ParamMessage(kScenes, 41, UBYTE(scene), UBYTE(scene >> 8), cue, 11);
    report.WriteULONG(7, word);
    return report;
}

// Here the cue index takes a full 32-bit field at offset 3, so a report can carry indices that do
// not fit 16 bits.
cBrioMessage CueNumberReport(ULONG cue, ULONG word)
{
    cBrioMessage report = ProcessingTest::ParamMessage(kScenes, 46, 0, 0, 0, 11);
    report.WriteULONG(3, cue);
    report.WriteULONG(7, word);
    return report;
}

QByteArray Le32(ULONG v)
{
    // Lowest byte first: 1280 is 0x500 and gives the bytes 0, 5, 0, 0.
    return Bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)});
}
} // namespace

// Lets QTest keep the action in a data table column and QFETCH read it back.
Q_DECLARE_METATYPE(tAction)

// The cue side of the scene manager with a console connected: the console's reports
// are fed through the scene-manager recipient and the scene driver, and what goes to
// the console is read from the recording link.
class tst_SceneCueList : public QObject
{
    Q_OBJECT

private:
    // Made once in initTestCase(); the environment and the manager below are made anew for each
    // test.
    std::unique_ptr<cSceneTestHub> mHub;
    std::unique_ptr<cRecordingShowsEnvironment> mEnvironment;
    std::unique_ptr<cSceneManager> mManager;

    cMenuModel* Filtered() const { return mManager->filteredCueMenuModel(); }
    // Gives null when the position holds no scene menu item, so callers use positions they know to
    // be listed.
    cSceneMenuItem* Listed(int position) const { return qobject_cast<cSceneMenuItem*>(Filtered()->itemAt(position)); }
    QStringList ListedNumbers() const
    {
        QStringList numbers;
        for (int i = 0; i < Filtered()->items()->count(); ++i)
            numbers << Listed(i)->cueNum();
        return numbers;
    }
    // A stored scene as the console's scene cache names it.
    void StoreSummary(UWORD slot, const char* name)
    {
        // Fills a cache record and lets the recipient's own code turn it into a scene. The copy
        // below checks no length, so name has to fit the record's field.
        cSceneManagerRecipient::sSceneCache record;
        record.flags = cSceneManagerRecipient::sSceneCache::kValid;
        std::memcpy(record.name, name, std::strlen(name));
        cBrioSystemLocker lock;
        cSceneManagerRecipient::PopulateSceneFromSceneCache(mHub->Scene(slot), &record);
    }
    void SetCue(UWORD cue, ULONG word, UWORD scene)
    {
        cBrioSystemLocker lock;
        // Writes the record straight into the state, low half of the word before the whole part.
        // No report is sent, so the manager learns of it at the next refresh.
        mHub->State().cues[cue] = sNVCue {UWORD(word & 0xFFFF), UWORD(word >> 16), scene, {0, 0}};
    }
    QList<QByteArray> SentAfterTick()
    {
        mHub->Tick();
        const QList<QByteArray> sent = mHub->link.Sent();
        // Cleared so that a later call returns just the messages sent since this one.
        mHub->link.Clear();
        return sent;
    }

private Q_SLOTS:
    void initTestCase() { mHub = std::make_unique<cSceneTestHub>(); }
    void cleanupTestCase() { mHub.reset(); }
    // Scenes 4 ("Verse") and 6 ("Chorus") stored; cues 0 (1.00, scene 4), 5 (2.00,
    // scene 4) and 7 (3.50, scene 6), listed in that order.
    void init()
    {
        mEnvironment = std::make_unique<cRecordingShowsEnvironment>();
        mEnvironment->online = true;
        mHub->GoOnline();
        {
            cBrioSystemLocker lock;
            for (UWORD i = 0; i < cSceneManagerRecipient::kScenes; ++i)
                mHub->Scene(i)->SetValid(false);
            // A cue that names kNVCueNoScene is unused. Without this reset, cues left by an
            // earlier test would appear in the list.
            for (sNVCue& cue : mHub->State().cues)
                cue = sNVCue {0, 0, kNVCueNoScene, {0, 0}};
        }
        StoreSummary(4, "Verse");
        StoreSummary(6, "Chorus");
        SetCue(0, CueWord(1, 0, 0), 4);
        SetCue(5, CueWord(2, 0, 0), 4);
        SetCue(7, CueWord(3, 5, 0), 6);
        // Built after the records are in place, so that the refresh and the rebuild below find the
        // whole fixture.
        mManager = std::make_unique<cSceneManager>(nullptr, nullptr, nullptr);
        mManager->RefreshSceneMenuModelFromSceneArray();
        mManager->RebuildFilteredCueList();
        // Drops whatever going online and the set-up put on the link, so the tests see their own
        // messages only.
        mHub->link.Clear();
    }
    void cleanup()
    {
        mManager.reset();
        mEnvironment.reset();
    }

    void cueNumbersInHundredths_data()
    {
        // The words are derived by hand: 12345 hundredths is 123 whole with the digits 4 and 5,
        // which is 123 * 65536 + 4 * 256 + 5 = 8061957. 65535 is the largest value a UWORD can
        // pass in, so 655.35 is the upper end.
        QTest::addColumn<int>("hundredths");
        QTest::addColumn<qlonglong>("word");
        QTest::newRow("1.50") << 150 << qlonglong(CueWord(1, 5, 0));
        QTest::newRow("0.05") << 5 << qlonglong(CueWord(0, 0, 5));
        QTest::newRow("123.45") << 12345 << qlonglong(CueWord(123, 4, 5));
        QTest::newRow("0.00") << 0 << qlonglong(0);
        QTest::newRow("655.35") << 65535 << qlonglong(CueWord(655, 3, 5));
    }
    void cueNumbersInHundredths()
    {
        QFETCH(int, hundredths);
        QFETCH(qlonglong, word);
        // Each row is checked both ways, so encoding and decoding have to be exact inverses for
        // these values.
        QCOMPARE(qlonglong(cSceneCueList::EncodeCueNumber(UWORD(hundredths))), word);
        QCOMPARE(cSceneCueList::HundredthsOfWord(ULONG(word)), hundredths);
    }

    // 12.05 lies between 12.00 and 13.00, whether the list is rebuilt or the cue is
    // reported added; a whole part above 32767 still sorts last.
    void cuesSortByTheirNumberWord_data()
    {
        QTest::addColumn<bool>("reported");
        QTest::newRow("rebuilt") << false;
        QTest::newRow("reported added") << true;
    }
    void cuesSortByTheirNumberWord()
    {
        QFETCH(bool, reported);
        SetCue(0, CueWord(13, 0, 0), 4);
        // The word is 40000 * 65536 + 1 = 2621440001, more than a signed 32-bit int can hold.
        // Compared as an int it would turn negative and sort first.
        SetCue(5, CueWord(40000, 0, 1), 4);
        SetCue(7, CueWord(12, 0, 0), 6);
        if (reported) {
            mManager->RefreshCueMenuModelFromSceneArray();
            // This path puts a single row into a list that is already sorted; the other branch
            // builds the four rows together from the records. Both have to give the same order.
            mHub->Receive(CueAddedReport(9, 6, CueWord(12, 0, 5)));
        } else {
            SetCue(9, CueWord(12, 0, 5), 6);
            mManager->RefreshCueMenuModelFromSceneArray();
        }
        QCOMPARE(ListedNumbers(), QStringList({"12.00", "12.05", "13.00", "40000.01"}));
        // Row 1 shows three separate numbers: the cue index 9, the scene index 6 as its value, and
        // the cue number word as its sort index.
        QCOMPARE(Listed(1)->cueIndex(), 9);
        QCOMPARE(Listed(1)->buttonText(), QStringLiteral("Chorus"));
        QCOMPARE(Listed(1)->value(), 6);
        QCOMPARE(Listed(1)->sortIndex(), int(CueWord(12, 0, 5)));
        // A reported add also moves the editor to the new row, here position 1; the rebuild makes
        // no such promise.
        if (reported)
            QCOMPARE(mManager->cueEditorCueIndex(), 1);
    }

    // What each cue command puts on the wire, and what it logs when a position is off
    // the list.
    void commandsSent_data()
    {
        QTest::addColumn<tAction>("action");
        QTest::addColumn<QList<QByteArray>>("sent");
        QTest::addColumn<QString>("line");
        const QList<QByteArray> none;
        // Builds the expected renumber message. Start and end are cue indices, not list positions,
        // and both numbers are cue number words.
        auto renumber = [](int start, int end, ULONG number, ULONG increment) {
            return Bytes({2, 2, 47, start, 0, end, 0}) + Le32(number) + Le32(increment);
        };
        // Positions 0 and 2 become cues 0 and 7. 100 hundredths is 1.00, the word 65536, and 50 is
        // 0.50, the word 5 * 256 = 1280.
        QTest::newRow("renumber first to third") << tAction([](cSceneManager& m) { m.renumberCueRange(0, 2, 100, 50); })
                                                 << QList<QByteArray> {renumber(0, 7, 65536, 1280)} << QString();
        // A position off the list is logged and goes out as cue 0, but the message is still sent.
        // Position 1 is cue 5.
        QTest::newRow("renumber from beyond the list")
            << tAction([](cSceneManager& m) { m.renumberCueRange(3, 1, 100, 100); })
            << QList<QByteArray> {renumber(0, 5, 65536, 65536)}
            << QStringLiteral("cSceneManager::renumberCueRange() - StartIndex out of range:3");
        // The same holds for the end position. 5 and 1 hundredths have no whole part and no tens
        // digit, so their words are 5 and 1.
        QTest::newRow("renumber to before the list")
            << tAction([](cSceneManager& m) { m.renumberCueRange(1, -1, 5, 1); })
            << QList<QByteArray> {renumber(5, 0, 5, 1)}
            << QStringLiteral("cSceneManager::renumberCueRange() - EndIndex out of range: -1");
        // The message names the cue to add after, so position 1 is sent as cue 5.
        QTest::newRow("add after the second") << tAction([](cSceneManager& m) { m.addCue(1); })
                                              << QList<QByteArray> {Bytes({2, 2, 40, 5, 0, 0, 0})} << QString();
        // Adding has no position to refuse: beyond the list the cue field becomes 0xFFFF, and no
        // line is logged.
        QTest::newRow("add beyond the list") << tAction([](cSceneManager& m) { m.addCue(3); })
                                             << QList<QByteArray> {Bytes({2, 2, 40, 0xFF, 0xFF, 0, 0})} << QString();
        // The scene index comes first, then the cue now at that position: the third row is cue 7.
        QTest::newRow("insert scene 6 at the third") << tAction([](cSceneManager& m) { m.insertCue(6, 2); })
                                                     << QList<QByteArray> {Bytes({2, 2, 39, 6, 0, 7, 0})} << QString();
        QTest::newRow("insert beyond both lists")
            << tAction([](cSceneManager& m) { m.insertCue(300, 0xFFFF); })
            << QList<QByteArray> {Bytes({2, 2, 39, 0xFF, 0xFF, 0xFF, 0xFF})} << QString();
        // Removing and moving need an existing cue. Without one, a line is logged and the console
        // gets no message.
        QTest::newRow("remove beyond the list") << tAction([](cSceneManager& m) { m.removeCue(3); }) << none
                                                << QStringLiteral("cSceneManager::removeCue() - Index out of range:3");
        QTest::newRow("move the second up") << tAction([](cSceneManager& m) { m.moveCueUp(1); })
                                            << QList<QByteArray> {Bytes({2, 2, 44, 5, 0, 0, 0})} << QString();
        QTest::newRow("move up without a cue")
            << tAction([](cSceneManager& m) { m.moveCueUp(0xFFFF); }) << none
            << QStringLiteral("cSceneManager::moveCueUp() - Index out of range:65535");
        QTest::newRow("move the third down") << tAction([](cSceneManager& m) { m.moveCueDown(2); })
                                             << QList<QByteArray> {Bytes({2, 2, 45, 7, 0, 0, 0})} << QString();
        QTest::newRow("move down without a cue")
            << tAction([](cSceneManager& m) { m.moveCueDown(7); }) << none
            << QStringLiteral("cSceneManager::moveCueDown() - Index out of range: 7");
        QTest::newRow("remove all") << tAction([](cSceneManager& m) { m.removeAllCues(); })
                                    << QList<QByteArray> {Bytes({2, 2, 43, 0, 0, 0, 0})} << QString();
        // The mode is already off, yet the command is sent all the same.
        QTest::newRow("cue list mode as it is") << tAction([](cSceneManager& m) { m.setCueListActive(false); })
                                                << QList<QByteArray> {Bytes({2, 2, 38, 0, 0, 0, 0})} << QString();
        QTest::newRow("auto increment") << tAction([](cSceneManager& m) { m.setAutoIncrement(true); })
                                        << QList<QByteArray> {Bytes({2, 2, 50, 1, 0, 0, 0})} << QString();
    }
    void commandsSent()
    {
        QFETCH(tAction, action);
        QFETCH(QList<QByteArray>, sent);
        QFETCH(QString, line);
        QSignalSpy mode(mManager.get(), &cSceneManager::cueListActiveChanged);
        LogCapture log;
        action(*mManager);
        // An empty expected list also proves that a refused command puts nothing on the link.
        QCOMPARE(SentAfterTick(), sent);
        QCOMPARE(log.count(), line.isEmpty() ? 0 : 1);
        if (!line.isEmpty())
            QCOMPARE(log.lines().value(0), line);
        QCOMPARE(mode.count(), 0);
        // The rows stand even after "remove all", because these commands leave the list alone
        // until the console reports back.
        QCOMPARE(Filtered()->items()->count(), 3);
    }

    // The row goes at once; the console's report of the same removal finds no row and
    // changes nothing, and the removed cue stays out of a rebuild.
    void removedCueGoesAtOnceAndStaysOut()
    {
        // Fetched before the removal, since position 0 shows another cue afterwards. The item
        // itself outlives its row and carries the removal mark.
        cSceneMenuItem* removed = Listed(0);
        mManager->removeCue(0);
        QCOMPARE(ListedNumbers(), QStringList({"2.00", "3.50"}));
        QCOMPARE(removed->type(), cSceneCueList::kRemovedCue);
        // Position 0 is cue 0 here, so this message alone could not tell an index from a position.
        QCOMPARE(SentAfterTick(), QList<QByteArray> {Bytes({2, 2, 42, 0, 0, 0, 0})});

        LogCapture log;
        mHub->Receive(ProcessingTest::ParamMessage(kScenes, 42, 0, 0, 0));
        QCOMPARE(log.lines(), QStringList {"cSceneManager::CueListRemovedSlot() - FilteredIndex out of range:0"});
        QCOMPARE(Filtered()->items()->count(), 2);

        // Cue 5's record still names its scene: only the removal mark keeps it out.
        mManager->CueListRemovedSlot(5);
        // A rebuild filters the items as they stand, removal marks included.
        mManager->RebuildFilteredCueList();
        QCOMPARE(ListedNumbers(), QStringList {"3.50"});
        // A refresh reads the cue records again. Cue 5 comes back because the bare slot call left
        // its record alone; cue 0, removed by a report through the hub, stays out.
        mManager->RefreshCueMenuModelFromSceneArray();
        QCOMPARE(ListedNumbers(), QStringList({"2.00", "3.50"}));
    }

    void addedCueForAnEmptySceneIsNotListed()
    {
        QSignalSpy next(mManager.get(), &cSceneManager::nextActiveIndexChanged);
        mHub->Receive(CueAddedReport(9, 8, CueWord(0, 5, 0)));
        // Scene 8 is not stored, so item 9 of the full model is typed EMPTY and gets no row. The
        // editor stays at -1, but nextActiveIndexChanged is still raised once.
        QCOMPARE(qobject_cast<cSceneMenuItem*>(mManager->CueMenuModel()->itemAt(9))->type(), int(cSceneManager::EMPTY));
        QCOMPARE(ListedNumbers(), QStringList({"1.00", "2.00", "3.50"}));
        QCOMPARE(mManager->cueEditorCueIndex(), -1);
        QCOMPARE(next.count(), 1);

        // Reported again for a stored scene, then once more: one row.
        mHub->Receive(CueAddedReport(9, 6, CueWord(0, 5, 0)));
        mHub->Receive(CueAddedReport(9, 6, CueWord(0, 5, 0)));
        QCOMPARE(ListedNumbers(), QStringList({"0.50", "1.00", "2.00", "3.50"}));
        // 0.50 sorts before 1.00, so the new row and the editor are at position 0.
        QCOMPARE(mManager->cueEditorCueIndex(), 0);
    }

    // Cue indices from the console outside 0..299 change nothing.
    void reportsWithoutACueChangeNothing_data()
    {
        QTest::addColumn<tAction>("report");
        QTest::addColumn<QString>("line");
        QTest::newRow("added 300") << tAction([](cSceneManager& m) { m.CueListAddedSlot(300, 4); })
                                   << QStringLiteral("cSceneManager::CueListAddedSlot() - CueIndex out of range:300");
        QTest::newRow("removed 300") << tAction([](cSceneManager& m) {
            m.CueListRemovedSlot(300);
        }) << QStringLiteral("cSceneManager::CueListRemovedSlot() - CueIndex out of range:300");
        // Cue 65,541 is not cue 5.
        QTest::newRow("number of 65541") << tAction([](cSceneManager& m) {
            // 65541 is 65536 + 5, so cutting the index to 16 bits would renumber cue 5 instead of
            // refusing the report.
            m.CueDataUpdateSlot(65541);
        }) << QStringLiteral("cSceneManager::CueDataUpdateSlot() - CueIndex out of range:65541");
        QTest::newRow("number of -1") << tAction([](cSceneManager& m) {
            m.CueDataUpdateSlot(-1);
        }) << QStringLiteral("cSceneManager::CueDataUpdateSlot() - CueIndex out of range:-1");
    }
    void reportsWithoutACueChangeNothing()
    {
        QFETCH(tAction, report);
        QFETCH(QString, line);
        // A known editor position makes an unwanted move visible.
        mManager->setCueEditorCueIndex(2);
        QSignalSpy next(mManager.get(), &cSceneManager::nextActiveIndexChanged);
        // Catches a row that is taken out and put back, which comparing the numbers afterwards
        // would miss.
        QSignalSpy rows(Filtered()->items(), &QAbstractItemModel::rowsRemoved);
        LogCapture log;
        report(*mManager);
        QCOMPARE(log.lines(), QStringList {line});
        QCOMPARE(ListedNumbers(), QStringList({"1.00", "2.00", "3.50"}));
        QCOMPARE(mManager->cueEditorCueIndex(), 2);
        QCOMPARE(next.count(), 0);
        QCOMPARE(rows.count(), 0);
    }

    // The console reports a renumbered cue: the row moves and the editor follows it.
    void renumberedCueMovesAndTheEditorFollows()
    {
        // Cue 0 goes from 1.00 to 2.50 and so from position 0 to 1, between 2.00 and 3.50. Its cue
        // index does not change.
        mHub->Receive(CueNumberReport(0, CueWord(2, 5, 0)));
        QCOMPARE(ListedNumbers(), QStringList({"2.00", "2.50", "3.50"}));
        QCOMPARE(Listed(1)->cueIndex(), 0);
        QCOMPARE(mManager->cueEditorCueIndex(), 1);
    }

    // What the renumber dialog reads for cue 1.50, and what its OK then sends.
    void renumberDialogOnCue150()
    {
        // Cue 7 changes from 3.50 to 1.50 and moves from the third position to the second.
        SetCue(7, CueWord(1, 5, 0), 6);
        mManager->RefreshCueMenuModelFromSceneArray();
        QCOMPARE(Listed(1)->cueNum(), QStringLiteral("1.50"));
        QCOMPARE(mManager->cueNumberFromListIndex(1), 150);
        // Three cues are listed, so position 3 has none and -1 is returned. The caller has to
        // check for this before narrowing the result to a UWORD as below.
        QCOMPARE(mManager->cueNumberFromListIndex(3), -1);
        mManager->renumberCueRange(1, 1, UWORD(mManager->cueNumberFromListIndex(1)), 100);
        // Position 1 is both start and end, so cue 7 appears twice. The 150 read from the list is
        // encoded back to the word of 1.50, and 100 becomes the increment 1.00.
        QCOMPARE(SentAfterTick(),
            QList<QByteArray> {Bytes({2, 2, 47, 7, 0, 7, 0}) + Le32(CueWord(1, 5, 0)) + Le32(CueWord(1, 0, 0))});
    }

    // In cue-list mode list positions are cue positions; the user's scene range does
    // not limit the cue list.
    void cueModePositionsAndRange()
    {
        mManager->CueListActiveSlot(1);
        QVERIFY(mManager->cueListActive());
        // Position 2 is cue 7, which recalls scene 6. The type index is the cue index in this
        // mode, and listIndexFromActiveIndex() turns it back into the position.
        QCOMPARE(mManager->sceneIndexFromListIndex(2), 6);
        QCOMPARE(mManager->typeIndexFromListIndex(2), 7);
        QCOMPARE(mManager->listIndexFromActiveIndex(7), 2);
        QCOMPARE(mManager->sceneIndexFromListIndex(3), -1);
        // Scenes 4 and 6 both lie outside 10 to 20, so a cue list that obeyed the range would be
        // empty.
        mManager->SceneRangeChangedSlot(10, 20);
        QCOMPARE(Filtered()->items()->count(), 3);
        // Following the console's mode and range must not echo a message back to it.
        QCOMPARE(SentAfterTick(), QList<QByteArray>());
    }

    // A cleared scene empties its cues; a rename reaches the listed ones.
    void sceneChangesReachTheirCues()
    {
        // The new name reaches the third row, cue 7, through its scene index 6.
        mManager->SceneStoreDoneSlot(6, true, true, false, QStringLiteral("Bridge"));
        QCOMPARE(Listed(2)->buttonText(), QStringLiteral("Bridge"));
        mManager->SceneStoreClearSlot(4, true);
        // Cues 0 and 5 both use scene 4 and lose their rows together; their items stay in the full
        // model as EMPTY.
        QCOMPARE(ListedNumbers(), QStringList {"3.50"});
        QCOMPARE(qobject_cast<cSceneMenuItem*>(mManager->CueMenuModel()->itemAt(5))->type(), int(cSceneManager::EMPTY));
    }
};

QTEST_GUILESS_MAIN(tst_SceneCueList)
#include "tst_scenecuelist.moc"
