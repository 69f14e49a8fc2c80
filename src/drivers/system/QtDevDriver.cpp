/*
 * Sends a QImage to DEST_GUI in chunks, or saves one as a screenshot on the desktop. sendImageData
 * checks size and memory layout, queues one message per chunk and requests a scan, on which
 * ActionTick flushes the queue. screenShot asks ScreenshotPath for a free name, stamped with the
 * time of mClock, and writes the file at once.
 */
#include "drivers/system/QtDevDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"
#include "drivers/DummyParent.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstring>

namespace {

constexpr UBYTE kImageChunk = 48;
constexpr int kMaxNameSuffix = 999;
constexpr int kQuality = 100;

class cSystemLocalClock : public iLocalClock
{
public:
    QDateTime LocalNow() const override { return QDateTime::currentDateTime(); }
};

const cSystemLocalClock gSystemClock;

} // namespace

// A null clock selects the system one. A clock passed in is kept by pointer, so it must outlive
// the driver.
cQtDevDriver::cQtDevDriver(const iLocalClock* clock)
    : QObject(QtDevDriverParent())
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
    , mClock(clock ? clock : &gSystemClock)
{}

cQtDevDriver::~cQtDevDriver() = default;

const char* cQtDevDriver::GetName() const
{
    return "cQtDevDriver";
}

void cQtDevDriver::ActionTick()
{
    mQueue.Flush();
}

void cQtDevDriver::EntrypointMessage(cBrioMessage&) {}

void cQtDevDriver::sendImageData(QImage image)
{
    if (image.width() != kImageWidth || image.height() != kImageHeight) {
        BRIO_LOG_ERROR("%s - image of %dx%d refused, %dx%d expected", "cQtDevDriver::sendImageData", image.width(),
            image.height(), kImageWidth, kImageHeight);
        return;
    }
    // An image already 32 bits deep keeps its own format.
    if (image.depth() != 32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const qsizetype needed = qsizetype(kChunkBytes) * kChunks;
    const UBYTE* pixels = image.constBits();
    // The chunks are cut from one flat block, so rows must follow each other without padding; the
    // null test also catches a failed conversion.
    if (!pixels || image.sizeInBytes() < needed || image.bytesPerLine() != kImageWidth * 4) {
        BRIO_LOG_ERROR("%s - image memory of %lld bytes refused, %lld expected", "cQtDevDriver::sendImageData",
            static_cast<long long>(image.sizeInBytes()), static_cast<long long>(needed));
        return;
    }
    cBrioMessage chunk(kChunkMessageLength, Ov_MT_PARAM);
    chunk.Clear();
    chunk.mLongForm = 1;
    chunk[PARAM_BYTE_DEST_AGAIN] = DEST_GUI;
    chunk[PARAM_BYTE_DEST] = DEST_GUI;
    chunk[PARAM_BYTE_PARAM] = kImageChunk;
    for (UBYTE n = 0; n < kChunks; ++n) {
        chunk[PARAM_BYTE_CHANNEL] = n;
        // Chunk n starts at n * kChunkBytes in the pixels and lands right behind the parameter
        // header.
        std::memcpy(chunk.GetData() + kParamMessageLength, pixels + std::size_t(n) * kChunkBytes, kChunkBytes);
        mQueue.Push(chunk, this);
    }
    RequestScan();
}

QString cQtDevDriver::ScreenshotPath(const QDateTime& localTime)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty())
        return QString();
    const QString stamp = localTime.toString(QStringLiteral("yyyyMMdd-hhmm"));
    QString path = QStringLiteral("%1/Screenshot_%2.png").arg(folder, stamp);
    // A second shot within the same minute gets _2, the next _3. If even _999 is taken, the loop
    // ends with a path that exists, which screenShot then refuses.
    for (int n = 2; QFileInfo::exists(path) && n <= kMaxNameSuffix; ++n)
        path = QStringLiteral("%1/Screenshot_%2_%3.png").arg(folder, stamp, QString::number(n));
    return path;
}

void cQtDevDriver::screenShot(QImage image)
{
    const QString path = ScreenshotPath(mClock->LocalNow());
    if (path.isEmpty()) {
        BRIO_LOG_ERROR("%s - no desktop folder, screenshot not saved", "cQtDevDriver::screenShot");
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A file already at this path is kept, and a failed mkpath shows up as a failed save. With a
    // null format, Qt takes PNG from the suffix.
    if (QFileInfo::exists(path) || !image.save(path, nullptr, kQuality))
        BRIO_LOG_ERROR("%s - screenshot not saved: %s", "cQtDevDriver::screenShot", qUtf8Printable(path));
}
