#include "state/live/LiveState.h"

#include "state/library/FXParamTable.h"
#include "state/live/LiveStateDefaults.h"
#include "state/scenes/SceneFilterItems.h"

#include <cstdio>
#include <cstring>

namespace {

// The version every upgrade ends at.
constexpr UBYTE kCurrentVersion[4] = {1, 6, 1, 1};

// Mid-scale of a 16-bit word, used both for the AMM weights and for the compressors' link state.
constexpr UWORD kUpgradeUnity = 0x8000;

bool Protected(const sSceneFilter* f, ULONG word, ULONG bits)
{
    // A null filter protects nothing, so an upgrade of a whole state passes through to the change.
    return f && (word & bits) != 0;
}

void CutName(UBYTE (&name)[kNVNameLength])
{
    // Zeroes the tail of the name field beyond the short length, so no remains of a longer name
    // stay in the record.
    std::memset(name + kNVShortNameLength, 0, kNVNameLength - kNVShortNameLength);
}

} // namespace

namespace LiveStateDefaults {

void ResetAmm(sNVAmm& amm)
{
    // Covers the AMM record itself. The two ammSettings bytes lie outside it and are left to the
    // caller.
    amm.weightMask = 0;
    amm.channelMask = 0;
    for (UWORD& w : amm.weights)
        w = kUpgradeUnity;
    amm.param18 = 0x6B62;
    amm.param19 = 0xB92E;
    std::memset(amm.channelList, 0, sizeof amm.channelList);
    amm.param15 = 2;
    amm.enabled[0] = false;
    amm.enabled[1] = false;
    amm.param20 = true;
    amm.extra = 0;
}

} // namespace LiveStateDefaults

