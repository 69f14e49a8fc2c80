/*
 * Turns small tables of plain values (dB, Hz, seconds, socket runs) into library records, most of
 * them laid over a template channel. Record makes the common base, each Add function overwrites
 * what its kind of preset is about and appends the result, and Presets runs them once in a fixed
 * order. That order is the public index: preamp models 0 to 1, gates 2 to 5, PEQs 6 to 27, GEQs 28
 * to 31, compressors 32 to 46, input channels 47 to 64, permissions 65 to 69 and patches 70 to 73.
 */
#include "state/library/FactoryPresets.h"

#include "core/protocol/Conversions.h"
#include "state/records/NVPacking.h"
#include "state/live/ProcessingDefaults.h"
#include "state/live/TemplateStateParts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace ProcessingDefaults;

namespace {

// Gain codes count 1/256 dB from unity: 6 dB is unity plus 1536, -45 dB is unity minus 11520.
// Rounding to the nearest step happens before the narrowing to UWORD.
UWORD GainCode(double dB)
{
    return UWORD(kUnityGain + std::lround(dB * 256.0));
}

UWORD FreqCode(double hz)
{
    return UWORD(FreqToUWORD(hz));
}

UWORD TimeCode(double seconds)
{
    return UWORD(TimeToUWORD(seconds));
}

// Fills the rest of the field with zeros. A name as long as the field or longer fills it without a
// terminator, so readers must go by the field's size.
void CopyName(UBYTE* to, std::size_t size, const char* name)
{
    std::memset(to, 0, size);
    std::memcpy(to, name, std::min(size, std::strlen(name)));
}

// The two stamps of the factory records: the console's 1.2 presets carry the preamp of
// their channel, the older ones neither a version nor a preamp.
enum eStamp : UBYTE { STAMP_OLD, STAMP_1_2 };

// The base every Add function starts from. The stamp decides the version, the kind and whether a
// preamp is present, so a preset that sets a preamp must ask for STAMP_1_2.
sLibrary Record(eLibraryType type, const char* name, eStamp stamp)
{
    sLibrary r {};
    r.type = type;
    CopyName(r.name, sizeof r.name, name);
    r.nameTerminator = 0;
    if (stamp == STAMP_1_2) {
        r.version[0] = 1;
        r.version[1] = 2;
        r.kind = 4;
    }
    // Types with a channel payload start from the template channel, which lets the Add functions
    // set just the fields that differ. AddPermissions and AddPatches fill other payload members
    // themselves.
    if (LibraryHasChannelForm(type)) {
        r.payload.channel.channel = TemplateState::Channel();
        r.payload.channel.hasPreamp = stamp == STAMP_1_2;
        if (r.payload.channel.hasPreamp)
            DefaultNVPreamp(r.payload.channel.preamp);
    }
    return r;
}

// Gives a reference into the record, so writes through it change the record itself. Meant for the
// types that Record gave a channel.
sNVChannel& ChannelOf(sLibrary& r)
{
    return r.payload.channel.channel;
}

// Preamp models: "No Model" clears the block, the valve model drives it.
void AddPreampModels(std::vector<sLibrary>& out)
{
    sLibrary none = Record(LIB_PREAMPMODEL, "No Model", STAMP_OLD);
    // The template's own preamp model must not show through in "No Model", so the block is zeroed
    // after Record has copied the template.
    std::memset(static_cast<void*>(&ChannelOf(none).preampModel), 0, sizeof(sNVPreampModel));
    out.push_back(none);

    // Copied from the finished "No Model" record, so type and stamp carry over and the parameters
    // not set below stay 0.
    sLibrary valve = none;
    CopyName(valve.name, sizeof valve.name, "Valvetone");
    sNVPreampModel& m = ChannelOf(valve).preampModel;
    m.param16 = GainCode(6);
    m.param19 = GainCode(-2);
    m.param20 = 0x7A00;
    m.param12 = 1;
    m.param13 = 1;
    m.param14 = 40;
    m.param15 = 60;
    m.param17 = 1;
    out.push_back(valve);
}

// Levels are in dB and times in seconds; AddGates converts them to codes. Thresholds are written
// as negative numbers, depths as positive ones.
struct sGatePreset
{
    const char* name;
    double threshold; // dB
    double depth; // dB of attenuation
    double attack, hold, release; // seconds
};

constexpr sGatePreset kGatePresets[] = {
    {"Slow", -45, 30, 0.010, 0.100, 0.800},
    {"Fast", -40, 60, 0.0001, 0.020, 0.100},
    {"Noise", -55, 15, 0.001, 0.050, 0.300},
    {"Drum", -30, 80, 0.00005, 0.010, 0.080},
};

void AddGates(std::vector<sLibrary>& out)
{
    for (const sGatePreset& p : kGatePresets) {
        sLibrary r = Record(LIB_GATE, p.name, STAMP_1_2);
        sNVGate& g = ChannelOf(r).gate;
        g.threshold = GainCode(p.threshold);
        g.depth = GainCode(p.depth);
        g.attack = TimeCode(p.attack);
        g.hold = TimeCode(p.hold);
        g.release = TimeCode(p.release);
        // Switches the gate in. The fields not set here keep the template's values, as does the
        // rest of the channel.
        g.in = 1;
        out.push_back(r);
    }
}

// One high-pass frequency and a gain and frequency per band. A row with fewer bands than
// kNVPEQBands would compile and leave the others at 0 dB and 0 Hz.
struct sPeqPreset
{
    const char* name;
    double hpf; // Hz
    struct
    {
        double gain, hz;
    } bands[kNVPEQBands];
};

constexpr sPeqPreset kPeqPresets[] = {
    {"Kick Drum 1", 40, {{4, 60}, {-6, 350}, {3, 2500}, {2, 8000}}},
    {"Kick Drum 2", 30, {{6, 80}, {-8, 400}, {4, 4000}, {0, 10000}}},
    {"Snare Drum 1", 80, {{2, 200}, {-3, 800}, {4, 5000}, {2, 10000}}},
    {"Snare Drum 2", 100, {{3, 250}, {-4, 1000}, {3, 3500}, {3, 12000}}},
    {"Bass Acoustic", 40, {{2, 100}, {-3, 300}, {2, 1500}, {0, 6000}}},
    {"Bass Electric 1", 35, {{3, 80}, {-2, 250}, {3, 1200}, {0, 5000}}},
    {"Bass Electric 2", 40, {{4, 60}, {-4, 500}, {2, 2500}, {-2, 8000}}},
    {"Guitar Aco 1", 80, {{-2, 200}, {-3, 800}, {3, 4000}, {2, 12000}}},
    {"Guitar Aco 2", 100, {{-3, 250}, {2, 2000}, {2, 6000}, {3, 12000}}},
    {"Guitar Elec 1", 80, {{2, 150}, {-3, 500}, {3, 3000}, {-2, 8000}}},
    {"Guitar Elec 2", 100, {{-2, 300}, {2, 1500}, {4, 4000}, {-3, 10000}}},
    {"Keyboard 1", 40, {{2, 100}, {-2, 500}, {2, 3000}, {2, 10000}}},
    {"Keyboard 2", 60, {{-2, 250}, {1, 1000}, {3, 5000}, {2, 12000}}},
    {"Horn", 100, {{-2, 200}, {3, 1200}, {2, 4000}, {-2, 10000}}},
    {"String 1", 120, {{2, 250}, {-2, 600}, {2, 3000}, {3, 10000}}},
    {"String 2", 150, {{-2, 400}, {2, 1500}, {2, 5000}, {2, 12000}}},
    {"Stomp", 30, {{5, 60}, {-4, 300}, {0, 2000}, {0, 8000}}},
    {"Vocal", 100, {{-2, 250}, {2, 2500}, {3, 5000}, {2, 12000}}},
    {"Vocal Male", 90, {{2, 150}, {-3, 400}, {3, 3000}, {2, 10000}}},
    {"Vocal Female", 120, {{-2, 300}, {2, 1500}, {3, 4000}, {3, 12000}}},
    {"Vocal Choir", 120, {{-3, 250}, {2, 2000}, {2, 6000}, {2, 12000}}},
    {"Vocal Speech", 120, {{-2, 200}, {3, 2500}, {2, 5000}, {-2, 10000}}},
};

void AddPeqs(std::vector<sLibrary>& out)
{
    for (const sPeqPreset& p : kPeqPresets) {
        sLibrary r = Record(LIB_PEQ, p.name, STAMP_1_2);
        sNVChannel& c = ChannelOf(r);
        c.hpf = {FreqCode(p.hpf), 1, 1};
        // Gain and frequency alone are replaced; whatever else a band holds comes from the
        // template. For "Kick Drum 1" the first band becomes unity plus 1024 (4 dB) at 60 Hz.
        for (std::size_t b = 0; b < kNVPEQBands; ++b) {
            c.peq.bands[b].gain = GainCode(p.bands[b].gain);
            c.peq.bands[b].frequency = FreqCode(p.bands[b].hz);
        }
        c.peq.in = 1;
        out.push_back(r);
    }
}

void AddGeqs(std::vector<sLibrary>& out)
{
    static constexpr const char* kNames[] = {"Constant-Q", "Proportional-Q", "Digi-GEQ", "Hybrid"};
    UBYTE type = 0;
    for (const char* name : kNames) {
        sLibrary r = Record(LIB_GEQ, name, STAMP_OLD);
        DefaultNVGEQ(ChannelOf(r));
        // The stored type is the name's position in the array, 0 for "Constant-Q" to 3 for
        // "Hybrid", so the order of the names is part of the data. It is set after the defaults so
        // that they cannot overwrite it.
        ChannelOf(r).geqType = type++;
        out.push_back(r);
    }
}

// Zero serves as "not given" for threshold and ratio, so a row cannot ask for a threshold of
// exactly 0 dB.
struct sCompPreset
{
    const char* name;
    UBYTE model;
    double threshold; // dB; 0 keeps the model's own
    UBYTE ratio; // 0 keeps the model's own
    eStamp stamp;
};

constexpr sCompPreset kCompPresets[] = {
    {"Manual Peak", COMP_TYPE_MANUAL_PEAK, 0, 0, STAMP_OLD},
    {"Manual RMS", COMP_TYPE_MANUAL_RMS, 0, 0, STAMP_OLD},
    {"Ducker Mode", COMP_TYPE_DUCKER, 0, 0, STAMP_OLD},
    {"Opto", COMP_TYPE_OPTO, 0, 0, STAMP_OLD},
    {"16T", COMP_TYPE_16T, 0, 0, STAMP_OLD},
    {"16VU", COMP_TYPE_16_VU, 0, 0, STAMP_OLD},
    {"PeakLimiter76", COMP_TYPE_AMPLIFIER_76, 0, 0, STAMP_OLD},
    {"Mighty", COMP_TYPE_DYNA_COMP, 0, 0, STAMP_OLD},
    {"OptTronik", COMP_TYPE_LEVEL_AMP, -12, 0, STAMP_OLD},
    {"Bus", COMP_TYPE_BUS, -10, 20, STAMP_OLD},
    {"Pk - Gentle", COMP_TYPE_MANUAL_PEAK, -10, 15, STAMP_1_2},
    {"Pk - Heavy", COMP_TYPE_MANUAL_PEAK, -20, 60, STAMP_1_2},
    {"Pk - Limit", COMP_TYPE_MANUAL_PEAK, -3, 200, STAMP_1_2},
    {"Pk - Bass Guitar", COMP_TYPE_MANUAL_PEAK, -15, 40, STAMP_1_2},
    {"RMS - Vocal", COMP_TYPE_MANUAL_RMS, -18, 30, STAMP_1_2},
};

// Byte offsets into the compressor's model block. Threshold and make-up are two-byte words, at 4
// to 5 and 6 to 7; the ratio is the single byte at 23.
constexpr unsigned kCompThresholdAt = 4;
constexpr unsigned kCompMakeUpAt = 6;
constexpr unsigned kCompRatioAt = 23;

void AddComps(std::vector<sLibrary>& out)
{
    for (const sCompPreset& p : kCompPresets) {
        sLibrary r = Record(LIB_COMP, p.name, p.stamp);
        sNVComp& comp = ChannelOf(r).comp;
        // Relies on the order of the enumerators: a model numbered at or above COMP_TYPE_LEVEL_AMP
        // takes the cleared start, a lower one goes through DefaultNVComp.
        if (p.model >= COMP_TYPE_LEVEL_AMP) {
            // The two newer models start from a cleared block with unity make-up.
            ClearComp(comp);
            comp.model = p.model;
            // Without this the cleared make-up word would stay 0, far below the unity code.
            NVPacking::PutUWORD(comp.modelBlock + kCompMakeUpAt, kUnityGain);
            comp.sideChain = {kSideChainFrequency, kSideChainType, 0};
            comp.carried52 = kUnityGain;
        } else {
            DefaultNVComp(p.model, comp);
        }
        // The overrides come after both branches because each branch sets up the block they write
        // into. "Bus" ends with a threshold of unity minus 2560 (-10 dB) and ratio byte 20, while
        // "Opto" keeps both values from its defaults.
        if (p.threshold != 0)
            NVPacking::PutUWORD(comp.modelBlock + kCompThresholdAt, GainCode(p.threshold));
        if (p.ratio != 0)
            comp.modelBlock[kCompRatioAt] = p.ratio;
        out.push_back(r);
    }
}

struct sInputPreset
{
    const char* name;
    const char* channelName;
    UBYTE phantom;
    double gain; // dB
    double hpf; // Hz
    bool gateIn;
};

constexpr sInputPreset kInputPresets[] = {
    {"Vocal Speech", "Vox", 0, 30, 120, false},
    {"Vocal Choir", "Vox", 0, 35, 120, false},
    {"Vocal", "Vox", 0, 30, 100, false},
    {"String", "String", 0, 25, 120, false},
    {"Keys", "Keys", 0, 5, 40, false},
    {"Horn", "Horn", 0, 20, 100, false},
    {"Electric Guitar", "ElGuit", 0, 25, 80, false},
    {"Acoustic Guitar", "AcGuit", 1, 30, 80, false},
    {"Drum Tom", "Tom", 0, 25, 60, true},
    {"Drum Snare", "Snare", 0, 25, 80, false},
    {"Drum OverHead", "OH", 1, 30, 150, false},
    {"Drum Kick", "Kick", 0, 20, 30, true},
    {"Drum HiHat", "HiHat", 1, 25, 200, false},
    {"Electric Bass", "Bass", 0, 10, 30, false},
    {"Acoustic Bass", "Bass", 1, 25, 40, false},
    {"DI Box +48v", "DI", 1, 15, 30, false},
    {"Line Level Input", "Line", 0, 0, 20, false},
    {"Microphone Input", "Mic", 0, 30, 80, false},
};

void AddInputChannels(std::vector<sLibrary>& out)
{
    for (const sInputPreset& p : kInputPresets) {
        sLibrary r = Record(LIB_INPUTCHANNEL, p.name, STAMP_1_2);
        // Replaces the default preamp that Record put in. "Acoustic Guitar" gets unity plus 7680
        // (30 dB) with phantom 1.
        r.payload.channel.preamp = {GainCode(p.gain), p.phantom, 0};
        sNVChannel& c = ChannelOf(r);
        CopyName(c.name, sizeof c.name, p.channelName);
        c.hpf = {FreqCode(p.hpf), 1, 1};
        // Sets the switch alone: the gate's threshold and times are the template's even where the
        // gate is in, as for "Drum Kick".
        c.gate.in = p.gateIn ? 1 : 0;
        // Sets the compressor to manual RMS for all input presets, whatever the template holds.
        DefaultNVComp(COMP_TYPE_MANUAL_RMS, c.comp);
        out.push_back(r);
    }
}

struct sPermissionPreset
{
    const char* name;
    ULONG words[kLibraryPermissionWords];
};

// The masks are stored word for word. "Allow All" leaves bits 1 to 3 of its first word clear and
// "Block All" still has bits set in its third and fourth words, so neither can be replaced by a
// plain fill.
constexpr sPermissionPreset kPermissionPresets[] = {
    {"Allow All", {0xFFFFFFF1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {"Block All", {0x00000000, 0x00000000, 0x00300000, 0x00000040, 0, 0, 0, 0}},
    {"Standard", {0xE85D6401, 0xFFF037EA, 0xFFFFFFFF, 0xFEBCFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {"Basic", {0x00000001, 0x00000000, 0x787F000F, 0xFE807060, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
    {"Earlane", {0x00000001, 0x00000600, 0x787FFFFF, 0xFE00B060, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
};

void AddPermissions(std::vector<sLibrary>& out)
{
    for (const sPermissionPreset& p : kPermissionPresets) {
        sLibrary r = Record(LIB_USERPERMISSIONS, p.name, STAMP_OLD);
        // Copies all kLibraryPermissionWords words at once, in the memory order of the table.
        std::memcpy(r.payload.permissions, p.words, sizeof p.words);
        out.push_back(r);
    }
}

// A run of input channels patched to consecutive sockets of one type.
struct sPatchRun
{
    UBYTE firstChannel;
    UBYTE count;
    eRoutingType type;
    UWORD firstSocket;
};

// Up to three runs per patch. Runs left out of a row are zero-initialised, and their count of 0
// marks them as unused.
struct sPatchPreset
{
    const char* name;
    sPatchRun runs[3];
};

// Every patch also takes local sockets 48 to 53 on inputs 40 to 45, and all but the USB
// one the first two USB ports on inputs 46 and 47.
constexpr sPatchPreset kPatchPresets[] = {
    {"Local", {{0, 32, ROUTING_TYPE_SOURCE_LOCAL, 0}, {46, 2, ROUTING_TYPE_SOURCE_USB, 0}}},
    {"Trunx", {{0, 40, ROUTING_TYPE_SOURCE_TRUNX, 0}, {46, 2, ROUTING_TYPE_SOURCE_USB, 0}}},
    {"USB", {{0, 32, ROUTING_TYPE_SOURCE_USB, 0}}},
    {"I/O Port", {{0, 40, ROUTING_TYPE_SOURCE_IOPORT, 0}, {46, 2, ROUTING_TYPE_SOURCE_USB, 0}}},
};

void AddPatches(std::vector<sLibrary>& out)
{
    // The last step of this run, i = 5, patches input 45 to socket 53.
    constexpr sPatchRun kLocalPair = {40, 6, ROUTING_TYPE_SOURCE_LOCAL, 48};
    for (const sPatchPreset& p : kPatchPresets) {
        sLibrary r = Record(LIB_INPUTPATCH, p.name, STAMP_OLD);
        // Holds the record by reference, so the runs of one preset add up in the same record.
        // Inputs no run reaches keep what Record gave them, for instance 32 to 39 in "Local".
        auto apply = [&r](const sPatchRun& run) {
            for (UBYTE i = 0; i < run.count; ++i)
                r.payload.inputPatch[run.firstChannel + i] = {UWORD(run.firstSocket + i), UBYTE(run.type), 0};
        };
        for (const sPatchRun& run : p.runs) {
            if (run.count)
                apply(run);
        }
        // Applied last, so it would win over a preset run that reached inputs 40 to 45; the
        // present runs stop at 39 or start at 46.
        apply(kLocalPair);
        out.push_back(r);
    }
}

// Built once under the language's guarantee for local statics and never changed afterwards, so the
// pointers handed out stay valid. kFactoryPresetCount has to match the sum of the steps, 2 + 4 +
// 22 + 4 + 15 + 18 + 5 + 4 = 74, and must be changed together with the tables.
const std::vector<sLibrary>& Presets()
{
    static const std::vector<sLibrary> presets = [] {
        std::vector<sLibrary> out;
        out.reserve(kFactoryPresetCount);
        // The order of these calls sets the public indexes: a preset added to an early group moves
        // all later ones.
        AddPreampModels(out);
        AddGates(out);
        AddPeqs(out);
        AddGeqs(out);
        AddComps(out);
        AddInputChannels(out);
        AddPermissions(out);
        AddPatches(out);
        return out;
    }();
    return presets;
}

} // namespace

int LibPreset_GetFactoryPresetCount()
{
    // Returns the constant without building the table.
    return kFactoryPresetCount;
}

const sLibrary* LibPreset_GetFactoryPreset(int index)
{
    // Even a call with a bad index builds the table if it is the first.
    const std::vector<sLibrary>& presets = Presets();
    if (index < 0 || std::size_t(index) >= presets.size())
        return nullptr;
    return &presets[std::size_t(index)];
}

void LibPreset_PrintPreset(const sLibrary* preset)
{
    if (!preset)
        return;
    // One byte longer than the record's name and zeroed, because a name that fills its field has
    // no terminator and %s would read on past it.
    char name[kLibraryNameLength + 1] = {};
    std::memcpy(name, preset->name, kLibraryNameLength);
    std::printf("Type:%d Name:%s\n", int(preset->type), name);
}

void LibPreset_PrintPreampModel(const sLibrary* preset)
{
    // The null test must come before the type is read.
    if (preset && preset->type == LIB_PREAMPMODEL)
        LibPreset_PrintPreset(preset);
}
