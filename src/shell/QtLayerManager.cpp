/*
 * Holds the lists of channel strips shown for banks, custom strips and desk layers, and carries
 * edits from them to two stores. Desk layers are read from and written to the layer config driver,
 * while custom strips live in the persistent local settings. The edit methods share one path:
 * EditList turns an index into a live channel list, the list is changed in place, and Commit
 * writes the result to the right store. Driver signals and a settings reset run the other way and
 * refill the lists. The routing list stands apart, as a copy of some source list with the selected
 * mix appended.
 */
#include "shell/QtLayerManager.h"

#include "channels/ChannelManager.h"
#include "channels/SelectionManager.h"
#include "core/protocol/BoxInfo.h"
#include "core/system/BrioObject.h"
#include "core/Logger.h"
#include "drivers/channels/LayerConfigDriver.h"
#include "shell/PersistentLocalSettings.h"

#include <algorithm>

// Accepts a null channel manager, but cQtLayerManager does not: its constructor reads channel
// lists from the manager without a check.
cLayerManagerBase::cLayerManagerBase(cChannelManager* channelManager, cBoxInfo* boxInfo, QObject* parent)
    : QObject(parent)
    , mChannelManager(channelManager)
    , mBoxInfo(boxInfo)
{
    if (mChannelManager)
        connect(mChannelManager, &cChannelManager::mixerConfigChanged, this, &cLayerManagerBase::MixerConfigSlot);
}

int cLayerManagerBase::layerCount() const
{
    // With a count of 0, an index check like the one in EditList refuses every layer.
    BRIO_LOG_ERROR("%s Override me!", "layerCount");
    return 0;
}

void cLayerManagerBase::MixerConfigSlot()
{
    BRIO_LOG_ERROR("%s Override me!", "MixerConfigSlot");
}

namespace {

// Takes a snapshot of the channel pointers, so later changes to the source list do not reach the
// copy. A null list gives an empty one.
QList<cChannel*> LayerManagerChannelsOf(const QQmlObjectListModel<cChannel>* list)
{
    return list ? list->toList() : QList<cChannel*>();
}

} // namespace

