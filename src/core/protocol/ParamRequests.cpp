/*
 * Fills a caller's message object with short parameter messages. The other builders all go through
 * BuildPullRequest, which sets length, type and address bytes, and only the NV update then adds a
 * payload of its own.
 */
#include "core/protocol/ParamRequests.h"

#include "core/protocol/BrioProtocol.h"

namespace {
constexpr UBYTE kSceneCachePull = 32;
constexpr UBYTE kSceneManagerStatusPull = 36;
} // namespace

void BuildPullRequest(cBrioMessage& message, UBYTE destination, UBYTE param)
{
    message.SetLength(kParamMessageLength);
    message.Clear();
    message.mType = Ov_MT_PARAM;
    message.mLongForm = 0;
    message[PARAM_BYTE_DEST_AGAIN] = destination;
    message[PARAM_BYTE_DEST] = destination;
    message[PARAM_BYTE_PARAM] = param;
}

void BuildNVUpdateMessage(cBrioMessage& message, ULONG type)
{
    BuildPullRequest(message, DEST_REGISTRY, PARAM_BASE_NV_UPDATE);
    // Must follow BuildPullRequest, which clears the message and would wipe the kind again.
    message.WriteULONG(PARAM_BYTE_CHANNEL, type);
}

void BuildSceneManagerStatusPullRequest(cBrioMessage& message)
{
    BuildPullRequest(message, DEST_SCENEMANAGER, kSceneManagerStatusPull);
}

void BuildSceneCachePullRequest(cBrioMessage& message)
{
    BuildPullRequest(message, DEST_SCENEMANAGER, kSceneCachePull);
}
