/*
 * Draws an EQ graph as a Qt Quick item and passes band values both ways between a driver and the
 * band objects QML puts in bandList. Changes only raise flags; a timer tick looks at them and
 * requests a frame, and updatePaintNode then recalculates dirty bands, builds one clipped triangle
 * strip and copies it into the scene graph node. The axis mAxis is shared by curves, grid and
 * labels and is refreshed through Rescale and UpdateScale. Bands have to be listed before
 * setQMLPEQObjectAndStart or setDriver runs, as both walk the list as it is at that moment.
 */
#include "processing/graphs/PEQQmlBackEnd.h"

#include "core/Logger.h"
#include "core/protocol/Conversions.h"

#include <QLocale>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A path number: the integer when whole, else the shortest decimal form.
QString PathNumber(double value)
{
    // The limit of 1e9 keeps the cast within qint64 and sends infinity to the other form; 12.0
    // gives "12" and 12.5 gives "12.5".
    if (value == std::floor(value) && std::abs(value) < 1e9)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString PathLine(double x1, double y1, double x2, double y2)
{
    // The trailing space lets UpdateScale append one line after another to the same path.
    return QStringLiteral("M %1,%2 L %3,%4 ").arg(PathNumber(x1), PathNumber(y1), PathNumber(x2), PathNumber(y2));
}

cPEQQmlBackEnd* BackEndOf(QQmlListProperty<cPEQQmlBandBase>* list)
{
    // The object is the back end that bandList() passed in as this.
    return static_cast<cPEQQmlBackEnd*>(list->object);
}

} // namespace

cPEQQmlBackEnd::cPEQQmlBackEnd(QQuickItem* parent)
    : cDrawnItem(parent)
    , mScaleTextList(new QQmlObjectListModel<cPEQScaleText>(this))
{
    // Without this flag Qt Quick never calls updatePaintNode.
    setFlag(ItemHasContents);
    mAxis.codeMin = UWORD(FreqToUWORD(mBottomHz));
    mAxis.codeMax = UWORD(FreqToUWORD(mTopHz));
    connect(this, &QQuickItem::heightChanged, this, &cPEQQmlBackEnd::qmlSizeChanged);
    connect(this, &QQuickItem::widthChanged, this, &cPEQQmlBackEnd::qmlSizeChanged);
}

cPEQQmlBackEnd::~cPEQQmlBackEnd()
{
    // Done by hand here because QObject's own destructor would drop the connections only after
    // this class's members are gone.
    for (const QMetaObject::Connection& connection : std::as_const(mBandConnections))
        disconnect(connection);
    // Bands may outlive the graph, so none may keep a pointer to it.
    for (cPEQQmlBandBase* band : mBands)
        band->SetBackEnd(nullptr);
    mScaleTextList->clear();
}

// --- bandList ---------------------------------------------------------------------

QQmlListProperty<cPEQQmlBandBase> cPEQQmlBackEnd::bandList()
{
    return QQmlListProperty<cPEQQmlBandBase>(
        this, nullptr, &AppendBand, &CountBands, &BandAt, &ClearBands, &ReplaceBand, &RemoveLastBand);
}

void cPEQQmlBackEnd::AppendBand(QQmlListProperty<cPEQQmlBandBase>* list, cPEQQmlBandBase* band)
{
    if (!band)
        return;
    cPEQQmlBackEnd* self = BackEndOf(list);
    band->SetBackEnd(self);
    // mBandList and mBands hold the same bands in the same order; each function that edits one has
    // to edit the other alike.
    self->mBandList.append(band);
    self->mBands.push_back(band);
    // QML may delete a band before its graph.
    connect(band, &QObject::destroyed, self, [self, band] { self->ForgetBand(band); });
    Q_EMIT self->bandListChanged();
}

// Called from the destroyed signal, when only the QObject part of the band is left, so the pointer
// is compared and nothing is called on it.
void cPEQQmlBackEnd::ForgetBand(cPEQQmlBandBase* band)
{
    mBandList.removeAll(band);
    mBands.erase(std::remove(mBands.begin(), mBands.end(), band), mBands.end());
    mGeometryDirty = true;
}

