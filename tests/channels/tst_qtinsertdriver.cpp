/*
 * Tests cQtInsertDriver, which edits the sends, return and level of a channel's insert through
 * menus. A choice changes the pending edit, apply hands it over, the next tick sends it, and the
 * echoed message updates the state and reloads the driver. The driver loads the state when it is
 * built, so tests seed the routes first and call newDriver afterwards. It is created, retargeted
 * and destroyed under the system lock, and tests that run the dispatch thread also take that lock
 * to touch the state.
 */
#include "../drivers/RoutingTestHub.h"
#include "LogCapture.h"

#include "channels/ChannelManager.h"
#include "channels/menus/InsertMenus.h"
#include "channels/packages/QtInsertDriver.h"
#include "core/threads/SyscallThread.h"
#include "mirror/processing/InsertRecipient.h"
#include "mirror/responders/InsertResponder.h"
#include "mirror/responders/TZMessageResponder.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr UBYTE kMono = 4; // input 5
constexpr UBYTE kStereo = 0; // inputs 1/2
constexpr int kLocalSource = ROUTING_TYPE_SOURCE_LOCAL;
constexpr int kTrunxSource = ROUTING_TYPE_SOURCE_TRUNX;
constexpr int kFxReturn = ROUTING_TYPE_SOURCE_FXINSERT_L;
constexpr int kLocalSink = ROUTING_TYPE_SINK_LOCAL;
constexpr int kTrunxSink = ROUTING_TYPE_SINK_TRUNX;
constexpr int kFxSend = ROUTING_TYPE_SINK_FX_INPUT_L;

void drain(cBrioSystem& system)
{
    // The message taken last may still be in work when the count reaches 0, so the lock is taken
    // once after the wait before a test reads what the message did.
    QTRY_COMPARE_WITH_TIMEOUT(system.QueuedMessageCount(), ULONG(0), 5000);
    cBrioSystemLocker lock;
}

// Selects by value, because rows and values differ: the local sink, 26, is row 1 of the send
// types. A value the menu lacks fails the test, but QVERIFY2 returns from this helper alone, so
// the caller goes on with the menu unchanged.
void choose(cMenuModel* menu, int value)
{
    const int row = menu->indexForValue(value);
    QVERIFY2(row >= 0, qPrintable(QString("%1 has no %2").arg(menu->modelName()).arg(value)));
    menu->setCurrentIndex(row);
}

QStringList texts(const cMenuModel& menu)
{
    QStringList out;
    for (int i = 0; i < menu.items()->count(); ++i)
        out << menu.itemAt(i)->buttonText();
    return out;
}

QList<int> values(const cMenuModel& menu)
{
    QList<int> out;
    for (int i = 0; i < menu.items()->count(); ++i)
        out << menu.itemAt(i)->value();
    return out;
}

QStringList numbers(int first, int last, int step, bool pairs)
{
    QStringList out;
    for (int n = first; n <= last; n += step)
        out << (pairs ? QString("%1/%2").arg(n).arg(n + 1) : QString::number(n));
    return out;
}

QList<int> range(int first, int last, int step)
{
    QList<int> out;
    for (int n = first; n <= last; n += step)
        out << n;
    return out;
}

int value(const cMenuModel* menu)
{
    return menu->CurrentMenuItemValue();
}

// Four bytes, the index with its low byte first: index 9 with type 28 becomes 9, 0, 28, 0, and
// index 300 would start with 44, 1.
QByteArray routing(int index, int type)
{
    return Bytes({index & 0xFF, index >> 8, type, 0});
}

// The 23-byte insert message of a channel.
QByteArray insertMessage(
    int channel, const QByteArray& left, const QByteArray& right, const QByteArray& ret, int bypass, int level)
{
    // Seven bytes of head and three routes of four bytes put the bypass flag at offset 20 and the
    // level at 21. applySendsAndTheEchoReloads reads the flag by that offset.
    return Bytes({DEST_INSERT, DEST_INSERT, 13, channel, 0, 0, 0}) + left + right + ret + Bytes({0, bypass, level, 0});
}

} // namespace

