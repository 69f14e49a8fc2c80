/*
 * Adapts the shared analyser item to three displays by choosing a driver, a band count and a
 * mapping from band to x. The constructors set the mode and offset members and then take the
 * driver; the overrides are called back from BuildVertices in the base, which adds half a band
 * width to BandLeftX to get the centre.
 */
#include "processing/render/RTAGraphItems.h"

#include "core/protocol/Conversions.h"
#include "models/IndicatorManager.h"

#include <algorithm>
#include <cmath>

cRTAGraphItemSTD::cRTAGraphItemSTD(QQuickItem* parent)
    : cRTAGraphItem(QStringLiteral(":/SolidColor"), parent)
{
    TakeMeterDriver(&cIndicatorManager::RtaSTDMeterDriver, "cRTAGraphItemSTD");
}

cRTAGraphItemPEQ::cRTAGraphItemPEQ(QQuickItem* parent)
    : cRTAGraphItem(QStringLiteral(":/RTABarGradient"), parent)
{
    setStereoMode(false);
    TakeMeterDriver(&cIndicatorManager::RtaPEQMeterDriver, "cRTAGraphItemPEQ");
}

const std::array<float, 61>& cRTAGraphItemPEQ::BandFrequencies()
{
    static const std::array<float, 61> frequencies = {20, 22.4f, 25, 28, 31.5f, 35.5f, 40, 45, 50, 56, 63, 71, 80, 90,
        100, 112, 125, 140, 160, 180, 200, 224, 250, 280, 315, 355, 400, 450, 500, 560, 630, 710, 800, 900, 1000, 1120,
        1250, 1400, 1600, 1800, 2000, 2240, 2500, 2800, 3150, 3550, 4000, 4500, 5000, 5600, 6300, 7100, 8000, 9000,
        10000, 11200, 12500, 14000, 16000, 18000, 20000};
    return frequencies;
}

float cRTAGraphItemPEQ::getBandYPosition(int) const
{
    return std::floor(float(height() * 0.705645));
}

float cRTAGraphItemPEQ::BandLeftX(int BandIndex) const
{
    if (BandIndex < 0 || BandIndex >= int(BandFrequencies().size()))
        return 0.0f;
    // The position is linear in the converted codes, not in hertz. Half a band is taken off so
    // that the centre lands on the frequency: at width 600 and band width 2, 20 Hz gives -1 and 20
    // kHz gives 599, with centres at 0 and 600.
    const int bottom = UWORD(FreqToUWORD(20));
    const int top = UWORD(FreqToUWORD(20000));
    const int code = UWORD(FreqToUWORD(BandFrequencies()[std::size_t(BandIndex)]));
    return float(qint64(code - bottom) * qint64(width())) / float(top - bottom) - bandWidth() / 2;
}

cRTAGraphItemGEQ::cRTAGraphItemGEQ(QQuickItem* parent)
    : cRTAGraphItem(QStringLiteral(":/SolidColor"), parent)
{
    // Band 0 reads driver band 2 and band 27 reads band 29, the same limits MapBandIndex clamps
    // to.
    mBandIndexOffset = 2;
    mFullSetInMono = false;
    TakeMeterDriver(&cIndicatorManager::RtaGEQMeterDriver, "cRTAGraphItemGEQ");
}

float cRTAGraphItemGEQ::getBandXPosition(int BandIndex) const
{
    if (BandIndex < 0 || BandIndex >= kBands)
        return 0.0f;
    return 0.0115f + 0.035988f * float(BandIndex);
}

int cRTAGraphItemGEQ::MapBandIndex(int BandIndex) const
{
    // 255 passes through unchanged; without this test it would be clamped to 29. Other values are
    // limited, so 0 becomes 2 and 30 becomes 29.
    if (BandIndex == 255)
        return 255;
    return std::clamp(BandIndex, 2, 29);
}

float cRTAGraphItemGEQ::BandLeftX(int BandIndex) const
{
    // Rounded down to a whole pixel: at width 1000 band 1 lies at 47.488 and starts at 47.
    return std::floor(float(width()) * getBandXPosition(BandIndex));
}
