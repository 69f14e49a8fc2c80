/*
 * Fills source and sink socket tables with fixed starting entries, giving a socket its flags,
 * audio device and channel. The two local writers depend on the box id, which decides how many
 * inputs and outputs count as present and where the A/B and spare sinks lead; the other writers
 * use fixed ranges. Runs whose channel equals the socket number go through the range helpers, and
 * the rest pass an explicit channel. Nothing is kept here between calls, as the tables belong to
 * the caller.
 */
#include "state/sockets/DefaultSocketMaps.h"

#include "core/protocol/BoxInfo.h"

#include <iterator>

namespace {

// Audio devices of the default maps.
constexpr ULONG kDeviceAes = 4;
constexpr ULONG kDeviceFx = 5;
constexpr ULONG kDeviceIOPort = 6;
constexpr ULONG kDeviceMonitorExtra = 10;
constexpr ULONG kDeviceTrunx = 9;
constexpr ULONG kDeviceMonitor = 12;
constexpr ULONG kDeviceUsb = 14;
constexpr ULONG kDeviceLocal = 15;

constexpr UBYTE kSourceMic = SOURCE_MAP_PHANTOM | SOURCE_MAP_PAD | SOURCE_MAP_GAIN | SOURCE_MAP_DIGITAL
    | SOURCE_MAP_VALID | SOURCE_MAP_IN_USE; // 0x3F
// The capability bits of kSourceMic without the valid and in-use bits, so such an entry fails a
// validity check.
constexpr UBYTE kSourceMissingMic = SOURCE_MAP_PHANTOM | SOURCE_MAP_PAD | SOURCE_MAP_GAIN | SOURCE_MAP_DIGITAL; // 0x0F
constexpr UBYTE kSourceStereo = SOURCE_MAP_DIGITAL | SOURCE_MAP_VALID | SOURCE_MAP_IN_USE; // 0x38
constexpr UBYTE kSourceTalk = kSourceMic | SOURCE_MAP_UNPAIRED; // 0x7F
constexpr UBYTE kSourcePlain = SOURCE_MAP_VALID | SOURCE_MAP_IN_USE | SOURCE_MAP_UNPAIRED; // 0x70
constexpr UBYTE kSinkUsed = SINK_MAP_VALID | SINK_MAP_IN_USE; // 3
constexpr UBYTE kSinkFull = SINK_MAP_VALID | SINK_MAP_IN_USE | SINK_MAP_THIRD; // 7

constexpr UWORD kLocalStereoFirst = 48;
constexpr UWORD kLocalTalk = 58;

void SetSource(tSourceMapTable& map, UWORD socket, UBYTE flags, ULONG device, ULONG channel, ULONG attrA = 0)
{
    sSourceMap& entry = map[socket];
    entry.flags = flags;
    entry.attrA = attrA;
    entry.device = device;
    entry.channel = channel;
    entry.attrB = 0;
    entry.attrC = 1;
    entry.attrD = 0;
}

void SetSink(tSinkMapTable& map, UWORD socket, UBYTE flags, ULONG device, ULONG channel)
{
    map[socket] = sSinkMap {flags, device, channel, 0};
}

// Sockets first..last with the socket as channel.
void SetSources(tSourceMapTable& map, UWORD first, UWORD last, UBYTE flags, ULONG device)
{
    // last must stay below the largest UWORD, or s would wrap round and the loop would not end.
    // The fixed ranges below reach 127 at most.
    for (UWORD s = first; s <= last; ++s)
        SetSource(map, s, flags, device, s);
}

void SetSinks(tSinkMapTable& map, UWORD first, UWORD last, UBYTE flags, ULONG device)
{
    for (UWORD s = first; s <= last; ++s)
        SetSink(map, s, flags, device, s);
}

// Microphone inputs sit on the local device reversed within each group of eight,
// the third group one bank further up.
ULONG MicChannel(UWORD socket)
{
    static constexpr ULONG kGroupBase[] = {0, 8, 24, 32};
    // Socket 0 gives 0 + 7 - 0 = 7 and socket 7 gives 0; socket 16 starts the third group at 24 +
    // 7 - 0 = 31, skipping channels 16-23. The table has four groups, so the socket must be below
    // 32.
    return kGroupBase[socket / 8] + 7 - socket % 8;
}

// The box id group's local output layout: A/B channels, and the two spare sinks.
struct sLocalSinkLayout
{
    ULONG abChannel;
    ULONG spareDevice;
    ULONG spareChannel[2];
};

// An unknown box id gets the last layout, matching the fallback to TZL in ModelOf.
sLocalSinkLayout LocalSinkLayout(UBYTE boxId)
{
    switch (boxId) {
    case BOX_ID_TZS:
    case BOX_ID_TZX: return {12, kDeviceLocal, {15, 14}};
    case BOX_ID_TZM: return {14, kDeviceAes, {2, 3}};
    default: return {18, kDeviceLocal, {16, 17}};
    }
}

const sModelInfo& ModelOf(UBYTE boxId)
{
    const sModelInfo* info = cBoxInfo::ModelInfoForBoxId(boxId);
    // The fallback is dereferenced unchecked, so the TZL row must exist in the model table.
    return info ? *info : *cBoxInfo::ModelInfoForBoxId(BOX_ID_TZL);
}

} // namespace

