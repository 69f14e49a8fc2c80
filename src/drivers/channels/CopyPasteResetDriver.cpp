/*
 * Runs each copy, paste or reset as a small state machine held in mAwaitingResponse and
 * mSendPending. Request sets both and asks for a scan; the next ActionTick sends the message and
 * starts the countdown, and later ticks run it down until EntrypointMessage ends the request or
 * the wait expires. The mutex guards this state and the remembered copy, and is released before a
 * message is sent or a signal emitted, so that an immediate answer or a receiver can take it
 * again.
 */
#include "drivers/channels/CopyPasteResetDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "core/protocol/ParamRequests.h"
#include "mirror/scenes/CopyPasteResetRecipient.h"
#include "mirror/scenes/SceneCacheAccess.h"
#include "state/scenes/Scene.h"

#include <QMutexLocker>

cCopyPasteResetDriver::cCopyPasteResetDriver(ULONG responseTicks)
    : QObject(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
    , mResponseTicks(responseTicks)
{
    mResponseCountdown.Init(0, kTickPeriodMs);
    // The command goes into byte 2 with each request.
    BuildPullRequest(mMessage, DEST_COPYPASTERESET, 0);
    ClearPendingAction();
    AddToInformList(DEST_COPYPASTERESET, PARAM_CPR_COPY_ANSWER, 0);
    AddToInformList(DEST_COPYPASTERESET, PARAM_CPR_PASTE_ANSWER, 0);
    AddToInformList(DEST_COPYPASTERESET, PARAM_CPR_RESET_ANSWER, 0);
}

cCopyPasteResetDriver::~cCopyPasteResetDriver() = default;

const char* cCopyPasteResetDriver::GetName() const
{
    return "cCopyPasteResetDriver";
}

void cCopyPasteResetDriver::copy(UBYTE CopyType, UWORD Index)
{
    Request(PARAM_CPR_COPY, CopyType, Index, "copy called before response from host from previous action.");
}

void cCopyPasteResetDriver::paste(UBYTE PasteType, UWORD Index)
{
    Request(PARAM_CPR_PASTE, PasteType, Index, "Paste called before response from host from previous action.");
}

void cCopyPasteResetDriver::reset(UBYTE ResetType, UWORD Index)
{
    Request(PARAM_CPR_RESET, ResetType, Index, "Reset called before response from host from previous action.");
}

void cCopyPasteResetDriver::Request(UBYTE param, UBYTE type, UWORD index, const char* refusal)
{
    {
        QMutexLocker lock(&mMutex);
        // A refused call emits no signal and leaves the outstanding request and the remembered
        // copy as they are.
        if (mAwaitingResponse) {
            BRIO_LOG_ERROR("%s", refusal);
            return;
        }
        mAwaitingResponse = true;
        mSendPending = true;
        // Each request's answer parameter is its own plus four.
        mExpectedResponse = UBYTE(param + (PARAM_CPR_COPY_ANSWER - PARAM_CPR_COPY));
        // The copy is remembered before the console has confirmed it; a refusal or time-out clears
        // it again. A paste or reset request leaves it alone at this point.
        if (param == PARAM_CPR_COPY) {
            mCopyType = type;
            mCopyIndex = index;
        }
    }
    // The mutex block has ended, so the mutex and the system lock are not held together here.
    cBrioSystemLocker lock;
    mMessage[PARAM_BYTE_PARAM] = param;
    mMessage[PARAM_BYTE_CHANNEL] = type;
    mMessage[PARAM_BYTE_MIX] = 0;
    mMessage.WriteUWORD(PARAM_BYTE_VALUE_LO, index);
    RequestScan();
}

void cCopyPasteResetDriver::ClearPendingAction()
{
    QMutexLocker lock(&mMutex);
    mAwaitingResponse = false;
    mSendPending = false;
    mExpectedResponse = PARAM_CPR_COPY_ANSWER;
    mCopyType = CPR_TYPE_NULL;
    mCopyIndex = 0;
}

bool cCopyPasteResetDriver::IsAwaitingResponse() const
{
    QMutexLocker lock(&mMutex);
    return mAwaitingResponse;
}

// Does the work of ClearPendingAction for callers that already hold the mutex; calling that method
// instead would deadlock, as the mutex is not recursive.
void cCopyPasteResetDriver::EndRequestLocked(bool forgetCopy)
{
    mAwaitingResponse = false;
    mSendPending = false;
    mExpectedResponse = PARAM_CPR_COPY_ANSWER;
    if (forgetCopy) {
        mCopyType = CPR_TYPE_NULL;
        mCopyIndex = 0;
    }
}

void cCopyPasteResetDriver::ActionTick()
{
    bool send = false;
    {
        QMutexLocker lock(&mMutex);
        // Returning without RequestScan lets the ticks stop once the request is over.
        if (!mAwaitingResponse)
            return;
        send = mSendPending;
        // Cleared together with the read, so each request is sent once and the following ticks
        // only count.
        mSendPending = false;
    }
    if (send) {
        // Started before sending, because the answer may arrive inside SendMessage.
        mResponseCountdown.Restart(mResponseTicks);
        SendMessage(mMessage);
        // Ticks go on while the answer is awaited (an answer given at once ends them).
        RequestScan();
        return;
    }
    if (!mResponseCountdown.Tick()) {
        RequestScan();
        return;
    }
    {
        QMutexLocker lock(&mMutex);
        // The mutex was free since the first check, so an answer may have ended the request or a
        // new one may have begun. A new one has asked for its own scan, so nothing is requested
        // here.
        if (!mAwaitingResponse || mSendPending)
            return;
        BRIO_LOG_ERROR("No response from desk (%d) after %u ms", int(mExpectedResponse),
            unsigned(mResponseTicks * mResponseCountdown.PeriodMs()));
        EndRequestLocked(true);
    }
    Q_EMIT actionResponseFailed();
}

void cCopyPasteResetDriver::EntrypointMessage(cBrioMessage& message)
{
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength
        || message[PARAM_BYTE_DEST] != DEST_COPYPASTERESET)
        return;
    const UBYTE answer = message[PARAM_BYTE_PARAM];
    // The range test relies on the paste answer lying between the copy and reset answers.
    if (answer < PARAM_CPR_COPY_ANSWER || answer > PARAM_CPR_RESET_ANSWER)
        return;
    eOutcome outcome = eOutcome::Failed;
    {
        QMutexLocker lock(&mMutex);
        if (!mAwaitingResponse) {
            BRIO_LOG_ERROR("Received unsolicited response (%d) from desk", int(answer));
            return;
        }
        if (answer != mExpectedResponse) {
            // The request is abandoned, but the page still hears that it failed.
            BRIO_LOG_ERROR(
                "Unexpected response from desk got: %d, but expected %d", int(answer), int(mExpectedResponse));
            EndRequestLocked(false);
        } else {
            // The mix byte holds the result. Zero is a failure and also forgets the last copy,
            // even when the request was a paste or reset.
            const bool ok = message[PARAM_BYTE_MIX] != 0;
            EndRequestLocked(!ok);
            outcome = ok ? eOutcome::Success : eOutcome::Failed;
        }
    }
    if (outcome == eOutcome::Success)
        Q_EMIT actionResponseSuccess();
    else
        Q_EMIT actionResponseFailed();
}

