#pragma once

#include "core/protocol/BrioMessage.h"

// The deframer: the abstract base of every connection. DataReceived takes any
// byte stream, split anywhere, and hands each whole message to DeliverMessage.
// The delivered message is the reused receive buffer, valid only during the call.
class cBrioConnectionBase
{
public:
    enum eRxState : ULONG { Idle = 0, Header = 1, Body = 2, Skip = 3 };

    // Frames announcing more payload than this are skipped by length without
    // allocating: the largest message the program ever handles.
    static constexpr ULONG kMaxFrameLength = 131100;

    cBrioConnectionBase();
    virtual ~cBrioConnectionBase();

    virtual void SendMessage(const cBrioMessage& message) = 0;
    virtual void DeliverMessage(cBrioMessage& message) = 0;

    void DataReceived(const UBYTE* data, ULONG count);

    eRxState RxState() const { return eRxState(mState); }

    // The crash pattern 02 00 00 00 00 00 00 0C; detection only logs.
    static void CheckPattern(UBYTE byte);

private:
    void IdleByte(UBYTE byte);
    void HeaderByte(UBYTE byte);
    void SkipByte();
    void Deliver();

    ULONG mState = Idle;
    ULONG mExpectedLength = 0;
    ULONG mPosition = 0;
    ULONG mSkipped = 0;
    bool mQuietSkip = false;
    cBrioMessage mRxMessage;
};