qsizetype cPEQQmlBackEnd::CountBands(QQmlListProperty<cPEQQmlBandBase>* list)
{
    return BackEndOf(list)->mBandList.size();
}

cPEQQmlBandBase* cPEQQmlBackEnd::BandAt(QQmlListProperty<cPEQQmlBandBase>* list, qsizetype index)
{
    const QList<cPEQQmlBandBase*>& bands = BackEndOf(list)->mBandList;
    return index >= 0 && index < bands.size() ? bands.at(index) : nullptr;
}

// Bands are released, not deleted. The destroyed connection goes as well, so a released band that
// dies later no longer reaches ForgetBand.
void cPEQQmlBackEnd::ClearBands(QQmlListProperty<cPEQQmlBandBase>* list)
{
    cPEQQmlBackEnd* self = BackEndOf(list);
    for (cPEQQmlBandBase* band : self->mBands) {
        band->SetBackEnd(nullptr);
        disconnect(band, &QObject::destroyed, self, nullptr);
    }
    self->mBandList.clear();
    self->mBands.clear();
    self->mGeometryDirty = true;
    Q_EMIT self->bandListChanged();
}

void cPEQQmlBackEnd::ReplaceBand(QQmlListProperty<cPEQQmlBandBase>* list, qsizetype index, cPEQQmlBandBase* band)
{
    cPEQQmlBackEnd* self = BackEndOf(list);
    if (!band || index < 0 || index >= self->mBandList.size())
        return;
    // The old band is released before the new one is attached. If QML puts the same band back in
    // its place, the reverse order would leave it without a back end.
    self->mBandList[index]->SetBackEnd(nullptr);
    disconnect(self->mBandList[index], &QObject::destroyed, self, nullptr);
    connect(band, &QObject::destroyed, self, [self, band] { self->ForgetBand(band); });
    band->SetBackEnd(self);
    self->mBandList[index] = band;
    self->mBands[std::size_t(index)] = band;
    self->mGeometryDirty = true;
    Q_EMIT self->bandListChanged();
}

void cPEQQmlBackEnd::RemoveLastBand(QQmlListProperty<cPEQQmlBandBase>* list)
{
    cPEQQmlBackEnd* self = BackEndOf(list);
    // takeLast must not be called on an empty list.
    if (self->mBandList.isEmpty())
        return;
    cPEQQmlBandBase* last = self->mBandList.takeLast();
    last->SetBackEnd(nullptr);
    disconnect(last, &QObject::destroyed, self, nullptr);
    self->mBands.pop_back();
    self->mGeometryDirty = true;
    Q_EMIT self->bandListChanged();
}

// --- properties -------------------------------------------------------------------

void cPEQQmlBackEnd::setCombinedColor(const QColor& color)
{
    mCombinedColor = color;
    Q_EMIT combinedColorChanged();
}

void cPEQQmlBackEnd::setCombinedFillColor(const QColor& color)
{
    mCombinedFillColor = color;
    Q_EMIT combinedFillColorChanged();
}

void cPEQQmlBackEnd::setFillCurves(bool fill)
{
    mFillCurves = fill;
    Q_EMIT fillCurvesChanged();
}

void cPEQQmlBackEnd::setGrayFillColor(const QColor& color)
{
    if (color == mGrayFillColor)
        return;
    mGrayFillColor = color;
    // No signal is sent for the gray colours; the flag makes the next tick ask for a frame if the
    // graph may be redrawn.
    mGeometryDirty = true;
}

void cPEQQmlBackEnd::setGrayLineColor(const QColor& color)
{
    if (color == mGrayLineColor)
        return;
    mGrayLineColor = color;
    mGeometryDirty = true;
}

void cPEQQmlBackEnd::setAllowSizeChanges(bool allow)
{
    mAllowSizeChanges = allow;
    // Catches up with size changes that qmlSizeChanged ignored while they were not allowed.
    if (allow)
        UpdateSize();
}

void cPEQQmlBackEnd::setYScaleMargin(float margin)
{
    if (margin == mYScaleMargin)
        return;
    mYScaleMargin = margin;
    Q_EMIT yScaleMarginChanged();
    // Grid lines and labels are placed relative to the margins, so they have to be rebuilt.
    UpdateScale();
}

