#include "core/threads/ActionTick.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"

#include <QTimerEvent>

cActionTickWorker::cActionTickWorker(cActionTickParent* parent)
    : cBrioObject(BRIO_OBJ_SCAN_ON_TICK)
    , mParent(parent)
{
    setObjectName(QStringLiteral("ActionTickWorker"));
    BuildTickMessage(mTick1, PARAM_BASE_TICK_SCAN_1);
    BuildTickMessage(mTick2, PARAM_BASE_TICK_SCAN_2);
    mInFlight.store(1);
    PostBrioMessage(mTick1);
    mPostTick2 = true;
}

cActionTickWorker::~cActionTickWorker()
{
    // Out of both tick lists before any part of the worker goes: it is deleted on
    // the tick thread while the dispatch thread may be scanning the lists and
    // calling its ActionTick. The base class's removal comes too late for that.
    if (cBrioSystem* system = GetBrioSystem())
        system->DeregisterObject(this);
}

void cActionTickWorker::BuildTickMessage(cBrioMessage& message, UBYTE param)
{
    message.mType = Ov_MT_PARAM;
    message.mLongForm = 1; // eight bytes: never a short frame
    message.SetLength(8);
    message.Clear();
    message[PARAM_BYTE_PARAM] = param;
}

void cActionTickWorker::InitOnThread()
{
    startTimer(kTickMs, Qt::PreciseTimer);
}

void cActionTickWorker::timerEvent(QTimerEvent*)
{
    if (mParent)
        mParent->OnActionTick();
    if (!IsEventLoopRunning())
        return;
    if (mInFlight.load() >= kMaxInFlight)
        return;
    mInFlight.fetch_add(1);
    PostBrioMessage(mPostTick2 ? mTick2 : mTick1);
    mPostTick2 = !mPostTick2;
}

void cActionTickWorker::ActionTick()
{
    mInFlight.fetch_sub(1);
}

cActionTickController::cActionTickController(cActionTickParent* parent)
    : cThreadController(QThread::HighPriority)
    , mWorker(new cActionTickWorker(parent))
{}

cActionTickController::~cActionTickController()
{
    // A started worker is deleted on its own thread as the thread ends.
    if (!mStarted)
        delete mWorker;
}

void cActionTickController::Start()
{
    if (mStarted)
        return;
    mStarted = true;
    cThreadController::Start(mWorker);
}
