#include "app/StartupPreload.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QStringList>

namespace {

void PreloadMetricsAndImageFormats()
{
    QFontDatabase::families();
    // The fallback families of the application font, which every text that names no
    // family asks for. They are kept for all threads; the font engines made on the way
    // are this thread's own, so one text is enough (the bold face shares the families).
    QFontMetricsF(QFont()).horizontalAdvance(QStringLiteral("TZ-Stagio"));
    QImageReader::supportedImageFormats();
}

} // namespace

sStartupFonts LoadProgramFonts(QQmlEngine* engine)
{
    QQmlComponent component(engine);
    component.setData("import QtQuick\n"
                      "QtObject {\n"
                      "    readonly property FontLoader normal: FontLoader { source: \"qrc:/opensans\" }\n"
                      "    readonly property FontLoader digital: FontLoader { source: \"qrc:/digital7\" }\n"
                      "}\n",
        QUrl());
    QScopedPointer<QObject> loaders(component.create());
    sStartupFonts fonts;
    if (!loaders)
        return fonts;
    // Resources load at once: a loader is ready, or it failed, when it is made.
    const auto family = [&loaders](const char* name) {
        const QObject* loader = loaders->property(name).value<QObject*>();
        return loader && loader->property("status").toInt() == 1 ? loader->property("name").toString() : QString();
    };
    fonts.normalFamily = family("normal");
    fonts.digitalFamily = family("digital");
    return fonts;
}

cStartupPreload::cStartupPreload()
    : mThread(PreloadMetricsAndImageFormats)
{
}

cStartupPreload::~cStartupPreload()
{
    Finish();
}

void cStartupPreload::Finish()
{
    if (mThread.joinable())
        mThread.join();
}
