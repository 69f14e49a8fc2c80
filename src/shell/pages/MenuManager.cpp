/*
 * Keeps the row of processing tabs in step with the selected channel and remembers, for each group
 * of channel kinds, which tab was open last. UpdateProcessingTypes drives this: it stores the open
 * tab for the old group, works out which tabs the new channel needs, edits the shown list to match
 * and reselects the remembered tab. The tab objects are made once and reused; the list only shows
 * some of them. The remaining setters hold page state and signal only real changes.
 */
#include "shell/pages/MenuManager.h"

namespace {
// Channel kinds without processing tabs.
bool MenuHasNoProcessingTabs(int uiChannelType)
{
    switch (uiChannelType) {
    case cChannel::INVALID:
    case cChannel::MUTEGROUP_ARRAY:
    case cChannel::MIDI:
    case cChannel::SPACER:
    case cChannel::PAFL:
    case cChannel::UNUSED: return true;
    default: return false;
    }
}
} // namespace

cMenuManager::cMenuManager(QObject* parent)
    : QObject(parent)
    , mProcessingTypeList(new tProcessingTypeList(this))
    , mEditorSettings(nullptr)
{
    // Appending in id order makes the position in mProcessingTypes equal to the type id; the
    // lookups by id here depend on it.
    for (int typeId = 0; typeId < cProcessingType::kNumberOfTypes; ++typeId)
        mProcessingTypes.append(new cProcessingType(typeId, this));
    mEditorSettings = new cEditorSettings(this);
}

// The list is deleted first (the first child); the tabs it shows are children of this
// object and go after it.
cMenuManager::~cMenuManager() = default;

void cMenuManager::setSelectedProcessingIndex(int index)
{
    if (mSelectedProcessingIndex == index)
        return;
    mSelectedProcessingIndex = index;
    Q_EMIT selectedProcessingIndexChanged();
}

void cMenuManager::setSelectedPage(ePageType page)
{
    if (mSelectedPage == page)
        return;
    mSelectedPage = page;
    Q_EMIT selectedPageChanged();
}

void cMenuManager::setBarPosition(const QString& position)
{
    if (mBarPosition == position)
        return;
    mBarPosition = position;
    Q_EMIT barPositionChanged();
}

cProcessingType* cMenuManager::ProcessingType(int typeId) const
{
    return typeId >= 0 && typeId < mProcessingTypes.size() ? mProcessingTypes.at(typeId) : nullptr;
}

// A row is not a type id, since the list holds only the tabs of the current channel. Gives -1 when
// the type is not shown.
int cMenuManager::getProcessingTypeIndex(cProcessingType::eProcessingTypeId TypeId) const
{
    for (int row = 0; row < mProcessingTypeList->count(); ++row) {
        if (mProcessingTypeList->at(row)->typeId() == TypeId)
            return row;
    }
    return -1;
}

// Kinds in one group share a remembered tab: one left open on an aux is reopened on a matrix or
// the main mix.
int cMenuManager::ChannelGroup(int uiChannelType)
{
    switch (uiChannelType) {
    case cChannel::INPUT: return 0;
    case cChannel::AUX:
    case cChannel::GROUP:
    case cChannel::MATRIX:
    case cChannel::MAIN_LR: return 1;
    case cChannel::FX_SEND: return 2;
    case cChannel::FX_RETURN: return 3;
    case cChannel::UNUSED: return 4;
    default: return 5;
    }
}

// All channels share the one CHANNEL tab, so its text is rewritten for each new kind. Kinds not
// listed, and null, get an empty text.
void cMenuManager::SetProcessingTypeChannelName(cChannel* Channel)
{
    QString text;
    switch (Channel ? int(Channel->uiChannelType()) : int(cChannel::INVALID)) {
    case cChannel::INPUT: text = QStringLiteral("Preamp"); break;
    case cChannel::AUX:
    case cChannel::GROUP:
    case cChannel::MATRIX:
    case cChannel::MAIN_LR: text = QStringLiteral("Mix Ext In"); break;
    case cChannel::FX_RETURN:
    case cChannel::FX_SEND: text = QStringLiteral("FX Unit"); break;
    case cChannel::DCA:
    case cChannel::MUTEGROUP:
    case cChannel::SOFTKEY:
    case cChannel::SOFTKEY_ARRAY: text = QStringLiteral("Assign"); break;
    default: break;
    }
    mProcessingTypes.at(cProcessingType::CHANNEL)->setButtonText(text);
}

void cMenuManager::RememberSelectedType(int group)
{
    if (cProcessingType* type = mProcessingTypeList->at(mSelectedProcessingIndex))
        mRememberedTypes.insert(group, type->typeId());
}