// The order matters: the strip entries and their lists must exist before the driver's data is
// filled in by ConfigureLayers, and the driver must exist before that call. The driver's signals
// are connected last, after the first fill.
cQtLayerManager::cQtLayerManager(cChannelManager* channelManager, cBoxInfo* boxInfo, QObject* parent)
    : cLayerManagerBase(channelManager, boxInfo, parent)
{
    mRoutingChannelList = new tChannelList(this);

    // The index given here is also the entry's position in mBanks below, so the two must be kept
    // in step.
    const auto bank = [this](int index, const QString& name, const tChannelList* channels) {
        return new cCustomStripType(
            this, cCustomStripType::CHANNEL_BANK, index, name, LayerManagerChannelsOf(channels));
    };
    cCustomStripType* inputs = bank(0, QStringLiteral("Inputs"), mChannelManager->configuredInputChannels());
    cCustomStripType* mix = bank(1, QStringLiteral("Mix"), mChannelManager->configuredMixChannels());
    cCustomStripType* fx = bank(2, QStringLiteral("FX"), mChannelManager->fxChannels());
    cCustomStripType* dcas = bank(3, QStringLiteral("DCAs"), mChannelManager->dcaChannels());
    cCustomStripType* midi = bank(4, QStringLiteral("MIDI"), mChannelManager->midiChannels());
    cCustomStripType* muteGroups = bank(5, QStringLiteral("Mute Groups"), mChannelManager->muteGroupChannels());
    cCustomStripType* softKeys = bank(6, QStringLiteral("Soft Keys"), mChannelManager->configuredSoftKeyChannels());
    // MixerConfigSlot addresses this list by position (0 inputs, 1 mix, 6 soft keys), so a
    // reordering here must be matched there.
    mBanks = {inputs, mix, fx, dcas, midi, muteGroups, softKeys};

    // The type lists share the same entry objects, so a bank whose channels change does so in each
    // list that holds it.
    mChannelBankTypeList = MakeList(mBanks);
    mOfflineChannelBankTypeList = MakeList({inputs, mix, fx, dcas, midi});
    QList<cCustomStripType*> custom;
    QList<cCustomStripType*> layers;
    for (int n = 0; n < kLayers; ++n) {
        // For n = 0 the pair is "Custom 1" and "Layer A". These are starting texts that a stored
        // name or a RenameLayer signal replaces.
        custom.append(new cCustomStripType(
            this, cCustomStripType::CUSTOM_STRIP, n, QStringLiteral("Custom %1").arg(n + 1)));
        layers.append(new cCustomStripType(
            this, cCustomStripType::CUSTOM_STRIP, n, QStringLiteral("Layer %1").arg(QChar('A' + n))));
    }
    mCustomStripTypeList = MakeList(custom);
    mLayerStripTypeList = MakeList(layers);
    mStdBankTypeList = MakeList({inputs, mix, fx, dcas, muteGroups, softKeys});
    mMeterBankTypeList = MakeList({inputs, mix, fx, dcas, muteGroups});

    {
        // The system lock is held just for building the driver and is released before the lists
        // are filled.
        cBrioSystemLocker lock;
        mLayerConfigDriver = new cQtLayerConfigDriver(this, BRIO_OBJ_SCAN_ON_REQUEST);
    }
    ConfigureLayers();

    if (cSelectionManager* selection = mChannelManager->selected())
        connect(selection, &cSelectionManager::mixChanged, this, &cQtLayerManager::RoutingModelSelectedMixUpdateSlot);
    connect(cPersistentLocalSettings::Instance(), &cPersistentLocalSettings::settingsReset, this,
        &cQtLayerManager::PersistentSettingsChangedSlot);
    RestoreCustomStrips();

    connect(mLayerConfigDriver, &cQtLayerConfigDriver::ConfigChanged, this, &cQtLayerManager::ConfigureLayers);
    connect(mLayerConfigDriver, &cQtLayerConfigDriver::LayerChanged, this, &cQtLayerManager::ConfigureLayer);
    connect(mLayerConfigDriver, &cQtLayerConfigDriver::RenameLayer, this, &cQtLayerManager::RenameLayer);
}

// Deletes the driver in the destructor body, under the same kind of lock it was built under and
// while the manager's lists still exist.
cQtLayerManager::~cQtLayerManager()
{
    cBrioSystemLocker lock;
    delete mLayerConfigDriver;
    mLayerConfigDriver = nullptr;
}

// The list gets the manager as parent and holds the given pointers, not copies of the entries.
cQtLayerManager::tTypeList* cQtLayerManager::MakeList(const QList<cCustomStripType*>& entries)
{
    auto* list = new tTypeList(this);
    list->append(entries);
    return list;
}

// Serves both as the capacity of a desk layer and as a limit on the strips written. The box's own
// model comes first; the channel manager's model info is the fallback when there is no box info or
// it has no model.
int cQtLayerManager::StripsPerLayer() const
{
    const sModelInfo* info = mBoxInfo ? mBoxInfo->GetModelInfo() : nullptr;
    return info ? info->mLocalInputs : mChannelManager->GetModelInfo().mLocalInputs;
}

// Null gives 0, the same type WriteLayer puts in positions past the end of the list.
UBYTE cQtLayerManager::StripTypeFor(const cChannel* channel)
{
    return channel ? cChannelManager::SelectionKindForType(channel->uiChannelType()) : 0;
}

cChannel* cQtLayerManager::ChannelForStrip(ULONG type, UBYTE index) const
{
    // The comparison uses the full ULONG before it is narrowed. A type of 256 would otherwise
    // become 0 as a UBYTE and pass for a real kind; here it gives the spacer channel.
    return type <= 3 ? mChannelManager->GetChannelForSelection(UBYTE(type), index) : mChannelManager->spacerChannel();
}

// The type is range checked before the cast to the enum, so a stored number that matches no
// channel type gives null instead of a bogus lookup.
cChannel* cQtLayerManager::ChannelFor(SWORD uiChannelType, SWORD channelIndex)
{
    if (uiChannelType < 0 || uiChannelType >= cChannel::NUMBER_OF_UI_CHANNEL_TYPES)
        return nullptr;
    return mChannelManager->GetChannel(channelIndex, cChannel::eUIChannelType(uiChannelType));
}

