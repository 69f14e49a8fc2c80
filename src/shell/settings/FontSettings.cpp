/*
 * Computes pixel sizes from fixed base sizes and two scaling factors. UpdateScaling passes each
 * member with its base, factor and signal to SetSize, which stores and signals only a changed
 * value. Since the base constants are the input each time, repeated scaling does not build up
 * truncation errors.
 */
#include "shell/settings/FontSettings.h"

#include <algorithm>

namespace {

constexpr int kVerySmall = 16;
constexpr int kSmall = 18;
// The midpoint of kSmall and kNormal: (18 + 28) / 2 = 23.
constexpr int kSmallerThanNormal = (18 + 28) / 2;
constexpr int kNormal = 28;
constexpr int kLarge = 36;
constexpr int kVeryLarge = 48;

} // namespace

cFontSettings::cFontSettings(QObject* parent)
    : QObject(parent)
    , mVerySmall(kVerySmall)
    , mSmall(kSmall)
    , mSmallerThanNormal(kSmallerThanNormal)
    , mNormal(kNormal)
    , mLarge(kLarge)
    , mVeryLarge(kVeryLarge)
    , mSmallWidth(kSmall)
    , mNormalWidth(kNormal)
    , mLargeWidth(kLarge)
    , mSmallHeight(kSmall)
    , mNormalHeight(kNormal)
    , mLargeHeight(kLarge)
{
}

// For example base 23 with factor 1.5 gives 34.5 and is stored as 34. The member is written before
// the signal, so a handler that calls the getter reads the new size.
void cFontSettings::SetSize(int& size, int base, double factor, tSignal changed)
{
    // Truncated toward zero, never rounded.
    const int scaled = static_cast<int>(base * factor);
    if (scaled == size)
        return;
    size = scaled;
    Q_EMIT(this->*changed)();
}

void cFontSettings::UpdateScaling(double widthFactor, double heightFactor)
{
    const double factor = std::min(widthFactor, heightFactor);
    // Factors 1.5 and 1.2 give 1.2, so the normal size becomes 33 (28 * 1.2 = 33.6).
    if (factor != mFontScalingFactor) {
        mFontScalingFactor = factor;
        SetSize(mVerySmall, kVerySmall, factor, &cFontSettings::verySmallPixelSizeChanged);
        SetSize(mSmall, kSmall, factor, &cFontSettings::smallPixelSizeChanged);
        SetSize(mSmallerThanNormal, kSmallerThanNormal, factor, &cFontSettings::smallerThanNormalPixelSizeChanged);
        SetSize(mNormal, kNormal, factor, &cFontSettings::normalPixelSizeChanged);
        SetSize(mLarge, kLarge, factor, &cFontSettings::largePixelSizeChanged);
        SetSize(mVeryLarge, kVeryLarge, factor, &cFontSettings::veryLargePixelSizeChanged);
        Q_EMIT FontScalingFactorChanged();
    }
    // Outside the if, because the larger factor can change while the smaller stays: going from 1.5
    // and 1.2 to 2.0 and 1.2 leaves the general sizes alone but moves the normal width size from
    // 42 to 56.
    SetSize(mSmallWidth, kSmall, widthFactor, &cFontSettings::smallWidthCentricPixelSizeChanged);
    SetSize(mNormalWidth, kNormal, widthFactor, &cFontSettings::normalWidthCentricPixelSizeChanged);
    SetSize(mLargeWidth, kLarge, widthFactor, &cFontSettings::largeWidthCentricPixelSizeChanged);
    SetSize(mSmallHeight, kSmall, heightFactor, &cFontSettings::smallHeightCentricPixelSizeChanged);
    SetSize(mNormalHeight, kNormal, heightFactor, &cFontSettings::normalHeightCentricPixelSizeChanged);
    SetSize(mLargeHeight, kLarge, heightFactor, &cFontSettings::largeHeightCentricPixelSizeChanged);
}

void cFontSettings::setNormalFamily(const QString& family)
{
    if (family == mNormalFamily)
        return;
    mNormalFamily = family;
    Q_EMIT normalFamilyChanged();
}

void cFontSettings::setDigitalFamily(const QString& family)
{
    if (family == mDigitalFamily)
        return;
    mDigitalFamily = family;
    Q_EMIT digitalFamilyChanged();
}
