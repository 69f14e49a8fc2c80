/*
 * Checks the picture commands of QtColorOverlayProvider, first as plain image operations and then
 * as whole request ids such as "Desaturate(imagefx-test/Pixels)". The first tests call the ImageFx
 * functions directly, on images one row high where they need an image. The later ones go through
 * request(), which makes a new provider for each id, so no request depends on an earlier one.
 * Commands whose names end in Vector give a picture of the requested size, while the others keep
 * the picture's own size. Where messages matter, a LogCapture is set up before the request and its
 * lines are checked afterwards.
 */
#include "LogCapture.h"
#include "shell/images/ImageFxColors.h"
#include "shell/images/ImageFxEffects.h"
#include "shell/images/QtColorOverlayProvider.h"

#include <QTest>

// Pictures of the test's resources: Pixels is a 5 x 1 raster picture (opaque black,
// opaque white, transparent, (30, 60, 90) opaque, (255, 255, 254) at alpha 128); Square
// is a drawing whose left half is opaque black and whose right half is empty. The
// program's own pictures (RadialBalanceMeter, Opto_Graph) are there as well.
class tst_QtColorOverlayProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest pairs these slots by name: it calls colors_data() to fill a table and then colors()
    // once for each row. Renaming one of a pair without the other leaves the QFETCH calls without
    // their columns.
    void colors_data();
    void colors();
    void desaturate_data();
    void desaturate();
    void overlay_data();
    void overlay();
    void tintAndReplace_data();
    void tintAndReplace();
    void vectorOverlayRendersAtTheRequestedSize_data();
    void vectorOverlayRendersAtTheRequestedSize();
    void rasterCommandsKeepThePicturesSize_data();
    void rasterCommandsKeepThePicturesSize();
    void missingPictures_data();
    void missingPictures();
    void programPictures_data();
    void programPictures();
    // Has no table, so it runs once.
    void desaturatedRasterPicture();
    void badRequestsGiveNothing_data();
    void badRequestsGiveNothing();
};

namespace {

// Makes an image one pixel high from the given pixels, left to right. Format_ARGB32 stores colour
// and alpha unmultiplied, so (255, 255, 254) at alpha 128 goes in exactly as written. A new QImage
// has undefined content, which is why the loop has to set each pixel.
QImage row(const QList<QRgb>& pixels)
{
    QImage image(int(pixels.size()), 1, QImage::Format_ARGB32);
    for (int x = 0; x < pixels.size(); ++x)
        image.setPixel(x, 0, pixels.at(x));
    return image;
}

// The reverse of row(): reads the top line only, so a taller image would lose the rest. The
// conversion puts pictures that went through a pixmap in the same unmultiplied format as the
// expected values.
QList<QRgb> pixelsOf(const QImage& image)
{
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> pixels;
    for (int x = 0; x < plain.width(); ++x)
        pixels << plain.pixel(x, 0);
    return pixels;
}

// Runs one id through a fresh provider. The size the provider reports lands in reported when a
// pointer is given; by default a null pointer is handed on, so requestPixmap() must accept one.
QPixmap request(const QString& id, const QSize& size, QSize* reported = nullptr)
{
    QtColorOverlayProvider provider;
    return provider.requestPixmap(id, reported, size);
}

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;
// The colour parts are 0 as well as the alpha. The tests compare whole pixels, so a transparent
// pixel with leftover colour would not match.
constexpr QRgb kClear = 0x00000000u;
constexpr QRgb kYellow = 0xFFDFDF00u; // 223, 223, 0

} // namespace

void tst_QtColorOverlayProvider::colors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("numbers"); // empty: use the name
    QTest::addColumn<QColor>("expected");
    QTest::newRow("mybluecolor") << "mybluecolor" << QList<int>() << QColor(0, 0, 255);
    // The table is not Qt's own list of names, where "green" is (0, 128, 0).
    QTest::newRow("green") << "green" << QList<int>() << QColor(0, 255, 0);
    QTest::newRow("red") << "red" << QList<int>() << QColor(255, 0, 0);
    QTest::newRow("white") << "white" << QList<int>() << QColor(255, 255, 255);
    QTest::newRow("Red: names keep their case") << "Red" << QList<int>() << QColor();
    QTest::newRow("numbers") << "" << QList<int> {1, 2, 3, 4} << QColor(1, 2, 3, 4);
    // Numbers outside 0..255 are not clamped: one bad channel, alpha included, makes the whole
    // colour invalid.
    QTest::newRow("256") << "" << QList<int> {256, 0, 0, 255} << QColor();
    QTest::newRow("-1") << "" << QList<int> {-1, 0, 0, 255} << QColor();
    QTest::newRow("alpha 256") << "" << QList<int> {0, 0, 0, 256} << QColor();
}

