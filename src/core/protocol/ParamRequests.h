#pragma once

#include "core/protocol/BrioMessage.h"

// Seven-byte short-form parameter messages that carry no channel, mix or value:
// requests to a destination and the local NV update of destination 0.

// The destination twice, the parameter, four zero bytes.
void BuildPullRequest(cBrioMessage& message, UBYTE destination, UBYTE param);
// The NV update of destination 0 announcing a whole new state of the given kind
// (eNVUpdateType), the kind little-endian in bytes 3 to 6.
void BuildNVUpdateMessage(cBrioMessage& message, ULONG type);
// The scene manager's status pull request, answered with its parameter 37.
void BuildSceneManagerStatusPullRequest(cBrioMessage& message);
// The scene cache (directory) pull request, answered with parameter 33.
void BuildSceneCachePullRequest(cBrioMessage& message);
