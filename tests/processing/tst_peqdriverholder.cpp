/*
 * Drives a cPEQDriverHolder against a simulated console and checks that its drivers, band
 * interface, menus and meters agree. For each test, init builds a hub and a set of channels; the
 * test then makes its own holder for one channel and changes it directly, through console messages
 * or by pointing it at another channel. It reads back driver values, spied signals or log lines.
 * Tests that look for a setter's result in the mirrored console state tick the hub first, while
 * console messages reach the holder without a tick.
 */
#include "LogCapture.h"
#include "SystemTestHub.h"

#include "channels/strips/AudioChannel.h"
#include "channels/strips/FXChannel.h"
#include "channels/strips/InputChannel.h"
#include "channels/strips/MainLRChannel.h"
#include "channels/strips/MixChannel.h"
#include "drivers/PropertyCleaner.h"
#include "processing/DriverHolder.h"
#include "processing/PEQDriverHolder.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A driver's target as plain numbers, so that whole driver lists can be compared with literals in
// one QCOMPARE.
struct sDriverAddress
{
    int dest;
    int param;
    int channel;
};

sDriverAddress AddressOf(cParamDriver* driver)
{
    return {driver->Dest(), driver->Param(), driver->Channel()};
}

// Keeps the list order, because position carries meaning: index i of the gain, frequency and width
// lists is band i, while the type list is shorter and has no entry for bands 1 and 2.
QList<QList<int>> Addresses(cPEQDriverHolder::tDriverList* list)
{
    QList<QList<int>> addresses;
    for (cParamDriver* driver : list->toList()) {
        const sDriverAddress address = AddressOf(driver);
        addresses.append({address.dest, address.param, address.channel});
    }
    return addresses;
}

} // namespace

// The PEQ holder on the real protocol system with the offline responders.
class tst_PEQDriverHolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void parameterTable();
    void menusAndWidthCaptions();
    void valueConversions();
    void axesAndLimits();
    void badBandIndices();
    void flatResetsEveryBand();
    void unknownLowTypeFromTheConsole();
    void inOffBypassesTheGraph();
    void consoleReportsReachTheGraph();
    void secondInputKeepsTheDriverObjects();
    void nonAudioStripLeavesTheTarget();
    void hpfFollowsTheChannel();
    void metersFollowTheChannel();
    void builtWithoutAudioStillHasDrivers();
    void destructionAnnouncesAndDeletesOnce();
    void createOrUpdateHolder();

private:
    // The system lock is held only while the holder is built and is released before the test reads
    // it. The result lives in a local of the test, so the holder is gone before cleanup deletes
    // the channel it was given.
    std::unique_ptr<cPEQDriverHolder> MakeHolder(cChannel* channel)
    {
        cBrioSystemLocker lock;
        return std::make_unique<cPEQDriverHolder>(channel, nullptr, nullptr);
    }
    // Points an existing holder at another channel under the same lock as construction. The
    // channel may be null, which nonAudioStripLeavesTheTarget relies on.
    void Update(cPEQDriverHolder& holder, cChannel* channel)
    {
        cBrioSystemLocker lock;
        holder.UpdateDrivers(channel);
    }
    // Takes the same dest, param and channel numbers that Addresses lists, so a test can aim at
    // one driver: DEST_PEQ, 19, 1 is the gain of band 2 on mInput2.
    void FromConsole(UBYTE dest, UBYTE param, UBYTE channel, UWORD value)
    {
        cBrioMessage message = ProcessingTest::ParamMessage(dest, param, channel, 0, value);
        mHub->FromConsole(message);
    }
    // Reads the value stored in the hub's system rather than the driver's own copy, which shows
    // whether a change got past the driver. The recipient takes the channel before the parameter,
    // unlike this helper.
    ULONG Held(UBYTE dest, UBYTE param, UBYTE channel)
    {
        return mHub->System().GetRecipient(dest)->GetNVValueForParam(channel, 0, param, nullptr);
    }

    std::unique_ptr<cSystemTestHub> mHub;
    // Parent of all the channels below, so cleanup can delete them in one place. The raw pointers
    // are valid only between init and cleanup.
    QObject mChannels;
    cInputChannel* mInput1 = nullptr;
    cInputChannel* mInput2 = nullptr;
    cMixChannel* mAux1 = nullptr;
    cGroupChannel* mGroup1 = nullptr;
    cFXSendChannel* mFxSend1 = nullptr;
    cChannel* mDca1 = nullptr;
};

