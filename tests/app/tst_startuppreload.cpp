// The start-up names the program's two fonts for the font settings before the window is
// made, with font loaders as the window has them: each text lays out once in its own
// font, and the window's loaders find the fonts loaded instead of adding them again
// (which would drop the font engines of every text made so far).
#include "app/StartupPreload.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QTest>

class tst_StartupPreload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesTheFontsTheWindowLoads_data();
    void namesTheFontsTheWindowLoads();
    void windowLoadersAddNoFontAgain();
    void preloadFinishesOnce();
};

namespace {

QString FontLoaderFamily(QQmlEngine& engine, const QString& source)
{
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nFontLoader { source: \"%1\" }").arg(source).toUtf8(), QUrl());
    QScopedPointer<QObject> loader(component.create());
    if (!loader)
        return QStringLiteral("no loader: ") + component.errorString();
    return loader->property("name").toString();
}

// Adds a font of its own and gives its id: one more than the last font added.
int AddProbeFont()
{
    QFile file(QStringLiteral(":/digital7"));
    return file.open(QIODevice::ReadOnly) ? QFontDatabase::addApplicationFontFromData(file.readAll()) : -1;
}

} // namespace

void tst_StartupPreload::namesTheFontsTheWindowLoads_data()
{
    QTest::addColumn<bool>("digital");
    QTest::addColumn<QString>("source");
    QTest::newRow("normal") << false << QStringLiteral("qrc:/opensans");
    QTest::newRow("digital") << true << QStringLiteral("qrc:/digital7");
}

void tst_StartupPreload::namesTheFontsTheWindowLoads()
{
    QFETCH(bool, digital);
    QFETCH(QString, source);
    QQmlEngine engine;
    const sStartupFonts fonts = LoadProgramFonts(&engine);
    const QString family = digital ? fonts.digitalFamily : fonts.normalFamily;
    QVERIFY(!family.isEmpty());
    QCOMPARE(FontLoaderFamily(engine, source), family);
    // A text of that family gets the program's font, not a fallback.
    QCOMPARE(QFontInfo(QFont(family)).family(), family);
}

void tst_StartupPreload::windowLoadersAddNoFontAgain()
{
    QQmlEngine engine;
    const sStartupFonts fonts = LoadProgramFonts(&engine);
    QVERIFY(!fonts.normalFamily.isEmpty());
    const int before = AddProbeFont();
    QVERIFY(before >= 0);
    QCOMPARE(FontLoaderFamily(engine, QStringLiteral("qrc:/opensans")), fonts.normalFamily);
    QCOMPARE(FontLoaderFamily(engine, QStringLiteral("qrc:/digital7")), fonts.digitalFamily);
    QCOMPARE(LoadProgramFonts(&engine).normalFamily, fonts.normalFamily);
    QCOMPARE(AddProbeFont(), before + 1);
}

void tst_StartupPreload::preloadFinishesOnce()
{
    cStartupPreload preload;
    preload.Finish();
    preload.Finish();
    QVERIFY(!QFontDatabase::families().isEmpty());
}

QTEST_MAIN(tst_StartupPreload)
#include "tst_startuppreload.moc"
