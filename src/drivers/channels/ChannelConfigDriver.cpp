/*
 * Keeps a private copy of the mixer counts and stereo words and turns each recall or NV update
 * into a verdict of changed or unchanged. EntrypointMessage picks the update type and calls
 * Update, which compares and copies under the mutex and then passes the verdict to ConfigUpdated.
 * The Qt class turns that into a signal whose slot takes a second copy, mGuiConfig, so its readers
 * need no lock.
 */
#include "drivers/channels/ChannelConfigDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "state/live/LiveState.h"
#include "drivers/values/RecallParams.h"

#include <QMutexLocker>

namespace {
constexpr unsigned kPairChannels = 256;
constexpr unsigned kStereoMixes = 128;
} // namespace

bool sChannelConfig::IsInputStereo(unsigned channel) const
{
    if (channel >= kPairChannels)
        return false;
    // Each bit stands for a pair, so a word covers 64 channels. Channels 70 and 71 both give word
    // 1 and pair 35, hence bit 3.
    return (inputStereoWords[channel / 64] >> ((channel >> 1) % 32)) & 1;
}

bool sChannelConfig::IsChannelValid(unsigned channel) const
{
    return !(channel % 2 == 1 && IsInputStereo(channel));
}

bool sChannelConfig::IsMixStereo(unsigned mix) const
{
    if (mix >= kStereoMixes)
        return false;
    // One bit per mix here, not per pair: mix 40 is bit 8 of word 1.
    return (mixStereoWords[mix / 32] >> (mix % 32)) & 1;
}

cChannelConfigDriverBase::cChannelConfigDriverBase()
    : cVoDriverBase(BRIO_OBJ_SCAN_NEVER)
{
    AddToInformList(DEST_SCENEMANAGER, kSceneRecalled, 0);
    AddToInformList(DEST_SCENEMANAGER, kShowRecalled, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
}

cChannelConfigDriverBase::~cChannelConfigDriverBase() = default;

const char* cChannelConfigDriverBase::GetName() const
{
    return "cChannelConfigDriverBase";
}

sChannelConfig cChannelConfigDriverBase::Config() const
{
    QMutexLocker lock(&mMutex);
    return mConfig;
}

bool cChannelConfigDriverBase::UpdateFromState()
{
    cBrioSystem* system = GetBrioSystem();
    cNVData* live = system ? system->GetLiveState() : nullptr;
    // Without a live state the last copy stays in place and counts as unchanged.
    if (!live)
        return false;
    const sNVData& state = live->State();
    QMutexLocker lock(&mMutex);
    bool changed = false;
    const sNVMixerConfig& record = state.mixerConfig;
    // These four counts decide whether the record counts as changed; the whole record is then
    // taken over.
    if (record.stereoGroups != mConfig.record.stereoGroups || record.monoFxSends != mConfig.record.monoFxSends
        || record.stereoAuxes != mConfig.record.stereoAuxes || record.stereoMatrices != mConfig.record.stereoMatrices) {
        mConfig.record = record;
        changed = true;
    }
    for (std::size_t w = 0; w < sChannelConfig::kWords; ++w) {
        if (state.inputStereoLinks[w] != mConfig.inputStereoWords[w]) {
            mConfig.inputStereoWords[w] = state.inputStereoLinks[w];
            changed = true;
        }
        if (state.mixStereo[w] != mConfig.mixStereoWords[w]) {
            mConfig.mixStereoWords[w] = state.mixStereo[w];
            changed = true;
        }
    }
    return changed;
}

void cChannelConfigDriverBase::Update(bool force, UBYTE NVUpdateType)
{
    bool changed = UpdateFromState();
    cBrioSystem* system = GetBrioSystem();
    const UBYTE boxId = system ? system->GetBoxId() : 0;
    // A different box id counts as a change even when the copied data is equal.
    if (boxId != mLastBoxId) {
        mLastBoxId = boxId;
        changed = true;
    } else {
        changed = force || changed;
    }
    // UpdateFromState has released the mutex by now, so an implementation may call Config(), which
    // locks it again.
    ConfigUpdated(changed, NVUpdateType);
}

void cChannelConfigDriverBase::EntrypointMessage(cBrioMessage& message)
{
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    const UBYTE dest = message[PARAM_BYTE_DEST];
    const UBYTE param = message[PARAM_BYTE_PARAM];
    switch (dest) {
    case DEST_REGISTRY:
        // An NV update carries its type in the channel byte, while the recalls below use fixed
        // types.
        if (param == PARAM_BASE_NV_UPDATE)
            Update(false, message[PARAM_BYTE_CHANNEL]);
        return;
    case DEST_SCENEMANAGER:
        if (param == kShowRecalled)
            Update(false, NV_UPDATE_SHOW);
        else if (param == kSceneRecalled)
            Update(false, NV_UPDATE_SCENE);
        return;
    default: BRIO_LOG_ERROR("Unexpected destination:%d", int(dest)); return;
    }
}

cChannelConfigDriver::cChannelConfigDriver(QObject* parent)
    : QObject(parent)
{
    // The connection must exist before Update, whose forced signal fills mGuiConfig during
    // construction. The call stands here because ConfigUpdated is still pure virtual while the
    // base is constructed.
    connect(this, &cChannelConfigDriver::DrvConfigChanged, this, &cChannelConfigDriver::UpdateConfig);
    Update(true, 0);
}

cChannelConfigDriver::~cChannelConfigDriver() = default;

const char* cChannelConfigDriver::GetName() const
{
    return "cChannelConfigDriver";
}

void cChannelConfigDriver::ConfigUpdated(bool changed, UBYTE NVUpdateType)
{
    if (changed)
        Q_EMIT DrvConfigChanged(NVUpdateType);
    else
        Q_EMIT NoConfigChange(NVUpdateType);
}

void cChannelConfigDriver::UpdateConfig(UBYTE NVUpdateType)
{
    mGuiConfig = Config();
    Q_EMIT ConfigChanged(NVUpdateType);
}
