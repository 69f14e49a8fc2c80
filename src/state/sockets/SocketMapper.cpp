/*
 * Holds the socket tables and answers questions about a socket: whether it is valid, which device
 * and channel it sits on, and which preamp features it has. The constructor fills the tables with
 * defaults, keeping one pair of local tables per box group, and lookups choose the pair from the
 * current box id. Queries go through FindSource or FindSink, which do not take mMapLock
 * themselves. The box id has its own lock, which is taken inside the map lock when a local socket
 * is looked up.
 */
#include "state/sockets/SocketMapper.h"

#include "core/protocol/BoxInfo.h"
#include "core/Logger.h"
#include "state/sockets/DefaultSocketMaps.h"

#include <QMutexLocker>

namespace {

// How many sockets of a source type can exist; 0 for a type without a source map.
UWORD SourceCount(eRoutingType type)
{
    switch (type) {
    // Sockets 0-58, the last being the talkback input at 58.
    case ROUTING_TYPE_SOURCE_LOCAL: return 59;
    case ROUTING_TYPE_SOURCE_TRUNX:
    case ROUTING_TYPE_SOURCE_IOPORT: return 128;
    case ROUTING_TYPE_SOURCE_USB: return 48;
    // Only the left type stands for the monitor and FX output maps; the right types fall through
    // to 0.
    case ROUTING_TYPE_SOURCE_PAFL_L:
    case ROUTING_TYPE_SOURCE_FXINSERT_L: return 16;
    default: return 0;
    }
}

bool IsPreampType(eRoutingType type)
{
    return type == ROUTING_TYPE_SOURCE_LOCAL || type == ROUTING_TYPE_SOURCE_TRUNX || type == ROUTING_TYPE_SOURCE_IOPORT;
}

bool IsSocketSourceType(eRoutingType type)
{
    return type >= ROUTING_TYPE_SOURCE_LOCAL && type <= ROUTING_TYPE_SOURCE_IOPORT;
}

bool IsSinkMapType(eRoutingType type)
{
    return (type >= ROUTING_TYPE_SINK_LOCAL && type <= ROUTING_TYPE_SINK_IOPORT)
        || type == ROUTING_TYPE_SINK_FX_INPUT_L;
}

} // namespace

cSocketMapperObject::cSocketMapperObject()
{
    InitDefaultMaps();
    BuildModels();
}

void cSocketMapperObject::SetBoxId(UBYTE boxId)
{
    // Lookups take this lock while holding mMapLock, so code holding it must not then wait for
    // mMapLock, or the two could deadlock.
    QMutexLocker lock(&mBoxIdLock);
    mBoxId = boxId;
}

UBYTE cSocketMapperObject::GetBoxId() const
{
    QMutexLocker lock(&mBoxIdLock);
    return mBoxId;
}

// The result indexes the local tables. Unknown box ids share the TZ-L group, in line with the
// default writers.
int cSocketMapperObject::BoxGroup(UBYTE boxId)
{
    switch (boxId) {
    case BOX_ID_TZS:
    case BOX_ID_TZX: return 0;
    case BOX_ID_TZM: return 1;
    default: return 2;
    }
}

void cSocketMapperObject::InitDefaultMaps()
{
    // The order must agree with BoxGroup, since entry n supplies the defaults for group n. TZ-X
    // needs no entry because it shares group 0 with TZ-S.
    static constexpr UBYTE kGroupBoxIds[kBoxGroups] = {BOX_ID_TZS, BOX_ID_TZM, BOX_ID_TZL};

    QMutexLocker lock(&mMapLock);
    mTrunxInfo = sSocketPortInfo {};
    mIOInfo = sSocketPortInfo {};
    // The default writers leave entries outside their ranges alone, so the port tables are cleared
    // first to keep nothing from earlier contents.
    mTrunxSources.fill(sSourceMap {});
    mTrunxSinks.fill(sSinkMap {});
    mIOSources.fill(sSourceMap {});
    mIOSinks.fill(sSinkMap {});

    for (int group = 0; group < kBoxGroups; ++group) {
        WriteDefaultLocalSourceMap(mLocalSources[group], kGroupBoxIds[group]);
        WriteDefaultLocalSinkMap(mLocalSinks[group], kGroupBoxIds[group]);
    }
    WriteDefaultUsbSourceMap(mUsbSources);
    WriteDefaultFxOutputMap(mFxOutputs);
    WriteDefaultMonitorOutputMap(mMonitorOutputs);
    WriteDefaultTrunxSourceMap(mTrunxSources);
    WriteDefaultIOSourceMap(mIOSources);
    WriteDefaultVkSinkMap(mVkSinks);
    WriteDefaultUsbSinkMap(mUsbSinks);
    WriteDefaultFxInputMap(mFxInputs);
    WriteDefaultTrunxSinkMap(mTrunxSinks);
    WriteDefaultIOSinkMap(mIOSinks);
}

