#pragma once

#include "core/BrioTypes.h"
#include "state/records/NVChannel.h"
#include "state/records/NVRecords.h"
#include "state/records/NVSettingsRecords.h"
#include "state/records/NVUnitRecords.h"
#include "state/sockets/RoutingTypes.h"
#include "state/scenes/SceneFilterRecord.h"

#include <cstddef>
#include <type_traits>

// Counts of the state's record tables.
inline constexpr std::size_t kNVMixCount = 50; // mix m is channel 72 + m
inline constexpr std::size_t kNVLayerBanks = 8;
inline constexpr std::size_t kNVDcaCount = 32;
inline constexpr std::size_t kNVMuteGroupCount = 32;
inline constexpr std::size_t kNVLocalSources = 59;
inline constexpr std::size_t kNVTrunxSources = 128;
inline constexpr std::size_t kNVIoPortSources = 128;
inline constexpr std::size_t kNVLocalSinks = 44;
inline constexpr std::size_t kNVVkSinks = 64;
inline constexpr std::size_t kNVTrunxSinks = 128;
inline constexpr std::size_t kNVUsbSinks = 48;
inline constexpr std::size_t kNVIoPortSinks = 128;
inline constexpr std::size_t kNVFxRecords = 16;
inline constexpr std::size_t kNVGlobalSources = 5;
inline constexpr std::size_t kNVSoftKeys = 32;
inline constexpr std::size_t kNVSoftRotaries = 32;
inline constexpr std::size_t kNVKeyAssignments = 16;
inline constexpr std::size_t kNVMeterPoints = 5;
inline constexpr std::size_t kNVGangs = 16;
inline constexpr std::size_t kNVSocketSettings = 128;
inline constexpr std::size_t kNVAnalysers = 2;
inline constexpr std::size_t kNVCues = 300;
inline constexpr std::size_t kNVControlTabs = 6;
inline constexpr std::size_t kNVStereoWords = 4;
inline constexpr std::size_t kNVSentinels = 14;
inline constexpr std::size_t kNVSceneNameLength = 32;

inline constexpr ULONG kNVStateMarker = 181;
inline constexpr ULONG kNVWholeState = 4; // state type
inline constexpr ULONG kNVSentinelBase = 0xA5A5A500; // sentinel n holds base + n

// Where sentinel n (1 to 14) sits in the packed image.
inline constexpr ULONG kNVSentinelOffsets[kNVSentinels]
    = {56, 880, 41876, 42648, 43420, 80024, 81288, 83036, 83060, 83096, 84572, 84600, 87400, 89900};

// The whole console state. A plain record without pointers and without hidden bytes
// (reserved members fill the gaps), so it can be copied and compared as a block. None
// of the accessors takes a lock: the owner of a state guards it.
struct sNVData
{
    ULONG stateMarker; // kNVStateMarker when the state holds console data
    ULONG headerByte1; // header fields, carried
    UBYTE headerByte2;
    UBYTE headerByte3;
    SWORD headerWord4;
    SWORD headerWord6;
    UBYTE reserved1[2];
    ULONG headerLong8;
    UBYTE version[4]; // major, minor, patch, build
    ULONG stateType;
    UBYTE name[kNVSceneNameLength]; // first byte 0xFF: no name
    UBYTE headerTail;
    UBYTE reserved2[3];
    ULONG sentinel1;
    sNVMixerConfig mixerConfig;
    UBYTE reserved3[2];
    ULONG inputStereoLinks[kNVStereoWords]; // bit (c / 2) % 32 of word c / 64: inputs c, c + 1 linked
    ULONG mixStereo[kNVStereoWords]; // bit m % 32 of word m / 32: mix m stereo
    sNVLayerBank layerBanks[kNVLayerBanks];
    ULONG sentinel2;
    sNVChannel channels[kNVChannelCount];
    ULONG sentinel3;
    sNVDca dcas[kNVDcaCount];
    ULONG sentinel4;
    sNVMuteGroup muteGroups[kNVMuteGroupCount];
    ULONG sentinel5;
    sNVMixSend sends[kNVChannelCount][kNVMixCount]; // [channel][mix]
    ULONG sentinel6;
    sNVPreamp localPreamps[kNVLocalSources];
    sNVPreamp trunxPreamps[kNVTrunxSources];
    sNVPreamp ioPortPreamps[kNVIoPortSources];
    ULONG sentinel7;
    sNVRouting localSinks[kNVLocalSinks]; // the source of every sink socket
    sNVRouting vkSinks[kNVVkSinks];
    sNVRouting trunxSinks[kNVTrunxSinks];
    sNVRouting usbSinks[kNVUsbSinks];
    sNVRouting ioPortSinks[kNVIoPortSinks];
    sNVFxInput fxInputs[kNVFxRecords];
    ULONG sentinel8;
    sNVRouting globalSources[kNVGlobalSources]; // routing types 38 to 42; 2, 3: PAFL external, 4: talkback
    ULONG sentinel9;
    sNVGlobalSettings globalSettings;
    ULONG sentinel10;
    sNVSoftKey softKeys[kNVSoftKeys];
    sNVSoftRotary softRotaries[kNVSoftRotaries];
    sNVKeyAssignment keyAssignments[kNVKeyAssignments];
    ULONG sentinel11;
    sNVDriveSettings driveSettings;
    sNVLibrarySettings librarySettings;
    sNVSystemSettings systemSettings;
    sNVSystemFlags systemFlags;
    ULONG sentinel12;
    sSceneFilter recallFilter; // what a recall into this state leaves alone
    sSceneFilter sceneFilter; // the filter stored with this scene
    UBYTE filterTail;
    UBYTE reserved4[3];
    ULONG sentinel13;
    sNVFXUnit fxUnits[kNVFxRecords]; // the first eight are the console's FX units
    UWORD monitorSetting; // DEST_MONITOR 34
    sNVMeterPoint meterPoints[kNVMeterPoints];
    ULONG sentinel14;
    sNVAmm amm;
    UBYTE ammSettings[2];
    UBYTE reserved5[2];
    uGangFlags gangs[kNVGangs];
    UBYTE trunxSourceSettings[kNVSocketSettings]; // bit 0 DEST_DIGITALSOCKET 14, bits 1-7 a field
    UBYTE trunxSinkSettings[kNVSocketSettings]; // bits 0-1 and 2-7
    UBYTE ioSourceSettings[kNVSocketSettings];
    UBYTE ioSinkSettings[kNVSocketSettings];
    sNVAnalyserShared analyserShared;
    sNVRta analysers[kNVAnalysers];
    UWORD analyserSetting;
    UWORD reserved6;
    sNVCue cues[kNVCues];
    UWORD crossfadeTimes[kNVCues]; // per scene slot
    sNVControlTab controlTabs[kNVControlTabs];

