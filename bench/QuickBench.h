#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMetaObject>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <cstdio>

// Shared by the Qt Quick benchmarks: a view on one of the bench scenes in bench/qml
// (which use the control library from the source tree), calls into the scene, and a
// frame rendered and waited for.
namespace QuickBench {

inline bool ShowScene(QQuickView& view, const char* fileName)
{
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setSource(QUrl::fromLocalFile(QStringLiteral(STAGIO_BENCH_QML_DIR "/") + QString::fromLatin1(fileName)));
    if (view.status() != QQuickView::Ready || !view.rootObject()) {
        for (const QQmlError& error : view.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return false;
    }
    view.show();
    QElapsedTimer waited;
    waited.start();
    while (!view.isExposed() && waited.elapsed() < 5000)
        QGuiApplication::processEvents(QEventLoop::AllEvents, 50);
    return view.isExposed();
}

inline bool Call(QObject* object, const char* function, const QVariant& argument)
{
    return QMetaObject::invokeMethod(object, function, Q_ARG(QVariant, argument));
}

// Asks for a frame and waits until it is on screen; false after two seconds without one.
inline bool RenderFrame(QQuickView& view)
{
    QEventLoop loop;
    bool swapped = false;
    const auto connection = QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    view.update();
    if (!swapped)
        loop.exec();
    QObject::disconnect(connection);
    return swapped;
}

// The direct children of item that are texts.
inline int TextChildren(const QQuickItem* item)
{
    int texts = 0;
    for (const QQuickItem* child : item->childItems()) {
        if (child->inherits("QQuickText"))
            ++texts;
    }
    return texts;
}

} // namespace QuickBench
