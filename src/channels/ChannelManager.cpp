/*
 * Builds the full set of strips once, sized for the largest console model, and afterwards only
 * changes which of them are valid, stereo or listed. The constructor makes routing drivers, strips
 * and lists in a fixed order, then applies the present configuration and finally the selection.
 * Later configuration, routing and model changes arrive as signals and end in the Configure and
 * Update methods, which refill the same list objects. Several lists share the same channel
 * pointers, so teardown must delete each channel through one list only. The lookup methods at the
 * end translate between global indices, types and strips.
 */
#include "channels/ChannelManager.h"

#include "channels/strips/ArrayChannel.h"
#include "channels/strips/ChannelColors.h"
#include "channels/strips/DCAChannel.h"
#include "channels/packages/DriverRelease.h"
#include "channels/strips/FXChannel.h"
#include "channels/strips/InputChannel.h"
#include "channels/strips/MidiChannel.h"
#include "channels/strips/MixChannel.h"
#include "channels/strips/MuteGroupChannel.h"
#include "channels/strips/SoftControlChannels.h"
#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"
#include "core/Logger.h"
#include "drivers/channels/ChannelConfigDriver.h"
#include "drivers/channels/NameAndColorHelper.h"
#include "drivers/routing/QtRoutingTypeDriver.h"

namespace {

// Shared by all managers. It is read while a manager is being constructed, so it has to be set
// before that for the strips to get their holders.
iChannelHolderFactory* gHolderFactory = nullptr;

// The capability bytes the strips are made from (the model record's bytes 9 to 13).
int FxSendCount(const sModelInfo& model)
{
    return model.mReserved9;
}

int FxReturnCount(const sModelInfo& model)
{
    return model.mReserved10;
}

int DcaCount(const sModelInfo& model)
{
    return model.mReserved11;
}

int MuteGroupCount(const sModelInfo& model)
{
    return model.mReserved12;
}

int MidiStripCount(const sModelInfo& model)
{
    return model.mReserved13;
}

const sModelInfo& LargestModel()
{
    // The record must exist, because its pointer is dereferenced at once. Strip counts come from
    // here rather than from the connected model, so a later model change never needs new strips.
    return *cBoxInfo::ModelInfoForBoxId(BOX_ID_TZL);
}

template <class tChannel> tChannel* ChannelAt(const QQmlObjectListModel<cChannel>* list, int position)
{
    // Gives null for a missing list and for an entry of another class, so callers can test one
    // pointer for both.
    return list ? qobject_cast<tChannel*>(list->at(position)) : nullptr;
}

} // namespace

cChannelManager::cChannelManager(cBoxInfo* boxInfo, QObject* parent)
    : QObject(parent)
    , mBoxInfo(boxInfo)
{
    // A null box is reported but not fatal: GetModelInfo falls back to the largest model's record
    // for as long as there is no box.
    if (!mBoxInfo)
        BRIO_LOG_ERROR("%s no box information, using the TZ-L record", "cChannelManager");
    const int fxReturns = FxReturnCount(LargestModel());
    {
        // The lock covers only the making of the two drivers and is released at the closing brace,
        // before CreateChannels takes its own.
        cBrioSystemLocker lock;
        // This driver's destinations are global channel indices starting at the first FX return,
        // while the next one's are FX unit numbers starting at 0. The two visibility slots
        // therefore work out their strip positions differently.
        mInputSourceRoutingDriver
            = new cQtRoutingTypeDriver(UWORD(kFirstFxReturn), UWORD(fxReturns), kChannelSourceRouting);
        mFxUnitInputRoutingDriver = new cQtRoutingTypeDriver(0, UWORD(fxReturns), kFxUnitInputRouting);
    }
    connect(mInputSourceRoutingDriver, &cQtRoutingTypeDriver::sourceUpdateFinishedSignal, this,
        &cChannelManager::routingTypeSinkChDAttenFinished);
    connect(mFxUnitInputRoutingDriver, &cQtRoutingTypeDriver::sourceUpdateFinishedSignal, this,
        &cChannelManager::routingTypeSinkFxLeftFinished);
    CreateChannels();
    // These two connections must follow CreateChannels, since their slots read the FX return and
    // send lists, which do not exist before it.
    connect(mInputSourceRoutingDriver, &cQtRoutingTypeDriver::updateSourceForDstSignal, this,
        &cChannelManager::UpdateFxRtnStripVisible);
    connect(mFxUnitInputRoutingDriver, &cQtRoutingTypeDriver::updateSourceForDstSignal, this,
        &cChannelManager::UpdateFxSndStripVisible);
    {
        // The drivers reported the routing once when they were made, before anyone
        // listened: once more, so the FX strips start as the routing is.
        cBrioSystemLocker lock;
        mInputSourceRoutingDriver->RefreshAll();
        mFxUnitInputRoutingDriver->RefreshAll();
    }
    // Runs before the soft control lists exist, so ConfigureChannels skips its model check this
    // first time. The two calls below then make those lists.
    ConfigureChannels(NV_UPDATE_SHOW);
    ConfigureSoftKeys();
    ConfigureSoftRotaries();
    CreateDriverHolders();
    // Connected only after the first configuration has been applied. The driver itself was made in
    // CreateChannels, so this cannot move above that call.
    connect(mConfigDriver, &cChannelConfigDriver::ConfigChanged, this, &cChannelManager::ConfigureChannels);
    connect(mConfigDriver, &cChannelConfigDriver::NoConfigChange, this, &cChannelManager::NoConfigChangeSlot);
    if (auto* qtBoxInfo = dynamic_cast<cQtBoxInfo*>(mBoxInfo))
        connect(qtBoxInfo, &cQtBoxInfo::BoxInfoChanged, this, &cChannelManager::ModelChangedSlot);
    // Comes last because selecting the main LR needs the finished strips and lists.
    mSelected = new cSelectionManager(this, this);
    mSelected->SelectMainLR();
}

