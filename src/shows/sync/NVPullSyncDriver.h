#pragma once

#include "shows/sync/FileSyncQtDriver.h"

// Pulls the console's current state: one request (25), answered by 26 with the
// packed image, which becomes the live state when its CRC and version pass (else
// invalidFile "Current state corrupt"). A reply too short for a whole image is asked
// for again, counted, and never read; any other result ends the pull.
class cNVPullSyncDriver : public cQtFileSyncDriver
{
    Q_OBJECT

public:
    cNVPullSyncDriver();
    ~cNVPullSyncDriver() override;

    const char* GetName() const override;
    void Start() override;
    void SetRange(ULONG start, ULONG length) override;
    int Reply(bool ok, ULONG index, cBrioMessage& reply) override;
};
