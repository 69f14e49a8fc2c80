/*
 * Guards the live state against shows that do not fit it. LoadShowImage checks the raw bytes,
 * unpacks them into a separate scene and hands that to LoadShow, which tests the version before it
 * copies the whole state across.
 */
#include "state/LiveState.h"

#include "core/BrioMessage.h"
#include "core/Logger.h"
#include "state/NVPacking.h"

#include <memory>

cNVData::cNVData() = default;

cNVData::~cNVData() = default;

void cNVData::EntrypointMessage(cBrioMessage& message)
{
    BRIO_LOG_ERROR(
        "%s - whole-state message of %u bytes not applied", "cNVData::EntrypointMessage", message.GetLength());
}

int cNVData::FXProgramType(UWORD unit) const
{
    if (unit >= kNVFxRecords)
        return -1;
    return mState.fxUnits[unit].fxType;
}

eNVLoadResult cNVData::LoadShow(const cScene& scene)
{
    if (!scene.State().VersionIsCompatible())
        return eNVLoadResult::IncompatibleVersion;
    mState = scene.State();
    // Has to follow the copy, which would otherwise replace the marker with whatever the loaded
    // scene carries.
    mState.stateMarker = kNVStateMarker;
    UpgradeVersion(true);
    return eNVLoadResult::Ok;
}

eNVLoadResult cNVData::LoadShowImage(const UBYTE* image, std::size_t length)
{
    // The stored checksum occupies the last four bytes of the image. The null and length tests
    // come first so that it is only read from a whole image.
    if (!image || length < kImageSize || CalcSceneCRC(image, length) != NVPacking::GetULONG(image + kImageSize - 4))
        return eNVLoadResult::BadCRC;
    // Checked in a scratch scene: the live state changes only when it is accepted.
    auto scene = std::make_unique<cScene>(image, length);
    return LoadShow(*scene);
}

eNVLoadResult cNVData::RecallScene(const cScene& scene)
{
    if (!scene.IsValid())
        return eNVLoadResult::InvalidScene;
    if (!scene.State().VersionIsCompatible())
        return eNVLoadResult::IncompatibleVersion;
    BRIO_LOG_TODO("%s - the filtered merge is not built yet", "cNVData::RecallScene");
    return eNVLoadResult::InvalidScene;
}

void cNVData::UpgradeVersion(bool)
{
    BRIO_LOG_TODO("%s - the version upgrade is not built yet", "cNVData::UpgradeVersion");
}