    // Preamp of a source socket: type 1 sockets 0-58, types 2 and 4 sockets 0-127,
    // the socket being the low byte of the index. Null for anything else.
    sNVPreamp* Preamp(eRoutingType type, UWORD socket);
    const sNVPreamp* Preamp(eRoutingType type, UWORD socket) const;
    // The same by socket id (type << 16 | socket).
    sNVPreamp* Preamp(ULONG socketId);
    const sNVPreamp* Preamp(ULONG socketId) const;

    // Socket setting bytes, socket by the low byte of the index (0-127): source
    // sockets of types 2 and 4, sink sockets of types 28 and 30. Null for anything else.
    UBYTE* SourceSocketSetting(eRoutingType type, UWORD socket);
    UBYTE* SinkSocketSetting(eRoutingType type, UWORD socket);

    // Stereo links of input pairs (channel c and c + 1, c even; c below 256) and the
    // stereo bits of mixes (m below 128). Setters return false outside the range.
    bool SetInputStereoLink(unsigned channel, bool linked);
    bool InputIsStereoLeft(unsigned channel) const;
    bool SetMixStereo(unsigned mix, bool stereo);
    // Whether mix channel c (72 or above) is stereo.
    bool MixIsStereo(unsigned channel) const;

    // Channel n (0-121) to or from its packed form.
    bool PackChannel(unsigned channel, UBYTE* out, std::size_t length) const;
    bool UnpackChannel(unsigned channel, const UBYTE* in, std::size_t length);
    // All eight layer banks, packed back to back.
    bool PackLayerBanks(UBYTE* out, std::size_t length) const;
    bool UnpackLayerBanks(const UBYTE* in, std::size_t length);
    // The ten bytes of the mixer configuration.
    bool CopyMixerConfigOut(UBYTE* out, std::size_t length) const;
    bool CopyMixerConfigIn(const UBYTE* in, std::size_t length);
    // The four stereo words out as little-endian bytes (16) or in from four values.
    bool CopyInputStereoOut(UBYTE* out, std::size_t length) const;
    bool CopyInputStereoIn(const ULONG* words, std::size_t count);
    bool CopyMixStereoOut(UBYTE* out, std::size_t length) const;
    bool CopyMixStereoIn(const ULONG* words, std::size_t count);

    // DCA and mute group records to or from an outside record; the copy's name is cut
    // to six characters (its seventh byte set to 0).
    bool CopyDcaOut(unsigned dca, sNVDca& out) const;
    bool CopyDcaIn(unsigned dca, const sNVDca& in);
    bool CopyMuteGroupOut(unsigned group, sNVMuteGroup& out) const;
    bool CopyMuteGroupIn(unsigned group, const sNVMuteGroup& in);
    // A 13-byte name, cut the same way.
    static bool CopyName(UBYTE* to, const UBYTE* from);

    // Routing tests of the filtered recall. Routings differ when type or index differ.
    static bool RoutingsDiffer(const sNVRouting& a, const sNVRouting& b);
    // Some channel's input source or insert return names the source.
    bool SourceUsedByChannel(const sNVRouting& source) const;
    // The source is one of the last three global sources.
    bool SourceUsedGlobally(const sNVRouting& source) const;

    // The fourteen sentinel words from an image (length bytes).
    bool CopySentinelsFrom(const UBYTE* image, std::size_t length);
    ULONG* Sentinel(unsigned n); // n = 1 to 14; null otherwise
    const ULONG* Sentinel(unsigned n) const;
    // Eight ULONG copied unchanged, or out as 32 little-endian bytes.
    static bool CopyULONGs(ULONG* to, const ULONG* from);
    static bool CopyULONGsOut(UBYTE* to, std::size_t length, const ULONG* from);

    // State type 4 and version 0.x, or 1.x with x at most 6.
    bool VersionIsCompatible() const;
};

static_assert(sizeof(sNVData) == 99176);
static_assert(std::has_unique_object_representations_v<sNVData>, "sNVData must not hold hidden padding");
static_assert(std::is_trivially_copyable_v<sNVData>);
