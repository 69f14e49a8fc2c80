/*
 * Puts the live state back to its reset contents for a console model and mode. SetDefaults first
 * copies the channel records from the template, then WriteDefaults fills in the rest on any
 * sNVData, working from broad clearing to specific values: sends, mixes and sinks are emptied or
 * set by rule, and WriteRouting then patches sources and adjusts single mixes and sends on top.
 * Later steps overwrite earlier ones on purpose, so their order is part of the result. Mode 1 is
 * one layout and any other mode value gives the second one.
 */
#include "state/live/LiveState.h"

#include "core/protocol/BoxInfo.h"
#include "state/records/ChannelTable.h"
#include "state/live/LiveStateDefaults.h"
#include "state/sockets/SocketMapper.h"
#include "state/live/TemplateStateParts.h"

#include <cstring>
#include <memory>

namespace {

constexpr UWORD kUnity = 0x8000;
constexpr UWORD kPanCentre = 37;
constexpr unsigned kMainMix = 32;
constexpr UBYTE kDirectL = ROUTING_TYPE_SOURCE_INPUT_DIRECT_L;
constexpr UBYTE kDirectR = ROUTING_TYPE_SOURCE_INPUT_DIRECT_R;
constexpr UBYTE kPaflL = ROUTING_TYPE_SOURCE_PAFL_L;
constexpr UBYTE kPaflR = ROUTING_TYPE_SOURCE_PAFL_R;
// WriteInputs leaves this socket out when it patches inputs, while WriteSinks still offers it as
// the last one to the I/O port sinks.
constexpr UWORD kLastPatchedSocket = 58;

// With a bus type outside this list SetDefaultMix returns without writing, whereas
// SetDefaultMixSend still writes a centred send with level 0 and no assignment.
enum eBusType : UBYTE { BUS_GROUP = 3, BUS_AUX = 4, BUS_MAIN = 5, BUS_MATRIX = 6, BUS_FX_SEND = 7 };

void Patch(sNVRouting& r, UBYTE type, UWORD index)
{
    r.index = index;
    r.type = type;
}

bool IsSmall(UBYTE boxId)
{
    return boxId == BOX_ID_TZS || boxId == BOX_ID_TZX;
}

// The text must fit in kNVNameLength bytes. Clearing first pads a short name with zeros and
// removes the rest of a longer old one; a text of the full length would have no terminating zero.
void SetName(UBYTE (&name)[kNVNameLength], const char* text)
{
    std::memset(name, 0, kNVNameLength);
    std::memcpy(name, text, std::strlen(text));
}

// One patch: the position in the sink array, then the type and index of its source. A row such as
// {40, 0, 0} is still written and puts type 0 and index 0 on sink 40.
struct sSink
{
    UBYTE sink;
    UBYTE type;
    UBYTE index;
};

// Sinks 0 to 3 take just the left side of channels 88 to 91; from channel 92 on, left and right
// sit on neighbouring sinks, 4 and 5 for channel 92. The four left-only entries match in number
// the four mixes, 16 to 19, that WriteRouting makes mono.
constexpr sSink kLocalSinksOther[] = {{0, kDirectL, 88}, {1, kDirectL, 89}, {2, kDirectL, 90}, {3, kDirectL, 91},
    {4, kDirectL, 92}, {5, kDirectR, 92}, {6, kDirectL, 93}, {7, kDirectR, 93}, {8, kDirectL, 94}, {9, kDirectR, 94},
    {10, kDirectL, 104}, {11, kDirectR, 104}, {12, kDirectL, 115}, {13, kDirectR, 115}, {14, kDirectL, 116},
    {15, kDirectR, 116}, {32, kDirectL, 115}, {33, kDirectR, 115}, {40, kDirectL, 104}, {41, kDirectR, 104},
    {42, kPaflL, 0}, {43, kPaflR, 0}};
// Has six left-only entries, channels 88 to 93, where mode 1 makes the six mixes 16 to 21 mono.
// Sinks 10 to 15 are absent because they depend on the console size.
constexpr sSink kLocalSinksMode1[] = {{0, kDirectL, 88}, {1, kDirectL, 89}, {2, kDirectL, 90}, {3, kDirectL, 91},
    {4, kDirectL, 92}, {5, kDirectL, 93}, {6, kDirectL, 94}, {7, kDirectR, 94}, {8, kDirectL, 95}, {9, kDirectR, 95},
    {32, kPaflL, 0}, {33, kPaflL, 1}, {40, 0, 0}, {41, 0, 0}, {42, kPaflL, 0}, {43, kPaflR, 0}};
// Sinks 10 to 15 in mode 1, by console size.
constexpr sSink kMode1SmallTail[] = {{10, 0, 0}, {11, kPaflL, 4}, {12, 0, 0}, {13, 0, 0}, {14, 0, 0}, {15, 0, 0}};
// The source PAFL left with index 4 moves with the size: sink 11 on a small console, 13 on a
// medium and 15 on a large one.
constexpr sSink kMode1MediumTail[]
    = {{10, kDirectL, 96}, {11, kDirectR, 96}, {12, 0, 0}, {13, kPaflL, 4}, {14, 0, 0}, {15, 0, 0}};
constexpr sSink kMode1LargeTail[]
    = {{10, kDirectL, 96}, {11, kDirectR, 96}, {12, kDirectL, 97}, {13, kDirectR, 97}, {14, 0, 0}, {15, kPaflL, 4}};

template <std::size_t N> void PatchSinks(sNVRouting* sinks, const sSink (&table)[N])
{
    for (const sSink& d : table)
        Patch(sinks[d.sink], d.type, d.index);
}

// Channel i takes local socket i where the mapper knows it. The last local input socket of the
// model is left out, so a model with 33 of them patches at most sockets 0 to 31; an unknown model
// patches none in this loop. Sources that are skipped stay unassigned, as ResetChannel left them.
void WriteInputs(sNVData& s, UBYTE mode, UBYTE boxId, const cSocketMapperObject& mapper)
{
    const sModelInfo* model = cBoxInfo::ModelInfoForBoxId(boxId);
    const UWORD inputs = model && model->mLocalInputSockets > 0 ? UWORD(model->mLocalInputSockets - 1) : 0;
    for (UWORD i = 0; i < inputs && i < kNVInputCount; ++i) {
        if (i != kLastPatchedSocket && mapper.SourceIsValid(ROUTING_TYPE_SOURCE_LOCAL, i))
            Patch(s.channels[i].routing[NV_ROUTING_INPUT_SOURCE], ROUTING_TYPE_SOURCE_LOCAL, i);
    }
    // Mode 1 has no stereo inputs: channel 47 gets a name and colour but keeps the source that the
    // loop above gave it.
    if (mode == 1) {
        sNVChannel& tts = s.channels[47];
        SetName(tts.name, "TTS");
        tts.colour.value = 0xFFFF00;
        tts.colour.index = 1;
        return;
    }
    struct sStereo
    {
        UBYTE channel;
        UBYTE type;
        UWORD socket;
        const char* name;
    };
    constexpr sStereo kStereo[]
        = {{40, ROUTING_TYPE_SOURCE_LOCAL, 48, "ST1"}, {42, ROUTING_TYPE_SOURCE_LOCAL, 50, "ST2"},
            {44, ROUTING_TYPE_SOURCE_LOCAL, 52, "ST3"}, {46, ROUTING_TYPE_SOURCE_USB, 0, "USB"}};
    // Runs after the socket loop and replaces what that put on channels 40 to 47. The first row
    // puts socket 48 on channel 40 and socket 49 on channel 41, then links the two as a pair that
    // carries its name on the left channel.
    for (const sStereo& in : kStereo) {
        Patch(s.channels[in.channel].routing[NV_ROUTING_INPUT_SOURCE], in.type, in.socket);
        Patch(s.channels[in.channel + 1].routing[NV_ROUTING_INPUT_SOURCE], in.type, UWORD(in.socket + 1));
        SetName(s.channels[in.channel].name, in.name);
        s.SetInputStereoLink(in.channel, true);
    }
}

// Expects sinks that ResetSockets has cleared. In mode 1 a box id that is none of the known sizes
// gets no tail table, so its local sinks 10 to 15 stay cleared.
void WriteSinks(sNVData& s, UBYTE mode, UBYTE boxId, const cSocketMapperObject& mapper)
{
    if (mode == 1) {
        PatchSinks(s.localSinks, kLocalSinksMode1);
        if (IsSmall(boxId))
            PatchSinks(s.localSinks, kMode1SmallTail);
        else if (boxId == BOX_ID_TZM)
            PatchSinks(s.localSinks, kMode1MediumTail);
        else if (boxId == BOX_ID_TZL)
            PatchSinks(s.localSinks, kMode1LargeTail);
        for (UWORD i = 0; i < 40; ++i)
            Patch(s.vkSinks[20 + i], kDirectL, i);
        Patch(s.usbSinks[0], ROUTING_TYPE_SOURCE_LOCAL, 0);
        Patch(s.usbSinks[1], ROUTING_TYPE_SOURCE_LOCAL, 1);
    } else {
        PatchSinks(s.localSinks, kLocalSinksOther);
        for (UWORD i = 0; i < 32; ++i)
            Patch(s.vkSinks[20 + i], kDirectL, i);
        constexpr UWORD kStereoInputs[] = {40, 42, 44, 46};
        // Each stereo input fills two sinks after the 32 mono ones: for i = 1, channel 42 goes
        // left to sink 54 and right to sink 55.
        for (std::size_t i = 0; i < std::size(kStereoInputs); ++i) {
            Patch(s.vkSinks[52 + 2 * i], kDirectL, kStereoInputs[i]);
            Patch(s.vkSinks[53 + 2 * i], kDirectR, kStereoInputs[i]);
        }
        Patch(s.usbSinks[0], kDirectL, 104);
        Patch(s.usbSinks[1], kDirectR, 104);
    }
    // Sinks 0 and 1 are already taken. The counter advances only on a valid socket, so gaps close
    // up: with sockets 2, 3 and 5 valid but not 4, they land on sinks 2, 3 and 4. The I/O port
    // loop below packs in the same way, starting from sink 0.
    std::size_t usb = 2;
    for (UWORD sk = 2; sk <= 57 && usb < 32; ++sk) {
        if (mapper.SourceIsValid(ROUTING_TYPE_SOURCE_LOCAL, sk))
            Patch(s.usbSinks[usb++], ROUTING_TYPE_SOURCE_LOCAL, sk);
    }
    std::size_t io = 0;
    for (UWORD sk = 0; sk <= kLastPatchedSocket && io < kNVIoPortSinks; ++sk) {
        if (mapper.SourceIsValid(ROUTING_TYPE_SOURCE_LOCAL, sk))
            Patch(s.ioPortSinks[io++], ROUTING_TYPE_SOURCE_LOCAL, sk);
    }
}

void WriteRouting(sNVData& s, UBYTE mode, UBYTE boxId, const cSocketMapperObject& mapper)
{
    // WriteMixes has just made these mixes stereo, so this has to run after it.
    for (unsigned m = 16; m <= (mode == 1 ? 21u : 19u); ++m)
        s.SetMixStereo(m, false);
    WriteInputs(s, mode, boxId, mapper);
    WriteSinks(s, mode, boxId, mapper);
    for (UWORD u = 0; u < 4; ++u) {
        Patch(s.fxInputs[u].source, ROUTING_TYPE_SOURCE_MIXER_MIX, UWORD(24 + u));
        Patch(s.channels[64 + u].routing[NV_ROUTING_INPUT_SOURCE], ROUTING_TYPE_SOURCE_FXRETURN_L, u);
        // In mode 1 this send already has the level from SetDefaultMix; in other modes it was left
        // at 0, and this line opens FX returns 64 to 67 to the main mix.
        s.sends[64 + u][kMainMix].level = kUnity;
    }
    for (unsigned c = 88; c <= (mode == 1 ? 99u : 95u); ++c)
        s.channels[c].mixOption = 1;
}

// The preamp behind the talkback source, global source 4, keeps its settings. It is recognised by
// address, so when Preamp gives null nothing is spared and the three arrays are reset completely.
void WritePreamps(sNVData& s)
{
    const sNVRouting talkback = s.globalSources[4];
    const sNVPreamp* skip = s.Preamp(eRoutingType(talkback.type), talkback.index);
    auto reset = [skip](sNVPreamp* preamps, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (&preamps[i] != skip)
                preamps[i] = {0x9C00, 0, 0};
        }
    };
    reset(s.localPreamps, kNVLocalSources);
    reset(s.trunxPreamps, kNVTrunxSources);
    reset(s.ioPortPreamps, kNVIoPortSources);
}

