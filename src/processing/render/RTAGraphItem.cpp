/*
 * Samples an analyser driver into four point lists at a steady pace instead of at every data
 * update. Driver signals, most setters and the base's size and visibility handling all set the one
 * flag mGeometryDirty; UpdateTimer checks it, and BuildVertices reads the driver and fills
 * mPoints, hands them to mLists and then emits the change signals. Subclasses shape the result
 * through bandCount, BandLeftX, mBandIndexOffset and mFullSetInMono, and call TakeMeterDriver from
 * their constructors to get a source. The scene-graph geometry is kept empty throughout.
 */
#include "processing/render/RTAGraphItem.h"

#include "core/Logger.h"
#include "models/IndicatorManager.h"
#include "processing/render/RtaIndicatorAccess.h"

#include <algorithm>
#include <cmath>

cRTAGraphItem::cRTAGraphItem(const QString& texturePath, QQuickItem* parent)
    : cQSGRenderBaseItem(texturePath, 65535, parent)
    , mRefreshTimer(new QTimer(this))
{
    // The base reads both members when it creates the node, so they have to be set before the
    // first paint.
    mFlatColor = false;
    mAttributes = &ColorTextureAttributes();
    // The lists are created once and only refilled later, which is what lets their QML properties
    // be CONSTANT.
    for (cQMLPointList*& list : mLists)
        list = new cQMLPointList(this);
    connect(mRefreshTimer, &QTimer::timeout, this, &cRTAGraphItem::UpdateTimer);
    mRefreshTimer->start(kRefreshMs);
}

cRTAGraphItem::~cRTAGraphItem() = default;

void cRTAGraphItem::TakeMeterDriver(cRtaMeterDriver* (cIndicatorManager::*driver)() const, const char* kind)
{
    cIndicatorManager* indicators = cRtaIndicatorAccess::Installed();
    if (!indicators) {
        BRIO_LOG_ERROR("%s - made before the connection interface, no analyser data", kind);
        return;
    }
    // The accessor is passed as a member pointer, so each subclass names its own driver while the
    // null checks and the connection stay here.
    mMeterDriver = (indicators->*driver)();
    if (mMeterDriver)
        connect(mMeterDriver, &cRtaMeterDriver::GuiGainsUpdated, this, &cRTAGraphItem::SetGeometryDirty);
}

// --- properties -------------------------------------------------------------------

void cRTAGraphItem::setMinDb(int gain)
{
    if (gain == mMinDb)
        return;
    mMinDb = gain;
    Q_EMIT minDbChanged();
}

void cRTAGraphItem::setMaxDb(int gain)
{
    if (gain == mMaxDb)
        return;
    mMaxDb = gain;
    Q_EMIT maxDbChanged();
}

// The new value is stored before the signal, so a handler that reads the property back sees it. An
// unchanged value neither emits nor causes a rebuild.
template <typename T> void cRTAGraphItem::StoreFlagged(T& member, T value, void (cRTAGraphItem::*changed)())
{
    if (member == value)
        return;
    member = value;
    Q_EMIT(this->*changed)();
    SetFlagged();
}

void cRTAGraphItem::StoreFloat(float& member, float value, void (cRTAGraphItem::*changed)())
{
    // The comparison is relative, about one part in 100000: going from 100 to 100.0005 is ignored,
    // while any step away from exactly 0 counts as a change.
    if (qFuzzyCompare(member, value))
        return;
    member = value;
    Q_EMIT(this->*changed)();
    SetFlagged();
}

void cRTAGraphItem::setBandWidth(float width)
{
    StoreFloat(mBandWidth, width, &cRTAGraphItem::bandWidthChanged);
}

void cRTAGraphItem::setBandHeight(float height)
{
    StoreFloat(mBandHeight, height, &cRTAGraphItem::bandHeightChanged);
}

void cRTAGraphItem::setLeftBase(float base)
{
    StoreFloat(mLeftBase, base, &cRTAGraphItem::leftBaseChanged);
}

void cRTAGraphItem::setRightBase(float base)
{
    StoreFloat(mRightBase, base, &cRTAGraphItem::rightBaseChanged);
}

void cRTAGraphItem::setStereoMode(bool stereo)
{
    StoreFlagged(mStereoMode, stereo, &cRTAGraphItem::stereoModeChanged);
}

void cRTAGraphItem::setMaxIndicator(bool on)
{
    StoreFlagged(mMaxIndicator, on, &cRTAGraphItem::maxIndicatorChanged);
}

void cRTAGraphItem::setLineMode(bool on)
{
    StoreFlagged(mLineMode, on, &cRTAGraphItem::lineModeChanged);
}

void cRTAGraphItem::setShowRTA(bool show)
{
    StoreFlagged(mShowRTA, show, &cRTAGraphItem::showRTAChanged);
}

