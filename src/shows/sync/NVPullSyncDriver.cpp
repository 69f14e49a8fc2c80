#include "shows/sync/NVPullSyncDriver.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "mirror/scenes/ShowManagerRecipient.h"

using tNVPullParam = cShowManagerRecipient::eShowManagerParam;

cNVPullSyncDriver::cNVPullSyncDriver()
    : cQtFileSyncDriver(tNVPullParam::PARAM_SHOWMANAGER_NVDATA_PULL_REPLY)
{
    PrepareRequest(tNVPullParam::PARAM_SHOWMANAGER_NVDATA_PULL_REQUEST, kParamMessageLength);
    cFileSyncDriver::SetRange(0, 1);
    Q_EMIT progressChanged(0.0f);
}

cNVPullSyncDriver::~cNVPullSyncDriver() = default;

const char* cNVPullSyncDriver::GetName() const
{
    return "cNVPullSyncDriver";
}

void cNVPullSyncDriver::Start()
{
    cFileSyncDriver::Start();
    Q_EMIT currentFileChanged(QString());
}

// The current state is one file: whatever is asked, index 0 alone.
void cNVPullSyncDriver::SetRange(ULONG, ULONG)
{
    cFileSyncDriver::SetRange(0, 1);
    Q_EMIT progressChanged(0.0f);
}

// A good image becomes the live state. A reply too short for a whole image is asked for
// again and never read; any result but 0 ends the pull without a state.
int cNVPullSyncDriver::Reply(bool ok, ULONG index, cBrioMessage& reply)
{
    if (ok) {
        const ULONG length = reply.GetLength();
        if (length < cShowManagerRecipient::kImageMessageLength) {
            BRIO_LOG_ERROR("%s::%s Unexpected Message size %d at index:%d", GetName(), "Reply", int(length), int(index));
            return MSG_RESULT_RETRY;
        }
        cBrioSystem* system = GetBrioSystem();
        const bool recalled = system
            && system->RecallShow(reply.GetData() + cShowManagerRecipient::kSyncPayloadAt,
                length - cShowManagerRecipient::kSyncPayloadAt, false);
        if (!recalled)
            Q_EMIT invalidFile(QStringLiteral("Current state corrupt"));
    }
    Q_EMIT progressChanged(1.0f);
    return MSG_RESULT_OK;
}
