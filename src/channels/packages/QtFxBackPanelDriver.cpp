/*
 * Shows and changes what feeds one FX unit: nothing, a channel's insert, or a mix or direct
 * output. A route read from the live state or from a router message goes through UpdateFXRouting()
 * to UpdateFxRouteSlot(), which sets the menus, records them as applied and retargets the drivers.
 * The setters called from the page just stage rows in those menus. applyChanges() checks the
 * staged rows, queues a route under mMutex and requests a scan; ActionTick() then sends the
 * messages. cancelChanges() replays the applied route through the same slot.
 */
#include "channels/packages/QtFxBackPanelDriver.h"

#include "channels/ChannelManager.h"
#include "channels/menus/MenuItem.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "drivers/DriverCleaner.h"
#include "drivers/values/NonLinearLookup.h"
#include "mirror/processing/InsertRecipient.h"
#include "state/records/ChannelTable.h"
#include "state/live/LiveState.h"
#include "state/records/NVDriverFields.h"

#include <QMutexLocker>

namespace {

// Parameter numbers count per destination: 12 and 13 mean one thing for DEST_ROUTER and another
// for DEST_INSERT, so a constant belongs with its destination.
constexpr UBYTE kRouterClear = 12; // DEST_ROUTER: disconnect sink [5]/[6]
constexpr UBYTE kRouterConnect = 13; // DEST_ROUTER: source [3]/[4] feeds sink [5]/[6]
constexpr UBYTE kInsertRoutes = 13; // DEST_INSERT: a channel's insert routes and settings
constexpr UBYTE kSceneDataRecalled = 2;
constexpr UBYTE kSceneRecalled = 3;

constexpr UBYTE kMixerSendLevel = 14;
constexpr UBYTE kMixerTrim = 25;
constexpr UBYTE kPeqIn = 26;
constexpr UBYTE kInsertIn = 12;
// The mix the trim and send drivers address: the return of the unit's own send.
constexpr UBYTE kSendMix = 32;

// FX send mixes are searched on these channels when a mix feeds a unit.
constexpr UBYTE kFirstFxSendMix = 107;
constexpr UBYTE kLastFxSendMix = 113;

// Ties a source type code to its menu text, its channel type and a sample channel. The first row
// has no text and no channel; a code that selects it empties the channel list.
struct sSourceTypeRow
{
    const char* buttonText;
    cChannel::eUIChannelType uiType;
    UBYTE channel; // the channel that stands for the type when the channel list is built
};

// By source type code.
constexpr sSourceTypeRow kSourceTypes[cQtFxBackPanelDriver::SOURCE_TYPE_COUNT] = {
    {nullptr, cChannel::INVALID, cQtFxBackPanelDriver::kNoChannel},
    {"Input", cChannel::INPUT, 0},
    {"Group", cChannel::GROUP, 72},
    {"Aux", cChannel::AUX, 88},
    {"Main", cChannel::MAIN_LR, 104},
    {"Matrix", cChannel::MATRIX, 115},
    {"FX Send", cChannel::FX_SEND, 107},
    {"Group", cChannel::GROUP, 72},
    {"Aux", cChannel::AUX, 88},
    {"Main", cChannel::MAIN_LR, 104},
    {"Matrix", cChannel::MATRIX, 115},
    {"Ip Direct Out", cChannel::INPUT, 0},
};

// Both bounds are included. The entry's type is the channel type and its value the source type
// code: showing a route searches by type, staging one searches by value. "Group" thus has the same
// type in the insert and direct-out menus but a different code in each.
cMenuModel* NewSourceModel(const char* name, int first, int last, QObject* parent)
{
    auto* model = new cMenuModel(QString::fromLatin1(name), parent);
    for (int code = first; code <= last; ++code)
        model->addMenuItem(QString::fromLatin1(kSourceTypes[code].buttonText), kSourceTypes[code].uiType, code);
    return model;
}

UBYTE RepresentativeChannel(int sourceType)
{
    // The argument is an int straight from a menu value, so it is range-checked before it indexes
    // the table.
    return sourceType >= 0 && sourceType < cQtFxBackPanelDriver::SOURCE_TYPE_COUNT ? kSourceTypes[sourceType].channel
                                                                                   : cQtFxBackPanelDriver::kNoChannel;
}

bool IsInsertSource(int code)
{
    // This test and the next depend on the codes of a family being contiguous; a new code placed
    // inside a range joins that family.
    return code >= cQtFxBackPanelDriver::SOURCE_INSERT_INPUT && code <= cQtFxBackPanelDriver::SOURCE_INSERT_MATRIX;
}

bool IsDirectOutSource(int code)
{
    return code >= cQtFxBackPanelDriver::SOURCE_FX_SEND && code <= cQtFxBackPanelDriver::SOURCE_DIRECT_INPUT;
}

} // namespace