void cPEQQmlBackEnd::setXScaleMargin(float margin)
{
    if (margin == mXScaleMargin)
        return;
    mXScaleMargin = margin;
    Q_EMIT xScaleMarginChanged();
    UpdateScale();
}

void cPEQQmlBackEnd::setShowDragHandles(bool show)
{
    if (show == mShowDragHandles)
        return;
    mShowDragHandles = show;
    Q_EMIT showDragHandlesChanged();
}

void cPEQQmlBackEnd::setDrawCombinedCurve(bool draw)
{
    if (draw == mDrawCombinedCurve)
        return;
    mDrawCombinedCurve = draw;
    Q_EMIT drawCombinedCurveChanged();
}

void cPEQQmlBackEnd::setOpacityFalloff(float falloff)
{
    if (falloff == mOpacityFalloff)
        return;
    mOpacityFalloff = falloff;
    Q_EMIT opacityFalloffChanged();
}

// --- start and driver -------------------------------------------------------------

void cPEQQmlBackEnd::setQMLPEQObjectAndStart(QQuickItem* QMLPEQ)
{
    mQmlRoot = QMLPEQ;
    // Gives the bands listed so far their pixel width and builds the first grid.
    Rescale();
    if (QMLPEQ) {
        // An object without this property returns an invalid variant, and the current mode is then
        // kept.
        const QVariant overview = QMLPEQ->property("overviewMode");
        if (overview.isValid())
            mOverviewMode = overview.toBool();
    }
    // A second start replaces the first one's connections.
    for (const QMetaObject::Connection& connection : std::as_const(mBandConnections))
        disconnect(connection);
    mBandConnections.clear();
    // Each lambda keeps the index i of this moment, and that index is what the driver gets. After
    // the order of the bands changes, the connections match again only after another start.
    for (int i = 0; i < int(mBands.size()); ++i) {
        cPEQQmlBandBase* band = mBands[std::size_t(i)];
        mBandConnections << connect(band, &cPEQQmlBandBase::bypassedChanged, this, [this] { RequestFrame(); })
                         // What only changes the drawing: drawn again at the next tick.
                         << connect(band, &cPEQQmlBandBase::bandSelectedChanged, this, [this] { mRedraw = true; })
                         << connect(band, &cPEQQmlBandBase::bandLineWidthChanged, this, [this] { mRedraw = true; })
                         << connect(band, &cPEQQmlBandBase::FreqChanged, this, [this, i] { BandFreqChanged(i); })
                         << connect(band, &cPEQQmlBandBase::GainChanged, this, [this, i] { BandGainChanged(i); })
                         << connect(band, &cPEQQmlBandBase::WidthChanged, this, [this, i] { BandWidthChanged(i); });
    }
    // One timer serves the whole life of the item; a second start leaves it running.
    if (!mTimer) {
        mTimer = new QTimer(this);
        connect(mTimer, &QTimer::timeout, this, &cPEQQmlBackEnd::InternalActionTick);
        mTimer->start(kTickMs);
    }
}

void cPEQQmlBackEnd::setDriver(cPEQDriverInterface* driver)
{
    if (driver == mDriver)
        return;
    // Cut off first, so a replaced driver can no longer change the bands.
    if (mDriver)
        disconnect(mDriver, nullptr, this, nullptr);
    mDriver = driver;
    if (driver) {
        connect(driver, &cPEQDriverInterface::MeterChanged, this, &cPEQQmlBackEnd::SetBandMeter);
        connect(driver, &cPEQDriverInterface::GainChanged, this, &cPEQQmlBackEnd::SetBandGain);
        connect(driver, &cPEQDriverInterface::FreqChanged, this, &cPEQQmlBackEnd::SetBandFreq);
        connect(driver, &cPEQDriverInterface::WidthChanged, this, &cPEQQmlBackEnd::SetBandWidth);
        connect(driver, &cPEQDriverInterface::TypeChanged, this, &cPEQQmlBackEnd::SetBandType);
        connect(driver, &cPEQDriverInterface::FreqRangeChanged, this, &cPEQQmlBackEnd::SetBandFreqRange);
        connect(driver, &cPEQDriverInterface::BypassChanged, this, &cPEQQmlBackEnd::SetBypass);
        connect(driver, &cPEQDriverInterface::FullyBypassedChanged, this, &cPEQQmlBackEnd::SetFullyBypassed);
        // Changes only the axis. The grid and labels take up the driver's values at the next
        // UpdateScale, for instance from setQMLPEQObjectAndStart or a size change.
        ReadDriverRanges();
        // The signals above report only later changes, so the present state is copied once.
        for (unsigned i = 0; i < mBands.size(); ++i) {
            cPEQQmlBandBase* band = mBands[i];
            band->SetGain(UWORD(driver->GetGain(i)));
            band->SetFrequency(driver->GetFreq(i));
            band->SetWidth(driver->GetWidth(i));
            band->SetType(driver->GetType(i));
            band->SetFrequencyRangeMinMax(driver->GetFreqMin(i), driver->GetFreqMax(i));
            band->setBypassed(driver->GetBypassed(i));
        }
        SetFullyBypassed(driver->GetFullyBypassed());
    }
    Q_EMIT driverChanged();
}

