/*
 * Checks the library manager driver from both sides: the requests it puts on a recording link, and
 * the signals it emits when replies arrive. Each test starts with a fresh hub and driver. An
 * online test calls a Send method, ticks the hub, and compares the recorded bytes; an offline one
 * lets the in-process responder act on the request and inspects the resulting state or signal.
 * Replies are injected through the hub and observed with QSignalSpy. The session mode has to be
 * chosen before the driver call, since it decides which of the two paths a request takes.
 */
#include "LibraryTestHub.h"
#include "LogCapture.h"
#include "SystemTestHub.h"

#include "shows/QtLibraryManagerDriver.h"
#include "state/scenes/Scene.h"
#include "state/scenes/SceneResource.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using R = cLibraryManagerRecipient;
using ProcessingTest::cRecorder;

// Keeps the fixed front part of a request so that it can be compared without the name behind it.
// Byte 1 is the destination, byte 2 the parameter, and in the index requests bytes 5 and 6 hold
// the slot, low byte first.
QByteArray Head(const QByteArray& message)
{
    return message.left(7);
}

} // namespace

class tst_QtLibraryManagerDriver : public QObject
{
    Q_OBJECT

    std::unique_ptr<cLibraryTestHub> mHub;
    // Declared after the hub so that default destruction, which runs in reverse order, also
    // removes the driver first.
    std::unique_ptr<cQtLibraryManagerDriver> mDriver;