cQtFxBackPanelDriver::cQtFxBackPanelDriver(UBYTE fxUnit, cChannelManager* channelManager)
    : QObject(nullptr)
    , cVoDriverBase(BRIO_OBJ_SCAN_ON_REQUEST, "cQtFxBackPanelDriver")
    , mChannelManager(channelManager)
    , mCleaner(new cDriverCleaner(this))
{
    if (fxUnit != kNoUnit) {
        // An invalid unit is logged and not stored, so construction goes on without one and
        // Reload() at the end finds nothing to read.
        if (IsValidUnit(fxUnit)) {
            mFxUnit.store(fxUnit);
            SetUnitChannels(fxUnit);
        } else {
            BRIO_LOG_ERROR("%s FX unit %d is not valid", "cQtFxBackPanelDriver", int(fxUnit));
        }
    }

    // The rows stand in the order of the mode codes, because the code uses a mode as a row and a
    // row as a mode: setRouteMode() and the slot select a row by mode, and applyChanges() reads
    // the mode back from the row.
    mRoutingModeModel = new cMenuModel(QStringLiteral("RoutingModeModel"),
        QList<cMenuModel::sItem> {{QStringLiteral("Unassigned"), 0, FX_ROUTING_UNASSIGNED},
            {QStringLiteral("Insert"), 0, FX_ROUTING_INSERT},
            {QStringLiteral("Mix->Return"), 0, FX_ROUTING_MIX_RETURN}},
        this);
    mInsertTypeModel = NewSourceModel("InsertTypeModel", SOURCE_INSERT_INPUT, SOURCE_INSERT_MATRIX, this);
    mDirectOutFxModel = NewSourceModel("DirectOutFxModel", SOURCE_DIRECT_GROUP, SOURCE_DIRECT_INPUT, this);
    mFxSendItem = new cMenuItem(QString::fromLatin1(kSourceTypes[SOURCE_FX_SEND].buttonText), QString(),
        kSourceTypes[SOURCE_FX_SEND].uiType, SOURCE_FX_SEND, this);
    // The FX send goes on top of the direct-out types. The menu built next has no such row and
    // serves the units without an FX send.
    mDirectOutFxModel->insertItem(0, mFxSendItem);
    mDirectOutNoFxModel = NewSourceModel("DirectOutNoFxModel", SOURCE_DIRECT_GROUP, SOURCE_DIRECT_INPUT, this);
    mChannelModel = new cMenuModel(QStringLiteral("Channels"), this);
    // This picks mDirectOutModel, which CurrentIndices() reads right after, so the two must not
    // change places.
    UpdateDirectOutModel();
    mApplied = CurrentIndices();

    // Room for the longest message, so switching between the forms never allocates.
    mMessage.SetLength(kInsertMessageLength);
    mMessage.SetLength(kParamMessageLength);
    mMessage.mType = Ov_MT_PARAM;
    mMessage.Clear();

    // The destinations registered here match the cases in EntrypointMessage() and
    // OtherBrioMessage(). A further destination needs its own case there, or its messages end up
    // logged as unexpected.
    AddToInformList(DEST_ROUTER, kRouterConnect, 0);
    AddToInformList(DEST_ROUTER, kRouterClear, 0);
    AddToInformList(DEST_SCENEMANAGER, kSceneRecalled, 0);
    AddToInformList(DEST_SCENEMANAGER, kSceneDataRecalled, 0);
    AddToInformList(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);

    mPendingRoutes.reserve(4);
    // The slot is reached through a signal so that Qt's automatic connection queues the call when
    // the emitter runs in another thread; the menus are then updated in this object's thread. The
    // connection must exist before Reload(), or the first route would go unseen.
    connect(this, &cQtFxBackPanelDriver::UpdateFxRoute, this, &cQtFxBackPanelDriver::UpdateFxRouteSlot);
    Reload(true);
}

cQtFxBackPanelDriver::~cQtFxBackPanelDriver()
{
    // The system lock is held while the cleaner disposes of the drivers, as it is in
    // RetargetDrivers() when they are created.
    cBrioSystemLocker lock;
    mCleaner->Clean();
}

const char* cQtFxBackPanelDriver::GetName() const
{
    return "cQtFxBackPanelDriver";
}

sNVData* cQtFxBackPanelDriver::LiveState()
{
    // Null while there is no system or no live state; Reload() and SendFxRouteMsg() test for that
    // and return.
    cBrioSystem* system = GetBrioSystem();
    cNVData* live = system ? system->GetLiveState() : nullptr;
    return live ? &live->State() : nullptr;
}

// ---- reading the unit's feed -------------------------------------------------------

void cQtFxBackPanelDriver::Reload(bool force)
{
    const UBYTE fxUnit = FxUnit();
    // Only units 0-7 have a feed record; without one there is nothing to read.
    const sNVData* state = IsValidUnit(fxUnit) ? LiveState() : nullptr;
    if (!state)
        return;
    const sNVRouting source = state->fxInputs[fxUnit].source;
    UpdateFXRouting(source.index, source.type, force);
    Q_EMIT DrvConfigChanged();
}

