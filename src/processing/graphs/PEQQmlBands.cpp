/*
 * Turns a band's parameter codes into the curve drawn for it, and a drag or pinch on the graph
 * into new codes. A drag stores the codes, emits the change signals and marks the band dirty; the
 * curve follows only when UpdateSPlaneCalculation evaluates the filter at one angular frequency
 * per pixel column. Drags and curve calculations return at once while no back end is set, since it
 * holds the axis.
 */
#include "processing/graphs/PEQQmlBands.h"

#include "processing/graphs/PEQQmlBackEnd.h"

#include <algorithm>

namespace {

// The columns a band can compute: the back end's width, when the band has one.
std::size_t BandColumns(const cPEQQmlBandBase& band, const std::vector<double>& omega)
{
    // One column more than the pixel width, but no more than the table holds: a width of 400 asks
    // for 401 columns, and a table of 300 entries cuts that to 300. The callers read mOmega2 at
    // the same indexes, so it must be as long as mOmega.
    if (!band.BackEnd() || band.PixelWidth() <= 0)
        return 0;
    return std::min(omega.size(), std::size_t(band.PixelWidth()) + 1);
}

} // namespace

cPEQQmlBand::cPEQQmlBand(QObject* parent)
    : cPEQQmlBandBase(BELL, parent)
{}

void cPEQQmlBand::setDragPos(int XPos, int YPos)
{
    if (!mBackEnd)
        return;
    mFrequency = DraggedFrequency(XPos);
    // The other types ignore the vertical drag. A handle pulled above the graph counts as its top
    // row.
    if (mType == BELL || mType == LFSHELF || mType == HFSHELF)
        mGain = mBackEnd->Axis().PixelYToGain(std::max(YPos, 0));
    // std::clamp needs its low bound at or below its high one; with an inverted range the gain
    // settles on mGainMax.
    mGain = std::clamp(mGain, std::min(mGainMin, mGainMax), mGainMax);
    Q_EMIT FreqChanged();
    Q_EMIT GainChanged();
    mDirty = true;
}

void cPEQQmlBand::setPinchDelta(double PinchDelta)
{
    // Spreading the fingers lowers the width code, 50 mm covering the whole range: with 0 to 6272,
    // 10 mm takes off 1254.4.
    ApplyWidth(mWidth + (double(mWidthMin) - double(mWidthMax)) / 50.0 * PinchDelta);
}

void cPEQQmlBand::UpdateSPlaneCalculation()
{
    const std::size_t columns = BandColumns(*this, mOmega);
    if (columns == 0)
        return;
    // The section depends on the parameters alone, so it is built once and only evaluated per
    // column.
    const sCurveSection section = ParametricSection(mType, mFrequency, mGain, mWidth);
    std::vector<double> db(columns);
    for (std::size_t i = 0; i < columns; ++i)
        db[i] = MagnitudeDb(SectionResponse(section, mOmega[i], mOmega2[i]));
    StoreCurve(std::move(db));
}

cHPFQmlBand::cHPFQmlBand(QObject* parent)
    : cPEQQmlBandBase(HPF_BUTTERWORTH_12_DB, parent)
{}

void cHPFQmlBand::setDragPos(int XPos, int)
{
    // The height is ignored, so no GainChanged goes out.
    if (!mBackEnd)
        return;
    mFrequency = DraggedFrequency(XPos);
    Q_EMIT FreqChanged();
    mDirty = true;
}

void cHPFQmlBand::UpdateSPlaneCalculation()
{
    const std::size_t columns = BandColumns(*this, mOmega);
    if (columns == 0)
        return;
    const std::array<sCurveSection, 2> sections = HighPassSections(mType, mFrequency);
    std::vector<double> db(columns);
    // The two sections act in series, so their responses are multiplied before the conversion to
    // dB.
    for (std::size_t i = 0; i < columns; ++i)
        db[i] = MagnitudeDb(
            SectionResponse(sections[0], mOmega[i], mOmega2[i]) * SectionResponse(sections[1], mOmega[i], mOmega2[i]));
    StoreCurve(std::move(db));
}

cDynEqBand::cDynEqBand(QObject* parent)
    : cPEQQmlBandBase(PEQ_ALLPASS_BPF, parent)
{
    // Also sets the pinch speed, as setPinchDelta scales by this range.
    mWidthMax = 32;
}

void cDynEqBand::SetPixelWidth(int pixelWidth)
{
    // Nothing is stored without a back end, so the width has to be set after it.
    if (!mBackEnd)
        return;
    mPixelWidth = pixelWidth;
    DynEqPixelOmegas(pixelWidth, mOmega, mOmega2);
    mDirty = true;
}

QPointF cDynEqBand::GetGraphDragPoint()
{
    if (!mBackEnd)
        return QPointF(0, 0);
    const sCurveAxis& axis = mBackEnd->Axis();
    const float x = axis.FreqToPixelX(mFrequency);
    // The height comes from the last calculated set curve: x = 120.7 reads column 120. Before the
    // first calculation the response is empty and the point is (0, 0).
    if (x >= 0 && x < float(mResponse.size()))
        return QPointF(x, axis.DbToPixelY(mResponse[std::size_t(x)]));
    return QPointF(0, 0);
}

void cDynEqBand::setDragPos(int XPos, int)
{
    if (!mBackEnd)
        return;
    const UWORD frequency = DraggedFrequency(XPos);
    // Pixels that fall on the same frequency code send no signal, unlike in the other two bands.
    if (frequency == mFrequency)
        return;
    mFrequency = frequency;
    Q_EMIT FreqChanged();
    mDirty = true;
}

void cDynEqBand::setPinchDelta(double PinchDelta)
{
    // The step is cut towards zero: with a range of 0 to 32, 5 mm gives -3.2 and so -3.
    const int step = int(-(double(mWidthMax) - double(mWidthMin)) / 50.0 * PinchDelta);
    ApplyWidth(double(mWidth) + step);
}

void cDynEqBand::UpdateSPlaneCalculation()
{
    const std::size_t columns = BandColumns(*this, mOmega);
    if (columns == 0 || mType == 0)
        return;
    // Both curves share this all-pass and differ only in the gain applied to it.
    const sDynEqAllPass allPass = DynEqAllPass(mType, mFrequency, mWidth);
    const float setDb = float(mGain / 256.0);
    const float meterDb = std::clamp(float(mMeter / 256.0), -15.0f, 15.0f);
    std::vector<double> set(columns);
    std::vector<double> live(columns);
    for (std::size_t i = 0; i < columns; ++i) {
        set[i] = DynEqResponseDb(allPass, setDb, float(mOmega[i]));
        live[i] = DynEqResponseDb(allPass, meterDb, float(mOmega[i]));
    }
    mLinePoints = CurveOf(set);
    mFillPoints = CurveOf(live);
    // Moved last, because CurveOf still reads it above; the handle rides on this curve, not on the
    // live one.
    mResponse = std::move(set);
}