// The caller must hold mMapLock for as long as it uses the returned pointer. Null means a type
// without a source map, which is logged, or an index past the table, which is not.
const sSourceMap* cSocketMapperObject::FindSource(eRoutingType type, UWORD index) const
{
    const tSourceMapTable* map = nullptr;
    switch (type) {
    // The group is worked out on each lookup, so a new box id takes effect at once without
    // refilling any table.
    case ROUTING_TYPE_SOURCE_LOCAL: map = &mLocalSources[BoxGroup(GetBoxId())]; break;
    case ROUTING_TYPE_SOURCE_TRUNX: map = &mTrunxSources; break;
    case ROUTING_TYPE_SOURCE_USB: map = &mUsbSources; break;
    case ROUTING_TYPE_SOURCE_IOPORT: map = &mIOSources; break;
    case ROUTING_TYPE_SOURCE_PAFL_L: map = &mMonitorOutputs; break;
    case ROUTING_TYPE_SOURCE_FXINSERT_L: map = &mFxOutputs; break;
    default: BRIO_LOG_ERROR("%s Type:%u Unhandled in switch ", "SourceMapElement", unsigned(type)); return nullptr;
    }
    // This guards the table bounds only. The limit on how many sockets a type has comes from
    // SourceCount, which the validity checks apply.
    return index < map->size() ? &(*map)[index] : nullptr;
}

const sSinkMap* cSocketMapperObject::FindSink(eRoutingType type, UWORD index) const
{
    const tSinkMapTable* map = nullptr;
    switch (type) {
    case ROUTING_TYPE_SINK_LOCAL: map = &mLocalSinks[BoxGroup(GetBoxId())]; break;
    case ROUTING_TYPE_SINK_VK: map = &mVkSinks; break;
    case ROUTING_TYPE_SINK_TRUNX: map = &mTrunxSinks; break;
    case ROUTING_TYPE_SINK_USB: map = &mUsbSinks; break;
    case ROUTING_TYPE_SINK_IOPORT: map = &mIOSinks; break;
    case ROUTING_TYPE_SINK_FX_INPUT_L: map = &mFxInputs; break;
    default: BRIO_LOG_ERROR("%s Type:%u Unhandled in switch ", "SinkMapElement", unsigned(type)); return nullptr;
    }
    return index < map->size() ? &(*map)[index] : nullptr;
}

sSourceMap* cSocketMapperObject::SourceMapElement(eRoutingType type, UWORD index)
{
    // The cast removes the const added by the shared lookup. No lock is taken here, so a caller
    // that reads or writes the entry has to hold mMapLock itself.
    return const_cast<sSourceMap*>(FindSource(type, index));
}

sSinkMap* cSocketMapperObject::SinkMapElement(eRoutingType type, UWORD index)
{
    return const_cast<sSinkMap*>(FindSink(type, index));
}

// Takes mMapLock, so code already holding it should use FindSource directly. A missing entry gives
// 0, which reads as a socket with no features.
UBYTE cSocketMapperObject::SourceFlags(eRoutingType type, UWORD index) const
{
    QMutexLocker lock(&mMapLock);
    const sSourceMap* entry = FindSource(type, index);
    return entry ? entry->flags : 0;
}

bool cSocketMapperObject::SourceIsValid(eRoutingType type, UWORD index) const
{
    // Checking the count first also rejects types without a source map, whose count is 0, before
    // FindSource would log them. USB socket 48 is refused here because its sockets are 0-47.
    if (index >= SourceCount(type))
        return false;
    return SourceFlags(type, index) & SOURCE_MAP_VALID;
}