void cQtFxBackPanelDriver::UpdateFXRouting(UWORD sourceId, UBYTE routingType, bool force)
{
    // These defaults also serve the failure cases. An unknown type or a mix that belongs to no FX
    // send is logged and then shown as unassigned with channel 0.
    UBYTE mode = FX_ROUTING_UNASSIGNED;
    UBYTE channel = 0;
    switch (routingType) {
    case ROUTING_TYPE_SOURCE_CH_INSERTSEND_L:
        mode = FX_ROUTING_INSERT;
        channel = UBYTE(sourceId);
        break;
    case ROUTING_TYPE_SOURCE_INPUT_DIRECT_L:
        mode = FX_ROUTING_MIX_RETURN;
        channel = UBYTE(sourceId);
        break;
    // The record names a mix by its source number, not by channel, so the channels 107 to 113 are
    // searched for the one with that number. SendFxRouteMsg() makes the opposite conversion.
    case ROUTING_TYPE_SOURCE_MIXER_MIX: {
        bool found = false;
        for (UBYTE c = kFirstFxSendMix; c <= kLastFxSendMix && !found; ++c) {
            if (ChannelTypeEntry(c).mixSourceNumber == sourceId) {
                mode = FX_ROUTING_MIX_RETURN;
                channel = c;
                found = true;
            }
        }
        if (!found)
            BRIO_LOG_ERROR(
                "%s Invalid Mix ID %d routed to FX Unit %d", "UpdateFXRouting", int(sourceId), int(FxUnit()));
        break;
    }
    case ROUTING_TYPE_UNASSIGNED: break;
    default: BRIO_LOG_ERROR("%s Invalid FXRouting Type %d", "UpdateFXRouting", int(routingType)); break;
    }
    Q_EMIT UpdateFxRoute(mode, channel, force);
}

void cQtFxBackPanelDriver::EntrypointMessage(cBrioMessage& message)
{
    // The length test comes first, since the bytes read below exist only in a message of at least
    // that size.
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    const UBYTE dest = message[PARAM_BYTE_DEST];
    const UBYTE param = message[PARAM_BYTE_PARAM];
    if (dest == DEST_ROUTER && (param == kRouterConnect || param == kRouterClear)) {
        const UBYTE sinkType = message[PARAM_BYTE_VALUE_HI];
        const bool fxSink = sinkType == ROUTING_TYPE_SINK_FX_INPUT_L || sinkType == ROUTING_TYPE_SINK_FX_INPUT_R;
        // Router messages for other sinks and for other units also arrive here and are dropped.
        if (!fxSink || message[PARAM_BYTE_VALUE_LO] != FxUnit())
            return;
        // On a connect the source sits in the channel and mix bytes. With unit 2 shown, a message
        // with source 8, the direct-out type and sink 2 becomes UpdateFXRouting(8, that type,
        // false). A clear carries no source, so the unassigned type is passed instead.
        if (param == kRouterConnect)
            UpdateFXRouting(message[PARAM_BYTE_CHANNEL], message[PARAM_BYTE_MIX], false);
        else
            UpdateFXRouting(0, ROUTING_TYPE_UNASSIGNED, false);
        return;
    }
    OtherBrioMessage(dest, param);
}

void cQtFxBackPanelDriver::OtherBrioMessage(UBYTE dest, UBYTE param)
{
    // These messages say that stored data changed, not what changed, so the feed is read again
    // from the live state. The forced reload rebuilds the channel list even if the channel type is
    // the same.
    switch (dest) {
    case DEST_REGISTRY:
        if (param == PARAM_BASE_NV_UPDATE)
            Reload(true);
        return;
    case DEST_SCENEMANAGER:
        if (param == kSceneDataRecalled || param == kSceneRecalled)
            Reload(true);
        return;
    default: BRIO_LOG_ERROR("Unexpected destination:%d", int(dest)); return;
    }
}

void cQtFxBackPanelDriver::SetFxUnit(UBYTE fxUnit, bool active)
{
    // Switching to inactive keeps the unit and its menus as they are; the unit number is ignored
    // then.
    mActive = active;
    if (!active)
        return;
    if (!IsValidUnit(fxUnit)) {
        BRIO_LOG_ERROR("%s FX unit %d is not valid", "SetFxUnit", int(fxUnit));
        return;
    }
    if (fxUnit != FxUnit()) {
        // The new unit is stored before the signal, so a slot that asks for the return channel
        // gets the new one. Reload() below also depends on it.
        mFxUnit.store(fxUnit);
        Q_EMIT fxReturnChannelIndexChanged();
        SetUnitChannels(fxUnit);
    }
    {
        cBrioSystemLocker lock;
        Reload(false);
    }
    // Reload() returns early without a live state, and the direct-out menu must still match the
    // unit in that case.
    UpdateDirectOutModel();
}

