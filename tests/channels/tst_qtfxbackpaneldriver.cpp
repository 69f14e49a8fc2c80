/*
 * Runs cQtFxBackPanelDriver, the model behind an FX unit's routing page, on an offline console
 * system. A test prepares the unit's record in the hub's state, builds the driver with make(),
 * stages a choice through the menus and then applies or cancels it. Staged and applied routes are
 * separate: showApplyCancel() tells whether they differ, and applyChanges() queues messages that
 * reach the recorded link at the next Tick(). Routes also come the other way, from console
 * messages and from changes of the whole state, and must move the menus, the source channel and
 * the parameter drivers along.
 */
#include "../drivers/SystemTestHub.h"
#include "LogCapture.h"

#include "channels/ChannelManager.h"
#include "channels/packages/QtFxBackPanelDriver.h"
#include "core/threads/SyscallThread.h"
#include "state/records/ChannelTable.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

using tDriver = cQtFxBackPanelDriver;

// Flattens a menu row by row, so one comparison covers its length, its order and its content. The
// two functions below do the same for the row values and the channel types.
QStringList texts(const cMenuModel& model)
{
    QStringList out;
    for (int i = 0; i < model.items()->count(); ++i)
        out << model.itemAt(i)->buttonText();
    return out;
}

QList<int> values(const cMenuModel& model)
{
    QList<int> out;
    for (int i = 0; i < model.items()->count(); ++i)
        out << model.itemAt(i)->value();
    return out;
}

QList<int> types(const cMenuModel& model)
{
    QList<int> out;
    for (int i = 0; i < model.items()->count(); ++i)
        out << model.itemAt(i)->type();
    return out;
}

// Parameter 13 makes a route and 12 clears one. The source index and type fill the channel and mix
// bytes, and the destination is a 16-bit value with the index in its low byte and the type in its
// high byte.
QByteArray Route(int param, int srcIndex, int srcType, int dstIndex, int dstType)
{
    return Bytes({DEST_ROUTER, DEST_ROUTER, param, srcIndex, srcType, dstIndex, dstType});
}

// The insert message that puts FX unit u into the insert of a channel.
QByteArray InsertOnFx(int channel, int u, bool bypass)
{
    // The unit number stands twice, once before type 43, the same type Route() uses for a unit's
    // input, and once before type 24 for the way back. The bypass flag is the third byte from the
    // end.
    return Bytes({DEST_INSERT, DEST_INSERT, 13, channel, 0, 0, 0, u, 0, 43, 0, 0, 0, 0, 0, u, 0, 24, 0, 0,
        bypass ? 1 : 0, 0, 0});
}

// Type 21 routes name their source by mix number and not by channel index. Taking the number from
// the channel table keeps the expected messages in step with it.
UBYTE MixNumberOf(unsigned channel)
{
    return ChannelTypeEntry(channel).mixSourceNumber;
}

} // namespace

