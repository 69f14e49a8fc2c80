/*
 * Computes how much of a meter is covered and writes the covering shapes as triangle strips. The
 * count functions and the writers share ClipStripRadius and ClipStripSegments, so a change to
 * either keeps buffer size and indices in step. The fader overlay reuses the clip strip twice,
 * once as it is and once squeezed into the knob, then adds three bars.
 */
#include "processing/render/MeterClipGeometry.h"

#include <cmath>

float MeterClipHeight(int currentDb, int minDb, int maxDb, float height)
{
    if (minDb == maxDb)
        return height;
    // On -7680..4608 a level of -1536 gives 6144 / 12288 = 0.5, so a height of 200 is covered by
    // 100. Levels outside the range are limited below to 0 or the full height.
    const float fraction = float(currentDb - minDb) / float(maxDb - minDb);
    float clip = (1.0f - fraction) * height;
    if (clip <= 0)
        clip = 0;
    return qMin(clip, height);
}

int ClipStripSegments(float radius)
{
    if (radius <= 0)
        return 0;
    // Below 0.1 pixel the chord tolerance exceeds the whole arc: one segment.
    if (radius < 0.1f)
        return 1;
    // A chord over twice this angle strays 0.2 pixel from the arc, hence pi / 4 below. Radius 10
    // gives acos(0.98), about 0.2, and so 4 segments. The lower limit keeps rounding from pushing
    // acos out of its domain.
    const float step = std::acos(qMax(-1.0f, 1.0f - 0.2f / radius));
    return qMax(1, int(std::ceil(3.1415927f / (4.0f * step))));
}

float ClipStripRadius(const sClipStripShape& shape)
{
    float r = qMax(0.0f, shape.radius);
    r = qMin(r, shape.width / 2);
    r = qMin(r, shape.height / 2);
    return r;
}

int ClipStripVertexCount(const sClipStripShape& shape)
{
    if (shape.width <= 0 || shape.height <= 0)
        return 0;
    const float r = ClipStripRadius(shape);
    if (r <= 0)
        return 4;
    return 4 * ClipStripSegments(r) + 4;
}

void WriteClipStrip(const sClipStripShape& shape, QSGGeometry::Point2D* vertices)
{
    ForEachClipStripVertex(shape, [vertices](int index, float x, float y) { vertices[index].set(x, y); });
}

QColor FaderKnobBandColor()
{
    return QColor(50, 50, 50, 64);
}

int FaderMeterVertexCount(const sFaderMeterShape& shape)
{
    const int strip = ClipStripVertexCount(shape.strip);
    // The 20 are 3 vertices joining the two strips and the bars, three bars of 5, and 2 joins
    // between bars.
    return strip > 0 ? 2 * strip + 20 : 0;
}

void WriteFaderMeter(const sFaderMeterShape& shape, QSGGeometry::ColoredPoint2D* vertices)
{
    const int n = ClipStripVertexCount(shape.strip);
    if (n == 0)
        return;
    const float w = shape.strip.width;
    const float ky = shape.knobYPos;
    const float kh = shape.knobHeight;
    const float sy = ky + shape.knobStripeYPos;
    const float sh = shape.knobStripeHeight;
    auto put = [vertices](int index, float x, float y, const QColor& color) {
        vertices[index].set(x, y, uchar(color.red()), uchar(color.green()), uchar(color.blue()), uchar(color.alpha()));
    };

    // The covered part of the meter, then the same strip held inside the knob.
    const QColor band = FaderKnobBandColor();
    ForEachClipStripVertex(shape.strip, [&](int index, float x, float y) {
        put(index, x, y, shape.color);
        // Points above or below the knob land on its edge, so the band has no area there.
        put(n + 2 + index, x, qBound(ky, y, ky + kh), band);
    });
    // The joins need the finished strips, because the loop does not visit vertices in index order.
    // Repeated vertices make triangles without area, which draw nothing.
    vertices[n] = vertices[n - 1];
    put(n + 1, vertices[0].x, qBound(ky, vertices[0].y, ky + kh), band);
    vertices[2 * n + 2] = vertices[2 * n + 1];

    // Three bars across the item, each joined to the run before it by a doubled first vertex.
    int index = 2 * n + 3;
    auto bar = [&](float top, float bottom, bool joinAfter) {
        put(index++, 0, top, shape.knobColor);
        put(index++, 0, top, shape.knobColor);
        put(index++, w, top, shape.knobColor);
        put(index++, 0, bottom, shape.knobColor);
        put(index++, w, bottom, shape.knobColor);
        if (joinAfter) {
            vertices[index] = vertices[index - 1];
            ++index;
        }
    };
    bar(ky, ky + 1, true);
    bar(sy, sy + sh, true);
    bar(ky + kh - 1, ky + kh, false);
    Q_ASSERT(index == 2 * n + 20);
}
