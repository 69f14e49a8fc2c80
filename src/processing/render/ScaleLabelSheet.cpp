/*
 * Draws each distinct text once into a single strip and later maps labels onto that strip as
 * textured quads. DrawScaleLabelSheet measures all texts first, since the image's size is known
 * only after the last cell, and then paints them. Placing a label needs only the cells and the
 * sheet's metrics, so quads can be written after the image has been released. Cell rects count
 * device pixels, while origins, advances and label boxes are logical.
 */
#include "processing/render/ScaleLabelSheet.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace {

// Free pixels around each picture, so that antialiased edges and linear sampling never
// reach a neighbour.
constexpr int kScaleLabelPadding = 1;

// Moves a logical coordinate to the nearest whole device pixel: at a ratio of 1.5, 10.2 becomes
// 15.3, then 15, and returns as 10.
double OnDevicePixels(double logical, qreal devicePixelRatio)
{
    return std::round(logical * devicePixelRatio) / devicePixelRatio;
}

} // namespace

QFont ScaleLabelQFont(const sScaleLabelFont& font)
{
    QFont qfont = QGuiApplication::font();
    if (!font.family.isEmpty())
        qfont.setFamilies({font.family});
    // Qt takes only pixel sizes above zero, so a size of 0 or less becomes 1.
    qfont.setPixelSize(qMax(1, font.pixelSize));
    return qfont;
}

