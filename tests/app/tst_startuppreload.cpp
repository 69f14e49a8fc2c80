// The start-up preload names the program's two fonts for the font settings before the
// window is made. The window's font loaders add the same resources later; only when
// both give the same family does each text lay out once.
#include "app/StartupPreload.h"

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
    void finishesOnceAndKeepsTheFonts();
};

namespace {

QString FontLoaderFamily(const QString& source)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nFontLoader { source: \"%1\" }").arg(source).toUtf8(), QUrl());
    QScopedPointer<QObject> loader(component.create());
    if (!loader)
        return QStringLiteral("no loader: ") + component.errorString();
    return loader->property("name").toString();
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
    cStartupPreload preload;
    const sStartupFonts fonts = preload.Fonts();
    const QString family = digital ? fonts.digitalFamily : fonts.normalFamily;
    QVERIFY(!family.isEmpty());
    QCOMPARE(FontLoaderFamily(source), family);
    // A text of that family gets the program's font, not a fallback.
    QCOMPARE(QFontInfo(QFont(family)).family(), family);
}

void tst_StartupPreload::finishesOnceAndKeepsTheFonts()
{
    cStartupPreload preload;
    const sStartupFonts before = preload.Fonts();
    preload.Finish();
    preload.Finish();
    const sStartupFonts after = preload.Fonts();
    QCOMPARE(after.normalFamily, before.normalFamily);
    QCOMPARE(after.digitalFamily, before.digitalFamily);
    QVERIFY(QFontDatabase::families().contains(after.normalFamily));
}

QTEST_MAIN(tst_StartupPreload)
#include "tst_startuppreload.moc"
