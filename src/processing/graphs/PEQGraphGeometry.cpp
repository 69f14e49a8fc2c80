/*
 * Turns curves, fills and drag handles into the vertices of one triangle strip, and clips such a
 * strip against a straight line. The Add functions append to the list the caller passes in and
 * start their shapes with JoinStrip, so shapes that do not touch can share one draw call. What is
 * appended later is painted over what came earlier. ClipTriangleStrip returns a new strip, so it
 * belongs after the last shape has been added. Nothing is kept between calls.
 */
#include "processing/graphs/PEQGraphGeometry.h"

#include "core/Logger.h"

#include <cmath>

namespace {

constexpr float kGraphEdgeFactor = 0.2f;
constexpr int kGraphHandlePoints = 37;
// Ten degrees in radians: 36 steps make the full circle and the 37th point closes it.
constexpr float kGraphHandleStep = 0.1745329277777778f;

// All four bytes shrink by the same factor, so the colour stays premultiplied. The factor has to
// lie within 0 .. 1, because converting a float outside a byte's range is undefined.
tGraphVertex ScaledVertex(float x, float y, const tGraphVertex& colour, float factor)
{
    tGraphVertex v;
    v.set(x, y, uchar(colour.r * factor), uchar(colour.g * factor), uchar(colour.b * factor), uchar(colour.a * factor));
    return v;
}

// Joins a new shape to what the list holds: its last vertex again, then the first new one.
void JoinStrip(tGraphVertices& vertices, const tGraphVertex& first)
{
    // The callers push the first vertex once more themselves, so the strip runs K, L, L, F, F, G:
    // the triangles KLL, LLF, LFF and FFG each have two equal corners and cover no area.
    if (vertices.empty())
        return;
    const tGraphVertex last = vertices.back();
    vertices.push_back(last);
    vertices.push_back(first);
}

// A vector of unit length; one within 1e-5 of unit length as it is, one of at most
// 1e-5 as zero.
QPointF GraphUnitOrZero(QPointF v)
{
    const double length = std::hypot(v.x(), v.y());
    if (length <= 1e-5)
        return QPointF(0, 0);
    if (std::abs(length - 1.0) <= 1e-5)
        return v;
    return v / length;
}

// The segment turned by a quarter: from (0,0) to (10,0) it gives (0,1), which is below the line on
// screen, where y grows downwards. Two equal points give zero.
QPointF GraphSegmentNormal(const QPointF& a, const QPointF& b)
{
    return GraphUnitOrZero(QPointF(-(b.y() - a.y()), b.x() - a.x()));
}

// The sign of a cross product decides. With p (0,0) and d (1,0) it is -v.y > 0, so everything
// above y = 0 is outside; a vertex exactly on the line counts as inside.
bool GraphOutside(const tGraphVertex& v, QPointF p, QPointF d)
{
    return (v.x - p.x()) * d.y() - (v.y - p.y()) * d.x() > 0;
}

// The point where the edge x -> y meets the line; false when it does not.
bool GraphIntersection(const tGraphVertex& x, const tGraphVertex& y, QPointF p, QPointF d, tGraphVertex& out)
{
    const double g = (y.x - x.x) * d.y() - (y.y - x.y) * d.x();
    if (g == 0)
        return false;
    // t is the fraction of the way from x to y at which the cross product with the line's
    // direction becomes zero; g, the divisor, is zero for an edge parallel to the line.
    const double t = ((p.x() - x.x) * d.y() - (p.y() - x.y) * d.x()) / g;
    // Also refuses a t that is not a number (a vertex at infinity).
    if (!(t >= 0 && t <= 1))
        return false;
    const double px = x.x + t * (y.x - x.x);
    const double py = x.y + t * (y.y - x.y);
    // An infinite far end can make g infinite and t zero, which passes the test above, but zero
    // times infinity is not a number.
    if (!std::isfinite(px) || !std::isfinite(py))
        return false;
    auto mix = [t](uchar a, uchar b) { return uchar(int(a * (1 - t) + b * t)); };
    out.set(float(px), float(py), mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a));
    return true;
}

} // namespace

// Premultiplied, as the scene graph's blending expects: a red of 200 at alpha 128 becomes 200 *
// 128 / 255 = 100.
tGraphVertex GraphVertex(float x, float y, const QColor& color)
{
    const int alpha = color.alpha();
    tGraphVertex v;
    v.set(x, y, uchar(color.red() * alpha / 255), uchar(color.green() * alpha / 255), uchar(color.blue() * alpha / 255),
        uchar(alpha));
    return v;
}