cChannelManager::~cChannelManager()
{
    // The selection goes first, while the strips it refers to still exist. The configuration
    // driver follows, so no configuration change can reach the lists while they are being emptied.
    delete mSelected;
    mSelected = nullptr;
    cBrioSystemLocker lock;
    delete mConfigDriver;
    mConfigDriver = nullptr;
    // The lists that only show channels let go of them first.
    for (tChannelList* list : {mConfiguredMixChannels, mConfiguredInputChannels, mConfiguredAuxChannels,
             mConfiguredGroupChannels, mMixButtonChannels, mMuteGroupOrDCAEligibleChannels, mConfiguredSoftKeyChannels,
             mConfiguredSoftRotaryChannels, mConfiguredAllSoftKeyChannels, mConfiguredMatrixChannels,
             mConfiguredGroupAuxChannels, mFxSends, mFxReturns, mAllMuteGroupChannels, mAllSoftKeyChannels}) {
        if (list)
            list->clear();
    }
    // These lists delete their channels, and between them no channel appears twice. FX returns and
    // sends go through the combined FX list, which is why their own lists were only cleared above.
    // The array lists come first, so each array is gone before the mute groups or soft keys it was
    // made from.
    for (tChannelList* list : {mMuteGroupArrayChannels, mSoftKeyArrayChannels, mInputChannels, mMixChannels,
             mGroupChannels, mMatrixChannels, mFxChannels, mMuteGroupChannels, mDcaChannels, mSoftKeyChannels,
             mSoftRotaryChannels})
        DeleteChannelsOf(list);
    // The main LR strip is also held by a member of its own, so its one-entry list only lets go of
    // it and the release below deals with the strip.
    if (mMainLRChannels)
        mMainLRChannels->clear();
    ReleaseProperty(this, mMainLRChannel, &cChannelManager::mainLRChannelChanged);
    ReleaseProperty(this, mSpacerChannel, &cChannelManager::spacerChannelChanged);
    ReleaseProperty(this, mMuteGroupAssertBitField, &cChannelManager::muteGroupAssertBitFieldChanged);
    ReleaseProperty(this, mDcaGroupAssertBitField, &cChannelManager::dcaGroupAssertBitFieldChanged);
    delete mInputSourceRoutingDriver;
    mInputSourceRoutingDriver = nullptr;
    delete mFxUnitInputRoutingDriver;
    mFxUnitInputRoutingDriver = nullptr;
}

void cChannelManager::SetHolderFactory(iChannelHolderFactory* factory)
{
    // Only the pointer is kept, so the factory must outlive its use by the managers. Null turns
    // the making of holders off.
    gHolderFactory = factory;
}

void cChannelManager::DeleteChannelsOf(tChannelList* list)
{
    if (list)
        list->deleteAll();
}

cChannelManager::tChannelList* cChannelManager::NewList()
{
    return new tChannelList(this);
}