// QSignalSpy keeps signal arguments as QVariants, so the alias types used in the band signals are
// registered by name before a spy is created.
void tst_PEQDriverHolder::init()
{
    qRegisterMetaType<GAIN>("GAIN");
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<UBYTE>("UBYTE");
    mHub = std::make_unique<cSystemTestHub>();
    cBrioSystemLocker lock;
    // The first number is what the drivers later report as Channel(): 0 and 1 for the inputs, 88
    // for the aux, 72 for the group and 107 for the FX send. The DCA also has 0, the same as
    // mInput1.
    mInput1 = new cInputChannel(&mChannels, 0, 1);
    mInput2 = new cInputChannel(&mChannels, 1, 2);
    mAux1 = new cMixChannel(&mChannels, 88, 1);
    mGroup1 = new cGroupChannel(&mChannels, 72, 1);
    mFxSend1 = new cFXSendChannel(&mChannels, 107, 1);
    mDca1 = new cChannel(&mChannels, 0, 1, cChannel::DCA, QStringLiteral("DCA"));
}

// The channels go first, under the lock and while the hub still exists. The hub is dropped after
// the lock's scope has closed, so the locker is not alive during the hub's destruction.
void tst_PEQDriverHolder::cleanup()
{
    {
        cBrioSystemLocker lock;
        qDeleteAll(mChannels.children());
    }
    mHub.reset();
}

// Pins the parameter number behind every driver. Bands 0 and 3 take four numbers in a row (gain,
// frequency, width, type), bands 1 and 2 take three, so band 0 is 12 to 15 and band 1 is 16 to 18.
// The high-pass filter has its own destination, where the numbers start at 12 again.
void tst_PEQDriverHolder::parameterTable()
{
    auto holder = MakeHolder(mInput2);
    const int peq = DEST_PEQ;
    const int hpf = DEST_HPF_LPF;
    QCOMPARE(
        Addresses(holder->gainDrivers()), (QList<QList<int>> {{peq, 12, 1}, {peq, 16, 1}, {peq, 19, 1}, {peq, 22, 1}}));
    QCOMPARE(Addresses(holder->freqDrivers()),
        (QList<QList<int>> {{peq, 13, 1}, {peq, 17, 1}, {peq, 20, 1}, {peq, 23, 1}, {hpf, 13, 1}}));
    QCOMPARE(Addresses(holder->widthDrivers()),
        (QList<QList<int>> {{peq, 14, 1}, {peq, 18, 1}, {peq, 21, 1}, {peq, 24, 1}}));
    QCOMPARE(Addresses(holder->typeDrivers()), (QList<QList<int>> {{peq, 15, 1}, {peq, 25, 1}, {hpf, 14, 1}}));
    // The filter's frequency driver is one object reachable in two ways, as band 4 of the list and
    // through its own getter. The destruction test depends on this.
    QCOMPARE(holder->freqDrivers()->at(4), holder->hpfFreqDriver());
    const sDriverAddress hpfIn = AddressOf(holder->hpfInDriver());
    QCOMPARE(QList<int>({hpfIn.dest, hpfIn.param, hpfIn.channel}), QList<int>({hpf, 12, 1}));
    const sDriverAddress in = AddressOf(holder->InDriver());
    QCOMPARE(QList<int>({in.dest, in.param, in.channel}), QList<int>({peq, 26, 1}));
    for (cParamDriver* driver : holder->gainDrivers()->toList()) {
        QCOMPARE(driver->Mix(), UBYTE(0));
        QCOMPARE(driver->RecallChannel(), UBYTE(1));
        QVERIFY(driver->UseChannel());
        QVERIFY(!driver->FilterMix());
    }
}

