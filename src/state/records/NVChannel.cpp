/*
 * Packs channel strip records into a fixed byte layout and unpacks them again, field by field at
 * literal offsets. The channel functions call those of the sub-records, each of which counts
 * offsets from its own start. Every pack function has an unpack twin that must use the same
 * offsets, so a change to one needs the same change in the other. No length is checked here: the
 * buffer must hold the record's kPackedSize bytes.
 */
#include "state/records/NVChannel.h"

#include <array>
#include <span>

using namespace NVPacking;

namespace {

// The bytes of the compressor model block that a model packs: all of them for the
// models up to 7, a few for 8 and 9, none above.
std::span<const UBYTE> CompBlockBytes(UBYTE model)
{
    // The tables are static because the returned spans only point at them. Each entry of kAll
    // equals its own index, so its first n entries name block bytes 0 to n - 1.
    static constexpr std::array<UBYTE, kNVCompModelBlock> kAll = [] {
        std::array<UBYTE, kNVCompModelBlock> all {};
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = UBYTE(i);
        return all;
    }();
    // Bytes 1 and 3 and those from 7 up take no part for this model.
    static constexpr UBYTE kLevelAmp[] = {0, 2, 4, 5, 6};
    // This test relies on the models 0 to 7 being numbered without a gap.
    if (model <= COMP_TYPE_DYNA_COMP)
        return kAll;
    if (model == COMP_TYPE_LEVEL_AMP)
        return kLevelAmp;
    if (model == COMP_TYPE_BUS)
        return std::span(kAll).first(6);
    // With an empty span the loops in the compressor functions do nothing, so model 10 or above
    // moves no block bytes.
    return {};
}

} // namespace

void PackRecord(const sNVInsert& r, UBYTE* out)
{
    out[0] = r.setting;
    PutBool(out + 1, r.in);
    out[2] = UBYTE(r.value);
}

// Reading back sets the whole 32-bit value from one byte: a value of 0x1234 is packed as 0x34 and
// returns as 0x34.
void UnpackRecord(sNVInsert& r, const UBYTE* in)
{
    r.setting = in[0];
    r.in = GetBool(in + 1);
    r.value = in[2];
}

// The byte order follows the record's member order, not the parameter numbers.
void PackRecord(const sNVPreampModel& r, UBYTE* out)
{
    PutUWORD(out, r.param16);
    PutUWORD(out + 2, r.param19);
    PutUWORD(out + 4, r.param20);
    out[6] = r.carried6;
    out[7] = r.param14;
    out[8] = r.param15;
    out[9] = r.param18;
    out[10] = r.param17;
    out[11] = r.param21;
    out[12] = r.param22;
    // Bytes 13 to 23 are skipped, so the buffer keeps whatever it held there.
    out[24] = r.param13;
    out[25] = r.param12;
}

void UnpackRecord(sNVPreampModel& r, const UBYTE* in)
{
    r.param16 = GetUWORD(in);
    r.param19 = GetUWORD(in + 2);
    r.param20 = GetUWORD(in + 4);
    r.carried6 = in[6];
    r.param14 = in[7];
    r.param15 = in[8];
    r.param18 = in[9];
    r.param17 = in[10];
    r.param21 = in[11];
    r.param22 = in[12];
    r.param13 = in[24];
    r.param12 = in[25];
}

void PackRecord(const sNVFilter& r, UBYTE* out)
{
    PutUWORD(out, r.frequency);
    out[2] = r.type;
    out[3] = r.in;
}

void UnpackRecord(sNVFilter& r, const UBYTE* in)
{
    r.frequency = GetUWORD(in);
    r.type = in[2];
    r.in = in[3];
}

void PackRecord(const sNVGate& r, UBYTE* out)
{
    PutUWORD(out, r.attack);
    PutUWORD(out + 2, r.release);
    PutUWORD(out + 4, r.hold);
    PutUWORD(out + 6, r.threshold);
    PutUWORD(out + 8, r.depth);
    // The side-chain filter starts after the 10 bytes of values and 14 reserved bytes, and fills
    // bytes 24 to 27.
    PackRecord(r.sideChain, out + 24);
    out[28] = r.carried28;
    out[29] = r.in;
}

void UnpackRecord(sNVGate& r, const UBYTE* in)
{
    r.attack = GetUWORD(in);
    r.release = GetUWORD(in + 2);
    r.hold = GetUWORD(in + 4);
    r.threshold = GetUWORD(in + 6);
    r.depth = GetUWORD(in + 8);
    UnpackRecord(r.sideChain, in + 24);
    r.carried28 = in[28];
    r.in = in[29];
}

void PackRecord(const sNVPEQBand& r, UBYTE* out)
{
    PutUWORD(out, r.gain);
    PutUWORD(out + 2, r.frequency);
    out[4] = r.width;
    out[5] = r.type;
}

void UnpackRecord(sNVPEQBand& r, const UBYTE* in)
{
    r.gain = GetUWORD(in);
    r.frequency = GetUWORD(in + 2);
    r.width = in[4];
    r.type = in[5];
}

void PackRecord(const sNVPEQ& r, UBYTE* out)
{
    // Four bands of 6 bytes fill bytes 0 to 23, with band 2 starting at 12. Bytes 24 to 47 are
    // reserved, which is why the next field is at 48.
    for (std::size_t b = 0; b < kNVPEQBands; ++b)
        PackRecord(r.bands[b], out + b * sNVPEQBand::kPackedSize);
    out[48] = r.carried48;
    out[49] = r.in;
}