void tst_QtColorOverlayProvider::colors()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, numbers);
    QFETCH(QColor, expected);
    // A row that fills numbers must give all four, since each is read by index.
    const QColor color = numbers.isEmpty() ? ImageFxTableColor(name)
                                           : ImageFxColorFromNumbers(numbers[0], numbers[1], numbers[2], numbers[3]);
    // Validity is compared first and the channels only for a valid colour, because an invalid
    // QColor still returns some rgba value that means nothing here.
    QCOMPARE(color.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(color.rgba(), expected.rgba());
}

void tst_QtColorOverlayProvider::desaturate_data()
{
    QTest::addColumn<QRgb>("in");
    QTest::addColumn<QRgb>("out");
    QTest::newRow("opaque") << qRgba(30, 60, 90, 255) << qRgba(60, 60, 60, 255);
    // The grey is the plain mean of the three channels, cut to a whole number: (255 + 255 + 254) /
    // 3 = 254.67 gives 254. The alpha is kept.
    QTest::newRow("half transparent") << qRgba(255, 255, 254, 128) << qRgba(254, 254, 254, 128);
    QTest::newRow("mean truncated") << qRgba(1, 1, 0, 255) << qRgba(0, 0, 0, 255);
    QTest::newRow("transparent") << kClear << kClear;
}

void tst_QtColorOverlayProvider::desaturate()
{
    QFETCH(QRgb, in);
    QFETCH(QRgb, out);
    QImage image = row({in});
    // Changes the image in place, so the result is read from the same object.
    ImageFxDesaturate(image);
    QCOMPARE(image.pixel(0, 0), out);
}

void tst_QtColorOverlayProvider::overlay_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QList<QRgb>>("expected"); // black, white, transparent, mid grey
    // Overlaying greys the image and then screens it with the colour: 255 - (255 - a) * (255 - b)
    // / 255. Mid grey 128 with 223 gives 255 - 127 * 32 / 255 = 239, and with 0 it stays 128.
    // Black therefore takes on the colour itself, and white stays white.
    QTest::newRow("yellow") << QColor(223, 223, 0) << QList<QRgb> {kYellow, kWhite, kClear, qRgb(239, 239, 128)};
    // Without a valid colour the screening falls away and just the grey image is left. These four
    // pixels are grey already, so they come back as they went in.
    QTest::newRow("invalid: the grey image") << QColor() << QList<QRgb> {kBlack, kWhite, kClear, qRgb(128, 128, 128)};
}

void tst_QtColorOverlayProvider::overlay()
{
    QFETCH(QColor, color);
    QFETCH(QList<QRgb>, expected);
    QImage image = row({kBlack, kWhite, kClear, qRgb(128, 128, 128)});
    ImageFxColorOverlay(image, color);
    const QList<QRgb> pixels = pixelsOf(image);
    for (int i = 0; i < expected.size(); ++i) {
        // Screen blending rounds within one step.
        const QRgb p = pixels.at(i);
        const QRgb e = expected.at(i);
        // Each colour channel may be off by one, so 238 to 240 pass for 239, but the alpha must
        // match exactly.
        QVERIFY2(qAbs(qRed(p) - qRed(e)) <= 1 && qAbs(qGreen(p) - qGreen(e)) <= 1 && qAbs(qBlue(p) - qBlue(e)) <= 1
                && qAlpha(p) == qAlpha(e),
            qPrintable(QString("pixel %1: %2 instead of %3").arg(i).arg(p, 8, 16).arg(e, 8, 16)));
    }
}