void cPEQQmlBackEnd::ReadDriverRanges()
{
    const int dbMin = mDriver->GetGraphDbMin();
    const int dbMax = mDriver->GetGraphDbMax();
    // Equal limits would divide by zero below; the axis then keeps its previous gain range.
    if (dbMin == dbMax) {
        BRIO_LOG_ERROR("%s - graph gain range %d .. %d dB refused", "setDriver", dbMin, dbMax);
    } else {
        mAxis.gainMin = std::int8_t(dbMin);
        mAxis.gainMax = std::int8_t(dbMax);
        // A height of 325 pixels for -20 .. 20 dB gives 325 / 40 = 8.125 pixels per dB.
        mAxis.pixelsPerDb = double(mAxis.height) / (mAxis.gainMax - mAxis.gainMin);
    }
    const double hzMin = mDriver->GetGraphHzMin();
    const double hzMax = mDriver->GetGraphHzMax();
    // Written as a negation so that a value that is not a number is refused too. The lower limit
    // must be above zero because the axis is logarithmic and UpdateScale takes its log10. On
    // refusal the old range stays.
    if (!(hzMin > 0 && hzMax > hzMin)) {
        BRIO_LOG_ERROR("%s - graph frequency range %g .. %g Hz refused", "setDriver", hzMin, hzMax);
        return;
    }
    mBottomHz = float(hzMin);
    mTopHz = float(hzMax);
    mAxis.codeMin = UWORD(FreqToUWORD(hzMin));
    mAxis.codeMax = UWORD(FreqToUWORD(hzMax));
}

// --- driver to bands --------------------------------------------------------------

cPEQQmlBandBase* cPEQQmlBackEnd::BandOrLog(unsigned index, bool withIndex)
{
    // The getters cast an int to unsigned, so a negative index turns into a huge one and fails
    // this same test.
    if (index < mBands.size())
        return mBands[index];
    if (withIndex)
        BRIO_LOG_ERROR("Band index out of range %d", int(index));
    else
        BRIO_LOG_ERROR("Band index out of range");
    return nullptr;
}

void cPEQQmlBackEnd::SetBandMeter(unsigned BandIndex, GAIN Meter)
{
    if (cPEQQmlBandBase* band = BandOrLog(BandIndex, true))
        band->SetMeter(Meter);
}

void cPEQQmlBackEnd::SetBandGain(unsigned BandIndex, GAIN Gain)
{
    if (cPEQQmlBandBase* band = BandOrLog(BandIndex, true))
        band->SetGain(UWORD(Gain));
}

void cPEQQmlBackEnd::SetBandFreq(unsigned BandIndex, UWORD Freq)
{
    // An index without a band is dropped without a log line, here and in SetBandType, unlike in
    // the other setters.
    if (BandIndex < mBands.size())
        mBands[BandIndex]->SetFrequency(Freq);
}

void cPEQQmlBackEnd::SetBandWidth(unsigned BandIndex, UWORD Width)
{
    if (cPEQQmlBandBase* band = BandOrLog(BandIndex, false))
        band->SetWidth(Width);
}

