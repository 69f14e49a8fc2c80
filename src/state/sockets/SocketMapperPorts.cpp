/*
 * Unpacks the port blocks into the Trunx and I/O tables and derives each port's summary from them.
 * A sync reply is checked as a whole, split into its two blocks and passed through the same
 * setters that take a single port's block. Each setter checks the size first, then fills both
 * tables and the summary under one hold of the map lock, so a reader never meets a summary that
 * belongs to other tables.
 */
#include "state/sockets/SocketMapper.h"

#include "core/Logger.h"
#include "state/sockets/PortNames.h"

#include <QMutexLocker>

namespace {

// Reads whole records only: never past length bytes, never past the table.
template <typename tTable, typename tRead>
void DeserialiseRecords(
    tTable& map, const UBYTE* records, UWORD length, std::size_t recordSize, tRead read, const char* function)
{
    if (!records)
        return;
    std::size_t consumed = 0;
    for (std::size_t n = 0; consumed < length; ++n, consumed += recordSize) {
        // Exactly 128 records end the loop without a message, because consumed then equals length.
        // One byte more, 2561 for sources, gets here with n at 128.
        if (n == map.size()) {
            BRIO_LOG_ERROR("%s pBuf too large: %d bytes", function, int(length));
            return;
        }
        // Records read before this point stay in the table: 50 bytes of source records fill
        // entries 0 and 1, and the last 10 bytes are only logged.
        if (consumed + recordSize > length) {
            BRIO_LOG_ERROR("%s pBuf ends inside a record: %d bytes", function, int(length));
            return;
        }
        read(records + consumed, map[n]);
    }
}

bool BlockFits(const UBYTE* block, UWORD length, const char* function)
{
    // A longer block passes as well; the setters read fixed sizes from its start and ignore the
    // rest.
    if (block && length >= kPortMapBlockSize)
        return true;
    BRIO_LOG_ERROR("%s Port block too short: %d bytes", function, block ? int(length) : 0);
    return false;
}

} // namespace

void cSocketMapperObject::DeserialiseSourceMap(tSourceMapTable& map, const UBYTE* records, UWORD length)
{
    DeserialiseRecords(map, records, length, kSourceMapRecordSize, DeserialiseSourceMapRecord, "DeserialiseSourceMap");
}

void cSocketMapperObject::DeserialiseSinkMap(tSinkMapTable& map, const UBYTE* records, UWORD length)
{
    DeserialiseRecords(map, records, length, kSinkMapRecordSize, DeserialiseSinkMapRecord, "DeserialiseSinkMap");
}

// Takes no lock itself, so the caller must hold the map lock, and it must run after both tables
// are filled because the in-use bits come from them.
void cSocketMapperObject::UpdatePortInfo(sSocketPortInfo& info, const tSourceMapTable& sources,
    const tSinkMapTable& sinks, bool cardPresent, UBYTE cardType, UBYTE portType, bool vkConnected)
{
    info.cardPresent = cardPresent ? 1 : 0;
    info.cardType = cardType;
    info.portType = portType;
    info.vkConnected = vkConnected ? 1 : 0;
    // A linked device decides the name even when a card is present; the card's name is used only
    // while the port type is 0.
    if (portType != 0)
        info.name = PortTypeName(portType);
    else if (cardPresent)
        info.name = OptionCardName(cardType);
    else
        info.name = "Not Connected";
    // The loop only sets bits, so those of the previous block must be cleared first. Entry 37
    // becomes bit 5 of word 1.
    info.sourceInUse.fill(0);
    info.sinkInUse.fill(0);
    for (std::size_t n = 0; n < kSocketMapEntries; ++n) {
        if (sources[n].flags & SOURCE_MAP_IN_USE)
            info.sourceInUse[n / 32] |= ULONG(1) << (n % 32);
        if (sinks[n].flags & SINK_MAP_IN_USE)
            info.sinkInUse[n / 32] |= ULONG(1) << (n % 32);
    }
}

bool cSocketMapperObject::SetTrunxPortMaps(const UBYTE* block, UWORD length, UBYTE portType, bool vkConnected)
{
    if (!BlockFits(block, length, "SetTrunxPortMaps"))
        return false;
    QMutexLocker lock(&mMapLock);
    DeserialiseSourceMap(mTrunxSources, block, kSourceMapBlockSize);
    DeserialiseSinkMap(mTrunxSinks, block + kSourceMapBlockSize, kSinkMapBlockSize);
    // The Trunx port has no option card, so its name comes from the port type alone.
    UpdatePortInfo(mTrunxInfo, mTrunxSources, mTrunxSinks, false, 0, portType, vkConnected);
    return true;
}

bool cSocketMapperObject::SetIOPortMaps(
    const UBYTE* block, UWORD length, bool cardPresent, UBYTE cardType, UBYTE portType, bool vkConnected)
{
    if (!BlockFits(block, length, "SetIOPortMaps"))
        return false;
    QMutexLocker lock(&mMapLock);
    DeserialiseSourceMap(mIOSources, block, kSourceMapBlockSize);
    DeserialiseSinkMap(mIOSinks, block + kSourceMapBlockSize, kSinkMapBlockSize);
    UpdatePortInfo(mIOInfo, mIOSources, mIOSinks, cardPresent, cardType, portType, vkConnected);
    return true;
}

bool cSocketMapperObject::ApplySocketMapSyncReply(const UBYTE* payload, ULONG length)
{
    // The exact length makes every fixed offset below valid, the last block ending at byte 8200.
    if (!payload || length != kSocketMapSyncReplySize) {
        BRIO_LOG_ERROR("%s Wrong length: %u bytes", "ApplySocketMapSyncReply", payload ? unsigned(length) : 0u);
        return false;
    }
    // Both results can be ignored, since each block is non-null and has exactly the size the
    // setter asks for. The lock is released between the two calls, so the ports change one after
    // the other.
    SetTrunxPortMaps(
        payload + kSyncTrunxBlock, kPortMapBlockSize, payload[kSyncTrunxPortType], payload[kSyncTrunxVkFlag] != 0);
    SetIOPortMaps(payload + kSyncIOBlock, kPortMapBlockSize, payload[kSyncIOCardPresent] != 0, payload[kSyncIOCardType],
        payload[kSyncIOPortType], payload[kSyncIOVkFlag] != 0);
    return true;
}

sSocketPortInfo cSocketMapperObject::TrunxPortInfo() const
{
    QMutexLocker lock(&mMapLock);
    // The copy is made before the lock is released, so the caller can use it without holding the
    // map lock.
    return mTrunxInfo;
}

sSocketPortInfo cSocketMapperObject::IOPortInfo() const
{
    QMutexLocker lock(&mMapLock);
    return mIOInfo;
}
