#pragma once

#include "shows/sync/FileSyncQtDriver.h"

class cLibraryManagerRecipient;

// Pushes the valid user libraries of the library store in the range: one
// request (23) per library with its index and 512-byte record, answered by 24. A busy
// console is asked again, counted; a console that cannot store the library fails the
// transfer with its result's text.
class cLibraryPushSyncDriver : public cQtFileSyncDriver
{
    Q_OBJECT

public:
    cLibraryPushSyncDriver();
    ~cLibraryPushSyncDriver() override;

    const char* GetName() const override;
    void Start() override;
    int Request(ULONG index, cBrioMessage& request) override;
    int Reply(bool ok, ULONG index, cBrioMessage& reply) override;

private:
    cLibraryManagerRecipient* mRecipient = nullptr;
};
