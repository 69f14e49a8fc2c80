#pragma once

#include "processing/render/ScaleLayout.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QSGGeometry>
#include <QSize>
#include <QString>
#include <QStringList>

// The font and colour of a scale's labels, and the device pixel ratio they are drawn for.
struct sScaleLabelFont
{
    QString family;
    int pixelSize = 0;
    QRgb color = 0xffffffff;
    qreal devicePixelRatio = 1;

    bool operator==(const sScaleLabelFont& other) const = default;
};

// The font a Text with that family and pixel size uses (the application's font for an
// empty family).
QFont ScaleLabelQFont(const sScaleLabelFont& font);

// One text of a sheet: its picture (device pixels of the sheet), where the text's origin
// (the left end of its advance, on the baseline) lies in that picture (logical pixels),
// and its advance.
struct sScaleLabelCell
{
    QRect rect;
    QPointF origin;
    double advance = 0;
};

// Every text of a scale drawn once, antialiased, side by side in one premultiplied
// picture.
struct sScaleLabelSheet
{
    QImage image;
    QSize size;
    qreal devicePixelRatio = 1;
    double ascent = 0;
    double descent = 0;
    QHash<QString, sScaleLabelCell> cells;
};

sScaleLabelSheet DrawScaleLabelSheet(const QStringList& texts, const sScaleLabelFont& font);

// The top left (logical pixels, on whole device pixels) of the picture of a text that
// lies centred in box both ways, as a Text of the box's size with centred alignment puts
// its single line.
QPointF ScaleLabelPictureOrigin(const sScaleLabelSheet& sheet, const sScaleLabelCell& cell, const QRectF& box);

// Vertices of the textured quads of the labels (two triangles each) whose texts the
// sheet holds.
int ScaleLabelVertexCount(const QList<sScaleLabel>& labels, const sScaleLabelSheet& sheet);
void WriteScaleLabelQuads(const QList<sScaleLabel>& labels, const sScaleLabelSheet& sheet,
    QSGGeometry::TexturedPoint2D* vertices);

// The ticks as two triangles each, coloured: white for 0 dB, rgb(7, 19, 21) otherwise.
int ScaleTickVertexCount(const QList<sScaleTick>& ticks);
void WriteScaleTicks(const QList<sScaleTick>& ticks, QSGGeometry::ColoredPoint2D* vertices);