void AddLineStrip(tGraphVertices& vertices, const tPolyline& line, const QColor& color, float width, int side)
{
    const std::size_t n = line.size();
    if (n < 2)
        return;
    // Only the colour of this vertex is used; its position is a dummy.
    const tGraphVertex colour = GraphVertex(0, 0, color);
    const double sign = side == 1 ? 1.0 : -1.0;
    const double half = width / 2.0;
    auto addPoint = [&](const QPointF& point, QPointF normal) {
        normal *= sign;
        vertices.push_back(ScaledVertex(float(point.x()), float(point.y()), colour, 1.0f));
        vertices.push_back(ScaledVertex(
            float(point.x() + normal.x() * half), float(point.y() + normal.y() * half), colour, kGraphEdgeFactor));
    };
    JoinStrip(vertices, ScaledVertex(float(line[0].x()), float(line[0].y()), colour, 1.0f));
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const QPointF after = GraphSegmentNormal(line[i], line[i + 1]);
        const QPointF before = i == 0 ? after : GraphSegmentNormal(line[i - 1], line[i]);
        // An inner point moves along the mean direction of its two segments, so neighbouring quads
        // share an edge and leave no gap. The offset stays half the width even at a bend, and a
        // line that turns straight back gets a zero normal and narrows to a point there.
        addPoint(line[i], GraphUnitOrZero(before + after));
    }
    addPoint(line[n - 1], GraphSegmentNormal(line[n - 2], line[n - 1]));
}

void AddFillStrip(tGraphVertices& vertices, const tPolyline& line, const QColor& color, float base, float falloff)
{
    const std::size_t n = line.size();
    if (n < 2)
        return;
    const tGraphVertex colour = GraphVertex(0, 0, color);
    JoinStrip(vertices, ScaledVertex(float(line[0].x()), float(line[0].y()), colour, 1.0f));
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& p = line[i];
        vertices.push_back(ScaledVertex(float(p.x()), float(p.y()), colour, 1.0f));
        vertices.push_back(ScaledVertex(float(p.x()), base, colour, 1.0f - falloff));
        if (i + 1 == n)
            break;
        const QPointF& q = line[i + 1];
        // Without the crossing, the quad between a point above the base and one below it would
        // twist over itself. From (0,10) to (10,30) with base 15 the crossing is x = 0 + 5 * 10 /
        // 20 = 2.5. The strict comparisons also rule out equal y values, so the division is never
        // by zero.
        if ((p.y() < base && base < q.y()) || (q.y() < base && base < p.y())) {
            const double x = p.x() + (base - p.y()) * (q.x() - p.x()) / (q.y() - p.y());
            vertices.push_back(ScaledVertex(float(x), base, colour, 1.0f));
            vertices.push_back(ScaledVertex(float(x), base, colour, 1.0f));
        }
    }
}