void cPEQQmlBackEnd::SetBandFreqRange(unsigned BandIndex, UWORD FreqMin, UWORD FreqMax)
{
    if (cPEQQmlBandBase* band = BandOrLog(BandIndex, false))
        band->SetFrequencyRangeMinMax(FreqMin, FreqMax);
}

void cPEQQmlBackEnd::SetBandType(unsigned BandIndex, UBYTE Type)
{
    if (BandIndex < mBands.size())
        mBands[BandIndex]->SetType(Type);
}

void cPEQQmlBackEnd::SetBypass(unsigned BandIndex, bool Bypass)
{
    if (cPEQQmlBandBase* band = BandOrLog(BandIndex, false))
        band->setBypassed(Bypass);
}

void cPEQQmlBackEnd::SetFullyBypassed(bool Bypassed)
{
    if (Bypassed == mFullyBypassed)
        return;
    mFullyBypassed = Bypassed;
    // The shapes stay as they are; the flag brings a new frame in which the combined curve and the
    // bands that belong to it turn gray.
    mGeometryDirty = true;
}

// --- bands to driver --------------------------------------------------------------

void cPEQQmlBackEnd::BandFreqChanged(int i)
{
    // The connected lambda takes no value from the signal, so the code is read back from the band.
    // Without a driver the change stays in the graph.
    if (mDriver)
        mDriver->SetBandFreq(unsigned(i), GetBandFreq(i));
}

void cPEQQmlBackEnd::BandGainChanged(int i)
{
    if (mDriver)
        mDriver->SetBandGain(unsigned(i), GetBandGain(i));
}

void cPEQQmlBackEnd::BandWidthChanged(int i)
{
    if (mDriver)
        mDriver->SetBandWidth(unsigned(i), GetBandWidth(i));
}

void cPEQQmlBackEnd::BandFreqRangeChanged(int i)
{
    if (mDriver)
        mDriver->SetBandFreqRange(unsigned(i), GetBandFreqRangeMin(i), GetBandFreqRangeMax(i));
}

void cPEQQmlBackEnd::BandTypeChanged(int i)
{
    if (mDriver)
        mDriver->SetBandType(unsigned(i), GetBandType(i));
}

GAIN cPEQQmlBackEnd::GetBandGain(int i)
{
    cPEQQmlBandBase* band = BandOrLog(unsigned(i), false);
    // An index without a band logs and reads as 0, as in the getters below, so a caller cannot
    // tell it from a real 0.
    return band ? band->Gain() : GAIN(0);
}

UWORD cPEQQmlBackEnd::GetBandFreq(int i)
{
    cPEQQmlBandBase* band = BandOrLog(unsigned(i), false);
    return band ? band->Frequency() : UWORD(0);
}

UWORD cPEQQmlBackEnd::GetBandWidth(int i)
{
    cPEQQmlBandBase* band = BandOrLog(unsigned(i), false);
    return band ? band->Width() : UWORD(0);
}

GAIN cPEQQmlBackEnd::GetBandMeter(int i)
{
    cPEQQmlBandBase* band = BandOrLog(unsigned(i), false);
    return band ? band->Meter() : GAIN(0);
}

UWORD cPEQQmlBackEnd::GetBandFreqRangeMin(int i)
{
    cPEQQmlBandBase* band = BandOrLog(unsigned(i), false);
    return band ? band->FrequencyRangeMinCode() : UWORD(0);
}

UWORD cPEQQmlBackEnd::GetBandFreqRangeMax(int i)
{
    cPEQQmlBandBase* band = BandOrLog(unsigned(i), false);
    return band ? band->FrequencyRangeMaxCode() : UWORD(0);
}

UBYTE cPEQQmlBackEnd::GetBandType(int i)
{
    cPEQQmlBandBase* band = BandOrLog(unsigned(i), false);
    return band ? band->GetType() : UBYTE(0);
}

void cPEQQmlBackEnd::setPinchDelta(double PinchDelta)
{
    // The gesture applies to each selected band, not just to one.
    for (cPEQQmlBandBase* band : mBands) {
        if (band->bandSelected())
            band->setPinchDelta(PinchDelta);
    }
}

// --- size, scale and tick ---------------------------------------------------------

void cPEQQmlBackEnd::qmlSizeChanged()
{
    if (mAllowSizeChanges)
        UpdateSize();
}

