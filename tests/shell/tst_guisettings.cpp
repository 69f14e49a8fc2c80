/*
 * Checks how the GUI measures and font sizes follow the two scaling factors, and which change
 * signals a new factor sends. Widths follow the width factor, heights the height factor, and the
 * fixed gap and general font sizes the smaller of the two. cGuiSettings is a singleton that owns
 * its cFontSettings, so a factor set on it reaches the fonts too, and it has to be deleted after
 * each test to give the next one a fresh start.
 */
#include "shell/settings/FontSettings.h"
#include "shell/settings/GuiSettings.h"

#include <QSignalSpy>
#include <QTest>

// Scaling of the GUI measures and the font sizes.
class tst_GuiSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each data row as well as after each plain test. The next Instance() call then
    // starts at the initial values; without this, factors and sizes would carry over.
    void cleanup() { delete cGuiSettings::Instance(); }

    void initialValues()
    {
        cGuiSettings* gui = cGuiSettings::Instance();
        QCOMPARE(gui->buttonHeight(), 70);
        QCOMPARE(gui->buttonWidth(), 200);
        QCOMPARE(gui->fixedGap(), 10);
        QCOMPARE(gui->stateTransitionTime(), 0.25);
        QVERIFY(gui->desktopMode());
        QCOMPARE(gui->panelColor(), QColor(255, 255, 255, 12));
        cFontSettings* fonts = gui->fontSettings();
        QCOMPARE(fonts->parent(), gui);
        QCOMPARE(fonts->normalFamily(), QStringLiteral("Arial"));
        QCOMPARE(fonts->digitalFamily(), QString());
        // These are sizes at factor 1, from which the rows of scaling_data() follow: 23 x 0.5 =
        // 11.5 gives 11.
        QCOMPARE(fonts->verySmallPixelSize(), 16);
        QCOMPARE(fonts->smallerThanNormalPixelSize(), 23);
        QCOMPARE(fonts->veryLargePixelSize(), 48);
        QCOMPARE(fonts->largeHeightCentricPixelSize(), 36);
    }

    void scaling_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QList<int>>("gui"); // buttonWidth, buttonHeight, horizontalGap, verticalGap, fixedGap
        // normal, smallerThanNormal, large, normalWidthCentric, normalHeightCentric, largeHeightCentric
        QTest::addColumn<QList<int>>("fonts");
        QTest::addColumn<double>("fontFactor");

        // The smaller factor decides the fixed gap and the general fonts: 10 x 0.5 = 5 and 28 x
        // 0.5 = 14, while the height-centric sizes stay at 28 and 36.
        QTest::newRow("half width") << 0.5 << 1.0 << QList<int> { 100, 70, 5, 10, 5 }
                                    << QList<int> { 14, 11, 18, 14, 28, 36 } << 0.5;
        // Measures round but fonts truncate: the horizontal gap is 10 x 0.75 = 7.5, giving 8,
        // while the normal font is 28 x 0.6 = 16.8, giving 16.
        QTest::newRow("0.75 x 0.6") << 0.75 << 0.6 << QList<int> { 150, 42, 8, 6, 6 }
                                    << QList<int> { 16, 13, 21, 21, 16, 21 } << 0.6;
        // 200 x 0.0025 and 10 x 0.05 are halves: away from zero; fonts truncate.
        QTest::newRow("halves") << 0.0025 << 0.05 << QList<int> { 1, 4, 0, 1, 0 } << QList<int> { 0, 0, 0, 0, 1, 1 }
                                << 0.0025;
        QTest::newRow("1024 x 713") << 0.5 << 0.5 << QList<int> { 100, 35, 5, 5, 5 }
                                    << QList<int> { 14, 11, 18, 14, 14, 18 } << 0.5;
        QTest::newRow("larger") << 1.26 << 1.5 << QList<int> { 252, 105, 13, 15, 13 }
                                << QList<int> { 35, 28, 45, 35, 42, 54 } << 1.26;
    }

    void scaling()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QList<int>, gui);
        QFETCH(QList<int>, fonts);
        QFETCH(double, fontFactor);

        cGuiSettings* settings = cGuiSettings::Instance();
        settings->setWidthScalingFactor(width);
        settings->setHeightScalingFactor(height);
        QCOMPARE((QList<int> { settings->buttonWidth(), settings->buttonHeight(), settings->horizontalGap(),
                     settings->verticalGap(), settings->fixedGap() }),
            gui);
        const cFontSettings* f = settings->fontSettings();
        QCOMPARE((QList<int> { f->normalPixelSize(), f->smallerThanNormalPixelSize(), f->largePixelSize(),
                     f->normalWidthCentricPixelSize(), f->normalHeightCentricPixelSize(),
                     f->largeHeightCentricPixelSize() }),
            fonts);
        QCOMPARE(f->FontScalingFactor(), fontFactor);
    }

    void signalsOnlyOnChange()
    {
        cGuiSettings* settings = cGuiSettings::Instance();
        cFontSettings* fonts = settings->fontSettings();
        QSignalSpy width(settings, &cGuiSettings::widthScalingFactorChanged);
        QSignalSpy buttonWidth(settings, &cGuiSettings::buttonWidthChanged);
        QSignalSpy gap(settings, &cGuiSettings::horizontalGapChanged);
        QSignalSpy fixed(settings, &cGuiSettings::fixedGapChanged);
        QSignalSpy vertical(settings, &cGuiSettings::verticalGapChanged);
        QSignalSpy factor(fonts, &cFontSettings::FontScalingFactorChanged);
        QSignalSpy normal(fonts, &cFontSettings::normalPixelSizeChanged);
        QSignalSpy heightCentric(fonts, &cFontSettings::normalHeightCentricPixelSizeChanged);

        // With the height factor still at 1, the vertical gap and the height-centric font keep
        // their values and must stay silent.
        settings->setWidthScalingFactor(0.5);
        QCOMPARE(width.count(), 1);
        QCOMPARE(buttonWidth.count(), 1);
        QCOMPARE(gap.count(), 1);
        QCOMPARE(fixed.count(), 1);
        QCOMPARE(vertical.count(), 0);
        QCOMPARE(factor.count(), 1);
        QCOMPARE(normal.count(), 1);
        QCOMPARE(heightCentric.count(), 0);

        // The same value again: nothing at all.
        settings->setWidthScalingFactor(0.5);
        QCOMPARE(width.count(), 1);
        QCOMPARE(factor.count(), 1);
        QCOMPARE(buttonWidth.count(), 1);

        // A factor that changes nothing rounded: the factor signals, the sizes do not.
        settings->setWidthScalingFactor(0.501);
        // 200 x 0.501 = 100.2 and 10 x 0.501 = 5.01 still round to 100 and 5, and the font's 28 x
        // 0.501 = 14.028 truncates to 14.
        QCOMPARE(width.count(), 2);
        QCOMPARE(buttonWidth.count(), 1);
        QCOMPARE(gap.count(), 1);
        QCOMPARE(factor.count(), 2);
        QCOMPARE(normal.count(), 1);

        // The height above the width leaves the general font factor alone.
        settings->setHeightScalingFactor(0.9);
        // The smaller factor is still 0.501. The vertical gap goes from 10 to 9 and the
        // height-centric font from 28 to 25.
        QCOMPARE(factor.count(), 2);
        QCOMPARE(heightCentric.count(), 1);
        QCOMPARE(vertical.count(), 1);
        QCOMPARE(fixed.count(), 2);
    }

    void familiesSignalOnlyOnChange()
    {
        cFontSettings* fonts = cGuiSettings::Instance()->fontSettings();
        QSignalSpy normal(fonts, &cFontSettings::normalFamilyChanged);
        QSignalSpy digital(fonts, &cFontSettings::digitalFamilyChanged);
        // The fonts start with these values, so setting them sends nothing. One sum checks both
        // counts, as neither can be negative.
        fonts->setNormalFamily(QStringLiteral("Arial"));
        fonts->setDigitalFamily(QString());
        QCOMPARE(normal.count() + digital.count(), 0);
        fonts->setNormalFamily(QStringLiteral("Open Sans"));
        fonts->setDigitalFamily(QStringLiteral("Digital-7"));
        QCOMPARE(normal.count(), 1);
        QCOMPARE(digital.count(), 1);
    }

    void safeAreaMarginsAreZero()
    {
        const QVariantMap margins = cGuiSettings::Instance()->safeAreaMargins(nullptr);
        // QVariantMap keeps its keys sorted, so the expected names stand in alphabetical order.
        // The loop below runs over the values alone.
        QCOMPARE(margins.keys(),
            (QStringList { QStringLiteral("bottom"), QStringLiteral("left"), QStringLiteral("right"),
                QStringLiteral("top") }));
        for (const QVariant& margin : margins)
            QCOMPARE(margin, QVariant(0));
    }
};

QTEST_GUILESS_MAIN(tst_GuiSettings)
#include "tst_guisettings.moc"