    // Online: the requests reach the recording link after one tick.
    QList<QByteArray> SentAfterTick()
    {
        // Sent() keeps accumulating until the link is cleared, so a second call in the same test
        // returns the earlier messages too.
        mHub->Tick();
        return mHub->link.Sent();
    }

private Q_SLOTS:
    void init()
    {
        // The hub has to exist before the lock is taken and the driver is built on top of it.
        mHub = std::make_unique<cLibraryTestHub>();
        cBrioSystemLocker lock;
        mDriver = std::make_unique<cQtLibraryManagerDriver>();
    }
    void cleanup()
    {
        {
            // The inner scope releases the lock before the hub is torn down; the driver goes
            // first, while the hub it was created on still exists. Both resets are harmless when a
            // test has already emptied the pointers.
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        mHub.reset();
    }

    void subscribesInOrder()
    {
        QCOMPARE(QString::fromLatin1(mDriver->GetName()), QStringLiteral("cQtLibraryManagerDriver"));
        QList<std::pair<int, int>> keys;
        for (const cVoDriverBase::sInformKey& key : mDriver->InformKeys())
            keys.append({key.dest, key.param});
        // QList compares position by position, so moving a key fails the test as much as losing
        // one. The single key for destination 2 stands fifth, between keys for destination 4.
        QCOMPARE(keys, (QList<std::pair<int, int>> {{4, 31}, {4, 30}, {4, 33}, {4, 38}, {2, 2}, {4, 42}}));
        QCOMPARE(mDriver->ScanStyle(), BRIO_OBJ_SCAN_ON_REQUEST);
    }

    void recallSendsTheParameterOfItsType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("user");
        QTest::addColumn<int>("param");
        // The user parameter is the factory one plus 1: 15 and 16 for FX, 18 and 19 for user
        // permissions, 21 and 22 for input patch. Input channel and compressor fall in the shared
        // pair 12 and 13, which the factory gate recall in requestsGoOutInTheOrderMade uses as
        // well.
        QTest::newRow("factory input channel") << int(LIB_INPUTCHANNEL) << false << 12;
        QTest::newRow("user compressor") << int(LIB_COMP) << true << 13;
        QTest::newRow("factory FX") << int(LIB_FX) << false << 15;
        QTest::newRow("user FX") << int(LIB_FX) << true << 16;
        QTest::newRow("factory user permissions") << int(LIB_USERPERMISSIONS) << false << 18;
        QTest::newRow("user user permissions") << int(LIB_USERPERMISSIONS) << true << 19;
        QTest::newRow("factory input patch") << int(LIB_INPUTPATCH) << false << 21;
        QTest::newRow("user input patch") << int(LIB_INPUTPATCH) << true << 22;
    }
    void recallSendsTheParameterOfItsType()
    {
        QFETCH(int, type);
        QFETCH(bool, user);
        QFETCH(int, param);
        mHub->SetSession(false, false);
        // The two numbers have distinct high and low bytes to expose the layout: 0x0102 travels as
        // 0x02, 0x01 in bytes 5 and 6, while 0x0305 is cut to its low byte 0x05 in byte 3.
        mDriver->SendLibraryRecall(0x0102, 0x0305, eLibraryType(type), user);
        QVERIFY(mHub->link.Sent().isEmpty()); // not before the tick
        const QList<QByteArray> sent = SentAfterTick();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first(), Bytes({4, 4, param, 0x05, 1, 0x02, 0x01}));
    }

    // Offline, in the program's own console system, the responder applies the user FX
    // library: the registry recalls it into FX unit 2.
    void offlineUserFxRecallReachesTheLiveState()
    {
        mHub->SetSession(true, false);
        {
            // The fixture's driver and hub are removed in the same order as in cleanup(), because
            // this test brings up its own system and driver.
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        mHub.reset();
        cSystemTestHub system;
        QVERIFY(system.System().IsOffline());
        // The cast yields null if the registered recipient is of another class, so it is checked
        // before slot 7 is filled in place with an FX record of type 3.
        auto* store = dynamic_cast<R*>(system.System().GetRecipient(DEST_LIBRARYMANAGER));
        QVERIFY(store);
        *store->UserLibrary(7) = cLibrary(cLibraryTestHub::Record(LIB_FX, "Big Hall", 3));
        // Registered before the recall is sent, so that it sees the registry's notice; it is
        // removed again before it goes out of scope.
        cRecorder recalls;
        system.System().AddToAllChannelInformList(&recalls, DEST_REGISTRY, PARAM_BASE_LIB_RECALL);
        {
            cQtLibraryManagerDriver driver;
            driver.SendLibraryRecall(7, 2, LIB_FX, true);
            system.Tick();
            QList<QByteArray> requests;
            // Other traffic may share the link in a full system, so only messages addressed to the
            // library manager are counted.
            for (const QByteArray& sent : system.link.Sent()) {
                if (sent[1] == char(DEST_LIBRARYMANAGER))
                    requests.append(sent);
            }
            QCOMPARE(requests.size(), 1);
            QCOMPARE(Head(requests.first()), Bytes({4, 4, 16, 2, 1, 7, 0}));
        }
        system.System().RemoveFromAllChannelInformList(&recalls, DEST_REGISTRY, PARAM_BASE_LIB_RECALL);
        QCOMPARE(recalls.count(), 1);
        // Byte 3 of the notice is the FX unit and byte 4 the library type. The unit's fxType of 3
        // comes from the record put in slot 7, which shows that the contents were applied and not
        // merely announced.
        QCOMPARE(int(recalls.messages.first()[3]), 2);
        QCOMPARE(int(recalls.messages.first()[4]), int(LIB_FX));
        QCOMPARE(int(system.State().fxUnits[2].fxType), 3);
    }

    void recallOfAnUnknownTypeLogsAndSendsNothing_data()
    {
        QTest::addColumn<int>("type");
        // The two rows lie on either side of the accepted types, 0 below and 11 above.
        QTest::newRow("LIB_NULL") << 0;
        QTest::newRow("past input patch") << 11;
    }
    void recallOfAnUnknownTypeLogsAndSendsNothing()
    {
        QFETCH(int, type);
        mHub->SetSession(false, false);
        // Must be in place before the call, as the line is logged during it. The whole list is
        // compared, so a second log line would fail too; for type 11 the expected text is
        // SendLibraryRecall(3,5,11,1), the last 1 being the user flag.
        LogCapture log;
        mDriver->SendLibraryRecall(3, 5, eLibraryType(type), true);
        QCOMPARE(log.lines(), QStringList {QStringLiteral("SendLibraryRecall(3,5,%1,1)").arg(type)});
        QVERIFY(SentAfterTick().isEmpty());
    }

    void storeCarriesTheNameInLatin1_data()
    {
        QTest::addColumn<QString>("name");
        // The expected field is given without its zero padding, which the test adds. A tab and
        // 0xE9 both become a dot, a character with no Latin-1 code becomes a question mark, and 20
        // characters are cut to 16.
        QTest::addColumn<QByteArray>("field"); // bytes 7 to 22
        QTest::newRow("eight characters") << QStringLiteral("Kick Drm") << QByteArray("Kick Drm");
        QTest::newRow("tab") << QStringLiteral("a\tb") << QByteArray("a.b");
        QTest::newRow("Latin-1 above 0x7E") << QStringLiteral("Caf\u00e9") << QByteArray("Caf.");
        QTest::newRow("outside Latin-1") << QStringLiteral("5\u20ac") << QByteArray("5?");
        QTest::newRow("twenty characters") << QStringLiteral("ABCDEFGHIJKLMNOPQRST") << QByteArray("ABCDEFGHIJKLMNOP");
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void storeCarriesTheNameInLatin1()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, field);
        mHub->SetSession(false, false);
        mDriver->SendLibraryStore(9, LIB_GATE, name);
        const QList<QByteArray> sent = SentAfterTick();
        QCOMPARE(sent.size(), 1);
        const QByteArray& message = sent.first();
        QCOMPARE(message.size(), 24);
        QCOMPARE(message.left(5), Bytes({4, 4, 25, 9, int(LIB_GATE)}));
        // The name field is always 16 bytes: "Caf." is followed by 12 zeros, and an empty name
        // gives 16 zeros. Byte 23 stays zero even when the name fills the field, so the text is
        // always terminated.
        QCOMPARE(message.mid(7, 16), field + QByteArray(16 - field.size(), '\0'));
        QCOMPARE(int(message[23]), 0);
    }

    void indexRequestsCarryTheSlot_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QByteArray>("expected");
        // Slot 300 is 0x012C, hence 0x2C, 0x01; a slot below 256 would not show whether the high
        // byte is sent. Overwrite also carries its second argument, 6, in byte 3, where rename and
        // clear have 0.
        QTest::newRow("overwrite") << 0 << Bytes({4, 4, 27, 6, 1, 0x2C, 0x01});
        QTest::newRow("rename") << 1 << Bytes({4, 4, 24, 0, 1, 0x2C, 0x01});
        QTest::newRow("clear") << 2 << Bytes({4, 4, 29, 0, 1, 0x2C, 0x01});
    }
    void indexRequestsCarryTheSlot()
    {
        QFETCH(int, which);
        QFETCH(QByteArray, expected);
        mHub->SetSession(false, false);
        if (which == 0)
            mDriver->SendLibraryOverwrite(300, 6);
        else if (which == 1)
            mDriver->SendLibraryRename(300, QStringLiteral("Pad"));
        else
            mDriver->SendLibraryClear(300);
        const QList<QByteArray> sent = SentAfterTick();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(Head(sent.first()), expected);
        // 17 bytes cover the 16-byte name and its terminator: 3 letters and 14 zeros.
        if (which == 1)
            QCOMPARE(sent.first().mid(7, 17), QByteArray("Pad") + QByteArray(14, '\0'));
    }

    void requestsGoOutInTheOrderMade()
    {
        mHub->SetSession(false, false);
        mDriver->SendLibraryClear(1);
        mDriver->SendLibraryRecall(2, 0, LIB_GATE, false);
        mDriver->SendLibraryOverwrite(3, 0);
        const QList<QByteArray> sent = SentAfterTick();
        QCOMPARE(sent.size(), 3);
        // The parameters 29, 12, 27 are neither ascending nor the same when reversed, so sorting
        // or reversing the queue would be noticed.
        QCOMPARE(int(sent[0][2]), 29);
        QCOMPARE(int(sent[1][2]), 12);
        QCOMPARE(int(sent[2][2]), 27);
    }

    // Offline the responder stores the live channel and its notice names the slot.
    void offlineStoreReportsTheStoredName()
    {
        // With slot 0 occupied, the store has to land in slot 1. The 0 passed to SendLibraryStore
        // is the channel, not a slot.
        mHub->FillUser(0, LIB_GATE, "Taken");
        QSignalSpy done(mDriver.get(), &cQtLibraryManagerDriver::LibraryStoreDoneSignal);
        mDriver->SendLibraryStore(0, LIB_GATE, QStringLiteral("Snare Gate"));
        mHub->Tick();
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.first().at(0).value<UWORD>(), UWORD(1));
        QCOMPARE(done.first().at(1).toBool(), true);
        QCOMPARE(done.first().at(2).toString(), QStringLiteral("Snare Gate"));
        QVERIFY(mHub->store->UserLibrary(1)->IsValid());
    }

    void storeReplyNamesTheSlotOrNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("a slot") << 4 << QStringLiteral("Lead Vox");
        // Index 600 names no slot, so the signal carries an empty name although the reply is built
        // from the same "Lead Vox" library and still reports success.
        QTest::newRow("no slot") << 600 << QString();
    }
    void storeReplyNamesTheSlotOrNothing()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        mHub->SetSession(false, false);
        QSignalSpy done(mDriver.get(), &cQtLibraryManagerDriver::LibraryStoreDoneSignal);
        cLibrary library(cLibraryTestHub::Record(LIB_INPUTCHANNEL, "Lead Vox"));
        cBrioMessage reply;
        cLibraryManagerResponder::BuildLibraryStoredReply(reply, &library, 0, UWORD(index), true);
        mHub->SendLocalMessage(reply, nullptr);
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.first().at(0).value<UWORD>(), UWORD(index));
        QCOMPARE(done.first().at(1).toBool(), true);
        QCOMPARE(done.first().at(2).toString(), name);
    }

    void repliesBecomeSignals()
    {
        QSignalSpy cleared(mDriver.get(), &cQtLibraryManagerDriver::LibraryClearSignal);
        QSignalSpy status(mDriver.get(), &cQtLibraryManagerDriver::LibraryRecallStatusSignal);
        QSignalSpy list(mDriver.get(), &cQtLibraryManagerDriver::LibraryCachePullReplySignal);
        QSignalSpy factory(mDriver.get(), &cQtLibraryManagerDriver::FactoryLibraryCachePullReplySignal);
        // The last argument is the slot and the one before it the result, where 1 means cleared.
        mHub->FromConsole(DEST_LIBRARYMANAGER, R::PARAM_LIBRARYMANAGER_DELETED, 0, 1, 12);
        mHub->FromConsole(DEST_LIBRARYMANAGER, R::PARAM_LIBRARYMANAGER_DELETED, 0, 0, 13);
        // The recall status runs the other way round: 0 is reported as true and 1 as false.
        mHub->FromConsole(DEST_LIBRARYMANAGER, 33, 0, 0, 0);
        mHub->FromConsole(DEST_LIBRARYMANAGER, 33, 1, 0, 0);
        QCOMPARE(cleared.count(), 2);
        QCOMPARE(cleared[0].at(0).value<UWORD>(), UWORD(12));
        QCOMPARE(cleared[0].at(1).toBool(), true);
        QCOMPARE(cleared[1].at(1).toBool(), false);
        QCOMPARE(status.count(), 2);
        QCOMPARE(status[0].at(0).toBool(), true);
        QCOMPARE(status[1].at(0).toBool(), false);
        // The list replies, long enough for their entries.
        for (UBYTE param : {UBYTE(R::PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY),
                 UBYTE(R::PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY)}) {
            // 7 header bytes plus 512 entries of 20 bytes make 10247. Each of the two parameters
            // must raise its own signal once and leave the other alone.
            cBrioMessage reply = ProcessingTest::ParamMessage(DEST_LIBRARYMANAGER, param, 0, 0, 0, 7 + 512 * 20);
            mHub->SendLocalMessage(reply, nullptr);
        }
        QCOMPARE(list.count(), 1);
        QCOMPARE(factory.count(), 1);
    }

    // A show recall on a live console pulls the user-library list once; offline, during
    // editor sync or for another value nothing is pulled.
    void showRecallPullsTheListOnALiveConnection_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("editorSync");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("pulls");
        QTest::newRow("live, show recalled") << false << false << 1 << 1;
        QTest::newRow("live, other value") << false << false << 2 << 0;
        QTest::newRow("offline") << true << false << 1 << 0;
        QTest::newRow("editor sync") << false << true << 1 << 0;
    }
    void showRecallPullsTheListOnALiveConnection()
    {
        QFETCH(bool, offline);
        QFETCH(bool, editorSync);
        QFETCH(int, value);
        QFETCH(int, pulls);
        mHub->SetSession(offline, editorSync);
        cScene show;
        QVERIFY(LoadSceneFromResource(&show, QStringLiteral("TZL.DAT")));
        // The report is sized for the header and a complete scene image, which the copy to offset
        // 7 fills exactly. The tested value occupies bytes 3 to 6 in front of it.
        cBrioMessage report = ProcessingTest::ParamMessage(
            DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0, 0, 0, 7 + ULONG(cScene::kImageSize));
        report.WriteULONG(3, ULONG(value));
        std::memcpy(report.GetData() + 7, show.Image(), cScene::kImageSize);
        mHub->SendLocalMessage(report, nullptr);
        // Drops whatever was sent while the report was delivered, so the count covers only what
        // the following tick sends.
        mHub->link.Clear();
        const QList<QByteArray> sent = SentAfterTick();
        QCOMPARE(sent.size(), pulls);
        if (pulls)
            QCOMPARE(sent.first(), Bytes({4, 4, 37, 0, 0, 0, 0}));
        // The link is not cleared in between, so an unchanged total means that the second tick
        // added nothing.
        QVERIFY(SentAfterTick().size() == pulls); // nothing more on the next tick
    }
};

// Runs the tests under a QCoreApplication, without a display. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_QtLibraryManagerDriver)
#include "tst_qtlibrarymanagerdriver.moc"
