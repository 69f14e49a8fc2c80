/*
 * Applies the SRC-bypass switch to both sockets of a digital source pair and reports it per
 * socket. EntrypointMessage takes the routing type from mix and the socket from channel, asks the
 * mapper whether that source exists and is digital, and only then changes the live state and
 * informs listeners. Messages that fail a check are dropped silently.
 */
#include "mirror/mixing/DigitalSocketRecipient.h"

#include "state/live/LiveState.h"
#include "state/sockets/SocketMapper.h"

cDigitalSocketRecipient::cDigitalSocketRecipient(cNVData* nvData, cSocketMapperObject* mapper)
    : cBrioRecipient(nvData, kParams, kIndices)
    , mMapper(mapper)
{}

cDigitalSocketRecipient::~cDigitalSocketRecipient() = default;

void cDigitalSocketRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return;
    sParamChMixVal decoded;
    if (!DeserialiseParamChMixVal(decoded, message) || decoded.param != PARAM_DIGITALSOCKET_SRC_BYPASS)
        return;
    sNVData* state = State();
    const auto type = eRoutingType(decoded.mix);
    // Clearing bit 0 gives the even socket of the pair: channel 7 becomes 6, and sockets 6 and 7
    // are both set.
    const UWORD left = decoded.channel & ~1u;
    if (!state || !mMapper || !mMapper->SourceIsValid(type, left) || !mMapper->SourceIsDigitalSocket(type, left))
        return;
    UBYTE* leftSetting = state->SourceSocketSetting(type, left);
    UBYTE* rightSetting = state->SourceSocketSetting(type, left + 1);
    // Both bytes must exist before either is written, otherwise the pair could end up with
    // different values.
    if (!leftSetting || !rightSetting)
        return;
    // Any non-zero value counts as on; only bit 0 is replaced, so the other seven bits of each
    // setting byte survive.
    const UBYTE bypass = decoded.value != 0 ? 1 : 0;
    *leftSetting = UBYTE((*leftSetting & ~1u) | bypass);
    *rightSetting = UBYTE((*rightSetting & ~1u) | bypass);
    Inform(message, sender);
}

ULONG cDigitalSocketRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void**) const
{
    const sNVData* state = State();
    if (param != PARAM_DIGITALSOCKET_SRC_BYPASS || !state || channel >= kNVSocketSettings)
        return 0;
    // The setting bytes of a type other than 2 and 4 do not exist.
    const UBYTE* setting = const_cast<sNVData*>(state)->SourceSocketSetting(eRoutingType(mix), channel);
    return setting ? (*setting & 1u) : 0;
}

void cDigitalSocketRecipient::NVUpdate(cBrioMessage&) {}

bool cDigitalSocketRecipient::IsLowDataParam(UBYTE param) const
{
    return param != PARAM_DIGITALSOCKET_SRC_BYPASS;
}
