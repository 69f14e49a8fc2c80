/*
 * Renders a fixed loop of synthetic meter frames at construction and posts one per timer event.
 * SetRunning starts and stops the timer, timerEvent passes its own ticks to Step, and Step posts a
 * frame if the event loop, the gate and the queue length allow it. The shared frame index advances
 * after a post, so a skipped step resumes with the same frame.
 */
#include "drivers/meters/DummyMeterSourceDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"

#include <QTimerEvent>

#include <cmath>
#include <random>

namespace {

// Shared by every instance for the whole run.
int gNextFrame = 0;

// The noise of the levels: an unseeded generator, so every run moves alike.
std::minstd_rand& Noise()
{
    // One sequence runs on through all frames and instances, so a second instance gets different
    // noise from the first.
    static std::minstd_rand generator;
    return generator;
}

// Word positions inside one 22-byte input record.
enum eInputMeterWord : ULONG {
    kWordPreamp = 0,
    kWordPreampModel = 1,
    kWordGateOut = 2,
    kWordPeq = 3,
    kWordCompOut = 4,
    kWordChannel = 5,
    kWordGateSideChain = 6,
    kWordComp = 7,
    kWordGateReduction = 8,
    kWordCompReduction = 9,
    kWordAmmSend = 10,
};

} // namespace

cDummyMeterSourceDriver::cDummyMeterSourceDriver(QObject* parent, tGate gate)
    : QObject(parent)
    , mGate(std::move(gate))
{
    // With the space reserved, emplace_back does not reallocate, so no raw message pointer can be
    // lost before its unique_ptr holds it.
    mMessages.reserve(kFrameCount);
    for (int frame = 0; frame < kFrameCount; ++frame)
        mMessages.emplace_back(MakeInputMeterMessage(frame, kFrameCount));
}

cDummyMeterSourceDriver::~cDummyMeterSourceDriver() = default;

void cDummyMeterSourceDriver::SetRunning(bool running)
{
    if (running) {
        if (mTimerId == -1)
            mTimerId = startTimer(kIntervalMs);
    } else if (mTimerId != -1) {
        killTimer(mTimerId);
        mTimerId = -1;
    }
}

int cDummyMeterSourceDriver::NextFrame()
{
    return gNextFrame;
}

// Levels are in 1/256 dB with an offset: 0 dB gives 0x8000, and -10 dB is -2560, giving 0x7600.
// The one value that would become 1 is turned into 0.
UWORD cDummyMeterSourceDriver::MeterWord(double level)
{
    const int t = int(level * 256.0); // toward zero
    if ((t & 0xFFFF) == 0x8001)
        return 0;
    return UWORD((t + 0x8000) & 0xFFFF);
}

cBrioMessage* cDummyMeterSourceDriver::MakeInputMeterMessage(int frame, int frameCount)
{
    auto* message = new cBrioMessage(kMessageLength, Ov_MT_INPUT_METERS);
    message->mLongForm = 1;
    message->Clear();
    const double a = frame;
    // Keeps the divisions below from dividing by zero when there is a single frame.
    const double last = frameCount > 1 ? frameCount - 1 : 1;
    for (int i = 0; i < kInputs; ++i) {
        // Over the frames input 0 follows half a sine, so f rises from -10 dB to about 0 and falls
        // back. Each further input runs a quarter frame ahead.
        const double s = std::sin((0.25 * i + a) * 3.1415927 / last);
        const int r = int(Noise()() % 100);
        const float f = float((1.0 - s) * -10.0);
        // r is 0 to 99, so the noise lies between -2 and +1.96 dB.
        const double e = f + (r / 25.0 - 2.0);
        // The reduction is strongest at frame 0 and fades to 0 at the last frame: -10 dB at the
        // start for input 0, none for input 47.
        const double h = (1.0 - i / 47.0) * 10.0 * (a / last - 1.0);

        const ULONG record = ULONG(i) * kRecordBytes;
        auto put = [&](ULONG word, UWORD value) { message->WriteUWORD(record + 2 * word, value); };
        put(kWordPreamp, MeterWord(e));
        put(kWordPreampModel, MeterWord(e));
        put(kWordGateOut, MeterWord(e));
        put(kWordPeq, MeterWord(e));
        // Just this word and the channel word include the reduction h.
        put(kWordCompOut, MeterWord(e + h));
        put(kWordChannel, MeterWord(e + h));
        put(kWordGateSideChain, MeterWord(e));
        put(kWordComp, MeterWord(e));
        put(kWordGateReduction, 0x8000);
        put(kWordCompReduction, MeterWord(h));
        put(kWordAmmSend, 0);
    }
    return message;
}

void cDummyMeterSourceDriver::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimerId) {
        QObject::timerEvent(event);
        return;
    }
    Step();
}

void cDummyMeterSourceDriver::Step()
{
    // An empty std::function throws when called, so it is tested before the call.
    if (!IsEventLoopRunning() || !mGate || !mGate())
        return;
    cBrioSystem* system = GetBrioSystem();
    const ULONG queued = system ? system->QueuedMessageCount() : 0;
    if (queued > kMaxQueued) {
        // Once per spell: while the dispatch thread is behind, every step would say the same.
        if (!mQueueFullLogged)
            BRIO_LOG_ERROR("NumberOfMessagesInBuffer exceeds max! (%d)", int(queued));
        mQueueFullLogged = true;
        return;
    }
    // Lets the next backlog be logged again.
    mQueueFullLogged = false;
    PostBrioMessage(*mMessages[std::size_t(gNextFrame)]);
    gNextFrame = (gNextFrame + 1) % kFrameCount;
}
