/*
 * Runs the EQ graph's back end without a QML scene and reads back its paths, labels, axis and
 * bands. Values travel two ways: a driver signal is stored in the band with that index, and a drag
 * or pinch goes out through the back end into the driver's mSent list. A value that came from the
 * driver must not be sent back to it. Changed paths are announced only at InternalActionTick(),
 * which the tests call themselves.
 */
#include "LogCapture.h"
#include "PEQTestDriver.h"

#include "processing/graphs/PEQQmlBackEnd.h"
#include "processing/graphs/PEQQmlBands.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

int LinesIn(const QString& path)
{
    return int(path.count(QStringLiteral("M ")));
}

// A graph of `bands` parametric bands at W x 325, started as a page starts it.
struct sGraph
{
    cPEQQmlBackEnd backEnd;
    std::vector<std::unique_ptr<cPEQQmlBand>> bands;

    explicit sGraph(int count, int width = 600)
    {
        QQmlListProperty<cPEQQmlBandBase> list = backEnd.bandList();
        for (int i = 0; i < count; ++i) {
            bands.push_back(std::make_unique<cPEQQmlBand>());
            list.append(&list, bands.back().get());
        }
        // The size is set first and taken up once size changes are allowed, the order that
        // sizeRules() checks with a held-back width.
        backEnd.setSize(QSizeF(width, 325));
        backEnd.setAllowSizeChanges(true);
    }
    void Start() { backEnd.setQMLPEQObjectAndStart(&backEnd); }
};

} // namespace