bool cCopyPasteResetDriver::IdleForQuery(UBYTE* copyType, UWORD* copyIndex) const
{
    QMutexLocker lock(&mMutex);
    if (mAwaitingResponse) {
        BRIO_LOG_ERROR("Expected Response Not Yet Received. %d", int(mExpectedResponse));
        return false;
    }
    // Either pointer may be null when the caller only wants to know whether the driver is idle, as
    // copyValid does.
    if (copyType)
        *copyType = mCopyType;
    if (copyIndex)
        *copyIndex = mCopyIndex;
    return true;
}

bool cCopyPasteResetDriver::pasteValid(UBYTE PasteType, UWORD PasteIndex)
{
    UBYTE copyType = CPR_TYPE_NULL;
    UWORD copyIndex = 0;
    // With nothing copied, the answer is no without asking the recipient.
    if (!IdleForQuery(&copyType, &copyIndex) || copyType == CPR_TYPE_NULL)
        return false;
    cBrioSystemLocker lock;
    cBrioSystem* system = GetBrioSystem();
    // The cast gives null for an absent recipient or one of another class, and the paste then
    // counts as impossible.
    const auto* recipient
        = system ? dynamic_cast<const cCopyPasteResetRecipient*>(system->GetRecipient(DEST_COPYPASTERESET)) : nullptr;
    return recipient && recipient->PasteValid(copyType, PasteType, copyIndex, PasteIndex) != 0;
}

bool cCopyPasteResetDriver::copyValid(UBYTE CopyType, UWORD CopyIndex)
{
    if (!IdleForQuery())
        return false;
    // No item has the null type, and no type lies beyond the table.
    if (CopyType == CPR_TYPE_NULL || CopyType >= NUMBER_OF_CPR_TYPES)
        return false;
    // For other types the index is not checked. A scene must be found in the cache and be valid,
    // and its pointer is used only while the system lock is held.
    if (CopyType != CPR_TYPE_SCENE)
        return true;
    cBrioSystemLocker lock;
    const iSceneCacheAccess* cache = SceneCacheOfSystem();
    const cScene* scene = cache ? cache->GetScene(CopyIndex) : nullptr;
    return scene && scene->IsValid();
}

bool cCopyPasteResetDriver::resetValid(UBYTE ResetType, UWORD CopyIndex)
{
    // An item can be reset under the same conditions as it can be copied, including the refusal
    // while a request is outstanding.
    return copyValid(ResetType, CopyIndex);
}
