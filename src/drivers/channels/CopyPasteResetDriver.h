#pragma once

#include "core/system/VoDriverBase.h"
#include "drivers/TickCountdown.h"
#include "state/live/CPRType.h"

#include <QMutex>
#include <QObject>

// Copy, paste and reset of an item (a processing block, a channel, DCA members, mix
// sends or a scene) as requests to DEST_COPYPASTERESET. The console (offline: the
// copy/paste/reset responder) holds the copied data; the driver keeps only what was
// copied last, so it can tell whether a paste is possible.
//
// At most one request is outstanding. Each one ends in exactly one of
// actionResponseSuccess and actionResponseFailed: the console's answer, an answer of
// the wrong kind, or no answer within the time-out. ClearPendingAction drops an
// outstanding request without a signal. Requests and queries come from the GUI
// thread, the answers and the time-out from the dispatch thread; the signals reach
// QML queued.
class cCopyPasteResetDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT
    // QML reads the item types as members of this type (CopyPasteResetDriver.CPR_TYPE_SCENE).
    Q_ENUMS(CopyPasteEnums::eCPRType)

public:
    // Ticks of the driver (one every 40 ms while a request waits, so 10 s) before a
    // request without an answer counts as failed and forgets the last copy, as the
    // console's clipboard is then unknown.
    static constexpr ULONG kDefaultResponseTicks = 250;
    static constexpr ULONG kTickPeriodMs = 40;

    explicit cCopyPasteResetDriver(ULONG responseTicks = kDefaultResponseTicks);
    ~cCopyPasteResetDriver() override;

    Q_INVOKABLE void copy(UBYTE CopyType, UWORD Index);
    Q_INVOKABLE void paste(UBYTE PasteType, UWORD Index);
    Q_INVOKABLE void reset(UBYTE ResetType, UWORD Index);
    Q_INVOKABLE bool pasteValid(UBYTE PasteType, UWORD PasteIndex);
    Q_INVOKABLE bool copyValid(UBYTE CopyType, UWORD CopyIndex);
    Q_INVOKABLE bool resetValid(UBYTE ResetType, UWORD CopyIndex);

    // Forgets the outstanding request and the last copy.
    void ClearPendingAction();
    bool IsAwaitingResponse() const;

    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

Q_SIGNALS:
    void actionResponseSuccess();
    void actionResponseFailed();

private:
    enum class eOutcome { None, Success, Failed };

    void Request(UBYTE param, UBYTE type, UWORD index, const char* refusal);
    // Under the mutex: the request is over; a failure also forgets the last copy.
    void EndRequestLocked(bool forgetCopy);
    // False (logged) while a request is outstanding; otherwise hands out the last copy.
    bool IdleForQuery(UBYTE* copyType = nullptr, UWORD* copyIndex = nullptr) const;

    mutable QMutex mMutex;
    bool mAwaitingResponse = false;
    bool mSendPending = false;
    UBYTE mExpectedResponse = 0;
    UBYTE mCopyType = CPR_TYPE_NULL;
    UWORD mCopyIndex = 0;

    // Dispatch thread only: the wait for the answer of the request last sent.
    ULONG mResponseTicks;
    cTickCountdown mResponseCountdown;
};