void ClearSinks(sNVRouting* sinks, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        sinks[i].Clear();
}

// The built-in FX programs (type, preset name).
struct sFxProgram
{
    UBYTE type;
    const char* name;
};
constexpr sFxProgram kFxPrograms[LiveStateDefaults::kFxProgramCount] = {
    {4, "EMT 250"},
    {35, "Stereo Tap Kraft"},
    {7, "Flange Jangle"},
    {9, "ADT Classic"},
    {16, "Phaser Classic"},
    {14, "Gated Big Pan"},
    {8, "Chorus Bright"},
    {12, "SymphonicVox"},
};

// Every record gets the reset FX record; units 0 to 3 the first four programs, or all
// the first in mode 1.
void WriteFx(sNVData& s, UBYTE mode)
{
    // Zeroing the whole record first gives the fields not named below a defined value of 0.
    sNVFXUnit reset;
    std::memset(static_cast<void*>(&reset), 0, sizeof reset);
    reset.libraryKind = 2;
    reset.fxParam14 = 0x7C00;
    reset.fxParam13 = 0x7C00;
    for (sNVFXUnit& fx : s.fxUnits)
        fx = reset;
    // Must follow the loop above, which would wipe the type and name again. Unit 1 gets program 1,
    // type 35, in other modes but program 0, type 4, in mode 1; later units keep type 0.
    for (std::size_t u = 0; u < 4; ++u)
        LiveStateDefaults::WriteFxProgram(s.fxUnits[u], mode == 1 ? 0 : u);
}

