/*
 * Checks driver holders by pointing them at channels and comparing each driver's address with
 * expected numbers. Each test gets a fresh hub and channel manager, builds a holder through Make,
 * then either moves it with Update or feeds it messages through FromConsole and Route. Make and
 * Update hold the system lock while they touch a holder; reading drivers and injecting messages
 * happen outside it. Messages go through the hub, and the surface options test reads back what the
 * hub's link sent.
 */
#include "LogCapture.h"
#include "SystemTestHub.h"

#include "channels/ChannelManager.h"
#include "core/protocol/BrioProtocol.h"
#include "mirror/mixing/RoutingRecipient.h"
#include "processing/InsertDriverHolder.h"
#include "processing/PreampDriverHolder.h"
#include "processing/PreampModelDriverHolder.h"
#include "processing/RoutingSettingsDriverHolder.h"
#include "processing/SurfaceOptionsDriverHolder.h"
#include "state/sockets/SocketMaps.h"
#include "support/ParamMessages.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Packs the four parts of a driver's address into one list, so a single comparison covers them. A
// null driver gives an empty list, so a missing driver fails the comparison instead of crashing
// the test.
QList<int> Address(const cParamDriverBase* driver)
{
    return driver ? QList<int> {driver->Dest(), driver->Param(), driver->Channel(), driver->Mix()} : QList<int> {};
}

// Joins each item's text and value in row order, for example "Post HPF=1", so one comparison
// covers wording, value and order.
QStringList MenuTexts(cMenuModel* menu)
{
    QStringList texts;
    for (int i = 0; i < menu->items()->count(); ++i)
        texts << QStringLiteral("%1=%2").arg(menu->itemAt(i)->buttonText()).arg(menu->itemAt(i)->value());
    return texts;
}

// The Trunx port card's report: its source sockets, those listed flagged digital.
cBrioMessage TrunxPortReport(const QList<int>& digital)
{
    // The parameter header comes first, then one block holding the source records followed by the
    // sink records.
    cBrioMessage message(kParamMessageLength + kPortMapBlockSize, Ov_MT_PARAM);
    message.Clear();
    message.mLongForm = 1;
    // The loop below reads kParamMessageLength bytes from this array, so the array must not be
    // shorter than that.
    const UBYTE header[] = {DEST_OMNIPORTMANAGER, DEST_OMNIPORTMANAGER, 12, 1, 0, 0, 0};
    for (ULONG i = 0; i < kParamMessageLength; ++i)
        message[i] = header[i];
    for (ULONG s = 0; s < kSocketMapEntries; ++s) {
        // Writes the first byte of each source record; the rest stays as Clear left it. With {6,
        // 7}, records 6 and 7 carry the digital flag and the others are just valid.
        message[kParamMessageLength + s * kSourceMapRecordSize]
            = digital.contains(int(s)) ? UBYTE(SOURCE_MAP_VALID | SOURCE_MAP_DIGITAL) : UBYTE(SOURCE_MAP_VALID);
        // Sink records start after the whole source block and have a stride of their own, so the
        // two offsets must not share one record size.
        message[kParamMessageLength + kSourceMapBlockSize + s * kSinkMapRecordSize] = SINK_MAP_VALID;
    }
    return message;
}

} // namespace

