#pragma once

#include "core/system/VoDriverBase.h"
#include "drivers/DeferredMessageQueue.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>

// The computer's local time, replaceable for tests.
class iLocalClock
{
public:
    virtual ~iLocalClock() = default;
    virtual QDateTime LocalNow() const = 0;
};

// Two developer functions: uploading an 800 x 480 image to the console's screen, in
// twelve chunks of raw 32-bit pixel memory on DEST_GUI parameter 48, sent together
// at the next tick; and saving a screenshot as
// "<desktop>/Screenshot_yyyyMMdd-hhmm.png". A second screenshot within the same
// minute gets "_2", "_3", ... before the extension instead of replacing the first.
class cQtDevDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT

public:
    static constexpr int kImageWidth = 800;
    static constexpr int kImageHeight = 480;
    static constexpr ULONG kChunkBytes = 128000;
    static constexpr UBYTE kChunks = 12;
    static constexpr ULONG kChunkMessageLength = 7 + kChunkBytes;

    // Without a clock, the computer's. The clock outlives the driver.
    explicit cQtDevDriver(const iLocalClock* clock = nullptr);
    ~cQtDevDriver() override;

    const char* GetName() const override;
    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;

    // Images of another size are refused and logged; images of another depth are
    // converted to 32-bit ARGB first.
    Q_INVOKABLE void sendImageData(QImage image);
    // A failed save is logged.
    Q_INVOKABLE void screenShot(QImage image);

    // Where a screenshot taken at that time goes: the first of the names not taken.
    // Built from the desktop folder and the time stamp only; empty without a desktop folder.
    static QString ScreenshotPath(const QDateTime& localTime);

private:
    const iLocalClock* mClock;
    cDeferredMessageQueue mQueue;
};
