/*
 * Builds complete console states for the known models and writes them out as scene image files.
 * BuildTemplateState zeroes the state, writes the header and channels, runs the console reset and
 * finally adds what the reset does not provide. BuildTemplateImage packs that state into an image,
 * and WriteTemplateStates does this for each entry of kTemplateStateFiles and saves the bytes.
 */
#include "state/live/TemplateState.h"

#include "core/Logger.h"
#include "state/live/LiveStateDefaults.h"
#include "state/sockets/SocketMapper.h"
#include "state/live/TemplateStateParts.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// With minor version 6 no step of UpgradeNVData applies to a template; it just gets the current
// version stamped.
constexpr UBYTE kTemplateVersion[4] = {1, 6, 0, 0};

void WriteHeader(sNVData& s)
{
    s.stateMarker = kNVStateMarker;
    s.headerByte1 = 0;
    s.headerByte2 = 0xFE;
    s.headerByte3 = 0xFF;
    s.headerWord4 = -1;
    s.headerWord6 = -1;
    s.headerLong8 = 0xFFFFFFFF;
    std::memcpy(s.version, kTemplateVersion, sizeof kTemplateVersion);
    s.stateType = kNVWholeState;
    std::memset(s.name, 0xFF, sizeof s.name); // no name
    s.headerTail = 0xFF;
    // Sentinels are numbered from 1 and hold the base plus their own number, so each has a
    // different value.
    for (unsigned n = 1; n <= kNVSentinels; ++n)
        *s.Sentinel(n) = kNVSentinelBase + n;
}

// What the template holds beyond a reset: a reset leaves these records as they are.
void WriteBeyondReset(sNVData& s)
{
    // FX units 4 to 7 start with programs of their own; a reset gives them the bare record.
    for (std::size_t u = 4; u < LiveStateDefaults::kFxProgramCount; ++u)
        LiveStateDefaults::WriteFxProgram(s.fxUnits[u], u);

    // A state of this layout has passed every upgrade step.
    s.systemSettings.flags10 = 0xC0;
    // 3 is what UpgradeNamesAndAnalysers puts in the low five bits, and 0xC0 in flags10 is made of
    // the 0x40 and 0x80 that UpgradeGangs sets. New upgrade steps that touch these bytes need the
    // same change here.
    s.systemSettings.flags11 = 0x03;

    s.ammSettings[0] = 4;
    s.ammSettings[1] = 6;

    constexpr sNVMeterPoint kMeterPoints[kNVMeterPoints]
        = {{0x8C00, 2, 2}, {0x8300, 3, 2}, {0x6C00, 5, 2}, {0x5800, 6, 2}, {0x4E00, 7, 2}};
    std::copy(std::begin(kMeterPoints), std::end(kMeterPoints), s.meterPoints);

    constexpr UBYTE kAnalysers[kNVAnalysers][sNVRta::kPackedSize] = {
        {0x00, 0x00, 0xD1, 0x18, 0xB8, 0x3F, 0x00, 0x80, 0x88, 0x00, 0x00, 0xFF},
        {0x5A, 0x00, 0xD1, 0x18, 0xB8, 0x3F, 0x00, 0x80, 0x88, 0x01, 0x01, 0xFF},
    };
    for (std::size_t a = 0; a < kNVAnalysers; ++a)
        UnpackRecord(s.analysers[a], kAnalysers[a]);
    s.analyserSetting = 0x9400;

    // Same content as the cue reset in UpgradeRoutingFlagsAndTabs: numbers from 1 and no scene.
    for (std::size_t i = 0; i < kNVCues; ++i)
        s.cues[i] = {0, UWORD(i + 1), kNVCueNoScene, {}};

    for (std::size_t t = 0; t < kNVControlTabs; ++t) {
        sNVControlTab& tab = s.controlTabs[t];
        for (sNVControlSlot& slot : tab.slots)
            slot = {{0, 0, 0xFF, 0}, {0xFFFF, 0xFFFF}, 0};
        std::snprintf(reinterpret_cast<char*>(tab.name), sizeof tab.name, "Tab %zu", t + 1);
    }
}

} // namespace

void BuildTemplateState(sNVData& state, UBYTE boxId)
{
    // Gives fields that no later call writes a defined value of zero, so repeated builds can be
    // compared.
    std::memset(static_cast<void*>(&state), 0, sizeof state);
    WriteHeader(state);
    TemplateState::WriteChannels(state);

    // The rest is a console reset outside mode 1, but for the version the template files
    // carry and the records a reset leaves alone.
    cSocketMapperObject mapper;
    mapper.SetBoxId(boxId);
    mapper.InitDefaultMaps();
    LiveStateDefaults::WriteDefaults(state, LiveStateDefaults::kOtherResetMode, boxId, mapper);
    // Repeats the version from WriteHeader, so that the template's value stands whatever the reset
    // has stored there.
    std::memcpy(state.version, kTemplateVersion, sizeof kTemplateVersion);
    // Has to follow WriteDefaults, which would otherwise put the bare records back over FX units 4
    // to 7.
    WriteBeyondReset(state);
}

void BuildTemplateImage(UBYTE boxId, tSceneImage image)
{
    auto state = std::make_unique<sNVData>();
    BuildTemplateState(*state, boxId);
    PackSceneImage(*state, image);
}

bool WriteTemplateStates(const QString& folder)
{
    std::vector<UBYTE> image(kSceneImageSize);
    bool written = true;
    for (const sTemplateStateFile& t : kTemplateStateFiles) {
        BuildTemplateImage(t.boxId, tSceneImage(image.data(), image.size()));
        const QString path = QDir(folder).filePath(QString::fromLatin1(t.fileName));
        QSaveFile file(path);
        // QSaveFile writes to a temporary file and replaces the target on commit. If opening or
        // writing fails, commit is not reached and an existing file stays as it was.
        if (!file.open(QIODevice::WriteOnly)
            || file.write(reinterpret_cast<const char*>(image.data()), qint64(image.size())) != qint64(image.size())
            || !file.commit()) {
            BRIO_LOG_ERROR("%s: cannot write %s", "WriteTemplateStates", qUtf8Printable(path));
            // The loop goes on after a failure, so the remaining files are still written and one
            // failure is enough for a false result.
            written = false;
        }
    }
    return written;
}
