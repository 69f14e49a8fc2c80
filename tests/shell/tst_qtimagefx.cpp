#include "shell/registration/QmlRegistration.h"
#include "shell/images/QtImageFX.h"

#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <functional>
#include <memory>

class tst_QtImageFX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void urls_data();
    void urls();
    void invokablesInOrder();
    void blurImage_data();
    void blurImage();
    void singletonInQml();

private:
    // Set once in initTestCase() and never deleted by this class.
    cQtImageFX* mImageFX = nullptr;
};

using UrlBuilder = std::function<QString(const cQtImageFX&)>;
// Lets QTest keep these callables in a table column. The macro has to stand outside any namespace
// and ahead of the first addColumn() or QFETCH that uses the type.
Q_DECLARE_METATYPE(UrlBuilder)

void tst_QtImageFX::initTestCase()
{
    // Has to happen before singletonInQml() loads its document, or the import of OvImageFX could
    // not be resolved.
    registerQmlTypes();
    // The cast is not checked at run time, so the next line catches only a null result. If it
    // fails, QtTest skips the other tests, and none of them uses the null pointer.
    mImageFX = static_cast<cQtImageFX*>(cQtImageFX::QmlInstance(nullptr, nullptr));
    QVERIFY(mImageFX);
}

void tst_QtImageFX::urls_data()
{
    QTest::addColumn<UrlBuilder>("build");
    QTest::addColumn<QString>("url");
    // Given with its prefix, so the rows that use it also show that the URL carries the bare name.
    const QString meter = QStringLiteral("qrc:/RadialBalanceMeter");
    const QColor yellow(223, 223, 0);
    const QColor half(1, 2, 3, 128);

    // With three numbers the alpha becomes 255. The rows store callables that urls() runs after
    // this function has returned, so the lambdas capture local values by copy.
    QTest::newRow("colorOverlayVector, three numbers")
        << UrlBuilder([=](const cQtImageFX& fx) { return fx.colorOverlayVector(meter, 223, 223, 0); })
        << "image://OvImageFX/OverlayFromRGBAVector(RadialBalanceMeter,223,223,0,255)";
    QTest::newRow("colorOverlayVector, four numbers")
        << UrlBuilder([=](const cQtImageFX& fx) { return fx.colorOverlayVector(meter, 0, 0, 0, 7); })
        << "image://OvImageFX/OverlayFromRGBAVector(RadialBalanceMeter,0,0,0,7)";
    QTest::newRow("colorOverlayVector, colour")
        << UrlBuilder([=](const cQtImageFX& fx) { return fx.colorOverlayVector(meter, half); })
        << "image://OvImageFX/OverlayFromRGBAVector(RadialBalanceMeter,1,2,3,128)";
    // Numbers are written into the URL unchecked; it is the provider that treats 300 or -1 as an
    // invalid colour.
    QTest::newRow("colorOverlay, out of range passes unchanged")
        << UrlBuilder([](const cQtImageFX& fx) { return fx.colorOverlay(QStringLiteral(":/Logo"), 300, 0, 0, 255); })
        << "image://OvImageFX/OverlayFromRGBA(Logo,300,0,0,255)";
    QTest::newRow("colorOverlay, negative")
        << UrlBuilder([](const cQtImageFX& fx) { return fx.colorOverlay(QStringLiteral("Logo"), -1, 0, 0); })
        << "image://OvImageFX/OverlayFromRGBA(Logo,-1,0,0,255)";
    QTest::newRow("colorOverlay, colour")
        << UrlBuilder([=](const cQtImageFX& fx) { return fx.colorOverlay(QStringLiteral("Logo"), yellow); })
        << "image://OvImageFX/OverlayFromRGBA(Logo,223,223,0,255)";
    QTest::newRow("color") << UrlBuilder([](const cQtImageFX& fx) { return fx.color(QStringLiteral("Logo"), 1, 2, 3, 4); })
                           << "image://OvImageFX/ColorFromRGBA(Logo,1,2,3,4)";
    QTest::newRow("color, three numbers")
        << UrlBuilder([](const cQtImageFX& fx) { return fx.color(QStringLiteral("Logo"), 1, 2, 3); })
        << "image://OvImageFX/ColorFromRGBA(Logo,1,2,3,255)";
    QTest::newRow("color, colour") << UrlBuilder([=](const cQtImageFX& fx) { return fx.color(QStringLiteral("Logo"), half); })
                                   << "image://OvImageFX/ColorFromRGBA(Logo,1,2,3,128)";
    QTest::newRow("colorVector") << UrlBuilder([](const cQtImageFX& fx) { return fx.colorVector(QStringLiteral("Logo"), 1, 2, 3, 4); })
                                 << "image://OvImageFX/ColorFromRGBAVector(Logo,1,2,3,4)";
    QTest::newRow("colorVector, three numbers")
        << UrlBuilder([](const cQtImageFX& fx) { return fx.colorVector(QStringLiteral("Logo"), 1, 2, 3); })
        << "image://OvImageFX/ColorFromRGBAVector(Logo,1,2,3,255)";
    QTest::newRow("colorVector, colour")
        << UrlBuilder([=](const cQtImageFX& fx) { return fx.colorVector(QStringLiteral("Logo"), yellow); })
        << "image://OvImageFX/ColorFromRGBAVector(Logo,223,223,0,255)";
    // Each colour is written out as four numbers with its alpha, which makes the nine arguments
    // that ColorFrom_SrcDst needs.
    QTest::newRow("colorReplace: source first")
        << UrlBuilder([=](const cQtImageFX& fx) { return fx.colorReplace(QStringLiteral("Logo"), half, yellow); })
        << "image://OvImageFX/ColorFrom_SrcDst(Logo,1,2,3,128,223,223,0,255)";
    QTest::newRow("colorReplaceVector")
        << UrlBuilder([=](const cQtImageFX& fx) { return fx.colorReplaceVector(QStringLiteral("Logo"), yellow, half); })
        << "image://OvImageFX/ColorFrom_SrcDstVector(Logo,223,223,0,255,1,2,3,128)";
    QTest::newRow("desaturate") << UrlBuilder([](const cQtImageFX& fx) { return fx.desaturate(QStringLiteral("qrc:/Opto_Graph")); })
                                << "image://OvImageFX/Desaturate(Opto_Graph)";
    QTest::newRow("desaturateVector")
        << UrlBuilder([](const cQtImageFX& fx) { return fx.desaturateVector(QStringLiteral(":/Logo")); })
        << "image://OvImageFX/DesaturateVector(Logo)";

    // The prefixes, removed wherever they stand: "qrc://" first, then "qrc:/", then ":/".
    const QStringList forms {"RadialBalanceMeter", ":/RadialBalanceMeter", "qrc:/RadialBalanceMeter",
        "qrc://RadialBalanceMeter", "Radial:/BalanceMeter", "qrc:/:/RadialBalanceMeter"};
    for (const QString& form : forms) {
        QTest::newRow(qPrintable(QStringLiteral("path ") + form))
            << UrlBuilder([=](const cQtImageFX& fx) { return fx.desaturate(form); })
            << "image://OvImageFX/Desaturate(RadialBalanceMeter)";
    }
    QTest::newRow("path qrc:///: one slash stays")
        << UrlBuilder([](const cQtImageFX& fx) { return fx.desaturate(QStringLiteral("qrc:///RadialBalanceMeter")); })
        << "image://OvImageFX/Desaturate(/RadialBalanceMeter)";
    // "qrc:/" does not match upper case letters, but ":/" still does, so "QRC" and "Logo" run
    // together.
    QTest::newRow("path case kept")
        << UrlBuilder([](const cQtImageFX& fx) { return fx.desaturate(QStringLiteral("QRC:/Logo")); })
        << "image://OvImageFX/Desaturate(QRCLogo)";
}

