#pragma once

#include "core/BrioTypes.h"
#include "state/records/NVPacking.h"
#include "state/sockets/RoutingTypes.h"

// The small mixing records of the console state: colours, the mixer configuration,
// layer banks, DCAs, mute groups, sends, preamps and FX inputs. In-memory fields are
// in packed order; reserved members fill what would otherwise be padding, so a record
// has no hidden bytes and compares as a block.

inline constexpr std::size_t kNVNameLength = 13; // names of channels, DCAs, mute groups, rotaries
inline constexpr std::size_t kNVShortNameLength = 6; // what the console shows of a name

// Colour value and colour index (packed: ULONG, UBYTE; the three bytes after it are
// reserved in every record that holds a colour).
struct sNVColour
{
    ULONG value;
    UBYTE index;
    UBYTE reserved[3];

    static constexpr std::size_t kPackedSize = 5;
};
static_assert(sizeof(sNVColour) == 8);

// The mixer configuration block, ten bytes copied unchanged.
struct sNVMixerConfig
{
    UBYTE monoGroups;
    UBYTE stereoGroups; // groups and stereo auxes share twelve buses
    UBYTE monoFxSends;
    UBYTE stereoFxSends;
    UBYTE monoAuxes;
    UBYTE stereoAuxes;
    UBYTE monoMatrices;
    UBYTE stereoMatrices;
    UBYTE mainMode; // 1 to 5
    UBYTE paflBuses;

    static constexpr std::size_t kPackedSize = 10;
    bool operator==(const sNVMixerConfig&) const = default;
};
static_assert(sizeof(sNVMixerConfig) == 10);

// One strip of a fader-bank layer: type 1 a channel, 2 a DCA, 0 empty.
struct sNVLayerStrip
{
    ULONG type; // packed as its low byte
    UBYTE index;
    UBYTE flags; // bit 0 a flag, bits 1-7 a field
    UBYTE reserved[2];

    static constexpr std::size_t kPackedSize = 3;
};
static_assert(sizeof(sNVLayerStrip) == 8);

inline constexpr std::size_t kNVLayerStrips = 32;

struct sNVLayerBank
{
    UBYTE flags; // bit 0 a flag, bits 1-7 a field
    UBYTE reserved[3];
    sNVLayerStrip strips[kNVLayerStrips];

    static constexpr std::size_t kPackedSize = 1 + kNVLayerStrips * sNVLayerStrip::kPackedSize; // 97
};
static_assert(sizeof(sNVLayerBank) == 260);

struct sNVDca
{
    sNVColour colour;
    UWORD level; // 0x8000 = 0 dB
    UBYTE mute;
    UBYTE name[kNVNameLength];

    static constexpr std::size_t kPackedSize = 24;
};
static_assert(sizeof(sNVDca) == 24);

struct sNVMuteGroup
{
    sNVColour colour;
    UBYTE mute;
    UBYTE name[kNVNameLength];
    UBYTE reserved[2];

    static constexpr std::size_t kPackedSize = 24;
};
static_assert(sizeof(sNVMuteGroup) == 24);

// Flag byte of a send.
inline constexpr UBYTE kNVSendPreFader = 0x01;
inline constexpr UBYTE kNVSendAssigned = 0x02;

// The send of one channel to one mix.
struct sNVMixSend
{
    UWORD level; // GAIN offset by 0x8000; 0 is off
    UWORD pan; // 37 = centre
    UBYTE flags; // kNVSendPreFader, kNVSendAssigned, bits 2-7 a field
    UBYTE setting;

    static constexpr std::size_t kPackedSize = 6;
};
static_assert(sizeof(sNVMixSend) == 6);

// The preamp of one source socket.
struct sNVPreamp
{
    UWORD gain; // 0x9C00 by default
    UBYTE phantom;
    UBYTE pad;

    static constexpr std::size_t kPackedSize = 4;
};
static_assert(sizeof(sNVPreamp) == 4);

// The input of one FX record.
struct sNVFxInput
{
    sNVRouting source;
    UBYTE setting1;
    UBYTE setting2;

    static constexpr std::size_t kPackedSize = 6;
};
static_assert(sizeof(sNVFxInput) == 6);

template <> inline constexpr std::size_t kNVPackedSize<sNVRouting> = 4;

void PackRecord(const sNVRouting& r, UBYTE* out);
void UnpackRecord(sNVRouting& r, const UBYTE* in);
void PackRecord(const sNVColour& r, UBYTE* out);
void UnpackRecord(sNVColour& r, const UBYTE* in);
void PackRecord(const sNVMixerConfig& r, UBYTE* out);
void UnpackRecord(sNVMixerConfig& r, const UBYTE* in);
void PackRecord(const sNVLayerStrip& r, UBYTE* out);
void UnpackRecord(sNVLayerStrip& r, const UBYTE* in);
void PackRecord(const sNVLayerBank& r, UBYTE* out);
void UnpackRecord(sNVLayerBank& r, const UBYTE* in);
void PackRecord(const sNVDca& r, UBYTE* out);
void UnpackRecord(sNVDca& r, const UBYTE* in);
void PackRecord(const sNVMuteGroup& r, UBYTE* out);
void UnpackRecord(sNVMuteGroup& r, const UBYTE* in);
void PackRecord(const sNVMixSend& r, UBYTE* out);
void UnpackRecord(sNVMixSend& r, const UBYTE* in);
void PackRecord(const sNVPreamp& r, UBYTE* out);
void UnpackRecord(sNVPreamp& r, const UBYTE* in);
void PackRecord(const sNVFxInput& r, UBYTE* out);
void UnpackRecord(sNVFxInput& r, const UBYTE* in);