void cMenuManager::UpdateProcessingTypes(cChannel* channel, bool offline)
{
    // This must come before mLastChannelType and the list change, because the open tab belongs to
    // the previous channel's group. It also comes before the early return below, so an update for
    // the same kind still records the tab.
    if (channel)
        RememberSelectedType(ChannelGroup(mLastChannelType));
    if (!channel) {
        // The kind is forgotten too: a strip of the kind shown before gets its tabs
        // back instead of an empty list.
        mProcessingTypeList->clear();
        mLastChannelType = cChannel::INVALID;
        return;
    }
    const int type = channel->uiChannelType();
    // A strip of the same kind keeps the list and the open tab as they are; the has...() answers
    // are not read again.
    if (type == mLastChannelType && offline == mLastOffline)
        return;
    mLastChannelType = type;
    mLastOffline = offline;

    if (MenuHasNoProcessingTabs(type)) {
        setSelectedProcessingIndex(0);
        mProcessingTypeList->clear();
        return;
    }
    SetProcessingTypeChannelName(channel);

    // The order of these appends is the order of the tabs on the page, which differs from the id
    // order: HPF is 6 but comes second.
    tTypeIds wanted {cProcessingType::CHANNEL};
    if (channel->hasHPF())
        wanted.append(cProcessingType::HPF);
    if (channel->hasGate())
        wanted.append(cProcessingType::GATE);
    if (channel->hasInsert())
        wanted.append(cProcessingType::INSERT);
    if (channel->hasGEQ())
        wanted.append(cProcessingType::GEQ);
    if (channel->hasPEQ())
        wanted.append(cProcessingType::PEQ);
    if (channel->hasComp())
        wanted.append(cProcessingType::COMPRESSOR);
    SyncProcessingTypeList(wanted);

    const int group = ChannelGroup(type);
    const auto remembered = mRememberedTypes.constFind(group);
    // A remembered tab the new channel lacks is not selected. With GEQ remembered for the mixes
    // and a mix without one, the first tab opens and CHANNEL replaces GEQ as the remembered type.
    if (remembered != mRememberedTypes.cend()
        && SelectProcessingType(cProcessingType::eProcessingTypeId(remembered.value())))
        return;
    setSelectedProcessingIndex(0);
    // The setter stays silent when the number is unchanged, yet the same row may now show another
    // tab, so the refresh is signalled regardless.
    Q_EMIT forceRefreshSelectedProcessingIndexSignal();
    if (!mProcessingTypeList->isEmpty())
        mRememberedTypes.insert(group, mProcessingTypeList->at(0)->typeId());
}

// Edits the list in place so that tabs common to both channels keep their entries. From CHANNEL,
// HPF, PEQ to CHANNEL, GATE, PEQ: HPF is removed at row 1, GATE is inserted there, and PEQ is left
// alone. This needs the shown and wanted tabs to follow the same fixed order; otherwise an insert
// could show a tab twice.
void cMenuManager::SyncProcessingTypeList(const tTypeIds& wanted)
{
    const int wantedCount = int(wanted.size());
    int row = 0;
    while (row < mProcessingTypeList->count() && row < wantedCount) {
        const cProcessingType::eProcessingTypeId shown = mProcessingTypeList->at(row)->typeId();
        if (!wanted.contains(shown)) {
            mProcessingTypeList->remove(row);
            // The next tab has moved into this row, so row must not advance.
            continue;
        }
        if (shown != wanted.at(row))
            mProcessingTypeList->insert(row, mProcessingTypes.at(wanted.at(row)));
        ++row;
    }
    // The list ran out first (row is its count) or nothing is left to add.
    for (; row < wantedCount; ++row)
        mProcessingTypeList->append(mProcessingTypes.at(wanted.at(row)));
    while (mProcessingTypeList->count() > wantedCount)
        mProcessingTypeList->remove(wantedCount);
}

// False means the type is not shown; the index is then unchanged and nothing is signalled.
bool cMenuManager::SelectProcessingType(cProcessingType::eProcessingTypeId typeId)
{
    const int row = getProcessingTypeIndex(typeId);
    if (row < 0)
        return false;
    setSelectedProcessingIndex(row);
    Q_EMIT forceRefreshSelectedProcessingIndexSignal();
    return true;
}

void cMenuManager::ResetPageState()
{
    setSelectedPage(Processing);
    mRememberedTypes.clear();
    // Forgetting the kind makes the next update rebuild the tabs even for a strip of the kind just
    // shown. Until then the list and the selected index stay as they are.
    mLastChannelType = -1;
}