void cQtFxBackPanelDriver::SetUnitChannels(UBYTE fxUnit)
{
    // Return and send are found by the same offset: unit 3 takes the fourth channel of each block.
    // Without a manager both pointers become null, and a signal goes out just for the pointer that
    // changed.
    cChannel* returnChannel = mChannelManager ? mChannelManager->GetAudioChannel(kFirstFxReturn + fxUnit) : nullptr;
    cChannel* sendChannel = mChannelManager ? mChannelManager->GetAudioChannel(kFirstFxSend + fxUnit) : nullptr;
    if (returnChannel != mReturnChannel) {
        mReturnChannel = returnChannel;
        Q_EMIT returnChannelChanged();
    }
    if (sendChannel != mSendChannel) {
        mSendChannel = sendChannel;
        Q_EMIT sendChannelChanged();
    }
}

// ---- showing a route ---------------------------------------------------------------

void cQtFxBackPanelDriver::UpdateDirectOutModel()
{
    // A unit whose menu is already in use keeps its row. A switch of menus starts at row 0, so
    // callers that want another row must set it after this call, and must look it up in the new
    // menu.
    cMenuModel* model = FxUnit() < kUnitsWithFxSend ? mDirectOutFxModel : mDirectOutNoFxModel;
    if (model == mDirectOutModel)
        return;
    mDirectOutModel = model;
    mDirectOutModel->setCurrentIndex(0);
    Q_EMIT directOutModelChanged();
}

cChannel::eUIChannelType cQtFxBackPanelDriver::RebuildChannelList(UBYTE channelIndex, bool force)
{
    cChannel* channel = nullptr;
    cChannel::eUIChannelType type = cChannel::INVALID;
    if (channelIndex != kNoChannel && mChannelManager) {
        channel = mChannelManager->GetAudioChannel(channelIndex);
        if (channel)
            type = channel->uiChannelType();
    }
    // The list depends on the channel type alone, so moving from one group to another keeps the
    // entries and changes just the row. Force covers the case where the set of configured channels
    // may differ.
    const bool rebuild = type != mChannelListType || force;
    int row = -1;
    // No channel, or an FX return, offers nothing to choose: the list is emptied and the row stays
    // -1.
    if (type == cChannel::INVALID || type == cChannel::FX_RETURN) {
        if (rebuild) {
            mChannelListType = type;
            mChannelModel->items()->clear();
            Q_EMIT channelModelChanged();
        }
    } else {
        if (rebuild) {
            mChannelListType = type;
            mChannelModel->items()->clear();
            // The unit's own FX send needs no choice.
            if (type != cChannel::FX_SEND) {
                if (const auto* channels = mChannelManager->ConfiguredChannelsForUIChannelType(type)) {
                    for (cChannel* listed : channels->toList()) {
                        if (listed)
                            mChannelModel->addChannelMenuItem(listed, type, listed->channelIndex());
                    }
                }
            }
            Q_EMIT channelModelChanged();
        }
        // A channel that is not among the configured ones gives -1, which leaves the choice open;
        // applyChanges() refuses a type that needs a channel in that state.
        if (type != cChannel::FX_SEND)
            row = mChannelModel->indexForChannel(channel);
    }
    mChannelModel->setCurrentIndex(row);
    UpdateDirectOutModel();
    return type;
}

cChannel* cQtFxBackPanelDriver::FxSendOfUnit() const
{
    const auto* sends = mChannelManager ? mChannelManager->fxSends() : nullptr;
    const int unit = FxUnit();
    // Null when the unit number is not below the count of FX sends, as well as without a manager.
    return sends && unit < sends->count() ? sends->at(unit) : nullptr;
}

