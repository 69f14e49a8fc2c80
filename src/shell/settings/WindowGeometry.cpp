/*
 * Turns the window geometry into a fixed 20-byte form and back, and moves a window that no screen
 * would show. Decoding accepts bytes of any length and checks no ranges, so KeepOnScreen has to
 * cope with extreme numbers and does its sums in 64 bits.
 */
#include "shell/settings/WindowGeometry.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <limits>

namespace {

// Stored values can be anything; sums are taken wide and brought back into range.
int ClampedGeometryValue(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool AreaHoldsPoint(const QRect& area, qint64 px, qint64 py)
{
    // QRect's right() and bottom() are the last pixels inside, hence the inclusive comparisons.
    return px >= area.left() && px <= area.right() && py >= area.top() && py <= area.bottom();
}

} // namespace

QByteArray sWindowGeometry::Encoded() const
{
    QByteArray stored;
    QDataStream stream(&stored, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << qint32(x) << qint32(y) << qint32(width) << qint32(height) << qint32(state);
    return stored;
}

sWindowGeometry sWindowGeometry::Decoded(const QByteArray& stored)
{
    // Empty input gives five zeros, not the struct's defaults of 100, 100, 1024 and 768.
    QDataStream stream(stored);
    stream.setByteOrder(QDataStream::BigEndian);
    qint32 fields[5] = {};
    for (qint32& field : fields) {
        field = 0;
        stream >> field;
    }
    sWindowGeometry geometry;
    geometry.x = fields[0];
    geometry.y = fields[1];
    geometry.width = fields[2];
    geometry.height = fields[3];
    geometry.state = fields[4];
    return geometry;
}

void sWindowGeometry::KeepOnScreen(const QList<QRect>& availableAreas, const QRect& primaryArea)
{
    for (const QRect& area : availableAreas) {
        if (AreaHoldsPoint(area, x, y) || AreaHoldsPoint(area, qint64(x) + width, y))
            return;
    }
    const int areaWidth = primaryArea.width();
    const int areaHeight = primaryArea.height();
    // The size is cut first because the positions below depend on it: with an area 1920 wide, x
    // 5000 and width 1024 give x 896.
    width = std::min(width, areaWidth);
    height = std::min(height, areaHeight);
    if (x < 0)
        x = 0;
    else if (x > areaWidth)
        x = ClampedGeometryValue(qint64(areaWidth) - width);
    if (y < 0)
        y = 0;
    else if (y > areaHeight)
        y = ClampedGeometryValue(qint64(areaHeight) - height);
}