namespace {

// 1.0 and 1.1: the AMM record changed.
void UpgradeAmm(sNVData& s, const sSceneFilter* f)
{
    if (f && (f->global & kSceneFilterAmm))
        return;
    LiveStateDefaults::ResetAmm(s.amm);
    if (!f) {
        s.ammSettings[0] = 4;
        s.ammSettings[1] = 6;
    }
}

// Up to 1.2: the soft rotaries' assignment of kind 7 gained its fourth byte.
void UpgradeSoftRotaries(sNVData& s, const sSceneFilter* f)
{
    // The filter is tested per rotary, so one call can convert some assignments and keep others.
    // For kind 7 the fourth byte follows from the second: 7 with 1 gives 2, 7 with any other value
    // gives 1. Other kinds are not touched.
    for (std::size_t j = 0; j < kNVSoftRotaries; ++j) {
        if (f && (f->softRotaries[j] & kSceneFilterRotaryAssignment))
            continue;
        UBYTE* a = s.softRotaries[j].assignment;
        if (a[0] == 7)
            a[3] = a[1] == 1 ? 2 : 1;
    }
    if (!f)
        s.systemSettings.flags10 &= UBYTE(~0x30);
}

void UpgradeGangs(sNVData& s, const sSceneFilter* f)
{
    // The ganging bit stops the entire step, which is enough because the settings below are
    // changed only when there is no filter at all.
    if (f && (f->global & kSceneFilterGanging))
        return;
    if (!f) {
        s.systemSettings.flags10 |= 0x40;
        s.librarySettings.flags &= UBYTE(~0x06);
        std::memset(s.trunxSourceSettings, 0, sizeof s.trunxSourceSettings);
        // memset works by bytes, so every byte of the sink settings becomes 3, whatever the size
        // of an element.
        std::memset(s.trunxSinkSettings, 3, sizeof s.trunxSinkSettings);
        std::memset(s.ioSourceSettings, 0, sizeof s.ioSourceSettings);
        std::memset(s.ioSinkSettings, 3, sizeof s.ioSinkSettings);
    }
    for (uGangFlags& g : s.gangs)
        g.value = 0;
    // Gang flags and channel membership are cleared together; otherwise channels would still point
    // at gangs that have just been emptied.
    for (sNVChannel& c : s.channels)
        c.gangIndex = kNVNoGang;
    if (!f) {
        NormaliseFilterToItems(s.recallFilter);
        s.systemSettings.flags10 |= 0x80;
    }
}

// Up to 1.4.1: the multiband compressors' link state moved to its centre value.
void UpgradeMultiBandLink(sNVData& s, const sSceneFilter* f)
{
    for (std::size_t i = 0; i < 8; ++i) {
        if (f && (f->fxRecords[i] & kSceneFilterFxRecord))
            continue;
        sNVFXUnit& fx = s.fxUnits[i];
        if (fx.fxType != FX_PROG_MULTIBC_FOUR && fx.fxType != FX_PROG_MULTIBC_THREE)
            continue;
        UBYTE slot = 0;
        // Without a known slot nothing is written: slot 0 is a parameter of its own.
        if (cFXParamTable::FindParameterSlot(eIFXDSPProgType(fx.fxType), FX_PARAM_LINK_STATE, 0, slot)
            && slot < kNVFxParams)
            fx.params[slot] = kUpgradeUnity;
    }
}

void UpgradeNamesAndAnalysers(sNVData& s, const sSceneFilter* f)
{
    if (!f) {
        s.driveSettings.flags &= UBYTE(~kNVDriveUsbParam18);
        std::memset(static_cast<void*>(&s.analyserShared), 0, sizeof s.analyserShared);
    }
    // Names are shortened with or without a filter; the settings before and after these loops
    // belong to whole-state upgrades.
    for (sNVChannel& c : s.channels)
        CutName(c.name);
    for (sNVDca& d : s.dcas)
        CutName(d.name);
    for (sNVMuteGroup& g : s.muteGroups)
        CutName(g.name);
    for (sNVSoftRotary& r : s.softRotaries)
        CutName(r.name);
    if (f)
        return;
    s.analyserSetting = 0x9400;
    // The same two records, and the same setting 0x9400, stand in the template builder. Change
    // both places together, or upgraded and freshly built states will differ.
    constexpr UBYTE kAnalysers[kNVAnalysers][sNVRta::kPackedSize] = {
        {0x00, 0x00, 0xD1, 0x18, 0xB8, 0x3F, 0x00, 0x80, 0x88, 0x00, 0x00, 0xFF},
        {0x5A, 0x00, 0xD1, 0x18, 0xB8, 0x3F, 0x00, 0x80, 0x88, 0x01, 0x01, 0xFF},
    };
    for (std::size_t a = 0; a < kNVAnalysers; ++a)
        UnpackRecord(s.analysers[a], kAnalysers[a]);
    s.globalSettings.carried28 = s.globalSettings.carried27;
    // Replaces the low five bits by 3 and keeps the upper three: 0xFF becomes 0xE3.
    // UpgradeRoutingFlagsAndTabs, which runs afterwards for the same state, then clears 0x60 and
    // leaves 0x83.
    s.systemSettings.flags11 = UBYTE((s.systemSettings.flags11 & ~0x1F) | 0x03);
    s.systemFlags.bits &= ~(ULONG(1) << 8);
}

void ResetControlTabs(sNVData& s)
{
    for (std::size_t t = 0; t < kNVControlTabs; ++t) {
        sNVControlTab& tab = s.controlTabs[t];
        // snprintf stops at its terminator, so the field is zeroed first to leave no old
        // characters behind it.
        std::memset(tab.name, 0, sizeof tab.name);
        std::snprintf(reinterpret_cast<char*>(tab.name), sizeof tab.name, "Tab %lu", static_cast<unsigned long>(t + 1));
        tab.trailer[0] = 0;
        for (sNVControlSlot& slot : tab.slots) {
            slot.bytes[0] = 0;
            slot.bytes[1] = 0;
            slot.bytes[2] = 0xFF;
            slot.words[0] = 0xFFFF;
            slot.words[1] = 0xFFFF;
        }
    }
}

// Up to 1.5: cue list, polarity flags of routes, stereo items and control tabs.
void UpgradeRoutingFlagsAndTabs(sNVData& s, const sSceneFilter* f)
{
    if (!f) {
        s.systemSettings.flags11 &= UBYTE(~0x60);
        // Cue numbers count from 1 while the array counts from 0, so entry 0 becomes cue 1, with
        // no scene attached and no crossfade.
        for (std::size_t i = 0; i < kNVCues; ++i) {
            s.cues[i].value = 0;
            s.cues[i].cueNumber = UWORD(i + 1);
            s.cues[i].sceneIndex = kNVCueNoScene;
            s.crossfadeTimes[i] = 0;
        }
    }
    s.ammSettings[0] = 4;
    s.ammSettings[1] = 6;
    // Bit 0 is cleared in the flags of each route. Channel, VK, USB and FX input routes are
    // cleared even with a filter; local, trunx and I/O port sinks are kept when their socket bit
    // is set.
    for (sNVChannel& c : s.channels) {
        for (sNVRouting& r : c.routing)
            r.flags &= UBYTE(~0x01);
    }
    auto clearFlags = [](sNVRouting* sinks, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            sinks[i].flags &= UBYTE(~0x01);
    };
    // Zero stands in when there is no filter, so the pointer is not read while null.
    const ULONG sockets = f ? f->outputSockets : 0;
    if (!Protected(f, sockets, kSceneFilterLocalSinks))
        clearFlags(s.localSinks, kNVLocalSinks);
    clearFlags(s.vkSinks, kNVVkSinks);
    if (!Protected(f, sockets, kSceneFilterTrunxSinks))
        clearFlags(s.trunxSinks, kNVTrunxSinks);
    clearFlags(s.usbSinks, kNVUsbSinks);
    if (!Protected(f, sockets, kSceneFilterIoPortSinks))
        clearFlags(s.ioPortSinks, kNVIoPortSinks);
    for (sNVFxInput& in : s.fxInputs)
        in.source.flags &= UBYTE(~0x01);
    if (f)
        return;

    constexpr unsigned kItemsStereoByte = 18; // items 77 and 78 in bits 2 and 3, 76 in bit 4
    // From here on the filter being changed is the one stored in the state, not the filter
    // argument, which is null at this point.
    s.recallFilter.global |= kSceneFilterInputStereo | kSceneFilterMixStereo;
    NormaliseFilterToItems(s.recallFilter, [](sSceneFilterItems& items) { items.SetByteBits(kItemsStereoByte, 0x0C); });
    for (unsigned m = 46; m <= 50; ++m)
        s.SetMixStereo(m, false);
    NormaliseFilterToItems(s.recallFilter, [](sSceneFilterItems& items) { items.SetByteBits(kItemsStereoByte, 0x10); });
    ResetControlTabs(s);
}

} // namespace