// Each row is flattened to text, type and value. The type number is what the console driver holds,
// and the row's position is what currentIndex reports.
void tst_PEQDriverHolder::menusAndWidthCaptions()
{
    auto holder = MakeHolder(mInput1);
    auto items = [](cMenuModel* menu) {
        QStringList rows;
        for (int i = 0; i < menu->items()->count(); ++i) {
            iQtMenuItemInterface* item = menu->itemAt(i);
            rows << QString("%1 %2 %3").arg(item->buttonText()).arg(item->type()).arg(item->value());
        }
        return rows;
    };
    QCOMPARE(holder->inTypeModel()->modelName(), QString("InTypeModel"));
    QCOMPARE(items(holder->inTypeModel()), (QStringList {"PEQShelfHiIn 6 1", "PEQShelfMid 0 0", "PEQShelfLowIn 11 4"}));
    QCOMPARE(holder->outTypeModel()->modelName(), QString("OutTypeModel"));
    QCOMPARE(
        items(holder->outTypeModel()), (QStringList {"PEQShelfHiOut 7 2", "PEQShelfMid 0 0", "PEQShelfLowOut 10 3"}));
    // A width driver's raw value runs up to 25, so 26 captions give each raw value from 0 its own
    // entry.
    QCOMPARE(holder->widthStrings().size(), 26);
    QCOMPARE(holder->widthStrings().first(), QString("Shelf"));
    QCOMPARE(holder->widthStrings().at(11), QString("3/4"));
    QCOMPARE(holder->widthStrings().last(), QString("1/9"));
}

// Walks each band setter and getter against the raw driver value, including the ends of the
// ranges.
void tst_PEQDriverHolder::valueConversions()
{
    auto holder = MakeHolder(mInput1);
    cParamDriver* gain = holder->gainDrivers()->at(1);
    cParamDriver* width = holder->widthDrivers()->at(2);

    // Gain is the raw value minus 0x8000. Raw 0 would give -32768, but the result is held at
    // -32767, and writing -32767 goes back to raw 0 rather than 1, so the lowest setting survives
    // a round trip.
    gain->setValue(0);
    QCOMPARE(holder->GetGain(1), GAIN(-32767));
    holder->SetBandGain(1, 0);
    QCOMPARE(gain->value(), UWORD(0x8000));
    holder->SetBandGain(1, -32767);
    QCOMPARE(gain->value(), UWORD(0));
    holder->SetBandGain(1, 256 * 6);
    QCOMPARE(holder->GetGain(1), GAIN(1536));

    // Width is (raw - 1) * 0x100: raw 5 gives 0x400, and 0x1800 is written as 25. Raw 0 reads as
    // 0, the same as raw 1, instead of wrapping below zero.
    width->setValue(1);
    QCOMPARE(holder->GetWidth(2), UWORD(0));
    width->setValue(0);
    QCOMPARE(holder->GetWidth(2), UWORD(0));
    width->setValue(5);
    QCOMPARE(holder->GetWidth(2), UWORD(0x400));
    holder->SetBandWidth(2, 0x1800);
    QCOMPARE(width->value(), UWORD(25));

    // Band 3 uses entry 1 of the type list. The driver gets console number 10, which is the type
    // in row 2 of the out menu, hence index 2; GetType maps it back to LPASS.
    holder->setType(3, cPEQDriverInterface::LPASS);
    QCOMPARE(holder->typeDrivers()->at(1)->value(), UWORD(10));
    QCOMPARE(holder->GetType(3), UBYTE(cPEQDriverInterface::LPASS));
    QCOMPARE(holder->outTypeModel()->currentIndex(), 2);
    // Entry 2 of the type list belongs to band 4, whose number is passed through unmapped. Band 1
    // has no type driver and reads as 0.
    holder->typeDrivers()->at(2)->setValue(3);
    QCOMPARE(holder->GetType(4), UBYTE(3));
    QCOMPARE(holder->GetType(1), UBYTE(0));

    holder->SetBandFreq(4, 20000);
    QCOMPARE(holder->hpfFreqDriver()->value(), UWORD(20000));
    QCOMPARE(holder->GetFreq(4), UWORD(20000));
    // Bypass is the inverse of the filter's in switch, and it applies to band 4 alone: band 0
    // stays active.
    holder->hpfInDriver()->setValue(0);
    QCOMPARE(holder->GetBypassed(4), true);
    QCOMPARE(holder->GetBypassed(0), false);
}