cChannelManager::tChannelList* cChannelManager::ArraysOf(
    tChannelList* channels, cChannel::eUIChannelType type, const QString& typeName, const QString& shortTypeName)
{
    tChannelList* arrays = NewList();
    const int count = channels->count();
    QList<cChannel*> made;
    // The count is rounded up so that a partly filled last group is looked at too. With an array
    // size of four, nine channels give (9 + 3) / 4 = 3 rounds: two full groups and one of a single
    // channel.
    for (int i = 0; i < (count + kArraySize - 1) / kArraySize; ++i) {
        const QList<cChannel*> grouped = channels->mid(i * kArraySize, kArraySize);
        // A group of one would only repeat its channel, so it gets no array. Only the last group
        // can be that small, so leaving the loop loses nothing.
        if (grouped.size() <= 1)
            break;
        made.append(new cArrayChannel(this, i, grouped, type, typeName, shortTypeName, ChannelColors::MuteGroupColor(),
            ChannelColors::MuteGroupDarkerColor()));
    }
    arrays->append(made);
    return arrays;
}

void cChannelManager::CreateChannels()
{
    // Handed out for types without strips, so callers can walk the result without a null test.
    mEmptyList = NewList();
    cBrioSystemLocker lock;
    mConfigDriver = new cChannelConfigDriver(this);
    const sModelInfo& largest = LargestModel();
    // Makes the strips at positions 0 to count - 1 and adds them to the list in one call, so the
    // model reports a single insertion instead of one per strip. A count of 0 gives an empty list,
    // not null.
    auto fill = [this](int count, auto make) {
        tChannelList* list = NewList();
        QList<cChannel*> channels;
        channels.reserve(count);
        for (int i = 0; i < count; ++i)
            channels.append(make(i));
        list->append(channels);
        return list;
    };
    mInputChannels = fill(kInputs, [this](int i) { return new cInputChannel(this, i, i + 1); });
    // The index is the place in the global channel space and the number is what the user reads:
    // position 0 becomes channel 88 with number 1. The lookups subtract the same first index, so
    // list order has to follow index order.
    mMixChannels = fill(kAuxes, [this](int i) { return new cMixChannel(this, kFirstAux + i, i + 1); });
    mGroupChannels = fill(kGroups, [this](int i) { return new cGroupChannel(this, kFirstGroup + i, i + 1); });
    mMainLRChannel = new cMainLRChannel(this, 1);
    // A list with one entry, so that the main LR can be handed to code that works on lists.
    mMainLRChannels = NewList();
    mMainLRChannels->append(mMainLRChannel);
    mMatrixChannels = fill(
        largest.mMatrixChannels, [this](int i) { return new cMatrixChannel(this, kFirstMatrix + i, i + 1); });
    mFxSends = fill(FxSendCount(largest), [this](int i) { return new cFXSendChannel(this, kFirstFxSend + i, i + 1); });
    mFxReturns = fill(
        FxReturnCount(largest), [this](int i) { return new cFXReturnChannel(this, kFirstFxReturn + i, i + 1); });
    mFxChannels = NewList();
    // Holds the same objects as the two lists before it, returns first. That order is also the one
    // in which the eligible list shows them.
    mFxChannels->append(mFxReturns->toList() + mFxSends->toList());
    mDcaChannels = fill(DcaCount(largest), [this](int i) { return new cDCAChannel(this, i, i + 1); });
    mMuteGroupChannels = fill(MuteGroupCount(largest), [this](int i) { return new cMuteGroupChannel(this, i, i + 1); });
    mSoftKeyChannels = fill(largest.mSoftKeys, [this](int i) { return new cSoftKeyChannel(this, i); });
    mSoftRotaryChannels = fill(largest.mSoftRotaries, [this](int i) { return new cSoftRotaryChannel(this, i); });
    mMidiChannels = fill(MidiStripCount(largest), [this](int i) { return new cMidiChannel(this, i, i + 1); });

    // The arrays take their members from the mute group and soft key lists, so those must be
    // filled by now.
    mMuteGroupArrayChannels = ArraysOf(
        mMuteGroupChannels, cChannel::MUTEGROUP_ARRAY, QStringLiteral("Mute Grps"), QStringLiteral("MGs"));
    mSoftKeyArrayChannels
        = ArraysOf(mSoftKeyChannels, cChannel::SOFTKEY_ARRAY, QStringLiteral("Soft Keys"), QStringLiteral("SKs"));
    mAllMuteGroupChannels = NewList();
    mAllMuteGroupChannels->append(mMuteGroupChannels->toList() + mMuteGroupArrayChannels->toList());
    mAllSoftKeyChannels = NewList();
    mAllSoftKeyChannels->append(mSoftKeyChannels->toList() + mSoftKeyArrayChannels->toList());

    // Each bit field is given the strips themselves, so these lines have to stay below the lists
    // they read.
    mMuteGroupAssertBitField = new cQtMuteAssertBitField(mMuteGroupChannels->toList(), this);
    mDcaGroupAssertBitField = new cQtMuteAssertBitField(mDcaChannels->toList(), this);
    mSpacerChannel = new cSpacerChannel(this);
    mUnusedChannel = new cUnselectedChannel(this);
}

