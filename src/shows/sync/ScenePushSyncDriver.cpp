/*
 * Sends valid scenes from the scene cache to the console. Start counts the valid slots, Request
 * packs one scene's index and image into the message, and Reply passes the console's answer to the
 * shared push rules. Slots without a valid scene are skipped, while an index beyond the cache is
 * an error.
 */
#include "shows/sync/ScenePushSyncDriver.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "mirror/scenes/ShowManagerRecipient.h"

using tScenePushParam = cShowManagerRecipient::eShowManagerParam;

cScenePushSyncDriver::cScenePushSyncDriver()
    : cQtFileSyncDriver(tScenePushParam::PARAM_SHOWMANAGER_SCENE_PUSH_REPLY)
{
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER));
    PrepareRequest(tScenePushParam::PARAM_SHOWMANAGER_SCENE_PUSH_REQUEST, cShowManagerRecipient::kImageMessageLength);
}

cScenePushSyncDriver::~cScenePushSyncDriver() = default;

const char* cScenePushSyncDriver::GetName() const
{
    return "cScenePushSyncDriver";
}

void cScenePushSyncDriver::Start()
{
    cFileSyncDriver::Start();
    UWORD total = 0;
    for (UWORD index = 0; mRecipient && index < cSceneManagerRecipient::kScenes; ++index) {
        const cScene* scene = mRecipient->GetScene(index);
        total += scene && scene->IsValid() ? 1 : 0;
    }
    SetTotal(total);
    SetDone(0);
    Q_EMIT currentFileChanged(QString());
}

int cScenePushSyncDriver::Request(ULONG index, cBrioMessage& request)
{
    if (index >= cSceneManagerRecipient::kScenes) {
        BRIO_LOG_ERROR("%s(%d,&Message) out of range!", "Request", int(index));
        return MSG_RESULT_OUT_OF_RANGE;
    }
    const cScene* scene = mRecipient ? mRecipient->GetScene(UWORD(index)) : nullptr;
    // Covers a missing recipient too: each index within the cache is then skipped, and Start's
    // total is 0.
    if (!scene || !scene->IsValid()) {
        ReportProgress();
        return MSG_RESULT_NEXT;
    }
    request.WriteUWORD(PARAM_BYTE_CHANNEL, UWORD(index));
    request.WriteUWORD(PARAM_BYTE_VALUE_LO, 0);
    scene->CopyImage(request.GetData() + cShowManagerRecipient::kSyncPayloadAt,
        request.GetLength() - cShowManagerRecipient::kSyncPayloadAt);
    // Counted before reporting, so the published progress includes this scene: with two valid
    // scenes, the first request makes it 1 of 2.
    CountDone();
    ReportProgress();
    Q_EMIT currentFileChanged(QString::fromStdString(scene->GetName()));
    return MSG_RESULT_OK;
}

int cScenePushSyncDriver::Reply(bool, ULONG, cBrioMessage& reply)
{
    // The ok flag and the index are not used; the verdict comes from the reply itself.
    ReportProgress();
    return PushReplyResult(reply);
}