// Fixed limits and labels that the graph and the sliders read. Band 4 has a lower top frequency
// than band 0, and getHpfFreqMax has to agree with it.
void tst_PEQDriverHolder::axesAndLimits()
{
    auto holder = MakeHolder(mInput1);
    QCOMPARE(holder->GetFreqMin(4), UWORD(10699));
    QCOMPARE(holder->GetFreqMax(0), UWORD(56622));
    QCOMPARE(holder->GetFreqMax(4), UWORD(41314));
    QCOMPARE(holder->GetMeter(0), GAIN(0));
    QCOMPARE(holder->GetFreqLabelCount(), 8);
    QCOMPARE(holder->GetFreqLabelHz(4), 1000.0f);
    QCOMPARE(holder->GetFreqLabelText(7), QString("10k"));
    QCOMPARE(holder->GetGainLineCount(), 7);
    QCOMPARE(holder->GetGainLineDb(6), -20);
    QCOMPARE(holder->GetGraphDbMin(), -20);
    QCOMPARE(holder->GetGraphHzMax(), 20000.0);
    // The raw gain limits lie 15 * 256 = 3840 either side of the centre: 32768 - 3840 = 28928 and
    // 32768 + 3840 = 36608.
    QCOMPARE(holder->getGainMin(0), 28928);
    QCOMPARE(holder->getGainMax(0), 36608);
    QCOMPARE(holder->getHpfFreqMax(), 41314);
    // Bands 0 and 3, the ones with a type driver, reach their width through a translator. Band 2
    // gives its width driver directly, and band 4 has no width, so it gives null.
    QCOMPARE(holder->getSliderWidthDriver(0), holder->lfSliderTranslator());
    QCOMPARE(holder->getSliderWidthDriver(2), holder->widthDrivers()->at(2));
    QCOMPARE(holder->getSliderWidthDriver(3), holder->hfSliderTranslator());
    QCOMPARE(holder->getSliderWidthDriver(4), nullptr);
}

// Bad or unsupported band indices must produce a log line or a zero, and must leave the drivers as
// they were.
void tst_PEQDriverHolder::badBandIndices()
{
    auto holder = MakeHolder(mInput1);
    const UWORD widthBefore = holder->widthDrivers()->at(3)->value();
    QList<UWORD> gainsBefore;
    for (cParamDriver* driver : holder->gainDrivers()->toList())
        gainsBefore << driver->value();
    LogCapture log;

    // Band 4 is a real band without gain or width, so reading either one quietly gives 0. Writing
    // them is logged, as the calls below show.
    QCOMPARE(holder->GetGain(4), GAIN(0));
    QCOMPARE(holder->GetWidth(4), UWORD(0));
    QVERIFY(log.lines().isEmpty());
    holder->SetBandGain(4, 0);
    holder->SetBandWidth(4, 0x1800);
    holder->SetBandType(1, 2);
    QCOMPARE(holder->GetType(5), UBYTE(0));
    QCOMPARE(holder->GetFreq(5), UWORD(0));
    holder->SetBandFreqRange(0, 1, 2);
    // One line for each of the last six calls, in call order, so a missing or doubled message
    // shifts the list and fails the comparison.
    QCOMPARE(log.lines(),
        (QStringList {"Index out of range 4", "Index out of range 4", "Band index invalid", "Band index out of range",
            "Index out of range 5", "Frequency range not supported"}));
    QList<UWORD> gainsAfter;
    for (cParamDriver* driver : holder->gainDrivers()->toList())
        gainsAfter << driver->value();
    QCOMPARE(gainsAfter, gainsBefore);
    QCOMPARE(holder->widthDrivers()->at(3)->value(), widthBefore);
}

