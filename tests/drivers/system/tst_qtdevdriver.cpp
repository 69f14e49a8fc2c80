/*
 * Checks a driver that sends a full-size image to the console in pieces and saves screenshots on
 * the desktop. The image leaves as twelve messages at the next tick and is read back from the
 * hub's link, while an image of the wrong size is logged and not sent. Screenshots go to a
 * temporary home directory and take their names from a clock the test sets, so the paths are known
 * beforehand. HOME is redirected before the driver is built and restored after it is gone.
 */
#include "DriverTestHub.h"
#include "LogCapture.h"

#include "drivers/DummyParent.h"
#include "drivers/system/QtDevDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Stands still until a test moves it, so that two screenshots can be made to fall in the same
// minute.
class cFixedClock : public iLocalClock
{
public:
    QDateTime LocalNow() const override { return now; }
    QDateTime now;
};

// Each byte depends on its row and its position in the row, so misplaced data shows up: byte 250
// of row 2 is (14 + 250) & 0xFF = 8. The loop runs over bytesPerLine and so suits any pixel
// format.
QImage PatternImage(QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(cQtDevDriver::kImageWidth, cQtDevDriver::kImageHeight, format);
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (qsizetype i = 0; i < image.bytesPerLine(); ++i)
            line[i] = uchar((y * 7 + i) & 0xFF);
    }
    return image;
}

} // namespace

class tst_QtDevDriver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cDriverTestHub>();
        mHome = std::make_unique<QTemporaryDir>();
        mOldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(mHome->path()));
        qunsetenv("XDG_CONFIG_HOME"); // no user-dirs file: the desktop is $HOME/Desktop
        // Five past midnight makes the file name prove its leading zeros: 0005.
        mClock.now = QDateTime(QDate(2026, 12, 15), QTime(0, 5, 42));
        mDriver = std::make_unique<cQtDevDriver>(&mClock);
    }
    void cleanup()
    {
        mDriver.reset();
        qputenv("HOME", mOldHome);
        mHome.reset();
        mHub.reset();
    }

    void imageGoesOutInTwelveChunksOnOneTick()
    {
        const QImage image = PatternImage();
        mDriver->sendImageData(image);
        QVERIFY(mHub->link.Sent().isEmpty());
        mHub->Tick();
        const QList<QByteArray> sent = mHub->link.Sent();
        QCOMPARE(sent.count(), 12);
        const char* pixels = reinterpret_cast<const char*>(image.constBits());
        for (int n = 0; n < 12; ++n) {
            QCOMPARE(sent[n].size(), qsizetype(cQtDevDriver::kChunkMessageLength));
            // The fourth byte numbers the chunk, and the pixels follow the seven header bytes.
            // Chunk 3 carries the image bytes from 384000 up to 512000.
            QCOMPARE(sent[n].left(7), Bytes({DEST_GUI, DEST_GUI, 48, n, 0, 0, 0}));
            QVERIFY(std::memcmp(sent[n].constData() + 7, pixels + n * 128000, 128000) == 0);
        }
        mHub->Tick();
        QCOMPARE(mHub->link.Sent().count(), 12);
        QCOMPARE(mDriver->parent(), QtDevDriverParent());
        QCOMPARE(mDriver->GetName(), "cQtDevDriver");
    }

    void otherImages_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("sent");
        QTest::newRow("null") << QImage() << 0;
        QTest::newRow("smaller") << QImage(640, 480, QImage::Format_ARGB32) << 0;
        QTest::newRow("taller") << QImage(800, 600, QImage::Format_ARGB32) << 0;
        QTest::newRow("24 bits, converted") << PatternImage(QImage::Format_RGB888) << 12;
        QTest::newRow("8 bits, converted") << PatternImage(QImage::Format_Grayscale8) << 12;
        QTest::newRow("32 bits premultiplied") << PatternImage(QImage::Format_ARGB32_Premultiplied) << 12;
    }
    void otherImages()
    {
        QFETCH(QImage, image);
        QFETCH(int, sent);
        LogCapture log;
        mDriver->sendImageData(image);
        mHub->Tick();
        QCOMPARE(mHub->link.Sent().count(), sent);
        QCOMPARE(log.count(), sent ? 0 : 1);
        // Images of another depth are compared with Qt's own conversion to ARGB32. The last chunk,
        // from byte 1408000, is only right if the offsets were counted in the converted image.
        if (sent && image.depth() != 32) {
            const QImage converted = image.convertToFormat(QImage::Format_ARGB32);
            QVERIFY(std::memcmp(mHub->link.Sent().last().constData() + 7, converted.constBits() + 11 * 128000, 128000)
                == 0);
        }
    }

    // The name comes from the clock to the minute; a second one in the same minute
    // is kept beside the first.
    void screenshotsOnTheDesktop()
    {
        // The test does not create this folder, so the saves succeed only if the driver makes it.
        const QString desktop = mHome->path() + QStringLiteral("/Desktop");
        QImage red(40, 30, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QImage blue(40, 30, QImage::Format_ARGB32);
        blue.fill(Qt::blue);
        LogCapture log;
        // The two colours tell the files apart and would reveal an overwritten first one.
        mDriver->screenShot(red);
        mDriver->screenShot(blue);
        QVERIFY(log.lines().isEmpty());
        const QString first = desktop + QStringLiteral("/Screenshot_20261215-0005.png");
        const QString second = desktop + QStringLiteral("/Screenshot_20261215-0005_2.png");
        QCOMPARE(QImage(first).pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(QImage(second).pixelColor(0, 0), QColor(Qt::blue));
        // A new minute gives a new name, without a suffix.
        mClock.now = mClock.now.addSecs(60);
        mDriver->screenShot(red);
        QVERIFY(QFileInfo::exists(desktop + QStringLiteral("/Screenshot_20261215-0006.png")));
        QCOMPARE(QDir(desktop).entryList(QDir::Files).count(), 3);
    }

    void failedSaveIsLogged()
    {
        // The desktop is a file, so nothing can be saved in it.
        QFile blocker(mHome->path() + QStringLiteral("/Desktop"));
        // Opening for writing is enough to create the file.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::green);
        LogCapture log;
        mDriver->screenShot(image);
        QCOMPARE(log.count(QStringLiteral("screenshot not saved")), 1);
    }

private:
    std::unique_ptr<cDriverTestHub> mHub;
    std::unique_ptr<QTemporaryDir> mHome;
    QByteArray mOldHome;
    cFixedClock mClock;
    std::unique_ptr<cQtDevDriver> mDriver;
};

// A core application suffices, since QImage needs no window system.
QTEST_GUILESS_MAIN(tst_QtDevDriver)
#include "tst_qtdevdriver.moc"
