/*
 * Names the parameters that editor sync keeps in step for the show manager's destination.
 */
#include "mirror/ShowManagerRecipient.h"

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
    // Parameter 13 sets bit 5 of byte 1 and parameter 32 bit 0 of byte 4, so the full set needs a
    // row of five bytes.
    for (UBYTE param : {13, 20, 22, 24, 26, 28, 30, 32})
        SetSyncParamBit(mask, length, param);
}