// Expects mMapLock to be held, which lets GetSocketAddress check and read under one lock.
bool cSocketMapperObject::SocketIsValidLocked(eRoutingType type, UWORD index) const
{
    if (type == ROUTING_TYPE_UNASSIGNED)
        return false;
    if (IsSocketSourceType(type) || type == ROUTING_TYPE_SOURCE_FXINSERT_L) {
        if (index >= SourceCount(type))
            return false;
        const sSourceMap* entry = FindSource(type, index);
        return entry && (entry->flags & SOURCE_MAP_VALID);
    }
    // Sinks have no count table, so the table bounds and the valid flag decide. Local sink 42 is
    // in range but false by default, as its flags are 0.
    if (IsSinkMapType(type)) {
        const sSinkMap* entry = FindSink(type, index);
        return entry && (entry->flags & SINK_MAP_VALID);
    }
    BRIO_LOG_ERROR("%s Type:%u Unhandled in switch ", "SocketIsValid", unsigned(type));
    return false;
}

bool cSocketMapperObject::SocketIsValid(eRoutingType type, UWORD index) const
{
    QMutexLocker lock(&mMapLock);
    return SocketIsValidLocked(type, index);
}

bool cSocketMapperObject::GetSocketAddress(eRoutingType type, UWORD index, ULONG& device, ULONG& channel) const
{
    const bool source = IsSocketSourceType(type);
    // FX types are turned away here even though SocketIsValid accepts them. On any false return,
    // device and channel keep the caller's values.
    if (!source && !(type >= ROUTING_TYPE_SINK_LOCAL && type <= ROUTING_TYPE_SINK_IOPORT))
        return false;
    // One lock spans the check and the read, so the entry cannot change in between under another
    // holder of the lock.
    QMutexLocker lock(&mMapLock);
    if (!SocketIsValidLocked(type, index))
        return false;
    if (source) {
        // No null check is needed, since the validity check has just found this entry. With the
        // default maps, local source 0 gives device 15, channel 7.
        const sSourceMap* entry = FindSource(type, index);
        device = entry->device;
        channel = entry->channel;
    } else {
        const sSinkMap* entry = FindSink(type, index);
        device = entry->device;
        channel = entry->channel;
    }
    return true;
}

bool cSocketMapperObject::SourceHasPhantom(eRoutingType type, UWORD index) const
{
    // Types without preamps, USB among them, stop at the first test and never reach the map or its
    // error log.
    return IsPreampType(type) && (SourceFlags(type, index) & SOURCE_MAP_PHANTOM);
}

bool cSocketMapperObject::SourceHasPad(eRoutingType type, UWORD index) const
{
    return IsPreampType(type) && (SourceFlags(type, index) & SOURCE_MAP_PAD);
}

bool cSocketMapperObject::SourceHasGain(eRoutingType type, UWORD index) const
{
    return IsPreampType(type) && (SourceFlags(type, index) & SOURCE_MAP_GAIN);
}

bool cSocketMapperObject::SourceIsDigitalSocket(eRoutingType type, UWORD index) const
{
    // Local sockets are left out on purpose of the test: their default entries carry the digital
    // bit too, but this answer is about the two ports.
    const bool portType = type == ROUTING_TYPE_SOURCE_TRUNX || type == ROUTING_TYPE_SOURCE_IOPORT;
    return portType && (SourceFlags(type, index) & SOURCE_MAP_DIGITAL);
}

bool cSocketMapperObject::SourceIsUnpaired(eRoutingType type, UWORD index) const
{
    // Pairing applies only to the four socket source types, so everything else counts as unpaired.
    if (!IsSocketSourceType(type))
        return true;
    return SourceFlags(type, index) & SOURCE_MAP_UNPAIRED;
}

bool cSocketMapperObject::UsesSocketNames(eRoutingType type)
{
    // Adds the left FX insert type to the four socket source types; the right one is not included.
    return IsSocketSourceType(type) || type == ROUTING_TYPE_SOURCE_FXINSERT_L;
}

bool cSocketMapperObject::HasPreamps(eRoutingType type)
{
    return IsPreampType(type);
}