// Null is accepted: BuildVertices then returns early and the lists keep their last points. The
// QPointer gives the same result when the driver is destroyed.
void cRTAGraphItem::setMeterDriver(cRtaMeterDriver* driver)
{
    if (driver == mMeterDriver)
        return;
    // The data's source changes; the connection made at construction stays.
    mMeterDriver = driver;
    Q_EMIT meterDriverChanged();
    SetFlagged();
}

cRTAGraphItem::tRgba cRTAGraphItem::BytesOf(const QColor& color)
{
    // Rounded, so that a colour read back is the one written.
    return {uchar(color.red()), uchar(color.green()), uchar(color.blue()), uchar(qRound(color.alphaF() * 255))};
}

QColor cRTAGraphItem::ColorOf(const tRgba& bytes)
{
    // Multiplying by 257 spreads 0 .. 255 exactly over 0 .. 65535. An alpha of 0.5 is stored as
    // 128 and becomes 32896, which BytesOf turns into 128 again.
    return QColor::fromRgba64(
        ushort(bytes[0] * 257), ushort(bytes[1] * 257), ushort(bytes[2] * 257), ushort(bytes[3] * 257));
}

void cRTAGraphItem::setBandColor(const QColor& color)
{
    // The colour setters do not compare with the old value, so every write emits and flags a
    // rebuild.
    mBandColor = BytesOf(color);
    Q_EMIT bandColorChanged();
    SetFlagged();
}

void cRTAGraphItem::setDominantBandColor(const QColor& color)
{
    mDominantBandColor = BytesOf(color);
    Q_EMIT dominantBandColorChanged();
    SetFlagged();
}

void cRTAGraphItem::setBackgroundColor(const QColor& color)
{
    mBackgroundColor = BytesOf(color);
    Q_EMIT backgroundColorChanged();
    SetFlagged();
}

// --- band layout ------------------------------------------------------------------

const std::array<float, 61>& cRTAGraphItem::MonoBandPositions()
{
    // The step is about 0.0143 but doubles before index 20 (0.3398 to 0.3684) and index 40 (0.6396
    // to 0.6682), so a position cannot be computed from the index with one step.
    static const std::array<float, 61> positions = {0.0686f, 0.0829f, 0.0972f, 0.1114f, 0.1257f, 0.14f, 0.1543f,
        0.1685f, 0.1828f, 0.1971f, 0.2114f, 0.2256f, 0.2399f, 0.2542f, 0.2685f, 0.2827f, 0.297f, 0.3113f, 0.3256f,
        0.3398f, 0.3684f, 0.3827f, 0.3969f, 0.4112f, 0.4255f, 0.4398f, 0.454f, 0.4683f, 0.4826f, 0.4969f, 0.5111f,
        0.5254f, 0.5397f, 0.554f, 0.5682f, 0.5825f, 0.5968f, 0.6111f, 0.6253f, 0.6396f, 0.6682f, 0.6824f, 0.6967f,
        0.711f, 0.7253f, 0.7395f, 0.7538f, 0.7681f, 0.7824f, 0.7966f, 0.8109f, 0.8252f, 0.8395f, 0.8537f, 0.868f,
        0.8823f, 0.8966f, 0.9108f, 0.9251f, 0.9394f, 0.9537f};
    return positions;
}

const std::array<float, 31>& cRTAGraphItem::StereoBandPositions()
{
    // The step is 0.02855, with wider gaps of about 0.043 before indexes 10 and 20.
    static const std::array<float, 31> positions
        = {0.0686f, 0.09715f, 0.1257f, 0.15425f, 0.1828f, 0.21135f, 0.2399f, 0.26845f, 0.297f, 0.32555f, 0.3686f,
            0.39715f, 0.4257f, 0.45425f, 0.4828f, 0.51135f, 0.5399f, 0.56845f, 0.597f, 0.62555f, 0.66835f, 0.6969f,
            0.72545f, 0.754f, 0.78255f, 0.8111f, 0.83965f, 0.8682f, 0.89675f, 0.9253f, 0.95385f};
    return positions;
}

float cRTAGraphItem::getBandXPosition(int BandIndex) const
{
    if (BandIndex < 0)
        return 0.0f;
    if (mStereoMode)
        return BandIndex < 31 ? StereoBandPositions()[std::size_t(BandIndex)] : 0.0f;
    return BandIndex <= 60 ? MonoBandPositions()[std::size_t(BandIndex)] : 0.0f;
}

float cRTAGraphItem::getBandYPosition(int) const
{
    return float(height() * 0.8704);
}

int cRTAGraphItem::MapBandIndex(int BandIndex) const
{
    return BandIndex;
}

