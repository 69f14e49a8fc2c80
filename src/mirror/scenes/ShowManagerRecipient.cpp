/*
 * Gives the show-sync destination its name and, for editor sync, marks which of its parameters
 * take part in the sync mask.
 */
#include "mirror/scenes/ShowManagerRecipient.h"

#include "mirror/SyncParamMask.h"

cShowManagerRecipient::cShowManagerRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cShowManagerRecipient::~cShowManagerRecipient() = default;

const char* cShowManagerRecipient::GetName() const
{
    return "cShowManagerRecipient";
}

void cShowManagerRecipient::GetSyncParamMask(UBYTE* mask, std::size_t length, bool editorSync)
{
    if (!editorSync)
        return;
    // Requests 19 to 29 (odd numbers) stay out; their replies, each one number higher, are listed
    // with 13 and 32.
    for (UBYTE param : {PARAM_SHOWMANAGER_REMOTE_SYNC_READY, PARAM_SHOWMANAGER_NVDATA_PUSH_REPLY,
             PARAM_SHOWMANAGER_SCENE_PUSH_REPLY, PARAM_SHOWMANAGER_LIBRARY_PUSH_REPLY, PARAM_SHOWMANAGER_NVDATA_PULL_REPLY,
             PARAM_SHOWMANAGER_SCENE_PULL_REPLY, PARAM_SHOWMANAGER_LIBRARY_PULL_REPLY, PARAM_SHOWMANAGER_SYNC_NEXT})
        SetSyncParamBit(mask, length, param);
}