// The TZ-L template with the insert recipient, the router and the offline responder
// that echoes an insert message as the console does; inputs 1/2 are a stereo pair and
// group 2 is mono.
class tst_QtInsertDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cRoutingTestHub>();
        mHub->Install<cInsertRecipient>(DEST_INSERT, &mHub->Maps());
        auto* chain = new cTZMessageResponder;
        chain->AddResponder(new cInsertResponder);
        mHub->SetResponderChain(chain);
        // Clears the insert routes and sets the inserts to bypassed, so that tests start
        // unassigned. The cast is needed because kStereo + 1 is an int, and a braced list in a
        // range-for must hold a single type.
        for (UBYTE channel : {kStereo, kMono, UBYTE(kStereo + 1)}) {
            sNVChannel& record = mHub->State().channels[channel];
            for (int r : {NV_ROUTING_INSERT_RETURN, NV_ROUTING_INSERT_SEND_L, NV_ROUTING_INSERT_SEND_R})
                record.routing[r] = sNVRouting {};
            record.insert.value = 0;
            record.insert.in = true;
        }
        mHub->State().SetMixStereo(1, false); // group 2
        mHub->LinkInputs(kStereo);
        mManager = std::make_unique<cChannelManager>(mHub->BoxInfo(), nullptr);
        // The driver's return lists go by the stereo flag of this channel object, so it is set
        // along with the link in the state.
        mManager->GetAudioChannel(kStereo)->setStereo(true);
    }
    void cleanup()
    {
        // The thread ends first, so that it cannot reach a driver being destroyed. The driver goes
        // under the lock, as it was made, and the inner scope releases the lock before the manager
        // and the hub go.
        mDispatch.reset();
        {
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        mManager.reset();
        mHub.reset();
    }

    void choiceMenus()
    {
        newDriver(kMono);
        const cInsertMenus& menus = mDriver->Menus();
        QCOMPARE(mDriver->returnTypeModel()->modelName(), QString("ReturnTypeModel"));
        QCOMPARE(texts(*mDriver->returnTypeModel()),
            QStringList({"Unassigned", "Local Socket", "Trunx Socket", "USB Port", "IO Port", "FX Unit"}));
        // The values are the routing types used in the state and in the message, not row numbers:
        // FX Unit is row 5 in both lists, but 24 as a return and 43 as a left send.
        QCOMPARE(values(*mDriver->returnTypeModel()), QList<int>({0, 1, 2, 3, 4, 24}));
        QCOMPARE(mDriver->sendLTypeModel()->modelName(), QString("SendLTypeModel"));
        QCOMPARE(texts(*mDriver->sendLTypeModel()),
            QStringList({"Unassigned", "Local Socket", "Trunx Socket", "USB Port", "IO Port", "FX Unit"}));
        QCOMPARE(values(*mDriver->sendLTypeModel()), QList<int>({0, 26, 28, 29, 30, 43}));
        QCOMPARE(mDriver->sendRTypeModel()->modelName(), QString("SendRTypeModel"));
        QCOMPARE(values(*mDriver->sendRTypeModel()), QList<int>({0, 26, 28, 29, 30}));
        QCOMPARE(mDriver->insertLevelModel()->modelName(), QString("InsertLevelModel"));
        QCOMPARE(texts(*mDriver->insertLevelModel()), QStringList({"Digital", "Analogue", "-10 dBV"}));
        QCOMPARE(values(*mDriver->insertLevelModel()), QList<int>({0, 1, 2}));
        QCOMPARE(mDriver->returnIndexModel(), menus.EmptyModel());
        QCOMPARE(menus.EmptyModel()->modelName(), QString("EmptyModel"));

        // One name per list, in the order of eIndexList. A list added to the enum needs its name
        // at the same place, or the loop below compares the wrong names or reads past the end.
        // Send and return share the one FX list.
        const QStringList names {"ReturnLocalIndexModal", "ReturnTrunxIndexModel", "ReturnUSBPortIndexModel",
            "ReturnIOPortIndexModel", "SendLLocalSocketsIndexModel", "SendLTrunxIndexModel", "SendLUSBPortIndexModel",
            "SendLIOPortIndexModel", "SendLFXUnitIndexModel", "SendRLocalSocketsIndexModel", "SendRTrunxIndexModel",
            "SendRUSBPortIndexModel", "SendRIOPortIndexModel"};
        for (int list = 0; list < cInsertMenus::INDEX_LIST_COUNT; ++list) {
            QCOMPARE(menus.IndexList(cInsertMenus::eIndexList(list))->modelName(), names[list]);
            QCOMPARE(menus.IndexList(cInsertMenus::eIndexList(list))->currentIndex(), 0);
        }
    }

    // Return lists of a stereo channel offer pairs; send lists and the FX list never do.
    void indexLists_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("list");
        QTest::addColumn<QStringList>("itemTexts");
        QTest::addColumn<QList<int>>("itemValues");
        using M = cInsertMenus;
        QTest::newRow("mono return Trunx")
            << int(kMono) << int(M::RETURN_TRUNX) << numbers(1, 128, 1, false) << range(0, 127, 1);
        // The value of a pair is its first socket counted from 0: the text 3/4 has the value 2. So
        // 128 sockets give 64 rows, and the 32 USB ports below give 16.
        QTest::newRow("stereo return Trunx")
            << int(kStereo) << int(M::RETURN_TRUNX) << numbers(1, 127, 2, true) << range(0, 126, 2);
        QTest::newRow("stereo return USB")
            << int(kStereo) << int(M::RETURN_USB) << numbers(1, 31, 2, true) << range(0, 30, 2);
        QTest::newRow("mono return I/O port")
            << int(kMono) << int(M::RETURN_IOPORT) << numbers(1, 128, 1, false) << range(0, 127, 1);
        QTest::newRow("stereo left send Trunx")
            << int(kStereo) << int(M::SEND_L_TRUNX) << numbers(1, 128, 1, false) << range(0, 127, 1);
        QTest::newRow("stereo right send USB")
            << int(kStereo) << int(M::SEND_R_USB) << numbers(1, 32, 1, false) << range(0, 31, 1);
        QTest::newRow("mono FX units") << int(kMono) << int(M::FX_UNIT) << numbers(1, 8, 1, false) << range(0, 7, 1);
        QTest::newRow("stereo FX units") << int(kStereo) << int(M::FX_UNIT) << numbers(1, 8, 1, false)
                                         << range(0, 7, 1);
    }
    void indexLists()
    {
        QFETCH(int, channel);
        QFETCH(int, list);
        newDriver(UBYTE(channel));
        const cMenuModel& menu = *mDriver->Menus().IndexList(cInsertMenus::eIndexList(list));
        QFETCH(QStringList, itemTexts);
        QCOMPARE(texts(menu), itemTexts);
        QFETCH(QList<int>, itemValues);
        QCOMPARE(values(menu), itemValues);
    }

    void localSocketLists()
    {
        const tSocketModel& sources = *mHub->Maps().SourceModelLocal();
        const tSocketModel& sinks = *mHub->Maps().SinkModelLocal();
        // With empty socket maps the comparisons below would pass on empty lists and prove
        // nothing.
        QVERIFY(sources.size() > 4 && sinks.size() > 4);
        for (UBYTE channel : {kMono, kStereo}) {
            newDriver(channel);
            const bool stereo = channel == kStereo;
            QStringList returnTexts;
            QList<int> returnValues;
            // A stereo return list takes the sockets two at a time; the short name and the socket
            // of the first one stand for the pair. The mono list has a row per socket with the
            // long name, as the send lists have on both channels.
            for (std::size_t i = 0; i < sources.size(); i += stereo ? 2 : 1) {
                returnTexts << QString::fromLatin1(stereo ? sources[i].shortName : sources[i].longName);
                returnValues << int(sources[i].socket);
            }
            QStringList sendTexts;
            QList<int> sendValues;
            for (const sSocketModelElement& element : sinks) {
                sendTexts << QString::fromLatin1(element.longName);
                sendValues << int(element.socket);
            }
            const cInsertMenus& menus = mDriver->Menus();
            QCOMPARE(texts(*menus.IndexList(cInsertMenus::RETURN_LOCAL)), returnTexts);
            QCOMPARE(values(*menus.IndexList(cInsertMenus::RETURN_LOCAL)), returnValues);
            for (auto list : {cInsertMenus::SEND_L_LOCAL, cInsertMenus::SEND_R_LOCAL}) {
                QCOMPARE(texts(*menus.IndexList(list)), sendTexts);
                QCOMPARE(values(*menus.IndexList(list)), sendValues);
            }
        }
    }

    void rebuildFollowsTheStereoState()
    {
        QObject parent;
        cInsertMenus menus(&parent);
        // The second argument is true for this first build. The next call passes the same stereo
        // state with false there, and must leave the list alone.
        menus.RebuildIndexLists(false, true, &mHub->Maps());
        cMenuModel* trunx = menus.IndexList(cInsertMenus::RETURN_TRUNX);
        trunx->setCurrentIndex(5);
        // The item pointer and the count of row insertions tell a list that was kept from one
        // rebuilt with equal contents.
        iQtMenuItemInterface* item = trunx->itemAt(0);
        QSignalSpy rows(trunx->items(), &QAbstractItemModel::rowsInserted);

        menus.RebuildIndexLists(false, false, &mHub->Maps());
        QCOMPARE(trunx->currentIndex(), 5);
        QCOMPARE(trunx->itemAt(0), item);
        QCOMPARE(rows.count(), 0);

        menus.RebuildIndexLists(true, false, &mHub->Maps());
        QCOMPARE(trunx->currentIndex(), 0);
        QCOMPARE(trunx->items()->count(), 64);
        // The 64 pairs arrive in a single insertion. The selection has gone back to row 0, since
        // row 5 no longer means socket 6 but the pair 11/12.
        QCOMPARE(rows.count(), 1);
        QVERIFY(menus.BuiltForStereo());
    }

    void fxUnitCouplesBothSides()
    {
        newDriver(kMono);
        QSignalSpy fx(mDriver.get(), &cQtInsertDriver::isFxUnitChanged);
        choose(mDriver->insertLevelModel(), 2);
        choose(mDriver->sendRTypeModel(), kLocalSink);

        // One choice moves the whole insert: the return type follows to FX, and the right send and
        // the level chosen above go to 0. Both index models become the same list, so send and
        // return cannot name different units.
        choose(mDriver->sendLTypeModel(), kFxSend);
        QCOMPARE(value(mDriver->returnTypeModel()), kFxReturn);
        QCOMPARE(value(mDriver->sendRTypeModel()), 0);
        QCOMPARE(value(mDriver->insertLevelModel()), 0);
        QVERIFY(mDriver->isFxUnit());
        QCOMPARE(mDriver->sendLIndexModel(), mDriver->Menus().IndexList(cInsertMenus::FX_UNIT));
        QCOMPARE(mDriver->returnIndexModel(), mDriver->sendLIndexModel());
        QCOMPARE(fx.count(), 1);

        // Leaving FX on one side clears the other, so no half of an FX insert remains; the return
        // side does the same further down.
        choose(mDriver->sendLTypeModel(), kTrunxSink);
        QCOMPARE(value(mDriver->returnTypeModel()), 0);
        QCOMPARE(mDriver->returnIndexModel(), mDriver->Menus().EmptyModel());
        QVERIFY(!mDriver->isFxUnit());

        choose(mDriver->returnTypeModel(), kFxReturn);
        QCOMPARE(value(mDriver->sendLTypeModel()), kFxSend);
        QVERIFY(mDriver->isFxUnit());

        choose(mDriver->returnTypeModel(), kLocalSource);
        QCOMPARE(value(mDriver->sendLTypeModel()), 0);
        QVERIFY(!mDriver->isFxUnit());
        // The flag went on, off, on and off again, with one signal for each change although two
        // type menus move every time.
        QCOMPARE(fx.count(), 4);
    }

    void stereoSendStartsOnThePair()
    {
        newDriver(kStereo);
        choose(mDriver->sendLTypeModel(), kLocalSink);
        QCOMPARE(value(mDriver->sendRTypeModel()), kLocalSink);
        QCOMPARE(mDriver->sendRIndexModel(), mDriver->Menus().IndexList(cInsertMenus::SEND_R_LOCAL));
        // The right send starts one row after the left, so the two begin on the first two sockets.
        // On the same socket they would keep apply disabled, as applyEnabled() shows.
        QCOMPARE(mDriver->sendRIndexModel()->currentIndex(), 1);
        QCOMPARE(mDriver->sendLIndexModel()->currentIndex(), 0);

        // A mono channel leaves the right send alone.
        newDriver(kMono);
        choose(mDriver->sendLTypeModel(), kLocalSink);
        QCOMPARE(value(mDriver->sendRTypeModel()), 0);
    }

    void applyEnabled()
    {
        // Mono: left send to local socket 3, return from Trunx 5.
        setInsert(kMono, {3, kLocalSink}, {}, {5, kTrunxSource}, 0);
        newDriver(kMono);
        QVERIFY(!mDriver->isDirty());
        QVERIFY(!mDriver->applyEnabled());
        QVERIFY(mDriver->bypassEnabled());
        QVERIFY(!mDriver->insertBroken());
        QSignalSpy enabled(mDriver.get(), &cQtInsertDriver::applyEnabledChanged);
        choose(mDriver->insertLevelModel(), 1);
        QVERIFY(mDriver->isDirty());
        QVERIFY(mDriver->applyEnabled());
        QVERIFY(enabled.count() > 0);
        choose(mDriver->returnTypeModel(), 0);
        QVERIFY(!mDriver->applyEnabled()); // a send without a return
        choose(mDriver->sendLTypeModel(), 0);
        QVERIFY(mDriver->applyEnabled()); // the whole insert removed

        // Stereo: left send local 3, right local 4.
        setInsert(kStereo, {3, kLocalSink}, {4, kLocalSink}, {6, kTrunxSource}, 0);
        newDriver(kStereo);
        choose(mDriver->insertLevelModel(), 2);
        QVERIFY(mDriver->applyEnabled());
        choose(mDriver->sendRIndexModel(), 3);
        QVERIFY(mDriver->isDirty());
        QVERIFY(!mDriver->applyEnabled()); // right send on the left send's socket
        // Without a right send the stereo insert is incomplete, so clearing the clash of sockets
        // this way does not enable apply either.
        choose(mDriver->sendRTypeModel(), 0);
        QVERIFY(!mDriver->applyEnabled());
        // A new FX unit needs no right send.
        choose(mDriver->sendLTypeModel(), kFxSend);
        QCOMPARE(value(mDriver->sendRTypeModel()), 0);
        QVERIFY(mDriver->applyEnabled());
    }

    // The road of an edit: apply fills the message, the next tick sends it, the offline
    // echo applies it on the dispatch thread and the reload comes back queued.
    void applySendsAndTheEchoReloads()
    {
        newDriver(kMono);
        QVERIFY(mDriver->unassigned());
        QVERIFY(!mDriver->bypassEnabled());
        mDispatch = std::make_unique<cSyscallThread>();
        mDispatch->Start();

        choose(mDriver->sendLTypeModel(), kTrunxSink);
        choose(mDriver->sendLIndexModel(), 9);
        choose(mDriver->returnTypeModel(), kTrunxSource);
        choose(mDriver->returnIndexModel(), 12);
        choose(mDriver->insertLevelModel(), 1);
        QVERIFY(mDriver->applyEnabled());
        // The driver counts the edit as applied at once, before any echo: it is clean, assigned,
        // and its texts are new. The texts count from 1, so index 9 reads as Output 10 and index
        // 12 as Input 13.
        mDriver->apply();
        QVERIFY(!mDriver->isDirty());
        QVERIFY(mDriver->bypassEnabled());
        QCOMPARE(mDriver->currentLeftSend(), QString("Trunx, Output 10"));
        QCOMPARE(mDriver->currentRightSend(), QString("Unassigned"));
        QCOMPARE(mDriver->currentReturn(), QString("Trunx, Input 13"));
        QVERIFY(!mDriver->unassigned());

        const sNVRouting none {};
        // Made after apply(), so that the first signal counted is the reload from the echo and not
        // a change apply() itself reported.
        QSignalSpy reloads(mDriver.get(), &cQtInsertDriver::unassignedChanged);
        QCOMPARE(
            sendTick(), insertMessage(kMono, routing(9, kTrunxSink), routing(0, 0), routing(12, kTrunxSource), 0, 1));
        QTRY_COMPARE(record(kMono).routing[NV_ROUTING_INSERT_SEND_L], (sNVRouting {9, ROUTING_TYPE_SINK_TRUNX, 0}));
        QCOMPARE(record(kMono).routing[NV_ROUTING_INSERT_RETURN], (sNVRouting {12, ROUTING_TYPE_SOURCE_TRUNX, 0}));
        QCOMPARE(record(kMono).routing[NV_ROUTING_INSERT_SEND_R], none);
        QCOMPARE(record(kMono).insert.in, false);
        QTRY_COMPARE(reloads.count(), 1);

        // A console change reloads the menus on this thread.
        choose(mDriver->insertLevelModel(), 2);
        QVERIFY(mDriver->isDirty());
        const QByteArray echo
            = insertMessage(kMono, routing(9, kTrunxSink), routing(0, 0), routing(12, kTrunxSource), 0, 1);
        PostBrioMessage(cBrioMessage(std::string_view(echo.constData(), std::size_t(echo.size())), Ov_MT_PARAM));
        QTRY_COMPARE(value(mDriver->insertLevelModel()), 1);
        QVERIFY(reloads.count() > 1);
        QVERIFY(!mDriver->isDirty());

        // Re-applying an assigned insert keeps the bypass the state has.
        for (bool bypassed : {true, false}) {
            {
                cBrioSystemLocker lock;
                mHub->State().channels[kMono].insert.in = bypassed;
            }
            // The index is 20 in the first round and 21 in the second, so both have a change to
            // send; without one apply() would log a line and send nothing.
            choose(mDriver->returnIndexModel(), bypassed ? 20 : 21);
            mDriver->apply();
            QCOMPARE(sendTick().at(20), char(bypassed));
        }

        // Unassigning sends every route 0, bypassed.
        mDriver->unassign();
        QCOMPARE(sendTick(), insertMessage(kMono, routing(0, 0), routing(0, 0), routing(0, 0), 1, 1));
        QTRY_COMPARE(record(kMono).routing[NV_ROUTING_INSERT_SEND_L], none);
        QCOMPARE(record(kMono).routing[NV_ROUTING_INSERT_RETURN], none);
        QTRY_VERIFY(mDriver->unassigned());
        QVERIFY(!mDriver->bypassEnabled());
        QCOMPARE(mDriver->currentLeftSend(), QString("Unassigned"));
    }

    void retargetFollowsTheNewChannel()
    {
        setInsert(kStereo, {3, kLocalSink}, {4, kLocalSink}, {6, kTrunxSource}, 1);
        newDriver(kMono);
        {
            cBrioSystemLocker lock;
            // The same driver moves to another channel, so menus, index lists and message keys
            // have to follow together. Like construction, this happens under the lock.
            mDriver->SetChannel(kStereo, false);
        }
        QCOMPARE(mDriver->Channel(), kStereo);
        QCOMPARE(mDriver->Menus().IndexList(cInsertMenus::RETURN_TRUNX)->items()->count(), 64);
        QCOMPARE(value(mDriver->sendRTypeModel()), kLocalSink);
        QCOMPARE(value(mDriver->sendRIndexModel()), 4);
        // Value 6 is the pair 7/8, row 3 of the stereo list. That list holds even values, so a
        // route seeded with an odd index would have no row in it.
        QCOMPARE(value(mDriver->returnIndexModel()), 6);
        QVERIFY(!mDriver->isDirty());
        QVERIFY(mDriver->bypassEnabled());
        // The driver must now hold the keys of messages 13 and 14 for the new channel and have
        // given up 13 for the old one. The 13 is the id that insertMessage() puts into its third
        // byte.
        QVERIFY(mDriver->HoldsKey({false, DEST_INSERT, 13, kStereo}));
        QVERIFY(mDriver->HoldsKey({false, DEST_INSERT, 14, kStereo}));
        QVERIFY(!mDriver->HoldsKey({false, DEST_INSERT, 13, kMono}));
    }

    void applyWhileNotEnabledSendsNothing()
    {
        newDriver(kMono);
        LogCapture log;
        mDriver->apply();
        QCOMPARE(log.lines(), QStringList {"cQtInsertDriver::apply() - nothing to apply on channel 4"});
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    void cancelRestoresTheState()
    {
        setInsert(kStereo, {3, kLocalSink}, {4, kLocalSink}, {6, kTrunxSource}, 2);
        newDriver(kStereo);
        // Choosing FX also changes the return type, the right send and the level, so cancel has
        // the whole insert to bring back. The 3 chosen next comes from the FX list, which the
        // return index now uses.
        choose(mDriver->sendLTypeModel(), kFxSend);
        choose(mDriver->returnIndexModel(), 3);
        QVERIFY(mDriver->isDirty());
        mDriver->cancel();
        QVERIFY(!mDriver->isDirty());
        QVERIFY(!mDriver->isFxUnit());
        QCOMPARE(value(mDriver->sendLTypeModel()), kLocalSink);
        QCOMPARE(value(mDriver->sendLIndexModel()), 3);
        QCOMPARE(value(mDriver->sendRTypeModel()), kLocalSink);
        QCOMPARE(value(mDriver->sendRIndexModel()), 4);
        QCOMPARE(value(mDriver->returnTypeModel()), kTrunxSource);
        QCOMPARE(value(mDriver->returnIndexModel()), 6);
        QCOMPARE(value(mDriver->insertLevelModel()), 2);
    }

    void stateValuesTheMenusLack()
    {
        setInsert(kMono, {2, ROUTING_TYPE_SINK_VK}, {}, {1, ROUTING_TYPE_SOURCE_CH_INSERTSEND_L}, 7);
        // The capture opens before the driver is made, because the lines are written during its
        // construction. Types 5 and 27 and level 7 have no row in the menus, so these three fall
        // back to 0, checked in the order return, left send, level.
        LogCapture log;
        newDriver(kMono);
        QCOMPARE(log.lines(),
            QStringList({"UpdateReturnSourceInternal - Invalid Type: 5", "UpdateSendLSinkInternal - Invalid Type: 27",
                "UpdateInsertLevelInternal - Invalid Level: 7"}));
        QCOMPARE(value(mDriver->returnTypeModel()), 0);
        QCOMPARE(value(mDriver->sendLTypeModel()), 0);
        QCOMPARE(value(mDriver->insertLevelModel()), 0);
        QVERIFY(!mDriver->unassigned()); // the applied value keeps what the state has
        QVERIFY(mDriver->isDirty());
    }

    void assignmentTexts()
    {
        newDriver(kMono);
        {
            cBrioSystemLocker lock;
            // The assignment texts name what already uses the chosen socket. Channel 2 on Trunx
            // index 9 reads as Ip 3, and channel 73 on index 10 as Grp 2, the groups starting at
            // 72. For the return it is the input that takes the same source: channel 8, shown as
            // Ip 9.
            mHub->State().trunxSinks[9] = sNVRouting {2, ROUTING_TYPE_SOURCE_INPUT_DIRECT_L, 0};
            mHub->State().trunxSinks[10] = sNVRouting {73, ROUTING_TYPE_SOURCE_INPUT_DIRECT_L, 0};
            mHub->State().channels[8].routing[NV_ROUTING_INPUT_SOURCE] = sNVRouting {12, ROUTING_TYPE_SOURCE_TRUNX, 0};
        }
        choose(mDriver->sendLTypeModel(), kTrunxSink);
        choose(mDriver->sendLIndexModel(), 9);
        QCOMPARE(mDriver->leftSendAssignment(), QString("Direct Out for Ip 3"));
        choose(mDriver->sendLIndexModel(), 10);
        QCOMPARE(mDriver->leftSendAssignment(), QString("Mix Out for Grp 2"));
        QCOMPARE(mDriver->rightSendAssignment(), QString("Unassigned"));
        choose(mDriver->returnTypeModel(), kTrunxSource);
        choose(mDriver->returnIndexModel(), 12);
        QCOMPARE(mDriver->returnAssignment(), QString("Input for Ip 9"));
    }

    void registryUpdateRebuildsForTheNewStereoState()
    {
        newDriver(kMono);
        QCOMPARE(mDriver->Menus().IndexList(cInsertMenus::RETURN_TRUNX)->items()->count(), 128);
        // The flag changes first, so that the rebuild set off by the registry message finds it and
        // turns 128 sockets into 64 pairs. The message is handled on the dispatch thread, hence
        // the polling below.
        mManager->GetAudioChannel(kMono)->setStereo(true);
        mDispatch = std::make_unique<cSyscallThread>();
        mDispatch->Start();
        PostBrioMessage(ProcessingTest::ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0));
        QTRY_COMPARE(mDriver->Menus().IndexList(cInsertMenus::RETURN_TRUNX)->items()->count(), 64);
    }

    void channelWithoutAudioChannelObject()
    {
        QVERIFY(!mManager->GetAudioChannel(106));
        LogCapture log;
        // Without a channel object there is no stereo flag to read, so the driver logs this and
        // builds the mono lists.
        newDriver(106);
        QCOMPARE(log.lines(), QStringList {"cQtInsertDriver::RebuildIndexLists() - INVALID CHANNEL:106"});
        QCOMPARE(mDriver->Menus().IndexList(cInsertMenus::RETURN_TRUNX)->items()->count(), 128);
        log.clear();
        // Whether the right send follows the left depends on the stereo flag, so this choice
        // reports the missing object as well.
        choose(mDriver->sendLTypeModel(), kLocalSink);
        QCOMPARE(log.lines(), QStringList {"cQtInsertDriver::SendLTypeChangedSlot() - INVALID CHANNEL:106"});
    }

