/*
 * Brings whole states from messages, shows and scenes into the one live state, after their checks
 * have passed. Message images go through TakeImage, which unpacks into a scratch scene, copies
 * that over and then rebuilds the channel type table; DeserialiseScene adds the AMM clean-up,
 * which reads this table and so must follow. A show replaces the state outright and is then
 * upgraded, while a scene is merged under a filter and upgraded through a callback handed to the
 * merge.
 */
#include "state/live/LiveState.h"

#include "core/protocol/BrioMessage.h"
#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"
#include "state/records/ChannelTable.h"
#include "state/records/NVPacking.h"
#include "state/scenes/SceneRecallMerge.h"

#include <memory>

namespace {

constexpr std::size_t kPayloadAt = 7; // scene and paste data of a parameter message

} // namespace

// The live state holds its memory from the start: every recipient reads and writes it.
cNVData::cNVData()
{
    State();
}

cNVData::cNVData(const cScene& scene)
    : cScene(scene)
{
    State();
}

cNVData::~cNVData() = default;

void cNVData::EntrypointMessage(cBrioMessage& message)
{
    const std::size_t length = message.GetLength();
    if (message.mType == Ov_MT_SYNC_REPLY) {
        // A sync reply must match the image size exactly, while scene data below may be longer:
        // TakeImage reads just its first kImageSize bytes. A sync also keeps the AMM list as
        // received, since it does not pass through DeserialiseScene.
        if (length != kImageSize) {
            BRIO_LOG_ERROR("%s - whole state of %u bytes refused", "cNVData::EntrypointMessage", unsigned(length));
            return;
        }
        TakeImage(message.GetData(), length);
        return;
    }
    if (message.mType != Ov_MT_PARAM || length < kParamMessageLength)
        return;
    switch (message[PARAM_BYTE_PARAM]) {
    case PARAM_BASE_INIT: BRIO_LOG_ERROR("%s", "cNVData::EntrypointMessage - PARAM_BASE_INIT"); break;
    case PARAM_BASE_SHOW_RECALL:
    case PARAM_BASE_SCENE_RECALL:
        if (length < kPayloadAt + kImageSize) {
            BRIO_LOG_ERROR("%s - scene data of %u bytes refused", "cNVData::EntrypointMessage", unsigned(length));
            return;
        }
        DeserialiseScene(message.GetData() + kPayloadAt, length - kPayloadAt);
        break;
    case PARAM_BASE_COPY_PASTE_RESET:
        // Byte 3 is the kind and bytes 5 and 6 are the index, so the payload begins at byte 7.
        DeserialisePasteReset(message.GetData() + kPayloadAt, length - kPayloadAt, message[3], message.ReadUWORD(5));
        break;
    default: break;
    }
}

int cNVData::FXProgramType(UWORD unit) const
{
    if (unit >= kNVFxRecords)
        return -1;
    return State().fxUnits[unit].fxType;
}

eNVLoadResult cNVData::LoadShow(const cScene& scene)
{
    if (!scene.State().VersionIsCompatible())
        return eNVLoadResult::IncompatibleVersion;
    State() = scene.State();
    State().stateMarker = kNVStateMarker;
    UpgradeNVData(State(), nullptr);
    return eNVLoadResult::Ok;
}

eNVLoadResult cNVData::LoadShowImage(const UBYTE* image, std::size_t length)
{
    // The stored CRC is the last four bytes of the image. The null and length tests come first
    // because that read needs a full image; their failures are reported as BadCRC too.
    if (!image || length < kImageSize || CalcSceneCRC(image, length) != NVPacking::GetULONG(image + kImageSize - 4))
        return eNVLoadResult::BadCRC;
    // Checked in a scratch scene: the live state changes only when it is accepted.
    auto scene = std::make_unique<cScene>(image, length);
    return LoadShow(*scene);
}

eNVLoadResult cNVData::RecallScene(const cScene& scene)
{
    // The live filter is copied: the merge writes the live state, filter included.
    const auto filter = std::make_unique<sSceneFilter>(State().recallFilter);
    const eNVLoadResult result = RecallScene(scene, *filter);
    if (result == eNVLoadResult::Ok)
        State().stateMarker = kNVStateMarker;
    return result;
}

// The filter must not be the live state's own recallFilter, which the merge overwrites. The
// scene's version goes to the upgrade separately, because the live state carries a version of its
// own.
eNVLoadResult cNVData::RecallScene(const cScene& scene, const sSceneFilter& filter)
{
    if (!scene.IsValid())
        return eNVLoadResult::InvalidScene;
    if (!scene.State().VersionIsCompatible())
        return eNVLoadResult::IncompatibleVersion;
    MergeSceneUnderFilter(State(), scene.State(), filter,
        [](sNVData& live, const UBYTE(&version)[4], const sSceneFilter& f) { UpgradeNVData(live, version, &f); });
    return eNVLoadResult::Ok;
}

void cNVData::UpgradeVersion(bool noFilter)
{
    if (noFilter) {
        UpgradeNVData(State(), nullptr);
        return;
    }
    // A copy, so that the filter in force cannot change while the live state is being upgraded.
    const auto filter = std::make_unique<sSceneFilter>(State().recallFilter);
    UpgradeNVData(State(), filter.get());
}

void cNVData::SceneDeserialisationError(const char* text)
{
    BRIO_LOG_ERROR("%s(%s)", "SceneDeserialisationError", text ? text : "");
}

void cNVData::LibraryDeserialisationError(const char* text)
{
    BRIO_LOG_ERROR("%s(%s)", "LibraryDeserialisationError", text ? text : "");
}

void cNVData::CopyPasteResetDeserialisationError(const char* text)
{
    BRIO_LOG_ERROR("%s(%s)", "CopyPasteResetDeserialisationError", text ? text : "");
}

bool cNVData::DeserialiseScene(const UBYTE* data, std::size_t length)
{
    if (!TakeImage(data, length))
        return false;
    ClearInvalidAmmChannels();
    return true;
}

bool cNVData::TakeImage(const UBYTE* data, std::size_t length)
{
    if (!data || length < kImageSize) {
        SceneDeserialisationError("Scene image too short");
        return false;
    }
    // Read into a scratch scene: sentinels, unpack and version must all pass first.
    auto scratch = std::make_unique<cScene>();
    try {
        // A throw here leaves the live state, mValid and the channel table as they were.
        scratch->Deserialise(data, kImageSize, false);
    } catch (const std::exception& e) {
        SceneDeserialisationError(e.what());
        return false;
    }
    State() = scratch->State();
    mValid = true;
    mErrorText.clear();
    // Must follow the assignment above: until then mixerConfig still describes the previous state.
    BuildChannelTypeTable(State().mixerConfig, *this);
    return true;
}

void cNVData::ClearInvalidAmmChannels()
{
    for (UBYTE& channel : State().amm.channelList) {
        // An entry that is already 255 stays 255 whichever way this test goes.
        const sChannelTypeEntry& entry = ChannelTypeEntry(channel);
        if ((entry.flags & kChannelStereo) != 0 || entry.channelType == CH_TYPE_INVALID)
            channel = kNVAmmListEmpty;
    }
}