void cPEQQmlBackEnd::UpdateSize()
{
    const int h = int(height());
    const int w = int(width());
    if (h == mAxis.height && w == mAxis.width)
        return;
    // An item without area would give zero pixels per dB, so the last usable axis is kept until
    // there is a real size.
    if (h <= 0 || w <= 0)
        return;
    mAxis.height = h;
    mAxis.width = w;
    Rescale();
    // Responses hold one value per pixel column, so a new width makes them outdated.
    for (cPEQQmlBandBase* band : mBands)
        band->SetDirty();
}

void cPEQQmlBackEnd::Rescale()
{
    // Repeats the guard against a zero gain span, since the division happens here again at each
    // change of height.
    if (mAxis.gainMax != mAxis.gainMin)
        mAxis.pixelsPerDb = double(mAxis.height) / (mAxis.gainMax - mAxis.gainMin);
    for (cPEQQmlBandBase* band : mBands)
        band->SetPixelWidth(mAxis.width);
    UpdateScale();
}

void cPEQQmlBackEnd::ClearScaleText()
{
    // The pointers are copied out first, because they are still needed for deletion once the model
    // is empty.
    const QList<cPEQScaleText*> old = mScaleTextList->toList();
    mScaleTextList->clear();
    // QML may still hold a delegate on a label until the next turn of the event loop.
    for (cPEQScaleText* text : old)
        text->deleteLater();
}

void cPEQQmlBackEnd::UpdateScale()
{
    mPathMajor.clear();
    mPathMinor.clear();
    const int bottom = int(mAxis.height - mXScaleMargin);
    // A start at zero would never end: log10 gives minus infinity, the step becomes 0 and f stands
    // still.
    if (mBottomHz > 0) {
        for (float f = mBottomHz; mTopHz > f;) {
            // The step is the power of ten at or below f. From 20 Hz it is 10, giving 20, 30 ..
            // 90, then at 100 it becomes 100, giving 200, 300 and so on. Only where f equals its
            // own step, as at 100 or 1000, is the line a major one. The top frequency itself gets
            // no line.
            const float step = std::pow(10.0f, std::floor(std::log10(f)));
            const int x = UWORD(int(mAxis.FreqToPixelX(FreqToUWORD(f))));
            // Lines that would run through the gain labels at the left are left out. The added 0.5
            // puts a line in the middle of its pixel column.
            if (x >= int(mYScaleMargin))
                (f == step ? mPathMajor : mPathMinor) += PathLine(x + 0.5, 0, x + 0.5, bottom);
            f = f + step;
        }
    }
    ClearScaleText();
    QList<cPEQScaleText*> labels;
    const int freqLabels = mDriver ? mDriver->GetFreqLabelCount() : int(DefaultFreqLabelsHz().size());
    for (int i = 0; i < freqLabels; ++i) {
        const double hz = mDriver ? mDriver->GetFreqLabelHz(unsigned(i)) : DefaultFreqLabelsHz()[std::size_t(i)];
        const QString text = mDriver ? mDriver->GetFreqLabelText(unsigned(i)) : DefaultFreqLabelTexts().at(i);
        // Centred in the strip below the grid, whose height is the x margin.
        labels << new cPEQScaleText(
            text, QPointF(mAxis.FreqToPixelX(FreqToUWORD(hz)), mAxis.height - 0.5 * mXScaleMargin), this);
    }
    const int gainLines = mDriver ? mDriver->GetGainLineCount() : int(DefaultPeqGainLinesDb().size());
    for (int i = 0; i < gainLines; ++i) {
        const int d = mDriver ? mDriver->GetGainLineDb(unsigned(i)) : DefaultPeqGainLinesDb()[std::size_t(i)];
        // The same formula as in CombinedCurve, so a curve at d dB lies on its grid line: for 10
        // dB with a top of 20 and 8.125 pixels per dB, y is 81.75.
        const float y = float((mAxis.gainMax - d) * mAxis.pixelsPerDb + 0.5);
        // Lines at the edges are skipped together with their labels; a line at gainMax has y = 0.5
        // and falls out here.
        if (!(std::floor(y) > 0 && std::ceil(y) < mAxis.height - 1))
            continue;
        if (d != 0)
            mPathMinor += PathLine(int(mYScaleMargin), y + 0.5, mAxis.width, y + 0.5);
        else
            mPathZero = PathLine(0, std::floor(y) + 0.5, mAxis.width, std::floor(y) + 0.5);
        // The sign is dropped, so 10 dB and -10 dB both read "10".
        labels << new cPEQScaleText(QString::number(std::abs(d)), QPointF(0.5 * mYScaleMargin, y), this);
    }
    mScaleTextList->append(labels);
    // The signals wait for the next tick, so several rebuilds in a row make QML reload the paths
    // once.
    mScaleChanged = true;
}