void tst_QtColorOverlayProvider::tintAndReplace_data()
{
    // Chooses the function under test. A tint uses only the first colour; a replacement turns the
    // first colour into the second.
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<QRgb>("in");
    QTest::addColumn<QRgb>("out");
    // A tint multiplies channel by channel and divides by 255, alpha included. White takes on the
    // tint unchanged; in the next row red is 51 * 255 / 255 = 51, and the alpha is 255 * 128 / 255
    // = 128.
    QTest::newRow("tint white") << false << QColor(200, 100, 50, 255) << QColor() << kWhite << qRgba(200, 100, 50, 255);
    QTest::newRow("tint grey, half alpha")
        << false << QColor(255, 0, 0, 128) << QColor() << qRgba(51, 51, 51, 255) << qRgba(51, 0, 0, 128);
    QTest::newRow("tint invalid") << false << QColor() << QColor() << qRgb(1, 2, 3) << qRgb(1, 2, 3);
    // Nearness is judged for each channel alone. (14, 16, 30) is 4 away from the source in red and
    // in green and is still replaced, while in the next row a single channel 5 away is enough to
    // keep the pixel.
    QTest::newRow("replace near") << true << QColor(10, 20, 30) << QColor(0, 0, 255) << qRgb(14, 16, 30)
                                  << qRgb(0, 0, 255);
    QTest::newRow("replace not near") << true << QColor(10, 20, 30) << QColor(0, 0, 255) << qRgb(15, 20, 30)
                                      << qRgb(15, 20, 30);
    // The colour matches exactly, but alpha 250 is 5 away from the source's 255, so the pixel
    // stays.
    QTest::newRow("replace alpha counts")
        << true << QColor(10, 20, 30) << QColor(0, 0, 255) << qRgba(10, 20, 30, 250) << qRgba(10, 20, 30, 250);
}

void tst_QtColorOverlayProvider::tintAndReplace()
{
    QFETCH(bool, replace);
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(QRgb, in);
    QFETCH(QRgb, out);
    QImage image = row({in});
    if (replace)
        ImageFxReplaceColor(image, first, second);
    else
        ImageFxTint(image, first);
    QCOMPARE(image.pixel(0, 0), out);
}

// The drawn value is what the black left half of Square should turn into; the empty right half has
// to stay clear for each command.
void tst_QtColorOverlayProvider::vectorOverlayRendersAtTheRequestedSize_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRgb>("drawn");
    QTest::newRow("rgba 8x4") << "OverlayFromRGBAVector(imagefx-test/Square,223,223,0,255)" << QSize(8, 4) << kYellow;
    QTest::newRow("rgba 16x8") << "OverlayFromRGBAVector(imagefx-test/Square,223,223,0,255)" << QSize(16, 8) << kYellow;
    QTest::newRow("table red") << "OverlayFromColorTableVector(imagefx-test/Square,red)" << QSize(8, 4)
                               << qRgb(255, 0, 0);
    QTest::newRow("table Red: grey") << "OverlayFromColorTableVector(imagefx-test/Square,Red)" << QSize(8, 4) << kBlack;
    // A number out of range does not fail the request. The colour is invalid, so the grey drawing
    // comes back, and nothing is logged.
    QTest::newRow("rgba 256: grey") << "OverlayFromRGBAVector(imagefx-test/Square,256,0,0,255)" << QSize(8, 4)
                                    << kBlack;
    QTest::newRow("rgba -1: grey") << "OverlayFromRGBAVector(imagefx-test/Square,-1,0,0,255)" << QSize(8, 4) << kBlack;
    // The empty place between the commas still counts as an argument, so the total of five is met
    // and the colour is (0, 255, 0, 255).
    QTest::newRow("empty red reads 0") << "OverlayFromRGBAVector(imagefx-test/Square,,255,0,255)" << QSize(8, 4)
                                       << qRgb(0, 255, 0);
    QTest::newRow("desaturate") << "DesaturateVector(imagefx-test/Square)" << QSize(8, 4) << kBlack;
    // Tinting multiplies, and black times any colour is black.
    QTest::newRow("tint") << "ColorFromRGBAVector(imagefx-test/Square,255,0,0,255)" << QSize(8, 4) << kBlack;
    // The source is opaque black. The empty half is black too, but its alpha of 0 is far from 255,
    // so it is not replaced.
    QTest::newRow("replace") << "ColorFrom_SrcDstVector(imagefx-test/Square,0,0,0,255,0,0,255,255)" << QSize(8, 4)
                             << qRgb(0, 0, 255);
}

