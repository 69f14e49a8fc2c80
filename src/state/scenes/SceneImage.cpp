/*
 * Turns a console state into its fixed-size image and back. Both directions run over the one table
 * in ForEachBlock, and the Put and Get overloads choose the conversion from each member's type, so
 * an offset cannot differ between packing and unpacking. The same table is walked at compile time
 * to prove that the blocks do not overlap. Packing has a fixed order: the fill goes down first,
 * blocks and header are written over it, and the CRC comes last because it covers what they wrote.
 */
#include "state/scenes/SceneImage.h"

#include "core/Crc32.h"
#include "state/records/NVPacking.h"

#include <cstring>
#include <type_traits>

using namespace NVPacking;

namespace {

// The size in the image, which may differ from sizeof because records are packed field by field.
// Arrays recurse one dimension at a time: ULONG[2][3] gives 2 * 3 * 4 = 24.
template <typename T> constexpr std::size_t PackedSize()
{
    if constexpr (std::is_array_v<T>)
        return std::extent_v<T> * PackedSize<std::remove_extent_t<T>>();
    else if constexpr (std::is_arithmetic_v<T>)
        return sizeof(T);
    else
        return kNVPackedSize<T>;
}

// Keeps scalars and arrays out of the record overloads, so a scalar type without its own Put or
// Get cannot end up in PackRecord or UnpackRecord.
template <typename T>
concept PackedRecord = std::is_class_v<T> || std::is_union_v<T>;

// Scalars little-endian, records through their own packer, arrays element by element.
void Put(UBYTE* p, UBYTE v)
{
    *p = v;
}
void Put(UBYTE* p, UWORD v)
{
    PutUWORD(p, v);
}
void Put(UBYTE* p, ULONG v)
{
    PutULONG(p, v);
}
template <PackedRecord T> void Put(UBYTE* p, const T& record)
{
    PackRecord(record, p);
}
// Has to stay below the scalar overloads: for built-in types the call inside finds only what is
// declared above it. Nested arrays come back to this same template.
template <typename T, std::size_t N> void Put(UBYTE* p, const T (&items)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        Put(p + i * PackedSize<T>(), items[i]);
}

void Get(UBYTE& v, const UBYTE* p)
{
    v = *p;
}
void Get(UWORD& v, const UBYTE* p)
{
    v = GetUWORD(p);
}
void Get(ULONG& v, const UBYTE* p)
{
    v = GetULONG(p);
}
template <PackedRecord T> void Get(T& record, const UBYTE* p)
{
    UnpackRecord(record, p);
}
// Uses the same stride as the array Put, so element i is read from where it was written.
template <typename T, std::size_t N> void Get(T (&items)[N], const UBYTE* p)
{
    for (std::size_t i = 0; i < N; ++i)
        Get(items[i], p + i * PackedSize<T>());
}

// Every block after the header fields, with its offset in the image. The one table
// serves the packer, the unpacker and the layout check below.
template <typename Op> constexpr void ForEachBlock(Op&& op)
{
    // The step from 12 to 20 leaves room for the state type at 16, which the header functions
    // handle. A new block needs a line here, and Put, Get and PackedSize must accept its type.
    op(12, &sNVData::version);
    op(20, &sNVData::name);
    op(52, &sNVData::headerTail);
    op(56, &sNVData::sentinel1);
    op(60, &sNVData::mixerConfig);
    op(72, &sNVData::inputStereoLinks);
    op(88, &sNVData::mixStereo);
    op(104, &sNVData::layerBanks);
    op(880, &sNVData::sentinel2);
    op(884, &sNVData::channels);
    op(41876, &sNVData::sentinel3);
    op(41880, &sNVData::dcas);
    op(42648, &sNVData::sentinel4);
    op(42652, &sNVData::muteGroups);
    op(43420, &sNVData::sentinel5);
    op(43424, &sNVData::sends); // channel-major
    op(80024, &sNVData::sentinel6);
    op(80028, &sNVData::localPreamps);
    op(80264, &sNVData::trunxPreamps);
    op(80776, &sNVData::ioPortPreamps);
    op(81288, &sNVData::sentinel7);
    op(81292, &sNVData::localSinks);
    op(81468, &sNVData::vkSinks);
    op(81724, &sNVData::trunxSinks);
    op(82236, &sNVData::usbSinks);
    op(82428, &sNVData::ioPortSinks);
    op(82940, &sNVData::fxInputs);
    op(83036, &sNVData::sentinel8);
    op(83040, &sNVData::globalSources);
    op(83060, &sNVData::sentinel9);
    op(83064, &sNVData::globalSettings);
    op(83096, &sNVData::sentinel10);
    op(83100, &sNVData::softKeys);
    op(83356, &sNVData::softRotaries);
    op(84380, &sNVData::keyAssignments);
    op(84572, &sNVData::sentinel11);
    op(84576, &sNVData::driveSettings);
    op(84580, &sNVData::librarySettings);
    op(84584, &sNVData::systemSettings);
    op(84596, &sNVData::systemFlags);
    op(84600, &sNVData::sentinel12);
    op(84604, &sNVData::recallFilter);
    op(86000, &sNVData::sceneFilter);
    op(87396, &sNVData::filterTail);
    op(87400, &sNVData::sentinel13);
    op(87404, &sNVData::fxUnits);
    op(89868, &sNVData::monitorSetting);
    op(89870, &sNVData::meterPoints);
    op(89900, &sNVData::sentinel14);
    op(89904, &sNVData::amm);
    op(90080, &sNVData::ammSettings);
    op(90084, &sNVData::gangs);
    op(90148, &sNVData::trunxSourceSettings);
    op(90276, &sNVData::trunxSinkSettings);
    op(90404, &sNVData::ioSourceSettings);
    op(90532, &sNVData::ioSinkSettings);
    op(90660, &sNVData::analyserShared);
    op(90672, &sNVData::analysers);
    op(90696, &sNVData::analyserSetting);
    op(90700, &sNVData::cues);
    op(93100, &sNVData::crossfadeTimes);
    op(93700, &sNVData::controlTabs);
}

// The blocks follow one another without overlap and end where the trailing fill begins.
struct sLayoutCheck
{
    // Starts behind the twelve common header bytes, which are not in the table.
    std::size_t end = 12;
    bool ordered = true;