float cRTAGraphItem::BandLeftX(int BandIndex) const
{
    return float(getBandXPosition(BandIndex) * width());
}

int cRTAGraphItem::bandCount() const
{
    return mStereoMode ? 31 : 61;
}

// --- rebuilding -------------------------------------------------------------------

void cRTAGraphItem::SetGeometryDirty()
{
    SetFlagged();
}

void cRTAGraphItem::UpdateTimer()
{
    // The flag of a hidden item is left set; that is how it catches up once shown.
    if (!mGeometryDirty || !isVisible())
        return;
    BuildVertices();
    mGeometryDirty = false;
}

void cRTAGraphItem::UpdateGeometry(QSGGeometry* geometry)
{
    // mGeometryDirty is deliberately not cleared here: a paint can come before the 80 ms tick, and
    // clearing the flag would cancel the rebuild still due.
    mVertexCount = 0;
    geometry->allocate(0);
}

float cRTAGraphItem::Share(int gain) const
{
    // Gains count 256 steps per dB. With the default range -2816 (-11 dB) gives 7424 / 14848 =
    // 0.5. Equal limits give 0 instead of a division by zero. A display range narrower than the
    // clamp in BuildVertices can give shares below 0 or above 1.
    const int range = mMaxDb - mMinDb;
    return range == 0 ? 0.0f : float(gain - mMinDb) / float(range);
}

void cRTAGraphItem::BuildVertices()
{
    mVertexCount = 0;
    // Without a driver the lists keep what they show.
    if (!mMeterDriver)
        return;
    const cRtaMeterDriver& driver = *mMeterDriver;
    // A mode change alters the count, so the vectors are resized on each rebuild; points added by
    // growing start at (0, 0).
    const int n = bandCount();
    for (std::vector<QPointF>& points : mPoints)
        points.resize(std::size_t(n));
    // A band the driver does not have reads as the lowest gain, so an offset or a band count
    // larger than the driver's never reads past its arrays.
    auto valueAt = [&driver](const GAIN* values, int index) {
        const int value = index >= 0 && index < int(driver.BandCount()) ? values[index] : kLowestGain;
        return std::clamp(value, kLowestGain, kHighestGain);
    };
    std::vector<QPointF>& left = mPoints[0];
    std::vector<QPointF>& leftHeld = mPoints[1];
    std::vector<QPointF>& right = mPoints[2];
    std::vector<QPointF>& rightHeld = mPoints[3];
    for (int i = 0; i < n; ++i) {
        const std::size_t b = std::size_t(i);
        const double v = BandLeftX(i) + mBandWidth / 2;
        // This is the value that remains when the display is switched off: the first list falls to
        // 0 while the other three keep their heights.
        left[b] = QPointF(v, 0);
        const int idx = i + mBandIndexOffset;
        int current = valueAt(driver.GuiLevels(0), idx);
        int held = valueAt(driver.GuiMaxima(0), idx);
        const int secondCurrent = valueAt(driver.GuiLevels(1), idx);
        const int secondHeld = valueAt(driver.GuiMaxima(1), idx);
        const int fullCurrent = valueAt(driver.GuiLevels(2), idx);
        const int fullHeld = valueAt(driver.GuiMaxima(2), idx);
        // Set 2 replaces set 0 in mono unless the subclass has cleared mFullSetInMono.
        if (!mStereoMode && mFullSetInMono) {
            current = fullCurrent;
            held = fullHeld;
        }
        if (!mShowRTA) {
            // The other lists keep their levels, at the band's place.
            leftHeld[b].setX(v);
            right[b].setX(v);
            rightHeld[b].setX(v);
            continue;
        }
        // Line mode takes set 2 in stereo and mono alike and skips the right row, whose lists keep
        // their earlier points.
        if (mLineMode) {
            left[b] = QPointF(v, Share(fullCurrent));
            leftHeld[b] = QPointF(v, Share(fullHeld));
            continue;
        }
        left[b] = QPointF(v, Share(current));
        leftHeld[b] = QPointF(v, Share(held));
        if (mStereoMode) {
            right[b] = QPointF(v, Share(secondCurrent));
            rightHeld[b] = QPointF(v, Share(secondHeld));
        }
    }
    for (std::size_t list = 0; list < mLists.size(); ++list)
        mLists[list]->setPoints(mPoints[list]);
    // The band is stored in the driver's own numbering, without mBandIndexOffset or MapBandIndex.
    // Its signal comes after the lists are filled, so a handler finds the new points.
    const UBYTE dominant = driver.GuiDominantBand(2);
    if (dominant != mDominantBand) {
        mDominantBand = dominant;
        Q_EMIT dominantBandChanged();
    }
    ++mRebuilds;
    Q_EMIT pointListChanged();
}