void tst_QtColorOverlayProvider::vectorOverlayRendersAtTheRequestedSize()
{
    QFETCH(QString, id);
    QFETCH(QSize, size);
    QFETCH(QRgb, drawn);
    LogCapture log;
    QSize reported;
    const QImage image = request(id, size, &reported).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), size);
    QCOMPARE(reported, size);
    // Drawn anew at that size: crisp halves, no scaled bitmap.
    QCOMPARE(image.pixel(0, 0), drawn);
    // The last column of the left half, next to the first column of the right half below. At 8 x 4
    // these are columns 3 and 4; a smaller bitmap stretched to this size could blend the two.
    QCOMPARE(image.pixel(size.width() / 2 - 1, size.height() - 1), drawn);
    QCOMPARE(image.pixel(size.width() / 2, 0), kClear);
    QCOMPARE(image.pixel(size.width() - 1, size.height() - 1), kClear);
    QCOMPARE(log.count(), 0);
}

void tst_QtColorOverlayProvider::rasterCommandsKeepThePicturesSize_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QList<QRgb>>("expected"); // the four opaque or transparent pixels
    // The fourth pixel, (30, 60, 90), has the mean 60.
    QTest::newRow("desaturate") << "Desaturate(imagefx-test/Pixels)"
                                << QList<QRgb> {kBlack, kWhite, kClear, qRgb(60, 60, 60)};
    // The overlay's grey is not the mean used by Desaturate but is weighted as in Qt's qGray():
    // (30 * 11 + 60 * 16 + 90 * 5) / 32 = 54. Screening 54 with 223 gives 230, and with 0 it
    // leaves 54.
    QTest::newRow("overlay rgba") << "OverlayFromRGBA(imagefx-test/Pixels,223,223,0,255)"
                                  << QList<QRgb> {kYellow, kWhite, kClear, qRgb(230, 230, 54)};
    QTest::newRow("overlay table") << "OverlayFromColorTable(imagefx-test/Pixels,red)"
                                   << QList<QRgb> {qRgb(255, 0, 0), kWhite, kClear, qRgb(255, 54, 54)};
    // (30, 60, 90) times (255, 128, 0) over 255 gives (30, 30, 0).
    QTest::newRow("tint") << "ColorFromRGBA(imagefx-test/Pixels,255,128,0,255)"
                          << QList<QRgb> {kBlack, qRgb(255, 128, 0), kClear, qRgb(60, 30, 0)};
    QTest::newRow("replace") << "ColorFrom_SrcDst(imagefx-test/Pixels,255,255,255,255,1,2,3,255)"
                             << QList<QRgb> {kBlack, qRgb(1, 2, 3), kClear, qRgb(30, 60, 90)};
}

void tst_QtColorOverlayProvider::rasterCommandsKeepThePicturesSize()
{
    QFETCH(QString, id);
    QFETCH(QList<QRgb>, expected);
    // The size asked for differs from the picture's on purpose: a raster command must ignore it
    // and return 5 x 1.
    const QPixmap pixmap = request(id, QSize(64, 64));
    QCOMPARE(pixmap.size(), QSize(5, 1));
    const QList<QRgb> pixels = pixelsOf(pixmap.toImage());
    // Runs over the expected values, so the picture's fifth pixel, the half transparent one, is
    // not compared.
    for (int i = 0; i < expected.size(); ++i) {
        const QRgb p = pixels.at(i);
        const QRgb e = expected.at(i);
        QVERIFY2(qAbs(qRed(p) - qRed(e)) <= 1 && qAbs(qGreen(p) - qGreen(e)) <= 1 && qAbs(qBlue(p) - qBlue(e)) <= 1
                && qAlpha(p) == qAlpha(e),
            qPrintable(QString("pixel %1: %2 instead of %3").arg(i).arg(p, 8, 16).arg(e, 8, 16)));
    }
}

