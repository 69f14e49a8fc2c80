/*
 * Turns port messages into new socket maps and has the output routes checked against them. The
 * shared entry point tests type, parameter and length, lets the subclass hand header bytes and
 * block to the mapper, forwards the message to the routing recipient and informs subscribers last.
 * A step that fails ends the sequence, so no note goes out for maps that were not stored. The two
 * subclasses differ in how they read the header bytes and in the router note they use.
 */
#include "mirror/mixing/PortCardRecipients.h"

#include "core/Logger.h"
#include "state/sockets/PortNames.h"
#include "state/sockets/SocketMapper.h"

namespace {

constexpr UBYTE kTrunxPortNote = 19; // DEST_ROUTER parameters
constexpr UBYTE kIOPortNote = 20;

// The mapper reads exactly one block; a longer message carries nothing more for it.
constexpr UWORD kBlockLength = UWORD(kPortMapBlockSize);

} // namespace

cPortCardRecipient::cPortCardRecipient(
    cNVData* nvData, std::size_t params, cSocketMapperObject* mapper, const char* className, UBYTE routerNote)
    : cBrioRecipient(nvData, params, 256)
    , mMapper(mapper)
    , mClassName(className)
{
    // ForwardMessage in EntrypointMessage depends on this entry: parameter 12 goes on to the
    // router as note 19 for the Trunx port or 20 for the I/O port.
    AddForwardTarget(PARAM_PORT_MAPS, DEST_ROUTER, routerNote);
}

cPortCardRecipient::~cPortCardRecipient() = default;

void cPortCardRecipient::InitDefaults() {}

void cPortCardRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return;
    if (message.GetLength() < kParamMessageLength) {
        BRIO_LOG_ERROR("%s::%s Unexpected Length:%u", mClassName, "EntrypointMessage", message.GetLength());
        return;
    }
    if (message[PARAM_BYTE_PARAM] != PARAM_PORT_MAPS) {
        BRIO_LOG_ERROR("%s Unhandled Param:%d", "EntrypointMessage", int(message[PARAM_BYTE_PARAM]));
        return;
    }
    // Without a whole block the maps stay as they were, and so do the routes.
    if (message.GetLength() < kPortMessageLength) {
        BRIO_LOG_ERROR("%s::%s Port message of %u bytes, %u needed: dropped", mClassName, "EntrypointMessage",
            message.GetLength(), kPortMessageLength);
        return;
    }
    // At least 4103 bytes (7 + 4096) are present here. StorePortMaps relies on that, as it passes
    // on a full block without a length test of its own.
    if (!mMapper || !StorePortMaps(*mMapper, message))
        return;
    // Maps first: the routing recipient checks the port's routes against them.
    ForwardMessage(PARAM_PORT_MAPS, message, sender);
    Inform(message, sender);
}

// Maps come in by message alone; setting a value directly is refused.
bool cPortCardRecipient::SetNVValueForParam(ULONG, UWORD, UBYTE, UBYTE param, const void*)
{
    BRIO_LOG_ERROR("%s %s Unhandled Param:%d", mClassName, "SetNVValueForParam", int(param));
    return false;
}

ULONG cPortCardRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE, const void**) const
{
    return 0;
}

cOmniPortManagerRecipient::cOmniPortManagerRecipient(cNVData* nvData, cSocketMapperObject* mapper)
    : cPortCardRecipient(nvData, kParams, mapper, "cOmniPortManagerRecipient", kTrunxPortNote)
{}

cOmniPortManagerRecipient::~cOmniPortManagerRecipient() = default;

const char* cOmniPortManagerRecipient::PortTypeName(UWORD portType)
{
    // The leading :: picks the global function; without it this member would call itself without
    // end.
    return ::PortTypeName(portType);
}

bool cOmniPortManagerRecipient::StorePortMaps(cSocketMapperObject& mapper, const cBrioMessage& message)
{
    // Byte 4 is the one the routing recipient reads as its VK-on-Trunx flag, so both sides must
    // treat it as zero or nonzero.
    return mapper.SetTrunxPortMaps(message.GetData() + kBlockOffset, kBlockLength, message[3], message[4] != 0);
}

cPortBPlusRecipient::cPortBPlusRecipient(cNVData* nvData, cSocketMapperObject* mapper)
    : cPortCardRecipient(nvData, kParams, mapper, "cPortBPlusRecipient", kIOPortNote)
{}

cPortBPlusRecipient::~cPortBPlusRecipient() = default;

const char* cPortBPlusRecipient::OptionCardName(UWORD cardType)
{
    return ::OptionCardName(cardType);
}

bool cPortBPlusRecipient::StorePortMaps(cSocketMapperObject& mapper, const cBrioMessage& message)
{
    return mapper.SetIOPortMaps(
        message.GetData() + kBlockOffset, kBlockLength, message[3] != 0, message[4], message[5], message[6] != 0);
}
