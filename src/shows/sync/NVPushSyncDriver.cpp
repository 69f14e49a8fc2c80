/*
 * Sends the live state to the console as a single file at index 0. Request copies the image into
 * the full-size message prepared by the constructor, and Reply hands the console's answer to the
 * shared push rules.
 */
#include "shows/sync/NVPushSyncDriver.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "mirror/scenes/ShowManagerRecipient.h"
#include "state/live/LiveState.h"

using tNVPushParam = cShowManagerRecipient::eShowManagerParam;

cNVPushSyncDriver::cNVPushSyncDriver()
    : cQtFileSyncDriver(tNVPushParam::PARAM_SHOWMANAGER_NVDATA_PUSH_REPLY)
{
    PrepareRequest(tNVPushParam::PARAM_SHOWMANAGER_NVDATA_PUSH_REQUEST, cShowManagerRecipient::kImageMessageLength);
    // Needed here because cShowSyncDriver starts this driver without calling SetRange.
    cFileSyncDriver::SetRange(0, 1);
    Q_EMIT progressChanged(0.0f);
}

cNVPushSyncDriver::~cNVPushSyncDriver() = default;

const char* cNVPushSyncDriver::GetName() const
{
    return "cNVPushSyncDriver";
}

void cNVPushSyncDriver::Start()
{
    cFileSyncDriver::Start();
    Q_EMIT currentFileChanged(QString());
}

// The current state is one file: whatever is asked, index 0 alone.
void cNVPushSyncDriver::SetRange(ULONG, ULONG)
{
    cFileSyncDriver::SetRange(0, 1);
    Q_EMIT progressChanged(0.0f);
}

// The live state's image as it is; the show manager brings it up to date before a push.
int cNVPushSyncDriver::Request(ULONG, cBrioMessage& request)
{
    cBrioSystem* system = GetBrioSystem();
    cNVData* live = system ? system->GetLiveState() : nullptr;
    // A missing system and a missing live state both end here, before the payload is written.
    if (!live) {
        BRIO_LOG_ERROR("%s - no live state", "Request");
        return MSG_RESULT_OUT_OF_RANGE;
    }
    live->CopyImage(request.GetData() + cShowManagerRecipient::kSyncPayloadAt,
        request.GetLength() - cShowManagerRecipient::kSyncPayloadAt);
    // With one file, progress jumps from 0 to 1 once the image is in the message, before the
    // console has answered.
    Q_EMIT progressChanged(1.0f);
    return MSG_RESULT_OK;
}

int cNVPushSyncDriver::Reply(bool, ULONG, cBrioMessage& reply)
{
    return PushReplyResult(reply);
}