// A shelf type is set first so that the reset of the type can be seen; the remaining values are
// compared with the fixed defaults.
void tst_PEQDriverHolder::flatResetsEveryBand()
{
    auto holder = MakeHolder(mInput1);
    holder->setType(0, cPEQDriverInterface::LFSHELF);
    holder->flat();
    auto values = [](cPEQDriverHolder::tDriverList* list, int count) {
        QList<int> out;
        for (int i = 0; i < count; ++i)
            out << list->at(i)->value();
        return out;
    };
    QCOMPARE(values(holder->gainDrivers(), 4), (QList<int> {0x8000, 0x8000, 0x8000, 0x8000}));
    // Only the first four frequencies are compared, which leaves the high-pass filter at index 4
    // out of the check.
    QCOMPARE(values(holder->freqDrivers(), 4), (QList<int> {18327, 26641, 42798, 52016}));
    // Raw 16 stands for a width of 15 * 0x100 = 0xF00.
    QCOMPARE(values(holder->widthDrivers(), 4), (QList<int> {16, 16, 16, 16}));
    QCOMPARE(values(holder->typeDrivers(), 2), (QList<int> {0, 0}));
    QCOMPARE(holder->GetType(0), UBYTE(cPEQDriverInterface::BELL));
    // On the next tick the values reach the mirrored state.
    mHub->Tick();
    QCOMPARE(Held(DEST_PEQ, 17, 0), ULONG(26641));
    QCOMPARE(Held(DEST_PEQ, 15, 0), ULONG(0));
}

// A console type that the low band's mapping doesn't know must not be lost: the driver keeps the
// raw number, while the graph is told type 0 and the menu shows no selection.
void tst_PEQDriverHolder::unknownLowTypeFromTheConsole()
{
    auto holder = MakeHolder(mInput1);
    // Starts from a known type with menu row 0 selected, so that the later -1 is a visible change.
    holder->setType(0, cPEQDriverInterface::LFSHELF);
    QCOMPARE(holder->inTypeModel()->currentIndex(), 0);
    QSignalSpy types(holder.get(), &cPEQDriverInterface::TypeChanged);
    LogCapture log;

    FromConsole(DEST_PEQ, 15, 0, 3);

    QCOMPARE(holder->typeDrivers()->at(0)->value(), UWORD(3));
    QCOMPARE(log.lines(), QStringList {"Unknown type for mapping 3"});
    QCOMPARE(types.count(), 1);
    QCOMPARE(types.at(0).at(0).toUInt(), 0u);
    QCOMPARE(types.at(0).at(1).value<UBYTE>(), UBYTE(0));
    QCOMPARE(holder->inTypeModel()->currentIndex(), -1);
}

// The holder's in property and the graph's full bypass are opposites driven by one switch, so
// clearing it must send each signal exactly once.
void tst_PEQDriverHolder::inOffBypassesTheGraph()
{
    auto holder = MakeHolder(mInput1);
    // Switched on before the spies exist; otherwise switching off might be no change and send
    // nothing.
    holder->setProperty("in", true);
    QCOMPARE(holder->property("in").toBool(), true);
    QSignalSpy bypassed(holder.get(), &cPEQDriverInterface::FullyBypassedChanged);
    QSignalSpy in(holder.get(), &cPEQDriverHolder::inChanged);

    holder->setProperty("in", false);
    QCOMPARE(holder->InDriver()->value(), UWORD(0));
    QCOMPARE(bypassed.count(), 1);
    QCOMPARE(bypassed.at(0).at(0).toBool(), true);
    QCOMPARE(in.count(), 1);
    QCOMPARE(holder->GetFullyBypassed(), true);
    mHub->Tick();
    QCOMPARE(Held(DEST_PEQ, 26, 0), ULONG(0));
}