// The EQ graph's back end: grid, labels, the driver both ways and its bad input.
class tst_PEQQmlBackEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gridWithoutADriver()
    {
        // With no driver the axis runs from -20 to +20 dB, so one dB takes 325 / 40 = 8.125
        // pixels. Zero dB lies 20 * 8.125 = 162.5 pixels down, which gives pixel 163 for the label
        // and zeroYPos(), and a line through that pixel's centre at 163.5.
        sGraph graph(0);
        graph.Start();
        cPEQQmlBackEnd& backEnd = graph.backEnd;
        QCOMPARE(backEnd.svgPathDataScaleZero(), QStringLiteral("M 0,163.5 L 600,163.5 "));
        QCOMPARE(LinesIn(backEnd.svgPathDataScaleMajor()), 3);
        // 24 frequencies and the four dB lines 12, 6, -6, -12.
        QCOMPARE(LinesIn(backEnd.svgPathDataScaleMinor()), 28);
        QVERIFY(backEnd.svgPathDataScaleMinor().startsWith(QStringLiteral("M 0.5,0 L 0.5,325 ")));
        QVERIFY(backEnd.svgPathDataScaleMinor().contains(QStringLiteral("M 0,66 L 600,66 ")));
        QVERIFY(!backEnd.svgPathDataScaleMinor().contains(QStringLiteral("M 600.5,")));
        QStringList texts;
        QList<QPointF> positions;
        for (cPEQScaleText* text : backEnd.scaleTextList()->toList()) {
            texts << text->scaleText();
            positions << text->position();
        }
        // Eight frequency labels come first, then five dB labels from top to bottom, without minus
        // signs. Index 10 is therefore the 0 dB label and index 4 is "1k", placed on the bottom
        // edge.
        QCOMPARE(texts, QStringList({"50", "100", "200", "500", "1k", "2k", "5k", "10k", "12", "6", "0", "6", "12"}));
        QCOMPARE(positions.at(10), QPointF(0, 163));
        QCOMPARE(positions.at(4).y(), 325.0);
        QCOMPARE(backEnd.zeroYPos(), 163.0);
    }

    void pathSignalsWaitForTheTick()
    {
        sGraph graph(1);
        QStringList order;
        int index = 0;
        for (auto signal :
            {&cPEQQmlBackEnd::svgPathDataScaleMajorChanged, &cPEQQmlBackEnd::svgPathDataScaleMinorChanged,
                &cPEQQmlBackEnd::svgPathDataScaleZeroChanged, &cPEQQmlBackEnd::zeroYPosChanged}) {
            connect(&graph.backEnd, signal, this, [&order, index] { order << QString::number(index); });
            ++index;
        }
        graph.Start();
        // Starting and moving the margin must stay silent until the tick. That tick emits each
        // signal once, in the order listed above, and the second tick finds nothing new to tell.
        graph.backEnd.setYScaleMargin(30);
        QVERIFY(order.isEmpty());
        graph.backEnd.InternalActionTick();
        QCOMPARE(order, QStringList({"0", "1", "2", "3"}));
        graph.backEnd.InternalActionTick();
        QCOMPARE(order.size(), 4);
        // Lines left of the margin go; the dB lines start at it.
        QVERIFY(graph.backEnd.svgPathDataScaleMinor().contains(QStringLiteral("M 30,66 L 600,66 ")));
        QVERIFY(!graph.backEnd.svgPathDataScaleMinor().contains(QStringLiteral("M 0.5,0")));
    }

    void driverValuesReachTheBands()
    {
        sGraph graph(3);
        cPEQTestDriver driver(3);
        // Gain counts 256 steps per dB, so -768 is -3 dB. The values are in place before
        // setDriver(), which has to copy them into the bands itself, as no driver signal precedes
        // the checks.
        driver.mBands[1] = {GAIN(-768), 30000, 0x0400, 12000, 50000, 2, true};
        driver.mFullyBypassed = true;
        graph.backEnd.setDriver(&driver);
        const cPEQQmlBand& band = *graph.bands[1];
        QCOMPARE(band.Gain(), GAIN(-768));
        QCOMPARE(band.Frequency(), UWORD(30000));
        QCOMPARE(band.Width(), UWORD(0x0400));
        QCOMPARE(band.FrequencyRangeMinCode(), UWORD(12000));
        QCOMPARE(band.type(), 2);
        QVERIFY(band.bypassed());
        QVERIFY(graph.backEnd.IsFullyBypassed());
        QVERIFY(graph.backEnd.IsGeometryDirty());

        // A band's FreqChanged stands for a user edit. If it fired for a value from the driver,
        // that value would go straight back and mSent would not be empty.
        QSignalSpy freq(graph.bands[0].get(), &cPEQQmlBandBase::FreqChanged);
        Q_EMIT driver.GainChanged(0, GAIN(512));
        Q_EMIT driver.FreqChanged(0, 20000);
        QCOMPARE(graph.bands[0]->Gain(), GAIN(512));
        QCOMPARE(graph.bands[0]->Frequency(), UWORD(20000));
        QCOMPARE(freq.count(), 0);
        QVERIFY(driver.mSent.isEmpty());
    }

    void draggingSendsToTheDriver()
    {
        sGraph graph(6);
        cPEQTestDriver driver(6);
        graph.backEnd.setDriver(&driver);
        graph.Start();
        graph.bands[2]->setDragPos(300, 100);
        QCOMPARE(driver.mSent.size(), 2);
        QCOMPARE(driver.mSent[0].what, 'f');
        QCOMPARE(driver.mSent[0].band, 2u);
        QCOMPARE(driver.mSent[0].value, int(graph.backEnd.PixelXToFreq(300)));
        QCOMPARE(driver.mSent[1].what, 'g');
        QCOMPARE(driver.mSent[1].band, 2u);
        QCOMPARE(driver.mSent[1].value, int(graph.backEnd.PixelYToGain(100)));
        // The pinch is given to the graph and not to a band, so it acts on the selected band 4,
        // although band 2 was dragged last.
        graph.bands[4]->setBandSelected(true);
        graph.backEnd.setPinchDelta(5);
        QCOMPARE(driver.mSent.size(), 3);
        QCOMPARE(driver.mSent[2].what, 'w');
        QCOMPARE(driver.mSent[2].band, 4u);
    }

    void badBandIndices()
    {
        sGraph graph(6);
        cPEQTestDriver driver(6);
        graph.backEnd.setDriver(&driver);
        LogCapture log;
        // Six bands make 0 to 5 valid, so 6 is the first index past the end.
        Q_EMIT driver.GainChanged(7, GAIN(512));
        Q_EMIT driver.MeterChanged(6, GAIN(512));
        QCOMPARE(log.count("Band index out of range 7"), 1);
        QCOMPARE(log.count("Band index out of range 6"), 1);
        Q_EMIT driver.WidthChanged(9, 0);
        Q_EMIT driver.BypassChanged(9, true);
        Q_EMIT driver.FreqRangeChanged(9, 0, 1);
        QCOMPARE(log.count(), 5);
        Q_EMIT driver.FreqChanged(9, 100);
        Q_EMIT driver.TypeChanged(9, 1);
        QCOMPARE(log.count(), 5);
        // The getters answer a bad index, negative ones included, with zero and one message each:
        // 5 from the signals above plus 3 here make 8.
        QCOMPARE(graph.backEnd.GetBandGain(6), GAIN(0));
        QCOMPARE(graph.backEnd.GetBandFreq(-1), UWORD(0));
        QCOMPARE(graph.backEnd.GetBandType(99), UBYTE(0));
        QCOMPARE(log.count("Band index out of range"), 8);
        graph.backEnd.BandFreqChanged(8);
        QCOMPARE(driver.mSent.size(), 1);
        QCOMPARE(driver.mSent[0].value, 0);
        for (const auto& band : graph.bands)
            QCOMPARE(band->Gain(), GAIN(0));
    }

    void driverWithoutBandsStillGivesTheRanges()
    {
        sGraph graph(0);
        cPEQTestDriver driver(0);
        // The range belongs to the driver and not to its bands: -10 to 10 spans 20 dB, so a dB
        // takes 16.25 pixels.
        driver.mDbMin = -10;
        driver.mDbMax = 10;
        graph.backEnd.setDriver(&driver);
        QCOMPARE(graph.backEnd.Axis().pixelsPerDb, 325.0 / 20);
        QCOMPARE(graph.backEnd.Axis().gainMax, std::int8_t(10));
    }

    void equalGainLimitsAreRefused()
    {
        sGraph graph(1);
        cPEQTestDriver driver(1);
        // The height is divided by the span, and 6 - 6 is zero. The range is therefore refused and
        // the axis keeps -20 to +20 dB, which leaves the zero line where it is without a driver.
        driver.mDbMin = 6;
        driver.mDbMax = 6;
        LogCapture log;
        graph.backEnd.setDriver(&driver);
        QCOMPARE(log.count("graph gain range 6 .. 6 dB refused"), 1);
        QCOMPARE(graph.backEnd.Axis().pixelsPerDb, 8.125);
        QCOMPARE(graph.backEnd.Axis().gainMax, std::int8_t(20));
        graph.Start();
        QCOMPARE(graph.backEnd.svgPathDataScaleZero(), QStringLiteral("M 0,163.5 L 600,163.5 "));
    }

    void driverChangesAreTold()
    {
        sGraph graph(1);
        auto driver = std::make_unique<cPEQTestDriver>(1);
        QSignalSpy changed(&graph.backEnd, &cPEQQmlBackEnd::driverChanged);
        graph.backEnd.setDriver(driver.get());
        graph.backEnd.setDriver(driver.get());
        QCOMPARE(changed.count(), 1);
        graph.backEnd.setDriver(nullptr);
        QCOMPARE(changed.count(), 2);
        // The driver is still alive but detached, so its signal must no longer reach the band.
        Q_EMIT driver->GainChanged(0, GAIN(300));
        QCOMPARE(graph.bands[0]->Gain(), GAIN(0));
        // A driver that goes away leaves none behind.
        graph.backEnd.setDriver(driver.get());
        driver.reset();
        QVERIFY(!graph.backEnd.driver());
    }

    void sizeRules()
    {
        sGraph graph(1);
        graph.Start();
        QCOMPARE(graph.bands[0]->PixelWidth(), 600);
        graph.bands[0]->ClearDirty();
        graph.backEnd.setAllowSizeChanges(false);
        // The item narrows to 300 while the axis holds 600; allowing changes again applies the
        // waiting width to the axis and the bands.
        graph.backEnd.setWidth(300);
        QCOMPARE(graph.backEnd.Axis().width, 600);
        graph.backEnd.setAllowSizeChanges(true);
        QCOMPARE(graph.backEnd.Axis().width, 300);
        QCOMPARE(graph.bands[0]->PixelWidth(), 300);
        QVERIFY(graph.bands[0]->IsDirty());
        graph.backEnd.setHeight(0);
        QCOMPARE(graph.backEnd.Axis().height, 325);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated moc code has to be included below
// it, or the program does not link.
QTEST_MAIN(tst_PEQQmlBackEnd)
#include "tst_peqqmlbackend.moc"
