/*
 * Turns channel and mix selection messages into signals for the interface. Each tick sends the
 * same prepared selection query, and recalls and NV updates ask for such a tick. EntrypointMessage
 * passes layer messages to ChannelSelected or MixSelected; the latter needs the live state's aux
 * and group counts to turn a mix number into a channel.
 */
#include "drivers/channels/QtFollowSelDriver.h"

#include "core/protocol/BoxInfo.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "drivers/values/CommonDriverBase.h"
#include "state/live/LiveState.h"
#include "drivers/values/RecallParams.h"

namespace {
// Groups start at 72 and auxes at 88, which leaves 16 numbers for each before the next range
// begins.
constexpr int kFirstGroup = 72;
constexpr int kFirstAux = 88;
constexpr int kMainLR = 104;
constexpr int kLastMixChannel = 121;
} // namespace

cQtFollowSelDriver::cQtFollowSelDriver(QObject* parent)
    : QObject(parent)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST)
{
    AddToInformList(DEST_LAYER, PARAM_LAYER_SELECT_CHANNEL, 0);
    AddToInformList(DEST_LAYER, PARAM_LAYER_SELECT_MIX, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    AddToInformList(DEST_SCENEMANAGER, kShowRecalled, 0);
    AddToInformList(DEST_SCENEMANAGER, kSceneRecalled, 0);
    // Prepared once, as ActionTick sends it unchanged.
    PrepareParamMessage(mMessage, DEST_LAYER, PARAM_LAYER_SELECTION_QUERY, 0, 0);
}

cQtFollowSelDriver::~cQtFollowSelDriver() = default;

const char* cQtFollowSelDriver::GetName() const
{
    return "cQtFollowSelDriver";
}

void cQtFollowSelDriver::ActionTick()
{
    SendMessage(mMessage);
}

// Selection numbers run through the auxes, then the groups, then main LR, then the rest, whereas
// channel numbers put groups before auxes. With 8 auxes and 4 groups, mix 2 gives 90, mix 9 gives
// 73, mix 12 gives 104 and mix 13 gives 107.
int cQtFollowSelDriver::MixChannelForSelection(int mix, int auxes, int groups)
{
    int channel;
    if (mix < auxes)
        channel = kFirstAux + mix;
    else if (mix < auxes + groups)
        channel = kFirstGroup + (mix - auxes);
    else if (mix == auxes + groups)
        channel = kMainLR;
    else
        channel = kMainLR + 2 + (mix - auxes - groups);
    // With the same counts, mix 27 gives 121, the last one accepted, and mix 28 gives 122 and so
    // -1.
    if (channel < kFirstGroup || channel > kLastMixChannel)
        return -1;
    return channel;
}

void cQtFollowSelDriver::EntrypointMessage(cBrioMessage& message)
{
    if (!IsReadableParamMessage(message, "cQtFollowSelDriver"))
        return;
    const UBYTE dest = message[PARAM_BYTE_DEST];
    if (dest != DEST_LAYER) {
        OtherBrioMessage(dest, message.GetData());
        return;
    }
    switch (message[PARAM_BYTE_PARAM]) {
    case PARAM_LAYER_SELECT_CHANNEL: ChannelSelected(message); return;
    case PARAM_LAYER_SELECT_MIX: MixSelected(message); return;
    default: return;
    }
}

// Repeated even when the selection is unchanged.
void cQtFollowSelDriver::ChannelSelected(const cBrioMessage& message)
{
    const UBYTE strip = message[PARAM_BYTE_CHANNEL];
    if (strip > kLastSelectionStrip) {
        BRIO_LOG_ERROR(
            "%s::%s - Strip:%d out of range: ignored", "cQtFollowSelDriver", "EntrypointMessage", int(strip));
        return;
    }
    cBrioSystem* system = GetBrioSystem();
    const sModelInfo* model = system && system->BoxInfo() ? system->BoxInfo()->GetModelInfo() : nullptr;
    // The strip whose number equals the count of local inputs is the master strip: with 16 inputs,
    // strip 16 sets the flag. Without model information the flag is false and the selection is
    // still reported.
    const bool onMasterStrip = model && strip == model->mLocalInputs;
    Q_EMIT SelChannelSignal(message[PARAM_BYTE_VALUE_LO], message[PARAM_BYTE_VALUE_HI], onMasterStrip);
}

// A repeat of the mix last reported emits nothing.
void cQtFollowSelDriver::MixSelected(const cBrioMessage& message)
{
    const int mix = message[PARAM_BYTE_CHANNEL];
    if (mix == mSelMixNumber)
        return;
    cBrioSystem* system = GetBrioSystem();
    cNVData* live = system ? system->GetLiveState() : nullptr;
    if (!live)
        return;
    const sNVMixerConfig& config = live->State().mixerConfig;
    const int channel = MixChannelForSelection(mix, config.stereoAuxes, config.stereoGroups);
    if (channel < 0) {
        BRIO_LOG_ERROR("%s::%s - Mix:%d names no mix channel (auxes %d, groups %d): ignored", "cQtFollowSelDriver",
            "EntrypointMessage", mix, int(config.stereoAuxes), int(config.stereoGroups));
        return;
    }
    // Stored only once the mix has been mapped. A mix dropped above, for want of a live state or a
    // valid channel, is therefore tried again when its message repeats.
    mSelMixNumber = mix;
    Q_EMIT SelMixSignal(UBYTE(channel));
}

// The data has passed IsReadableParamMessage in the caller, so the parameter byte is read without
// another length check.
void cQtFollowSelDriver::OtherBrioMessage(UBYTE dest, UBYTE* data)
{
    const UBYTE param = data[PARAM_BYTE_PARAM];
    switch (dest) {
    case DEST_REGISTRY:
        // The selection is not read from the new state; the tick asks for it with the query.
        if (param == PARAM_BASE_NV_UPDATE)
            RequestScan();
        return;
    case DEST_SCENEMANAGER:
        if (param == kShowRecalled || param == kSceneRecalled)
            RequestScan();
        return;
    default: BRIO_LOG_ERROR("Unexpected destination:%d", int(dest)); return;
    }
}