void cChannelManager::CreateDriverHolders()
{
    if (!gHolderFactory)
        return;
    cBrioSystemLocker lock;
    // FX sends are left out here. Matrices are handled separately below, because they get a holder
    // for their sources instead of one for sends.
    for (tChannelList* list : {mInputChannels, mMixChannels, mGroupChannels, mFxReturns, mMainLRChannels}) {
        for (cChannel* channel : list->toList()) {
            if (auto* audio = qobject_cast<cAudioChannel*>(channel))
                audio->SetSendsHolder(gHolderFactory->CreateSendsHolder(audio, this));
        }
    }
    for (cChannel* channel : mMatrixChannels->toList()) {
        if (auto* matrix = qobject_cast<cMatrixChannel*>(channel))
            matrix->SetSourcesHolder(gHolderFactory->CreateSourcesHolder(matrix, this));
    }
}

void cChannelManager::ConfigureSoftKeys()
{
    const int largest = LargestModel().mSoftKeys;
    for (int i = 0; i < mSoftKeyChannels->count(); ++i)
        mSoftKeyChannels->at(i)->setIsValid(i < largest);
    for (int j = 0; j < mSoftKeyArrayChannels->count(); ++j)
        mSoftKeyArrayChannels->at(j)->setIsValid(kArraySize * j < largest);

    // The count is remembered so that ModelChangedSlot can tell whether a later model differs.
    mSoftKeyCount = GetModelInfo().mSoftKeys;
    const bool createdKeys = !mConfiguredSoftKeyChannels;
    const bool createdAll = !mConfiguredAllSoftKeyChannels;
    if (createdKeys)
        mConfiguredSoftKeyChannels = NewList();
    if (createdAll)
        mConfiguredAllSoftKeyChannels = NewList();
    const QList<cChannel*> keys = mSoftKeyChannels->mid(0, mSoftKeyCount);
    mConfiguredSoftKeyChannels->clear();
    mConfiguredSoftKeyChannels->append(keys);
    mConfiguredAllSoftKeyChannels->clear();
    // The division rounds down, so an array that the model's keys fill only partly is not offered.
    // With an array size of four, ten keys give the ten keys and two arrays.
    mConfiguredAllSoftKeyChannels->append(keys + mSoftKeyArrayChannels->mid(0, mSoftKeyCount / kArraySize));
    // Sent after the list has been filled, so a binding that reads it at once finds the keys. On a
    // refill the list object stays the same and ModelChangedSlot does the announcing.
    if (createdKeys)
        Q_EMIT configuredSoftKeyChannelsChanged();
    if (createdAll)
        Q_EMIT configuredAllSoftKeyChannelsChanged();
}

void cChannelManager::ConfigureSoftRotaries()
{
    const int largest = LargestModel().mSoftRotaries;
    for (int i = 0; i < mSoftRotaryChannels->count(); ++i)
        mSoftRotaryChannels->at(i)->setIsValid(i < largest);
    mSoftRotaryCount = GetModelInfo().mSoftRotaries;
    const bool created = !mConfiguredSoftRotaryChannels;
    if (created)
        mConfiguredSoftRotaryChannels = NewList();
    mConfiguredSoftRotaryChannels->clear();
    mConfiguredSoftRotaryChannels->append(mSoftRotaryChannels->mid(0, mSoftRotaryCount));
    if (created)
        Q_EMIT configuredSoftRotaryChannelsChanged();
}

void cChannelManager::ModelChangedSlot()
{
    const sModelInfo& model = GetModelInfo();
    // This slot is reached both from the box information and from each configuration change.
    // Whichever comes first updates the stored count, and the second then finds it equal and does
    // nothing.
    if (model.mSoftKeys != mSoftKeyCount) {
        ConfigureSoftKeys();
        Q_EMIT configuredSoftKeyChannelsChanged();
        Q_EMIT configuredAllSoftKeyChannelsChanged();
    }
    if (model.mSoftRotaries != mSoftRotaryCount) {
        ConfigureSoftRotaries();
        Q_EMIT configuredSoftRotaryChannelsChanged();
    }
}

void cChannelManager::ConfigureChannels(UBYTE NVUpdateType)
{
    // A change of console model reaches here too; the soft controls follow it.
    if (mConfiguredSoftKeyChannels)
        ModelChangedSlot();
    Configure(mConfigDriver->GuiConfig(), NVUpdateType);
}

