#include "app/StartupPreload.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageReader>
#include <QStringList>

namespace {

QString AddResourceFont(const QString& path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
}

sStartupFonts AddProgramFonts()
{
    QFontDatabase::families();
    sStartupFonts fonts;
    fonts.normalFamily = AddResourceFont(QStringLiteral(":/opensans"));
    fonts.digitalFamily = AddResourceFont(QStringLiteral(":/digital7"));
    return fonts;
}

void PreloadMetricsAndImageFormats(const QString& pageFamily)
{
    // The application font and the pages' own family, plain and bold.
    for (QFont font : {QFont(), QFont(pageFamily)}) {
        QFontMetricsF(font).horizontalAdvance(QStringLiteral("TZ-Stagio"));
        font.setBold(true);
        QFontMetricsF(font).horizontalAdvance(QStringLiteral("TZ-Stagio"));
    }
    QImageReader::supportedImageFormats();
}

} // namespace

cStartupPreload::cStartupPreload()
    : mFonts(mFontsPromise.get_future().share())
    , mThread([this] {
        const sStartupFonts fonts = AddProgramFonts();
        mFontsPromise.set_value(fonts);
        PreloadMetricsAndImageFormats(fonts.normalFamily);
    })
{
}

cStartupPreload::~cStartupPreload()
{
    Finish();
}

sStartupFonts cStartupPreload::Fonts()
{
    return mFonts.get();
}

void cStartupPreload::Finish()
{
    if (mThread.joinable())
        mThread.join();
}