// Passes the manager's configured lists themselves to the three entries, where the constructor
// passed snapshots of them. The signal is emitted for each entry by hand so that views read the
// list again.
void cQtLayerManager::MixerConfigSlot()
{
    const std::pair<cCustomStripType*, tChannelList*> followed[] = {
        {mBanks[0], mChannelManager->configuredInputChannels()},
        {mBanks[1], mChannelManager->configuredMixChannels()},
        {mBanks[6], mChannelManager->configuredSoftKeyChannels()},
    };
    for (const auto& [entry, list] : followed) {
        entry->setChannelList(list);
        Q_EMIT entry->channelListChanged();
    }
}

// Rebuilds one layer from the driver's table without a Commit, so data that came from the driver
// is not written back to it. The list object stays the same and only its contents change, which
// keeps pointers from getLayerChannels usable.
void cQtLayerManager::RefillLayer(int layer)
{
    tChannelList* list = mLayerStripTypeList->at(layer)->channelList();
    const UBYTE used = mLayerConfigDriver->GetUsedStripCount(UBYTE(layer), UWORD(StripsPerLayer()));
    QList<cChannel*> channels;
    for (UBYTE strip = 0; strip < used; ++strip) {
        const sLayerStrip entry = mLayerConfigDriver->GetStripEntry(UBYTE(layer), strip);
        // A strip without a channel is left out and the later ones move up: with three used strips
        // and no channel for strip 1, the list holds strips 0 and 2 at positions 0 and 1.
        if (cChannel* channel = ChannelForStrip(entry.type, entry.index))
            channels.append(channel);
    }
    list->clear();
    list->append(channels);
}

void cQtLayerManager::ConfigureLayers()
{
    for (int layer = 0; layer < kLayers; ++layer)
        RefillLayer(layer);
}

void cQtLayerManager::ConfigureLayer(UBYTE Layer)
{
    // Two limits apply: LayerCount() comes from the channel manager, and kLayers is the number of
    // entries built in the constructor. A layer beyond either is ignored.
    if (Layer >= mChannelManager->LayerCount() || Layer >= kLayers)
        return;
    RefillLayer(Layer);
}

// Refills the whole bank from the driver's table, which must already hold the change. Strip, Type
// and Index serve the error message alone.
void cQtLayerManager::ConfigureStrip(UBYTE Bank, UBYTE Strip, UBYTE Type, UBYTE Index)
{
    if (Bank >= mChannelManager->LayerCount() || Bank >= kLayers) {
        BRIO_LOG_ERROR("%s(%d,%d,%d,%d) Arg out of range! Expected Max Bank=%d Strip=%d", "ConfigureStrip", Bank,
            Strip, Type, Index, mChannelManager->LayerCount(), StripsPerLayer());
        return;
    }
    RefillLayer(Bank);
}

// Changes just the text on the button and sends nothing to the driver, so a name that came from
// the driver does not go back to it.
void cQtLayerManager::RenameLayer(UBYTE Layer, std::string sLayerName)
{
    if (Layer >= mLayerStripTypeList->count())
        return;
    mLayerStripTypeList->at(Layer)->setButtonText(QString::fromStdString(sLayerName));
}

void cQtLayerManager::PersistentSettingsChangedSlot()
{
    RestoreCustomStrips();
}

// Covers the smaller of layerCount() and the number of entries. An empty stored name keeps the
// present button text, but the channels are replaced even when the restored list is empty.
void cQtLayerManager::RestoreCustomStrips()
{
    for (int n = 0; n < layerCount() && n < mCustomStripTypeList->count(); ++n) {
        cCustomStripType* entry = mCustomStripTypeList->at(n);
        const sRestoredCustomStrip restored = sRestoredCustomStrip::Restore(SWORD(n), *this);
        if (!restored.name.isEmpty())
            entry->setButtonText(restored.name);
        // The restore stops at the strip's capacity; a longer stored list is cut here too.
        entry->setChannels(restored.channels.mid(0, kMaxCustomStripChannels));
    }
}

