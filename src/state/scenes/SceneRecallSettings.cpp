/*
 * Copies scene fields other than routes and channel settings into the live state, one group of
 * records per function. A function looks up the guard for a record or group and copies a field
 * when its bit is clear, so a set bit leaves the live value as it is. Some fields share one bit
 * and are recalled together. The stereo step opens a recall, and the gang records copied by the
 * last function here are checked again by RecheckGangs.
 */
#include "state/scenes/SceneRecallSteps.h"

#include "state/records/ChannelTable.h"

#include <cstddef>
#include <cstring>

namespace SceneRecall {

namespace {

constexpr unsigned kStereoInputPairs = 24; // pairs of inputs 0 to 47, in the first link word
constexpr std::size_t kFxRecordHead = offsetof(sNVFXUnit, fxParam14); // kind, type, name, parameters
// Pins the length of the block copy in RecallFxRecords, so a change to the record layout stops the
// build instead of shifting which fields are copied.
static_assert(kFxRecordHead == 150);

bool Bit(ULONG word, unsigned bit)
{
    return ((word >> bit) & 1) != 0;
}

void CopyBit(ULONG& to, ULONG from, unsigned bit)
{
    // The other bits keep their state: for bit 2, a target of 0b0001 and a source of 0b0110 give
    // 0b0101.
    to = (to & ~(1u << bit)) | (from & (1u << bit));
}

template <typename T> void CopyValueTypeSubtype(T& to, const T& from)
{
    // Copies field by field, so nothing outside these three is written.
    to.value = from.value;
    to.type = from.type;
    to.subtype = from.subtype;
}

// Which switch of global settings byte 1 each global-settings filter bit guards.
struct sSwitchGuard
{
    ULONG filterBit;
    UBYTE switchMask;
};

// The masks do not follow the numbering of the settings: 21 goes with 0x01 and 20 with 0x02, so
// the pairs must be kept as they stand.
constexpr sSwitchGuard kSwitchGuards[] = {
    {kSceneFilterMixerParam21, 0x01},
    {kSceneFilterMixerParam20, 0x02},
    {kSceneFilterMixerParam23, 0x04},
    {kSceneFilterMixerParam22, 0x08},
    {kSceneFilterMixerParam24, 0x10},
};

} // namespace

// Only a scene of 1.6 or later holds a stereo configuration worth taking.
void RecallStereo(sNVData& live, const sNVData& scene, const sRecallFilter& f)
{
    if (scene.version[0] == 0 || scene.version[1] <= 5)
        return;
    for (unsigned k = 0; k < kStereoInputPairs; ++k) {
        // One link bit serves two inputs, so a guard on either of them keeps it. Pair 3, for
        // example, covers inputs 6 and 7.
        if (!f.Channel(2 * k, SF_STEREO_LINK) && !f.Channel(2 * k + 1, SF_STEREO_LINK))
            CopyBit(live.inputStereoLinks[0], scene.inputStereoLinks[0], k);
    }
    for (unsigned m = 0; m < kNVMixCount; ++m) {
        const unsigned channel = kNVFirstMixChannel + m;
        const eChannelType type = GetChannelType(channel);
        // Mixes of other types, such as mains, take no stereo setting from the scene.
        if (type != CH_TYPE_GROUP && type != CH_TYPE_AUX && type != CH_TYPE_MATRIX)
            continue;
        // The scene packs 32 mixes into a word, so mix 5 is read from bit 5 of word 0.
        if (!f.Channel(channel, SF_STEREO_LINK))
            live.SetMixStereo(m, Bit(scene.mixStereo[m / 32], m % 32));
    }
}

void RecallLayerBanks(sNVData& live, const sNVData& scene, const sRecallFilter& f)
{
    // The banks share one flag, so they are recalled whole or not at all.
    if (!f.Global(kSceneFilterLayerBanks))
        std::memcpy(live.layerBanks, scene.layerBanks, sizeof live.layerBanks);
}

void RecallDcas(sNVData& live, const sNVData& scene, const sRecallFilter& f)
{
    for (std::size_t d = 0; d < kNVDcaCount; ++d) {
        sNVDca& to = live.dcas[d];
        const sNVDca& from = scene.dcas[d];
        // The assignment bit in this word is not used here: BuildRecallFilter turns it into
        // dcaMask.
        const ULONG guard = f.filter.dcas[d];
        if (!(guard & kSceneFilterDcaLevel))
            to.level = from.level;
        if (!(guard & kSceneFilterDcaMute))
            to.mute = from.mute;
        if (!(guard & kSceneFilterDcaName))
            CopyShortName(to.name, from.name);
        if (!(guard & kSceneFilterDcaColour))
            to.colour = from.colour;
    }
}

void RecallMuteGroups(sNVData& live, const sNVData& scene, const sRecallFilter& f)
{
    for (std::size_t g = 0; g < kNVMuteGroupCount; ++g) {
        sNVMuteGroup& to = live.muteGroups[g];
        const sNVMuteGroup& from = scene.muteGroups[g];
        const ULONG guard = f.filter.muteGroups[g];
        if (!(guard & kSceneFilterMuteGroupMute))
            to.mute = from.mute;
        if (!(guard & kSceneFilterMuteGroupName))
            CopyShortName(to.name, from.name);
        if (!(guard & kSceneFilterMuteGroupColour))
            to.colour = from.colour;
    }
}

void RecallGlobalSettings(sNVData& live, const sNVData& scene, const sRecallFilter& f)
{
    sNVGlobalSettings& to = live.globalSettings;
    const sNVGlobalSettings& from = scene.globalSettings;
    const ULONG guard = f.filter.globalSettings;
    for (const sSwitchGuard& g : kSwitchGuards) {
        // Replaces one switch and keeps the rest of the byte. With only the 0x04 switch guarded, a
        // live 0x04 and a scene 0x13 end as 0x17; bits above 0x10 have no guard and stay live.
        if (!(guard & g.filterBit))
            to.mixerSwitches = UBYTE((to.mixerSwitches & ~g.switchMask) | (from.mixerSwitches & g.switchMask));
    }
    if (!(guard & kSceneFilterMixerParam19))
        to.mixerParam19 = from.mixerParam19;
}

void RecallSoftControls(sNVData& live, const sNVData& scene, const sRecallFilter& f)
{
    for (std::size_t k = 0; k < kNVSoftKeys; ++k) {
        if (!(f.filter.softKeys[k] & kSceneFilterSoftKey))
            CopyValueTypeSubtype(live.softKeys[k], scene.softKeys[k]);
    }
    for (std::size_t r = 0; r < kNVSoftRotaries; ++r) {
        sNVSoftRotary& to = live.softRotaries[r];
        const sNVSoftRotary& from = scene.softRotaries[r];
        const UBYTE guard = f.filter.softRotaries[r];
        if (!(guard & kSceneFilterRotaryAssignment))
            std::memcpy(to.assignment, from.assignment, sizeof to.assignment);
        if (!(guard & kSceneFilterRotaryName))
            CopyShortName(to.name, from.name);
        // One bit covers both fields, so a value is not recalled without its setting.
        if (!(guard & kSceneFilterRotaryValue)) {
            to.value = from.value;
            to.setting = from.setting;
        }
    }
    for (std::size_t k = 0; k < kNVKeyAssignments; ++k) {
        if (!(f.filter.keyAssignments[k] & kSceneFilterKeyAssignment))
            CopyValueTypeSubtype(live.keyAssignments[k], scene.keyAssignments[k]);
    }
}

void RecallFxRecords(sNVData& live, const sNVData& scene, const sRecallFilter& f)
{
    for (std::size_t i = 0; i < kNVFxRecords; ++i) {
        sNVFXUnit& to = live.fxUnits[i];
        const sNVFXUnit& from = scene.fxUnits[i];
        const ULONG guard = f.filter.fxRecords[i];
        // Copies the first 150 bytes in one go and stops before fxParam14, which has its own bit
        // below.
        if (!(guard & kSceneFilterFxRecord))
            std::memcpy(static_cast<void*>(&to), &from, kFxRecordHead);
        if (!(guard & kSceneFilterFxParam13))
            to.fxParam13 = from.fxParam13;
        if (!(guard & kSceneFilterFxParam14))
            to.fxParam14 = from.fxParam14;
    }
}

void RecallMonitorAmmGangs(sNVData& live, const sNVData& scene, const sRecallFilter& f)
{
    if (!f.Global(kSceneFilterMonitor))
        live.monitorSetting = scene.monitorSetting;
    if (!f.Global(kSceneFilterAmm))
        live.amm = scene.amm;
    // BuildRecallFilter ties the gang bit of every channel to this same flag, so the gang records
    // and the channels' gang bits are guarded together.
    if (!f.Global(kSceneFilterGanging))
        std::memcpy(live.gangs, scene.gangs, sizeof live.gangs);
}

} // namespace SceneRecall
