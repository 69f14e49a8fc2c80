/*
 * Computes where scale labels and ticks go from fixed tables of levels and plain numbers. The
 * fader layout places its levels by fractions of the knob's travel, while the meter layout spreads
 * the dB levels evenly over its range. The lists of distinct texts come from the same tables, so
 * an atlas made from them holds each text a layout can return.
 */
#include "processing/render/ScaleLayout.h"

#include <cmath>

const QList<sScaleLevel>& FaderDbLevels()
{
    // Levels below zero carry no minus sign, so 5 and -5 share one text, as do 10 and -10.
    static const QList<sScaleLevel> levels {{10, QStringLiteral("10")}, {5, QStringLiteral("5")},
        {0, QStringLiteral("0")}, {-5, QStringLiteral("5")}, {-10, QStringLiteral("10")}, {-20, QStringLiteral("20")},
        {-30, QStringLiteral("30")}, {-40, QStringLiteral("40")}, {-100, QStringLiteral("\u221E")}};
    return levels;
}

const QList<sScaleLevel>& FaderMidiLevels()
{
    static const QList<sScaleLevel> levels = [] {
        QList<sScaleLevel> midi;
        for (int value : {127, 111, 95, 79, 63, 47, 31, 15, 0})
            midi.append({value, QString::number(value)});
        return midi;
    }();
    return levels;
}

namespace {

// Keeps the order of first appearance. The dB levels give seven texts; the MIDI levels add eight,
// as their "0" is already there.
void AppendDistinctScaleTexts(QStringList& texts, const QList<sScaleLevel>& levels)
{
    for (const sScaleLevel& level : levels) {
        if (!texts.contains(level.text))
            texts.append(level.text);
    }
}

} // namespace

const QStringList& FaderScaleTexts()
{
    static const QStringList texts = [] {
        QStringList all;
        AppendDistinctScaleTexts(all, FaderDbLevels());
        AppendDistinctScaleTexts(all, FaderMidiLevels());
        return all;
    }();
    return texts;
}

const QStringList& MeterScaleTexts()
{
    static const QStringList texts = [] {
        QStringList all;
        AppendDistinctScaleTexts(all, FaderDbLevels());
        return all;
    }();
    return texts;
}

// Fraction 1 is the top of the travel, where y is smallest. With positions 10 to 210 and a knob 40
// high, v = 0.75 gives 10 + 0.25 * 200 + 20 = 80.
double FaderScaleCentreY(const sFaderScaleGeometry& geometry, double v)
{
    const double travel = geometry.maxFaderYPosition - geometry.minFaderYPosition;
    return geometry.minFaderYPosition + (1 - v) * travel + geometry.knobHeight / 2;
}

sFaderScaleLayout LayOutFaderScale(const sFaderScaleGeometry& geometry, const QList<double>& fractions)
{
    sFaderScaleLayout layout;
    const QList<sScaleLevel>& levels = geometry.midi ? FaderMidiLevels() : FaderDbLevels();
    const double fontSize = double(geometry.fontPixelSize);
    const double tickX = (geometry.knobX + 1.5 * fontSize) / 2;
    for (int i = 0; i < levels.size(); ++i) {
        const sScaleLevel& level = levels[i];
        // A dB level without a fraction lands at the bottom of the travel. MIDI 95 gives 95 / 127,
        // about 0.748.
        const double v = geometry.midi ? double(level.value) / 127.0 : (i < fractions.size() ? fractions[i] : 0.0);
        const double centreY = FaderScaleCentreY(geometry, v);
        // The tick is snapped to a whole pixel to stay a crisp line, so 80.4 becomes 80 and 80.5
        // becomes 81; the label's box keeps the exact centre. A MIDI value of 0 is not marked as 0
        // dB.
        layout.ticks.append({QRectF(tickX, std::floor(centreY + 0.5), geometry.knobWidth, 1), !geometry.midi && level.value == 0});
        layout.labels.append({level.text, QRectF(0, centreY - fontSize / 2, geometry.knobX, fontSize)});
    }
    return layout;
}

int MeterScalePixelSize(int fontPixelSize)
{
    // A font of 10 gives 8, and one of 7 gives 5.6, rounded to 6.
    return qMax(6, int(std::round(fontPixelSize * 0.8)));
}

QList<sScaleLabel> LayOutMeterScale(double width, double height, double minDb, double maxDb, int rowHeight)
{
    QList<sScaleLabel> labels;
    for (const sScaleLevel& level : FaderDbLevels()) {
        // An empty or reversed range lets no level through, so the division below never meets a
        // zero span. For -60 to 10 dB on a height of 140, level 0 lies at (1 - 60 / 70) * 140 =
        // 20, and level 10 is left out.
        if (!(level.value > minDb && level.value < maxDb))
            continue;
        const double centreY = (1 - (level.value - minDb) / (maxDb - minDb)) * height;
        labels.append({level.text, QRectF(0, centreY - rowHeight / 2.0, width, rowHeight)});
    }
    return labels;
}

QStringList ScaleLabelTexts(const QList<sScaleLabel>& labels)
{
    QStringList texts;
    texts.reserve(labels.size());
    for (const sScaleLabel& label : labels)
        texts.append(label.text);
    return texts;
}
