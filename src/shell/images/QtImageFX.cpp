/*
 * Builds provider URLs from a picture name, a command and colour numbers, and hands QML one shared
 * object to call them on. The URL methods all end in imageFxUrl, which strips the resource prefix
 * and joins the pieces; they touch no picture, so a bad name or number shows only when the
 * provider answers the URL. The shared pointer is guarded by a mutex, both when the object is made
 * and when it is destroyed. blurImage is the exception that works on pixels directly.
 */
#include "shell/images/QtImageFX.h"

#include "shell/images/ImageFxEffects.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace {

QMutex& imageFxInstanceMutex()
{
    static QMutex mutex;
    return mutex;
}

// Returns a reference so that callers can also replace the pointer. Hold imageFxInstanceMutex for
// every read or write.
cQtImageFX*& imageFxInstance()
{
    static cQtImageFX* instance = nullptr;
    return instance;
}

QString imageFxUrl(const char* command, const QString& inputImageUrl, const QList<int>& numbers)
{
    QString url = QStringLiteral("image://OvImageFX/") + QLatin1String(command) + QLatin1Char('(')
        + cQtImageFX::ResourceName(inputImageUrl);
    for (const int number : numbers)
        url += QLatin1Char(',') + QString::number(number);
    return url + QLatin1Char(')');
}

// Red first and alpha last is the order in which the provider reads the numbers back.
QList<int> rgbaOf(const QColor& color)
{
    const QRgb rgba = color.rgba();
    return {qRed(rgba), qGreen(rgba), qBlue(rgba), qAlpha(rgba)};
}

} // namespace

cQtImageFX::~cQtImageFX()
{
    // Resetting the pointer lets a later QmlInstance call make a new object instead of returning a
    // deleted one.
    QMutexLocker lock(&imageFxInstanceMutex());
    if (imageFxInstance() == this)
        imageFxInstance() = nullptr;
}

QObject* cQtImageFX::QmlInstance(QQmlEngine*, QJSEngine*)
{
    // The lock spans test and creation, so two threads cannot both make an instance. The engine
    // arguments are unused: every caller gets the same object.
    QMutexLocker lock(&imageFxInstanceMutex());
    if (!imageFxInstance())
        imageFxInstance() = new cQtImageFX;
    return imageFxInstance();
}

QString cQtImageFX::ResourceName(const QString& inputImageUrl)
{
    QString name = inputImageUrl;
    name.remove(QStringLiteral("qrc://"));
    name.remove(QStringLiteral("qrc:/"));
    name.remove(QStringLiteral(":/"));
    return name;
}

QString cQtImageFX::desaturate(const QString& inputImageUrl) const
{
    return imageFxUrl("Desaturate", inputImageUrl, {});
}

QString cQtImageFX::colorOverlay(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha) const
{
    return imageFxUrl("OverlayFromRGBA", inputImageUrl, {Red, Green, Blue, Alpha});
}

QString cQtImageFX::colorOverlay(const QString& inputImageUrl, int Red, int Green, int Blue) const
{
    // Without an alpha the colour is opaque.
    return colorOverlay(inputImageUrl, Red, Green, Blue, 255);
}

QString cQtImageFX::colorOverlay(const QString& inputImageUrl, const QColor& color) const
{
    return imageFxUrl("OverlayFromRGBA", inputImageUrl, rgbaOf(color));
}

QString cQtImageFX::color(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha) const
{
    return imageFxUrl("ColorFromRGBA", inputImageUrl, {Red, Green, Blue, Alpha});
}

QString cQtImageFX::color(const QString& inputImageUrl, int Red, int Green, int Blue) const
{
    return color(inputImageUrl, Red, Green, Blue, 255);
}

QString cQtImageFX::color(const QString& inputImageUrl, const QColor& color) const
{
    return imageFxUrl("ColorFromRGBA", inputImageUrl, rgbaOf(color));
}

QString cQtImageFX::colorReplace(const QString& inputImageUrl, const QColor& srcColor, const QColor& dstColor) const
{
    // The source's four numbers must come before the destination's; the provider tells them apart
    // by position alone.
    return imageFxUrl("ColorFrom_SrcDst", inputImageUrl, rgbaOf(srcColor) + rgbaOf(dstColor));
}

QString cQtImageFX::colorReplaceVector(
    const QString& inputImageUrl, const QColor& srcColor, const QColor& dstColor) const
{
    return imageFxUrl("ColorFrom_SrcDstVector", inputImageUrl, rgbaOf(srcColor) + rgbaOf(dstColor));
}

// The vector methods differ from their raster partners only in the command. The provider refuses
// their URLs unless the image is requested with a size.
QString cQtImageFX::desaturateVector(const QString& inputImageUrl) const
{
    return imageFxUrl("DesaturateVector", inputImageUrl, {});
}

QString cQtImageFX::colorOverlayVector(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha) const
{
    return imageFxUrl("OverlayFromRGBAVector", inputImageUrl, {Red, Green, Blue, Alpha});
}

QString cQtImageFX::colorOverlayVector(const QString& inputImageUrl, int Red, int Green, int Blue) const
{
    return colorOverlayVector(inputImageUrl, Red, Green, Blue, 255);
}

QString cQtImageFX::colorOverlayVector(const QString& inputImageUrl, const QColor& color) const
{
    return imageFxUrl("OverlayFromRGBAVector", inputImageUrl, rgbaOf(color));
}

QString cQtImageFX::colorVector(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha) const
{
    return imageFxUrl("ColorFromRGBAVector", inputImageUrl, {Red, Green, Blue, Alpha});
}

QString cQtImageFX::colorVector(const QString& inputImageUrl, int Red, int Green, int Blue) const
{
    return colorVector(inputImageUrl, Red, Green, Blue, 255);
}

QString cQtImageFX::colorVector(const QString& inputImageUrl, const QColor& color) const
{
    return imageFxUrl("ColorFromRGBAVector", inputImageUrl, rgbaOf(color));
}

QPixmap cQtImageFX::blurImage(const QImage& inputImage) const
{
    // The effect works on 32-bit ARGB that is not premultiplied, so other formats are converted
    // first.
    QImage image = inputImage.convertToFormat(QImage::Format_ARGB32);
    ImageFxRedSilhouette(image);
    return QPixmap::fromImage(image);
}
