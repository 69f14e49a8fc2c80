#pragma once

#include "drivers/values/ParamDriverBase.h"
#include "drivers/values/QtValueDriverInterface.h"

// Two value drivers for commands rather than stored values. Neither has a parent;
// their creators delete them.

// Sends (dest, dest, param, 0, 0, 0, 0) at the tick after each write (scan style 4)
// or at every tick of its lists (styles 1 to 3), and emits valueChanged for every
// message of its parameter. Its value is always 0.
class cQtParamOnlyDriver : public iQtValueDriverInterface, public cVoDriverBase
{
    Q_OBJECT

public:
    cQtParamOnlyDriver(UBYTE param, UBYTE dest, eBrioObjectScanStyle scanStyle);
    ~cQtParamOnlyDriver() override;

    UWORD value() override;
    void setValue(UWORD value) override;

    void EntrypointMessage(cBrioMessage& message) override;
    void ActionTick() override;
    const char* GetName() const override;

private:
    UBYTE mParam;
    UBYTE mDest;
};

// Only sends: every write stores the written value (or, with a fixed value, that
// value) and the next tick sends it when the recipient's differs. What the console
// reports is ignored.
class cQtScanOnlyParamDriver : public iQtValueDriverInterface, public cParamDriverBase
{
    Q_OBJECT

public:
    cQtScanOnlyParamDriver(UBYTE param, UBYTE dest, UBYTE channel, UBYTE mix, bool useFixedValue, UWORD fixedValue,
        eBrioObjectScanStyle scanStyle);
    ~cQtScanOnlyParamDriver() override;

    UWORD value() override;
    void setValue(UWORD value) override;

    const char* GetName() const override;
    // Takes the third argument as the new fixed value; keeps the keys of construction.
    void Retarget(UBYTE channel, UBYTE mix, UWORD fixedValue, bool enable) override;
    bool Set(UWORD value, bool initial) override;

private:
    void BuildMessage();

    bool mUseFixedValue;
    UWORD mFixedValue;
};