void UnpackRecord(sNVPEQ& r, const UBYTE* in)
{
    for (std::size_t b = 0; b < kNVPEQBands; ++b)
        UnpackRecord(r.bands[b], in + b * sNVPEQBand::kPackedSize);
    r.carried48 = in[48];
    r.in = in[49];
}

void PackRecord(const sNVComp& r, UBYTE* out)
{
    out[57] = r.model;
    // The block's 16-bit fields are already held little-endian, so it packs byte by byte.
    for (UBYTE i : CompBlockBytes(r.model))
        out[i] = r.modelBlock[i];
    PackRecord(r.sideChain, out + 48);
    PutUWORD(out + 52, r.carried52);
    PutUWORD(out + 54, r.carried54);
    out[56] = r.carried56;
    out[58] = r.carried58;
}

void UnpackRecord(sNVComp& r, const UBYTE* in)
{
    // The model has to be read before the block, since it picks the bytes to take. With the old
    // model still in place, a change from 9 to 0 would load 6 bytes instead of 48. Block bytes
    // that the new model does not name keep their earlier values.
    r.model = in[57];
    for (UBYTE i : CompBlockBytes(r.model))
        r.modelBlock[i] = in[i];
    UnpackRecord(r.sideChain, in + 48);
    r.carried52 = GetUWORD(in + 52);
    r.carried54 = GetUWORD(in + 54);
    r.carried56 = in[56];
    r.carried58 = in[58];
}

// Up to the insert, packed and in-memory offsets agree. The insert takes 8 bytes in memory but
// only 4 here, padding included, so every later field sits 4 bytes lower than in the struct: the
// gate is at 92 instead of 96. The struct therefore cannot be copied as a block.
void PackRecord(const sNVChannel& r, UBYTE* out)
{
    PutBytes(out, r.name);
    PackRecord(r.colour, out + 16);
    // Six routings of 4 bytes run from 24 to 47, directly up to the insert.
    for (std::size_t i = 0; i < NV_ROUTING_COUNT; ++i)
        PackRecord(r.routing[i], out + 24 + 4 * i);
    PackRecord(r.insert, out + 48);
    // The signed width goes out as its 16-bit pattern, and GetSWORD reads it back as signed.
    PutUWORD(out + 52, UWORD(r.stereoWidth));
    out[54] = r.stereoMode;
    PackRecord(r.preampModel, out + 56);
    PackRecord(r.hpf, out + 84);
    PackRecord(r.lpf, out + 88);
    PackRecord(r.gate, out + 92);
    PackRecord(r.peq, out + 124);
    // 31 gains of 2 bytes fill 176 to 237, so the spare byte follows at 238.
    for (std::size_t b = 0; b < kNVGeqBands; ++b)
        PutUWORD(out + 176 + 2 * b, r.geqGains[b]);
    out[238] = r.geqSpare;
    out[240] = r.geqType;
    out[241] = r.geqIn;
    PackRecord(r.comp, out + 244);
    PutUWORD(out + 304, r.delayTime);
    out[306] = r.delayIn;
    out[308] = r.gangIndex;
    PutBytes(out + 309, r.gangSpare);
    PutULONG(out + 312, r.spareWord);
    PutULONG(out + 316, r.dcaAssign);
    PutULONG(out + 320, r.muteGroupAssign);
    PutUWORD(out + 324, r.trim);
    PutUWORD(out + 326, r.level);
    out[328] = r.sendSource;
    out[329] = r.mixSetting;
    out[330] = r.routingSetting;
    out[331] = r.mixOption;
    PutBits(out + 332, kNVChannelFlagsMask, r.flags);
}

// Replaces every field that is not reserved, including gang index, DCA and mute group assignments.
void UnpackRecord(sNVChannel& r, const UBYTE* in)
{
    GetBytes(r.name, in);
    UnpackRecord(r.colour, in + 16);
    for (std::size_t i = 0; i < NV_ROUTING_COUNT; ++i)
        UnpackRecord(r.routing[i], in + 24 + 4 * i);
    UnpackRecord(r.insert, in + 48);
    r.stereoWidth = GetSWORD(in + 52);
    r.stereoMode = in[54];
    UnpackRecord(r.preampModel, in + 56);
    UnpackRecord(r.hpf, in + 84);
    UnpackRecord(r.lpf, in + 88);
    UnpackRecord(r.gate, in + 92);
    UnpackRecord(r.peq, in + 124);
    for (std::size_t b = 0; b < kNVGeqBands; ++b)
        r.geqGains[b] = GetUWORD(in + 176 + 2 * b);
    r.geqSpare = in[238];
    r.geqType = in[240];
    r.geqIn = in[241];
    UnpackRecord(r.comp, in + 244);
    r.delayTime = GetUWORD(in + 304);
    r.delayIn = in[306];
    r.gangIndex = in[308];
    GetBytes(r.gangSpare, in + 309);
    r.spareWord = GetULONG(in + 312);
    r.dcaAssign = GetULONG(in + 316);
    r.muteGroupAssign = GetULONG(in + 320);
    r.trim = GetUWORD(in + 324);
    r.level = GetUWORD(in + 326);
    r.sendSource = in[328];
    r.mixSetting = in[329];
    r.routingSetting = in[330];
    r.mixOption = in[331];
    GetBits(r.flags, kNVChannelFlagsMask, in + 332);
}
