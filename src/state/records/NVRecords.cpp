/*
 * Converts the small mixing records between memory and their little-endian packed form, field by
 * field at fixed byte offsets. Each pack function has an unpack twin that must use the same
 * offsets, so change them in pairs. Records that contain others delegate to the inner record's
 * overload and then place their own fields after it. No function here checks lengths; NVPack,
 * NVUnpack and their array forms do that first.
 */
#include "state/records/NVRecords.h"

using namespace NVPacking;

void PackRecord(const sNVRouting& r, UBYTE* out)
{
    PutUWORD(out, r.index);
    out[2] = r.type;
    out[3] = r.flags;
}

void UnpackRecord(sNVRouting& r, const UBYTE* in)
{
    r.index = GetUWORD(in);
    r.type = in[2];
    r.flags = in[3];
}

void PackRecord(const sNVColour& r, UBYTE* out)
{
    PutULONG(out, r.value);
    out[4] = r.index;
}

void UnpackRecord(sNVColour& r, const UBYTE* in)
{
    r.value = GetULONG(in);
    r.index = in[4];
}

void PackRecord(const sNVMixerConfig& r, UBYTE* out)
{
    // The list must stay in packed order, matching both the struct and the unpack below; PutBytes
    // takes its count from the array size.
    const UBYTE bytes[sNVMixerConfig::kPackedSize] = {r.monoGroups, r.stereoGroups, r.monoFxSends, r.stereoFxSends,
        r.monoAuxes, r.stereoAuxes, r.monoMatrices, r.stereoMatrices, r.mainMode, r.paflBuses};
    PutBytes(out, bytes);
}

void UnpackRecord(sNVMixerConfig& r, const UBYTE* in)
{
    r = {in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8], in[9]};
}

void PackRecord(const sNVLayerStrip& r, UBYTE* out)
{
    out[0] = UBYTE(r.type);
    out[1] = r.index;
    out[2] = r.flags;
}

void UnpackRecord(sNVLayerStrip& r, const UBYTE* in)
{
    // Assigning one byte to the ULONG clears its upper 24 bits, so a type above 255 would not
    // survive a round trip.
    r.type = in[0];
    r.index = in[1];
    r.flags = in[2];
}

void PackRecord(const sNVLayerBank& r, UBYTE* out)
{
    out[0] = r.flags;
    // Strips follow the flag byte directly, three bytes each: strip 31 starts at 1 + 31 * 3 = 94
    // and ends the 97-byte record.
    for (std::size_t k = 0; k < kNVLayerStrips; ++k)
        PackRecord(r.strips[k], out + 1 + k * sNVLayerStrip::kPackedSize);
}

void UnpackRecord(sNVLayerBank& r, const UBYTE* in)
{
    r.flags = in[0];
    for (std::size_t k = 0; k < kNVLayerStrips; ++k)
        UnpackRecord(r.strips[k], in + 1 + k * sNVLayerStrip::kPackedSize);
}

void PackRecord(const sNVDca& r, UBYTE* out)
{
    PackRecord(r.colour, out);
    // The colour fills bytes 0-4 only; bytes 5-7 are skipped, so the output keeps whatever the
    // buffer held there.
    PutUWORD(out + 8, r.level);
    out[10] = r.mute;
    PutBytes(out + 11, r.name);
}

void UnpackRecord(sNVDca& r, const UBYTE* in)
{
    UnpackRecord(r.colour, in);
    r.level = GetUWORD(in + 8);
    r.mute = in[10];
    GetBytes(r.name, in + 11);
}

void PackRecord(const sNVMuteGroup& r, UBYTE* out)
{
    PackRecord(r.colour, out);
    out[8] = r.mute;
    // The name takes bytes 9-21, which leaves bytes 22 and 23 of the packed record unwritten.
    PutBytes(out + 9, r.name);
}

void UnpackRecord(sNVMuteGroup& r, const UBYTE* in)
{
    UnpackRecord(r.colour, in);
    r.mute = in[8];
    GetBytes(r.name, in + 9);
}

void PackRecord(const sNVMixSend& r, UBYTE* out)
{
    PutUWORD(out, r.level);
    PutUWORD(out + 2, r.pan);
    out[4] = r.flags;
    out[5] = r.setting;
}

void UnpackRecord(sNVMixSend& r, const UBYTE* in)
{
    r.level = GetUWORD(in);
    r.pan = GetUWORD(in + 2);
    r.flags = in[4];
    r.setting = in[5];
}

void PackRecord(const sNVPreamp& r, UBYTE* out)
{
    PutUWORD(out, r.gain);
    out[2] = r.phantom;
    out[3] = r.pad;
}

void UnpackRecord(sNVPreamp& r, const UBYTE* in)
{
    r.gain = GetUWORD(in);
    r.phantom = in[2];
    r.pad = in[3];
}

void PackRecord(const sNVFxInput& r, UBYTE* out)
{
    PackRecord(r.source, out);
    out[4] = r.setting1;
    out[5] = r.setting2;
}

void UnpackRecord(sNVFxInput& r, const UBYTE* in)
{
    UnpackRecord(r.source, in);
    r.setting1 = in[4];
    r.setting2 = in[5];
}
