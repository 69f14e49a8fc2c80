#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

class QQuickItem;

// Stands in for the developer driver: records every image handed to sendImageData.
class cRecordingDevDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int lastWidth READ lastWidth NOTIFY countChanged)
    Q_PROPERTY(int lastHeight READ lastHeight NOTIFY countChanged)

public:
    using QObject::QObject;

    int count() const { return mImages.size(); }
    int lastWidth() const { return mImages.isEmpty() ? 0 : mImages.last().width(); }
    int lastHeight() const { return mImages.isEmpty() ? 0 : mImages.last().height(); }

    Q_INVOKABLE void sendImageData(const QImage& image);
    // The colour of a pixel of the last image, as "#rrggbb"; empty without an image.
    Q_INVOKABLE QString lastPixel(int x, int y) const;
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void countChanged();

private:
    QList<QImage> mImages;
};

// What the page tests need beyond QML: files to drop, drops through the window as the
// platform delivers them, and the folder that receives the pictures of the pages.
class cSetupPagesTestTools : public QObject
{
    Q_OBJECT
    // Where the pictures of the pages go: STAGIO_PAGE_SHOTS, else empty (none saved).
    Q_PROPERTY(QString shotFolder READ shotFolder CONSTANT)

public:
    cSetupPagesTestTools();

    QString shotFolder() const;

    // A picture file of this run in one colour; returns its URL.
    Q_INVOKABLE QUrl writeImage(const QString& name, int width, int height, const QString& colour);
    // A file of this run with that text; returns its URL.
    Q_INVOKABLE QUrl writeText(const QString& name, const QString& text);
    // The colour of a pixel of an image, as "#rrggbb"; empty outside the image.
    Q_INVOKABLE QString pixelOf(const QImage& image, int x, int y) const;
    Q_INVOKABLE QSize sizeOf(const QImage& image) const { return image.size(); }
    // A drag carrying the URLs enters the window over the item at (x, y) of it and moves
    // there; then, by `ending`: "drop" drops it, "leave" leaves again, "hover" stays.
    Q_INVOKABLE void dragUrls(QQuickItem* item, qreal x, qreal y, const QList<QUrl>& urls, const QString& ending);

private:
    QTemporaryDir mFolder;
};
