#pragma once

#include "core/protocol/BrioProtocol.h"
#include "core/system/VoDriverBase.h"
#include "drivers/values/QtValueDriverInterface.h"

#include <QBasicMutex>

// A routing-page button of one mix: its value is 1 while every channel that can be
// assigned to the mix has the assign bit equal to the driver's on value (all on: 1,
// all off: 0), and a write sends the mix-wide assign command at the next tick
// (7, 7, 31, 0, mix, 0 for all on or 1 for all off, 0), whatever the state. The
// console reports the per-channel changes, which re-run the aggregate. No parent; the
// routing settings holder deletes it.
class cQtAllOnOffDriver : public iQtValueDriverInterface, public cVoDriverBase
{
    Q_OBJECT

public:
    static constexpr UBYTE kAssignAllParam = 31;
    static constexpr UBYTE kPreAllParam = 32;
    static constexpr UBYTE kSendAssignParam = 13;
    static constexpr UBYTE kSendPreParam = 15;

    cQtAllOnOffDriver(UBYTE mix, UBYTE dest, UBYTE commandParam, UBYTE watchParam, UBYTE onValue);
    cQtAllOnOffDriver(UBYTE mix, bool onValue);
    ~cQtAllOnOffDriver() override;

    UWORD value() override;
    // The value written is ignored: the press is the command.
    void setValue(UWORD value) override;

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message) override;
    void ActionTick() override;

    virtual UBYTE CommandValue() const;
    virtual void UpdateAggregate();
    // Points the driver at another mix; the keys cover every mix already.
    void SetMix(UBYTE mix);

    UBYTE Mix() const { return mMix; }
    UBYTE OnValue() const { return mOnValue; }
    const cBrioMessage& PreparedMessage() const { return mMessage; }

protected:
    void SetAggregate(UBYTE value);
    void OtherBrioMessage(UBYTE dest, const UBYTE* data);
    // The send flags of every channel to the mix, and the capability bits of each send;
    // false (with a log) when the mix is no mix of the state.
    template <class tVisit> bool ForEachSend(tVisit visit) const;

    UBYTE mMix;
    UBYTE mOnValue;
    QBasicMutex mMutex;
    UBYTE mAggregate = 0;
    UBYTE mDest;
    UBYTE mCommandParam;
    UBYTE mWatchParam;
};

// The pre/post buttons of an aux or FX send: 1 while every send with a pre/post switch
// has the pre bit equal to the driver's pre value; a write sends (7, 7, 32, 0, mix,
// pre value, 0).
class cQtAllPrePostDriver : public cQtAllOnOffDriver
{
    Q_OBJECT

public:
    cQtAllPrePostDriver(UBYTE mix, bool preValue);
    ~cQtAllPrePostDriver() override;

    const char* GetName() const override;
    UBYTE CommandValue() const override;
    void UpdateAggregate() override;
};
