/*
 * Moves a recall-safe record between its in-memory struct and its 1,396 packed bytes. PackRecord
 * and UnpackRecord visit the same offsets in the same order, so an offset or mask changed in one
 * must be changed in the other. Whole words are overwritten completely, while the masked fields go
 * through PutBits, which leaves the unlisted bits of the buffer as they were.
 */
#include "state/SceneFilterRecord.h"

using namespace NVPacking;

namespace {

// The mask is applied on packing but not on unpacking, so a word read with bit 63 set keeps it in
// memory and loses it when packed again.
constexpr std::uint64_t kChannelWordStored = ~(std::uint64_t(1) << 63);

// N is deduced from the array, so the byte count follows the field: the 32 mute groups take 128
// bytes, from 1044 up to the DCAs at 1172.
template <std::size_t N> void PutWords(UBYTE* out, const ULONG (&words)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        PutULONG(out + 4 * i, words[i]);
}

template <std::size_t N> void GetWords(ULONG (&words)[N], const UBYTE* in)
{
    for (std::size_t i = 0; i < N; ++i)
        words[i] = GetULONG(in + 4 * i);
}

} // namespace

void PackRecord(const sSceneFilter& r, UBYTE* out)
{
    for (std::size_t c = 0; c < kNVChannelCount; ++c)
        PutUINT64(out + 8 * c, r.channels[c].Bits() & kChannelWordStored);
    PutULONG(out + 976, r.outputSockets);
    for (std::size_t i = 0; i < kSceneFilterFxRecords; ++i)
        PutBits(out + 980 + 4 * i, kSceneFilterFxRecordMask, r.fxRecords[i]);
    PutWords(out + 1044, r.muteGroups);
    PutWords(out + 1172, r.dcas);
    // Soft keys and rotaries are parallel runs of single bytes: group 5 has its key at 1305 and
    // its rotary at 1337.
    for (std::size_t i = 0; i < kSceneFilterGroups; ++i) {
        PutBits(out + 1300 + i, kSceneFilterSoftKeyMask, r.softKeys[i]);
        PutBits(out + 1332 + i, kSceneFilterSoftRotaryMask, r.softRotaries[i]);
    }
    for (std::size_t i = 0; i < kSceneFilterKeyAssignments; ++i)
        PutBits(out + 1364 + i, kSceneFilterKeyAssignmentMask, r.keyAssignments[i]);
    PutBits(out + 1380, kSceneFilterGlobalSettingsMask, r.globalSettings);
    PutBits(out + 1384, kSceneFilterReservedFlags1Mask, r.reservedFlags1);
    PutBits(out + 1388, kSceneFilterReservedFlags2Mask, r.reservedFlags2);
    PutULONG(out + 1392, r.global);
}

void UnpackRecord(sSceneFilter& r, const UBYTE* in)
{
    for (std::size_t c = 0; c < kNVChannelCount; ++c)
        r.channels[c].SetBits(GetUINT64(in + 8 * c));
    r.outputSockets = GetULONG(in + 976);
    for (std::size_t i = 0; i < kSceneFilterFxRecords; ++i)
        GetBits(r.fxRecords[i], kSceneFilterFxRecordMask, in + 980 + 4 * i);
    GetWords(r.muteGroups, in + 1044);
    GetWords(r.dcas, in + 1172);
    for (std::size_t i = 0; i < kSceneFilterGroups; ++i) {
        GetBits(r.softKeys[i], kSceneFilterSoftKeyMask, in + 1300 + i);
        GetBits(r.softRotaries[i], kSceneFilterSoftRotaryMask, in + 1332 + i);
    }
    for (std::size_t i = 0; i < kSceneFilterKeyAssignments; ++i)
        GetBits(r.keyAssignments[i], kSceneFilterKeyAssignmentMask, in + 1364 + i);
    GetBits(r.globalSettings, kSceneFilterGlobalSettingsMask, in + 1380);
    GetBits(r.reservedFlags1, kSceneFilterReservedFlags1Mask, in + 1384);
    GetBits(r.reservedFlags2, kSceneFilterReservedFlags2Mask, in + 1388);
    r.global = GetULONG(in + 1392);
}
