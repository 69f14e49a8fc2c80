/*
 * Checks how the analyser graph items turn meter messages into point lists. A test usually builds
 * an item, which picks up its driver from the installed indicator manager, and calls Feed, which
 * sends a message through the hub and lets the event loop deliver it. That only makes the item
 * dirty: UpdateTimer does the rebuild, so Points is read after it. Expected gives the values to
 * compare with, from the driver's offsets and TestGain. The last test leaves the items aside and
 * takes the higher of two plain meters.
 */
#include "LogCapture.h"
#include "RtaTestMessages.h"
#include "SystemTestHub.h"

#include "drivers/meters/MeteringDriver.h"
#include "models/IndicatorManager.h"
#include "processing/render/RTAGraphItems.h"
#include "processing/render/RtaHighestDriver.h"
#include "processing/render/RtaIndicatorAccess.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// The gain at a byte offset of the message: a different one for every word, some far
// below and some far above the display range.
int TestGain(int offset)
{
    // Gains are two bytes wide, so the byte offset is halved. Word 7 gives -15360, word 8 gives
    // 7680 and word 40 gives -10240 + 40 * 256 = 0. The highest step, 56, gives 4096, so the last
    // branch stays inside the range.
    const int word = offset / 2;
    if (word % 7 == 0)
        return -60 * 256;
    if (word % 7 == 1)
        return 30 * 256;
    return -10240 + (word % 57) * 256;
}

// Turns a gain into a height in the graph: -10240 gives 0, 4608 gives 1 and 0 gives 10240 / 14848,
// about 0.69. The division is in float and widened afterwards, because QCOMPARE on doubles is
// strict enough to tell a float result from a double one.
double ShareOf(int gain)
{
    const int clamped = std::clamp(gain, -10240, 4608);
    return float(clamped + 10240) / float(4608 + 10240);
}

// The share a band of a set shows, current or held.
double Expected(const cRtaMeterDriver& driver, int set, int band, bool held = false)
{
    return ShareOf(TestGain(held ? driver.MaximumOffset(set, band) : driver.LevelOffset(set, band)));
}

} // namespace

