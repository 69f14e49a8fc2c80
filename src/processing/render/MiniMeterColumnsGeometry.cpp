#include "processing/render/MiniMeterColumnsGeometry.h"

#include <QPointF>
#include <QtMath>

namespace {

using tColumnVertices = std::vector<QSGGeometry::ColoredPoint2D>;

void AppendColumnsVertex(tColumnVertices& out, QPointF at, const sMiniMeterColor& c)
{
    QSGGeometry::ColoredPoint2D v;
    v.set(float(at.x()), float(at.y()), c.r, c.g, c.b, c.a);
    out.push_back(v);
}

void AppendColumnsRect(tColumnVertices& out, float x0, float y0, float x1, float y1, const sMiniMeterColor& c)
{
    for (const QPointF at : {QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y0), QPointF(x0, y1),
             QPointF(x1, y1)})
        AppendColumnsVertex(out, at, c);
}

// A point of the outline and the way out of the shape there.
struct sColumnsOutlinePoint
{
    QPointF at;
    QPointF out;
};

// A rectangle with rounded left corners, smoothed as the scene graph smooths a rounded
// rectangle: a fringe one pixel wide across the top, left and bottom edges, opaque half
// a pixel inside and clear half a pixel outside. The right edge stays hard: it meets
// the next column.
void AppendRoundedLeftRect(
    tColumnVertices& out, float x0, float y0, float x1, float y1, float radius, const sMiniMeterColor& c)
{
    // As a rounded rectangle does, the radius is at most half the column's width or height.
    const float r = qMin(radius, qMin(x1 - x0, y1 - y0) / 2);
    const int segments = qBound(2, qCeil(r * M_PI / 6.0), 18);
    std::vector<sColumnsOutlinePoint> outline;
    outline.push_back({QPointF(x1, y0), QPointF(0, -1)});
    const QPointF topCentre(x0 + r, y0 + r);
    const QPointF bottomCentre(x0 + r, y1 - r);
    for (int i = 0; i <= segments; ++i) {
        const double angle = -M_PI / 2 - M_PI / 2 * i / segments;
        const QPointF way(std::cos(angle), std::sin(angle));
        outline.push_back({topCentre + r * way, way});
    }
    for (int i = 0; i <= segments; ++i) {
        const double angle = M_PI + M_PI / 2 * i / segments;
        const QPointF way(std::cos(angle), -std::sin(angle));
        outline.push_back({bottomCentre + r * way, way});
    }
    outline.push_back({QPointF(x1, y1), QPointF(0, 1)});

    const sMiniMeterColor clear {};
    std::vector<QPointF> inner;
    for (const sColumnsOutlinePoint& p : outline)
        inner.push_back(p.at - 0.5 * p.out);
    // The inside is convex: a fan from its first point.
    for (size_t i = 1; i + 1 < inner.size(); ++i) {
        AppendColumnsVertex(out, inner[0], c);
        AppendColumnsVertex(out, inner[i], c);
        AppendColumnsVertex(out, inner[i + 1], c);
    }
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        const QPointF outer0 = outline[i].at + 0.5 * outline[i].out;
        const QPointF outer1 = outline[i + 1].at + 0.5 * outline[i + 1].out;
        AppendColumnsVertex(out, inner[i], c);
        AppendColumnsVertex(out, outer0, clear);
        AppendColumnsVertex(out, outer1, clear);
        AppendColumnsVertex(out, inner[i], c);
        AppendColumnsVertex(out, outer1, clear);
        AppendColumnsVertex(out, inner[i + 1], c);
    }
}

} // namespace

sMiniMeterColor PremultipliedMiniMeterColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    const int a = rgb.alpha();
    const auto times = [a](int channel) { return uchar((channel * a + 127) / 255); };
    return {times(rgb.red()), times(rgb.green()), times(rgb.blue()), uchar(a)};
}

int MiniMeterColumnWidth(const sMiniMeterColumnsShape& shape)
{
    return shape.columns > 0 ? int(shape.width / float(shape.columns)) : 0;
}

std::vector<QSGGeometry::ColoredPoint2D> MiniMeterColumnsVertices(const sMiniMeterColumnsShape& shape,
    const QList<sMiniMeterColumnState>& states, const sMiniMeterColor& odd, const sMiniMeterColor& bar)
{
    tColumnVertices out;
    const int columnWidth = MiniMeterColumnWidth(shape);
    if (shape.width <= 0 || shape.height <= 0 || columnWidth <= 0)
        return out;
    const float h = shape.height;
    const int count = qMin(int(states.size()), shape.columns);
    for (int k = 0; k < count; ++k) {
        const sMiniMeterColumnState& state = states[k];
        if (!state.drawn)
            continue;
        const float x0 = float(k * columnWidth);
        const float x1 = x0 + float(columnWidth);
        if (k % 2 == 0 && odd.a != 0) {
            if (k == 0 && shape.radius > 0)
                AppendRoundedLeftRect(out, x0, 0, x1, h, shape.radius, odd);
            else
                AppendColumnsRect(out, x0, 0, x1, h, odd);
        }
        if (state.inView && shape.barHeight > 0 && bar.a != 0)
            AppendColumnsRect(out, x0, h - shape.barHeight, x1, h, bar);
    }
    return out;
}