void cChannelManager::PadWithSpacers(QList<cChannel*>& list, int n) const
{
    // Adds nothing to an empty list or to one that already ends on a full row; with n = 8, twenty
    // entries get four spacers. The same spacer object is added each time, so a padded list holds
    // duplicates and must be cleared, never told to delete its channels. n must not be 0.
    while (list.size() % n != 0)
        list.append(mSpacerChannel);
}

void cChannelManager::Configure(const sChannelConfig& config, UBYTE NVUpdateType)
{
    // The order of this table fixes the meaning of created[0] to created[7] further down, so a new
    // list has to be added in both places.
    tChannelList** configured[] = {&mConfiguredInputChannels, &mConfiguredAuxChannels, &mConfiguredGroupChannels,
        &mMixButtonChannels, &mConfiguredMixChannels, &mMuteGroupOrDCAEligibleChannels, &mConfiguredMatrixChannels,
        &mConfiguredGroupAuxChannels};
    bool created[std::size(configured)] = {};
    for (std::size_t i = 0; i < std::size(configured); ++i) {
        // All lists are emptied before any strip's flags change and refilled only at the end. A
        // slot that runs on a validity or stereo signal in between therefore finds no rows.
        if (*configured[i]) {
            (*configured[i])->clear();
        } else {
            *configured[i] = NewList();
            created[i] = true;
        }
    }

    QList<cChannel*> inputs;
    for (int i = 0; i < mInputChannels->count(); ++i) {
        auto* input = ChannelAt<cAudioChannel>(mInputChannels, i);
        const auto index = unsigned(input->channelIndex());
        if (config.IsChannelValid(index)) {
            // Validity is set before the stereo flag because setStereo announces the designators
            // again, and only a valid stereo input shows both numbers. Done the other way round,
            // the text could be read while the input still counts as invalid.
            input->setIsValid(true);
            input->setStereo(config.IsInputStereo(index));
            inputs.append(input);
        } else {
            // An input that is not in use also loses its stereo flag, so its designator falls back
            // to the single number.
            input->setStereo(false);
            input->setIsValid(false);
        }
    }
    // The first count strips of the list are in use and the rest become invalid. The stereo flag
    // is looked up by mix number, not by list position: aux 1 is channel 88, so it asks for mix 88
    // - 72 = 16. The last parameter decides whether an unused strip still follows the
    // configuration or keeps the flag it had.
    auto configureMixes = [&config](tChannelList* list, int count, bool stereoWhenUnused) {
        QList<cChannel*> out;
        for (int i = 0; i < list->count(); ++i) {
            auto* mix = ChannelAt<cAudioChannel>(list, i);
            const bool stereo = config.IsMixStereo(unsigned(mix->mixNumber()));
            if (i < count) {
                mix->setIsValid(true);
                mix->setStereo(stereo);
                out.append(mix);
            } else {
                mix->setIsValid(false);
                if (stereoWhenUnused)
                    mix->setStereo(stereo);
            }
        }
        return out;
    };
    const QList<cChannel*> auxes = configureMixes(mMixChannels, config.AuxCount(), false);
    const QList<cChannel*> groups = configureMixes(mGroupChannels, config.GroupCount(), true);

    // A stereo matrix takes two of the slots; only the first three can be stereo.
    QList<cChannel*> matrices;
    const int slots = MatrixSlotCount();
    int used = 0;
    for (int l = 0; l < mMatrixChannels->count(); ++l) {
        auto* matrix = ChannelAt<cAudioChannel>(mMatrixChannels, l);
        // With six slots, matrices 1 and 2 stereo and 3 mono, the used count runs 2, 4, 5. Matrix
        // 4 takes the last slot, and 5 and 6 become invalid.
        if (l < slots && used < slots) {
            matrix->setStereo(l < kStereoCapableMatrices && config.IsMixStereo(unsigned(matrix->mixNumber())));
            matrix->setIsValid(true);
            matrices.append(matrix);
        } else {
            matrix->setIsValid(false);
        }
        // Read after setStereo, so it counts the new width. A matrix that was turned down adds to
        // the count too, which changes nothing: once the slots are used up, the count only grows
        // and every later matrix is turned down as well.
        used += matrix->isStereo() ? 2 : 1;
    }

    // The mix buttons list auxes before groups, while the other combined lists put groups first.
    // The lists share the strips but not the order, so one cannot stand in for another.
    const QList<cChannel*> mixButtons = auxes + groups;
    const QList<cChannel*> mixes = groups + auxes + QList<cChannel*> {mMainLRChannel} + matrices;
    const QList<cChannel*> groupAux = groups + auxes;
    // Inputs and FX strips are each padded to a full row, so the FX strips and then the mixes
    // start on a new row. The mixes come last and need no padding.
    QList<cChannel*> eligible = inputs;
    PadWithSpacers(eligible, kEligibleRow);
    eligible += mFxChannels->toList();
    PadWithSpacers(eligible, kEligibleRow);
    eligible += mixes;

    mConfiguredMatrixChannels->append(matrices);
    mConfiguredInputChannels->append(inputs);
    mConfiguredAuxChannels->append(auxes);
    mConfiguredGroupChannels->append(groups);
    mMixButtonChannels->append(mixButtons);
    mConfiguredMixChannels->append(mixes);
    mConfiguredGroupAuxChannels->append(groupAux);
    mMuteGroupOrDCAEligibleChannels->append(eligible);

    // A list made just now is announced; the others changed their rows only.
    if (created[0])
        Q_EMIT configuredInputChannelsChanged();
    if (created[1])
        Q_EMIT configuredAuxChannelsChanged();
    if (created[2])
        Q_EMIT configuredGroupChannelsChanged();
    if (created[3])
        Q_EMIT mixButtonChannelsChanged();
    if (created[4])
        Q_EMIT configuredMixChannelsChanged();
    if (created[5])
        Q_EMIT muteGroupOrDCAEligibleChannelsChanged();
    if (created[6])
        Q_EMIT configuredMatrixChannelsChanged();
    if (created[7])
        Q_EMIT configuredGroupAuxChannelsChanged();
    // Sent on every configuration, after all lists are filled, so a listener can rebuild from them
    // directly. The recall signal follows it and carries the update type on unchanged.
    Q_EMIT mixerConfigChanged();
    Q_EMIT recalledSignal(NVUpdateType);
}