// Stores whatever entry now sits in the slot. The channels are written as type and index pairs in
// list order, and just for a CUSTOM_STRIP entry; a bank placed in the slot is stored with its type
// and text and no pairs.
void cQtLayerManager::SaveCustomStrip(int index)
{
    cCustomStripType* entry = mCustomStripTypeList->at(index);
    if (!entry)
        return;
    QList<tCustomStripChannel> pairs;
    if (entry->typeId() == cCustomStripType::CUSTOM_STRIP && entry->channelList()) {
        for (cChannel* channel : entry->channelList()->toList())
            pairs.append({SWORD(channel->uiChannelType()), SWORD(channel->channelIndex())});
    }
    cPersistentLocalSettings::Instance()->storeCustomStrip(SWORD(index), entry->buttonText(), SWORD(entry->typeId()), pairs);
}

// Edits the driver's table in place and then hands it to SetLayer. With a limit of 16 strips and
// 10 channels in the list, positions 0 to 9 get a type and index, and 10 to 15 get type 0 and keep
// their old index.
void cQtLayerManager::WriteLayer(int layer)
{
    sNVLayerBank* table = mLayerConfigDriver->GetLayerTable(UBYTE(layer));
    if (!table)
        return;
    const tChannelList* list = mLayerStripTypeList->at(layer)->channelList();
    // The table holds kStrips entries, so a model with more local inputs must not push the loop
    // past its end.
    const int strips = std::min(StripsPerLayer(), int(cLayerConfigDriverBase::kStrips));
    for (int position = 0; position < strips; ++position) {
        sLayerStrip& strip = table->strips[position];
        if (position < list->count()) {
            const cChannel* channel = list->at(position);
            strip.type = StripTypeFor(channel);
            strip.index = UBYTE(channel->channelIndex());
        } else {
            strip.type = 0;
        }
    }
    mLayerConfigDriver->SetLayer(UBYTE(layer), UBYTE(strips), *table);
}

void cQtLayerManager::Commit(int layerIndex, bool custom)
{
    if (custom)
        SaveCustomStrip(layerIndex);
    else
        WriteLayer(layerIndex);
}

// Common entry to the edit methods. It returns the live list, so a change shows at once but is
// stored only by a following Commit. The caller passes its own name so that the log shows which
// edit was refused.
cQtLayerManager::tChannelList* cQtLayerManager::EditList(int layerIndex, bool custom, const char* function)
{
    // The unsigned cast lets one comparison cover both ends: -1 becomes a huge number and fails
    // like an index that is too large.
    if (unsigned(layerIndex) >= unsigned(layerCount())) {
        ::LogError(__FILE__, __LINE__, function, "LayerIndex out of range %d", layerIndex);
        return nullptr;
    }
    const tTypeList* types = custom ? mCustomStripTypeList : mLayerStripTypeList;
    return types->at(layerIndex)->channelList();
}

cQtLayerManager::tChannelList* cQtLayerManager::getLayerChannels(int LayerIndex, bool bCustom)
{
    return EditList(LayerIndex, bCustom, __PRETTY_FUNCTION__);
}

// Removes the old channel first and inserts the new one at the same index, so the others keep
// their places. A null channel makes it a plain removal, and the later channels move up by one.
bool cQtLayerManager::replaceChannelInLayer(int LayerIndex, int Index, cChannel* Channel, bool bCustom)
{
    tChannelList* list = EditList(LayerIndex, bCustom, __PRETTY_FUNCTION__);
    if (!list)
        return false;
    list->remove(Index);
    if (Channel)
        list->insert(Index, Channel);
    Commit(LayerIndex, bCustom);
    return false;
}

