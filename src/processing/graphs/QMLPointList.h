#pragma once

#include <QList>
#include <QObject>
#include <QPointF>

#include <vector>

// A list of points for a QML canvas, as two lists of coordinates. A whole list is
// handed over at a time; pointsChanged follows every hand-over.
class cQMLPointList : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<qreal> x READ x NOTIFY pointsChanged)
    Q_PROPERTY(QList<qreal> y READ y NOTIFY pointsChanged)

public:
    explicit cQMLPointList(QObject* parent = nullptr);
    ~cQMLPointList() override;

    QList<qreal> x() const { return mX; }
    QList<qreal> y() const { return mY; }
    int Count() const { return mCount; }

    // Refills both lists when the count changes, else overwrites them in place.
    void setPoints(const std::vector<QPointF>& points);

Q_SIGNALS:
    void pointsChanged();

private:
    QList<qreal> mX;
    QList<qreal> mY;
    int mCount = 0;
};
