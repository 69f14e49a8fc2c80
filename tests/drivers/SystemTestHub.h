#pragma once

#include "DriverTestHub.h"

#include "core/system/BrioSystem.h"
#include "core/protocol/ParamRequests.h"
#include "link/ProtocolSystemFactory.h"
#include "state/live/LiveState.h"

#include <memory>

// The console system as the program builds it, offline, with its recipients and the
// offline responder chain, and a recording link to the console.
class cSystemTestHub
{
public:
    cSystemTestHub()
        : mSystem(CreateProtocolSystem())
    {
        BuildTickMessage(mTick1, PARAM_BASE_TICK_SCAN_1);
        BuildTickMessage(mTick2, PARAM_BASE_TICK_SCAN_2);
        SetUnitLink(&link);
    }
    ~cSystemTestHub() { SetUnitLink(nullptr); }

    cBrioSystem& System() { return *mSystem; }
    sNVData& State() { return mSystem->GetLiveState()->State(); }
    void Tick()
    {
        mSystem->SendLocalMessage(mTick1, nullptr);
        mSystem->SendLocalMessage(mTick2, nullptr);
    }
    // As the console would send it, through the dispatcher without a sender.
    void FromConsole(cBrioMessage& message) { mSystem->SendLocalMessage(message, nullptr); }

    cRecordingLink link;

private:
    std::unique_ptr<cBrioSystem> mSystem;
    cBrioMessage mTick1;
    cBrioMessage mTick2;
};