void cPEQQmlBackEnd::InternalActionTick()
{
    const bool bandDirty
        = std::any_of(mBands.begin(), mBands.end(), [](const cPEQQmlBandBase* band) { return band->IsDirty(); });
    // Only while shown; and a frozen graph keeps its first picture: asking again would
    // only make the window draw itself anew every tick.
    if ((bandDirty || mGeometryDirty || mRedraw) && (mAllowSizeChanges || !mPainted) && isVisible()) {
        // Band and geometry flags are not cleared here but in BuildGraphVertices. While the item
        // is hidden they all stay set, so the first tick after it is shown again requests the
        // frame.
        RequestFrame();
        mRedraw = false;
    }
    if (mScaleChanged) {
        Q_EMIT svgPathDataScaleMajorChanged();
        Q_EMIT svgPathDataScaleMinorChanged();
        Q_EMIT svgPathDataScaleZeroChanged();
        Q_EMIT zeroYPosChanged();
        mScaleChanged = false;
    }
}

// --- drawing ----------------------------------------------------------------------

void cPEQQmlBackEnd::AddBandGeometry(tGraphVertices& vertices, cPEQQmlBandBase* band, float base, bool fillCurves) const
{
    // A full bypass grays only the bands that are part of the combined curve; other bands keep
    // their colours unless they are bypassed themselves.
    const bool gray = band->bypassed() || (mFullyBypassed && band->addToCombined());
    const QColor lineColor = gray ? mGrayLineColor : band->bandLineColor();
    const QColor fillColor = gray ? mGrayFillColor : band->bandFillColor();
    if (fillCurves) {
        // Two half-strips, one to each side of the curve, make up the line's full width. Without
        // fillCurves the band shows at most its handle.
        AddLineStrip(vertices, band->LinePoints(), lineColor, band->DrawnLineWidth(), 1);
        AddLineStrip(vertices, band->LinePoints(), lineColor, band->DrawnLineWidth(), 0);
        AddFillStrip(vertices, band->FillPoints(), fillColor, base, mOpacityFalloff);
    }
    if (mShowDragHandles)
        AddDragHandle(vertices, band->GetGraphDragPoint(), float(mDragPointRadius), lineColor, fillColor,
            mThickLineWidth, band->bandSelected());
}

// Needs the responses of all bands up to date, which BuildGraphVertices ensures in its loop. The
// pointers refer into the bands and are used only within this call. A full bypass does not flatten
// the curve, it only changes the colour.
void cPEQQmlBackEnd::UpdateCombinedCurve()
{
    std::vector<const std::vector<double>*> responses;
    for (const cPEQQmlBandBase* band : mBands) {
        if (band->addToCombined() && !band->bypassed())
            responses.push_back(&band->Response());
    }
    mCombined = CombinedCurve(responses, mAxis);
}

