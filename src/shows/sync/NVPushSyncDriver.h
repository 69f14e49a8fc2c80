#pragma once

#include "shows/sync/FileSyncQtDriver.h"

// Pushes the live state to the console: one request (19) with the packed image,
// answered by 20. A busy console is asked again, counted; a console that cannot store
// the state fails the transfer with its result's text.
class cNVPushSyncDriver : public cQtFileSyncDriver
{
    Q_OBJECT

public:
    cNVPushSyncDriver();
    ~cNVPushSyncDriver() override;

    const char* GetName() const override;
    void Start() override;
    void SetRange(ULONG start, ULONG length) override;
    int Request(ULONG index, cBrioMessage& request) override;
    int Reply(bool ok, ULONG index, cBrioMessage& reply) override;
};
