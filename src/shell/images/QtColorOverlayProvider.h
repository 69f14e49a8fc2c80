#pragma once

#include <QImage>
#include <QPixmap>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

class cImageFxRequest;

// The image provider "OvImageFX": answers ids <command>(<picture>,<numbers...>) with a
// picture of the program's resources, recoloured or greyed. Commands ending in "Vector"
// render an SVG drawing at the requested size; the others read a raster picture at its
// own size. Unknown commands, ids with too few arguments, pictures outside the
// resources, vector requests without a size or larger than kMaxRenderSide and raster
// pictures that cannot be read give an empty pixmap and an error line; a drawing that
// cannot be read gives a transparent pixmap of the requested size and an error line.
class QtColorOverlayProvider : public QQuickImageProvider
{
    Q_OBJECT

public:
    // Requests larger than this on either side are refused.
    static constexpr int kMaxRenderSide = 8192;

    QtColorOverlayProvider();
    ~QtColorOverlayProvider() override;

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The work of requestPixmap, as an image.
    static QImage RenderImage(const QString& id, const QSize& requestedSize);
};