void tst_QtImageFX::urls()
{
    QFETCH(UrlBuilder, build);
    QFETCH(QString, url);
    QCOMPARE(build(*mImageFX), url);
}

void tst_QtImageFX::invokablesInOrder()
{
    const QMetaObject& meta = cQtImageFX::staticMetaObject;
    QStringList signatures;
    // Starts at methodOffset() to leave out what QObject itself declares.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        signatures << QString::fromLatin1(meta.method(i).methodSignature());
    // The order is part of the check, and the two index lookups below rely on it. For a method
    // with a default argument moc lists the full form first and then the shorter one, the order
    // seen here for the forms with and without alpha.
    const QStringList expected {
        "desaturate(QString)",
        "colorOverlay(QString,int,int,int,int)",
        "colorOverlay(QString,int,int,int)",
        "colorOverlay(QString,QColor)",
        "color(QString,int,int,int,int)",
        "color(QString,int,int,int)",
        "color(QString,QColor)",
        "colorReplace(QString,QColor,QColor)",
        "colorReplaceVector(QString,QColor,QColor)",
        "desaturateVector(QString)",
        "colorOverlayVector(QString,int,int,int,int)",
        "colorOverlayVector(QString,int,int,int)",
        "colorOverlayVector(QString,QColor)",
        "colorVector(QString,int,int,int,int)",
        "colorVector(QString,int,int,int)",
        "colorVector(QString,QColor)",
        "blurImage(QImage)",
    };
    QCOMPARE(signatures, expected);
    // Equal numbers mean that the class adds no properties of its own.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    const QMetaMethod first = meta.method(meta.methodOffset() + 1);
    QCOMPARE(first.parameterNames(),
        (QList<QByteArray> {"inputImageUrl", "Red", "Green", "Blue", "Alpha"}));
    // Entry 7, counted from 0, is colorReplace; entry 1 above is the five-argument colorOverlay.
    const QMetaMethod replace = meta.method(meta.methodOffset() + 7);
    QCOMPARE(replace.parameterNames(), (QList<QByteArray> {"inputImageUrl", "srcColor", "dstColor"}));
}