void cQtFxBackPanelDriver::UpdateFxRouteSlot(UBYTE RoutingMode, UBYTE Channel, bool bForceModelUpdate)
{
    // Starting from the present text means that a route whose type or channel is not found in the
    // menus leaves the shown text alone.
    QString text = mInsertInfoText;
    if (RoutingMode == FX_ROUTING_UNASSIGNED) {
        RebuildChannelList(kNoChannel, bForceModelUpdate);
        mRoutingModeModel->setCurrentIndex(FX_ROUTING_UNASSIGNED);
        mInsertTypeModel->setCurrentIndex(-1);
        mDirectOutModel->setCurrentIndex(-1);
        text = QStringLiteral("Unassigned");
    } else if (RoutingMode == FX_ROUTING_INSERT || RoutingMode == FX_ROUTING_MIX_RETURN) {
        // The channel list comes first, because the selected channel read below is the entry this
        // call has just chosen.
        const cChannel::eUIChannelType type = RebuildChannelList(Channel, bForceModelUpdate);
        mRoutingModeModel->setCurrentIndex(RoutingMode);
        const cChannel* selected = mChannelModel->CurrentChannel();
        const cChannel* main = mChannelManager ? mChannelManager->mainLRChannel() : nullptr;
        if (RoutingMode == FX_ROUTING_INSERT) {
            mDirectOutModel->setCurrentIndex(-1);
            // The channel's type finds the row: a group channel selects "Group". A type the menu
            // lacks gives -1, and then there is no current entry to take a text from.
            mInsertTypeModel->setCurrentIndex(mInsertTypeModel->indexForType(type));
            if (const iQtMenuItemInterface* item = mInsertTypeModel->CurrentMenuItem()) {
                if (item->value() == SOURCE_INSERT_MAIN && main)
                    text = QStringLiteral("Insert - ") + main->designator();
                else if (item->value() != SOURCE_INSERT_MAIN && selected)
                    text = QStringLiteral("Insert - ") + selected->designator();
            }
        } else {
            // The unit's menu has to be settled before the row is looked up, since mDirectOutModel
            // may point to the other menu until then.
            UpdateDirectOutModel();
            mInsertTypeModel->setCurrentIndex(-1);
            mDirectOutModel->setCurrentIndex(mDirectOutModel->indexForType(type));
            if (const iQtMenuItemInterface* item = mDirectOutModel->CurrentMenuItem()) {
                if (item->value() == SOURCE_FX_SEND) {
                    const cChannel* send = FxSendOfUnit();
                    text = send ? send->shortDesignator() : QString();
                } else if (item->value() == SOURCE_DIRECT_MAIN) {
                    if (main)
                        text = main->designator();
                } else if (selected) {
                    text = selected->designator();
                }
            }
        }
    }
    SetInsertInfoText(text);

    // The snapshot is taken once the menus show the route. UpdateShowApplyCancel() below therefore
    // finds no difference and hides the buttons.
    mApplied = CurrentIndices();
    if (Channel != mAppliedChannelIndex) {
        mAppliedChannelIndex = Channel;
        Q_EMIT appliedChannelIndexChanged();
    }
    const auto appliedMode = eFXRoutingMode(mRoutingModeModel->CurrentMenuItemValue());
    if (appliedMode != mAppliedRoutingMode) {
        mAppliedRoutingMode = appliedMode;
        Q_EMIT appliedRoutingModeChanged();
    }

    // The main channel and the FX sends are taken from the manager by index; the list holds no
    // entries for FX sends. Other sources are the selected entry, and an unassigned unit has an
    // empty list and so a null source.
    cChannel* source = nullptr;
    if (mAppliedChannelIndex == kMainChannel)
        source = mChannelManager ? mChannelManager->mainLRChannel() : nullptr;
    else if (mAppliedChannelIndex >= kFirstFxSend && mAppliedChannelIndex <= kLastFxSend)
        source = mChannelManager ? mChannelManager->GetAudioChannel(mAppliedChannelIndex) : nullptr;
    else
        source = mChannelModel->CurrentChannel();
    SetSourceChannel(source);

    UpdateShowApplyCancel();
    RetargetDrivers();
}

void cQtFxBackPanelDriver::SetInsertInfoText(const QString& text)
{
    if (text == mInsertInfoText)
        return;
    mInsertInfoText = text;
    Q_EMIT insertInfoTextChanged();
}

void cQtFxBackPanelDriver::SetSourceChannel(cChannel* channel)
{
    if (channel == mSourceChannel)
        return;
    mSourceChannel = channel;
    Q_EMIT sourceChannelChanged();
}

cQtFxBackPanelDriver::sSnapshot cQtFxBackPanelDriver::CurrentIndices() const
{
    return {mRoutingModeModel->currentIndex(), mInsertTypeModel->currentIndex(), mDirectOutModel->currentIndex(),
        mChannelModel->currentIndex()};
}

void cQtFxBackPanelDriver::UpdateShowApplyCancel()
{
    // Comparing rows instead of noting edits lets the buttons vanish when the user steps back.
    // With channel row 4 applied, choosing row 5 shows them and choosing row 4 again hides them.
    const bool show = !(CurrentIndices() == mApplied);
    if (show == mShowApplyCancel)
        return;
    mShowApplyCancel = show;
    Q_EMIT showApplyCancelChanged();
}

