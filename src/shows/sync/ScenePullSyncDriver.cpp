/*
 * Pulls scenes from the console into the scene cache, slot by slot. Start invalidates the cached
 * scenes and counts the listed ones, Request asks for a listed slot and skips the rest, and Reply
 * stores the image, whose validity the scene then tells. A missing or bad scene does not stop the
 * run; a busy console leads to a retry and other result codes to an error.
 */
#include "shows/sync/ScenePullSyncDriver.h"

#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "mirror/scenes/SceneManagerRecipient.h"
#include "mirror/scenes/ShowManagerRecipient.h"
#include "shows/sync/ShowManagerResult.h"

#include <QByteArray>

using tScenePullParam = cShowManagerRecipient::eShowManagerParam;
using tScenePullCache = cSceneManagerRecipient::sSceneCache;

namespace {

// The console's list entry of a scene slot, null when it lists none there.
const tScenePullCache* ListedScene(const cSceneManagerRecipient* recipient, ULONG index)
{
    // The range is tested on the full index, before the cast to UWORD can wrap it: in 16 bits,
    // 65536 would become slot 0.
    if (!recipient || index >= cSceneManagerRecipient::kScenes)
        return nullptr;
    const tScenePullCache* entry = recipient->GetSceneCache(UWORD(index));
    return entry && (entry->flags & tScenePullCache::kValid) ? entry : nullptr;
}

} // namespace

cScenePullSyncDriver::cScenePullSyncDriver()
    : cQtFileSyncDriver(tScenePullParam::PARAM_SHOWMANAGER_SCENE_PULL_REPLY)
{
    if (cBrioSystem* system = GetBrioSystem())
        mRecipient = dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER));
    PrepareRequest(tScenePullParam::PARAM_SHOWMANAGER_SCENE_PULL_REQUEST, kParamMessageLength);
}

cScenePullSyncDriver::~cScenePullSyncDriver() = default;

const char* cScenePullSyncDriver::GetName() const
{
    return "cScenePullSyncDriver";
}

// Counts the scenes the console lists; every cached scene is invalid until it arrives.
void cScenePullSyncDriver::Start()
{
    cFileSyncDriver::Start();
    SetTotal(0);
    SetDone(0);
    UWORD total = 0;
    for (ULONG index = 0; mRecipient && index < cSceneManagerRecipient::kScenes; ++index) {
        // Two records are in play: the list entry tells what the console has, the cScene holds the
        // local copy. The copy is invalidated for unlisted slots too.
        total += ListedScene(mRecipient, index) ? 1 : 0;
        if (cScene* scene = mRecipient->GetScene(UWORD(index)))
            scene->SetValid(false);
    }
    SetTotal(total);
    Q_EMIT currentFileChanged(QString());
}

int cScenePullSyncDriver::Request(ULONG index, cBrioMessage& request)
{
    if (CurrentIndex() == StartIndex())
        ReportProgress();
    if (index >= cSceneManagerRecipient::kScenes)
        return MSG_RESULT_NEXT;
    const tScenePullCache* listed = ListedScene(mRecipient, index);
    if (!listed)
        return MSG_RESULT_NEXT;
    request.WriteUWORD(PARAM_BYTE_CHANNEL, UWORD(index));
    request.WriteUWORD(PARAM_BYTE_VALUE_LO, 0);
    CountDone();
    const char* name = reinterpret_cast<const char*>(listed->name);
    // The scan stops at kNameLength, so a name field with no closing zero is not read past its
    // end.
    Q_EMIT currentFileChanged(QString::fromLatin1(name, qsizetype(qstrnlen(name, tScenePullCache::kNameLength))));
    return MSG_RESULT_OK;
}

int cScenePullSyncDriver::Reply(bool ok, ULONG index, cBrioMessage& reply)
{
    // Looked up before the result is examined, because the missing-file branch below already needs
    // the scene.
    cScene* scene = mRecipient && index < cSceneManagerRecipient::kScenes ? mRecipient->GetScene(UWORD(index)) : nullptr;
    if (!scene)
        return MSG_RESULT_OUT_OF_RANGE;
    if (!ok) {
        switch (reply[cShowManagerRecipient::kReplyResultByte]) {
        case SM_RESULT_SM_BUSY: return MSG_RESULT_RETRY;
        case SM_RESULT_FILE_OPEN_ERROR:
            scene->SetValid(false);
            ReportProgress();
            return MSG_RESULT_OK;
        default: return MSG_RESULT_UNKNOWN_ERROR;
        }
    }
    const ULONG length = reply.GetLength();
    // A longer reply is accepted, unlike in the library pull, and everything behind the header
    // goes to SetImage.
    if (length < cShowManagerRecipient::kImageMessageLength) {
        BRIO_LOG_ERROR("%s::%s Unexpected Message size %d at index:%d", GetName(), "Reply", int(length), int(index));
        return MSG_RESULT_RETRY;
    }
    scene->SetImage(reply.GetData() + cShowManagerRecipient::kSyncPayloadAt,
        length - cShowManagerRecipient::kSyncPayloadAt, true);
    if (!scene->IsValid())
        Q_EMIT invalidFile(QString::fromStdString(scene->ErrorText()));
    ReportProgress();
    return MSG_RESULT_OK;
}
