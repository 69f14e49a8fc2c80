#pragma once

#include "processing/graphs/CurveMath.h"

#include <QColor>
#include <QPointF>
#include <QSGGeometry>

#include <vector>

// The triangle strip of an EQ graph, as plain functions, so that the shapes can be
// checked without a window. Every curve, fill and handle goes into one list of
// coloured vertices (colours premultiplied by alpha); consecutive shapes are joined by
// repeating the list's last vertex and the next shape's first, which draws nothing.
// Thick lines are two half-strips fading from the centre to 20 % at their edges.

using tGraphVertex = QSGGeometry::ColoredPoint2D;
using tGraphVertices = std::vector<tGraphVertex>;

// The colour as premultiplied bytes: r, g and b times alpha / 255, truncated.
tGraphVertex GraphVertex(float x, float y, const QColor& color);

// One side of a line: each point with the full colour, then moved half the width
// along its normal (+ side 1, - side 0) with every byte times 0.2. Nothing for fewer
// than two points.
void AddLineStrip(tGraphVertices& vertices, const tPolyline& line, const QColor& color, float width, int side);
// The area between the polyline and the horizontal line y = base: each point with the
// full colour and (x, base) with every byte times (1 - falloff); where a segment
// crosses the base its crossing point twice.
void AddFillStrip(tGraphVertices& vertices, const tPolyline& line, const QColor& color, float base, float falloff);

// The 37 points of a drag handle's circle, the first repeated at the end.
tPolyline DragHandleCircle(QPointF centre, float radius);
// A handle: its outline in the line colour and, when selected, a disc in the fill colour.
void AddDragHandle(tGraphVertices& vertices, QPointF centre, float radius, const QColor& lineColor,
    const QColor& fillColor, float lineWidth, bool selected);

// The sum of the responses (dB per column 0 .. W) as a thinned polyline on the axis.
tPolyline CombinedCurve(const std::vector<const std::vector<double>*>& responses, const sCurveAxis& axis);

// Clips a triangle strip against the line through `point` along `direction`: a vertex
// v is outside when (v - point) x direction > 0. A missing intersection logs "Problem
// getting intersection" and repeats the last vertex emitted.
tGraphVertices ClipTriangleStrip(const tGraphVertices& vertices, QPointF point, QPointF direction);
