/*
 * Holds one gang for editing, as a working and a saved copy of its settings word and member list,
 * beside the models a view shows. Driver reports go through LoadGang, which fills both copies and
 * rebuilds the rows. Edits touch the working copy alone until apply hands it to the driver or
 * cancel returns to the saved one. Row n of the member model belongs to entry n of the working
 * list, with spacers behind the members, so both must change together. The in-use marks on the
 * sources derive from both member lists and the driver's mask of ganged inputs.
 */
#include "channels/packages/QtGangManager.h"

#include "core/system/BrioObject.h"
#include "core/Logger.h"
#include "state/records/GangSettings.h"

namespace {

// The position is the bit number in the settings word: Trim is bit 0 and DirectOut bit 11.
// Reordering the names would relabel the bits.
const char* const kSettingNames[cQtGangManager::kSettingCount]
    = {"Trim", "Filter", "Gate", "PEQ", "GEQ", "Compressor", "Delay", "Fader", "Mute", "Pan", "Routing", "DirectOut"};

// The range test has to come first, because shifting a 64-bit value by a negative count or by 64
// and more is undefined.
bool MaskHas(u64 mask, int channel)
{
    return channel >= 0 && unsigned(channel) <= cQtGangSettingsDriver::kLastMemberChannel && ((mask >> channel) & 1);
}

} // namespace

cQtGangManager::cQtGangManager(cChannelManager* channelManager, eBrioObjectScanStyle scanStyle)
    : cChannelDragManagerInterface(nullptr)
    , cVoDriverBase(scanStyle)
    , mChannelManager(channelManager)
{
    {
        cBrioSystemLocker lock;
        mDriver = new cQtGangSettingsDriver(this, BRIO_OBJ_SCAN_ON_REQUEST);
    }
    QList<cMenuModel::sItem> items;
    for (int bit = 0; bit < kSettingCount; ++bit)
        items.append({QString::fromLatin1(kSettingNames[bit]), bit, 0});
    mGangSettingsModel = new cMenuModel(QStringLiteral("GangSettingsModel"), items, this);
    mGangMemberModel = new QQmlObjectListModel<cChannel>(this);
    mSourceChannels = new QQmlObjectListModel<cChannelDragWrapper>(this);

    connect(this, &cQtGangManager::updateInputChannels, this, &cQtGangManager::UpdateInputChannelsSlot);
    // Signals the driver emits while it is being constructed find no receiver, so the constructor
    // loads the first gang itself further down.
    connect(mDriver, &cQtGangSettingsDriver::gangSettingsInvalid, this, &cQtGangManager::GangSettingsInvalidSlot);
    connect(mDriver, &cQtGangSettingsDriver::inputModelInvalid, this, &cQtGangManager::UpdateInputChannelsSlot);
    // A new mixer configuration changes which inputs exist.
    if (mChannelManager)
        connect(mChannelManager, &cChannelManager::mixerConfigChanged, this, &cQtGangManager::UpdateInputChannelsSlot);

    // The source wrappers must exist before the gang is loaded, since loading sets the in-use
    // marks on them.
    UpdateInputChannelsSlot();
    // Gang 0 as the driver read it, so an apply never drops members it did not show.
    LoadGang(mDriver->SelectedSettings(), mDriver->SelectedMembers());
}

cQtGangManager::~cQtGangManager()
{
    // Deleting the driver here keeps the QObject base from deleting it later as a child, when the
    // lock would no longer be held.
    cBrioSystemLocker lock;
    delete mDriver;
    mDriver = nullptr;
}

const char* cQtGangManager::GetName() const
{
    return "cQtGangManager";
}

bool cQtGangManager::isDirty() const
{
    // The lists are compared in order. With 3 and 5 saved, removing 3 and adding it again gives 5,
    // 3, which counts as dirty; the order matters because apply passes on the first member.
    return mWorkingSettings != mSavedSettings || mWorkingMembers != mSavedMembers;
}

bool cQtGangManager::isFull() const
{
    return mWorkingMembers.size() >= kMemberRows;
}

void cQtGangManager::EmitEditState()
{
    Q_EMIT isDirtyChanged();
    Q_EMIT isFullChanged();
}

void cQtGangManager::setGangIndex(UBYTE gangIndex)
{
    if (gangIndex == mGangIndex)
        return;
    if (gangIndex >= kGangCount) {
        BRIO_LOG_ERROR("cQtGangManager::%s GangIndex:%u out of range", "setGangIndex", unsigned(gangIndex));
        return;
    }
    // Stored before the driver is asked, because GangSettingsInvalidSlot drops a report whose gang
    // is not the current index.
    mGangIndex = gangIndex;
    // Loads the new gang through GangSettingsInvalidSlot before it returns.
    mDriver->SelectGang(gangIndex);
    MarkSourcesInUse();
    Q_EMIT gangIndexChanged();
}