sScaleLabelSheet DrawScaleLabelSheet(const QStringList& texts, const sScaleLabelFont& font)
{
    sScaleLabelSheet sheet;
    const qreal dpr = font.devicePixelRatio > 0 ? font.devicePixelRatio : 1;
    sheet.devicePixelRatio = dpr;
    const QFont qfont = ScaleLabelQFont(font);
    const QFontMetricsF metrics(qfont);
    sheet.ascent = metrics.ascent();
    sheet.descent = metrics.descent();

    // Each picture holds the text's inked box and its line box, so nothing is cut.
    int x = 0;
    int height = 0;
    for (const QString& text : texts) {
        // A repeated text would take a second place in the strip and replace the first cell,
        // leaving unused space.
        if (sheet.cells.contains(text))
            continue;
        const double advance = metrics.horizontalAdvance(text);
        const QRectF ink = metrics.boundingRect(text).united(QRectF(0, -sheet.ascent, advance, sheet.ascent + sheet.descent));
        // Floor and ceil widen the box outwards to whole device pixels before the padding is
        // added. At a ratio of 2, an ink edge at -0.3 gives floor(-0.6) - 1 = -2, so the text's
        // origin lies 1 logical pixel inside the picture.
        const int left = int(std::floor(ink.left() * dpr)) - kScaleLabelPadding;
        const int top = int(std::floor(ink.top() * dpr)) - kScaleLabelPadding;
        const int right = int(std::ceil(ink.right() * dpr)) + kScaleLabelPadding;
        const int bottom = int(std::ceil(ink.bottom() * dpr)) + kScaleLabelPadding;
        sScaleLabelCell cell;
        cell.rect = QRect(x, 0, right - left, bottom - top);
        cell.origin = QPointF(-left / dpr, -top / dpr);
        cell.advance = advance;
        sheet.cells.insert(text, cell);
        // This gap comes on top of the padding inside both cells: a cell 20 pixels wide at 0 puts
        // the next one at 21.
        x += cell.rect.width() + kScaleLabelPadding;
        height = qMax(height, cell.rect.height());
    }
    // With no texts the sheet is still a 1 x 1 transparent image, which a painter can open.
    sheet.size = QSize(qMax(1, x), qMax(1, height));
    sheet.image = QImage(sheet.size, QImage::Format_ARGB32_Premultiplied);
    sheet.image.fill(Qt::transparent);
    QPainter painter(&sheet.image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(qfont);
    painter.setPen(QColor::fromRgba(font.color));
    // From here the painter takes logical coordinates, so a cell's x is divided by the ratio
    // below. The image gets its own ratio only after painting, because a painter opened on it
    // would otherwise scale by that ratio a second time.
    painter.scale(dpr, dpr);
    for (auto cell = sheet.cells.cbegin(); cell != sheet.cells.cend(); ++cell)
        painter.drawText(QPointF(cell->rect.x() / dpr, 0) + cell->origin, cell.key());
    painter.end();
    sheet.image.setDevicePixelRatio(dpr);
    return sheet;
}

// Centres the advance across the box and the line height down it, then steps back from the text's
// origin to the picture's corner. For a box at (0, 100) of 40 x 10, an advance of 12, ascent 8 and
// descent 2, the origin is (14, 108); a cell origin of (1, 9) puts the picture at (13, 99). A text
// wider than its box sticks out equally on both sides.
QPointF ScaleLabelPictureOrigin(const sScaleLabelSheet& sheet, const sScaleLabelCell& cell, const QRectF& box)
{
    const double lineHeight = sheet.ascent + sheet.descent;
    const double originX = box.x() + (box.width() - cell.advance) / 2;
    const double baseline = box.y() + (box.height() - lineHeight) / 2 + sheet.ascent;
    const qreal dpr = sheet.devicePixelRatio;
    return QPointF(OnDevicePixels(originX - cell.origin.x(), dpr), OnDevicePixels(baseline - cell.origin.y(), dpr));
}

int ScaleLabelVertexCount(const QList<sScaleLabel>& labels, const sScaleLabelSheet& sheet)
{
    int count = 0;
    for (const sScaleLabel& label : labels)
        count += sheet.cells.contains(label.text) ? 6 : 0;
    return count;
}

// The caller provides room for ScaleLabelVertexCount vertices, counted with the same labels and
// sheet.
void WriteScaleLabelQuads(const QList<sScaleLabel>& labels, const sScaleLabelSheet& sheet,
    QSGGeometry::TexturedPoint2D* vertices)
{
    const double sheetWidth = sheet.size.width();
    const double sheetHeight = sheet.size.height();
    const qreal dpr = sheet.devicePixelRatio;
    for (const sScaleLabel& label : labels) {
        const auto found = sheet.cells.constFind(label.text);
        if (found == sheet.cells.cend())
            continue;
        const QRect& rect = found->rect;
        const QPointF topLeft = ScaleLabelPictureOrigin(sheet, *found, label.box);
        const float x0 = float(topLeft.x());
        const float y0 = float(topLeft.y());
        // The quad is as large as the picture in device pixels and starts on a whole one, so each
        // texel meets one pixel and the text stays sharp.
        const float x1 = float(topLeft.x() + rect.width() / dpr);
        const float y1 = float(topLeft.y() + rect.height() / dpr);
        const float u0 = float(rect.left() / sheetWidth);
        const float v0 = float(rect.top() / sheetHeight);
        // QRect::right() is left + width - 1, so the far edge is computed from the width.
        const float u1 = float((rect.left() + rect.width()) / sheetWidth);
        const float v1 = float((rect.top() + rect.height()) / sheetHeight);
        vertices[0].set(x0, y0, u0, v0);
        vertices[1].set(x1, y0, u1, v0);
        vertices[2].set(x0, y1, u0, v1);
        vertices[3].set(x1, y0, u1, v0);
        vertices[4].set(x1, y1, u1, v1);
        vertices[5].set(x0, y1, u0, v1);
        vertices += 6;
    }
}

int ScaleTickVertexCount(const QList<sScaleTick>& ticks)
{
    return int(ticks.size()) * 6;
}

void WriteScaleTicks(const QList<sScaleTick>& ticks, QSGGeometry::ColoredPoint2D* vertices)
{
    for (const sScaleTick& tick : ticks) {
        const QRectF& r = tick.rect;
        const uchar red = tick.zeroDb ? 255 : 7;
        const uchar green = tick.zeroDb ? 255 : 19;
        const uchar blue = tick.zeroDb ? 255 : 21;
        const float x0 = float(r.left());
        const float y0 = float(r.top());
        const float x1 = float(r.right());
        const float y1 = float(r.bottom());
        // The scene graph expects premultiplied colours; with an alpha of 255 the plain values
        // already are.
        vertices[0].set(x0, y0, red, green, blue, 255);
        vertices[1].set(x1, y0, red, green, blue, 255);
        vertices[2].set(x0, y1, red, green, blue, 255);
        vertices[3].set(x1, y0, red, green, blue, 255);
        vertices[4].set(x1, y1, red, green, blue, 255);
        vertices[5].set(x0, y1, red, green, blue, 255);
        vertices += 6;
    }
}
