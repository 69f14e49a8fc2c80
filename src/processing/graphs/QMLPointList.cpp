/*
 * Splits points into separate coordinate lists for QML and signals once, after both lists are
 * complete.
 */
#include "processing/graphs/QMLPointList.h"

cQMLPointList::cQMLPointList(QObject* parent)
    : QObject(parent)
{}

cQMLPointList::~cQMLPointList() = default;

void cQMLPointList::setPoints(const std::vector<QPointF>& points)
{
    const int count = int(points.size());
    if (count != mCount) {
        mX.clear();
        mY.clear();
        mX.reserve(count);
        mY.reserve(count);
        for (const QPointF& point : points) {
            mX.append(point.x());
            mY.append(point.y());
        }
    } else {
        // Writing through the index detaches a shared list first, so copies handed out earlier
        // keep their values.
        for (int i = 0; i < count; ++i) {
            mX[i] = points[std::size_t(i)].x();
            mY[i] = points[std::size_t(i)].y();
        }
    }
    mCount = count;
    Q_EMIT pointsChanged();
}