tPolyline DragHandleCircle(QPointF centre, float radius)
{
    tPolyline circle;
    circle.reserve(kGraphHandlePoints);
    for (int i = 0; i + 1 < kGraphHandlePoints; ++i) {
        const float angle = float(i) * kGraphHandleStep;
        circle.emplace_back(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    }
    // Copied rather than computed, so rounding of the angle cannot leave the ring open.
    circle.push_back(circle.front());
    return circle;
}

void AddDragHandle(tGraphVertices& vertices, QPointF centre, float radius, const QColor& lineColor,
    const QColor& fillColor, float lineWidth, bool selected)
{
    const tPolyline circle = DragHandleCircle(centre, radius);
    AddLineStrip(vertices, circle, lineColor, lineWidth, 1);
    AddLineStrip(vertices, circle, lineColor, lineWidth, 0);
    if (!selected)
        return;
    const tGraphVertex middle = GraphVertex(float(centre.x()), float(centre.y()), fillColor);
    auto at = [&](std::size_t i) { return GraphVertex(float(circle[i].x()), float(circle[i].y()), fillColor); };
    JoinStrip(vertices, middle);
    std::size_t i = 0;
    // Each round covers two wedges. The strip M, P0, P1, P1, M, P2, P3, P3 gives M-P0-P1, then
    // P1-M-P2 and M-P2-P3; the repeated point returns the strip to the centre through triangles
    // without area.
    for (; i + 1 < circle.size(); i += 2) {
        vertices.push_back(middle);
        vertices.push_back(at(i));
        vertices.push_back(at(i + 1));
        vertices.push_back(at(i + 1));
    }
    // With 37 points the loop stops at i = 36, and this pair adds the wedge from P35 to the
    // closing point.
    if (i < circle.size()) {
        vertices.push_back(middle);
        vertices.push_back(at(i));
    }
}

tPolyline CombinedCurve(const std::vector<const std::vector<double>*>& responses, const sCurveAxis& axis)
{
    if (axis.width <= 0)
        return {};
    tPolyline points;
    points.reserve(std::size_t(axis.width) + 1);
    for (int x = 0; x <= axis.width; ++x) {
        double sum = 0;
        for (const std::vector<double>* response : responses) {
            // A response shorter than the axis counts as 0 dB in the columns it lacks.
            if (std::size_t(x) < response->size())
                sum += (*response)[std::size_t(x)];
        }
        // Adding dB values multiplies the magnitudes. With gainMax 20 and 8.125 pixels per dB, a
        // sum of 6 dB lies at 14 * 8.125 + 0.5 = 114.25.
        points.emplace_back(double(x), (axis.gainMax - sum) * axis.pixelsPerDb + 0.5);
    }
    return SimplifyPolyline(points);
}

tGraphVertices ClipTriangleStrip(const tGraphVertices& vertices, QPointF point, QPointF direction)
{
    const std::size_t n = vertices.size();
    if (n < 3)
        return vertices;
    tGraphVertices out;
    out.reserve(n + n / 2);
    // An intersection, or the vertex emitted last when there is none.
    auto cut = [&](const tGraphVertex& x, const tGraphVertex& y, const tGraphVertex& fallback) {
        tGraphVertex v;
        if (GraphIntersection(x, y, point, direction, v))
            return v;
        BRIO_LOG_ERROR("Problem getting intersection");
        return out.empty() ? fallback : out.back();
    };
    // Each triangle emits only its own share and counts on the following window for the rest; the
    // last one has no successor and adds the remaining corners itself. A strip wholly inside
    // therefore comes out unchanged.
    for (std::size_t k = 0; k + 2 < n; ++k) {
        const tGraphVertex& t1 = vertices[k];
        const tGraphVertex& t2 = vertices[k + 1];
        const tGraphVertex& t3 = vertices[k + 2];
        const bool last = k + 3 == n;
        const int outside = (GraphOutside(t1, point, direction) ? 1 : 0) | (GraphOutside(t2, point, direction) ? 2 : 0)
            | (GraphOutside(t3, point, direction) ? 4 : 0);
        switch (outside) {
        case 0: // in in in
            out.push_back(t1);
            if (last) {
                out.push_back(t2);
                out.push_back(t3);
            }
            break;
        case 1: { // out in in
            const tGraphVertex i12 = cut(t1, t2, t2);
            const tGraphVertex i13 = cut(t1, t3, t2);
            out.push_back(i12);
            out.push_back(t2);
            out.push_back(i13);
            if (last) {
                out.push_back(t2);
                out.push_back(t3);
            }
            break;
        }
        case 2: { // in out in
            const tGraphVertex i12 = cut(t1, t2, t1);
            // The next window starts with the edge t2-t3 and cuts it itself, so it is cut here
            // only for the last triangle.
            const tGraphVertex i23 = last ? cut(t2, t3, t1) : t3;
            out.push_back(t1);
            out.push_back(i12);
            out.push_back(t3);
            if (last) {
                out.push_back(i23);
                out.push_back(t3);
            }
            break;
        }
        case 3: { // out out in
            const tGraphVertex i13 = cut(t1, t3, t3);
            const tGraphVertex i23 = last ? cut(t2, t3, t3) : t3;
            // Doubled so that the jump from the previous piece of the strip has no area.
            out.push_back(i13);
            out.push_back(i13);
            if (last) {
                out.push_back(i23);
                out.push_back(t3);
            }
            break;
        }
        case 4: { // in in out
            const tGraphVertex i13 = cut(t1, t3, t1);
            const tGraphVertex i23 = last ? cut(t2, t3, t1) : t2;
            out.push_back(t1);
            out.push_back(t2);
            out.push_back(i13);
            if (last) {
                out.push_back(t2);
                out.push_back(i23);
            }
            break;
        }
        case 5: { // out in out
            const tGraphVertex i12 = cut(t1, t2, t2);
            const tGraphVertex i23 = last ? cut(t2, t3, t2) : t2;
            out.push_back(i12);
            if (last) {
                out.push_back(t2);
                out.push_back(i23);
            }
            break;
        }
        case 6: { // in out out
            const tGraphVertex i12 = cut(t1, t2, t1);
            const tGraphVertex i13 = cut(t1, t3, t1);
            out.push_back(t1);
            out.push_back(i12);
            // The repeated cut point ends this piece; whatever comes in again later starts with a
            // doubled point of its own or is joined through it.
            out.push_back(i13);
            out.push_back(i13);
            break;
        }
        default: // out out out
            break;
        }
    }
    return out;
}