// The selected channel's routing settings, insert, preamp and preamp model holders and
// the surface options, on the program's console system with a recording link.
class tst_ChannelHolders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The hub has to exist first, because the channel manager is built from its system's box
        // info.
        mHub = std::make_unique<cSystemTestHub>();
        mChannels = std::make_unique<cChannelManager>(mHub->System().BoxInfo(), nullptr);
    }
    void cleanup()
    {
        // The reverse order of init: the manager goes while the system it was built on is still
        // there.
        mChannels.reset();
        mHub.reset();
    }

    // One holder is moved from channel 74 to 90 to 5, so each step also shows what is kept or
    // replaced from the step before.
    void routingSettingsByKindOfChannel()
    {
        auto holder = Make<cRoutingSettingsDriverHolder>(Channel(74));
        QCOMPARE(holder->sourceMenuModel(), nullptr);
        QCOMPARE(holder->sourceMenuDriver(), nullptr);
        QVERIFY(holder->allOnDriver() && holder->allOffDriver());
        QCOMPARE(holder->allPreDriver(), nullptr);
        // The mix lies 72 below the channel index: 74 gives 2 here, and 90 gives 18 after the next
        // update.
        QCOMPARE(static_cast<cQtAllOnOffDriver*>(holder->allOnDriver())->Mix(), UBYTE(2));

        Update(*holder, Channel(90));
        QCOMPARE(holder->sourceMenuModel(), holder->MixMenu());
        // For this kind of channel the source setting belongs to the channel itself, so 90 appears
        // in the address.
        QCOMPARE(Address(holder->sourceMenuDriver()), (QList<int> {DEST_MIXER, 18, 90, 0}));
        QVERIFY(holder->allPreDriver() && holder->allPostDriver());
        QCOMPARE(static_cast<cQtAllOnOffDriver*>(holder->allPostDriver())->Mix(), UBYTE(18));

        // An input offers the global direct output source; the all drivers stay on the aux.
        Update(*holder, Channel(5));
        QCOMPARE(holder->sourceMenuModel(), holder->InputMenu());
        // The channel part is 0 although the holder follows channel 5: the setting is shared by
        // the inputs. The mute group setting below is addressed the same way.
        QCOMPARE(Address(holder->sourceMenuDriver()), (QList<int> {DEST_MIXER, 19, 0, 0}));
        QCOMPARE(static_cast<cQtAllOnOffDriver*>(holder->allOffDriver())->Mix(), UBYTE(18));
        QCOMPARE(Address(holder->directOutFollowMuteGroupMuteDriver()), (QList<int> {DEST_MIXER, 24, 0, 0}));

        QCOMPARE(holder->InputMenu()->modelName(), QStringLiteral("Direct Out Source"));
        QCOMPARE(MenuTexts(holder->InputMenu()),
            (QStringList {"Post Preamp=0", "Post HPF=1", "Post Gate=2", "Post Insert Return=3", "Post PEQ=4",
                "Post Compressor=5", "Post Delay=6"}));
        QCOMPARE(holder->MixMenu()->modelName(), QStringLiteral("Channel Source"));
        // Values do not follow the rows: the last row carries 3 and the one before it 4. Code that
        // takes a row number for the value would pick the wrong source.
        QCOMPARE(MenuTexts(holder->MixMenu()),
            (QStringList {"Post Preamp=0", "Post PEQ=2", "Post Compressor=4", "Post Delay/AMM=3"}));
    }

    // The drivers are moved to the new channel rather than made anew, so pointers held by a view
    // stay valid and no change signal is due.
    void insertFollowsTheChannel()
    {
        auto holder = Make<cInsertDriverHolder>(Channel(3));
        cQtInsertDriver* insert = holder->insertDriver();
        cParamDriver* in = holder->insertInDriver();
        QCOMPARE(Address(in), (QList<int> {DEST_INSERT, 12, 3, 0}));
        QSignalSpy inChanged(holder.get(), &cInsertDriverHolder::insertInDriverChanged);
        Update(*holder, Channel(90));
        // A DCA is not an audio channel, so this update must leave the drivers where the previous
        // one put them, on channel 90.
        Update(*holder, mChannels->dcaChannels()->at(0));
        QCOMPARE(holder->insertDriver(), insert);
        QCOMPARE(insert->Channel(), UBYTE(90));
        QCOMPARE(holder->insertInDriver(), in);
        QCOMPARE(in->Channel(), UBYTE(90));
        QCOMPARE(inChanged.count(), 0);
        QSignalSpy gone(holder.get(), &cInsertDriverHolder::insertDriverChanged);
        // Destroying the holder announces the insert driver once more, so that a view can let go
        // of it. The spy keeps its count after the holder is gone.
        holder.reset();
        QCOMPARE(gone.count(), 1);
    }

    // The editor is made on its first read, for the channel followed by then.
    void insertEditorMadeOnFirstRead()
    {
        auto holder = Make<cInsertDriverHolder>(Channel(3));
        // Looks for the child object instead of calling insertDriver(), since that call would
        // itself make the editor.
        QVERIFY(!holder->findChild<cQtInsertDriver*>());
        Update(*holder, Channel(7));
        QVERIFY(!holder->findChild<cQtInsertDriver*>());
        cQtInsertDriver* insert = holder->insertDriver();
        QVERIFY(insert);
        // The channel is 7 and not 3: the update came before the first read, so the editor must
        // start from the latest channel, not from the one given at construction.
        QCOMPARE(insert->Channel(), UBYTE(7));
        QCOMPARE(holder->findChild<cQtInsertDriver*>(), insert);
        // A holder that never followed an audio channel has none to make.
        auto none = Make<cInsertDriverHolder>(mChannels->dcaChannels()->at(0));
        QVERIFY(!none->insertDriver());
    }

    // Starts on a mono input, passes two strips without a preamp and ends on a stereo mix,
    // checking at each stop which drivers moved and which meters exist.
    void preampDriversAndMeters()
    {
        auto holder = Make<cPreampDriverHolder>(Channel(4));
        QCOMPARE(Address(holder->delayDriver()), (QList<int> {DEST_DELAY, 13, 4, 0}));
        QCOMPARE(Address(holder->delayInDriver()), (QList<int> {DEST_DELAY, 12, 4, 0}));
        QCOMPARE(Address(holder->polDriver()), (QList<int> {DEST_PREAMP, 16, 4, 0}));
        QCOMPARE(Address(holder->trimDriver()), (QList<int> {DEST_PREAMP, 15, 4, 0}));
        QCOMPARE(Address(holder->stereoModeDriver()), (QList<int> {DEST_PREAMP, 17, 4, 0}));
        QCOMPARE(Address(holder->stereoWidthDriver()), (QList<int> {DEST_PREAMP, 18, 4, 0}));
        // A mono input: no right meter, the highest reads the left side.
        QCOMPARE(holder->preampRMeterDriver(), nullptr);
        QCOMPARE(holder->preampHighestMeterDriver()->Side(), int(cMeteringDriverBase::SIDE_LEFT));
        QCOMPARE(holder->preampLMeterDriver()->MeterPoint(), int(cMeteringDriverBase::METER_POINT_PREAMP));
        cParamDriver* trim = holder->trimDriver();

        // FX strips have no preamp: nothing moves.
        Update(*holder, Channel(64));
        // Both updates must be ignored, by the trim driver and by the nested source holder alike;
        // each still refers to channel 4 afterwards.
        Update(*holder, Channel(107));
        QCOMPARE(trim->Channel(), UBYTE(4));
        QCOMPARE(holder->preampControls()->LeftRoutingDriver()->Destination().index, UWORD(4));

        // A stereo mix: both meters, the highest of the two.
        Update(*holder, Channel(104));
        // The same object as before, now on channel 104. A new driver here would leave earlier
        // users with a dangling pointer.
        QCOMPARE(holder->trimDriver(), trim);
        QCOMPARE(trim->Channel(), UBYTE(104));
        QVERIFY(holder->preampRMeterDriver());
        QCOMPARE(holder->preampHighestMeterDriver()->Side(), int(cMeteringDriverBase::SIDE_MAX));
        // Unlike the trim driver, the stereo mode driver does not follow to the mix; it stays on
        // input 4.
        QCOMPARE(holder->stereoModeDriver()->Channel(), UBYTE(4));
    }

    // The socket feeding the channel decides what its preamp panel offers.
    void channelSourceFollowsTheSocket()
    {
        auto holder = Make<cPreampDriverHolder>(Channel(7));
        cChannelSourceDriverHolder* source = holder->preampControls();
        QSignalSpy updated(source, &cChannelSourceDriverHolder::updateSourceSignal);

        // Feeds channel 7 from USB socket 5, counted from zero.
        Route(5, ROUTING_TYPE_SOURCE_USB, 7);
        QCOMPARE(source->sourceType(), UBYTE(ROUTING_TYPE_SOURCE_USB));
        QCOMPARE(source->sourceIndex(), UWORD(5));
        QVERIFY(!source->showPreampControls());
        QVERIFY(!source->showSrcBypass());
        // The bypass is addressed per pair of sockets: index 5 becomes 4 here, and 7 becomes 6
        // further down. The last number, 3, is the source type, the same one the USB row of
        // sourceTexts uses.
        QCOMPARE(Address(source->digitalSrcBypassDriver()), (QList<int> {DEST_DIGITALSOCKET, 14, 4, 3}));

        Route(7, ROUTING_TYPE_SOURCE_TRUNX, 7);
        // Routing alone does not show the bypass for this source type. It appears once the port
        // report flags the socket as digital.
        QVERIFY(!source->showSrcBypass());
        cBrioMessage report = TrunxPortReport({6, 7});
        mHub->FromConsole(report);
        // Keeps running the event loop until the report has taken effect, or fails after the
        // timeout.
        QTRY_VERIFY(source->showSrcBypass());
        QVERIFY(!source->showPreampControls());
        QCOMPARE(Address(source->digitalSrcBypassDriver()), (QList<int> {DEST_DIGITALSOCKET, 14, 6, 2}));

        Route(0, ROUTING_TYPE_SOURCE_LOCAL, 7);
        QVERIFY(source->showPreampControls());
        QVERIFY(!source->showSrcBypass());
        // A lower bound: each of the three routes should cause at least one update, and further
        // ones, such as for the port report, are allowed.
        QVERIFY(updated.count() >= 3);
        QCOMPARE(static_cast<cQtRoutedParamDriver*>(source->gainDriver())->Param(), UBYTE(12));
        QCOMPARE(static_cast<cQtRoutedParamDriver*>(source->phantomPwrDriver())->Param(), UBYTE(13));
    }

    // Socket indices count from zero and texts from one: index 4 reads "5" in mono and "5/6" in
    // stereo, where the pair takes the next socket too. A signal generator has no socket number,
    // so its text is empty.
    void sourceTexts_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("stereo");
        QTest::addColumn<QString>("text");
        QTest::newRow("I/O port 4, stereo") << 4 << 4 << true << "5/6";
        QTest::newRow("I/O port 4, mono") << 4 << 4 << false << "5";
        QTest::newRow("USB 0") << 0 << 3 << false << "1";
        QTest::newRow("local 2, stereo") << 2 << 1 << true << "3/4";
        QTest::newRow("local 2, mono") << 2 << 1 << false << "3";
        QTest::newRow("signal generator") << 0 << 19 << false << "";
    }
    void sourceTexts()
    {
        QFETCH(int, index);
        QFETCH(int, type);
        QFETCH(bool, stereo);
        QFETCH(QString, text);
        cChannelSourceDriverHolder source(nullptr);
        QCOMPARE(source.stringFromSocketIndex(UWORD(index), UWORD(type), stereo), text);
    }

    void routingTypeTexts()
    {
        cChannelSourceDriverHolder source(nullptr);
        QCOMPARE(source.indexVisibleForRoutingType(4), true);
        QCOMPARE(source.indexVisibleForRoutingType(19), false);
        QCOMPARE(source.stringFromUIChannelType(0), QStringLiteral("Input"));
        QCOMPARE(source.stringFromUIChannelType(6), QStringLiteral("Mix Ext In"));
        // Type 6 has a name while type 3 has none, so the known types are not one unbroken range
        // and an unknown one gives an empty string.
        QCOMPARE(source.stringFromUIChannelType(3), QString());
        QVERIFY(!source.shortRoutingNameForRoutingType(3).isEmpty());
        // Capture starts after the calls with known types, so the comparison below sees just the
        // line that type 47 causes.
        LogCapture log;
        QCOMPARE(source.shortRoutingNameForRoutingType(47), QString());
        QCOMPARE(log.lines(), QStringList {QStringLiteral("shortRoutingNameForRoutingType Unexpected Type")});
    }

    // Six types exist, 0 to 5. Types 6 and 200 check the first value past the end and one far
    // beyond it; both must give empty texts rather than read outside the table.
    void preampModelTextsAndMode_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("0") << 0 << "Pentode" << "COMPRESSION";
        QTest::newRow("4") << 4 << "Pentode Triode" << "BIAS";
        QTest::newRow("5") << 5 << "High Drive" << "DRIVE";
        QTest::newRow("6") << 6 << "" << "";
        QTest::newRow("200") << 200 << "" << "";
    }
    void preampModelTextsAndMode()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        auto holder = Make<cPreampModelDriverHolder>(Channel(2));
        QSignalSpy typeText(holder.get(), &cPreampModelDriverHolder::valvetoneTypeStringChanged);
        FromConsole(DEST_PREMODEL, 21, 2, 0, UWORD(type));
        QCOMPARE(holder->valvetoneTypeString(), name);
        QCOMPARE(holder->fineAdjString(), caption);
        QCOMPARE(holder->valvetoneTypeStringCount(), 6);
        // Allows no signal for a type that leaves the text as it was, but not several signals for
        // one message.
        QVERIFY(typeText.count() <= 1);
    }

    // Follows input 2, then tries to move the holder to channels 64 and 90, which must leave its
    // drivers alone.
    void preampModelFollowsInputsOnly()
    {
        auto holder = Make<cPreampModelDriverHolder>(Channel(2));
        QCOMPARE(Address(holder->valvetoneValveDriveDriver()), (QList<int> {DEST_PREMODEL, 22, 2, 0}));
        QCOMPARE(holder->valvetoneValveTrimDriver()->min(), 26624);
        QCOMPARE(holder->valvetoneValveTrimDriver()->max(), 35840);
        QCOMPARE(holder->meterDriver()->MeterPoint(), int(cMeteringDriverBase::METER_POINT_PREAMP_MODEL));
        QCOMPARE(holder->meterDriver()->Side(), int(cMeteringDriverBase::SIDE_LEFT));
        QSignalSpy shown(holder.get(), &cPreampModelDriverHolder::showValvetoneValveChanged);
        QVERIFY(!holder->showValvetoneValve());
        // The mode value decides whether the valve is shown: 2 shows it and 1 hides it again. That
        // makes two changes, hence two signals.
        FromConsole(DEST_PREMODEL, 13, 2, 0, 2);
        QVERIFY(holder->showValvetoneValve());
        FromConsole(DEST_PREMODEL, 13, 2, 0, 1);
        QVERIFY(!holder->showValvetoneValve());
        QCOMPARE(shown.count(), 2);

        cParamDriver* mode = holder->modeDriver();
        Update(*holder, Channel(64));
        Update(*holder, Channel(90));
        QCOMPARE(holder->modeDriver(), mode);
        // Still channel 2 after both updates, and still the same driver object.
        QCOMPARE(mode->Channel(), UBYTE(2));
        QSignalSpy gone(holder.get(), &cPreampModelDriverHolder::meterDriverChanged);
        // The destructor announces the meter once, as the insert holder does for its driver.
        holder.reset();
        QCOMPARE(gone.count(), 1);
    }

    void surfaceOptionsTable()
    {
        cSurfaceOptionsDriverHolder* holder = nullptr;
        {
            // The inner scope ends the lock once the holder is built, so the values are set and
            // the hub ticks without the test holding it.
            cBrioSystemLocker lock;
            holder = new cSurfaceOptionsDriverHolder(nullptr);
        }
        holder->barBalance()->setValue(1.0f);
        holder->ledBrightness()->setValue(0.0f);
        // Both values were set before this tick, and the list read below holds one message for
        // each of them.
        mHub->Tick();
        const QList<QByteArray> sent = mHub->link.Sent();
        QCOMPARE(sent.size(), 2);
        // Byte 2 tells the settings apart: 16 for the bar balance, 13 for the LED brightness. The
        // messages leave in the order the values were set.
        QCOMPARE(UBYTE(sent.at(0).at(2)), UBYTE(16));
        QCOMPARE(UBYTE(sent.at(1).at(2)), UBYTE(13));
        delete holder;
    }

