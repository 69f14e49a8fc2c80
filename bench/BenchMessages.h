#pragma once

#include "core/protocol/BrioMessage.h"
#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"

// A tick message as the action-tick thread posts it: eight bytes, long form.
inline cBrioMessage BenchTickMessage(UBYTE param)
{
    cBrioMessage tick(8, Ov_MT_PARAM);
    tick.Clear();
    tick.mLongForm = 1;
    tick[PARAM_BYTE_PARAM] = param;
    return tick;
}

// Counts what goes to the console.
class cBenchCountingLink : public iUnitLink
{
public:
    void SendMessageToUnit(const cBrioMessage&) override { ++total; }
    int total = 0;
};