tGraphVertices cPEQQmlBackEnd::BuildGraphVertices()
{
    tGraphVertices vertices;
    const double k = mAxis.pixelsPerDb;
    // The middle of the pixel row of 0 dB, so the line is sharp: 20 * 8.125 + 0.5 = 163, which
    // gives 163.5.
    const float y0 = float(std::floor(mAxis.gainMax * k + 0.5) + 0.5);
    const float base = mFillFromMin ? float(height()) : y0;
    for (cPEQQmlBandBase* band : mBands) {
        // Also done for bands that are not drawn, since they can still be part of the combined
        // curve.
        if (band->IsDirty()) {
            band->UpdateSPlaneCalculation();
            mGeometryDirty = true;
            band->ClearDirty();
            // Told on the GUI thread: a paint may run on the render thread.
            QMetaObject::invokeMethod(band, &cPEQQmlBandBase::graphDragPointChanged, Qt::QueuedConnection);
        }
        if (band->drawBand())
            AddBandGeometry(vertices, band, base, mFillCurves);
    }
    if (mGeometryDirty) {
        // A second flag, because the first is used up by each build. While the combined curve is
        // switched off it stays stale and is calculated once it is shown again.
        mCombinedStale = true;
        mGeometryDirty = false;
    }
    if (mDrawCombinedCurve) {
        if (mCombinedStale) {
            UpdateCombinedCurve();
            mCombinedStale = false;
        }
        // The area is filled either under each band or under the sum, not under both.
        if (!mFillCurves)
            AddFillStrip(
                vertices, mCombined, mFullyBypassed ? mGrayFillColor : mCombinedFillColor, base, mOpacityFalloff);
        const QColor lineColor = mFullyBypassed ? mGrayLineColor : mCombinedColor;
        AddLineStrip(vertices, mCombined, lineColor, mThickLineWidth, 1);
        AddLineStrip(vertices, mCombined, lineColor, mThickLineWidth, 0);
    }
    if (!mOverviewMode) {
        // Added last, so the zero line lies above curves and handles.
        const tPolyline zero = {QPointF(0, y0), QPointF(mAxis.width, y0)};
        AddLineStrip(vertices, zero, QColor(Qt::white), 1.0f, 1);
        AddLineStrip(vertices, zero, QColor(Qt::white), 1.0f, 0);
    }
    const double h = height();
    const double w = width();
    // The direction chooses which side goes: here y > h is cut off, in the next call y < 0.
    vertices = ClipTriangleStrip(vertices, QPointF(0, h), QPointF(-1, 0));
    vertices = ClipTriangleStrip(vertices, QPointF(0, 0), QPointF(1, 0));
    // Curve points run from column 0 to W, but a handle near the side can stick out by its radius,
    // so x < 0 and x > w are cut as well.
    if (mShowDragHandles) {
        vertices = ClipTriangleStrip(vertices, QPointF(0, 0), QPointF(0, -1));
        vertices = ClipTriangleStrip(vertices, QPointF(w, 0), QPointF(0, 1));
    }
    return vertices;
}

// Qt Quick calls this while the GUI thread is blocked, possibly on the render thread, so the
// members can be used without a lock.
QSGNode* cPEQQmlBackEnd::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    // A frozen graph keeps the node of its first picture; without a node it is still drawn once.
    if (!mAllowSizeChanges && oldNode)
        return oldNode;
    // Tells InternalActionTick that a frozen graph has its picture and needs no more frames.
    mPainted = true;
    QSGGeometryNode* node = nullptr;
    if (oldNode) {
        if (oldNode->type() != QSGNode::GeometryNodeType) {
            BRIO_LOG_ERROR("Could not get geometry node");
            return oldNode;
        }
        node = static_cast<QSGGeometryNode*>(oldNode);
    } else {
        // No indices are needed, as the strip is drawn in the order of its vertices.
        auto* geometry
            = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0, QSGGeometry::UnsignedShortType);
        geometry->setLineWidth(1.0f);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        node = new QSGGeometryNode;
        node->setGeometry(geometry);
        // With both ownership flags the scene graph frees geometry and material together with the
        // node.
        node->setFlag(QSGNode::OwnsGeometry);
        auto* material = new QSGVertexColorMaterial;
        // Without blending, the translucent fills and the fading line edges would be drawn opaque.
        material->setFlag(QSGMaterial::Blending);
        node->setMaterial(material);
        node->setFlag(QSGNode::OwnsMaterial);
    }
    const tGraphVertices vertices = BuildGraphVertices();
    QSGGeometry* geometry = node->geometry();
    // Resizes the buffer to the new count; the old vertices are not kept, so all of them are
    // copied again.
    geometry->allocate(int(vertices.size()));
    // An empty vector may return a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!vertices.empty())
        std::memcpy(geometry->vertexDataAsColoredPoint2D(), vertices.data(), vertices.size() * sizeof(tGraphVertex));
    // The scene graph does not notice writes to the vertex buffer, so it has to be told to upload
    // it.
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}