void WriteDefaultLocalSourceMap(tSourceMapTable& map, UBYTE boxId)
{
    constexpr ULONG kLocalAttrA = 1;
    const UWORD mics = ModelOf(boxId).mLocalInputs;
    // The input count must not exceed 32, the range MicChannel can translate.
    for (UWORD s = 0; s < mics; ++s)
        SetSource(map, s, kSourceMic, kDeviceLocal, MicChannel(s), kLocalAttrA);
    // Sockets the model lacks are still written up to 47, with channel 0 and no valid bit, so the
    // table is fully defined below the stereo inputs.
    for (UWORD s = mics; s < kLocalStereoFirst; ++s)
        SetSource(map, s, kSourceMissingMic, kDeviceLocal, 0, kLocalAttrA);
    // Channels for sockets 48-53, listed in socket order: 48 takes channel 19, 49 takes 18, and 53
    // takes 16.
    static constexpr ULONG kStereoChannels[] = {19, 18, 21, 20, 17, 16};
    for (UWORD i = 0; i < std::size(kStereoChannels); ++i)
        SetSource(map, kLocalStereoFirst + i, kSourceStereo, kDeviceLocal, kStereoChannels[i], kLocalAttrA);
    // The gap from 48 + 6 = 54 to 57 gets the digital bit alone, which leaves these sockets
    // invalid.
    for (UWORD s = kLocalStereoFirst + std::size(kStereoChannels); s < kLocalTalk; ++s)
        SetSource(map, s, SOURCE_MAP_DIGITAL, kDeviceLocal, 0, kLocalAttrA);
    SetSource(map, kLocalTalk, kSourceTalk, kDeviceLocal, 22, kLocalAttrA);
}

void WriteDefaultLocalSinkMap(tSinkMapTable& map, UBYTE boxId)
{
    const UWORD outputs = ModelOf(boxId).mLocalOutputs;
    const sLocalSinkLayout layout = LocalSinkLayout(boxId);
    // The model must have at least one output: with 0, outputs - 1 would become the largest UWORD
    // and the range would run far past the table.
    SetSinks(map, 0, outputs - 1, kSinkUsed, kDeviceLocal);
    for (UWORD s = outputs; s < 32; ++s)
        SetSink(map, s, 0, kDeviceLocal, 0);
    // The A/B pair takes two neighbouring channels: 12 and 13 on TZ-S and TZ-X, 14 and 15 on TZ-M,
    // 18 and 19 otherwise.
    SetSink(map, 32, kSinkUsed, kDeviceLocal, layout.abChannel);
    SetSink(map, 33, kSinkUsed, kDeviceLocal, layout.abChannel + 1);
    for (UWORD s = 34; s < 40; ++s)
        SetSink(map, s, 0, kDeviceLocal, 0);
    SetSink(map, 40, kSinkFull, kDeviceAes, 0);
    SetSink(map, 41, kSinkFull, kDeviceAes, 1);
    // The spare sinks have a device and channel but no flags, so their address is recorded while
    // they still count as invalid.
    SetSink(map, 42, 0, layout.spareDevice, layout.spareChannel[0]);
    SetSink(map, 43, 0, layout.spareDevice, layout.spareChannel[1]);
}

void WriteDefaultUsbSourceMap(tSourceMapTable& map)
{
    SetSources(map, 0, 31, kSourcePlain, kDeviceUsb);
    // Sockets 32-47 are addressed like the first 32 but lack the valid and in-use bits.
    SetSources(map, 32, 47, SOURCE_MAP_UNPAIRED, kDeviceUsb);
}

void WriteDefaultFxOutputMap(tSourceMapTable& map)
{
    SetSources(map, 0, 15, kSourcePlain, kDeviceFx);
}

void WriteDefaultMonitorOutputMap(tSourceMapTable& map)
{
    SetSources(map, 0, 5, kSourcePlain, kDeviceMonitor);
    SetSources(map, 6, 7, SOURCE_MAP_UNPAIRED, kDeviceMonitor);
    // The upper eight sockets move to a second device and count its channels from 0, so socket 8
    // is channel 0 and socket 15 is channel 7.
    for (UWORD s = 8; s < 16; ++s)
        SetSource(map, s, SOURCE_MAP_UNPAIRED, kDeviceMonitorExtra, s - 8);
}

void WriteDefaultTrunxSourceMap(tSourceMapTable& map)
{
    SetSources(map, 0, 127, SOURCE_MAP_VALID, kDeviceTrunx);
}

void WriteDefaultIOSourceMap(tSourceMapTable& map)
{
    SetSources(map, 0, 127, SOURCE_MAP_VALID, kDeviceIOPort);
}

void WriteDefaultVkSinkMap(tSinkMapTable& map)
{
    // VK sinks are addressed on the Trunx device. Of the 64 written here, only 20-59 carry the
    // valid bit.
    SetSinks(map, 0, 19, SINK_MAP_THIRD, kDeviceTrunx);
    SetSinks(map, 20, 59, SINK_MAP_VALID | SINK_MAP_THIRD, kDeviceTrunx);
    SetSinks(map, 60, 63, SINK_MAP_THIRD, kDeviceTrunx);
}

void WriteDefaultUsbSinkMap(tSinkMapTable& map)
{
    SetSinks(map, 0, 31, kSinkFull, kDeviceUsb);
    SetSinks(map, 32, 47, SINK_MAP_THIRD, kDeviceUsb);
}

void WriteDefaultFxInputMap(tSinkMapTable& map)
{
    SetSinks(map, 0, 15, kSinkFull, kDeviceFx);
}

void WriteDefaultTrunxSinkMap(tSinkMapTable& map)
{
    SetSinks(map, 0, 127, SINK_MAP_VALID, kDeviceTrunx);
}

void WriteDefaultIOSinkMap(tSinkMapTable& map)
{
    SetSinks(map, 0, 127, SINK_MAP_VALID, kDeviceIOPort);
}
