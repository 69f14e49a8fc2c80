/*
 * Loads raster and SVG images and recolours them in place. Most effects bring the image to
 * unpremultiplied ARGB32 and then map each pixel through a lambda; the overlay composes with
 * QPainter instead. Null images are left as they are.
 */
#include "shell/images/ImageFxEffects.h"

#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>

namespace {

// Calls f(pixel) for every pixel of a 32-bit image, row by row within its width.
template <typename F> void forEachPixel(QImage& image, F f)
{
    // The QRgb cast needs four bytes per pixel, so callers convert first. scanLine detaches shared
    // data, which leaves other copies of the image unchanged.
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = f(row[x]);
    }
}

void makeArgb32(QImage& image)
{
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
}

// A plain average rounded down, unlike the overlay's weighted grey: pure red gives 255 / 3 = 85.
int meanGrey(QRgb pixel)
{
    return (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3;
}

// Differences up to 4 count as near: 250 matches 254 but not 255.
bool isNear(int a, int b)
{
    return std::abs(a - b) < 5;
}

} // namespace

QImage ImageFxLoadRaster(const QString& path)
{
    QImageReader reader(path);
    // The file's content picks the decoder, so a wrong extension does not matter.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (!image.isNull())
        makeArgb32(image);
    return image;
}

QImage ImageFxRenderVector(const QString& path, const QSize& size, bool* drawn)
{
    // Cleared before the early returns, so true is reported only for an SVG that loaded.
    if (drawn)
        *drawn = false;
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    // A new QImage has undefined pixels. After a failed SVG load the caller gets this transparent
    // image, and only drawn tells the difference.
    image.fill(0);
    QSvgRenderer renderer(path);
    if (renderer.isValid()) {
        if (drawn)
            *drawn = true;
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        renderer.render(&painter, QRectF(image.rect()));
    }
    return image;
}

void ImageFxColorOverlay(QImage& image, const QColor& color)
{
    if (image.isNull())
        return;
    const bool hasAlpha = image.hasAlphaChannel();
    const QImage shape = image.convertToFormat(hasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);

    // The grey of the shape from its premultiplied components, weighted 11/16/5.
    QImage grey(shape.size(), shape.format());
    for (int y = 0; y < shape.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < shape.width(); ++x) {
            // The weights add up to 32, so white stays 255 and pure red gives 11 * 255 / 32 = 87.
            // The grey never exceeds the largest component and so stays valid as a premultiplied
            // value.
            const int v = (11 * qRed(in[x]) + 16 * qGreen(in[x]) + 5 * qBlue(in[x])) / 32;
            out[x] = qRgba(v, v, v, qAlpha(in[x]));
        }
    }
    {
        // The enclosing block ends this painter before grey is drawn onto the image.
        QPainter painter(&grey);
        if (color.isValid()) {
            // Screen only lightens: black takes on the full colour and white stays white.
            painter.setCompositionMode(QPainter::CompositionMode_Screen);
            painter.fillRect(grey.rect(), color);
        }
        if (hasAlpha) {
            // The fill also covered the transparent surroundings; this cuts the result back to the
            // shape's alpha.
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.drawImage(0, 0, shape);
        }
    }
    QPainter painter(&image);
    painter.drawImage(0, 0, grey);
}

void ImageFxDesaturate(QImage& image)
{
    if (image.isNull())
        return;
    makeArgb32(image);
    forEachPixel(image, [](QRgb pixel) {
        const int v = meanGrey(pixel);
        return qRgba(v, v, v, qAlpha(pixel));
    });
}

void ImageFxTint(QImage& image, const QColor& color)
{
    if (image.isNull() || !color.isValid())
        return;
    makeArgb32(image);
    const QRgb c = color.rgba();
    forEachPixel(image, [c](QRgb pixel) {
        const int m = meanGrey(pixel);
        // The grey scales the colour: mean 128 with red 200 gives 200 * 128 / 255 = 100. The
        // alphas multiply too, so 128 with 128 gives 64.
        return qRgba(qRed(c) * m / 255, qGreen(c) * m / 255, qBlue(c) * m / 255, qAlpha(pixel) * qAlpha(c) / 255);
    });
}

void ImageFxReplaceColor(QImage& image, const QColor& source, const QColor& destination)
{
    if (image.isNull() || !source.isValid() || !destination.isValid())
        return;
    makeArgb32(image);
    const QRgb from = source.rgba();
    const QRgb to = destination.rgba();
    forEachPixel(image, [from, to](QRgb pixel) {
        // All four components must be near, alpha included, so half-transparent edges of an opaque
        // source colour stay unchanged. A match takes the destination's alpha as well.
        const bool match = isNear(qRed(pixel), qRed(from)) && isNear(qGreen(pixel), qGreen(from))
            && isNear(qBlue(pixel), qBlue(from)) && isNear(qAlpha(pixel), qAlpha(from));
        return match ? to : pixel;
    });
}

void ImageFxRedSilhouette(QImage& image)
{
    if (image.isNull())
        return;
    makeArgb32(image);
    // Fully transparent pixels keep their value; others turn pure red with their own alpha, which
    // preserves soft edges.
    forEachPixel(image, [](QRgb pixel) { return qAlpha(pixel) == 0 ? pixel : qRgba(255, 0, 0, qAlpha(pixel)); });
}
