#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>

class QJSEngine;
class QQmlEngine;

// The QML singleton ImageFX (module "OvImageFX" 1.0): builds the "image://OvImageFX/"
// URLs that the image provider answers, so that pages never write provider ids by hand.
// Each method takes the picture as "qrc:/<name>", ":/<name>" or "<name>" and returns
// "image://OvImageFX/<command>(<name>,<numbers>)". Numbers pass unchanged; the provider
// treats a colour number outside 0..255 as no colour.
class cQtImageFX : public QObject
{
    Q_OBJECT

public:
    ~cQtImageFX() override;

    // The one instance, made on the first request from QML; the engine owns it.
    static QObject* QmlInstance(QQmlEngine* engine, QJSEngine* scriptEngine);

    Q_INVOKABLE QString desaturate(const QString& inputImageUrl) const;
    Q_INVOKABLE QString colorOverlay(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha) const;
    Q_INVOKABLE QString colorOverlay(const QString& inputImageUrl, int Red, int Green, int Blue) const;
    Q_INVOKABLE QString colorOverlay(const QString& inputImageUrl, const QColor& color) const;
    Q_INVOKABLE QString color(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha) const;
    Q_INVOKABLE QString color(const QString& inputImageUrl, int Red, int Green, int Blue) const;
    Q_INVOKABLE QString color(const QString& inputImageUrl, const QColor& color) const;
    Q_INVOKABLE QString colorReplace(const QString& inputImageUrl, const QColor& srcColor, const QColor& dstColor) const;
    Q_INVOKABLE QString colorReplaceVector(
        const QString& inputImageUrl, const QColor& srcColor, const QColor& dstColor) const;
    Q_INVOKABLE QString desaturateVector(const QString& inputImageUrl) const;
    Q_INVOKABLE QString colorOverlayVector(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha) const;
    Q_INVOKABLE QString colorOverlayVector(const QString& inputImageUrl, int Red, int Green, int Blue) const;
    Q_INVOKABLE QString colorOverlayVector(const QString& inputImageUrl, const QColor& color) const;
    Q_INVOKABLE QString colorVector(const QString& inputImageUrl, int Red, int Green, int Blue, int Alpha) const;
    Q_INVOKABLE QString colorVector(const QString& inputImageUrl, int Red, int Green, int Blue) const;
    Q_INVOKABLE QString colorVector(const QString& inputImageUrl, const QColor& color) const;
    // A copy of the image in which every pixel that is not fully transparent becomes pure
    // red with its own alpha.
    Q_INVOKABLE QPixmap blurImage(const QImage& inputImage) const;

    // The picture's name in the resources: every "qrc://", then every "qrc:/", then every
    // ":/" removed.
    static QString ResourceName(const QString& inputImageUrl);

private:
    cQtImageFX() = default;
};
