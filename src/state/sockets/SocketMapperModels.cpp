/*
 * Fills the socket lists in mModels from the map tables and answers the questions that are put to
 * those lists. BuildModels is the writing side and runs under the map lock; the other methods only
 * read, choosing a list by box id for the local sockets or by routing type. A place in a list is a
 * position, which can differ from the socket number stored there, so the reverse look-up turns a
 * local source socket back into its position before a name is fetched.
 */
#include "state/sockets/SocketMapper.h"

#include "core/protocol/BoxInfo.h"
#include "core/Logger.h"

#include <QMutexLocker>

namespace {

// Below this number a local source socket and its model position are taken to be equal; from here
// on the position has to be searched.
constexpr UBYTE kFirstStereoLocalSource = 48;

} // namespace

// Holds the map lock because every builder reads a table that the lock guards. The lists are
// snapshots: a port block that arrives later changes the port's tables, but its setter does not
// build the lists again.
void cSocketMapperObject::BuildModels()
{
    QMutexLocker lock(&mMapLock);
    const int groupTZS = BoxGroup(BOX_ID_TZS);
    const int groupTZM = BoxGroup(BOX_ID_TZM);
    const int groupTZL = BoxGroup(BOX_ID_TZL);

    BuildLocalSinkModel(mModels[MODEL_LOCAL_SINKS_TZS], mLocalSinks[groupTZS], true);
    BuildLocalSinkModel(mModels[MODEL_LOCAL_SINKS_TZM], mLocalSinks[groupTZM], true);
    // The ALL lists use the same table as the TZL ones but keep invalid sockets too, so in them
    // position and socket number are equal.
    BuildLocalSinkModel(mModels[MODEL_LOCAL_SINKS_ALL], mLocalSinks[groupTZL], false);
    BuildLocalSinkModel(mModels[MODEL_LOCAL_SINKS_TZL], mLocalSinks[groupTZL], true);
    BuildLocalSourceModel(mModels[MODEL_LOCAL_SOURCES_TZS], mLocalSources[groupTZS], true);
    BuildLocalSourceModel(mModels[MODEL_LOCAL_SOURCES_TZM], mLocalSources[groupTZM], true);
    BuildLocalSourceModel(mModels[MODEL_LOCAL_SOURCES_ALL], mLocalSources[groupTZL], false);
    BuildLocalSourceModel(mModels[MODEL_LOCAL_SOURCES_TZL], mLocalSources[groupTZL], true);

    // The number is how many table entries are scanned, not the length of the list: invalid
    // entries are left out.
    BuildNumberedSourceModel(mModels[MODEL_TRUNX_SOURCES], mTrunxSources, 128);
    BuildNumberedSourceModel(mModels[MODEL_IO_SOURCES], mIOSources, 128);
    BuildNumberedSourceModel(mModels[MODEL_USB_SOURCES], mUsbSources, 48);
    BuildNumberedSourceModel(mModels[MODEL_FX_OUTPUTS], mFxOutputs, 16);
    BuildMonitorOutputModel(mModels[MODEL_MONITOR_OUTPUTS], mMonitorOutputs);
    BuildNumberedSinkModel(mModels[MODEL_VK_SINKS], mVkSinks, 64);
    BuildNumberedSinkModel(mModels[MODEL_TRUNX_SINKS], mTrunxSinks, 128);
    BuildNumberedSinkModel(mModels[MODEL_USB_SINKS], mUsbSinks, 48);
    BuildNumberedSinkModel(mModels[MODEL_IO_SINKS], mIOSinks, 128);
    BuildNumberedSinkModel(mModels[MODEL_FX_INPUTS], mFxInputs, 16);
}

const tSocketModel* cSocketMapperObject::SinkModelLocal() const
{
    const UBYTE boxId = GetBoxId();
    if (!cBoxInfo::IsKnownBoxId(boxId))
        BRIO_LOG_ERROR("%s Unexpected BoxId:%d", "SinkModelLocal", int(boxId));
    // The group is added to the first enum value, so the TZS, TZM and TZL entries must stay next
    // to each other and in the order of the box groups.
    return &mModels[MODEL_LOCAL_SINKS_TZS + BoxGroup(boxId)];
}

// Takes the box id as a parameter so that a caller which also needs it for ReverseLookUp reads it
// once. Two reads could fall on either side of a SetBoxId and pair one box's list with another's
// input count.
const tSocketModel* cSocketMapperObject::LocalSourceModelFor(UBYTE boxId) const
{
    if (!cBoxInfo::IsKnownBoxId(boxId))
        BRIO_LOG_ERROR("%s Unexpected BoxId:%d", "SourceModelLocal", int(boxId));
    return &mModels[MODEL_LOCAL_SOURCES_TZS + BoxGroup(boxId)];
}