void tst_QtColorOverlayProvider::missingPictures_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("expected"); // empty: a null pixmap
    QTest::addColumn<QString>("line");
    QTest::newRow("raster") << "Desaturate(imagefx-test/Nothing)" << QSize(8, 4) << QSize()
                            << "QtColorOverlayProvider::requestPixmap OvImageFX cannot read picture "
                               "':/imagefx-test/Nothing'";
    // A Vector command that cannot read its picture still returns a pixmap of the requested size,
    // wholly transparent, where a raster command returns a null one. Both log the same line.
    QTest::newRow("vector: transparent") << "DesaturateVector(imagefx-test/Nothing)" << QSize(8, 4) << QSize(8, 4)
                                         << "QtColorOverlayProvider::requestPixmap OvImageFX cannot read picture "
                                            "':/imagefx-test/Nothing'";
    // The picture exists, but a Vector command reads it as SVG, so a raster file counts as
    // unreadable.
    QTest::newRow("raster picture as a drawing: transparent")
        << "OverlayFromRGBAVector(imagefx-test/Pixels,1,2,3,255)" << QSize(8, 4) << QSize(8, 4)
        << "QtColorOverlayProvider::requestPixmap OvImageFX cannot read picture ':/imagefx-test/Pixels'";
}

void tst_QtColorOverlayProvider::missingPictures()
{
    QFETCH(QString, id);
    QFETCH(QSize, size);
    QFETCH(QSize, expected);
    QFETCH(QString, line);
    LogCapture log;
    const QPixmap pixmap = request(id, size);
    // Qt's SVG reader may say why first.
    QCOMPARE(log.count(line), 1);
    // The provider's own line has to come last, after whatever the SVG reader logged.
    QCOMPARE(log.lines().last(), line);
    // A default QSize is -1 x -1 and so counts as empty, which marks the rows that expect a null
    // pixmap.
    QCOMPARE(pixmap.isNull(), expected.isEmpty());
    if (!expected.isEmpty()) {
        QCOMPARE(pixmap.size(), expected);
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y), kClear);
    }
}

void tst_QtColorOverlayProvider::programPictures_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("onTheArc");
    QTest::addColumn<QPoint>("offTheArc");
    QTest::addColumn<QRgb>("drawn");
    // The arc of RadialBalanceMeter crosses the middle of its 256 x 70 drawing at y 26..36.
    const QString yellow = QStringLiteral("OverlayFromRGBAVector(RadialBalanceMeter,223,223,0,255)");
    QTest::newRow("256 x 70") << yellow << QSize(256, 70) << QPoint(128, 31) << QPoint(128, 50) << kYellow;
    // Both sides are doubled, and so are the sample points: (128, 31) becomes (256, 62), inside
    // the arc's y range of 52..72 at this size.
    QTest::newRow("512 x 140, drawn anew") << yellow << QSize(512, 140) << QPoint(256, 62) << QPoint(256, 100)
                                           << kYellow;
    QTest::newRow("not dragged: black") << "OverlayFromRGBAVector(RadialBalanceMeter,0,0,0,255)" << QSize(256, 70)
                                        << QPoint(128, 31) << QPoint(128, 50) << kBlack;
    QTest::newRow("red") << "OverlayFromColorTableVector(RadialBalanceMeter,red)" << QSize(256, 70)
                         << QPoint(128, 31) << QPoint(128, 50) << qRgb(255, 0, 0);
    QTest::newRow("Red: no colour, the grey drawing")
        << "OverlayFromColorTableVector(RadialBalanceMeter,Red)" << QSize(256, 70) << QPoint(128, 31)
        << QPoint(128, 50) << kBlack;
}

void tst_QtColorOverlayProvider::programPictures()
{
    QFETCH(QString, id);
    QFETCH(QSize, size);
    QFETCH(QPoint, onTheArc);
    QFETCH(QPoint, offTheArc);
    QFETCH(QRgb, drawn);
    LogCapture log;
    const QImage image = request(id, size).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.pixel(onTheArc), drawn);
    QCOMPARE(image.pixel(offTheArc), kClear);
    QCOMPARE(log.count(), 0);
}

void tst_QtColorOverlayProvider::desaturatedRasterPicture()
{
    const QImage plain(QStringLiteral(":/Opto_Graph"));
    QVERIFY(!plain.isNull());
    // An invalid size is fine for a raster command, which does not use it.
    const QImage image = request(QStringLiteral("Desaturate(Opto_Graph)"), QSize()).toImage().convertToFormat(
        QImage::Format_ARGB32);
    QCOMPARE(image.size(), plain.size());
    // The last point needs a picture of at least 256 x 256.
    for (const QPoint& at : {QPoint(0, 0), QPoint(100, 120), QPoint(255, 255)}) {
        const QRgb in = plain.pixel(at);
        // The same truncated mean as in desaturate_data(), worked out here from the picture's own
        // pixels.
        const int v = (qRed(in) + qGreen(in) + qBlue(in)) / 3;
        QCOMPARE(image.pixel(at), qRgba(v, v, v, qAlpha(in)));
    }
}

