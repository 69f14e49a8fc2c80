#pragma once

#include "mirror/BrioRecipient.h"
#include "state/sockets/RoutingTypes.h"

class cSocketMapperObject;
struct sNVChannel;
struct sNVData;

// Destination 16: a channel's insert, its in switch, setting and value, and its three
// routes (send left, send right, return) held in the channel's routing references.
// Without a console it rewrites the routes and preamps the console would rewrite.
class cInsertRecipient : public cBrioRecipient
{
public:
    enum eInsertParam : UBYTE {
        PARAM_INSERT_IN = 12,
        PARAM_INSERT_ROUTES = 13,
        PARAM_INSERT_REMOVE_SEND = 14,
    };
    static constexpr std::size_t kParams = 15;
    static constexpr std::size_t kIndices = 256;
    // The routes message: channel at 3, sends and return from 7, the insert from 19.
    static constexpr ULONG kRoutesMessageLength = 22;

    // The mapper tells which return sockets have a preamp gain; it outlives the recipient.
    cInsertRecipient(cNVData* nvData, cSocketMapperObject* mapper);
    ~cInsertRecipient() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    const char* GetName() const override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void NVUpdate(cBrioMessage& message) override;

    // Send and return are routing types; 0 is unassigned.
    static bool IsInsertBroken(UBYTE send, UBYTE ret);
    static bool IsStereoInsertBroken(UBYTE sendLeft, UBYTE sendRight, UBYTE ret);
    static bool IsInsertAssigned(UBYTE send, UBYTE ret);
    static bool IsStereoInsertAssigned(UBYTE sendLeft, UBYTE sendRight, UBYTE ret);
    // False for a channel whose type has no insert (or a channel past the state).
    static bool IsChannelInsertAssigned(const sNVData& state, UBYTE channel);
    bool IsChannelInsertAssigned(UBYTE channel) const;

    // The source (index | type << 16) that feeds a sink given as index | type << 16;
    // 0 for a sink type without a source table or an index past it.
    static ULONG GetSinkSource(const sNVData& state, ULONG sink);
    ULONG GetSinkSource(ULONG sink) const;

private:
    void ApplyRoutes(cBrioMessage& message);
    void RemoveSend(cBrioMessage& message, cBrioObject* sender);
    void SetInsertSends(UBYTE channel, const sNVRouting& left, const sNVRouting& right);
    void SetInsertReturn(UBYTE channel, const sNVRouting& ret);
    void ResetPreamp(const sNVRouting& socket);
    void ValidateInserts();
    static bool HasInsertRoute(const sNVChannel& record, bool stereo);
    static void ResetInsert(sNVChannel& record);
    // Offline only: a route request (12 clear, 13 set) handed to the routing recipient.
    static void SendRoute(UBYTE param, const sNVRouting& source, const sNVRouting& sink, bool throughDispatcher);
    static void ClearSink(const sNVRouting& sink) { SendRoute(12, sNVRouting {}, sink, false); }

    cSocketMapperObject* mMapper;
};
