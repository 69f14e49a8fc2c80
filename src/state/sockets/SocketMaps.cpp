/*
 * Converts map entries to and from their wire records and produces default wire data. The default
 * fillers go through the same serialisers as real entries, so the record layout is written down in
 * one pair of functions per map kind. None of these functions checks its buffer; the caller
 * provides room for the whole record or block.
 */
#include "state/sockets/SocketMaps.h"

#include <cstring>

namespace {

// Works byte by byte, so neither the host's byte order nor the alignment of the buffer matters:
// 0x12345678 is stored as 78 56 34 12.
void PutULONG(UBYTE* out, ULONG value)
{
    out[0] = UBYTE(value);
    out[1] = UBYTE(value >> 8);
    out[2] = UBYTE(value >> 16);
    out[3] = UBYTE(value >> 24);
}

ULONG GetULONG(const UBYTE* in)
{
    // Each byte is widened before its shift; otherwise a top byte of 0x80 or more would be shifted
    // into the sign bit of an int.
    return ULONG(in[0]) | (ULONG(in[1]) << 8) | (ULONG(in[2]) << 16) | (ULONG(in[3]) << 24);
}

void FillDefaultPortBlock(UBYTE* block)
{
    FillDefaultSourceMapRecords(block, kSourceMapBlockSize);
    FillDefaultSinkMapRecords(block + kSourceMapBlockSize, kSinkMapBlockSize);
}

} // namespace

void SerialiseSourceMapRecord(const sSourceMap& entry, UBYTE* record)
{
    std::memset(record, 0, kSourceMapRecordSize);
    record[0] = entry.flags;
    // Only the low eight bits of attrA and device fit the record: a device of 300 would be read
    // back as 44.
    record[1] = UBYTE(entry.attrA);
    record[2] = UBYTE(entry.device);
    PutULONG(record + 4, entry.channel);
    PutULONG(record + 8, entry.attrB);
    PutULONG(record + 12, entry.attrC);
    PutULONG(record + 16, entry.attrD);
}

void DeserialiseSourceMapRecord(const UBYTE* record, sSourceMap& entry)
{
    entry.flags = record[0];
    entry.attrA = record[1];
    entry.device = record[2];
    entry.channel = GetULONG(record + 4);
    entry.attrB = GetULONG(record + 8);
    entry.attrC = GetULONG(record + 12);
    entry.attrD = GetULONG(record + 16);
}

void SerialiseSinkMapRecord(const sSinkMap& entry, UBYTE* record)
{
    std::memset(record, 0, kSinkMapRecordSize);
    record[0] = entry.flags & SINK_MAP_WIRE_FLAGS;
    record[1] = UBYTE(entry.device);
    PutULONG(record + 4, entry.channel);
    PutULONG(record + 8, entry.attr);
}

void DeserialiseSinkMapRecord(const UBYTE* record, sSinkMap& entry)
{
    // Bits 3-7 of the entry survive: flags 0x09 with a record byte of 0x02 become 0x0A.
    entry.flags = UBYTE((entry.flags & ~SINK_MAP_WIRE_FLAGS) | (record[0] & SINK_MAP_WIRE_FLAGS));
    entry.device = record[1];
    entry.channel = GetULONG(record + 4);
    entry.attr = GetULONG(record + 8);
}

void FillDefaultSourceMapRecords(UBYTE* out, std::size_t size)
{
    sSourceMap entry;
    entry.flags = SOURCE_MAP_PHANTOM | SOURCE_MAP_PAD | SOURCE_MAP_GAIN | SOURCE_MAP_VALID | SOURCE_MAP_IN_USE;
    entry.attrA = 2;
    // The division drops a partial record, so bytes left over at the end of the buffer are not
    // written. Only the channel differs between records; the device stays 0.
    for (std::size_t n = 0; n < size / kSourceMapRecordSize; ++n) {
        entry.channel = ULONG(n);
        SerialiseSourceMapRecord(entry, out + n * kSourceMapRecordSize);
    }
}

void FillDefaultSinkMapRecords(UBYTE* out, std::size_t size)
{
    sSinkMap entry;
    entry.flags = SINK_MAP_VALID | SINK_MAP_IN_USE;
    for (std::size_t n = 0; n < size / kSinkMapRecordSize; ++n) {
        entry.channel = ULONG(n);
        SerialiseSinkMapRecord(entry, out + n * kSinkMapRecordSize);
    }
}

void FillDefaultPortMaps(UBYTE* out, bool vkConnected)
{
    // Clears the two Trunx header bytes that no line below sets.
    std::memset(out, 0, kSocketMapSyncReplySize);
    out[kSyncTrunxPortType] = 2;
    out[kSyncTrunxVkFlag] = vkConnected ? 1 : 0;
    FillDefaultPortBlock(out + kSyncTrunxBlock);
    out[kSyncIOCardPresent] = 1;
    out[kSyncIOCardType] = 0;
    out[kSyncIOPortType] = 2;
    out[kSyncIOVkFlag] = vkConnected ? 1 : 0;
    FillDefaultPortBlock(out + kSyncIOBlock);
}
