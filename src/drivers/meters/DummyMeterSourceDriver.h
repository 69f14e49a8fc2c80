#pragma once

#include "core/protocol/BrioMessage.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// The offline stand-in for the console's input meters: 30 prepared input meter
// frames of slowly moving levels, posted into the system queue one every 40 ms,
// round-robin, while the event loop runs and the metering gate (the user's
// "OfflineMetering" setting) is open. The next frame to post is shared by all
// instances and survives stopping and starting, so the levels move on where they
// stopped.
class cDummyMeterSourceDriver : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFrameCount = 30;
    static constexpr int kIntervalMs = 40;
    static constexpr int kInputs = 48;
    static constexpr int kRecordBytes = 22;
    static constexpr ULONG kMessageLength = kInputs * kRecordBytes; // 1056
    // Steps are skipped while more messages than this wait in the queue.
    static constexpr ULONG kMaxQueued = 203;

    using tGate = std::function<bool()>;

    // gate: asked at every step; nothing is posted while it answers false. An empty
    // gate never opens.
    explicit cDummyMeterSourceDriver(QObject* parent, tGate gate);
    ~cDummyMeterSourceDriver() override;

    // true starts the 40 ms timer (once), false stops it.
    void SetRunning(bool running);
    bool IsRunning() const { return mTimerId != -1; }
    int TimerId() const { return mTimerId; }

    // Frame `frame` of `frameCount` as a new type-6 input meter message, owned by the caller.
    static cBrioMessage* MakeInputMeterMessage(int frame, int frameCount);
    // A level in dB as a meter word: GAIN + 0x8000, 0 for the no-signal value.
    static UWORD MeterWord(double level);

    const cBrioMessage& Frame(int index) const { return *mMessages.at(std::size_t(index)); }
    // The frame that the next step posts.
    static int NextFrame();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void Step();

    std::vector<std::unique_ptr<cBrioMessage>> mMessages;
    tGate mGate;
    int mTimerId = -1;
    bool mQueueFullLogged = false;
};
