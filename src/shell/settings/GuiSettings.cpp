/*
 * Keeps the scaling factors and turns each into button and gap sizes, signalling only the values
 * that really changed. A new factor is stored and signalled first, then passed to the font
 * settings together with the other axis's factor, and last applied to the sizes of its own axis.
 * One shared object, guarded by a mutex, serves both C++ callers and QML.
 */
#include "shell/settings/GuiSettings.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {

// The member initialisers in the header must equal these sizes: a first factor of 1.0 matches the
// stored one, so the setter returns before computing anything.
constexpr int kButtonHeight = 70;
constexpr int kButtonWidth = 200;
constexpr int kGap = 10;

QMutex& instanceMutex()
{
    static QMutex mutex;
    return mutex;
}

cGuiSettings*& instancePointer()
{
    static cGuiSettings* instance = nullptr;
    return instance;
}

// At a factor of 1.25 a height of 70 gives 87.5 and becomes 88.
int Scaled(int base, double factor)
{
    return static_cast<int>(std::lround(base * factor));
}

// Stores a new value; true when it differs from the old one.
template <typename T> bool Store(T& member, const T& value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

} // namespace

cGuiSettings::cGuiSettings(QObject* parent)
    : QObject(parent)
    , mFontSettings(new cFontSettings(this))
{
}

cGuiSettings::~cGuiSettings()
{
    QMutexLocker lock(&instanceMutex());
    if (instancePointer() == this)
        instancePointer() = nullptr;
}

cGuiSettings* cGuiSettings::Instance()
{
    // QMutex is not recursive, so nothing run by the constructor may call Instance().
    QMutexLocker lock(&instanceMutex());
    if (!instancePointer())
        instancePointer() = new cGuiSettings(nullptr);
    return instancePointer();
}

QObject* cGuiSettings::QmlInstance(QQmlEngine*, QJSEngine*)
{
    return Instance();
}

void cGuiSettings::setWidthScalingFactor(double factor)
{
    if (!Store(mWidthScalingFactor, factor))
        return;
    Q_EMIT widthScalingFactorChanged();
    mFontSettings->UpdateScaling(mWidthScalingFactor, mHeightScalingFactor);
    if (Store(mButtonWidth, Scaled(kButtonWidth, factor)))
        Q_EMIT buttonWidthChanged();
    if (Store(mHorizontalGap, Scaled(kGap, factor))) {
        Q_EMIT horizontalGapChanged();
        // Sent even when the smaller gap stays: with gaps 10 and 10, a horizontal change to 20
        // leaves fixedGap() at 10.
        Q_EMIT fixedGapChanged();
    }
}

void cGuiSettings::setHeightScalingFactor(double factor)
{
    if (!Store(mHeightScalingFactor, factor))
        return;
    Q_EMIT heightScalingFactorChanged();
    mFontSettings->UpdateScaling(mWidthScalingFactor, mHeightScalingFactor);
    if (Store(mButtonHeight, Scaled(kButtonHeight, factor)))
        Q_EMIT buttonHeightChanged();
    if (Store(mVerticalGap, Scaled(kGap, factor))) {
        Q_EMIT verticalGapChanged();
        Q_EMIT fixedGapChanged();
    }
}

void cGuiSettings::setNavBarY(double y)
{
    if (Store(mNavBarY, y))
        Q_EMIT navBarYChanged();
}

void cGuiSettings::setMetersEnabled(bool enabled)
{
    if (Store(mMetersEnabled, enabled))
        Q_EMIT metersEnabledChanged();
}

int cGuiSettings::fixedGap() const
{
    return std::min(mHorizontalGap, mVerticalGap);
}

void cGuiSettings::setIsPortrait(bool portrait)
{
    if (Store(mIsPortrait, portrait))
        Q_EMIT isPortraitChanged();
}

void cGuiSettings::setIsFaderTest(bool faderTest)
{
    if (Store(mIsFaderTest, faderTest))
        Q_EMIT isFaderTestChanged();
}

QVariantMap cGuiSettings::safeAreaMargins(QQuickWindow*) const
{
    return QVariantMap {
        { QStringLiteral("left"), 0 },
        { QStringLiteral("top"), 0 },
        { QStringLiteral("right"), 0 },
        { QStringLiteral("bottom"), 0 },
    };
}
