/*
 * Builds a complete default console state for a box id, packs it into an image and writes the
 * images out as template files. BuildTemplateState zeroes the state and lets a series of writers
 * fill in what differs from zero, so those writers rely on the wipe. BuildTemplateImage packs the
 * result, and WriteTemplateStates repeats that for every entry of kTemplateStateFiles.
 */
#include "state/TemplateState.h"

#include "core/Logger.h"
#include "state/TemplateStateParts.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr UWORD kUnity = 0x8000;

void WriteHeader(sNVData& s)
{
    // The marker also decides the fill that the packer uses from byte 93,704 on.
    s.stateMarker = kNVStateMarker;
    s.headerByte1 = 0;
    s.headerByte2 = 0xFE;
    s.headerByte3 = 0xFF;
    s.headerWord4 = -1;
    s.headerWord6 = -1;
    s.headerLong8 = 0xFFFFFFFF;
    const UBYTE version[4] = {1, 6, 0, 0};
    std::memcpy(s.version, version, sizeof version);
    s.stateType = kNVWholeState;
    std::memset(s.name, 0xFF, sizeof s.name); // no name
    s.headerTail = 0xFF;
    // Sentinels count from 1 and carry their own number, so sentinel 3 holds the base plus 3.
    // cScene refuses an image whose sentinels do not match.
    for (unsigned n = 1; n <= kNVSentinels; ++n)
        *s.Sentinel(n) = kNVSentinelBase + n;
}

void WriteGroups(sNVData& s)
{
    for (sNVDca& dca : s.dcas)
        dca.level = kUnity;
}

void WriteSockets(sNVData& s)
{
    for (sNVPreamp& p : s.localPreamps)
        p.gain = 0x9C00;
    for (sNVPreamp& p : s.trunxPreamps)
        p.gain = 0x9C00;
    for (sNVPreamp& p : s.ioPortPreamps)
        p.gain = 0x9C00;
    // memset works by bytes, so this puts 3 into every byte of the two arrays.
    std::memset(s.trunxSinkSettings, 3, sizeof s.trunxSinkSettings);
    std::memset(s.ioSinkSettings, 3, sizeof s.ioSinkSettings);
}

struct sFxProgram
{
    UBYTE type;
    const char* name;
};

// The programs the eight FX units start with.
constexpr sFxProgram kFxPrograms[] = {
    {4, "EMT 250"},
    {35, "Stereo Tap Kraft"},
    {7, "Flange Jangle"},
    {9, "ADT Classic"},
    {16, "Phaser Classic"},
    {14, "Gated Big Pan"},
    {8, "Chorus Bright"},
    {12, "SymphonicVox"},
};

void WriteFxUnits(sNVData& s)
{
    for (sNVFXUnit& fx : s.fxUnits) {
        fx.libraryKind = 2;
        fx.fxParam14 = 0x7C00;
        fx.fxParam13 = 0x7C00;
    }
    // The type numbers are those of the FX program table, where 4 is the EMT reverb and 35 the
    // delay. Names are copied without a terminator and depend on the field having been zeroed.
    for (std::size_t u = 0; u < std::size(kFxPrograms); ++u) {
        s.fxUnits[u].fxType = kFxPrograms[u].type;
        std::memcpy(s.fxUnits[u].presetName, kFxPrograms[u].name, std::strlen(kFxPrograms[u].name));
    }
}

void WriteSettings(sNVData& s)
{
    sNVGlobalSettings& g = s.globalSettings;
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
    g.monitorSwitches = 0xEC;

    // Soft keys 0-5 and 8-15 on the first two key pages, key 7 its own function.
    for (UWORD k = 0; k < 6; ++k)
        s.softKeys[k] = {k, 2, 0, 0};
    // Key 6 is assigned nothing and keeps its zeros.
    s.softKeys[7] = {0, 20, 0, 0};
    for (UWORD k = 0; k < 8; ++k)
        s.softKeys[8 + k] = {k, 3, 0, 0};

    // A state of this layout has passed every upgrade step.
    s.systemSettings.flags10 = 0xC0;
    s.systemSettings.flags11 = 0x03;
    s.monitorSetting = 500;
}

