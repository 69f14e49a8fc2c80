#pragma once

#include "core/BrioTypes.h"
#include "state/records/NVPacking.h"
#include "state/records/NVRecords.h"
#include "state/sockets/RoutingTypes.h"

// The record of one channel strip and its processing sub-records. The in-memory record
// is 340 bytes; its packed form is 336 bytes (the insert value packs as one byte).
// Reserved members stand where the packed form has reserved bytes: they are never
// packed and unpacking leaves them alone.

inline constexpr std::size_t kNVChannelCount = 122; // 0-63 inputs, 64-71 FX returns, 72-121 mixes
inline constexpr std::size_t kNVInputCount = 64;
inline constexpr std::size_t kNVFirstMixChannel = 72;

// Compressor models (the model byte of sNVComp).
enum eCompType : UBYTE {
    COMP_TYPE_MANUAL_PEAK = 0,
    COMP_TYPE_MANUAL_RMS = 1,
    COMP_TYPE_OPTO = 2,
    COMP_TYPE_16T = 3,
    COMP_TYPE_16_VU = 4,
    COMP_TYPE_DUCKER = 5,
    COMP_TYPE_AMPLIFIER_76 = 6,
    COMP_TYPE_DYNA_COMP = 7,
    COMP_TYPE_LEVEL_AMP = 8,
    COMP_TYPE_BUS = 9,
    NUMBER_OF_COMP_TYPES = 10,
};

struct sNVInsert
{
    UBYTE setting;
    bool in; // DEST_INSERT 12
    UBYTE reserved[2];
    ULONG value; // packed as its low byte

    static constexpr std::size_t kPackedSize = 3;
};
static_assert(sizeof(sNVInsert) == 8);

// DEST_PREMODEL parameters in the comments.
struct sNVPreampModel
{
    UWORD param16;
    UWORD param19;
    UWORD param20;
    UBYTE carried6;
    UBYTE param14;
    UBYTE param15;
    UBYTE param18;
    UBYTE param17;
    UBYTE param21;
    UBYTE param22;
    UBYTE reserved[11];
    UBYTE param13;
    UBYTE param12;

    static constexpr std::size_t kPackedSize = 26;
};
static_assert(sizeof(sNVPreampModel) == 26);

// A filter: the high- and low-pass filters and the side-chain filters of gate and compressor.
struct sNVFilter
{
    UWORD frequency; // frequency code
    UBYTE type;
    UBYTE in;

    static constexpr std::size_t kPackedSize = 4;
};
static_assert(sizeof(sNVFilter) == 4);

// DEST_GATE parameters in the comments.
struct sNVGate
{
    UWORD attack; // 16
    UWORD release; // 17
    UWORD hold; // 18
    UWORD threshold; // 14
    UWORD depth; // 15
    UBYTE reserved1[14];
    sNVFilter sideChain; // 20, 21, 22
    UBYTE carried28;
    UBYTE in; // 12
    UBYTE reserved2[2];

    static constexpr std::size_t kPackedSize = 32;
};
static_assert(sizeof(sNVGate) == 32);

struct sNVPEQBand
{
    UWORD gain; // GAIN offset by 0x8000
    UWORD frequency; // frequency code
    UBYTE width;
    UBYTE type;

    static constexpr std::size_t kPackedSize = 6;
};
static_assert(sizeof(sNVPEQBand) == 6);

inline constexpr std::size_t kNVPEQBands = 4;

struct sNVPEQ
{
    sNVPEQBand bands[kNVPEQBands];
    UBYTE reserved1[24];
    UBYTE carried48;
    UBYTE in; // DEST_PEQ 26
    UBYTE reserved2[2];

    static constexpr std::size_t kPackedSize = 52;
};
static_assert(sizeof(sNVPEQ) == 52);

inline constexpr std::size_t kNVCompModelBlock = 48;

struct sNVComp
{
    // The selected model's parameters; their 16-bit fields are held little-endian.
    UBYTE modelBlock[kNVCompModelBlock];
    sNVFilter sideChain;
    UWORD carried52;
    UWORD carried54;
    UBYTE carried56;
    UBYTE model; // eCompType
    UBYTE carried58;
    UBYTE reserved;

