#pragma once

#include "shows/sync/FileSyncQtDriver.h"

class cLibraryManagerRecipient;

// Pulls the user libraries the console lists in the range into the library
// store: one request (29) per listed library, answered by 30 with its record. Every
// user library is invalid from the start; one that fails its checks stays so
// (invalidFile with the reason) and the pull goes on.
class cLibraryPullSyncDriver : public cQtFileSyncDriver
{
    Q_OBJECT

public:
    cLibraryPullSyncDriver();
    ~cLibraryPullSyncDriver() override;

    const char* GetName() const override;
    void Start() override;
    int Request(ULONG index, cBrioMessage& request) override;
    int Reply(bool ok, ULONG index, cBrioMessage& reply) override;

private:
    cLibraryManagerRecipient* mRecipient = nullptr;
};