// The analyser graph items on the real indicators: their point lists from analyser
// messages through the console system, their band layouts and their refresh rules.
class tst_RTAGraphItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cSystemTestHub>();
        // The manager is made while the hub exists and has to be installed before a test builds an
        // item, since an item takes its driver during construction.
        mIndicators = std::make_unique<cIndicatorManager>(nullptr);
        cRtaIndicatorAccess::Install(mIndicators.get());
    }
    void cleanup()
    {
        // The reverse order of init: the access lets go of the manager before it is destroyed, and
        // the hub goes last.
        cRtaIndicatorAccess::Clear(mIndicators.get());
        mIndicators.reset();
        mHub.reset();
    }

    void kindsTakeTheirDrivers()
    {
        cRTAGraphItemSTD meter;
        cRTAGraphItemPEQ peq;
        cRTAGraphItemGEQ geq;
        QCOMPARE(meter.meterDriver(), mIndicators->RtaSTDMeterDriver());
        QCOMPARE(peq.meterDriver(), mIndicators->RtaPEQMeterDriver());
        QCOMPARE(geq.meterDriver(), mIndicators->RtaGEQMeterDriver());
        QCOMPARE(meter.bandCount(), 31);
        QVERIFY(!peq.stereoMode());
        QCOMPARE(peq.bandCount(), 61);
        QCOMPARE(geq.bandCount(), 28);
        QCOMPARE(meter.minDb(), -10240);
        QCOMPARE(meter.maxDb(), 4608);
        QCOMPARE(meter.bandColor(), QColor(128, 128, 0, 128));
        QCOMPARE(meter.dominantBandColor(), QColor(128, 0, 0, 128));
    }

    void itemBeforeTheHubHasNoData()
    {
        // Undoes the installation made by init. The log is captured before the item is built
        // because its constructor writes the message.
        cRtaIndicatorAccess::Clear(mIndicators.get());
        LogCapture log;
        cRTAGraphItemSTD item;
        QVERIFY(!item.meterDriver());
        QCOMPARE(log.count("cRTAGraphItemSTD - made before the connection interface, no analyser data"), 1);
        item.setSize(QSizeF(310, 100));
        item.UpdateTimer();
        QCOMPARE(item.RebuildCount(), 0);
        cRtaIndicatorAccess::Install(mIndicators.get());
    }

    void stereoListsFromAMessage()
    {
        cRTAGraphItemSTD item;
        item.setSize(QSizeF(1000, 200));
        Feed(*mIndicators->RtaSTDMeterDriver(), 7);
        QVERIFY(item.IsGeometryDirty());
        // The spies start after Feed, so they count only what UpdateTimer emits.
        QSignalSpy rebuilt(&item, &cRTAGraphItem::pointListChanged);
        QSignalSpy dominant(&item, &cRTAGraphItem::dominantBandChanged);
        item.UpdateTimer();
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(dominant.count(), 1);
        QCOMPARE(item.dominantBand(), 7);
        QVERIFY(!item.IsGeometryDirty());
        for (int list = 0; list < 4; ++list)
            QCOMPARE(item.Points(list).size(), std::size_t(31));
        QCOMPARE(item.pointList()->x().size(), 31);
        const cRtaMeterDriver& driver = *mIndicators->RtaSTDMeterDriver();
        int atLimits = 0;
        // Lists 0 and 1 are the current and held levels of set 0, lists 2 and 3 those of set 1.
        for (int band = 0; band < 31; ++band) {
            QCOMPARE(item.Points(0)[std::size_t(band)].y(), Expected(driver, 0, band));
            QCOMPARE(item.Points(1)[std::size_t(band)].y(), Expected(driver, 0, band, true));
            QCOMPARE(item.Points(2)[std::size_t(band)].y(), Expected(driver, 1, band));
            QCOMPARE(item.Points(3)[std::size_t(band)].y(), Expected(driver, 1, band, true));
            atLimits += item.Points(0)[std::size_t(band)].y() == 0.0 || item.Points(0)[std::size_t(band)].y() == 1.0;
        }
        // Beyond the range: at its limits.
        QVERIFY(atLimits >= 4);
        // x is the band centre.
        QCOMPARE(item.Points(0)[3].x(), double(0.15425f * 1000.0f + 1.0f));
        QCOMPARE(item.pointList()->y().at(5), item.Points(0)[5].y());
        // Nothing new: no rebuild.
        item.UpdateTimer();
        QCOMPARE(rebuilt.count(), 1);
    }

    void monoTakesTheFullSet()
    {
        cRTAGraphItemSTD item;
        item.setSize(QSizeF(1000, 200));
        Feed(*mIndicators->RtaSTDMeterDriver(), 3);
        item.UpdateTimer();
        // A change of mode leaves the old 31 points in place; the next UpdateTimer swaps in the 61
        // of set 2.
        item.setStereoMode(false);
        QCOMPARE(item.Points(0).size(), std::size_t(31));
        item.UpdateTimer();
        for (int list = 0; list < 4; ++list)
            QCOMPARE(item.Points(list).size(), std::size_t(61));
        const cRtaMeterDriver& driver = *mIndicators->RtaSTDMeterDriver();
        QCOMPARE(item.Points(0)[40].y(), Expected(driver, 2, 40));
        QCOMPARE(item.Points(0)[40].x(), double(0.6682f * 1000.0f + 1.0f));
        item.setLineMode(true);
        item.UpdateTimer();
        QCOMPARE(item.Points(1)[40].y(), Expected(driver, 2, 40, true));
    }

    void hiddenAnalyserShowsNoLevels()
    {
        cRTAGraphItemSTD item;
        item.setSize(QSizeF(1000, 200));
        Feed(*mIndicators->RtaSTDMeterDriver(), 3);
        item.UpdateTimer();
        // Noted before hiding: the current levels drop to 0, but the held ones must stay, and both
        // lists keep the same x positions.
        const double held = item.Points(1)[5].y();
        item.setShowRTA(false);
        item.UpdateTimer();
        for (const QPointF& point : item.Points(0))
            QCOMPARE(point.y(), 0.0);
        QCOMPARE(item.Points(1)[5].y(), held);
        QCOMPARE(item.Points(1)[5].x(), item.Points(0)[5].x());
    }

    void equalisersReadTheirOwnBands()
    {
        cRTAGraphItemGEQ geq;
        geq.setSize(QSizeF(1000, 200));
        Feed(*mIndicators->RtaGEQMeterDriver(), 3);
        geq.UpdateTimer();
        QCOMPARE(geq.Points(0).size(), std::size_t(28));
        const cRtaMeterDriver& driver = *mIndicators->RtaGEQMeterDriver();
        // The item shows driver bands 2 to 29, so its band 0 reads band 2 and its band 27 reads
        // band 29.
        QCOMPARE(geq.Points(0)[0].y(), Expected(driver, 0, 2));
        QCOMPARE(geq.Points(0)[27].y(), Expected(driver, 0, 29));
        QVERIFY(Expected(driver, 0, 2) != Expected(driver, 0, 0));
        // The left edge falls on a whole pixel here: 1000 * 0.047488 is 47.488 and gives 47.
        QCOMPARE(geq.BandLeftX(1), std::floor(1000 * 0.047488f));
        QCOMPARE(geq.getBandXPosition(28), 0.0f);
        // 255 passes through unchanged, while 40 stops at the last shown band.
        QCOMPARE(geq.MapBandIndex(255), 255);
        QCOMPARE(geq.MapBandIndex(40), 29);
        QCOMPARE(geq.MapBandIndex(0), 2);

        cRTAGraphItemPEQ peq;
        peq.setSize(QSizeF(600, 325));
        QCOMPARE(peq.BandLeftX(0), -1.0f);
        QVERIFY(std::abs(peq.BandLeftX(60) - 599.0f) < 0.05f);
        // The PEQ item rounds this position down, 229.33 to 229; the meter item below keeps its
        // fraction, 261.12.
        QCOMPARE(peq.getBandYPosition(0), std::floor(325 * 0.705645f));
        cRTAGraphItemSTD meter;
        meter.setSize(QSizeF(600, 300));
        QVERIFY(std::abs(meter.getBandYPosition(0) - 300 * 0.8704f) < 1e-3f);
        QCOMPARE(meter.getBandXPosition(31), 0.0f);
        // These positions follow the mode at once, without UpdateTimer: 60 is now a valid band and
        // 61 the first beyond.
        meter.setStereoMode(false);
        QCOMPARE(meter.getBandXPosition(60), 0.9537f);
        QCOMPARE(meter.getBandXPosition(61), 0.0f);
    }

    void hiddenItemsCatchUpWhenShown()
    {
        cRTAGraphItemSTD item;
        item.setSize(QSizeF(1000, 200));
        item.setVisible(false);
        Feed(*mIndicators->RtaSTDMeterDriver(), 3);
        // A hidden item skips the rebuild but stays due for one, so a single UpdateTimer after
        // showing it brings in the earlier message.
        item.UpdateTimer();
        QCOMPARE(item.RebuildCount(), 0);
        item.setVisible(true);
        item.UpdateTimer();
        QCOMPARE(item.RebuildCount(), 1);
    }

    void withoutADriverTheListsStay()
    {
        cRTAGraphItemSTD item;
        item.setSize(QSizeF(1000, 200));
        Feed(*mIndicators->RtaSTDMeterDriver(), 3);
        item.UpdateTimer();
        // A copy, so that a later change to the item's own list would show.
        const std::vector<QPointF> shown = item.Points(0);
        item.setMeterDriver(nullptr);
        item.UpdateTimer();
        QCOMPARE(item.Points(0), shown);
        QCOMPARE(item.RebuildCount(), 1);
    }

    void equalRangeLimitsDrawAtTheBottom()
    {
        cRTAGraphItemSTD item;
        item.setSize(QSizeF(1000, 200));
        // Equal limits make a range of 0, which cannot serve as a divisor; the level is then 0.
        item.setMinDb(0);
        item.setMaxDb(0);
        Feed(*mIndicators->RtaSTDMeterDriver(), 3);
        item.UpdateTimer();
        QCOMPARE(item.Points(0)[5].y(), 0.0);
    }

    void settersFlagOnlyOnChange()
    {
        cRTAGraphItemSTD item;
        item.UpdateTimer();
        QSignalSpy width(&item, &cRTAGraphItem::bandWidthChanged);
        // 2.0000001f is stored as 2.0f, as floats just above 2 lie about 2.4e-7 apart. Setting the
        // width the item already has emits nothing.
        item.setBandWidth(2.0000001f);
        QCOMPARE(width.count(), 0);
        item.setBandWidth(3);
        QCOMPARE(width.count(), 1);
        QVERIFY(item.IsGeometryDirty());
        const QColor colour(10, 20, 30, 128);
        item.setBackgroundColor(colour);
        QCOMPARE(item.backgroundColor(), colour);
    }

    void highestOfTwoMeters()
    {
        auto left = std::make_unique<cMeteringDriver>(cMeteringDriverBase::METER_SOURCE_INPUT, 0,
            cMeteringDriverBase::METER_POINT_PEQ, cMeteringDriverBase::SIDE_LEFT);
        auto right = std::make_unique<cMeteringDriver>(cMeteringDriverBase::METER_SOURCE_INPUT, 0,
            cMeteringDriverBase::METER_POINT_PEQ, cMeteringDriverBase::SIDE_RIGHT);
        cRtaHighestDriver highest(left.get(), right.get());
        QSignalSpy changed(&highest, &cRtaHighestDriver::gainChanged);
        QCOMPARE(highest.gain(), -32767);
        left->SetGain(-3000);
        left->UpdateTimer();
        QCOMPARE(highest.gain(), -3000);
        right->SetGain(-4000);
        right->UpdateTimer();
        QCOMPARE(highest.gain(), -3000);
        QCOMPARE(changed.count(), 1);
        {
            // The meter is destroyed under the system lock, and the inner scope releases it before
            // the checks. The highest driver has to drop that meter and fall back to the other
            // one, which counts as a change.
            cBrioSystemLocker lock;
            left.reset();
        }
        QCOMPARE(highest.gain(), -4000);
        QCOMPARE(changed.count(), 2);
    }

private:
    // An analyser message through the console system, then the GUI thread's turn.
    void Feed(cRtaMeterDriver& driver, UBYTE dominant)
    {
        // The same driver lays out the message and gives Expected its offsets. No item is
        // refreshed here; the caller decides when UpdateTimer runs.
        cBrioMessage message = RtaLevelsMessage(driver, TestGain, dominant);
        mHub->FromConsole(message);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<cSystemTestHub> mHub;
    std::unique_ptr<cIndicatorManager> mIndicators;
};

QTEST_MAIN(tst_RTAGraphItem)
#include "tst_rtagraphitem.moc"
