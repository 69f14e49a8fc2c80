#include "state/LiveState.h"

#include "core/BrioMessage.h"
#include "core/Logger.h"

cNVData::cNVData() = default;

cNVData::~cNVData() = default;

void cNVData::EntrypointMessage(cBrioMessage& message)
{
    BRIO_LOG_ERROR("%s - whole-state message of %u bytes not applied", "cNVData::EntrypointMessage",
                   message.GetLength());
}

int cNVData::FXProgramType(UWORD unit) const
{
    if (unit >= kNVFxRecords)
        return -1;
    return mState.fxUnits[unit].fxType;
}
