/*
 * Gives drivers raw access to packed records and to a few bits of the live state; the pack calls
 * go straight to PackRecord with no length check, so the caller's buffer must hold the full packed
 * size.
 */
#include "state/records/NVDriverFields.h"

#include "state/records/NVData.h"
#include "state/records/NVRecords.h"

static_assert(kPackedNVRoutingSize == kNVPackedSize<sNVRouting>);
static_assert(kPackedNVInsertSize == sNVInsert::kPackedSize);

namespace {

constexpr std::size_t kMasterFaderRecord = kNVKeyAssignments - 1;

} // namespace

void PackNVRouting(const sNVRouting& routing, UBYTE* out)
{
    PackRecord(routing, out);
}

void PackNVInsert(const sNVInsert& insert, UBYTE* out)
{
    PackRecord(insert, out);
}

uGangFlags UnpackGangFlags(ULONG settings)
{
    uGangFlags flags;
    flags.value = settings;
    return flags;
}

ULONG PackGangFlags(const uGangFlags& flags)
{
    return flags.value;
}

UBYTE MasterFaderMode(const sNVData& state)
{
    return UBYTE((state.keyAssignments[kMasterFaderRecord].type & kMasterFaderModeMask) >> kMasterFaderModeShift);
}

void SetMasterFaderMode(sNVData& state, UBYTE mode)
{
    // PutBits masks the shifted mode, so only its low two bits count: with type 0x25, mode 1 gives
    // 0x15, and mode 5 gives the same.
    NVPacking::PutBits(
        &state.keyAssignments[kMasterFaderRecord].type, kMasterFaderModeMask, UBYTE(mode << kMasterFaderModeShift));
}