void tst_QtImageFX::blurImage_data()
{
    QTest::addColumn<QList<QRgb>>("in");
    QTest::addColumn<QList<QRgb>>("out"); // empty: the image as it came
    QTest::newRow("fully transparent stays") << QList<QRgb> {0x00000000u, 0x00123456u} << QList<QRgb> {};
    // No blurring is expected, whatever the name says: pixels that are not fully transparent turn
    // pure red and keep their alpha. Full red survives a premultiplied pixmap exactly, even at
    // alpha 1, where 255 * 1 / 255 is stored as 1 and read back as 255.
    QTest::newRow("red with the pixel's alpha")
        << QList<QRgb> {qRgba(0, 0, 0, 255), qRgba(10, 200, 30, 128), qRgba(255, 255, 255, 1)}
        << QList<QRgb> {qRgba(255, 0, 0, 255), qRgba(255, 0, 0, 128), qRgba(255, 0, 0, 1)};
}

void tst_QtImageFX::blurImage()
{
    QFETCH(QList<QRgb>, in);
    QFETCH(QList<QRgb>, out);
    QImage image(int(in.size()), 1, QImage::Format_ARGB32);
    for (int x = 0; x < in.size(); ++x)
        image.setPixel(x, 0, in.at(x));
    const QImage result = mImageFX->blurImage(image).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(result.size(), image.size());
    // A pixmap may drop the colour of a pixel with alpha 0, such as 0x00123456, so the expected
    // image takes the same way through a pixmap.
    if (out.isEmpty()) // unchanged, as far as a pixmap keeps it
        QCOMPARE(result, QPixmap::fromImage(image).toImage().convertToFormat(QImage::Format_ARGB32));
    for (int x = 0; x < out.size(); ++x)
        QCOMPARE(result.pixel(x, 0), out.at(x));
    // The caller's image is left alone.
    QCOMPARE(image.pixel(0, 0), in.at(0));
}

void tst_QtImageFX::singletonInQml()
{
    QQmlEngine engine;
    // 0xdf is 223. In the "named" property the text "red" is converted by QML to a colour, which
    // selects the overload that takes a QColor.
    const QByteArray qml = "import QtQuick\n"
                           "import OvImageFX 1.0\n"
                           "QtObject {\n"
                           "  property var fx: ImageFX\n"
                           "  property string three: ImageFX.colorOverlayVector(\"qrc:/RadialBalanceMeter\", 0xdf, 0xdf, 0x00)\n"
                           "  property string four: ImageFX.colorOverlay(\"qrc:/Logo\", 1, 2, 3, 4)\n"
                           "  property string named: ImageFX.colorOverlayVector(\"qrc:/Logo\", \"red\")\n"
                           "  property string desaturated: ImageFX.desaturate(\"qrc:/Opto_Graph\")\n"
                           "}\n";
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/imagefx.qml")));
    // create() hands the object to the caller. Declared after the engine and the component, it is
    // destroyed before them.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("three").toString(),
        QStringLiteral("image://OvImageFX/OverlayFromRGBAVector(RadialBalanceMeter,223,223,0,255)"));
    QCOMPARE(object->property("four").toString(), QStringLiteral("image://OvImageFX/OverlayFromRGBA(Logo,1,2,3,4)"));
    QCOMPARE(object->property("named").toString(),
        QStringLiteral("image://OvImageFX/OverlayFromRGBAVector(Logo,255,0,0,255)"));
    QCOMPARE(object->property("desaturated").toString(), QStringLiteral("image://OvImageFX/Desaturate(Opto_Graph)"));
    // One instance for every request.
    QCOMPARE(object->property("fx").value<QObject*>(), static_cast<QObject*>(mImageFX));

    // Without its module the name is unknown.
    QQmlComponent bare(&engine);
    // Imports hold for one document only, so the name is unknown here even though the same engine
    // has already loaded the module.
    bare.setData("import QtQuick\nQtObject { property string url: ImageFX.desaturate(\"Logo\") }\n",
        QUrl(QStringLiteral("qrc:/bare.qml")));
    // Has to come before create(), which evaluates the binding and so raises the warning. The test
    // also fails if the message does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ReferenceError: ImageFX is not defined"));
    std::unique_ptr<QObject> unbound(bare.create());
    // A binding that fails does not stop the object from being made; its property just keeps the
    // empty string.
    QVERIFY(unbound);
    QCOMPARE(unbound->property("url").toString(), QString());
}

// As the tests use pixmaps and import QtQuick, they need the GUI application object that this
// macro creates.
QTEST_MAIN(tst_QtImageFX)
#include "tst_qtimagefx.moc"