void WriteGlobalSettings(sNVGlobalSettings& g, UBYTE mode)
{
    g.mixerParam19 = 0x05;
    g.mixerSwitches = 0x1A;
    g.carried8 = kUnity;
    g.carried10 = 0x5A67;
    g.carried12 = 1;
    g.carried13 = 1;
    g.monitorParam22 = kUnity;
    g.monitorParam24 = kUnity;
    g.monitorParam25 = kUnity;
    g.carried20 = 0x5853;
    g.delayParam14 = 0;
    // The two values differ in bit 0x08 alone, which is clear in mode 1. The mask on the next
    // field keeps its lowest bit and drops the others.
    g.monitorSwitches = mode == 1 ? 0xE4 : 0xEC;
    g.monitorSwitches2 &= 0x01;
}

// The keys are cleared first, so one that gets no entry below ends up empty: key 6 outside mode 1.
// Keys 8 to 15 count from 0 again, which gives key 9 the entry {1, 3, 0, 0}.
void WriteSoftControls(sNVData& s, UBYTE mode)
{
    for (sNVSoftKey& k : s.softKeys)
        k = {};
    for (UWORD k = 0; k < 6; ++k)
        s.softKeys[k] = {k, 2, 0, 0};
    if (mode == 1) {
        s.softKeys[6] = {6, 2, 0, 0};
        s.softKeys[7] = {7, 2, 0, 0};
    } else {
        s.softKeys[7] = {0, 20, 0, 0};
    }
    for (UWORD k = 0; k < 8; ++k)
        s.softKeys[8 + k] = {k, 3, 0, 0};
    for (sNVSoftRotary& r : s.softRotaries) {
        std::memset(r.name, 0, sizeof r.name);
        r.value = 0;
        r.setting = 0;
        std::memset(r.assignment, 0, sizeof r.assignment);
        r.extra = 0;
    }
    for (sNVKeyAssignment& k : s.keyAssignments) {
        k.value = 0;
        k.type = 0;
        k.subtype = 0;
        k.extra = 0;
        k.setting = 0;
        k.enabled = false;
    }
    // Bits 0x10 and 0x20 are cleared, then 0x10 is set for mode 1; the other flags in the byte
    // survive.
    s.systemSettings.flags10 = UBYTE((s.systemSettings.flags10 & ~0x30) | (mode == 1 ? 0x10 : 0x00));
}