void cQtGangManager::ShowSettings(ULONG settings)
{
    for (int bit = 0; bit < kSettingCount; ++bit) {
        if (iQtMenuItemInterface* item = mGangSettingsModel->itemAt(bit))
            item->setValue(int((settings >> bit) & 1));
    }
}

void cQtGangManager::GangSettingsInvalidSlot(UBYTE gang, ULONG settings, u64 members)
{
    if (gang != mGangIndex)
        return;
    LoadGang(settings, members);
}

void cQtGangManager::LoadGang(ULONG settings, u64 members)
{
    mWorkingSettings = settings;
    mSavedSettings = settings;
    ShowSettings(settings);
    mWorkingMembers.clear();
    mSavedMembers.clear();
    // A mask of 0x29 gives channels 0, 3 and 5. The scan runs upwards, so a loaded gang is in
    // ascending order.
    for (unsigned c = 0; c <= cQtGangSettingsDriver::kLastMemberChannel; ++c) {
        if (!((members >> c) & 1))
            continue;
        // Tested before the append, so twelve members are kept and the thirteenth set bit is the
        // one that is logged and ends the loop.
        if (mSavedMembers.size() >= kMemberRows) {
            BRIO_LOG_ERROR("cQtGangManager::%s Gang:%u has more than %d members: channel %u and above left out",
                "GangSettingsInvalidSlot", unsigned(mGangIndex), kMemberRows, c);
            break;
        }
        mSavedMembers.append(UBYTE(c));
    }
    RebuildMemberRows();
    EmitEditState();
}

void cQtGangManager::RebuildMemberRows()
{
    cChannel* spacer = mChannelManager ? mChannelManager->spacerChannel() : nullptr;
    // Starts from twelve spacers and lets PlaceMember replace them from the top: two saved members
    // end up in rows 0 and 1, with spacers in rows 2 to 11.
    mGangMemberModel->clear();
    if (spacer)
        mGangMemberModel->append(QList<cChannel*>(kMemberRows, spacer));
    mWorkingMembers.clear();
    for (UBYTE channel : std::as_const(mSavedMembers)) {
        if (!PlaceMember(channel))
            break;
    }
    MarkSourcesInUse();
}

bool cQtGangManager::PlaceMember(UBYTE channel)
{
    // Members fill the rows without gaps, so the first spacer's row equals the size of the working
    // list, where the channel is appended.
    int row = -1;
    for (int i = 0; i < mGangMemberModel->count(); ++i) {
        if (mGangMemberModel->at(i)->uiChannelType() == cChannel::SPACER) {
            row = i;
            break;
        }
    }
    cChannel* strip = mChannelManager ? mChannelManager->GetAudioChannel(channel) : nullptr;
    // Also false when the channel manager has no strip for the channel. Neither the list nor the
    // model has been changed at this point.
    if (row < 0 || !strip)
        return false;
    mWorkingMembers.append(channel);
    mGangMemberModel->remove(row);
    mGangMemberModel->insert(row, strip);
    if (cChannelDragWrapper* wrapper = WrapperOf(channel))
        wrapper->setInUse(true);
    return true;
}

void cQtGangManager::addChannel(UBYTE, UBYTE ChannelIndex, UBYTE)
{
    if (isFull())
        return;
    if (mWorkingMembers.contains(ChannelIndex)) {
        BRIO_LOG_ERROR("cQtGangManager::%s Channel:%u is in the gang already", "addChannel", unsigned(ChannelIndex));
        return;
    }
    cAudioChannel* strip = mChannelManager ? mChannelManager->GetAudioChannel(ChannelIndex) : nullptr;
    if (!strip || strip->uiChannelType() != cChannel::INPUT || !strip->isValid()
        || ChannelIndex > cQtGangSettingsDriver::kLastMemberChannel) {
        BRIO_LOG_ERROR(
            "cQtGangManager::%s Channel:%u is no input that can be ganged", "addChannel", unsigned(ChannelIndex));
        return;
    }
    if (!PlaceMember(ChannelIndex))
        return;
    EmitEditState();
}