// Sends one report for each kind of band value and checks that the matching signal names the right
// band and carries the converted value.
void tst_PEQDriverHolder::consoleReportsReachTheGraph()
{
    auto holder = MakeHolder(mInput2);
    // Turns the filter in before the spies are attached, so that the later 0 is a real change and
    // BypassChanged fires once.
    FromConsole(DEST_HPF_LPF, 12, 1, 1);
    QSignalSpy gains(holder.get(), &cPEQDriverInterface::GainChanged);
    QSignalSpy freqs(holder.get(), &cPEQDriverInterface::FreqChanged);
    QSignalSpy widths(holder.get(), &cPEQDriverInterface::WidthChanged);
    QSignalSpy bypass(holder.get(), &cPEQDriverInterface::BypassChanged);
    QSignalSpy types(holder.get(), &cPEQDriverInterface::TypeChanged);

    FromConsole(DEST_PEQ, 19, 1, 0x7F00);
    FromConsole(DEST_HPF_LPF, 13, 1, 12000);
    FromConsole(DEST_PEQ, 24, 1, 3);
    FromConsole(DEST_HPF_LPF, 12, 1, 0);
    FromConsole(DEST_HPF_LPF, 14, 1, 2);
    // Another channel's report reaches no band.
    FromConsole(DEST_PEQ, 19, 0, 0x7000);

    QCOMPARE(gains.count(), 1);
    QCOMPARE(gains.at(0).at(0).toUInt(), 2u);
    // 0x7F00 - 0x8000 = -0x100, which is -256. Raw width 3 further down becomes 2 * 0x100 = 0x200
    // in the same way.
    QCOMPARE(gains.at(0).at(1).value<GAIN>(), GAIN(-256));
    QCOMPARE(freqs.count(), 1);
    QCOMPARE(freqs.at(0).at(0).toUInt(), 4u);
    QCOMPARE(freqs.at(0).at(1).value<UWORD>(), UWORD(12000));
    QCOMPARE(widths.count(), 1);
    QCOMPARE(widths.at(0).at(0).toUInt(), 3u);
    QCOMPARE(widths.at(0).at(1).value<UWORD>(), UWORD(0x200));
    QCOMPARE(bypass.count(), 1);
    QCOMPARE(bypass.at(0).at(0).toUInt(), 4u);
    QCOMPARE(bypass.at(0).at(1).toBool(), true);
    QCOMPARE(types.count(), 1);
    QCOMPARE(types.at(0).at(0).toUInt(), 4u);
    QCOMPARE(types.at(0).at(1).value<UBYTE>(), UBYTE(2));
}

// Moving between channels of the same kind must retarget the drivers in place. Anything bound to a
// driver pointer then stays valid and needs no change signal.
void tst_PEQDriverHolder::secondInputKeepsTheDriverObjects()
{
    auto holder = MakeHolder(mInput1);
    cParamDriver* firstGain = holder->gainDrivers()->at(0);
    cParamDriver* hpfFreq = holder->hpfFreqDriver();
    QSignalSpy hpfFreqChanged(holder.get(), &cPEQDriverHolder::hpfFreqDriverChanged);
    QSignalSpy hpfInChanged(holder.get(), &cPEQDriverHolder::hpfInDriverChanged);
    QSignalSpy hasHpfChanged(holder.get(), &cPEQDriverHolder::hasHPFChanged);
    QSignalSpy lfChanged(holder.get(), &cPEQDriverHolder::lfSliderTranslatorChanged);
    // Stored for channel 1 while the holder still watches channel 0. After the update GetGain(0)
    // must read 0x8100 - 0x8000 = 0x100, so the held value has to be picked up on the switch.
    FromConsole(DEST_PEQ, 12, 1, 0x8100);

    Update(*holder, mInput2);

    QCOMPARE(holder->gainDrivers()->at(0), firstGain);
    QCOMPARE(holder->hpfFreqDriver(), hpfFreq);
    QCOMPARE(firstGain->Channel(), UBYTE(1));
    QCOMPARE(holder->InDriver()->Channel(), UBYTE(1));
    QCOMPARE(hpfFreq->Channel(), UBYTE(1));
    QCOMPARE(holder->GetGain(0), GAIN(0x100));
    QCOMPARE(hpfFreqChanged.count() + hpfInChanged.count() + hasHpfChanged.count() + lfChanged.count(), 0);
}