bool cQtLayerManager::insertChannelIntoLayer(int LayerIndex, int Index, cChannel* Channel, bool bCustom)
{
    tChannelList* list = EditList(LayerIndex, bCustom, __PRETTY_FUNCTION__);
    if (!list)
        return false;
    // A full desk layer would lose its last strip when written; a full custom strip
    // could no longer be stored whole.
    if (Channel && layerIsFull(LayerIndex, bCustom)) {
        BRIO_LOG_ERROR("Layer %d is full", LayerIndex);
        return false;
    }
    // A null channel skips both the full check and the insertion, but the unchanged layer is still
    // committed.
    if (Channel)
        list->insert(Index, Channel);
    Commit(LayerIndex, bCustom);
    return false;
}

bool cQtLayerManager::moveChannelInLayer(int LayerIndex, int FromIndex, int ToIndex, bool bCustom)
{
    tChannelList* list = EditList(LayerIndex, bCustom, __PRETTY_FUNCTION__);
    if (!list)
        return false;
    // ToIndex names a gap in the list before the move. For channel 2, gap 2 is just before it and
    // gap 3 just after it, so both leave it in place and nothing needs writing.
    if (ToIndex == FromIndex || ToIndex == FromIndex + 1)
        return false;
    // ToIndex may equal count(), the gap after the last channel, while FromIndex must name an
    // existing one.
    if (FromIndex < 0 || FromIndex >= list->count() || ToIndex < 0 || ToIndex > list->count())
        return false;
    list->move(FromIndex, ToIndex);
    Commit(LayerIndex, bCustom);
    return false;
}

bool cQtLayerManager::removeChannelFromLayer(int LayerIndex, int Index, bool bCustom)
{
    tChannelList* list = EditList(LayerIndex, bCustom, __PRETTY_FUNCTION__);
    if (!list)
        return false;
    list->remove(Index);
    // On a desk layer the write also frees the vacated end: going from five channels to four makes
    // WriteLayer give position 4 type 0.
    Commit(LayerIndex, bCustom);
    return false;
}

bool cQtLayerManager::clearLayer(int LayerIndex, bool bCustom)
{
    tChannelList* list = EditList(LayerIndex, bCustom, __PRETTY_FUNCTION__);
    if (!list)
        return false;
    // Only the channels go. The button text stays, and for a custom strip it is stored again with
    // an empty channel list.
    list->clear();
    Commit(LayerIndex, bCustom);
    return false;
}

// An index that EditList refuses counts as full, so a caller that asks first will not try to
// insert there.
bool cQtLayerManager::layerIsFull(int LayerIndex, bool bCustom)
{
    const tChannelList* list = EditList(LayerIndex, bCustom, __PRETTY_FUNCTION__);
    if (!list)
        return true;
    return list->count() >= (bCustom ? kMaxCustomStripChannels : StripsPerLayer());
}

void cQtLayerManager::setCustomLayerToBank(int LayerIndex, cCustomStripType* CustomStripType)
{
    if (LayerIndex < 0 || LayerIndex >= mCustomStripTypeList->count()) {
        BRIO_LOG_ERROR("LayerIndex out of range %d", LayerIndex);
        return;
    }
    if (!CustomStripType) {
        BRIO_LOG_ERROR("%s no strip entry given", "setCustomLayerToBank");
        return;
    }
    // The entry is already in the slot; going on would put it in the list twice for a moment and
    // save it for nothing.
    if (mCustomStripTypeList->at(LayerIndex) == CustomStripType)
        return;
    // Inserting behind the old entry and then removing the old one leaves the new entry in the
    // slot. For index 2 it goes in at 3 and moves down to 2. The save must come last because it
    // reads the entry at that index.
    mCustomStripTypeList->insert(LayerIndex + 1, CustomStripType);
    mCustomStripTypeList->remove(LayerIndex);
    SaveCustomStrip(LayerIndex);
}

void cQtLayerManager::copyLayerToCustom(int LayerIndex, cCustomStripType* CustomStripType)
{
    if (LayerIndex < 0 || LayerIndex >= mLayerStripTypeList->count()) {
        BRIO_LOG_ERROR("LayerIndex out of range %d", LayerIndex);
        return;
    }
    if (!CustomStripType) {
        BRIO_LOG_ERROR("%s no strip entry given", "copyLayerToCustom");
        return;
    }
    CustomStripType->setChannels(mLayerStripTypeList->at(LayerIndex)->channelList()->toList());
    // An entry can sit in a slot that differs from its own index() after setCustomLayerToBank, so
    // its current position decides where to save. Its index() is used when it is in no slot.
    const int own = mCustomStripTypeList->indexOf(CustomStripType);
    SaveCustomStrip(own >= 0 ? own : CustomStripType->index());
}