void cQtFxBackPanelDriver::RetargetDrivers()
{
    const UBYTE fxUnit = FxUnit();
    // The return channel's drivers need a unit.
    if (!IsValidUnit(fxUnit))
        return;
    // The source drivers follow the applied channel, not the staged one, so browsing the menus
    // does not move the controls to another channel.
    const UBYTE s = mAppliedChannelIndex;
    const UBYTE r = UBYTE(kFirstFxReturn + fxUnit);
    const eBrioObjectScanStyle style = BRIO_OBJ_SCAN_ON_REQUEST;
    // The lock spans the whole series of driver changes. A notify signal goes out when the
    // matching create call returns true, and the property's cell has been handed to that call by
    // then.
    cBrioSystemLocker lock;
    if (mCleaner->CreateParamDriver(mSourceTrimDriver, kMixerTrim, DEST_MIXER, s, 0, s, true, false, style))
        Q_EMIT sourceTrimDriverChanged();
    if (mCleaner->CreateNonLinearCCDriver(
            mSourceTrimCCDriver, &gFaderLawLookup, kMixerTrim, DEST_MIXER, s, 0, s, true, false, style))
        Q_EMIT sourceTrimCCDriverChanged();
    if (mCleaner->CreateParamDriver(
            mSourceSendDriver, kMixerSendLevel, DEST_MIXER, s, kSendMix, kSendMix, true, true, style))
        Q_EMIT sourceSendDriverChanged();
    if (mCleaner->CreateNonLinearCCDriver(mSourceSendCCDriver, &gFaderLawLookup, kMixerSendLevel, DEST_MIXER, s,
            kSendMix, kSendMix, true, true, style))
        Q_EMIT sourceSendCCDriverChanged();
    if (mCleaner->CreateParamDriver(
            mReturnSendDriver, kMixerSendLevel, DEST_MIXER, r, kSendMix, kSendMix, true, true, style))
        Q_EMIT returnSendDriverChanged();
    if (mCleaner->CreateNonLinearCCDriver(mReturnSendCCDriver, &gFaderLawLookup, kMixerSendLevel, DEST_MIXER, r,
            kSendMix, kSendMix, true, true, style))
        Q_EMIT returnSendCCDriverChanged();
    if (mCleaner->CreateParamDriver(mReturnPeqInDriver, kPeqIn, DEST_PEQ, r, 0, r, true, false, style))
        Q_EMIT returnPeqInDriverChanged();
    if (mCleaner->CreateParamDriver(mInsertInDriver, kInsertIn, DEST_INSERT, s, 0, s, true, false, style))
        Q_EMIT insertInDriverChanged();
}

// ---- staging -----------------------------------------------------------------------

void cQtFxBackPanelDriver::setRouteMode(UBYTE RoutingMode)
{
    // Choosing the mode already shown returns here, which preserves a source type and channel
    // staged under it.
    if (RoutingMode > FX_ROUTING_MIX_RETURN || RoutingMode == mRoutingModeModel->currentIndex())
        return;
    mRoutingModeModel->setCurrentIndex(RoutingMode);
    // A new mode needs a source type of its own family, so a default is staged with it: input for
    // an insert, and for a mix the FX send if the unit has one, else the group type.
    UBYTE sourceType = SOURCE_NONE;
    if (RoutingMode == FX_ROUTING_INSERT)
        sourceType = SOURCE_INSERT_INPUT;
    else if (RoutingMode == FX_ROUTING_MIX_RETURN)
        sourceType = FxUnit() < kUnitsWithFxSend ? SOURCE_FX_SEND : SOURCE_DIRECT_GROUP;
    setSourceType(sourceType);
}

void cQtFxBackPanelDriver::setSourceType(UBYTE SourceType)
{
    if (SourceType >= SOURCE_TYPE_COUNT) {
        BRIO_LOG_ERROR("%s Invalid SourceType:%d", "setSourceType", int(SourceType));
        return;
    }
    // One type menu at a time has a selection; the other is set to -1, so the snapshot comparison
    // sees the change of family.
    if (IsInsertSource(SourceType)) {
        mInsertTypeModel->setCurrentIndex(mInsertTypeModel->indexForValue(SourceType));
        mDirectOutModel->setCurrentIndex(-1);
    } else if (IsDirectOutSource(SourceType)) {
        mInsertTypeModel->setCurrentIndex(-1);
        UpdateDirectOutModel();
        mDirectOutModel->setCurrentIndex(mDirectOutModel->indexForValue(SourceType));
    } else {
        mInsertTypeModel->setCurrentIndex(-1);
        mDirectOutModel->setCurrentIndex(-1);
    }
    // The sample channel supplies the type for the list and also the first choice. For "Group"
    // that is channel 72: its row is selected if it is configured, otherwise no row is.
    RebuildChannelList(RepresentativeChannel(SourceType), false);
    UpdateShowApplyCancel();
}

void cQtFxBackPanelDriver::setInsertSourceTypeIndex(UBYTE Index)
{
    // The argument is a row of the menu, not a source type code; the code is read from the entry
    // below. The routing mode is left alone, so the page must have set a matching mode, which
    // applyChanges() verifies.
    if (Index >= mInsertTypeModel->items()->count())
        return;
    mDirectOutModel->setCurrentIndex(-1);
    mInsertTypeModel->setCurrentIndex(Index);
    RebuildChannelList(RepresentativeChannel(mInsertTypeModel->CurrentMenuItemValue()), false);
    UpdateShowApplyCancel();
}

void cQtFxBackPanelDriver::setDirectOutSourceTypeIndex(UBYTE Index)
{
    // The limit comes from the menu in use, whose row count depends on whether the unit has an FX
    // send.
    if (Index >= mDirectOutModel->items()->count())
        return;
    mInsertTypeModel->setCurrentIndex(-1);
    mDirectOutModel->setCurrentIndex(Index);
    RebuildChannelList(RepresentativeChannel(mDirectOutModel->CurrentMenuItemValue()), false);
    UpdateShowApplyCancel();
}