void cChannelManager::NoConfigChangeSlot(UBYTE NVUpdateType)
{
    // A recall that leaves the configuration alone still has to tell its listeners, but the lists
    // and flags stay as they are.
    Q_EMIT recalledSignal(NVUpdateType);
}

void cChannelManager::UpdateFxRtnStripVisible(sNVRouting, sNVRouting Dst)
{
    // The destination is a global channel index, so channel 66 is position 66 - 64 = 2, the third
    // return. The cast to int lets an index below the first return go negative and be turned away
    // by the next test.
    const int position = int(Dst.index) - kFirstFxReturn;
    if (position < 0 || position >= mFxReturns->count())
        return;
    // The state is taken from the driver's own entry for this destination, not from the source
    // passed with the signal. The strip shows while that entry is assigned.
    cQtNVRouting* routing = mInputSourceRoutingDriver->sourceForDestinationIndex(Dst.index);
    if (auto* strip = ChannelAt<cFXChannel>(mFxReturns, position); strip && routing)
        strip->setStripIsVisible(routing->assigned());
}

void cChannelManager::UpdateFxSndStripVisible(sNVRouting Src, sNVRouting Dst)
{
    // Here the destination is the FX unit itself, so it is the list position as it stands. The
    // driver covers as many units as there are FX returns; units beyond the last send have no send
    // strip and are ignored.
    const int position = int(Dst.index);
    if (position >= mFxSends->count())
        return;
    if (auto* strip = ChannelAt<cFXChannel>(mFxSends, position))
        strip->setStripIsVisible(Src.type == kMixerMixRouting);
}

void cChannelManager::SetSelectedMix(cChannel* mix)
{
    // Null and strips that are not audio both end up as null, which is passed on to every strip as
    // "no mix selected".
    cAudioChannel* audioMix = mix && mix->isAudioChannel() ? qobject_cast<cAudioChannel*>(mix) : nullptr;
    cBrioSystemLocker lock;
    // The FX list covers returns and sends together. The main LR is in none of these lists and is
    // updated on its own below.
    for (tChannelList* list : {mInputChannels, mMixChannels, mGroupChannels, mMatrixChannels, mFxChannels})
        UpdateSelectedMixForListModel(audioMix, list);
    if (mMainLRChannel)
        mMainLRChannel->UpdateMixDrivers(audioMix);
}

