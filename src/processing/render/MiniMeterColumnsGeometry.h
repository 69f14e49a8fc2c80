#pragma once

#include "processing/render/MiniMeterGeometry.h"

#include <QColor>
#include <QList>
#include <QSGGeometry>

#include <vector>

// What a mini meter group draws behind its meters, as plain functions of the item's
// size, so that they can be checked without a window: the odd colour on every second
// column (columns 0, 2, 4, ...), the first of them rounded on the left like the group,
// and a bar along the bottom of every column whose channel the tray shows. Columns
// without a channel, and spacers, draw nothing. All in one triangle list with
// premultiplied vertex colours.

struct sMiniMeterColumnsShape
{
    float width = 0;
    float height = 0;
    int columns = kMiniMeterColumns;
    // The group's corner radius: the left corners of column 0.
    float radius = 0;
    float barHeight = 0;

    bool operator==(const sMiniMeterColumnsShape&) const = default;
};

struct sMiniMeterColumnState
{
    bool drawn = false;
    bool inView = false;

    bool operator==(const sMiniMeterColumnState&) const = default;
};

// A colour as the vertex-colour material takes it.
sMiniMeterColor PremultipliedMiniMeterColor(const QColor& color);

// Whole pixels a column: the columns keep whole-pixel edges however wide the group is.
int MiniMeterColumnWidth(const sMiniMeterColumnsShape& shape);

// The triangles of the columns `states` (column k from x = k x column width); none
// without a size.
std::vector<QSGGeometry::ColoredPoint2D> MiniMeterColumnsVertices(const sMiniMeterColumnsShape& shape,
    const QList<sMiniMeterColumnState>& states, const sMiniMeterColor& odd, const sMiniMeterColor& bar);
