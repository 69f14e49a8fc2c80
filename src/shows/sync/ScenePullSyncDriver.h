#pragma once

#include "shows/sync/FileSyncQtDriver.h"

class cSceneManagerRecipient;

// Pulls the scenes the console lists in the range into the scene cache: one
// request (27) per listed scene, answered by 28 with the packed image. Every cached
// scene is invalid from the start; a scene that fails its checks stays so (invalidFile
// with the reason) and the pull goes on.
class cScenePullSyncDriver : public cQtFileSyncDriver
{
    Q_OBJECT

public:
    cScenePullSyncDriver();
    ~cScenePullSyncDriver() override;

    const char* GetName() const override;
    void Start() override;
    int Request(ULONG index, cBrioMessage& request) override;
    int Reply(bool ok, ULONG index, cBrioMessage& reply) override;

private:
    cSceneManagerRecipient* mRecipient = nullptr;
};