void tst_QtColorOverlayProvider::badRequestsGiveNothing_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("line");
    QTest::newRow("Blur") << "Blur(imagefx-test/Pixels)" << QSize() << "Unknown OvImageFX Command 'Blur'";
    // Command names are matched with their case.
    QTest::newRow("other case") << "desaturate(imagefx-test/Pixels)" << QSize()
                                << "Unknown OvImageFX Command 'desaturate'";
    QTest::newRow("no list") << "Desaturate" << QSize()
                             << "QtColorOverlayProvider::requestPixmap OvImageFX Command 'Desaturate' needs 1 "
                                "arguments, got 0";
    QTest::newRow("too few numbers") << "OverlayFromRGBAVector(imagefx-test/Square,1,2,3)" << QSize(8, 4)
                                     << "QtColorOverlayProvider::requestPixmap OvImageFX Command "
                                        "'OverlayFromRGBAVector' needs 5 arguments, got 4";
    // The picture counts as an argument: 1 + 4 source + 4 destination numbers make 9.
    QTest::newRow("too few colours") << "ColorFrom_SrcDst(imagefx-test/Pixels,1,2,3,4,5,6,7)" << QSize()
                                     << "QtColorOverlayProvider::requestPixmap OvImageFX Command 'ColorFrom_SrcDst' "
                                        "needs 9 arguments, got 8";
    QTest::newRow("outside the resources")
        << "Desaturate(../../../etc/hostname)" << QSize()
        << "QtColorOverlayProvider::requestPixmap OvImageFX refused picture '../../../etc/hostname': only the "
           "program's resources are read";
    QTest::newRow("a file url") << "DesaturateVector(file:///etc/hostname)" << QSize(8, 4)
                                << "QtColorOverlayProvider::requestPixmap OvImageFX refused picture "
                                   "'file:///etc/hostname': only the program's resources are read";
    // Without the closing bracket no arguments are read at all, so the count is 0, as for an id
    // with no list.
    QTest::newRow("unclosed") << "Desaturate(imagefx-test/Pixels" << QSize()
                              << "QtColorOverlayProvider::requestPixmap OvImageFX Command 'Desaturate' needs 1 "
                                 "arguments, got 0";
    QTest::newRow("empty id") << "" << QSize() << "Unknown OvImageFX Command ''";
    // A drawing is made at the requested size, so a Vector command cannot do without one. The
    // -1x-1 in the message is a default QSize.
    QTest::newRow("vector without a size") << "DesaturateVector(imagefx-test/Square)" << QSize()
                                           << "QtColorOverlayProvider::requestPixmap OvImageFX Command "
                                              "'DesaturateVector' needs a size, got -1x-1";
    QTest::newRow("vector of height 0") << "OverlayFromRGBAVector(imagefx-test/Square,1,2,3,4)" << QSize(8, 0)
                                        << "QtColorOverlayProvider::requestPixmap OvImageFX Command "
                                           "'OverlayFromRGBAVector' needs a size, got 8x0";
    // Two arguments where one is needed are not reported as a wrong count; the request fails on
    // the empty picture name.
    QTest::newRow("no picture named") << "Desaturate(,1)" << QSize()
                                      << "QtColorOverlayProvider::requestPixmap OvImageFX refused picture '': only "
                                         "the program's resources are read";
    // One side over the limit of 8192 is enough, even though the other is only 8.
    QTest::newRow("too large") << "DesaturateVector(imagefx-test/Square)" << QSize(8, 100000)
                               << "QtColorOverlayProvider::requestPixmap OvImageFX requested size 8x100000 is larger "
                                  "than 8192";
}

void tst_QtColorOverlayProvider::badRequestsGiveNothing()
{
    QFETCH(QString, id);
    QFETCH(QSize, size);
    QFETCH(QString, line);
    LogCapture log;
    QVERIFY(request(id, size).isNull());
    // Comparing the whole list means exactly one line per bad request, with nothing before or
    // after it.
    QCOMPARE(log.lines(), QStringList {line});
}

// Pixmaps need a running GUI application object, which this macro creates before the tests start.
QTEST_MAIN(tst_QtColorOverlayProvider)
#include "tst_qtcoloroverlayprovider.moc"
