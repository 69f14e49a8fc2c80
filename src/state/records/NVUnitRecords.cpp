/*
 * Converts the unit records between their structs and fixed packed byte layouts, with a PackRecord
 * and an UnpackRecord for each type. The offsets are written out by hand, so both functions of a
 * pair must agree on them and stay within the type's kPackedSize. No length is checked here: the
 * caller supplies a buffer of at least that many bytes.
 */
#include "state/records/NVUnitRecords.h"

using namespace NVPacking;

void PackRecord(const sNVFXUnit& r, UBYTE* out)
{
    out[0] = r.libraryKind;
    out[1] = r.fxType;
    // The 19 name bytes fill offsets 2 to 20. Byte 21 is the reserved one and is left as the
    // buffer had it.
    PutBytes(out + 2, r.presetName);
    // The last parameter, index 63, lands at 22 + 126 = 148, so the array ends just before
    // fxParam14 at 150.
    for (std::size_t i = 0; i < kNVFxParams; ++i)
        PutUWORD(out + 22 + 2 * i, r.params[i]);
    PutUWORD(out + 150, r.fxParam14);
    PutUWORD(out + 152, r.fxParam13);
}

void UnpackRecord(sNVFXUnit& r, const UBYTE* in)
{
    r.libraryKind = in[0];
    r.fxType = in[1];
    GetBytes(r.presetName, in + 2);
    for (std::size_t i = 0; i < kNVFxParams; ++i)
        r.params[i] = GetUWORD(in + 22 + 2 * i);
    r.fxParam14 = GetUWORD(in + 150);
    r.fxParam13 = GetUWORD(in + 152);
}

void PackRecord(const sNVMeterPoint& r, UBYTE* out)
{
    PutUWORD(out, r.level);
    PutUWORD(out + 2, r.setting1);
    PutUWORD(out + 4, r.setting2);
}

void UnpackRecord(sNVMeterPoint& r, const UBYTE* in)
{
    r.level = GetUWORD(in);
    r.setting1 = GetUWORD(in + 2);
    r.setting2 = GetUWORD(in + 4);
}

void PackRecord(const sNVAmm& r, UBYTE* out)
{
    PutUINT64(out, r.weightMask);
    PutUINT64(out + 8, r.channelMask);
    // 48 weights of two bytes run from 16 to 111, and the 48 list bytes further down from 116 to
    // 163.
    for (std::size_t i = 0; i < kNVAmmChannels; ++i)
        PutUWORD(out + 16 + 2 * i, r.weights[i]);
    PutUWORD(out + 112, r.param18);
    PutUWORD(out + 114, r.param19);
    PutBytes(out + 116, r.channelList);
    out[164] = r.param15;
    PutBool(out + 165, r.enabled[0]);
    PutBool(out + 166, r.enabled[1]);
    PutBool(out + 167, r.param20);
    PutULONG(out + 168, r.extra);
}

void UnpackRecord(sNVAmm& r, const UBYTE* in)
{
    r.weightMask = GetUINT64(in);
    r.channelMask = GetUINT64(in + 8);
    for (std::size_t i = 0; i < kNVAmmChannels; ++i)
        r.weights[i] = GetUWORD(in + 16 + 2 * i);
    r.param18 = GetUWORD(in + 112);
    r.param19 = GetUWORD(in + 114);
    GetBytes(r.channelList, in + 116);
    r.param15 = in[164];
    r.enabled[0] = GetBool(in + 165);
    r.enabled[1] = GetBool(in + 166);
    r.param20 = GetBool(in + 167);
    r.extra = GetULONG(in + 168);
}

void PackRecord(const uGangFlags& r, UBYTE* out)
{
    PutULONG(out, r.value);
}

void UnpackRecord(uGangFlags& r, const UBYTE* in)
{
    r.value = GetULONG(in);
}

void PackRecord(const sNVAnalyserShared& r, UBYTE* out)
{
    out[0] = r.setting1;
    out[1] = r.setting2;
    // The packed offsets are not the struct's: word1 sits at 4 in memory but at 2 here. Only the
    // masked bits count, so a word1 of 7 is stored as 3.
    PutBits(out + 2, kNVAnalyserWord1Mask, r.word1);
    PutBits(out + 4, kNVAnalyserWord2Mask, r.word2);
    PutBits(out + 8, kNVAnalyserWord3Mask, r.word3);
}

void UnpackRecord(sNVAnalyserShared& r, const UBYTE* in)
{
    r.setting1 = in[0];
    r.setting2 = in[1];
    GetBits(r.word1, kNVAnalyserWord1Mask, in + 2);
    GetBits(r.word2, kNVAnalyserWord2Mask, in + 4);
    GetBits(r.word3, kNVAnalyserWord3Mask, in + 8);
}

void PackRecord(const sNVRta& r, UBYTE* out)
{
    out[0] = r.flags;
    out[1] = r.setting;
    PutUWORD(out + 2, r.param20);
    PutUWORD(out + 4, r.param19);
    PutUWORD(out + 6, r.param22);
    out[8] = r.param21;
    out[9] = r.param13;
    out[10] = r.extra[0];
    out[11] = r.extra[1];
}

void UnpackRecord(sNVRta& r, const UBYTE* in)
{
    r.flags = in[0];
    r.setting = in[1];
    r.param20 = GetUWORD(in + 2);
    r.param19 = GetUWORD(in + 4);
    r.param22 = GetUWORD(in + 6);
    r.param21 = in[8];
    r.param13 = in[9];
    r.extra[0] = in[10];
    r.extra[1] = in[11];
}

void PackRecord(const sNVCue& r, UBYTE* out)
{
    // Value takes the low half and cueNumber the high half of one ULONG: value 5 and cue 2 give
    // 0x00020005. The widening comes before the shift because a promoted UWORD of 0x8000 or more
    // would overflow a signed int.
    PutULONG(out, ULONG(r.value) | (ULONG(r.cueNumber) << 16));
    PutUWORD(out + 4, r.sceneIndex);
}

void UnpackRecord(sNVCue& r, const UBYTE* in)
{
    const ULONG head = GetULONG(in);
    r.value = UWORD(head);
    r.cueNumber = UWORD(head >> 16);
    r.sceneIndex = GetUWORD(in + 4);
}
