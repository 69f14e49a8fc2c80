/*
 * Accepts the USB drive's transport commands without storing them and keeps one setting as bit 0
 * of the drive-settings flags. Incoming messages go straight to the inherited ReceiveDecoded.
 */
#include "mirror/tzdrive/TZDriveUSB.h"

#include "core/Logger.h"
#include "state/live/LiveState.h"

cTZDriveUSB::cTZDriveUSB(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cTZDriveUSB::~cTZDriveUSB() = default;

void cTZDriveUSB::InitDefaults() {}

void cTZDriveUSB::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    ReceiveDecoded(message, sender);
}

bool cTZDriveUSB::SetNVValueForParam(ULONG value, UWORD, UBYTE, UBYTE param, const void*)
{
    switch (param) {
    case PARAM_TZD_USB_STEREO_PLAY:
    case PARAM_TZD_USB_STEREO_RECORD:
    case PARAM_TZD_USB_MULTI_PLAY:
    // Reported as handled although no value is kept.
    case PARAM_TZD_USB_MULTI_RECORD: return true;
    case PARAM_TZD_USB_SETTING:
        if (sNVData* state = State()) {
            UBYTE& flags = state->driveSettings.flags;
            // Replaces bit 0 alone: flags 0x06 with value 3 become 0x07, and the other seven bits
            // stay.
            flags = UBYTE((flags & ~1u) | (value & 1u));
            return true;
        }
        return false;
    default: BRIO_LOG_ERROR("cTZDriveUSB::%s Unhandled Param:%d", "SetNVValueForParam", int(param)); return false;
    }
}

ULONG cTZDriveUSB::GetNVValueForParam(UWORD, UBYTE, UBYTE param, const void**) const
{
    const sNVData* state = State();
    // Gives 0 for other parameters, and also for the setting when there is no state.
    if (param == PARAM_TZD_USB_SETTING && state)
        return state->driveSettings.flags & 1u;
    return 0;
}

bool cTZDriveUSB::IsLowDataParam(UBYTE param) const
{
    return param == PARAM_TZD_USB_SETTING;
}
