/*
 * Holds one band's settings as driver-format codes and turns a computed dB response into the
 * polylines that get drawn. Setters that affect the curve raise mDirty instead of recomputing; the
 * response is later handed to StoreCurve. Range, line width and selection setters emit a signal
 * without raising mDirty. Mapping to pixels goes through the back end's axis, so mBackEnd must be
 * set before DraggedFrequency, CurveOf or StoreCurve is called.
 */
#include "processing/graphs/PEQQmlBandBase.h"

#include "core/protocol/Conversions.h"
#include "processing/graphs/PEQQmlBackEnd.h"

#include <algorithm>

cPEQQmlBandBase::cPEQQmlBandBase(int type, QObject* parent)
    : QObject(parent)
    , mType(type)
{}

cPEQQmlBandBase::~cPEQQmlBandBase() = default;

void cPEQQmlBandBase::setDrawBand(bool draw)
{
    if (draw == mDrawBand)
        return;
    mDrawBand = draw;
    // Raised before the signal, so a directly connected handler already sees the band as dirty.
    mDirty = true;
    Q_EMIT drawBandChanged();
}

void cPEQQmlBandBase::setBypassed(bool bypassed)
{
    if (bypassed == mBypassed)
        return;
    mBypassed = bypassed;
    mDirty = true;
    Q_EMIT bypassedChanged();
}

double cPEQQmlBandBase::frequencyRangeMin() const
{
    return UWORDToFreq(mFreqMin);
}

double cPEQQmlBandBase::frequencyRangeMax() const
{
    return UWORDToFreq(mFreqMax);
}

namespace {

// The comparison is made on the stored form: two Hz values that convert to the same code count as
// no change and emit nothing.
template <typename T, typename Signal> void StoreRangeValue(cPEQQmlBandBase* band, T& member, T value, Signal changed)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT(band->*changed)();
}

} // namespace

void cPEQQmlBandBase::setFrequencyRangeMin(double hz)
{
    StoreRangeValue(this, mFreqMin, UWORD(FreqToUWORD(hz)), &cPEQQmlBandBase::frequencyRangeMinChanged);
}

void cPEQQmlBandBase::setFrequencyRangeMax(double hz)
{
    StoreRangeValue(this, mFreqMax, UWORD(FreqToUWORD(hz)), &cPEQQmlBandBase::frequencyRangeMaxChanged);
}

void cPEQQmlBandBase::setGainRangeMin(double db)
{
    // Gains are stored in 1/256 dB and the fraction is cut toward zero: 6 dB becomes 1536.
    StoreRangeValue(this, mGainMin, GAIN(int(db * 256)), &cPEQQmlBandBase::gainRangeMinChanged);
}

void cPEQQmlBandBase::setGainRangeMax(double db)
{
    StoreRangeValue(this, mGainMax, GAIN(int(db * 256)), &cPEQQmlBandBase::gainRangeMaxChanged);
}

void cPEQQmlBandBase::setBandLineWidth(double width)
{
    StoreRangeValue(this, mLineWidth, width, &cPEQQmlBandBase::bandLineWidthChanged);
}

void cPEQQmlBandBase::setBandSelected(bool selected)
{
    StoreRangeValue(this, mSelected, selected, &cPEQQmlBandBase::bandSelectedChanged);
}

void cPEQQmlBandBase::setBandLineColor(const QColor& color)
{
    mLineColor = color;
    mDirty = true;
}

void cPEQQmlBandBase::setBandFillColor(const QColor& color)
{
    mFillColor = color;
    mDirty = true;
}

void cPEQQmlBandBase::SetPixelWidth(int pixelWidth)
{
    if (!mBackEnd)
        return;
    mPixelWidth = pixelWidth;
    // Works on a copy, so the back end's own axis keeps its width while the tables are built for
    // pixelWidth.
    sCurveAxis axis = mBackEnd->Axis();
    axis.width = pixelWidth;
    PixelOmegas(axis, mOmega, mOmega2);
}

QPointF cPEQQmlBandBase::GetGraphDragPoint()
{
    if (!mBackEnd)
        return QPointF(0, 0);
    const sCurveAxis& axis = mBackEnd->Axis();
    return QPointF(axis.FreqToPixelX(mFrequency), axis.DbToPixelY(mGain / 256.0));
}

void cPEQQmlBandBase::setDragPos(int, int) {}

void cPEQQmlBandBase::setPinchDelta(double) {}

void cPEQQmlBandBase::UpdateSPlaneCalculation() {}

void cPEQQmlBandBase::SetType(UBYTE type)
{
    mType = type;
    mDirty = true;
}

UBYTE cPEQQmlBandBase::GetType()
{
    return UBYTE(mType);
}

namespace {

// Repeated values leave the flag alone and cost no recalculation. No signal is emitted, so storing
// a value does not by itself report it back.
template <typename T> void StoreCurveInput(T& member, T value, bool& dirty)
{
    if (member == value)
        return;
    member = value;
    dirty = true;
}

} // namespace

void cPEQQmlBandBase::SetFrequency(UWORD frequency)
{
    StoreCurveInput(mFrequency, frequency, mDirty);
}

void cPEQQmlBandBase::SetWidth(UWORD width)
{
    StoreCurveInput(mWidth, width, mDirty);
}

void cPEQQmlBandBase::SetGain(UWORD gain)
{
    StoreCurveInput(mGain, GAIN(gain), mDirty);
}

void cPEQQmlBandBase::SetMeter(GAIN meter)
{
    StoreCurveInput(mMeter, meter, mDirty);
}

void cPEQQmlBandBase::SetFrequencyRangeMinMax(UWORD FrequencyRangeMin, UWORD FrequencyRangeMax)
{
    mFreqMin = FrequencyRangeMin;
    mFreqMax = FrequencyRangeMax;
    mDirty = true;
}

UWORD cPEQQmlBandBase::DraggedFrequency(int x) const
{
    const UWORD code = mBackEnd->Axis().PixelXToFreq(std::max(x, 0));
    // std::clamp needs low <= high, hence the inner min. With a minimum of 500 and a maximum of
    // 300 both bounds become 300, and so does the result.
    return std::clamp(code, std::min(mFreqMin, mFreqMax), mFreqMax);
}

// Expects one dB value per pixel column, since the index serves directly as x.
tPolyline cPEQQmlBandBase::CurveOf(const std::vector<double>& db) const
{
    const sCurveAxis& axis = mBackEnd->Axis();
    tPolyline points;
    points.reserve(db.size());
    for (std::size_t i = 0; i < db.size(); ++i)
        points.emplace_back(double(i), double(axis.DbToPixelY(db[i])));
    return SimplifyPolyline(points);
}

void cPEQQmlBandBase::StoreCurve(std::vector<double>&& db)
{
    // Must precede the move below, which empties db. mResponse keeps the value of every column,
    // while the polylines are simplified.
    mLinePoints = CurveOf(db);
    mFillPoints = mLinePoints;
    mResponse = std::move(db);
}

// Limits are tested as double, before the narrowing to UWORD, so a large or negative width cannot
// wrap. Fractions are dropped: 10.7 within the limits gives 10. The signal goes out even when the
// width stays the same.
void cPEQQmlBandBase::ApplyWidth(double width)
{
    if (width > mWidthMax)
        mWidth = mWidthMax;
    else if (width < mWidthMin)
        mWidth = mWidthMin;
    else
        mWidth = UWORD(width);
    Q_EMIT WidthChanged();
    mDirty = true;
}