void cQtFxBackPanelDriver::setSourceModelIndex(UBYTE SourceIndex)
{
    if (SourceIndex >= mChannelModel->items()->count())
        return;
    mChannelModel->setCurrentIndex(SourceIndex);
    UpdateShowApplyCancel();
}

void cQtFxBackPanelDriver::cancelChanges()
{
    // Replaying the applied route resets the menus, text and buttons in one go. The channel list
    // is rebuilt when staging had switched it to another type. The stored routing row can serve as
    // the mode because the two are equal.
    Q_EMIT UpdateFxRoute(UBYTE(mApplied.routingMode), mAppliedChannelIndex, false);
}

int cQtFxBackPanelDriver::SelectedChannelIndex() const
{
    const cChannel* channel = mChannelModel->CurrentChannel();
    // The result is an int so that -1 can stand for no choice; applyChanges() tests the sign
    // before it narrows the number to a UBYTE.
    return channel ? channel->channelIndex() : -1;
}

void cQtFxBackPanelDriver::applyChanges()
{
    const UBYTE fxUnit = FxUnit();
    if (!IsValidUnit(fxUnit)) {
        BRIO_LOG_ERROR("%s FX unit %d is not valid", "applyChanges", int(fxUnit));
        return;
    }
    int mode = mRoutingModeModel->currentIndex();
    int code = SOURCE_NONE;
    int channel = 0;
    const iQtMenuItemInterface* item = nullptr;
    switch (mode) {
    case FX_ROUTING_UNASSIGNED: break;
    case FX_ROUTING_INSERT:
    case FX_ROUTING_MIX_RETURN:
        item = mode == FX_ROUTING_INSERT ? mInsertTypeModel->CurrentMenuItem() : mDirectOutModel->CurrentMenuItem();
        code = item ? item->value() : SOURCE_NONE;
        // The type alone settles the channel for the main channel and for the unit's own FX send.
        // Other types take the row chosen in the channel list, or -1.
        if (code == SOURCE_INSERT_MAIN || code == SOURCE_DIRECT_MAIN)
            channel = kMainChannel;
        else if (code == SOURCE_FX_SEND)
            channel = kFirstFxSend + fxUnit;
        else
            channel = SelectedChannelIndex();
        break;
    default:
        BRIO_LOG_ERROR("%s Invalid RoutingMode:%d", "applyChanges", mode);
        mode = FX_ROUTING_UNASSIGNED;
        break;
    }
    // A feed needs a source type of its mode and, where the type lists channels, a
    // chosen channel; otherwise the page stays as staged.
    if (mode != FX_ROUTING_UNASSIGNED) {
        // This catches a type left over from the other family, such as an insert type under the
        // mix mode, and a missing channel. Returning here queues nothing and keeps the buttons
        // visible.
        const bool typeFits = mode == FX_ROUTING_INSERT ? IsInsertSource(code) : IsDirectOutSource(code);
        if (!typeFits || channel < 0) {
            BRIO_LOG_ERROR(
                "%s Invalid FX Routing. RoutingMode:%d SourceType:%d Channel:%d", "applyChanges", mode, code, channel);
            return;
        }
    }
    // The unit is copied into the route, so a later SetFxUnit() does not redirect a route that
    // still waits to be sent.
    const sFxRoute route {fxUnit, UBYTE(mode), UBYTE(code), UBYTE(channel)};
    {
        // The mutex covers the queue shared with ActionTick() and is released before the scan
        // request and the signal. The route is queued first, so the requested scan finds it.
        QMutexLocker lock(&mMutex);
        mPendingRoutes.append(route);
        mRoutesPending = true;
    }
    RequestScan();
    // The page takes the route as applied at once, without waiting for a router message, and the
    // buttons disappear.
    Q_EMIT UpdateFxRoute(route.routingMode, route.channel, false);
}

// ---- sending -----------------------------------------------------------------------

void cQtFxBackPanelDriver::ActionTick()
{
    QList<sFxRoute> routes;
    bool pending = false;
    {
        // Swapping empties the shared queue in one step, so the mutex is not held while messages
        // are sent. Routes applied in quick succession go out in the order they were queued.
        QMutexLocker lock(&mMutex);
        routes.swap(mPendingRoutes);
        pending = mRoutesPending;
        mRoutesPending = false;
    }
    if (!pending)
        return;
    for (const sFxRoute& route : std::as_const(routes))
        SendFxRouteMsg(route);
}

