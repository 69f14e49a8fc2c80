#pragma once

#include "core/system/NVDataInterface.h"
#include "state/sockets/RoutingTypes.h"
#include "state/sockets/SocketMaps.h"
#include "state/sockets/SocketModels.h"

#include <QMutex>

#include <array>

// Knows which physical and virtual sockets exist on the console model, what each can
// do, where it sits on the audio devices, which are in use and what they are called.
//
// Locks: the map lock guards the maps and the port informations, the box-id lock the
// box id. Neither is recursive; an operation that needs both takes the map lock first.
// The socket models are built once in the constructor and read without a lock.
class cSocketMapperObject : public iSocketMapInterface
{
public:
    cSocketMapperObject();
    cSocketMapperObject(const cSocketMapperObject&) = delete;
    cSocketMapperObject& operator=(const cSocketMapperObject&) = delete;

    void SetBoxId(UBYTE boxId) override;
    UBYTE GetBoxId() const;

    // Rewrites every default map and forgets the port maps received so far.
    void InitDefaultMaps() override;

    // Callers of SourceMapElement and SinkMapElement hold this lock around the call and
    // every use of the answer.
    QMutex& MapLock() const { return mMapLock; }
    // The entry of a source map (types 1, 2, 3, 4, 17, 24) or a sink map (26-30, 43);
    // null for an index of 128 or more, and (logged) for another type.
    sSourceMap* SourceMapElement(eRoutingType type, UWORD index);
    sSinkMap* SinkMapElement(eRoutingType type, UWORD index);

    bool SourceIsValid(eRoutingType type, UWORD index) const;
    bool SocketIsValid(eRoutingType type, UWORD index) const;
    // Device and channel of a valid socket of types 1-4 or 26-30; the outputs are left
    // alone when the answer is false.
    bool GetSocketAddress(eRoutingType type, UWORD index, ULONG& device, ULONG& channel) const;

    bool SourceHasPhantom(eRoutingType type, UWORD index) const;
    bool SourceHasPad(eRoutingType type, UWORD index) const;
    bool SourceHasGain(eRoutingType type, UWORD index) const;
    bool SourceIsDigitalSocket(eRoutingType type, UWORD index) const;
    bool SourceIsUnpaired(eRoutingType type, UWORD index) const;

    static bool UsesSocketNames(eRoutingType type);
    static bool HasPreamps(eRoutingType type);

    // The local models of the current box id.
    const tSocketModel* SinkModelLocal() const;
    const tSocketModel* SourceModelLocal() const;
    // A copy of the element at a model position (not a socket number); the empty
    // element for an unknown type or a position beyond the model.
    sSocketModelElement SocketModelElement(eRoutingType type, UWORD index) const;
    // The position of a local source socket in SourceModelLocal.
    UBYTE SourceSocketReverseLookUp(eRoutingType type, UBYTE socket) const;
    UBYTE ModelIndexForSocket(eRoutingType type, UBYTE socket) const;
    const char* SourceSocketName(UBYTE socket, bool shortName) const;

    // A port's 4096-byte block: 128 source records, then 128 sink records. A shorter
    // block is logged and refused, and the maps stay as they were.
    bool SetTrunxPortMaps(const UBYTE* block, UWORD length, UBYTE portType, bool vkConnected);
    bool SetIOPortMaps(
        const UBYTE* block, UWORD length, bool cardPresent, UBYTE cardType, UBYTE portType, bool vkConnected);
    // The socket-map sync reply payload (both ports); any length but 8200 is logged and
    // refused.
    bool ApplySocketMapSyncReply(const UBYTE* payload, ULONG length);

    sSocketPortInfo TrunxPortInfo() const;
    sSocketPortInfo IOPortInfo() const;

    // Read consecutive wire records into the table, entry 0 first, never beyond length
    // bytes nor beyond 128 records.
    static void DeserialiseSourceMap(tSourceMapTable& map, const UBYTE* records, UWORD length);
    static void DeserialiseSinkMap(tSinkMapTable& map, const UBYTE* records, UWORD length);

private:
    enum eModel {
        MODEL_LOCAL_SINKS_TZS,
        MODEL_LOCAL_SINKS_TZM,
        MODEL_LOCAL_SINKS_TZL,
        MODEL_LOCAL_SINKS_ALL,
        MODEL_LOCAL_SOURCES_TZS,
        MODEL_LOCAL_SOURCES_TZM,
        MODEL_LOCAL_SOURCES_TZL,
        MODEL_VK_SINKS,
        MODEL_TRUNX_SINKS,
        MODEL_USB_SINKS,
        MODEL_IO_SINKS,
        MODEL_FX_INPUTS,
        MODEL_LOCAL_SOURCES_ALL,
        MODEL_TRUNX_SOURCES,
        MODEL_USB_SOURCES,
        MODEL_IO_SOURCES,
        MODEL_FX_OUTPUTS,
        MODEL_MONITOR_OUTPUTS,
        MODEL_COUNT
    };
    // Local maps and models come in three box id groups: 1 or 7, 2, and 3.
    static constexpr int kBoxGroups = 3;
    static int BoxGroup(UBYTE boxId);

    const sSourceMap* FindSource(eRoutingType type, UWORD index) const;
    const sSinkMap* FindSink(eRoutingType type, UWORD index) const;
    UBYTE SourceFlags(eRoutingType type, UWORD index) const; // takes the map lock
    bool SocketIsValidLocked(eRoutingType type, UWORD index) const;
    const tSocketModel* LocalSourceModelFor(UBYTE boxId) const;
    static UBYTE ReverseLookUp(UBYTE boxId, const tSocketModel& model, UBYTE socket);
    void BuildModels();
    static void UpdatePortInfo(sSocketPortInfo& info, const tSourceMapTable& sources, const tSinkMapTable& sinks,
        bool cardPresent, UBYTE cardType, UBYTE portType, bool vkConnected);

    mutable QMutex mMapLock;
    mutable QMutex mBoxIdLock;
    UBYTE mBoxId = 3;
    std::array<tSourceMapTable, kBoxGroups> mLocalSources {};
    std::array<tSinkMapTable, kBoxGroups> mLocalSinks {};
    tSourceMapTable mUsbSources {};
    tSourceMapTable mFxOutputs {}; // routing type 24
    tSourceMapTable mMonitorOutputs {}; // routing type 17
    tSinkMapTable mVkSinks {};
    tSinkMapTable mUsbSinks {};
    tSinkMapTable mFxInputs {}; // routing type 43
    std::array<tSocketModel, MODEL_COUNT> mModels;
    sSocketPortInfo mTrunxInfo;
    tSourceMapTable mTrunxSources {};
    tSinkMapTable mTrunxSinks {};
    sSocketPortInfo mIOInfo;
    tSourceMapTable mIOSources {};
    tSinkMapTable mIOSinks {};
};