private:
    cChannel* Channel(int index) const { return mChannels->GetAudioChannel(index); }
    // Builds the holder under the system lock, which ends on return, so the test then uses and
    // destroys the holder unlocked.
    template <class tHolder> std::unique_ptr<tHolder> Make(cChannel* channel)
    {
        cBrioSystemLocker lock;
        return std::make_unique<tHolder>(channel, mChannels.get(), nullptr);
    }
    // Moves a holder to another channel under the same lock as Make. Tests go through here instead
    // of calling UpdateDrivers themselves.
    template <class tHolder> void Update(tHolder& holder, cChannel* channel)
    {
        cBrioSystemLocker lock;
        holder.UpdateDrivers(channel);
    }
    // Delivers a parameter change as if the console had sent it. The caller does not hold the
    // lock.
    void FromConsole(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
    {
        cBrioMessage message = ProcessingTest::ParamMessage(dest, param, channel, mix, value);
        mHub->FromConsole(message);
    }
    // Sends a routing change that connects a source socket to a channel's source input. The value
    // packs the sink into one word: the channel in the low byte, the sink type in the high byte.
    void Route(UBYTE srcIndex, UBYTE srcType, UBYTE channel)
    {
        FromConsole(DEST_ROUTER, cRoutingRecipient::PARAM_ROUTER_ROUTE, srcIndex, srcType,
            UWORD(channel | (ROUTING_TYPE_SINK_CH_SOURCE << 8)));
        // Lets queued updates reach the holders, so a test can check them right after the call.
        QCoreApplication::processEvents();
    }

    // Declared before the manager, so it is destroyed after it even where cleanup() has not run.
    std::unique_ptr<cSystemTestHub> mHub;
    std::unique_ptr<cChannelManager> mChannels;
};

QTEST_GUILESS_MAIN(tst_ChannelHolders)
#include "tst_channelholders.moc"