void cQtFxBackPanelDriver::SendShortRoute(UBYTE param, UBYTE srcIndex, UBYTE srcType, UBYTE dstIndex, UBYTE dstType)
{
    // The message object is shared with the long insert form, so length and form are set again
    // each time. For a clear, the source bytes are 0 and the sink bytes name what to disconnect.
    mMessage.SetLength(kParamMessageLength);
    mMessage.mLongForm = 0;
    mMessage[PARAM_BYTE_DEST_AGAIN] = DEST_ROUTER;
    mMessage[PARAM_BYTE_DEST] = DEST_ROUTER;
    mMessage[PARAM_BYTE_PARAM] = param;
    mMessage[PARAM_BYTE_CHANNEL] = srcIndex;
    mMessage[PARAM_BYTE_MIX] = srcType;
    mMessage[PARAM_BYTE_VALUE_LO] = dstIndex;
    mMessage[PARAM_BYTE_VALUE_HI] = dstType;
    SendMessage(mMessage);
}

void cQtFxBackPanelDriver::SendFxRouteMsg(const sFxRoute& route)
{
    const UBYTE u = route.fxUnit;
    const sNVData* state = LiveState();
    if (!IsValidUnit(u) || !state)
        return;
    const UBYTE returnChannel = UBYTE(kFirstFxReturn + u);
    switch (route.routingMode) {
    case FX_ROUTING_UNASSIGNED:
        // Two links are cleared: the unit's input and the source of its return channel. Clearing
        // just the first would leave the return channel connected.
        SendShortRoute(kRouterClear, 0, 0, u, ROUTING_TYPE_SINK_FX_INPUT_L);
        SendShortRoute(kRouterClear, 0, 0, returnChannel, ROUTING_TYPE_SINK_CH_SOURCE);
        return;
    case FX_ROUTING_INSERT: {
        if (!IsInsertSource(route.sourceType)) {
            BRIO_LOG_ERROR(
                "%s Invalid FX Routing. RoutingMode:%d SourceType:%d", "SendFxRouteMsg", 1, int(route.sourceType));
            return;
        }
        const UBYTE channel = route.channel;
        // The long form replaces whatever the last message left in the shared object, so it is
        // cleared before the fields are written.
        mMessage.SetLength(kInsertMessageLength);
        mMessage.mLongForm = 1;
        mMessage.Clear();
        mMessage[PARAM_BYTE_DEST_AGAIN] = DEST_INSERT;
        mMessage[PARAM_BYTE_DEST] = DEST_INSERT;
        mMessage[PARAM_BYTE_PARAM] = kInsertRoutes;
        mMessage[PARAM_BYTE_CHANNEL] = channel;
        UBYTE* payload = mMessage.GetData();
        // Three routes lie four bytes apart at offsets 7, 11 and 15, followed by the settings at
        // 19. The first sends the channel's insert to the unit's input, the second stays empty,
        // and the third brings the unit's insert output back.
        PackNVRouting(sNVRouting {u, ROUTING_TYPE_SINK_FX_INPUT_L, 0}, payload + 7);
        PackNVRouting(sNVRouting {}, payload + 11);
        PackNVRouting(sNVRouting {u, ROUTING_TYPE_SOURCE_FXINSERT_L, 0}, payload + 15);
        // An unused insert goes out with the default settings. The channel range is tested before
        // the state is consulted, because the channel indexes an array there.
        sNVInsert insert {};
        // A channel whose insert is in use keeps its bypass.
        if (channel < kNVChannelCount && cInsertRecipient::IsChannelInsertAssigned(*state, channel))
            insert.in = state->channels[channel].insert.in;
        PackNVInsert(insert, payload + 19);
        SendMessage(mMessage);
        return;
    }
    case FX_ROUTING_MIX_RETURN: {
        // Read before the connect messages below go out, so the answer describes the return
        // channel as it was before this route.
        const bool returnHasSource
            = state->channels[returnChannel].routing[NV_ROUTING_INPUT_SOURCE].type != ROUTING_TYPE_UNASSIGNED;
        // An FX send is addressed by its mix number with the mixer type. The other types, main
        // included, go by channel number with the direct-out type, which is how UpdateFXRouting()
        // tells them apart when it reads the route back.
        if (route.sourceType == SOURCE_FX_SEND) {
            SendShortRoute(kRouterConnect, ChannelTypeEntry(route.channel).mixSourceNumber,
                ROUTING_TYPE_SOURCE_MIXER_MIX, u, ROUTING_TYPE_SINK_FX_INPUT_L);
        } else if (IsDirectOutSource(route.sourceType)) {
            SendShortRoute(
                kRouterConnect, route.channel, ROUTING_TYPE_SOURCE_INPUT_DIRECT_L, u, ROUTING_TYPE_SINK_FX_INPUT_L);
        } else {
            BRIO_LOG_ERROR("Invalid FX Routing. RoutingMode:%d SourceType:%d", 2, int(route.sourceType));
            return;
        }
        // The unit's output feeds its return channel unless that already has a source.
        if (!returnHasSource)
            SendShortRoute(
                kRouterConnect, u, ROUTING_TYPE_SOURCE_FXRETURN_L, returnChannel, ROUTING_TYPE_SINK_CH_SOURCE);
        return;
    }
    default: BRIO_LOG_ERROR("Invalid FX Routing. RoutingMode %d. \r\n", int(route.routingMode)); return;
    }
}