// Gives a base for the sends that SetDefaultMix does not reach. A group mix covers channels 0 to
// 71, so the send of channel 72 into it stays at level 0 and unassigned. Flag bits other than
// these two are kept.
void ResetSends(sNVData& s)
{
    for (auto& row : s.sends) {
        for (sNVMixSend& send : row) {
            send.level = 0;
            send.pan = kPanCentre;
            send.flags &= UBYTE(~(kNVSendPreFader | kNVSendAssigned));
        }
    }
}

void ResetGroups(sNVData& s)
{
    for (sNVDca& d : s.dcas) {
        d.colour.value = 0;
        d.colour.index = 0;
        d.level = kUnity;
        d.mute = 0;
        std::memset(d.name, 0, sizeof d.name);
    }
    for (sNVMuteGroup& g : s.muteGroups) {
        g.colour.value = 0;
        g.colour.index = 0;
        g.mute = 0;
        std::memset(g.name, 0, sizeof g.name);
    }
}

// Mix 33 gets no defaults and stays mono from the clearing in WriteDefaults; mix 34 gets nothing
// but its stereo setting. The sends must have been reset before this.
void WriteMixes(sNVData& s, UBYTE mode)
{
    for (UBYTE m = 0; m <= 15; ++m)
        cNVData::SetDefaultMix(s, mode, m, BUS_GROUP);
    for (UBYTE m = 16; m <= 31; ++m)
        cNVData::SetDefaultMix(s, mode, m, BUS_AUX);
    for (UBYTE m = 35; m <= 42; ++m)
        cNVData::SetDefaultMix(s, mode, m, BUS_FX_SEND);
    for (UBYTE m = 43; m <= 49; ++m)
        cNVData::SetDefaultMix(s, mode, m, BUS_MATRIX);
    cNVData::SetDefaultMix(s, mode, kMainMix, BUS_MAIN);
    s.SetMixStereo(34, true); // the PAFL bus
}

