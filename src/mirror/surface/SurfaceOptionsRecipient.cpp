/*
 * Passes messages on through ReceiveDirect and keeps no values: a write reports success without
 * storing anything, and a state update needs no work here.
 */
#include "mirror/surface/SurfaceOptionsRecipient.h"

cSurfaceOptionsRecipient::cSurfaceOptionsRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cSurfaceOptionsRecipient::~cSurfaceOptionsRecipient() = default;

void cSurfaceOptionsRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    ReceiveDirect(message, sender);
}

bool cSurfaceOptionsRecipient::SetNVValueForParam(ULONG, UWORD, UBYTE, UBYTE, const void*)
{
    return true;
}

void cSurfaceOptionsRecipient::NVUpdate(cBrioMessage&) {}
