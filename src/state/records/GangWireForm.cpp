/*
 * Converts gang settings and gang-copy data between the state's records and flat byte buffers, and
 * applies received forms to the state. The two serialise functions only move bytes, so range
 * checks wait until ApplyGangSettings. That function and ApplyGangCopyData finish their checks
 * before the first write, so a refusal leaves the state as it was.
 */
#include "state/records/GangWireForm.h"

#include "core/Logger.h"
#include "state/records/ChannelTable.h"
#include "state/records/NVData.h"

#include <algorithm>
#include <iterator>

namespace {

// The flag word takes bytes 0 to 3, the count byte 4 and the members bytes 5 to 16, which makes
// 17.
constexpr std::size_t kFlagsAt = 0;
constexpr std::size_t kCountAt = 4;
constexpr std::size_t kMembersAt = 5;
constexpr UWORD kGangPanCentre = 37;

} // namespace

void SerialiseGangSettings(const sGangSettings& gang, UBYTE* out)
{
    PackRecord(gang.flags, out + kFlagsAt);
    out[kCountAt] = gang.memberCount;
    // All twelve member bytes travel whatever the count is, so the size is fixed.
    std::copy(std::begin(gang.members), std::end(gang.members), out + kMembersAt);
}

void DeserialiseGangSettings(sGangSettings& gang, const UBYTE* in)
{
    UnpackRecord(gang.flags, in + kFlagsAt);
    // The count is taken unchecked here; ApplyGangSettings refuses one above 12.
    gang.memberCount = in[kCountAt];
    std::copy(in + kMembersAt, in + kMembersAt + kGangMaxMembers, std::begin(gang.members));
}

void ClearGangFlags(uGangFlags& flags)
{
    flags.value = 0;
}

bool ApplyGangSettings(sNVData& state, unsigned gang, const sGangSettings& settings)
{
    if (gang >= kGangCount || settings.memberCount > kGangMaxMembers) {
        BRIO_LOG_ERROR("%s - Gang:%u with %u members refused", "ApplyGangSettings", gang,
            unsigned(settings.memberCount));
        return false;
    }
    for (UBYTE i = 0; i < settings.memberCount; ++i) {
        if (settings.members[i] >= kNVChannelCount) {
            BRIO_LOG_ERROR("%s - Gang:%u member channel %u out of range", "ApplyGangSettings", gang,
                unsigned(settings.members[i]));
            return false;
        }
    }
    // Old members must leave before new ones join, or the new ones would be cleared too. If gang 2
    // holds 4 and 5 and the settings list 5 and 6, channel 4 ends in no gang and 5 and 6 end in
    // gang 2. A count of 0 empties the gang but still stores its flags.
    for (sNVChannel& channel : state.channels) {
        if (channel.gangIndex == gang)
            channel.gangIndex = kNVNoGang;
    }
    for (UBYTE i = 0; i < settings.memberCount; ++i)
        state.channels[settings.members[i]].gangIndex = UBYTE(gang);
    state.gangs[gang] = settings.flags;
    return true;
}

// The channel is not checked here: it must be below 122.
void PackGangCopyData(const sNVData& state, unsigned channel, UBYTE* out)
{
    PackRecord(state.channels[channel], out);
    const sNVMixSend absent {0, kGangPanCentre, 0, 0};
    for (unsigned m = 0; m < kNVMixCount; ++m) {
        const bool exists = GetChannelType(kNVFirstMixChannel + m) != CH_TYPE_INVALID;
        // Sends follow the 336 channel bytes at 6 bytes each, so mix 10 starts at byte 396.
        PackRecord(exists ? state.sends[channel][m] : absent, out + kGangCopySendsAt + m * sNVMixSend::kPackedSize);
    }
}

bool ApplyGangCopyData(sNVData& state, unsigned channel, const UBYTE* data, std::size_t length)
{
    if (channel >= kNVChannelCount) {
        BRIO_LOG_ERROR("%s - Channel:%u out of range", "ApplyGangCopyData", channel);
        return false;
    }
    if (!data || length < kGangCopyDataSize) {
        BRIO_LOG_ERROR("%s - %u bytes, %u needed", "ApplyGangCopyData", unsigned(length), unsigned(kGangCopyDataSize));
        return false;
    }
    // The packed channel carries its name and gang index, so these are replaced too.
    UnpackRecord(state.channels[channel], data);
    for (unsigned m = 0; m < kNVMixCount; ++m)
        UnpackRecord(state.sends[channel][m], data + kGangCopySendsAt + m * sNVMixSend::kPackedSize);
    return true;
}
