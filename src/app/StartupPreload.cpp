#include "app/StartupPreload.h"

#include "shell/FontSettings.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageReader>
#include <QString>

namespace {

void PreloadFontsAndImageFormats()
{
    QFontDatabase::families();
    // The application font and the pages' own family, plain and bold.
    for (QFont font : {QFont(), QFont(cFontSettings().normalFamily())}) {
        QFontMetricsF(font).horizontalAdvance(QStringLiteral("TZ-Stagio"));
        font.setBold(true);
        QFontMetricsF(font).horizontalAdvance(QStringLiteral("TZ-Stagio"));
    }
    QImageReader::supportedImageFormats();
}

} // namespace

cStartupPreload::cStartupPreload()
    : mThread(&PreloadFontsAndImageFormats)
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
