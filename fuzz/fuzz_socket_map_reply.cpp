// The socket-map reply: any payload through the sync-reply reader, the port-map
// block readers and the map-record readers, then every question the rest of the
// program asks of the maps. Input: [mode][payload]; mode bits 0-2 choose the reader,
// bit 3 sets the console model (box id) from bits 4-5 first. Only the first 8,200
// payload bytes (a whole sync reply, the largest block any reader takes) are read.
#include "FuzzSupport.h"

#include "state/sockets/SocketMapper.h"
#include "state/sockets/SocketMaps.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace {

cSocketMapperObject* gMapper = nullptr;

bool SameInfo(const sSocketPortInfo& a, const sSocketPortInfo& b)
{
    return a.cardPresent == b.cardPresent && a.cardType == b.cardType && a.portType == b.portType
        && a.vkConnected == b.vkConnected && a.sourceInUse == b.sourceInUse && a.sinkInUse == b.sinkInUse;
}

// The kinds of socket whose maps the port-map readers write, and those that follow
// the console model alone.
constexpr eRoutingType kPortMapTypes[] = {ROUTING_TYPE_SOURCE_TRUNX, ROUTING_TYPE_SOURCE_IOPORT, ROUTING_TYPE_SINK_VK,
    ROUTING_TYPE_SINK_TRUNX, ROUTING_TYPE_SINK_IOPORT};
constexpr eRoutingType kModelTypes[] = {ROUTING_TYPE_SOURCE_LOCAL, ROUTING_TYPE_SOURCE_USB, ROUTING_TYPE_SOURCE_PAFL_L,
    ROUTING_TYPE_SOURCE_FXINSERT_L, ROUTING_TYPE_SINK_LOCAL, ROUTING_TYPE_SINK_USB};

// Every question about every socket of the kinds; the model's own kinds only when the
// input set the model (otherwise their answers are those of an earlier input).
void AskEverything(bool modelSet)
{
    std::vector<eRoutingType> types(std::begin(kPortMapTypes), std::end(kPortMapTypes));
    if (modelSet)
        types.insert(types.end(), std::begin(kModelTypes), std::end(kModelTypes));
    unsigned sum = 0;
    for (const eRoutingType type : types) {
        for (UWORD index = 0; index < kSocketMapEntries + 2; ++index) {
            ULONG device = 0;
            ULONG channel = 0;
            sum += gMapper->SourceIsValid(type, index) + gMapper->SocketIsValid(type, index);
            sum += gMapper->GetSocketAddress(type, index, device, channel) ? device + channel : 0;
            sum += gMapper->SourceHasPhantom(type, index) + gMapper->SourceHasPad(type, index)
                + gMapper->SourceHasGain(type, index) + gMapper->SourceIsDigitalSocket(type, index)
                + gMapper->SourceIsUnpaired(type, index);
        }
    }
    for (unsigned socket = 0; socket < 256; socket += 7) {
        if (const char* name = gMapper->SourceSocketName(UBYTE(socket), socket & 1))
            sum += unsigned(std::strlen(name));
    }
    sum += unsigned(std::strlen(gMapper->TrunxPortInfo().name) + std::strlen(gMapper->IOPortInfo().name));
    (void)sum;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    gMapper = new cSocketMapperObject;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const UBYTE mode = data[0];
    const UBYTE* payload = data + 1;
    const std::size_t length = size - 1;
    const UWORD wordLength = length > 0xFFFF ? 0xFFFF : UWORD(length);

    gMapper->InitDefaultMaps();
    if (mode & 8)
        gMapper->SetBoxId(UBYTE(1 + ((mode >> 4) & 3)));

    const sSocketPortInfo trunxBefore = gMapper->TrunxPortInfo();
    const sSocketPortInfo ioBefore = gMapper->IOPortInfo();
    switch (mode & 7) {
    case 0:
    case 1:
        if (!gMapper->ApplySocketMapSyncReply(payload, ULONG(length))) {
            FUZZ_CHECK(SameInfo(trunxBefore, gMapper->TrunxPortInfo()));
            FUZZ_CHECK(SameInfo(ioBefore, gMapper->IOPortInfo()));
        }
        break;
    case 2:
        if (!gMapper->SetTrunxPortMaps(payload, wordLength, length ? payload[0] : UBYTE(0), mode & 0x40))
            FUZZ_CHECK(SameInfo(trunxBefore, gMapper->TrunxPortInfo()));
        break;
    case 3:
        if (!gMapper->SetIOPortMaps(payload, wordLength, mode & 0x40, UBYTE(length), UBYTE(mode >> 4), mode & 0x80))
            FUZZ_CHECK(SameInfo(ioBefore, gMapper->IOPortInfo()));
        break;
    case 4:
    case 5: {
        auto map = std::make_unique<tSourceMapTable>();
        cSocketMapperObject::DeserialiseSourceMap(*map, payload, wordLength);
        // The record readers fill a table of their own: the mapper holds the default
        // maps of the model, which every input of the other modes asks about as well.
        return 0;
    }
    default: {
        auto map = std::make_unique<tSinkMapTable>();
        cSocketMapperObject::DeserialiseSinkMap(*map, payload, wordLength);
        return 0;
    }
    }
    AskEverything(mode & 8);
    return 0;
}