void cChannelManager::UpdateSelectedMixForListModel(cAudioChannel* mix, tChannelList* list)
{
    if (!list)
        return;
    const QList<cChannel*>& channels = list->toList();
    for (int i = 0; i < channels.size(); ++i) {
        cChannel* element = channels.at(i);
        auto* audio = element && element->isAudioChannel() ? qobject_cast<cAudioChannel*>(element) : nullptr;
        if (!audio) {
            BRIO_LOG_ERROR("Element:%d (%p) is not a cAudioChannel in ListModel %p", i, static_cast<void*>(element),
                static_cast<void*>(list));
            // A wrong entry is logged and passed over, so the strips after it still get the new
            // mix.
            continue;
        }
        audio->UpdateMixDrivers(mix);
    }
}

cChannel::eUIChannelType cChannelManager::UIChannelTypeForIndex(int globalIndex)
{
    // The tests run upwards through the index space, so each needs only its upper bound and their
    // order matters. Channel 75 fails the tests for 64 and 72 and passes the one for the first
    // aux, 88, which makes it a group.
    if (globalIndex < 0)
        return cChannel::INVALID;
    if (globalIndex < kFirstFxReturn)
        return cChannel::INPUT;
    if (globalIndex < kFirstGroup)
        return cChannel::FX_RETURN;
    if (globalIndex < kFirstAux)
        return cChannel::GROUP;
    if (globalIndex < cMainLRChannel::kChannelIndex)
        return cChannel::AUX;
    if (globalIndex < 106)
        return cChannel::MAIN_LR;
    if (globalIndex < kFirstMatrix)
        return cChannel::FX_SEND;
    if (globalIndex < 123)
        return cChannel::MATRIX;
    return cChannel::INVALID;
}

cChannel* cChannelManager::GetChannel(int index, cChannel::eUIChannelType type) const
{
    // For audio strips the index is the global channel index and the first index of the range is
    // taken off. For DCAs, mute groups, soft controls and MIDI strips it is already the list
    // position. The main LR, the spacer and the unselected strip exist once and ignore it.
    switch (type) {
    case cChannel::INPUT: return mInputChannels->at(index);
    case cChannel::AUX: return mMixChannels->at(index - kFirstAux);
    case cChannel::GROUP: return mGroupChannels->at(index - kFirstGroup);
    case cChannel::FX_RETURN: return mFxReturns->at(index - kFirstFxReturn);
    case cChannel::FX_SEND: return mFxSends->at(index - kFirstFxSend);
    case cChannel::MATRIX: return mMatrixChannels->at(index - kFirstMatrix);
    case cChannel::MAIN_LR: return mMainLRChannel;
    case cChannel::DCA: return mDcaChannels->at(index);
    case cChannel::MUTEGROUP: return mMuteGroupChannels->at(index);
    case cChannel::MUTEGROUP_ARRAY: return mMuteGroupArrayChannels->at(index);
    case cChannel::SOFTKEY: return mSoftKeyChannels->at(index);
    case cChannel::SOFTKEY_ARRAY: return mSoftKeyArrayChannels->at(index);
    case cChannel::SOFTROTARY: return mSoftRotaryChannels->at(index);
    case cChannel::MIDI: return mMidiChannels->at(index);
    case cChannel::SPACER: return mSpacerChannel;
    case cChannel::UNUSED: return mUnusedChannel;
    case cChannel::INVALID: return nullptr;
    default: BRIO_LOG_ERROR("UIChannelType:%d unexpected type", int(type)); return nullptr;
    }
}

cChannelManager::tChannelList* cChannelManager::GetChannelList(cChannel::eUIChannelType type) const
{
    switch (type) {
    case cChannel::INPUT: return mInputChannels;
    case cChannel::AUX: return mMixChannels;
    case cChannel::GROUP: return mGroupChannels;
    case cChannel::FX_RETURN: return mFxReturns;
    case cChannel::FX_SEND: return mFxSends;
    case cChannel::MATRIX: return mMatrixChannels;
    case cChannel::DCA: return mDcaChannels;
    case cChannel::MUTEGROUP: return mMuteGroupChannels;
    case cChannel::MUTEGROUP_ARRAY: return mMuteGroupArrayChannels;
    case cChannel::SOFTKEY: return mSoftKeyChannels;
    case cChannel::SOFTKEY_ARRAY: return mSoftKeyArrayChannels;
    case cChannel::SOFTROTARY: return mSoftRotaryChannels;
    case cChannel::MIDI: return mMidiChannels;
    // Neither of these has a list here, so null is an expected answer and is not logged. Callers
    // have to test for it.
    case cChannel::MAIN_LR:
    case cChannel::SPACER: return nullptr;
    default: BRIO_LOG_ERROR("UIChannelType:%d unexpected type", int(type)); return nullptr;
    }
}