// A DCA or a null channel must be ignored completely. The DCA's number is 0, so a holder that
// followed it would show channel 0 instead of 1.
void tst_PEQDriverHolder::nonAudioStripLeavesTheTarget()
{
    auto holder = MakeHolder(mInput2);
    // QPointer turns null if the meter is deleted, so this catches a meter that was rebuilt even
    // when the target is unchanged.
    QPointer<cMeteringDriver> meter = holder->peqLMeterDriver();
    Update(*holder, mDca1);
    Update(*holder, nullptr);
    QCOMPARE(holder->gainDrivers()->at(0)->Channel(), UBYTE(1));
    QCOMPARE(holder->hpfInDriver()->Channel(), UBYTE(1));
    QVERIFY(meter);
    QCOMPARE(holder->peqLMeterDriver(), meter.data());
}

// The aux has no high-pass filter, so hasHPF flips and signals once. The filter drivers are not
// removed: they move to channel 88 with the rest.
void tst_PEQDriverHolder::hpfFollowsTheChannel()
{
    auto holder = MakeHolder(mInput1);
    QVERIFY(holder->hasHPF());
    QSignalSpy hasHpfChanged(holder.get(), &cPEQDriverHolder::hasHPFChanged);
    Update(*holder, mAux1);
    QVERIFY(!holder->hasHPF());
    QCOMPARE(hasHpfChanged.count(), 1);
    QCOMPARE(holder->hpfFreqDriver()->Channel(), UBYTE(88));
    QCOMPARE(holder->hpfInDriver()->Channel(), UBYTE(88));
}

// Unlike the parameter drivers, meters are replaced when the kind of channel changes, and their
// number depends on the channel.
void tst_PEQDriverHolder::metersFollowTheChannel()
{
    auto holder = MakeHolder(mInput1);
    QVERIFY(holder->peqLMeterDriver());
    // An input has a left meter only, so the highest meter reads the left side. For the group
    // below, with both sides present, it reads the maximum.
    QCOMPARE(holder->peqRMeterDriver(), nullptr);
    QCOMPARE(holder->peqHighestMeterDriver()->Side(), int(cMeteringDriverBase::SIDE_LEFT));
    QCOMPARE(holder->peqLMeterDriver()->MeterPoint(), int(cMeteringDriverBase::METER_POINT_PEQ));

    QSignalSpy leftChanged(holder.get(), &cPEQDriverHolder::peqLMeterDriverChanged);
    QSignalSpy rightChanged(holder.get(), &cPEQDriverHolder::peqRMeterDriverChanged);
    QPointer<cMeteringDriver> oldLeft = holder->peqLMeterDriver();
    Update(*holder, mGroup1);
    QCOMPARE(leftChanged.count(), 1);
    QCOMPARE(rightChanged.count(), 1);
    QVERIFY(!oldLeft);
    QCOMPARE(holder->peqLMeterDriver()->MeterSource(), int(cMeteringDriverBase::METER_SOURCE_GROUP));
    // The meter index counts within its source, so the group is 0 here although its drivers use
    // channel 72.
    QCOMPARE(holder->peqLMeterDriver()->Index(), 0);
    QCOMPARE(holder->peqRMeterDriver()->Side(), int(cMeteringDriverBase::SIDE_RIGHT));
    QCOMPARE(holder->peqHighestMeterDriver()->Side(), int(cMeteringDriverBase::SIDE_MAX));

    // An FX send has no PEQ: three null meters.
    Update(*holder, mFxSend1);
    QCOMPARE(holder->peqLMeterDriver(), nullptr);
    QCOMPARE(holder->peqRMeterDriver(), nullptr);
    QCOMPARE(holder->peqHighestMeterDriver(), nullptr);
    QCOMPARE(holder->gainDrivers()->at(0)->Channel(), UBYTE(107));
}

// Drivers and translators must exist even when the first channel has no audio, because users of
// the holder reach through these pointers; only the meters and the filter flag are empty.
void tst_PEQDriverHolder::builtWithoutAudioStillHasDrivers()
{
    auto holder = MakeHolder(mDca1);
    QCOMPARE(holder->gainDrivers()->count(), 4);
    QCOMPARE(holder->freqDrivers()->count(), 5);
    QCOMPARE(holder->gainDrivers()->at(0)->Channel(), UBYTE(0));
    QVERIFY(holder->hpfInDriver());
    QVERIFY(holder->lfSliderTranslator());
    QVERIFY(!holder->hasHPF());
    QCOMPARE(holder->peqLMeterDriver(), nullptr);
}

