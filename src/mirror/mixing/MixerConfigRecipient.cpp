/*
 * Applies mixer configuration changes to the live state and answers queries about them. Messages
 * change the group count, the input link word or the stereo state of the mixes at once, while the
 * follow-up work waits for an NV update. Its check stage rebuilds the channel type table and, for
 * a configuration update, compares the group count with a private copy to find the buses to reset.
 * The copy is renewed at the refresh stages and after a show recall, so it must still hold the old
 * counts when the check stage runs.
 */
#include "mirror/mixing/MixerConfigRecipient.h"

#include "core/Logger.h"
#include "mirror/RecipientTable.h"
#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"
#include "state/live/LiveState.h"

namespace {

constexpr UWORD kConfigPanCentre = 37;
constexpr UBYTE kSharedBuses = 12; // groups and stereo auxes share them
constexpr unsigned kFirstGroup = 72;
constexpr unsigned kLastGroup = 87;
constexpr unsigned kFirstAux = 88;
constexpr unsigned kLastAux = 103;

// The blocks of mix channels that the stereo mask walks, with the number of valid
// mixes that may have been counted before a mix of the block is refused.
struct sStereoBlock
{
    unsigned first;
    unsigned last;
    unsigned limit;
    unsigned lastReported; // the last channel whose stereo bit the mask reports
};
// One count of valid mixes runs across the rows in order. With 4 valid groups and 8 valid auxes,
// the groups take bits 0 to 3, the auxes bits 4 to 11, and the third block goes on from bit 12 to
// at most bit 17.
constexpr sStereoBlock kStereoBlocks[] = {
    {kFirstGroup, kLastGroup, 12, kLastGroup},
    {kFirstAux, kLastAux, 12, kLastAux},
    {115, 122, 18, 117},
};

// The fallback is static because a reference to it is returned.
const sRecipientTableEntry& ConfigDimensions()
{
    static const sRecipientTableEntry fallback {DEST_MIXER_CONFIG, "cMixerConfigRecipient", 15, 256};
    const sRecipientTableEntry* entry = FindRecipientTableEntry(DEST_MIXER_CONFIG);
    return entry ? *entry : fallback;
}

} // namespace

// The scene is kept as a plain pointer that the destructor does not delete, so it has to outlive
// this object. It may be null; ResetMixChannel has a branch for that.
cMixerConfigRecipient::cMixerConfigRecipient(cNVData* nvData, const cScene* defaultState)
    : cBrioRecipient(nvData, ConfigDimensions().params, ConfigDimensions().indices)
    , mDefaultState(defaultState)
{}

cMixerConfigRecipient::~cMixerConfigRecipient() = default;

// The value fills bytes 3 to 6, which leaves no separate channel or mix byte for any parameter
// here.
bool cMixerConfigRecipient::IsLowDataParam(UBYTE) const
{
    return true;
}

void cMixerConfigRecipient::EntrypointMessage(cBrioMessage& message, cBrioObject* sender)
{
    if (message.mType != Ov_MT_PARAM)
        return;
    sParamChMixVal decoded;
    if (!DeserialiseParamChMixVal(decoded, message))
        return;
    cNVData* live = NVData();
    if (!live) {
        BRIO_LOG_ERROR("%s %s - no state", GetName(), "EntrypointMessage");
        return;
    }
    sNVData& state = live->State();
    switch (decoded.param) {
    case PARAM_BASE_SHOW_RECALL:
        // The live data takes the message first. Copying before that would keep the old counts,
        // and the next check stage would compare against a configuration from before the recall.
        live->EntrypointMessage(message);
        RefreshCopy();
        Inform(message, sender);
        break;
    case PARAM_MIXER_CONFIG_STEREO_GROUPS: SetStereoGroups(decoded.value, sender != nullptr); break;
    case PARAM_MIXER_CONFIG_INPUT_STEREO:
        if (state.inputStereoLinks[0] != decoded.value)
            state.inputStereoLinks[0] = decoded.value;
        break;
    case PARAM_MIXER_CONFIG_MIX_STEREO:
        SetupMixStereo(decoded.value);
        Inform(message, sender);
        break;
    default: break;
    }
}

// With 5 groups, a local change sets 7 auxes; without a sender the aux count stays as it was.
// NVData() is used unchecked because EntrypointMessage has already tested it.
bool cMixerConfigRecipient::SetStereoGroups(ULONG value, bool local)
{
    // More groups than shared buses would leave a negative number of auxes.
    const UBYTE groups = UBYTE(value);
    if (groups > kSharedBuses) {
        BRIO_LOG_ERROR("%s %s - %d groups refused", GetName(), "SetStereoGroups", int(groups));
        return false;
    }
    sNVMixerConfig& config = NVData()->State().mixerConfig;
    config.stereoGroups = groups;
    if (local)
        config.stereoAuxes = UBYTE(kSharedBuses - groups);
    return true;
}

