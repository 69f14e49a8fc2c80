/*
 * Tries the bands of the EQ graphs in small graphs whose back end converts between pixels and
 * values. A drag or pinch converts its movement, limits the result to the band's range, stores it
 * and emits a change signal. The plain setters store a value and mark the band dirty without
 * emitting, which keeps driver updates apart from user edits. Curves are read after a call to
 * UpdateSPlaneCalculation(). The graph holds a plain pointer, so each test declares the band first
 * and the graph is destroyed before it.
 */
#include "LogCapture.h"

#include "core/protocol/Conversions.h"
#include "processing/graphs/PEQQmlBackEnd.h"
#include "processing/graphs/PEQQmlBands.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A 600 x 325 graph of -20 .. +20 dB holding the band.
struct sBandGraph
{
    cPEQQmlBackEnd backEnd;

    explicit sBandGraph(cPEQQmlBandBase* band)
    {
        // The band joins the list before the size is applied, so it is there to receive its pixel
        // width, without which it has no curve.
        QQmlListProperty<cPEQQmlBandBase> list = backEnd.bandList();
        list.append(&list, band);
        backEnd.setSize(QSizeF(600, 325));
        backEnd.setAllowSizeChanges(true);
    }
};

} // namespace

// The bands of the EQ graphs: what dragging and pinching change and send, their
// ranges, and their curves.
class tst_PEQQmlBands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults()
    {
        cPEQQmlBand band;
        QCOMPARE(band.GetType(), UBYTE(cPEQQmlBand::BELL));
        QCOMPARE(band.Frequency(), UWORD(10699));
        QCOMPARE(band.FrequencyRangeMaxCode(), UWORD(56622));
        QCOMPARE(band.gainRangeMax(), 15.0);
        QCOMPARE(band.bandLineColor(), QColor(0, 255, 0));
        // An 8-bit alpha of 127 widens to 16 bits by repeating its byte, which gives 0x7f7f, about
        // half opaque.
        QCOMPARE(band.bandFillColor().rgba64().alpha(), quint16(0x7f7f));
        QCOMPARE(band.DrawnLineWidth(), 2.0f);
        QCOMPARE(band.GetGraphDragPoint(), QPointF(0, 0));
        QCOMPARE(cHPFQmlBand().GetType(), UBYTE(cHPFQmlBand::HPF_BUTTERWORTH_12_DB));
        QCOMPARE(cDynEqBand().GetType(), UBYTE(cDynEqBand::PEQ_ALLPASS_BPF));
    }

    void highPassTypeDragsOnlyInFrequency()
    {
        cPEQQmlBand band;
        sBandGraph graph(&band);
        band.SetType(cPEQQmlBand::HPASS);
        QSignalSpy gainSent(&band, &cPEQQmlBandBase::GainChanged);
        // With 8.125 pixels per dB and zero at 162.5, y = 10 asks for about +18.8 dB and y = 250
        // for about -10.8 dB. This type ignores both, yet GainChanged goes out at each drag with
        // the gain still 0.
        band.setDragPos(300, 10);
        QCOMPARE(band.Frequency(), graph.backEnd.PixelXToFreq(300));
        QCOMPARE(band.Gain(), GAIN(0));
        band.setDragPos(300, 250);
        QCOMPARE(band.Gain(), GAIN(0));
        QCOMPARE(band.Frequency(), graph.backEnd.PixelXToFreq(300));
        QCOMPARE(gainSent.count(), 2);
    }

    void bellStopsAtItsRanges()
    {
        cPEQQmlBand band;
        sBandGraph graph(&band);
        // Beyond the top left corner the gain stops at 15 * 256 = 3840 and the frequency at 10699,
        // the code a new band also starts with.
        band.setDragPos(-40, -50);
        QCOMPARE(band.Gain(), GAIN(3840));
        QCOMPARE(band.Frequency(), UWORD(10699));
        band.setDragPos(5000, 5000);
        QCOMPARE(band.Gain(), GAIN(-3840));
        // One below the range's maximum code of 56622, which a drag does not reach.
        QCOMPARE(band.Frequency(), UWORD(56621));
        band.setDragPos(300, 163);
        QCOMPARE(band.Gain(), graph.backEnd.PixelYToGain(163));
        QVERIFY(band.IsDirty());
    }

    void onlyTheUserEmitsEdits()
    {
        cPEQQmlBand band;
        sBandGraph graph(&band);
        QSignalSpy freq(&band, &cPEQQmlBandBase::FreqChanged);
        QSignalSpy gain(&band, &cPEQQmlBandBase::GainChanged);
        QSignalSpy width(&band, &cPEQQmlBandBase::WidthChanged);
        band.SetFrequency(20000);
        // The signed gain is handed over as an unsigned word and has to be read back as -512,
        // which is -2 dB.
        band.SetGain(UWORD(GAIN(-512)));
        band.SetWidth(0x0400);
        QCOMPARE(band.Gain(), GAIN(-512));
        QVERIFY(band.IsDirty());
        QCOMPARE(freq.count() + gain.count() + width.count(), 0);
        band.setDragPos(100, 100);
        band.setPinchDelta(1);
        QCOMPARE(freq.count(), 1);
        QCOMPARE(gain.count(), 1);
        QCOMPARE(width.count(), 1);
    }

    void pinchSweepsTheWidthRange()
    {
        cPEQQmlBand band;
        sBandGraph graph(&band);
        // 0x1880 is 6272, the upper limit, and 50 units of pinch cover the whole range. A pinch of
        // 50 therefore ends at 0, -25 brings back 6272 / 50 * 25 = 3136, and -500 stops at 6272.
        band.SetWidth(0x1880);
        band.setPinchDelta(50);
        QCOMPARE(band.Width(), UWORD(0));
        band.setPinchDelta(10);
        QCOMPARE(band.Width(), UWORD(0));
        band.setPinchDelta(-25);
        QCOMPARE(band.Width(), UWORD(0x1880 / 2));
        band.setPinchDelta(-500);
        QCOMPARE(band.Width(), UWORD(0x1880));

        cHPFQmlBand highPass;
        sBandGraph filter(&highPass);
        QSignalSpy width(&highPass, &cPEQQmlBandBase::WidthChanged);
        highPass.setPinchDelta(20);
        QCOMPARE(highPass.Width(), UWORD(0));
        QCOMPARE(width.count(), 0);

        cDynEqBand dynamic;
        sBandGraph dynamicGraph(&dynamic);
        dynamic.SetWidth(16);
        // Taking the whole 6 from 16 leaves 10; subtracting 6.4 and truncating afterwards would
        // leave 9.
        dynamic.setPinchDelta(10); // 32 / 50 * 10 = 6.4, truncated first
        QCOMPARE(dynamic.Width(), UWORD(10));
        dynamic.setPinchDelta(-100);
        QCOMPARE(dynamic.Width(), UWORD(32));
    }

    void rangesInHertzAndDecibels()
    {
        cPEQQmlBand band;
        QSignalSpy changed(&band, &cPEQQmlBandBase::frequencyRangeMaxChanged);
        // The code 41314 converts back to about 1999.90 Hz, not 2000. Setting 2000 again must
        // still count as no change, so a comparison with the getter's value would emit a second
        // time.
        band.setFrequencyRangeMax(2000);
        QCOMPARE(band.FrequencyRangeMaxCode(), UWORD(41314));
        QVERIFY(std::abs(band.frequencyRangeMax() - 1999.90) < 0.005);
        band.setFrequencyRangeMax(2000);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!band.IsDirty());
        band.setGainRangeMin(-6.5);
        QCOMPARE(band.gainRangeMin(), -6.5);
    }

    void highPassDragsInFrequencyOnly()
    {
        cHPFQmlBand band;
        sBandGraph graph(&band);
        QSignalSpy freq(&band, &cPEQQmlBandBase::FreqChanged);
        // Repeating the same position emits again, as this band does not compare with its old
        // frequency; cDynEqBand does.
        band.setDragPos(200, 20);
        band.setDragPos(200, 20);
        QCOMPARE(freq.count(), 2);
        QCOMPARE(band.Gain(), GAIN(0));
        QCOMPARE(band.Frequency(), graph.backEnd.PixelXToFreq(200));
    }

    void dynamicEqDragsOnlyOnChange()
    {
        cDynEqBand band;
        sBandGraph graph(&band);
        QSignalSpy freq(&band, &cPEQQmlBandBase::FreqChanged);
        band.setDragPos(200, 20);
        band.setDragPos(200, 90);
        QCOMPARE(freq.count(), 1);
        QCOMPARE(band.Gain(), GAIN(0));
    }

    // The live curve follows the meter, limited to +-15 dB; the set curve follows the gain.
    void dynamicEqMeterIsLimited()
    {
        cDynEqBand band;
        sBandGraph graph(&band);
        band.SetFrequency(UWORD(FreqToUWORD(1000)));
        band.SetWidth(10);
        band.SetMeter(GAIN(15 * 256));
        band.UpdateSPlaneCalculation();
        // Held by value, so the next calculation cannot alter it. A meter of 20 * 256 = 5120 must
        // then give the same curve as 3840.
        const tPolyline atFifteen = band.FillPoints();
        band.SetMeter(GAIN(20 * 256));
        band.UpdateSPlaneCalculation();
        QCOMPARE(band.FillPoints(), atFifteen);
        QVERIFY(band.LinePoints() != band.FillPoints());
        // The handle rides on the set curve, here flat at 0 dB.
        QCOMPARE(band.GetGraphDragPoint().y(), double(graph.backEnd.DbToPixelY(0)));
        band.SetType(0);
        band.SetGain(UWORD(GAIN(6 * 256)));
        band.UpdateSPlaneCalculation();
        QCOMPARE(band.Response().front(), 0.0);
    }

    void curvesNeedAWidth()
    {
        cPEQQmlBand alone;
        alone.UpdateSPlaneCalculation();
        QVERIFY(alone.Response().empty());

        cPEQQmlBand band;
        sBandGraph graph(&band);
        band.SetGain(UWORD(GAIN(12 * 256)));
        // Response() holds one value per pixel from 0 to 600 inclusive, 601 in all. A bell centred
        // on pixel 300 therefore has its full 12 dB at index 300.
        band.SetFrequency(graph.backEnd.PixelXToFreq(300));
        band.UpdateSPlaneCalculation();
        QCOMPARE(band.Response().size(), std::size_t(601));
        QVERIFY(std::abs(band.Response()[300] - 12.0) < 1e-9);
        QCOMPARE(band.LinePoints(), band.FillPoints());
        QVERIFY(band.LinePoints().size() < 601);
        QCOMPARE(band.GetGraphDragPoint(), QPointF(300, graph.backEnd.DbToPixelY(12)));
    }

    void widthOutOfRangeIsLoggedAtEachCurve()
    {
        LogCapture log;
        cPEQQmlBand band;
        sBandGraph graph(&band);
        // The logged index is the high byte: 0x1980 >> 8 is 25, one above the 24 of 0x1880. The
        // curve is worked out as if the width were 0x1880, and calculating that width itself logs
        // nothing, so one message remains.
        band.SetWidth(0x1980);
        band.UpdateSPlaneCalculation();
        const std::vector<double> capped = band.Response();
        band.SetWidth(0x1880);
        band.UpdateSPlaneCalculation();
        QCOMPARE(band.Response(), capped);
        QCOMPARE(log.count("Width index out of range 25"), 1);
    }
};

QTEST_MAIN(tst_PEQQmlBands)
#include "tst_peqqmlbands.moc"