void cNVData::UpgradeNVData(sNVData& state, const sSceneFilter* filter)
{
    // Copied out first, so that the starting version stays separate from state.version, which the
    // other overload overwrites.
    const UBYTE version[4] = {state.version[0], state.version[1], state.version[2], state.version[3]};
    UpgradeNVData(state, version, filter);
}

void cNVData::UpgradeNVData(sNVData& state, const UBYTE (&version)[4], const sSceneFilter* filter)
{
    const UBYTE minor = version[1];
    const UBYTE patch = version[2];
    // The steps add up. A 1.0 state runs all six, 1.4.1 runs the last three, 1.4.2 the last two,
    // 1.5 the last one and 1.6 none.
    if (version[0] == 1) {
        if (minor < 2)
            UpgradeAmm(state, filter);
        if (minor < 3)
            UpgradeSoftRotaries(state, filter);
        if (minor < 4)
            UpgradeGangs(state, filter);
        if (minor < 4 || (minor == 4 && patch < 2))
            UpgradeMultiBandLink(state, filter);
        if (minor <= 4)
            UpgradeNamesAndAnalysers(state, filter);
        if (minor <= 5)
            UpgradeRoutingFlagsAndTabs(state, filter);
    }
    // Stamped after the steps and even when none of them applied, so the result carries the
    // current version in every case.
    std::memcpy(state.version, kCurrentVersion, sizeof kCurrentVersion);
}
