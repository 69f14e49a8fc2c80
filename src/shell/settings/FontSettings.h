/*
 * Offers QML the fonts as bindable properties, each a getter with its own change signal. QML can
 * write the two families, while the sizes and the factor are read-only there and change through
 * UpdateScaling. The class stores finished pixel sizes, so a getter is a plain read and a binding
 * refreshes only when its own value really changed.
 */
#pragma once

#include <QObject>
#include <QString>

// The font families and pixel sizes of the user interface. The six general sizes scale
// with the smaller of the two GUI scaling factors, the width- and height-centric sizes
// with one factor each; every size is the scaled base size truncated toward zero.
class cFontSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(double FontScalingFactor READ FontScalingFactor NOTIFY FontScalingFactorChanged)
    Q_PROPERTY(QString normalFamily READ normalFamily WRITE setNormalFamily NOTIFY normalFamilyChanged)
    Q_PROPERTY(QString digitalFamily READ digitalFamily WRITE setDigitalFamily NOTIFY digitalFamilyChanged)
    Q_PROPERTY(int verySmallPixelSize READ verySmallPixelSize NOTIFY verySmallPixelSizeChanged)
    Q_PROPERTY(int smallPixelSize READ smallPixelSize NOTIFY smallPixelSizeChanged)
    Q_PROPERTY(int smallerThanNormalPixelSize READ smallerThanNormalPixelSize NOTIFY smallerThanNormalPixelSizeChanged)
    Q_PROPERTY(int normalPixelSize READ normalPixelSize NOTIFY normalPixelSizeChanged)
    Q_PROPERTY(int largePixelSize READ largePixelSize NOTIFY largePixelSizeChanged)
    Q_PROPERTY(int veryLargePixelSize READ veryLargePixelSize NOTIFY veryLargePixelSizeChanged)
    Q_PROPERTY(int smallWidthCentricPixelSize READ smallWidthCentricPixelSize NOTIFY smallWidthCentricPixelSizeChanged)
    Q_PROPERTY(
        int normalWidthCentricPixelSize READ normalWidthCentricPixelSize NOTIFY normalWidthCentricPixelSizeChanged)
    Q_PROPERTY(int largeWidthCentricPixelSize READ largeWidthCentricPixelSize NOTIFY largeWidthCentricPixelSizeChanged)
    Q_PROPERTY(
        int smallHeightCentricPixelSize READ smallHeightCentricPixelSize NOTIFY smallHeightCentricPixelSizeChanged)
    Q_PROPERTY(
        int normalHeightCentricPixelSize READ normalHeightCentricPixelSize NOTIFY normalHeightCentricPixelSizeChanged)
    Q_PROPERTY(
        int largeHeightCentricPixelSize READ largeHeightCentricPixelSize NOTIFY largeHeightCentricPixelSizeChanged)

public:
    // Starts at the unscaled base sizes, which matches mFontScalingFactor being 1.0; no signal is
    // sent for these values.
    explicit cFontSettings(QObject* parent = nullptr);

    // Recomputes the sizes for new GUI scaling factors; signals only what changed.
    void UpdateScaling(double widthFactor, double heightFactor);

    // The smaller of the last two factors given to UpdateScaling, so it does not show a change of
    // the larger one.
    double FontScalingFactor() const { return mFontScalingFactor; }
    QString normalFamily() const { return mNormalFamily; }
    // Setting the family it already has sends no signal, which keeps a two-way binding from
    // looping.
    void setNormalFamily(const QString& family);
    QString digitalFamily() const { return mDigitalFamily; }
    void setDigitalFamily(const QString& family);

    int verySmallPixelSize() const { return mVerySmall; }
    int smallPixelSize() const { return mSmall; }
    int smallerThanNormalPixelSize() const { return mSmallerThanNormal; }
    int normalPixelSize() const { return mNormal; }
    int largePixelSize() const { return mLarge; }
    int veryLargePixelSize() const { return mVeryLarge; }
    // Follows the width factor alone, so it can be larger than smallPixelSize when the window is
    // scaled more in width than in height.
    int smallWidthCentricPixelSize() const { return mSmallWidth; }
    int normalWidthCentricPixelSize() const { return mNormalWidth; }
    int largeWidthCentricPixelSize() const { return mLargeWidth; }
    int smallHeightCentricPixelSize() const { return mSmallHeight; }
    int normalHeightCentricPixelSize() const { return mNormalHeight; }
    int largeHeightCentricPixelSize() const { return mLargeHeight; }

Q_SIGNALS:
    // Sent after the six general sizes are updated, even if truncation left them all unchanged,
    // but before the width- and height-centric sizes are recomputed. A handler should therefore
    // not read those six here.
    void FontScalingFactorChanged();
    void normalFamilyChanged();
    void digitalFamilyChanged();
    void verySmallPixelSizeChanged();
    void smallPixelSizeChanged();
    void smallerThanNormalPixelSizeChanged();
    void normalPixelSizeChanged();
    void largePixelSizeChanged();
    void veryLargePixelSizeChanged();
    void smallWidthCentricPixelSizeChanged();
    void normalWidthCentricPixelSizeChanged();
    void largeWidthCentricPixelSizeChanged();
    void smallHeightCentricPixelSizeChanged();
    void normalHeightCentricPixelSizeChanged();
    void largeHeightCentricPixelSizeChanged();

private:
    using tSignal = void (cFontSettings::*)();
    // The member pointer lets one function serve all twelve sizes. Size, base and signal must
    // belong together at each call, since the compiler cannot notice a mixed-up set.
    void SetSize(int& size, int base, double factor, tSignal changed);

    // Must start at the factor the constructor's sizes stand for: a first UpdateScaling whose
    // smaller factor is 1.0 skips the general sizes.
    double mFontScalingFactor = 1.0;
    QString mNormalFamily = QStringLiteral("Arial");
    // Has no default, unlike the normal family, and stays a null string until setDigitalFamily is
    // called.
    QString mDigitalFamily;
    // The sizes have no initialisers here, so a new one must also be set in the constructor and
    // passed to SetSize in UpdateScaling.
    int mVerySmall;
    int mSmall;
    int mSmallerThanNormal;
    int mNormal;
    int mLarge;
    int mVeryLarge;
    int mSmallWidth;
    int mNormalWidth;
    int mLargeWidth;
    int mSmallHeight;
    int mNormalHeight;
    int mLargeHeight;
};