// Preamps, socket settings and every sink source.
void ResetSockets(sNVData& s)
{
    WritePreamps(s);
    std::memset(s.trunxSourceSettings, 0, sizeof s.trunxSourceSettings);
    std::memset(s.trunxSinkSettings, 3, sizeof s.trunxSinkSettings);
    std::memset(s.ioSourceSettings, 0, sizeof s.ioSourceSettings);
    std::memset(s.ioSinkSettings, 3, sizeof s.ioSinkSettings);
    ClearSinks(s.localSinks, kNVLocalSinks);
    ClearSinks(s.vkSinks, kNVVkSinks);
    ClearSinks(s.trunxSinks, kNVTrunxSinks);
    ClearSinks(s.usbSinks, kNVUsbSinks);
    ClearSinks(s.ioPortSinks, kNVIoPortSinks);
    for (sNVFxInput& in : s.fxInputs) {
        in.source.Clear();
        in.setting1 = 0;
        in.setting2 = 0;
    }
}

} // namespace

// A number past the table falls back to program 0. Just the type and name change, so the
// parameters on the unit stay; the name must fit in presetName.
void LiveStateDefaults::WriteFxProgram(sNVFXUnit& fx, std::size_t program)
{
    const sFxProgram& p = kFxPrograms[program < kFxProgramCount ? program : 0];
    fx.fxType = p.type;
    std::memset(fx.presetName, 0, sizeof fx.presetName);
    std::memcpy(fx.presetName, p.name, std::strlen(p.name));
}

void LiveStateDefaults::WriteDefaults(sNVData& s, UBYTE mode, UBYTE boxId, const cSocketMapperObject& mapper)
{
    s.version[0] = 1;
    s.version[1] = 6;
    s.version[2] = 1;
    s.version[3] = 1;
    s.stateType = kNVWholeState;
    // Has to come before WriteMixes and WriteRouting, which set the stereo state of single mixes
    // and input pairs.
    for (std::size_t w = 0; w < kNVStereoWords; ++w) {
        s.inputStereoLinks[w] = 0;
        s.mixStereo[w] = 0;
    }
    s.mixerConfig
        = mode == 1 ? sNVMixerConfig {0, 0, 4, 0, 0, 12, 0, 3, 1, 1} : sNVMixerConfig {0, 4, 4, 0, 0, 8, 0, 3, 1, 1};
    TemplateState::WriteLayers(s, mode, boxId);
    ResetSends(s);
    ResetGroups(s);
    WriteMixes(s, mode);
    ResetSockets(s);
    WriteFx(s, mode);
    // Global source 4, the talkback, is not cleared here, in step with WritePreamps sparing its
    // preamp.
    s.globalSources[2].Clear();
    s.globalSources[3].Clear();
    WriteGlobalSettings(s.globalSettings, mode);
    WriteSoftControls(s, mode);
    s.monitorSetting = 500;
    ResetAmm(s.amm);
    for (uGangFlags& g : s.gangs)
        g.value = 0;
    // Last, because it patches over the cleared sinks and changes stereo settings and send levels
    // that WriteMixes wrote.
    WriteRouting(s, mode, boxId, mapper);
}

// Without a mapper a default one is built for the box id; ownMapper sits outside the if block so
// that the object outlives the WriteDefaults call. The channel records must be copied before that
// call, since it writes names, colours, input sources and send sources into them.
void cNVData::SetDefaults(UBYTE mode, UBYTE boxId, const sNVData& templateState, const cSocketMapperObject* mapper)
{
    std::unique_ptr<cSocketMapperObject> ownMapper;
    if (!mapper) {
        ownMapper = std::make_unique<cSocketMapperObject>();
        ownMapper->SetBoxId(boxId);
        ownMapper->InitDefaultMaps();
        mapper = ownMapper.get();
    }
    // The channel records touch nothing the rest of the reset writes first; their sends
    // and routing are reset afterwards.
    for (UBYTE c = 0; c < kNVChannelCount; ++c)
        ResetChannel(c, templateState);
    LiveStateDefaults::WriteDefaults(State(), mode, boxId, *mapper);
}