private:
    void newDriver(UBYTE channel)
    {
        cBrioSystemLocker lock;
        // Destroys the old driver before the new one is built; the assignment alone would keep
        // both alive until the new one is complete.
        mDriver.reset();
        mDriver = std::make_unique<cQtInsertDriver>(mManager.get(), channel, nullptr);
    }
    // Writes the state directly, without a message, so a driver already on the channel is not
    // told. Call it before newDriver() or SetChannel(). The level replaces the whole insert value
    // that init wrote.
    void setInsert(UBYTE channel, sNVRouting left, sNVRouting right, sNVRouting ret, UBYTE level)
    {
        cBrioSystemLocker lock;
        sNVChannel& r = mHub->State().channels[channel];
        r.routing[NV_ROUTING_INSERT_SEND_L] = left;
        r.routing[NV_ROUTING_INSERT_SEND_R] = right;
        r.routing[NV_ROUTING_INSERT_RETURN] = ret;
        r.insert.value = level;
    }
    // Returns a copy, so that the lock is not held while a polling comparison runs the event loop
    // and the dispatch thread needs it.
    sNVChannel record(UBYTE channel)
    {
        cBrioSystemLocker lock;
        return mHub->State().channels[channel];
    }
    // Ticks and returns the one message the tick sent to the console.
    QByteArray sendTick()
    {
        // Drops what earlier ticks sent, so that the count below is that of this tick. None or
        // several messages give an empty array, which cannot equal an expected message.
        mHub->link.Clear();
        if (mDispatch) {
            mHub->PostTicks();
            drain(*mHub);
        } else {
            mHub->Tick();
        }
        const QList<QByteArray> sent = mHub->link.Sent();
        return sent.size() == 1 ? sent.first() : QByteArray();
    }

    std::unique_ptr<cRoutingTestHub> mHub;
    std::unique_ptr<cChannelManager> mManager;
    std::unique_ptr<cQtInsertDriver> mDriver;
    std::unique_ptr<cSyscallThread> mDispatch;
};

// The test macro creates the application object, whose event loop the polling comparisons need to
// receive the queued reloads.
QTEST_MAIN(tst_QtInsertDriver)
#include "tst_qtinsertdriver.moc"