void cQtLayerManager::renameCustomStrip(int StripIndex, const QString& StripName)
{
    if (StripIndex < 0 || StripIndex >= mCustomStripTypeList->count()) {
        BRIO_LOG_ERROR("Custom Strip index out of range %d", StripIndex);
        return;
    }
    mCustomStripTypeList->at(StripIndex)->setButtonText(StripName);
    SaveCustomStrip(StripIndex);
}

// The call names the base class because the driver also has a signal called RenameLayer, which
// would otherwise be picked. The button text is not set here; it follows when the driver emits
// that signal. Characters outside Latin-1 are lost in the conversion.
void cQtLayerManager::renameLayer(UBYTE LayerIndex, const QString& layerName)
{
    mLayerConfigDriver->cLayerConfigDriverBase::RenameLayer(LayerIndex, layerName.toLatin1().toStdString());
}

// No selection manager, no mix and a mix of type UNUSED all give null, so callers need a single
// check before appending it.
cChannel* cQtLayerManager::SelectedMix() const
{
    const cSelectionManager* selection = mChannelManager->selected();
    cChannel* mix = selection ? selection->mix() : nullptr;
    return (mix && mix->uiChannelType() != cChannel::UNUSED) ? mix : nullptr;
}

// Returns the list the routing view should show. A standard bank's list is returned as it is,
// while another list is copied into the manager's own routing list with the selected mix at the
// end. Null changes nothing and returns the routing list as it stands.
cQtLayerManager::tChannelList* cQtLayerManager::setRoutingChannelListModel(tChannelList* ChannelList)
{
    if (!ChannelList)
        return mRoutingChannelList;
    for (const cCustomStripType* entry : mStdBankTypeList->toList()) {
        if (entry->channelList() == ChannelList) {
            // Clearing the flag makes both update slots ignore the routing list while a bank is
            // shown directly, even though the old source may still be connected.
            mRoutingListBound = false;
            return ChannelList;
        }
    }
    mRoutingChannelList->clear();
    mRoutingChannelList->append(ChannelList->toList());
    cChannel* mix = SelectedMix();
    if (mix)
        mRoutingChannelList->append(mix);
    // Records whether the last element is the appended mix, so that a later mix change removes
    // that one and not a channel of the source.
    mSelectedMixAppended = mix != nullptr;
    mRoutingListBound = true;
    // A refresh of the same source keeps its connection. A new source first drops the old one, so
    // a single list at a time drives the refresh.
    if (mRoutingSourceList != ChannelList) {
        disconnect(mRoutingSourceConnection);
        mRoutingSourceConnection = connect(ChannelList, &QQmlObjectListModelBase::countChanged, this,
            &cQtLayerManager::RoutingModelMembershipUpdateSlot);
        mRoutingSourceList = ChannelList;
    }
    return mRoutingChannelList;
}

// Rebuilds the whole copy, since a change of count does not tell which channel came or went.
void cQtLayerManager::RoutingModelMembershipUpdateSlot()
{
    if (mRoutingListBound && mRoutingSourceList)
        setRoutingChannelListModel(mRoutingSourceList);
}

// Swaps just the tail. With eight source channels and a mix the list has nine; element 8 is
// removed and the new mix appended. If no mix is selected now, eight remain and the flag is
// cleared so that the next change removes nothing.
void cQtLayerManager::RoutingModelSelectedMixUpdateSlot()
{
    if (!mRoutingListBound)
        return;
    if (mSelectedMixAppended && mRoutingChannelList->count() > 0)
        mRoutingChannelList->remove(mRoutingChannelList->count() - 1);
    cChannel* mix = SelectedMix();
    if (mix)
        mRoutingChannelList->append(mix);
    mSelectedMixAppended = mix != nullptr;
}
