#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// Loading and effects of the image provider. Images are 32-bit ARGB, not premultiplied.

// The picture at its own size; a null image when it cannot be read.
QImage ImageFxLoadRaster(const QString& path);
// The drawing rendered afresh into an image of exactly the given size, stretched to
// it; transparent when the drawing cannot be read, null for an empty size. drawn, when
// given, tells whether the drawing was read.
QImage ImageFxRenderVector(const QString& path, const QSize& size, bool* drawn = nullptr);

// Dark parts take the colour, white stays white, greys are tinted in between and
// transparent areas stay transparent; an invalid colour leaves the grey image.
void ImageFxColorOverlay(QImage& image, const QColor& color);
// Every pixel becomes the plain mean of its three channels, alpha kept.
void ImageFxDesaturate(QImage& image);
// Each channel := the colour's channel times the pixel's mean grey / 255, alpha := the
// pixel's alpha times the colour's alpha / 255. An invalid colour changes nothing.
void ImageFxTint(QImage& image, const QColor& color);
// Pixels within 4 of the source colour in each of the four channels become the
// destination colour. Invalid colours change nothing.
void ImageFxReplaceColor(QImage& image, const QColor& source, const QColor& destination);
// Every pixel that is not fully transparent becomes pure red with its own alpha; fully
// transparent pixels stay as they are.
void ImageFxRedSilhouette(QImage& image);