// The back panel in the program's console system, offline, with its recipients and
// responders; what goes to the console is recorded.
class tst_QtFxBackPanelDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cSystemTestHub>();
        mManager = std::make_unique<cChannelManager>(mHub->System().BoxInfo(), nullptr);
    }
    void cleanup()
    {
        {
            // The driver is destroyed under the system lock, as it was built under it in make().
            // The inner scope gives the lock back before the manager and the hub go.
            cBrioSystemLocker lock;
            mDriver.reset();
        }
        mManager.reset();
        mHub.reset();
    }

    void menus()
    {
        make(2);
        QCOMPARE(mDriver->routingModeModel()->modelName(), QString("RoutingModeModel"));
        QCOMPARE(texts(*mDriver->routingModeModel()), QStringList({"Unassigned", "Insert", "Mix->Return"}));
        QCOMPARE(values(*mDriver->routingModeModel()), QList<int>({0, 1, 2}));
        QCOMPARE(types(*mDriver->routingModeModel()), QList<int>({0, 0, 0}));

        const cMenuModel* insert = mDriver->insertTypeModel();
        QCOMPARE(insert->modelName(), QString("InsertTypeModel"));
        QCOMPARE(texts(*insert), QStringList({"Input", "Group", "Aux", "Main", "Matrix"}));
        // The values go on from one menu to the next, 1 to 5 for inserts and 6 to 11 for the mix
        // feed. One source type number therefore tells both the menu and the row.
        QCOMPARE(values(*insert), QList<int>({1, 2, 3, 4, 5}));
        QCOMPARE(types(*insert),
            QList<int>({cChannel::INPUT, cChannel::GROUP, cChannel::AUX, cChannel::MAIN_LR, cChannel::MATRIX}));

        const cMenuModel* withFx = mDriver->DirectOutFxModel();
        QCOMPARE(mDriver->directOutModel(), withFx);
        QCOMPARE(withFx->modelName(), QString("DirectOutFxModel"));
        QCOMPARE(texts(*withFx), QStringList({"FX Send", "Group", "Aux", "Main", "Matrix", "Ip Direct Out"}));
        QCOMPARE(values(*withFx), QList<int>({6, 7, 8, 9, 10, 11}));
        QCOMPARE(types(*withFx),
            QList<int>({cChannel::FX_SEND, cChannel::GROUP, cChannel::AUX, cChannel::MAIN_LR, cChannel::MATRIX,
                cChannel::INPUT}));
        QCOMPARE(withFx->itemAt(0)->subtext(), QString());
        QCOMPARE(withFx->itemAt(0)->parent(), mDriver.get());

        const cMenuModel* noFx = mDriver->DirectOutNoFxModel();
        QCOMPARE(noFx->modelName(), QString("DirectOutNoFxModel"));
        // The same values without 6, so a source type keeps its meaning whichever of the two menus
        // is in use, although its row moves up by one.
        QCOMPARE(values(*noFx), QList<int>({7, 8, 9, 10, 11}));
        QCOMPARE(mDriver->channelModel()->modelName(), QString("Channels"));
        // The return channel of a unit is 64 plus its number, here 64 + 2 = 66.
        QCOMPARE(mDriver->fxReturnChannelIndex(), UBYTE(66));
        QCOMPARE(mDriver->returnChannel()->channelIndex(), 66);
        QCOMPARE(mDriver->sendChannel()->channelIndex(), 109);
    }

    // What QML reads, in the order the page expects; only the two fixed menus have no
    // notify signal.
    void qmlFace()
    {
        make(2);
        const QMetaObject* meta = mDriver->metaObject();
        const QStringList expected {"routingModeModel", "insertTypeModel", "directOutModel", "channelModel",
            "showApplyCancel", "insertInfoText", "sourceTrimDriver", "sourceTrimCCDriver", "sourceSendDriver",
            "sourceSendCCDriver", "returnSendDriver", "returnSendCCDriver", "returnPeqInDriver", "insertInDriver",
            "sourceChannel", "returnChannel", "sendChannel", "appliedChannelIndex", "fxReturnChannelIndex",
            "appliedRoutingMode"};
        QStringList names;
        // Starting at propertyOffset() leaves out the inherited properties. A property that is
        // added, renamed or moved must be changed in the list above too.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            names << property.name();
            if (i - meta->propertyOffset() >= 2)
                QCOMPARE(property.notifySignal().name(), QByteArray(property.name()) + "Changed");
        }
        QCOMPARE(names, expected);
        QCOMPARE(mDriver->property("appliedRoutingMode").toInt(), int(tDriver::FX_ROUTING_MIX_RETURN));
        QCOMPARE(mDriver->GetName(), "cQtFxBackPanelDriver");
    }

    // Units 4-7 have no FX send of their own: their mix feed starts at "Group".
    void unitsWithoutFxSend()
    {
        make(2);
        QSignalSpy switched(mDriver.get(), &tDriver::directOutModelChanged);
        mDriver->SetFxUnit(5, true);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(mDriver->directOutModel(), mDriver->DirectOutNoFxModel());
        QCOMPARE(mDriver->directOutModel()->indexForValue(tDriver::SOURCE_FX_SEND), -1);
        // Choosing a mode stages its first source type. Without an FX send that is Group, and the
        // insert menu loses its selection, as only the menu of the staged mode has one.
        mDriver->setRouteMode(2);
        QCOMPARE(mDriver->directOutModel()->CurrentMenuItemValue(), int(tDriver::SOURCE_DIRECT_GROUP));
        QCOMPARE(mDriver->insertTypeModel()->currentIndex(), -1);
        QVERIFY(mDriver->showApplyCancel());

        mDriver->SetFxUnit(1, true);
        QCOMPARE(mDriver->directOutModel(), mDriver->DirectOutFxModel());
        mDriver->setRouteMode(0);
        // Leaving mode 2 and entering it again stages the default afresh, which is FX Send for a
        // unit that has one. That source is a single fixed channel, so the channel list stays
        // empty.
        mDriver->setRouteMode(2);
        QCOMPARE(mDriver->directOutModel()->CurrentMenuItemValue(), int(tDriver::SOURCE_FX_SEND));
        QCOMPARE(mDriver->channelModel()->items()->count(), 0);
    }

    void showsTheUnitsFeed_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("channel");
        // The two value columns hold the selected value of each feed menu, where 0 means no
        // selection. At most one of them is set in a row.
        QTest::addColumn<int>("insertValue");
        QTest::addColumn<int>("directOutValue");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("log");
        // Source {3, 5} is the insert of channel 3: mode 1, insert value 1 for Input, and a text
        // that counts from 1 and so says Ip4.
        QTest::newRow("insert of input 3") << 1 << 3 << 5 << 1 << 3 << 1 << 0 << "Insert - Ip4" << QString();
        QTest::newRow("FX send of the unit")
            << 2 << int(MixNumberOf(109)) << 21 << 2 << 109 << 0 << 6 << "FX3Snd" << QString();
        QTest::newRow("direct out of input 5") << 6 << 5 << 15 << 2 << 5 << 0 << 11 << "Ip6" << QString();
        // A record the driver cannot read is shown as unassigned, with mode and channel 0, and
        // leaves one log line.
        QTest::newRow("no FX send has the mix") << 2 << 99 << 21 << 0 << 0 << 0 << 0 << "Unassigned"
                                                << "UpdateFXRouting Invalid Mix ID 99 routed to FX Unit 2";
        QTest::newRow("unknown routing type") << 3 << 4 << 7 << 0 << 0 << 0 << 0 << "Unassigned"
                                              << "UpdateFXRouting Invalid FXRouting Type 7";
        QTest::newRow("unassigned") << 7 << 0 << 0 << 0 << 0 << 0 << 0 << "Unassigned" << QString();
    }
    void showsTheUnitsFeed()
    {
        QFETCH(int, unit);
        QFETCH(int, id);
        QFETCH(int, type);
        QFETCH(int, mode);
        QFETCH(int, channel);
        QFETCH(int, insertValue);
        QFETCH(int, directOutValue);
        QFETCH(QString, text);
        QFETCH(QString, log);
        // The record must be in place before make(), because the driver reads it while it is
        // built. The log capture starts before that too, to catch the line of a bad record.
        mHub->State().fxInputs[unit].source = {UWORD(id), UBYTE(type), 0};
        LogCapture logs;
        make(UBYTE(unit));
        QCOMPARE(logs.lines(), log.isEmpty() ? QStringList() : QStringList {log});
        QCOMPARE(mDriver->routingModeModel()->currentIndex(), mode);
        QCOMPARE(int(mDriver->appliedRoutingMode()), mode);
        QCOMPARE(int(mDriver->appliedChannelIndex()), channel);
        QCOMPARE(mDriver->insertTypeModel()->CurrentMenuItemValue(), insertValue);
        QCOMPARE(mDriver->directOutModel()->CurrentMenuItemValue(), directOutValue);
        QCOMPARE(mDriver->insertInfoText(), text);
        QVERIFY(!mDriver->showApplyCancel());
        // The source channel is the applied one; an unassigned unit has none.
        QCOMPARE(mDriver->sourceChannel() ? mDriver->sourceChannel()->channelIndex() : 0, channel);
        // Channels below 64 are the inputs, which have a list to choose from. The FX send row is
        // mode 2 as well, but its channel 109 comes with an empty list.
        if (mode == 2 && channel < 64)
            QCOMPARE(mDriver->channelModel()->CurrentChannel()->channelIndex(), channel);
    }

    // Every slot is made once and then follows the applied channel and the unit.
    void driverSlots()
    {
        mHub->State().fxInputs[1].source = {3, 5, 0};
        make(1);
        // A driver together with the address it should have; the name is there to tell which slot
        // failed.
        struct sSlot
        {
            const char* name;
            cParamDriverBase* driver;
            UBYTE dest, param, channel, mix, recall;
        };
        // s is the applied source channel and r the unit's return channel. The send levels have
        // mix 32, which is also their recall channel, while the others recall by their own
        // channel.
        const auto slotsFor = [this](UBYTE s, UBYTE r) {
            return QList<sSlot> {
                {"sourceTrim", mDriver->sourceTrimDriver(), DEST_MIXER, 25, s, 0, s},
                {"sourceTrimCC", mDriver->sourceTrimCCDriver(), DEST_MIXER, 25, s, 0, s},
                {"sourceSend", mDriver->sourceSendDriver(), DEST_MIXER, 14, s, 32, 32},
                {"sourceSendCC", mDriver->sourceSendCCDriver(), DEST_MIXER, 14, s, 32, 32},
                {"returnSend", mDriver->returnSendDriver(), DEST_MIXER, 14, r, 32, 32},
                {"returnSendCC", mDriver->returnSendCCDriver(), DEST_MIXER, 14, r, 32, 32},
                {"returnPeqIn", mDriver->returnPeqInDriver(), DEST_PEQ, 26, r, 0, r},
                {"insertIn", mDriver->insertInDriver(), DEST_INSERT, 12, s, 0, s},
            };
        };
        // A failing check returns from this lambda only, so the rest of the test still runs after
        // it.
        const auto check = [](const QList<sSlot>& list) {
            for (const sSlot& slot : list) {
                QVERIFY2(slot.driver, slot.name);
                QCOMPARE(slot.driver->Dest(), slot.dest);
                QCOMPARE(slot.driver->Param(), slot.param);
                QCOMPARE(slot.driver->Channel(), slot.channel);
                QCOMPARE(slot.driver->Mix(), slot.mix);
                QCOMPARE(slot.driver->RecallChannel(), slot.recall);
                QCOMPARE(slot.driver->ScanStyle(), BRIO_OBJ_SCAN_ON_REQUEST);
            }
        };
        check(slotsFor(3, 65));
        // Keeps the driver pointers as they are now, to compare them after the unit and the source
        // have changed.
        const QList<sSlot> before = slotsFor(3, 65);

        QSignalSpy trimChanged(mDriver.get(), &tDriver::sourceTrimDriverChanged);
        QSignalSpy insertInChanged(mDriver.get(), &tDriver::insertInDriverChanged);
        mDriver->SetFxUnit(4, true);
        // Routes source 7 of type 5 to the input of unit 4. The sink is packed as 4 + 43 * 256 =
        // 11012.
        cBrioMessage route = ProcessingTest::ParamMessage(DEST_ROUTER, 13, 7, 5, UWORD(4 | (43 << 8)));
        mHub->FromConsole(route);
        QCOMPARE(mDriver->appliedChannelIndex(), UBYTE(7));
        check(slotsFor(7, 68));
        // The same driver objects have taken the new addresses. With no pointer changed there is
        // nothing to signal, so both spies must stay at 0.
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(slotsFor(7, 68)[i].driver, before[i].driver);
        QCOMPARE(trimChanged.count(), 0);
        QCOMPARE(insertInChanged.count(), 0);
    }

    void applySendsTheRoute_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("sourceType"); // -1: the mode's default
        QTest::addColumn<int>("channel"); // -1: as the source type selects it
        QTest::addColumn<bool>("returnFed");
        QTest::addColumn<int>("insert"); // channel 3: 0 unassigned, 1 assigned and bypassed, 2 bypassed only
        QTest::addColumn<QList<QByteArray>>("sent");
        const UBYTE mix109 = MixNumberOf(109);
        QTest::newRow("FX send, return fed")
            << 2 << 2 << -1 << -1 << true << 0 << QList<QByteArray> {Route(13, mix109, 21, 2, 43)};
        // When the unit's return has no source, applying adds a second message that feeds it:
        // output 2, type 22, into return channel 64 + 2 = 66.
        QTest::newRow("FX send, return without source")
            << 2 << 2 << -1 << -1 << false << 0
            << QList<QByteArray> {Route(13, mix109, 21, 2, 43), Route(13, 2, 22, 66, 32)};
        QTest::newRow("direct out of input 5")
            << 6 << 2 << 11 << 5 << false << 0 << QList<QByteArray> {Route(13, 5, 15, 6, 43), Route(13, 6, 22, 70, 32)};
        // No channel is picked here, as the source type Main leads to channel 104 by itself.
        QTest::newRow("main direct out") << 1 << 2 << 9 << -1 << true << 0
                                         << QList<QByteArray> {Route(13, 104, 15, 1, 43)};
        QTest::newRow("insert of input 3")
            << 1 << 1 << -1 << 3 << true << 0 << QList<QByteArray> {InsertOnFx(3, 1, false)};
        QTest::newRow("insert keeps the bypass of an assigned insert")
            << 1 << 1 << -1 << 3 << true << 1 << QList<QByteArray> {InsertOnFx(3, 1, true)};
        // The bypass counts only with an assigned insert. Here the flag is set but neither end of
        // the insert is routed, so the new insert goes out without bypass.
        QTest::newRow("bypass of an unassigned insert is dropped")
            << 1 << 1 << -1 << 3 << true << 2 << QList<QByteArray> {InsertOnFx(3, 1, false)};
        QTest::newRow("insert of the main mix")
            << 0 << 1 << 4 << -1 << true << 0 << QList<QByteArray> {InsertOnFx(104, 0, false)};
        // Unassigning an unassigned unit is the route already shown: both clears go anyway.
        QTest::newRow("unassign") << 6 << 0 << -1 << -1 << true << 0
                                  << QList<QByteArray> {Route(12, 0, 0, 6, 43), Route(12, 0, 0, 70, 32)};
    }
    void applySendsTheRoute()
    {
        QFETCH(int, unit);
        QFETCH(int, mode);
        QFETCH(int, sourceType);
        QFETCH(int, channel);
        QFETCH(bool, returnFed);
        QFETCH(int, insert);
        QFETCH(QList<QByteArray>, sent);
        sNVData& state = mHub->State();
        state.fxInputs[unit].source = {};
        // A return counts as fed when it already has its own unit as source. An empty routing
        // makes applyChanges() send the extra message.
        state.channels[64 + unit].routing[NV_ROUTING_INPUT_SOURCE]
            = returnFed ? sNVRouting {UWORD(unit), ROUTING_TYPE_SOURCE_FXRETURN_L, 0} : sNVRouting {};
        sNVChannel& input3 = state.channels[3];
        input3.routing[NV_ROUTING_INSERT_SEND_L]
            = insert == 1 ? sNVRouting {2, ROUTING_TYPE_SINK_LOCAL, 0} : sNVRouting {};
        input3.routing[NV_ROUTING_INSERT_RETURN]
            = insert == 1 ? sNVRouting {2, ROUTING_TYPE_SOURCE_LOCAL, 0} : sNVRouting {};
        // Set for both 1 and 2, so the two routings above are what separates an assigned insert
        // from a leftover flag.
        input3.insert.in = insert != 0;
        make(UBYTE(unit));

        // The order matters: the mode stages a default source type, the source type fills the
        // channel list, and only then can a channel be looked up in it.
        mDriver->setRouteMode(UBYTE(mode));
        if (sourceType >= 0)
            mDriver->setSourceType(UBYTE(sourceType));
        if (channel >= 0) {
            // The setter takes a row of the list and not a channel index, so the channel is turned
            // into its row first.
            const int row = mDriver->channelModel()->indexForValue(channel);
            QVERIFY(row >= 0);
            mDriver->setSourceModelIndex(UBYTE(row));
        }
        LogCapture logs;
        mDriver->applyChanges();
        QVERIFY(!mDriver->showApplyCancel());
        // The page takes the new route at once, ahead of the message to the console.
        QCOMPARE(int(mDriver->appliedRoutingMode()), mode);
        // Nothing goes out before the tick.
        QVERIFY(mHub->link.Sent().isEmpty());
        mHub->Tick();
        QCOMPARE(mHub->link.Sent(), sent);
        QCOMPARE(logs.lines(), QStringList());
    }

    // The console's echo of an applied insert comes back as the unit's route.
    void appliedRouteReachesTheState()
    {
        make(1);
        mDriver->setRouteMode(1);
        mDriver->setSourceModelIndex(UBYTE(mDriver->channelModel()->indexForValue(3)));
        mDriver->applyChanges();
        mHub->Tick();
        // Read from the hub's record and not from the driver, so this shows that the applied route
        // got as far as the shared state.
        const sNVRouting& source = mHub->State().fxInputs[1].source;
        QCOMPARE(source, (sNVRouting {3, ROUTING_TYPE_SOURCE_CH_INSERTSEND_L, 0}));
        QCOMPARE(mDriver->appliedChannelIndex(), UBYTE(3));
        QCOMPARE(mDriver->insertInfoText(), QString("Insert - Ip4"));
    }

    void twoAppliesBeforeOneTick()
    {
        make(6);
        mDriver->setRouteMode(2);
        mDriver->setSourceType(tDriver::SOURCE_DIRECT_INPUT);
        mDriver->applyChanges();
        mDriver->setRouteMode(0);
        mDriver->applyChanges();
        mHub->Tick();
        // Both applies go out in full and in the order they were made; the later one does not
        // replace the earlier. No channel was picked, so the first route has input 0, the first in
        // the list.
        const QList<QByteArray> sent {
            Route(13, 0, 15, 6, 43), Route(13, 6, 22, 70, 32), Route(12, 0, 0, 6, 43), Route(12, 0, 0, 70, 32)};
        QCOMPARE(mHub->link.Sent(), sent);
        mHub->link.Clear();
        // The first tick emptied the queue, so a second one has nothing to send.
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    void cancelPutsBackTheAppliedRoute()
    {
        mHub->State().fxInputs[1].source = {3, 5, 0};
        make(1);
        QSignalSpy toggled(mDriver.get(), &tDriver::showApplyCancelChanged);
        mDriver->setRouteMode(2);
        // Value 8 is Aux, and its channel list starts at channel 88, which becomes the staged
        // channel.
        mDriver->setDirectOutSourceTypeIndex(UBYTE(mDriver->directOutModel()->indexForValue(8)));
        QVERIFY(mDriver->showApplyCancel());
        QVERIFY(mDriver->channelModel()->CurrentChannel());
        QCOMPARE(mDriver->channelModel()->CurrentChannel()->channelIndex(), 88);
        mDriver->cancelChanges();
        QVERIFY(!mDriver->showApplyCancel());
        // One signal when the choice was staged and one when it was dropped.
        QCOMPARE(toggled.count(), 2);
        QCOMPARE(mDriver->routingModeModel()->currentIndex(), 1);
        QCOMPARE(mDriver->insertTypeModel()->CurrentMenuItemValue(), 1);
        QCOMPARE(mDriver->directOutModel()->currentIndex(), -1);
        QCOMPARE(mDriver->channelModel()->CurrentChannel()->channelIndex(), 3);
        // Picking the applied channel again is no change either.
        mDriver->setSourceModelIndex(UBYTE(mDriver->channelModel()->indexForValue(5)));
        QVERIFY(mDriver->showApplyCancel());
        mDriver->setSourceModelIndex(UBYTE(mDriver->channelModel()->indexForValue(3)));
        QVERIFY(!mDriver->showApplyCancel());
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());
    }

    // Only route messages for this unit's FX input reach the page.
    void routerMessages_data()
    {
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("sinkIndex");
        QTest::addColumn<int>("sinkType");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("channel");
        QTest::newRow("route to the unit") << 13 << 2 << 43 << true << 7;
        // Types 43 and 44 are the two inputs of a unit, and a route to either one is shown.
        QTest::newRow("right-hand input of the unit") << 13 << 2 << 44 << true << 7;
        QTest::newRow("clear of the unit") << 12 << 2 << 43 << true << 0;
        QTest::newRow("another unit") << 13 << 3 << 43 << false << 3;
        // The index 2 matches the unit in this row and the next, but the sink type is not an FX
        // input. The index alone must not be enough.
        QTest::newRow("a channel source sink") << 13 << 2 << 32 << false << 3;
        QTest::newRow("a local socket") << 12 << 2 << 26 << false << 3;
    }
    void routerMessages()
    {
        QFETCH(int, param);
        QFETCH(int, sinkIndex);
        QFETCH(int, sinkType);
        QFETCH(bool, shown);
        QFETCH(int, channel);
        mHub->State().fxInputs[2].source = {3, 5, 0};
        make(2);
        QSignalSpy routes(mDriver.get(), &tDriver::UpdateFxRoute);
        // Source 7 of type 15, with the sink packed as in Route(): unit 2 with type 43 gives 2 +
        // 43 * 256 = 11010.
        cBrioMessage message
            = ProcessingTest::ParamMessage(DEST_ROUTER, UBYTE(param), 7, 15, UWORD(sinkIndex | (sinkType << 8)));
        LogCapture logs;
        {
            // The message is handed straight to the driver here, so the test takes the system lock
            // itself.
            cBrioSystemLocker lock;
            mDriver->EntrypointMessage(message);
        }
        QCOMPARE(routes.count(), shown ? 1 : 0);
        // A message that is not for this unit leaves channel 3 from the record; a clear gives 0.
        QCOMPARE(int(mDriver->appliedChannelIndex()), channel);
        QCOMPARE(logs.count(), 0);
    }

    // A route from the console is read on the dispatch thread and shown here, queued;
    // whole-state changes and scene recalls read the record again.
    void routeArrivesFromTheDispatchThread()
    {
        make(2);
        auto dispatch = std::make_unique<cSyscallThread>();
        dispatch->Start();
        QSignalSpy reloads(mDriver.get(), &tDriver::DrvConfigChanged);
        QList<QThread*> shownOn;
        // A direct connection runs the lambda on the thread that emits, so the list records where
        // the driver really changes its route.
        connect(
            mDriver.get(), &tDriver::appliedChannelIndexChanged, this,
            [&shownOn] { shownOn << QThread::currentThread(); }, Qt::DirectConnection);
        PostBrioMessage(ProcessingTest::ParamMessage(DEST_ROUTER, 13, 9, 15, UWORD(2 | (43 << 8))));
        // QTRY_COMPARE runs the event loop while it waits, which is what lets the queued update
        // arrive on this thread.
        QTRY_COMPARE(mDriver->appliedChannelIndex(), UBYTE(9));
        QCOMPARE(shownOn, QList<QThread*> {QThread::currentThread()});
        QCOMPARE(mDriver->insertInfoText(), QString("Ip10"));
        // A single route message updates the page without reading the whole record again.
        QCOMPARE(reloads.count(), 0);

        {
            // The dispatch thread is running, so the state is written under the lock. The driver
            // learns of the new record from the update message posted next.
            cBrioSystemLocker lock;
            mHub->State().fxInputs[2].source = {4, 5, 0};
        }
        PostBrioMessage(ProcessingTest::ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0));
        QTRY_COMPARE(mDriver->appliedChannelIndex(), UBYTE(4));
        QCOMPARE(mDriver->appliedRoutingMode(), tDriver::FX_ROUTING_INSERT);
        QTRY_COMPARE(reloads.count(), 1);
        // Ends the thread object here, ahead of the list and the spy. They were declared after it
        // and would otherwise be destroyed first.
        dispatch.reset();
    }

    void badInputIsRefused()
    {
        mHub->State().fxInputs[1].source = {3, 5, 0};
        make(1);
        LogCapture logs;
        // A source type past the menus.
        mDriver->setRouteMode(2);
        const int directOut = mDriver->directOutModel()->currentIndex();
        // The values end at 11, so 12 is the first one past them. The refusal must leave the
        // current selection alone.
        mDriver->setSourceType(12);
        QCOMPARE(mDriver->directOutModel()->currentIndex(), directOut);
        QCOMPARE(logs.lines(), QStringList {"setSourceType Invalid SourceType:12"});
        // Rows past the menus.
        mDriver->setInsertSourceTypeIndex(5);
        mDriver->setDirectOutSourceTypeIndex(6);
        QCOMPARE(mDriver->directOutModel()->currentIndex(), directOut);

        // A feed that names no channel stays staged and sends nothing.
        logs.clear();
        mDriver->setSourceType(tDriver::SOURCE_DIRECT_AUX);
        // Takes the channel away behind the setters, which gives a complete mode and source type
        // with channel -1.
        mDriver->channelModel()->setCurrentIndex(-1);
        mDriver->applyChanges();
        QCOMPARE(logs.lines(), QStringList {"applyChanges Invalid FX Routing. RoutingMode:2 SourceType:8 Channel:-1"});
        QVERIFY(mDriver->showApplyCancel());
        QCOMPARE(mDriver->appliedRoutingMode(), tDriver::FX_ROUTING_INSERT);
        // So does a mode without a source type.
        logs.clear();
        // With no row selected in the feed menu the source type reads as 0, and that is refused in
        // the same way.
        mDriver->directOutModel()->setCurrentIndex(-1);
        mDriver->applyChanges();
        QCOMPARE(logs.lines(), QStringList {"applyChanges Invalid FX Routing. RoutingMode:2 SourceType:0 Channel:-1"});
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());

        // A routing mode past the menu unassigns, as the console has no other meaning for it.
        logs.clear();
        mDriver->routingModeModel()->setCurrentIndex(3);
        mDriver->applyChanges();
        QCOMPARE(logs.lines(), QStringList {"applyChanges Invalid RoutingMode:3"});
        mHub->Tick();
        // The same pair of clears as for a normal unassign: the input of unit 1 and its return
        // channel 65.
        QCOMPARE(mHub->link.Sent(), QList<QByteArray>({Route(12, 0, 0, 1, 43), Route(12, 0, 0, 65, 32)}));
    }

    // Without a valid unit nothing is read or sent.
    void noUnitNoRecord()
    {
        LogCapture logs;
        make(tDriver::kNoUnit);
        QCOMPARE(logs.count(), 0);
        // No unit is not the same as an unassigned unit: the mode menu has no selection at all
        // instead of row 0.
        QCOMPARE(mDriver->routingModeModel()->currentIndex(), -1);
        QCOMPARE(mDriver->appliedChannelIndex(), UBYTE(255));
        QVERIFY(!mDriver->sourceTrimDriver());
        mDriver->setRouteMode(0);
        mDriver->applyChanges();
        QCOMPARE(logs.lines(), QStringList {"applyChanges FX unit 255 is not valid"});
        logs.clear();
        // Units run from 0 to 7. The refused call leaves the driver with the unit it had, here
        // none.
        mDriver->SetFxUnit(8, true);
        QCOMPARE(logs.lines(), QStringList {"SetFxUnit FX unit 8 is not valid"});
        QCOMPARE(mDriver->FxUnit(), UBYTE(255));
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());

        // Given a unit, it reads its record.
        mHub->State().fxInputs[3].source = {6, 15, 0};
        // The driver slots were null without a unit. They are made once a valid unit brings a
        // source channel, here input 6 with return channel 64 + 3 = 67.
        mDriver->SetFxUnit(3, true);
        QCOMPARE(mDriver->appliedChannelIndex(), UBYTE(6));
        QCOMPARE(mDriver->fxReturnChannelIndex(), UBYTE(67));
        QVERIFY(mDriver->sourceTrimDriver());
        // Inactive, it keeps its unit.
        mDriver->SetFxUnit(5, false);
        QCOMPARE(mDriver->FxUnit(), UBYTE(3));
        QVERIFY(!mDriver->IsActive());
    }

private:
    // Builds the driver under the system lock. Records the test wants shown must be in the hub's
    // state by now, unless a later SetFxUnit() or update message has them read.
    void make(UBYTE unit)
    {
        cBrioSystemLocker lock;
        mDriver = std::make_unique<tDriver>(unit, mManager.get());
    }

    // In order of dependence: the manager is built from the hub's box info and the driver gets a
    // pointer to the manager. cleanup() takes them down the other way round.
    std::unique_ptr<cSystemTestHub> mHub;
    std::unique_ptr<cChannelManager> mManager;
    std::unique_ptr<tDriver> mDriver;
};

// Creates the application object, which the queued route updates and QTRY_COMPARE need for their
// events.
QTEST_MAIN(tst_QtFxBackPanelDriver)
#include "tst_qtfxbackpaneldriver.moc"