    // The member pointer serves only to deduce the type; no state object is needed, which lets the
    // check run at compile time.
    template <typename M> constexpr void operator()(std::size_t at, M sNVData::*)
    {
        // Gaps are allowed and keep the fill. After a 4-byte block at 12 the next may start at 16
        // or later; one at 15 would make the result false for good.
        ordered = ordered && at >= end;
        end = at + PackedSize<M>();
    }
};

constexpr sLayoutCheck CheckLayout()
{
    sLayoutCheck check;
    ForEachBlock(check);
    return check;
}

static_assert(CheckLayout().ordered, "image blocks overlap");
// A block added at the end therefore has to move kSceneTrailingFill as well.
static_assert(CheckLayout().end == kSceneTrailingFill, "image blocks must end at the trailing fill");
static_assert(kSceneCrcOffset + 4 == kSceneImageSize);

} // namespace

// Only the marker's low byte is kept, so a marker comes back as 0 to 255.
void PackSceneHeader(const sNVData& state, UBYTE* out)
{
    PackCommonHeader(state.stateMarker, state, out);
    PutULONG(out + 16, state.stateType);
}

void UnpackSceneHeader(sNVData& state, const UBYTE* in)
{
    state.stateMarker = UnpackCommonHeader(state, in);
    state.stateType = GetULONG(in + 16);
}

void PackSceneImage(const sNVData& state, tSceneImage image)
{
    UBYTE* p = image.data();
    const UBYTE upperFill = state.stateMarker == kNVStateMarker ? kSceneFill : 0x00;
    // Fills the bytes and masked bits that no record writes. Without it, old buffer contents would
    // enter the CRC and equal states could give different images.
    std::memset(p, kSceneFill, kSceneMarkerFillStart);
    std::memset(p + kSceneMarkerFillStart, upperFill, kSceneImageSize - kSceneMarkerFillStart);
    ForEachBlock([&](std::size_t at, auto member) { Put(p + at, state.*member); });
    PackSceneHeader(state, p);
    // The CRC word lies outside the range it covers, so the fill still standing there does not
    // affect the result.
    PutULONG(p + kSceneCrcOffset, ComputeSceneImageCRC(image));
}

// Writes straight into the state, so a caller that wants to reject a damaged image has to compare
// the computed and stored CRC before this call.
void UnpackSceneImage(sNVData& state, tConstSceneImage image)
{
    const UBYTE* p = image.data();
    UnpackSceneHeader(state, p);
    ForEachBlock([&](std::size_t at, auto member) { Get(state.*member, p + at); });
}

ULONG ComputeSceneImageCRC(tConstSceneImage image)
{
    // Covers 131,068 - 20 = 131,048 bytes. A change to the marker, version or state type alone
    // leaves the CRC as it was.
    return CRC32OfBuffer(image.data() + kSceneHeaderSize, kSceneCrcOffset - kSceneHeaderSize);
}

ULONG StoredSceneImageCRC(tConstSceneImage image)
{
    return GetULONG(image.data() + kSceneCrcOffset);
}