// Replaces the channel record alone; the channel's row in the sends array is left as it is. A
// channel number out of range changes nothing and gives false.
bool cNVData::ResetChannel(UBYTE channel, const sNVData& templateState)
{
    if (channel >= kNVChannelCount)
        return false;
    State().channels[channel] = templateState.channels[channel];
    State().channels[channel].routing[NV_ROUTING_INPUT_SOURCE].Clear();
    return true;
}

void cNVData::SetDefaultMix(UBYTE mode, UBYTE mix, UBYTE busType)
{
    SetDefaultMix(State(), mode, mix, busType);
}

void cNVData::SetDefaultMixSend(UBYTE mode, UBYTE channel, UBYTE mix, UBYTE busType, bool writePreFader)
{
    SetDefaultMixSend(State(), mode, channel, mix, busType, writePreFader);
}

// Picks which channels feed the mix and what the mix's own channel sends to the main mix, then
// writes the sends. For aux mix 16 in mode 0 this means stereo, send source 2, kUnity into mix 32,
// and for channels 0 to 87 a send at level 0, centred, assigned and pre-fader.
void cNVData::SetDefaultMix(sNVData& s, UBYTE mode, UBYTE mix, UBYTE busType)
{
    if (mix >= kNVMixCount)
        return;
    const unsigned channel = kNVFirstMixChannel + mix;
    unsigned first = 0;
    unsigned last = 87;
    UBYTE sendSource = 3;
    bool toMain = true;
    UWORD mainLevel = kUnity;
    switch (busType) {
    case BUS_GROUP:
        last = 71;
        // A group's own send to the main mix is not touched, so in a full reset it stays at the 0
        // from ResetSends.
        toMain = false;
        break;
    case BUS_AUX: sendSource = mode == 1 ? 3 : 2; break;
    case BUS_MAIN: mainLevel = mode == 1 ? 0 : kUnity; break;
    case BUS_MATRIX:
        // A matrix is fed from channels 72 to 104 instead of from the inputs.
        first = 72;
        last = 104;
        break;
    case BUS_FX_SEND: break;
    default: return;
    }
    s.SetMixStereo(mix, busType != BUS_FX_SEND);
    s.channels[channel].sendSource = sendSource;
    if (toMain)
        s.sends[channel][kMainMix].level = mainLevel;
    for (unsigned c = first; c <= last; ++c)
        SetDefaultMixSend(s, mode, UBYTE(c), mix, busType, true);
}

// Works out level, pre-fader and assignment from the bus type and mode, then merges them into the
// send. Numbers out of range are ignored.
void cNVData::SetDefaultMixSend(sNVData& s, UBYTE mode, UBYTE channel, UBYTE mix, UBYTE busType, bool writePreFader)
{
    if (channel >= kNVChannelCount || mix >= kNVMixCount)
        return;
    UWORD level = 0;
    bool preFader = false;
    bool assigned = true;
    switch (busType) {
    case BUS_GROUP:
        level = kUnity;
        assigned = false;
        break;
    case BUS_AUX: preFader = mode != 1; break;
    case BUS_MAIN:
        if (mode == 1) {
            level = kUnity;
            assigned = false;
        }
        break;
    case BUS_MATRIX: break;
    case BUS_FX_SEND:
        // An FX return does not feed the FX send of its own unit.
        if (unsigned(channel) == unsigned(mix) + 29 && GetChannelType(channel) == CH_TYPE_FX_RET)
            assigned = false;
        break;
    default: assigned = false; break;
    }
    sNVMixSend& send = s.sends[channel][mix];
    send.level = level;
    send.pan = kPanCentre;
    // Starts from the existing byte so that unrelated bits survive. The assigned bit is always
    // rewritten, while the pre-fader bit keeps its old value unless writePreFader is set.
    UBYTE flags = UBYTE(send.flags & ~kNVSendAssigned);
    if (assigned)
        flags |= kNVSendAssigned;
    if (writePreFader)
        flags = UBYTE((flags & ~kNVSendPreFader) | (preFader ? kNVSendPreFader : 0));
    send.flags = flags;
}