// Bit i belongs to the i-th valid mix, so invalid channels use up no bit. A mix is touched only
// when its stereo state differs from its bit.
void cMixerConfigRecipient::SetupMixStereo(ULONG bits)
{
    sNVData& state = NVData()->State();
    unsigned i = 0;
    for (const sStereoBlock& block : kStereoBlocks) {
        for (unsigned c = block.first; c <= block.last && c < kNVChannelCount; ++c) {
            const eChannelType type = GetChannelType(c);
            if (type == CH_TYPE_INVALID)
                continue;
            if (i >= block.limit) {
                BRIO_LOG_ERROR("SetupMixStereo: Too many Valid Mix Group/Auxes/Matrix %ld", long(block.limit));
                continue;
            }
            const unsigned mix = c - kNVFirstMixChannel;
            const bool stereo = (bits >> i) & 1;
            if (ChannelIsStereo(c) && !stereo) {
                // An aux or matrix that turns mono gets the pan of every send into it centred; a
                // group keeps its send pans.
                if (type == CH_TYPE_AUX || type == CH_TYPE_MATRIX) {
                    for (auto& row : state.sends)
                        row[mix].pan = kConfigPanCentre;
                }
                state.SetMixStereo(mix, false);
            } else if (!ChannelIsStereo(c) && stereo) {
                state.SetMixStereo(mix, true);
            }
            ++i;
        }
    }
}

// Walks the blocks with the same count as SetupMixStereo, so that bit positions agree. Channels
// 118 to 122 still advance the count when valid, but their bits stay 0.
ULONG cMixerConfigRecipient::MixStereoMask() const
{
    const sNVData& state = NVData()->State();
    ULONG mask = 0;
    unsigned i = 0;
    for (const sStereoBlock& block : kStereoBlocks) {
        for (unsigned c = block.first; c <= block.last && c < kNVChannelCount; ++c) {
            if (GetChannelType(c) == CH_TYPE_INVALID || i >= block.limit)
                continue;
            if (c <= block.lastReported && state.MixIsStereo(c))
                mask |= ULONG(1) << i;
            ++i;
        }
    }
    return mask;
}

ULONG cMixerConfigRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE param, const void**) const
{
    if (!NVData())
        return 0;
    const sNVData& state = NVData()->State();
    switch (param) {
    case PARAM_MIXER_CONFIG_STEREO_GROUPS: return state.mixerConfig.stereoGroups;
    case PARAM_MIXER_CONFIG_INPUT_STEREO: return state.inputStereoLinks[0];
    case PARAM_MIXER_CONFIG_MIX_STEREO: return MixStereoMask();
    default: return 0;
    }
}

void cMixerConfigRecipient::NVUpdate(cBrioMessage& message)
{
    sNVUpdate update;
    if (!DecodeNVUpdate(message, update) || !NVData())
        return;
    switch (update.stage) {
    case NV_UPDATE_STAGE_CHECK:
        // ResetMixChannel looks up channel types, so the table is rebuilt before any bus is reset.
        BuildChannelTypeTable(NVData()->State().mixerConfig, *NVData());
        if (update.kind == NV_UPDATE_MIXERCONFIG)
            ReassignChangedMixBuses();
        break;
    case NV_UPDATE_STAGE_REFRESH:
    case NV_UPDATE_STAGE_REFRESH_AFTER: RefreshCopy(); break;
    default: break;
    }
}

void cMixerConfigRecipient::RefreshCopy()
{
    mConfigCopy = NVData()->State().mixerConfig;
}

// Going from 4 groups to 6 leaves 6 auxes, so channels 94 and 95 are reset as auxes. Going from 6
// to 4 resets channels 76 and 77 as groups. With equal counts the loop has nothing to do.
void cMixerConfigRecipient::ReassignChangedMixBuses()
{
    const sNVMixerConfig& config = NVData()->State().mixerConfig;
    const unsigned now = config.stereoGroups;
    const unsigned before = mConfigCopy.stereoGroups;
    unsigned first = 0;
    unsigned count = 0;
    unsigned last = 0;
    eChannelType busType = CH_TYPE_INVALID;
    if (now > before) {
        // The buses that became groups were the last auxes.
        first = kFirstAux + config.stereoAuxes;
        count = now - before;
        last = kLastAux;
        busType = CH_TYPE_AUX;
    } else if (now < before) {
        first = kFirstGroup + now;
        count = before - now;
        last = kLastGroup;
        busType = CH_TYPE_GROUP;
    }
    for (unsigned c = first; c < first + count; ++c) {
        // Catches counts that do not add up: 15 auxes and two new groups would give channel 103
        // and then 104, which is past the aux block.
        if (c > last) {
            BRIO_LOG_ERROR("%s %s - Channel %d outside its mix block", GetName(), "ReassignChangedMixBuses", int(c));
            break;
        }
        ResetMixChannel(UBYTE(c), busType);
    }
}

// busType is the type the bus had before the change. It is passed in because the channel table has
// been rebuilt by now.
void cMixerConfigRecipient::ResetMixChannel(UBYTE channel, eChannelType busType)
{
    cNVData& live = *NVData();
    sNVChannel& record = live.State().channels[channel];
    if (mDefaultState) {
        live.ResetChannel(channel, mDefaultState->State());
    } else {
        BRIO_LOG_ERROR("%s %s - no default state for channel %d", GetName(), "ResetMixChannel", int(channel));
        record.routing[NV_ROUTING_INPUT_SOURCE].Clear();
    }
    // Cleared after the copy, so both fields end at 0 whatever the default scene holds.
    record.routingSetting = 0;
    record.mixOption = 0;
    live.SetDefaultMix(kResetMode, UBYTE(channel - kNVFirstMixChannel), UBYTE(busType));
    // Restores just the sends that the old bus type can have to each mix, judged by the type that
    // mix has now.
    for (unsigned m = 0; m < kNVMixCount; ++m) {
        const eChannelType mixType = GetChannelType(kNVFirstMixChannel + m);
        if (ChannelSendFlags(busType, mixType) & CH_SEND_EXISTS)
            live.SetDefaultMixSend(kResetMode, channel, UBYTE(m), UBYTE(mixType), true);
    }
}
