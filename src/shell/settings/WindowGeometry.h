#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>

// The main window's normal geometry and its Qt window state, as stored under
// "WindowGeometry": five signed 32-bit integers in big-endian order (x, y, width,
// height, state), the form of a Qt data stream of five qint32.
struct sWindowGeometry
{
    int x = 100;
    int y = 100;
    int width = 1024;
    int height = 768;
    int state = 0;

    static constexpr int kStoredSize = 20;

    QByteArray Encoded() const;
    // Fields past the end of a short value read 0, as the data stream gives them.
    static sWindowGeometry Decoded(const QByteArray& stored);

    // The geometry stands when any screen's available area holds its top-left or
    // top-right corner. Otherwise it is fitted into the primary screen's available
    // area: width and height no larger than the area's, a negative x or y moved to 0,
    // an x or y beyond the area moved so the window ends at the area's far edge.
    void KeepOnScreen(const QList<QRect>& availableAreas, const QRect& primaryArea);
};