// A user of the holder must be told that each pointer is gone, and must already read null when
// told. The group is used because it has a right meter to delete as well.
void tst_PEQDriverHolder::destructionAnnouncesAndDeletesOnce()
{
    auto holder = MakeHolder(mGroup1);
    int hpfFreqDestroyed = 0;
    // The filter's frequency driver sits both in the list and in its own pointer, so the count
    // guards against deleting it through both.
    connect(holder->hpfFreqDriver(), &QObject::destroyed, this, [&hpfFreqDestroyed] { ++hpfFreqDestroyed; });
    QList<QPointer<QObject>> held;
    for (cParamDriver* driver : holder->freqDrivers()->toList())
        held << driver;
    held << holder->peqRMeterDriver() << holder->lfSliderTranslator() << holder->hpfInDriver();
    QStringList announced;
    // reset() empties the unique_ptr before it deletes, so the handlers go through this raw
    // pointer while the destructor is still running.
    cPEQDriverHolder* raw = holder.get();
    // Reads the property at the moment of the signal. This works only while the holder's own
    // destructor body runs, since after that the object no longer has the derived class's
    // meta-object.
    auto record = [&announced, raw](const char* name) {
        return [&announced, raw, name] {
            announced << QString("%1 %2").arg(name).arg(raw->property(name).value<QObject*>() ? "set" : "null");
        };
    };
    connect(raw, &cPEQDriverHolder::hpfInDriverChanged, this, record("hpfInDriver"));
    connect(raw, &cPEQDriverHolder::hpfFreqDriverChanged, this, record("hpfFreqDriver"));
    connect(raw, &cPEQDriverHolder::hfSliderTranslatorChanged, this, record("hfSliderTranslator"));
    connect(raw, &cPEQDriverHolder::lfSliderTranslatorChanged, this, record("lfSliderTranslator"));
    connect(raw, &cPEQDriverHolder::peqLMeterDriverChanged, this, record("peqLMeterDriver"));
    connect(raw, &cPEQDriverHolder::peqRMeterDriverChanged, this, record("peqRMeterDriver"));
    connect(raw, &cPEQDriverHolder::peqHighestMeterDriverChanged, this, record("peqHighestMeterDriver"));

    holder.reset();

    QCOMPARE(announced,
        (QStringList {"hpfInDriver null", "hpfFreqDriver null", "hfSliderTranslator null", "lfSliderTranslator null",
            "peqLMeterDriver null", "peqRMeterDriver null", "peqHighestMeterDriver null"}));
    QCOMPARE(hpfFreqDestroyed, 1);
    for (const QPointer<QObject>& object : held)
        QVERIFY(!object);
}

// The helper returns true when it had to create the holder and false when it only retargeted the
// one already in the cell.
void tst_PEQDriverHolder::createOrUpdateHolder()
{
    QObject owner;
    auto* cleaner = new cPropertyCleaner(&owner);
    cPEQDriverHolder* cell = nullptr;
    {
        cBrioSystemLocker lock;
        QVERIFY(CreateOrUpdateHolder(cell, mInput1, nullptr, cleaner, &owner));
    }
    QVERIFY(cell);
    QCOMPARE(cell->parent(), &owner);
    cPEQDriverHolder* first = cell;
    {
        cBrioSystemLocker lock;
        QVERIFY(!CreateOrUpdateHolder(cell, mInput2, nullptr, cleaner, &owner));
    }
    QCOMPARE(cell, first);
    QCOMPARE(cell->gainDrivers()->at(0)->Channel(), UBYTE(1));
    // Only the creation registers the cell with the cleaner; an update must not add a second entry
    // for the same pointer.
    QCOMPARE(cleaner->TrackedCount(), std::size_t(1));
    {
        cBrioSystemLocker lock;
        cleaner->Clean();
    }
    // Cleaning writes null into the caller's variable itself, so the cell must still be in scope
    // when Clean runs.
    QCOMPARE(cell, nullptr);
}

// The holder needs no GUI, so a core application is enough. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_PEQDriverHolder)
#include "tst_peqdriverholder.moc"