void cQtGangManager::removeChannel(UBYTE ListIndex, UBYTE)
{
    if (ListIndex >= mWorkingMembers.size()) {
        BRIO_LOG_ERROR("cQtGangManager::%s Row:%u past the %d members", "removeChannel", unsigned(ListIndex),
            int(mWorkingMembers.size()));
        return;
    }
    // The channel number is read before the row goes, as the wrapper is looked up by it
    // afterwards. The spacer appended below keeps the row count at twelve while later members move
    // up one row.
    const int channel = mGangMemberModel->at(ListIndex)->channelIndex();
    mWorkingMembers.removeAt(ListIndex);
    mGangMemberModel->remove(ListIndex);
    if (cChannel* spacer = mChannelManager ? mChannelManager->spacerChannel() : nullptr)
        mGangMemberModel->append(spacer);
    // The mark is worked out again rather than cleared, since the channel may belong to another
    // gang. The working list must have lost the channel by now, or ChannelInUse would still report
    // it.
    if (cChannelDragWrapper* wrapper = WrapperOf(channel))
        wrapper->setInUse(ChannelInUse(channel, mDriver->GangedInputs()));
    EmitEditState();
}

void cQtGangManager::setGangSetting(UBYTE Index, bool Setting)
{
    if (Index >= kSettingCount) {
        BRIO_LOG_ERROR("cQtGangManager::%s Setting:%u out of range", "setGangSetting", unsigned(Index));
        return;
    }
    const ULONG bit = ULONG(1) << Index;
    // With a settings word of 0x001, switching setting 2 on gives 0x005, and switching it off
    // again gives 0x001.
    mWorkingSettings = Setting ? (mWorkingSettings | bit) : (mWorkingSettings & ~bit);
    if (iQtMenuItemInterface* item = mGangSettingsModel->itemAt(Index))
        item->setValue(Setting ? 1 : 0);
    Q_EMIT isDirtyChanged();
}

void cQtGangManager::apply()
{
    mSavedSettings = mWorkingSettings;
    mSavedMembers = mWorkingMembers;
    u64 members = 0;
    for (UBYTE channel : std::as_const(mWorkingMembers))
        members |= u64(1) << channel;
    // The mask cannot carry an order, so the first member travels separately. Working members 5, 3
    // give mask 0x28 and first member 5, and the rows then show 3, 5.
    const UBYTE firstMember
        = mWorkingMembers.isEmpty() ? cQtGangSettingsDriver::kNoFirstMember : mWorkingMembers.first();
    mDriver->SetGangSettings(mWorkingSettings, members, firstMember);
    // Shown as the console will hold it: in ascending channel order.
    LoadGang(mWorkingSettings, members);
}

void cQtGangManager::cancel()
{
    mWorkingMembers.clear();
    mWorkingSettings = mSavedSettings;
    ShowSettings(mWorkingSettings);
    // Refills the working list from the saved one and sets the marks again, so the sources rebuilt
    // next already see the restored members.
    RebuildMemberRows();
    Q_EMIT updateInputChannels();
    EmitEditState();
}

cChannelDragWrapper* cQtGangManager::WrapperOf(int channel) const
{
    for (cChannelDragWrapper* wrapper : mSourceChannels->toList()) {
        if (wrapper->channel() && wrapper->channel()->channelIndex() == channel)
            return wrapper;
    }
    return nullptr;
}

bool cQtGangManager::ChannelInUse(int channel, u64 gangedInputs) const
{
    // A saved member the editor took out is free here, though the console still gangs it.
    if (mWorkingMembers.contains(UBYTE(channel)))
        return true;
    return MaskHas(gangedInputs, channel) && !mSavedMembers.contains(UBYTE(channel));
}

void cQtGangManager::MarkSourcesInUse()
{
    const u64 ganged = mDriver->GangedInputs();
    for (cChannelDragWrapper* wrapper : mSourceChannels->toList()) {
        if (cChannel* channel = wrapper->channel(); channel && channel->isValid())
            wrapper->setInUse(ChannelInUse(channel->channelIndex(), ganged));
    }
}

void cQtGangManager::UpdateInputChannelsSlot()
{
    const u64 ganged = mDriver->GangedInputs();
    QList<cChannelDragWrapper*> wrappers;
    if (mChannelManager) {
        // Each wrapper gets its mark on creation, so the new list needs no MarkSourcesInUse pass.
        for (cChannel* channel : mChannelManager->configuredInputChannels()->toList()) {
            if (channel->isValid())
                wrappers.append(
                    new cChannelDragWrapper(channel, ChannelInUse(channel->channelIndex(), ganged), mSourceChannels));
        }
    }
    mSourceChannels->clear();
    mSourceChannels->append(wrappers);
}
