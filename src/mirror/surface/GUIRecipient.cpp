/*
 * Hands parameter messages straight to Inform and drops the other types; as no state is kept,
 * writes report success, reads give 0 and no parameter counts as low data.
 */
#include "mirror/surface/GUIRecipient.h"

cGUIRecipient::cGUIRecipient(cNVData* nvData)
    : cBrioRecipient(nvData, kParams, kIndices)
{}

cGUIRecipient::~cGUIRecipient() = default;

const char* cGUIRecipient::GetName() const
{
    return "cGUIRecipient";
}

void cGUIRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType == Ov_MT_PARAM)
        Inform(message, sender);
}

bool cGUIRecipient::SetNVValueForParam(ULONG, UWORD, UBYTE, UBYTE, const void*)
{
    return true;
}

ULONG cGUIRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE, const void**) const
{
    return 0;
}

bool cGUIRecipient::IsLowDataParam(UBYTE) const
{
    return false;
}
