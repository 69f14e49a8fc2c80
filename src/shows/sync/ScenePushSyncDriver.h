#pragma once

#include "shows/sync/FileSyncQtDriver.h"

class cSceneManagerRecipient;

// Pushes the valid scenes of the scene cache in the range: one request (21) per
// scene with its index and packed image, answered by 22. A busy console is asked
// again, counted; a console that cannot store the scene fails the transfer with its
// result's text.
class cScenePushSyncDriver : public cQtFileSyncDriver
{
    Q_OBJECT

public:
    cScenePushSyncDriver();
    ~cScenePushSyncDriver() override;

    const char* GetName() const override;
    void Start() override;
    int Request(ULONG index, cBrioMessage& request) override;
    int Reply(bool ok, ULONG index, cBrioMessage& reply) override;

private:
    cSceneManagerRecipient* mRecipient = nullptr;
};