    static constexpr std::size_t kPackedSize = 60;
};
static_assert(sizeof(sNVComp) == 60);

// Indices of sNVChannel::routing.
enum eNVChannelRouting : UBYTE {
    NV_ROUTING_INPUT_SOURCE = 0,
    NV_ROUTING_INSERT_RETURN = 1,
    NV_ROUTING_GATE_SIDECHAIN = 2,
    NV_ROUTING_COMP_SIDECHAIN = 3,
    NV_ROUTING_INSERT_SEND_L = 4,
    NV_ROUTING_INSERT_SEND_R = 5,
    NV_ROUTING_COUNT = 6,
};

inline constexpr std::size_t kNVGeqBands = 31;
inline constexpr UBYTE kNVNoGang = 255;

// The channel flag bits; only these three are stored.
inline constexpr UBYTE kNVChannelPolarity = 0x01;
inline constexpr UBYTE kNVChannelMute = 0x02;
inline constexpr UBYTE kNVChannelSafe = 0x04;
inline constexpr UBYTE kNVChannelFlagsMask = 0x07;

struct sNVChannel
{
    UBYTE name[kNVNameLength]; // 0
    UBYTE reserved1[3];
    sNVColour colour; // 16
    sNVRouting routing[NV_ROUTING_COUNT]; // 24
    sNVInsert insert; // 48
    SWORD stereoWidth; // 56 (packed 52): 0 to 100
    UBYTE stereoMode;
    UBYTE reserved2;
    sNVPreampModel preampModel; // 60 (56)
    UBYTE reserved3[2];
    sNVFilter hpf; // 88 (84): frequency, slope type, in
    sNVFilter lpf; // 92 (88)
    sNVGate gate; // 96 (92)
    sNVPEQ peq; // 128 (124)
    UWORD geqGains[kNVGeqBands]; // 180 (176): 0x8000 = 0 dB
    UBYTE geqSpare;
    UBYTE reserved4;
    UBYTE geqType; // 244 (240)
    UBYTE geqIn;
    UBYTE reserved5[2];
    sNVComp comp; // 248 (244)
    UWORD delayTime; // 308 (304)
    UBYTE delayIn;
    UBYTE reserved6;
    UBYTE gangIndex; // 312 (308): kNVNoGang = none
    UBYTE gangSpare[3];
    ULONG spareWord; // 316 (312)
    ULONG dcaAssign; // bit n: member of DCA n
    ULONG muteGroupAssign; // bit n: member of mute group n
    UWORD trim; // 328 (324): GAIN offset by 0x8000
    UWORD level;
    UBYTE sendSource; // 332 (328): 0 to 4
    UBYTE mixSetting;
    UBYTE routingSetting; // 1: a mix takes the signal generator
    UBYTE mixOption;
    UBYTE flags; // 336 (332): kNVChannelPolarity, kNVChannelMute, kNVChannelSafe
    UBYTE reserved7[3];

    static constexpr std::size_t kPackedSize = 336;
};
static_assert(sizeof(sNVChannel) == 340);

void PackRecord(const sNVInsert& r, UBYTE* out);
void UnpackRecord(sNVInsert& r, const UBYTE* in);
void PackRecord(const sNVPreampModel& r, UBYTE* out);
void UnpackRecord(sNVPreampModel& r, const UBYTE* in);
void PackRecord(const sNVFilter& r, UBYTE* out);
void UnpackRecord(sNVFilter& r, const UBYTE* in);
void PackRecord(const sNVGate& r, UBYTE* out);
void UnpackRecord(sNVGate& r, const UBYTE* in);
void PackRecord(const sNVPEQBand& r, UBYTE* out);
void UnpackRecord(sNVPEQBand& r, const UBYTE* in);
void PackRecord(const sNVPEQ& r, UBYTE* out);
void UnpackRecord(sNVPEQ& r, const UBYTE* in);
// The model byte is handled first and decides which bytes of the model block take part.
void PackRecord(const sNVComp& r, UBYTE* out);
void UnpackRecord(sNVComp& r, const UBYTE* in);
void PackRecord(const sNVChannel& r, UBYTE* out);
void UnpackRecord(sNVChannel& r, const UBYTE* in);
