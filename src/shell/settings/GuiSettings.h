#pragma once

#include "shell/settings/FontSettings.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>

class QJSEngine;
class QQmlEngine;
class QQuickWindow;

// The common measures of the user interface (QML singleton GuiSettings): the scaling
// factors that the main window writes, the button and gap sizes derived from them and
// the font settings. Sizes are the scaled design sizes rounded to the nearest integer,
// halves away from zero.
class cGuiSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(double widthScalingFactor READ widthScalingFactor WRITE setWidthScalingFactor NOTIFY
                   widthScalingFactorChanged)
    Q_PROPERTY(double heightScalingFactor READ heightScalingFactor WRITE setHeightScalingFactor NOTIFY
                   heightScalingFactorChanged)
    Q_PROPERTY(double navBarY READ navBarY WRITE setNavBarY NOTIFY navBarYChanged)
    Q_PROPERTY(bool metersEnabled READ metersEnabled WRITE setMetersEnabled NOTIFY metersEnabledChanged)
    Q_PROPERTY(double stateTransitionTime READ stateTransitionTime CONSTANT)
    Q_PROPERTY(bool desktopMode READ desktopMode CONSTANT)
    Q_PROPERTY(cFontSettings* fontSettings READ fontSettings CONSTANT)
    Q_PROPERTY(QColor panelColor READ panelColor CONSTANT)
    Q_PROPERTY(int buttonHeight READ buttonHeight NOTIFY buttonHeightChanged)
    Q_PROPERTY(int buttonWidth READ buttonWidth NOTIFY buttonWidthChanged)
    Q_PROPERTY(int verticalGap READ verticalGap NOTIFY verticalGapChanged)
    Q_PROPERTY(int horizontalGap READ horizontalGap NOTIFY horizontalGapChanged)
    Q_PROPERTY(int fixedGap READ fixedGap NOTIFY fixedGapChanged)
    Q_PROPERTY(bool isPortrait READ isPortrait WRITE setIsPortrait NOTIFY isPortraitChanged)
    Q_PROPERTY(bool isFaderTest READ isFaderTest WRITE setIsFaderTest NOTIFY isFaderTestChanged)

public:
    ~cGuiSettings() override;

    // The one instance, made on first use; the QML engine that asked first owns it.
    static cGuiSettings* Instance();
    static QObject* QmlInstance(QQmlEngine* engine, QJSEngine* scriptEngine);

    double widthScalingFactor() const { return mWidthScalingFactor; }
    void setWidthScalingFactor(double factor);
    double heightScalingFactor() const { return mHeightScalingFactor; }
    void setHeightScalingFactor(double factor);
    double navBarY() const { return mNavBarY; }
    void setNavBarY(double y);
    bool metersEnabled() const { return mMetersEnabled; }
    void setMetersEnabled(bool enabled);
    double stateTransitionTime() const { return 0.25; }
    bool desktopMode() const { return true; }
    cFontSettings* fontSettings() const { return mFontSettings; }
    QColor panelColor() const { return QColor(255, 255, 255, 12); }
    int buttonHeight() const { return mButtonHeight; }
    int buttonWidth() const { return mButtonWidth; }
    int verticalGap() const { return mVerticalGap; }
    int horizontalGap() const { return mHorizontalGap; }
    int fixedGap() const;
    bool isPortrait() const { return mIsPortrait; }
    void setIsPortrait(bool portrait);
    bool isFaderTest() const { return mIsFaderTest; }
    void setIsFaderTest(bool faderTest);

    // The margins that the platform keeps free around a window; none on the desktop.
    Q_INVOKABLE QVariantMap safeAreaMargins(QQuickWindow* window) const;

Q_SIGNALS:
    void widthScalingFactorChanged();
    void heightScalingFactorChanged();
    void navBarYChanged();
    void metersEnabledChanged();
    void buttonHeightChanged();
    void buttonWidthChanged();
    void verticalGapChanged();
    void horizontalGapChanged();
    void fixedGapChanged();
    void isPortraitChanged();
    void isFaderTestChanged();

private:
    explicit cGuiSettings(QObject* parent = nullptr);

    double mWidthScalingFactor = 1.0;
    double mHeightScalingFactor = 1.0;
    double mNavBarY = 0;
    bool mMetersEnabled = true;
    cFontSettings* mFontSettings;
    int mButtonHeight = 70;
    int mButtonWidth = 200;
    int mVerticalGap = 10;
    int mHorizontalGap = 10;
    bool mIsPortrait = false;
    bool mIsFaderTest = false;
};
