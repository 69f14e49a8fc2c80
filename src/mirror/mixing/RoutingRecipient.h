#pragma once

#include "mirror/BrioRecipient.h"
#include "state/sockets/RoutingTypes.h"

class cSocketMapperObject;

// One route change: the source and the sink it feeds. On the wire it is four bytes:
// source index (low byte), source type, sink index (low byte), sink type.
struct sRoutePair
{
    sNVRouting source;
    sNVRouting destination;

    // Sets both indexes and types from four payload bytes; the flags stay.
    void FromPayload(const UBYTE* p);
    void ToPayload(UBYTE* p) const;
    // Each value is a route reference read as one word (index | type << 16 | flags << 24).
    void FromULONG(ULONG sourceWord, ULONG destinationWord);
};

// Destination 11: every route of the mirrored state. Applies route requests from the
// console and from the routing drivers, tells drivers where a sink's route lives and
// whether a source may feed it, follows the port notes, and after a whole-state change
// clears every route whose source is gone or not allowed.
class cRoutingRecipient : public cBrioRecipient
{
public:
    enum eRouterParam : UBYTE {
        PARAM_ROUTER_ROUTE = 12,
        PARAM_ROUTER_ROUTE_REQUEST = 13,
        PARAM_ROUTER_SIGGEN_IN = 14,
        PARAM_ROUTER_MIX_OPTION = 15,
        PARAM_ROUTER_16 = 16,
        PARAM_ROUTER_17 = 17,
        PARAM_ROUTER_18 = 18,
        PARAM_ROUTER_TRUNX_PORT = 19,
        PARAM_ROUTER_IO_PORT = 20,
        PARAM_ROUTER_POLARITY = 21,
    };
    static constexpr std::size_t kParams = 22;
    static constexpr std::size_t kIndices = 256;
    // The Trunx option card type of the I/O port.
    static constexpr UBYTE kTrunxOptionCard = 40;
    // The sockets that a VK system takes over on a port.
    static constexpr UWORD kFirstVkSocket = 20;
    static constexpr UWORD kLastVkSocket = 60;

    // The mapper answers which sockets exist; it outlives the recipient.
    cRoutingRecipient(cNVData* nvData, cSocketMapperObject* mapper);
    ~cRoutingRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    const char* GetName() const override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void NVUpdate(cBrioMessage& message) override;
    bool IsLowDataParam(UBYTE param) const override;

    // Points *route at the route that feeds the sink (and *routeR at the right-hand
    // route of a linked input pair) and answers whether the source may feed it. The
    // caller passes both outputs as null.
    bool GetRoute(
        UBYTE dstIndex, UBYTE dstType, UBYTE srcIndex, UBYTE srcType, sNVRouting** route, sNVRouting** routeR);

    // Clears every route whose source no longer exists or is not allowed. The flag
    // (true after a show load) does not change the outcome.
    void UpdateAllRoutes(bool afterShowLoad);
    void UpdateMixExternalIn(UBYTE channel, bool clearInvalid);
    bool UpdateSinkChDAtten(
        sNVRouting** route, sNVRouting** routeR, UBYTE channel, eRoutingType srcType, UWORD srcIndex);
    bool UpdateSinkChInsertReturn(
        sNVRouting** route, sNVRouting** routeR, UBYTE channel, eRoutingType srcType, UWORD srcIndex);
    // Input-direct routes of output sockets follow the input stereo links; then the
    // full route check.
    void NormaliseInputDirectSinks();

    // Whether a source exists and may be routed at all.
    static bool IsRouteSourceValid(const cSocketMapperObject* mapper, UBYTE type, UWORD index);
    bool IsRouteSourceValid(UBYTE type, UWORD index) const;
    static bool IsChannelSourceSink(UBYTE type);
    static bool IsSocketOrInsertReturnSink(UBYTE type);

    bool VkOnTrunx() const { return mVkOnTrunx; }
    bool VkOnIOPort() const { return mVkOnIOPort; }

private:
    void RouteRequest(cBrioMessage& message, cBrioObject* sender);
    void PortNote(cBrioMessage& message, cBrioObject* sender, bool ioPort);
    void CheckTrunxSinkRoute(UWORD socket);
    void CheckIOSinkRoute(UWORD socket);
    void ClearUnlessValid(sNVRouting& route) const;
    static void NormaliseInputDirectRoute(sNVRouting& route);

    // valid(t, i) or valid(t, i + 1), the + 1 dropped for an unpaired source.
    bool PairedValid(UBYTE type, UWORD index) const;
    // A left-hand channel tap of a stereo channel may also take its right-hand tap.
    bool TapValid(UBYTE type, UWORD index) const;
    bool SideChainValid(UBYTE type, UWORD index) const;
    bool FxInputValid(UBYTE record, UBYTE type, UWORD index) const;
    // The FX send (0-6) whose mix-source number is the index; -1 when none has it.
    static int FxSendForMixSource(UWORD index);
    void CheckInputOrMixInsertReturn(UBYTE channel, sNVRouting& route) const;
    void CheckSideChain(sNVRouting& route) const;
    void CheckFxInputs();
    void CheckOutputRoutes();

    // The output route of a port socket, through the VK table while it is remapped.
    sNVRouting* TrunxSinkRoute(UWORD socket);
    sNVRouting* IOSinkRoute(UWORD socket);
    // The output route table of a sink type 26-30 and its size; null for other types.
    sNVRouting* SinkTable(UBYTE type, std::size_t& size);
    const sNVRouting* SinkTable(UBYTE type, std::size_t& size) const;
    static bool IsVkSocket(UWORD socket) { return socket >= kFirstVkSocket && socket <= kLastVkSocket; }

    cSocketMapperObject* mMapper;
    bool mVkOnTrunx = false;
    bool mVkOnIOPort = false;
};
