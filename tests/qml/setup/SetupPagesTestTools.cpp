/*
 * Gives the page tests what QML cannot do by itself: it keeps the images a page sends, reads their
 * pixels, writes files to drop and sends drag events to a window. Images pile up in a list whose
 * last entry feeds the size and pixel queries. The written files live in a temporary folder owned
 * by the tools object, so their URLs hold only as long as that object does.
 */
#include "SetupPagesTestTools.h"

#include <QColor>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QQuickItem>
#include <QQuickWindow>

void cRecordingDevDriver::sendImageData(const QImage& image)
{
    mImages.append(image);
    Q_EMIT countChanged();
}

QString cRecordingDevDriver::lastPixel(int x, int y) const
{
    // valid() also turns away negative coordinates, so a position outside the image gives an empty
    // string instead of a colour.
    if (mImages.isEmpty() || !mImages.last().valid(x, y))
        return {};
    return QColor(mImages.last().pixel(x, y)).name();
}

void cRecordingDevDriver::clear()
{
    mImages.clear();
    Q_EMIT countChanged();
}

cSetupPagesTestTools::cSetupPagesTestTools() = default;

QString cSetupPagesTestTools::shotFolder() const
{
    return qEnvironmentVariable("STAGIO_PAGE_SHOTS");
}

QString cSetupPagesTestTools::pixelOf(const QImage& image, int x, int y) const
{
    if (!image.valid(x, y))
        return {};
    return QColor(image.pixel(x, y)).name();
}

QUrl cSetupPagesTestTools::writeImage(const QString& name, int width, int height, const QString& colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(colour));
    const QString path = mFolder.filePath(name);
    if (!image.save(path))
        qWarning("could not write %s", qPrintable(path));
    return QUrl::fromLocalFile(path);
}

QUrl cSetupPagesTestTools::writeText(const QString& name, const QString& text)
{
    const QString path = mFolder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qWarning("could not write %s", qPrintable(path));
    return QUrl::fromLocalFile(path);
}

void cSetupPagesTestTools::dragUrls(QQuickItem* item, qreal x, qreal y, const QList<QUrl>& urls, const QString& ending)
{
    if (!item || !item->window())
        return;
    QQuickWindow* window = item->window();
    const QPoint at = item->mapToScene(QPointF(x, y)).toPoint();
    // The events hold a pointer to this local object. That works because sendEvent() delivers
    // before it returns, so no event outlives the data.
    QMimeData mime;
    mime.setUrls(urls);
    const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
    QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    // A drop needs the enter and move before it to have found a target. An ending other than
    // "drop" or "leave", such as "hover", sends nothing more and leaves the drag open.
    if (ending == QLatin1String("drop")) {
        QDropEvent dropEvent(QPointF(at), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &dropEvent);
    } else if (ending == QLatin1String("leave")) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
    }
}