void WriteUnits(sNVData& s)
{
    sNVAmm& amm = s.amm;
    for (UWORD& w : amm.weights)
        w = kUnity;
    amm.param18 = 0x6B62;
    amm.param19 = 0xB92E;
    amm.param15 = 2;
    amm.param20 = true;
    s.ammSettings[0] = 4;
    s.ammSettings[1] = 6;

    constexpr sNVMeterPoint kMeterPoints[kNVMeterPoints]
        = {{0x8C00, 2, 2}, {0x8300, 3, 2}, {0x6C00, 5, 2}, {0x5800, 6, 2}, {0x4E00, 7, 2}};
    std::copy(std::begin(kMeterPoints), std::end(kMeterPoints), s.meterPoints);

    // Kept in packed form and read through UnpackRecord, so these rows must follow any change to
    // the packed layout of sNVRta.
    constexpr UBYTE kAnalysers[kNVAnalysers][sNVRta::kPackedSize] = {
        {0x00, 0x00, 0xD1, 0x18, 0xB8, 0x3F, 0x00, 0x80, 0x88, 0x00, 0x00, 0xFF},
        {0x5A, 0x00, 0xD1, 0x18, 0xB8, 0x3F, 0x00, 0x80, 0x88, 0x01, 0x01, 0xFF},
    };
    for (std::size_t a = 0; a < kNVAnalysers; ++a)
        UnpackRecord(s.analysers[a], kAnalysers[a]);
    s.analyserSetting = 0x9400;

    // Cue numbers start at 1, so entry 0 is cue 1, and no cue refers to a scene yet.
    for (std::size_t i = 0; i < kNVCues; ++i)
        s.cues[i] = {0, UWORD(i + 1), kNVCueNoScene, {}};

    for (std::size_t t = 0; t < kNVControlTabs; ++t) {
        sNVControlTab& tab = s.controlTabs[t];
        for (sNVControlSlot& slot : tab.slots)
            slot = {{0, 0, 0xFF, 0}, {0xFFFF, 0xFFFF}, 0};
        // snprintf cuts to the field size and always terminates; tab 0 is named "Tab 1".
        std::snprintf(reinterpret_cast<char*>(tab.name), sizeof tab.name, "Tab %zu", t + 1);
    }
}

} // namespace

void BuildTemplateState(sNVData& state, UBYTE boxId)
{
    // Clears padding and reserved bytes as well, so nothing left over from an earlier use of the
    // state remains. It must come first, as it would erase the work of the writers.
    std::memset(static_cast<void*>(&state), 0, sizeof state);
    WriteHeader(state);
    state.mixerConfig = {0, 4, 4, 0, 0, 8, 0, 3, 1, 1};
    TemplateState::WriteLayers(state, boxId);
    TemplateState::WriteChannels(state);
    WriteGroups(state);
    TemplateState::WriteMixes(state);
    WriteSockets(state);
    WriteFxUnits(state);
    WriteSettings(state);
    WriteUnits(state);
    // Comes after WriteChannels, WriteMixes and WriteLayers because it patches single fields
    // inside records that are already filled.
    TemplateState::WriteRouting(state, boxId);
}

void BuildTemplateImage(UBYTE boxId, tSceneImage image)
{
    // The state is held on the heap because its packed form alone is 128 KB, a heavy load for a
    // stack.
    auto state = std::make_unique<sNVData>();
    BuildTemplateState(*state, boxId);
    PackSceneImage(*state, image);
}

bool WriteTemplateStates(const QString& folder)
{
    // One buffer serves all files, since packing fills the whole image again. Its size must be
    // exactly kSceneImageSize, the fixed extent of tSceneImage.
    std::vector<UBYTE> image(kSceneImageSize);
    bool written = true;
    for (const sTemplateStateFile& t : kTemplateStateFiles) {
        BuildTemplateImage(t.boxId, tSceneImage(image.data(), image.size()));
        const QString path = QDir(folder).filePath(QString::fromLatin1(t.fileName));
        QSaveFile file(path);
        // QSaveFile writes to a temporary file and replaces the target on commit, so a failed or
        // short write leaves an existing template intact. The loop goes on to the next file, and
        // the result is false if at least one failed.
        if (!file.open(QIODevice::WriteOnly)
            || file.write(reinterpret_cast<const char*>(image.data()), qint64(image.size())) != qint64(image.size())
            || !file.commit()) {
            BRIO_LOG_ERROR("%s: cannot write %s", "WriteTemplateStates", qUtf8Printable(path));
            written = false;
        }
    }
    return written;
}
