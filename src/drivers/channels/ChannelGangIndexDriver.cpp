/*
 * Follows the gang index of one input channel by reading the live state again whenever a relevant
 * message arrives; the value in the message is not used. Refresh checks the channel type and
 * range, then passes the index to the virtual SetGangIndex. The base class stores it at once,
 * while the Qt class emits it and lets a slot store it.
 */
#include "drivers/channels/ChannelGangIndexDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "drivers/values/CommonDriverBase.h"
#include "state/records/ChannelTable.h"
#include "state/live/LiveState.h"
#include "drivers/values/RecallParams.h"

namespace {
constexpr UBYTE kGangSettings = 12;
} // namespace

cChannelGangIndexDriver::cChannelGangIndexDriver(UBYTE channel)
    : cVoDriverBase(BRIO_OBJ_SCAN_NEVER)
    , mChannel(channel)
{
    if (cBrioSystem* system = GetBrioSystem())
        mGangRecipient = system->GetRecipient(DEST_GANG_MANAGER);
    AddToInformList(DEST_SCENEMANAGER, kSceneRecalled, 0);
    AddToInformList(DEST_SCENEMANAGER, kSceneDataRecalled, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    AddToInformList(DEST_GANG_MANAGER, kGangSettings, 0);
}

cChannelGangIndexDriver::~cChannelGangIndexDriver() = default;

void cChannelGangIndexDriver::SetGangIndex(UBYTE gangIndex)
{
    mGangIndex = gangIndex;
}

void cChannelGangIndexDriver::Refresh()
{
    if (GetChannelType(mChannel) != CH_TYPE_INPUT)
        return;
    cBrioSystem* system = GetBrioSystem();
    const cNVData* live = system ? system->GetLiveState() : nullptr;
    if (!live)
        return;
    const UBYTE gangIndex = live->State().channels[mChannel].gangIndex;
    // The mark for no gang lies above kGangCount, so it needs its own exception to pass.
    if (gangIndex >= kGangCount && gangIndex != kNoGang) {
        BRIO_LOG_ERROR("cChannelGangIndexDriver::%s - Channel:%d GangIndex:%d out of range", "Refresh", int(mChannel),
            int(gangIndex));
        return;
    }
    SetGangIndex(gangIndex);
}

void cChannelGangIndexDriver::EntrypointMessage(cBrioMessage& message)
{
    if (!IsReadableParamMessage(message, "cChannelGangIndexDriver"))
        return;
    const UBYTE* data = message.GetData();
    const UBYTE dest = data[PARAM_BYTE_DEST];
    const UBYTE param = data[PARAM_BYTE_PARAM];
    const bool refresh = (dest == DEST_SCENEMANAGER && (param == kSceneDataRecalled || param == kSceneRecalled))
        || (dest == DEST_GANG_MANAGER && param == kGangSettings)
        || (dest == DEST_REGISTRY && param == PARAM_BASE_NV_UPDATE);
    if (refresh)
        Refresh();
}

cQtChannelGangIndexDriver::cQtChannelGangIndexDriver(UBYTE channel, QObject* parent)
    : QObject(parent)
    , cChannelGangIndexDriver(channel)
{
    // Connected before Refresh, or the first index would be emitted with nobody to store it.
    // Refresh is not called in the base constructor, where SetGangIndex would still be the base
    // version.
    connect(this, &cQtChannelGangIndexDriver::GangIndexInternalChangedSignal, this,
        &cQtChannelGangIndexDriver::UpdateGangIndexSlot);
    Refresh();
}

cQtChannelGangIndexDriver::~cQtChannelGangIndexDriver() = default;

void cQtChannelGangIndexDriver::SetGangIndex(UBYTE gangIndex)
{
    // Emitted at each successful refresh, changed or not; the slot does the comparison.
    Q_EMIT GangIndexInternalChangedSignal(gangIndex);
}

void cQtChannelGangIndexDriver::UpdateGangIndexSlot(UBYTE GangIndex)
{
    // Drops repeats: reading 3 twice notifies QML once, and a first reading of 255 not at all,
    // since that is the initial value.
    if (GangIndex == mGangIndex)
        return;
    mGangIndex = GangIndex;
    Q_EMIT valueChanged();
}
