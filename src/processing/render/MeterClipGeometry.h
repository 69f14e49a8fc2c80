#pragma once

#include <QColor>
#include <QSGGeometry>
#include <QtGlobal>

#include <cmath>

// The shapes the meter overlays draw, as plain functions of the item's size and
// properties, so that they can be checked without a window.

// The height of the covered part of a meter: the share of the item above the level
// `currentDb` on the range minDb..maxDb (1/256 dB), 0 .. height. An empty range
// (minDb == maxDb) covers the whole item.
float MeterClipHeight(int currentDb, int minDb, int maxDb, float height);

// The covered band of a meter as a triangle strip: a rectangle with four rounded
// corners, every y limited to the band [0, clip] (or [height - clip, height] when
// inverted, a band growing from the bottom).
struct sClipStripShape
{
    float width = 0;
    float height = 0;
    float radius = 0;
    float clip = 0;
    bool invertY = false;
};

// Segments per quarter circle for a corner of radius r: the fewest that keep every
// chord within 0.2 pixel of the arc; 0 for a square corner.
int ClipStripSegments(float radius);

// The corner radius the strip draws with: at most half the width and half the height.
float ClipStripRadius(const sClipStripShape& shape);

// Vertices of the strip: 0 without a size, 4 with square corners, else 4n + 4.
int ClipStripVertexCount(const sClipStripShape& shape);

// Calls put(index, x, y) for every vertex of the strip, index 0 .. count - 1 (not in
// index order).
template <typename tPut> void ForEachClipStripVertex(const sClipStripShape& shape, tPut put)
{
    const float w = shape.width;
    const float h = shape.height;
    const float c = shape.clip;
    if (w <= 0 || h <= 0)
        return;
    const float r = ClipStripRadius(shape);
    if (r <= 0) {
        const float top = shape.invertY ? h - c : 0.0f;
        const float bottom = shape.invertY ? h : c;
        put(0, 0.0f, top);
        put(1, w, top);
        put(2, 0.0f, bottom);
        put(3, w, bottom);
        return;
    }
    const int n = ClipStripSegments(r);
    const float quarter = 3.1415927f / (2.0f * float(n));
    for (int i = 0; i <= n; ++i) {
        const float theta = float(i) * quarter;
        const float x = r - r * std::sin(theta);
        const float g = r - r * std::cos(theta);
        const float topY = shape.invertY ? qMax(h - c, g) : qMin(c, g);
        const float bottomY = shape.invertY ? qMax(h - c, h - g) : qMin(c, h - g);
        put(2 * i, x, topY);
        put(2 * i + 1, w - x, topY);
        put(4 * n + 2 - 2 * i, x, bottomY);
        put(4 * n + 3 - 2 * i, w - x, bottomY);
    }
}

// Writes the strip into `vertices` (ClipStripVertexCount entries).
void WriteClipStrip(const sClipStripShape& shape, QSGGeometry::Point2D* vertices);

// The fader meter's overlay: the clip strip, the knob's translucent band over the
// covered part, the knob's top and bottom edge lines (1 pixel) and its stripe, one
// triangle strip of coloured vertices joined by doubled vertices.
struct sFaderMeterShape
{
    sClipStripShape strip;
    QColor color;
    QColor knobColor;
    float knobYPos = 0;
    float knobHeight = 0;
    float knobStripeYPos = 0; // from the knob's top
    float knobStripeHeight = 0;
};

// The knob band's colour: rgb(50, 50, 50) at alpha 64.
QColor FaderKnobBandColor();

// 2N + 20 for a strip of N vertices; 0 without a size.
int FaderMeterVertexCount(const sFaderMeterShape& shape);

// Writes the overlay into `vertices` (FaderMeterVertexCount entries).
void WriteFaderMeter(const sFaderMeterShape& shape, QSGGeometry::ColoredPoint2D* vertices);

// The setter rule of the meter items: stores the value and answers true only when it
// differs from the one held.
template <typename tValue> bool MeterClipStore(tValue& cell, const tValue& value)
{
    if (cell == value)
        return false;
    cell = value;
    return true;
}
