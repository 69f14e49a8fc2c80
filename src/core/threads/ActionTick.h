#pragma once

#include "core/system/BrioObject.h"
#include "core/threads/ThreadController.h"

#include <atomic>

// Told of every timer tick of the action-tick thread, on that thread.
class cActionTickParent
{
public:
    virtual ~cActionTickParent() = default;
    virtual void OnActionTick() = 0;
};

// Posts a tick message every 20 ms, alternating between the two tick lists, with
// at most four ticks queued or being dispatched: a slow dispatch lowers the scan
// rate instead of growing the queue. It sits in both tick lists itself, so it
// learns of every tick message that has been dispatched.
class cActionTickWorker : public cThreadWorker, public cBrioObject
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 20;
    static constexpr int kMaxInFlight = 4;

    explicit cActionTickWorker(cActionTickParent* parent);
    ~cActionTickWorker() override;

    void InitOnThread() override;
    void ActionTick() override;
    const char* GetName() const override { return "cActionTickWorker"; }

    int InFlight() const { return mInFlight.load(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    static void BuildTickMessage(cBrioMessage& message, UBYTE param);

    cBrioMessage mTick1;
    cBrioMessage mTick2;
    cActionTickParent* mParent;
    std::atomic<int> mInFlight {0};
    bool mPostTick2 = false;
};

class cActionTickController : public cThreadController
{
    Q_OBJECT
public:
    explicit cActionTickController(cActionTickParent* parent);
    ~cActionTickController() override;

    void Start();
    cActionTickWorker* Worker() const { return mWorker; }

private:
    cActionTickWorker* mWorker;
    bool mStarted = false;
};