const tSocketModel* cSocketMapperObject::SourceModelLocal() const
{
    return LocalSourceModelFor(GetBoxId());
}

sSocketModelElement cSocketMapperObject::SocketModelElement(eRoutingType type, UWORD index) const
{
    const tSocketModel* model = nullptr;
    switch (type) {
    // Local types use the unfiltered lists here, so the answer does not depend on the current box
    // id.
    case ROUTING_TYPE_SOURCE_LOCAL: model = &mModels[MODEL_LOCAL_SOURCES_ALL]; break;
    case ROUTING_TYPE_SOURCE_TRUNX: model = &mModels[MODEL_TRUNX_SOURCES]; break;
    case ROUTING_TYPE_SOURCE_USB: model = &mModels[MODEL_USB_SOURCES]; break;
    case ROUTING_TYPE_SOURCE_IOPORT: model = &mModels[MODEL_IO_SOURCES]; break;
    case ROUTING_TYPE_SOURCE_PAFL_L: model = &mModels[MODEL_MONITOR_OUTPUTS]; break;
    case ROUTING_TYPE_SOURCE_FXINSERT_L: model = &mModels[MODEL_FX_OUTPUTS]; break;
    case ROUTING_TYPE_SINK_LOCAL: model = &mModels[MODEL_LOCAL_SINKS_ALL]; break;
    case ROUTING_TYPE_SINK_VK: model = &mModels[MODEL_VK_SINKS]; break;
    case ROUTING_TYPE_SINK_TRUNX: model = &mModels[MODEL_TRUNX_SINKS]; break;
    case ROUTING_TYPE_SINK_USB: model = &mModels[MODEL_USB_SINKS]; break;
    case ROUTING_TYPE_SINK_IOPORT: model = &mModels[MODEL_IO_SINKS]; break;
    case ROUTING_TYPE_SINK_FX_INPUT_L: model = &mModels[MODEL_FX_INPUTS]; break;
    default: return {};
    }
    return index < model->size() ? (*model)[index] : sSocketModelElement {};
}

// Example: with 16 local inputs, all valid, and a valid ST1L, positions 0-15 hold the inputs and
// socket 48 is found at position 16.
UBYTE cSocketMapperObject::ReverseLookUp(UBYTE boxId, const tSocketModel& model, UBYTE socket)
{
    if (socket < kFirstStereoLocalSource)
        return socket;
    // The local inputs fill the first positions of the model; the other sockets follow.
    const sModelInfo* info = cBoxInfo::ModelInfoForBoxId(boxId);
    // Without model information the search starts at 0, which takes longer but finds the same
    // entry, as a socket occurs once in a list.
    for (std::size_t position = info ? info->mLocalInputs : 0; position < model.size(); ++position) {
        if (model[position].socket == socket)
            return UBYTE(position);
    }
    BRIO_LOG_ERROR("%s Socket:%d not found!", "SourceSocketReverseLookUp", int(socket));
    // The fallback is a socket number and may lie beyond the end of the model, so the caller has
    // to check it before indexing.
    return socket;
}

UBYTE cSocketMapperObject::SourceSocketReverseLookUp(eRoutingType, UBYTE socket) const
{
    // ReverseLookUp would give the same answer; returning here avoids the box id lock and the
    // message for an unknown box id.
    if (socket < kFirstStereoLocalSource)
        return socket;
    const UBYTE boxId = GetBoxId();
    return ReverseLookUp(boxId, *LocalSourceModelFor(boxId), socket);
}

UBYTE cSocketMapperObject::ModelIndexForSocket(eRoutingType type, UBYTE socket) const
{
    return type == ROUTING_TYPE_SOURCE_LOCAL ? SourceSocketReverseLookUp(type, socket) : socket;
}

const char* cSocketMapperObject::SourceSocketName(UBYTE socket, bool shortName) const
{
    const UBYTE boxId = GetBoxId();
    const tSocketModel& model = *LocalSourceModelFor(boxId);
    const UBYTE position = ReverseLookUp(boxId, model, socket);
    // Covers a socket this model does not have. An empty text is also the regular short name of a
    // right-hand socket, so it does not prove that the look-up failed.
    if (position >= model.size())
        return "";
    return shortName ? model[position].shortName : model[position].longName;
}