cChannelManager::tChannelList* cChannelManager::ConfiguredChannelsForUIChannelType(cChannel::eUIChannelType type) const
{
    // Unlike GetChannelList, this gives the main LR its one-entry list and answers unknown types
    // with the empty list. FX, DCA and mute group strips have no configured subset, so their full
    // lists are returned.
    switch (type) {
    case cChannel::INPUT: return mConfiguredInputChannels;
    case cChannel::AUX: return mConfiguredAuxChannels;
    case cChannel::GROUP: return mConfiguredGroupChannels;
    case cChannel::MATRIX: return mConfiguredMatrixChannels;
    case cChannel::FX_RETURN: return mFxReturns;
    case cChannel::FX_SEND: return mFxSends;
    case cChannel::DCA: return mDcaChannels;
    case cChannel::MUTEGROUP: return mMuteGroupChannels;
    case cChannel::MUTEGROUP_ARRAY: return mMuteGroupArrayChannels;
    case cChannel::SOFTKEY: return mConfiguredSoftKeyChannels;
    case cChannel::SOFTKEY_ARRAY: return mSoftKeyArrayChannels;
    case cChannel::SOFTROTARY: return mSoftRotaryChannels;
    case cChannel::MIDI: return mMidiChannels;
    case cChannel::MAIN_LR: return mMainLRChannels;
    case cChannel::SPACER:
    case cChannel::INVALID: return mEmptyList;
    default: BRIO_LOG_ERROR("UIChannelType:%d unexpected type", int(type)); return mEmptyList;
    }
}

cAudioChannel* cChannelManager::GetAudioChannel(int globalIndex) const
{
    const cChannel::eUIChannelType type = UIChannelTypeForIndex(globalIndex);
    // Indices outside the audio ranges come back as INVALID and stop here, so GetChannel is asked
    // only for audio types.
    if (!cChannel::IsAudioType(type))
        return nullptr;
    return qobject_cast<cAudioChannel*>(GetChannel(globalIndex, type));
}

cChannel* cChannelManager::GetChannelForSelection(UBYTE kind, UBYTE index) const
{
    cChannel* channel = nullptr;
    // The kinds are those SelectionKindForType gives out, so the two must change together. Kind 1
    // takes a global channel index, kinds 2 and 3 a list position. Any other kind, or a lookup
    // that finds nothing, gives the spacer instead of null.
    switch (kind) {
    case 1: channel = GetAudioChannel(index); break;
    case 2: channel = mDcaChannels->at(index); break;
    case 3: channel = mMidiChannels->at(index); break;
    default: break;
    }
    return channel ? channel : mSpacerChannel;
}

UBYTE cChannelManager::SelectionKindForType(cChannel::eUIChannelType type)
{
    if (cChannel::IsAudioType(type))
        return 1;
    if (type == cChannel::DCA)
        return 2;
    if (type == cChannel::MIDI)
        return 3;
    return 0;
}

ULONG cChannelManager::GetChannelId(const cChannel* channel)
{
    if (!channel)
        return 0xffff;
    // The index goes in the upper half and the type in the lower 16 bits: aux 1, channel 88 (0x58)
    // of type 1, becomes 0x00580001. The mask keeps the negative INVALID type from spilling into
    // the index. The value for null therefore equals index 0 with type INVALID.
    return (ULONG(channel->channelIndex()) << 16) | (ULONG(channel->uiChannelType()) & 0xffff);
}

const sModelInfo& cChannelManager::GetModelInfo() const
{
    // Asked again on each call, so the count methods below follow a change of model without
    // storing anything. An unknown model counts as the largest one.
    const sModelInfo* model = mBoxInfo ? mBoxInfo->GetModelInfo() : nullptr;
    return model ? *model : LargestModel();
}

int cChannelManager::LocalInputCount() const
{
    return GetModelInfo().mLocalInputs;
}

int cChannelManager::LayerCount() const
{
    return GetModelInfo().mLayers;
}

int cChannelManager::MatrixSlotCount() const
{
    // Counts slots, not strips: Configure charges a stereo matrix two of them, so fewer matrices
    // than this may be in use.
    return GetModelInfo().mMatrixChannels;
}

int cChannelManager::LocalOutputCount() const
{
    return GetModelInfo().mLocalOutputs;
}

QColor cChannelManager::stdColor(UWORD ColorIndex, bool bDark) const
{
    return ChannelColors::StdColor(ColorIndex, bDark);
}

QColor cChannelManager::stdColor(UWORD ColorIndex) const
{
    return ChannelColors::StdColor(ColorIndex, false);
}

int cChannelManager::channelColorCount() const
{
    return cNameAndColorHelper::GetChannelColorCount();
}
