/*
 * Keeps the cue list as two menu models that share the same entries: one addressed by cue index,
 * and a filtered one whose rows are the stored cues in order of cue number. Reports of added,
 * removed or renumbered cues change the entry first and then the rows. Commands run the other way:
 * they turn a row position into a cue index and hand it to the scene driver, and send nothing when
 * there is no driver. Row position and cue index are different numbers and must not be mixed.
 */
#include "shows/SceneCueList.h"

#include "channels/menus/MenuModel.h"
#include "channels/menus/SceneMenuItem.h"
#include "core/Logger.h"
#include "drivers/scenes/QtSceneDriver.h"
#include "shows/SceneManager.h"
#include "state/records/NVUnitRecords.h"

#include <algorithm>

cSceneCueList::cSceneCueList(cSceneManager& manager, cMenuModel* cues, cMenuModel* filtered)
    : mManager(manager)
    , mCues(cues)
    , mFiltered(filtered)
{}

// Packs hundredths into the layout of CueNumberWord: whole number in the upper 16 bits, tenths
// digit in bits 8 to 15, hundredths digit in the low byte. 1234 gives whole 12, tens 3 and units
// 4, so 12 * 65536 + 3 * 256 + 4 = 787204, or 0x000C0304.
ULONG cSceneCueList::EncodeCueNumber(UWORD hundredths)
{
    const ULONG units = hundredths % 10;
    const ULONG tens = (hundredths % 100) / 10;
    const ULONG whole = hundredths / 100;
    return whole * 65536 + tens * 256 + units;
}

// With the whole number above the decimals, comparing two words as unsigned compares the cue
// numbers: 2.50 is 0x00020500 and 10.00 is 0x000A0000.
ULONG cSceneCueList::CueNumberWord(const sNVCue& cue)
{
    return ULONG(cue.cueNumber) << 16 | ULONG(cue.value);
}

// Each byte of the value prints as one decimal digit: cue number 12 with value 0x0304 reads 12.34,
// and with value 0 it reads 12.00.
QString cSceneCueList::CueNumberText(const sNVCue& cue)
{
    return QStringLiteral("%1.%2%3").arg(cue.cueNumber).arg((cue.value >> 8) & 0xFF).arg(cue.value & 0xFF);
}

// Reverses EncodeCueNumber: 0x000C0304 gives 12 * 100 + 3 * 10 + 4 = 1234.
int cSceneCueList::HundredthsOfWord(ULONG word)
{
    return int(word >> 16) * 100 + int((word >> 8) & 0xFF) * 10 + int(word & 0xFF);
}

// A cue number of 32768 or more sets the top bit, which a signed comparison would take as negative
// and sort first.
bool cSceneCueList::SortsBefore(const cSceneMenuItem* a, const cSceneMenuItem* b)
{
    // The word is kept in a signed property: compare it as the unsigned word it is.
    return unsigned(a->sortIndex()) < unsigned(b->sortIndex());
}

// Takes a cue index, not a row position.
cSceneMenuItem* cSceneCueList::CueEntry(int cueIndex) const
{
    return qobject_cast<cSceneMenuItem*>(mCues->itemAt(cueIndex));
}

// Takes a row position; the entry's cueIndex() leads back to the cue.
cSceneMenuItem* cSceneCueList::FilteredEntry(int position) const
{
    return qobject_cast<cSceneMenuItem*>(mFiltered->itemAt(position));
}

// Searches row by row, since the rows follow cue numbers and a cue index says nothing about its
// place. -1 means the cue is not listed.
int cSceneCueList::PositionOfCue(int cueIndex) const
{
    const auto& entries = mFiltered->items()->toList();
    for (int i = 0; i < entries.size(); ++i) {
        auto* entry = qobject_cast<cSceneMenuItem*>(entries[i]);
        if (entry && entry->cueIndex() == cueIndex)
            return i;
    }
    return -1;
}

// Several cues can use one scene, so more than one row may come back, in list order. An entry's
// value is its scene index.
QList<cSceneMenuItem*> cSceneCueList::FilteredEntriesOfScene(int sceneIndex) const
{
    QList<cSceneMenuItem*> entries;
    for (iQtMenuItemInterface* item : mFiltered->items()->toList()) {
        if (item && item->value() == sceneIndex) {
            if (auto* entry = qobject_cast<cSceneMenuItem*>(item))
                entries.append(entry);
        }
    }
    return entries;
}

// Decodes the sort word; -1 marks a position without a row, a result no real cue number yields.
int cSceneCueList::NumberAt(int position) const
{
    const cSceneMenuItem* entry = FilteredEntry(position);
    return entry ? HundredthsOfWord(ULONG(unsigned(entry->sortIndex()))) : -1;
}

// Fills the entry but does not place it: on a listed row a changed sort index leaves the order
// wrong until the caller sorts, inserts or rebuilds.
void cSceneCueList::FillStored(
    cSceneMenuItem* entry, int cueIndex, const sNVCue& cue, const QString& name, UWORD crossFade, bool hasFilter)
{
    entry->setButtonText(name);
    entry->setType(cSceneManager::STORED);
    entry->setValue(cue.sceneIndex);
    entry->setCrossFade(crossFade);
    entry->setSortIndex(int(CueNumberWord(cue)));
    entry->setCueIndex(cueIndex);
    entry->setCueNum(CueNumberText(cue));
    entry->setImageSource(hasFilter ? cSceneManager::kFilterIcon : QString());
}

// Value, sort index and cue index keep what they last held, so the type alone tells that the entry
// is unused.
void cSceneCueList::SetEmpty(cSceneMenuItem* entry)
{
    entry->setButtonText(QString());
    entry->setType(cSceneManager::EMPTY);
}

// Brings one entry in line with its cue and the cue's scene. The filtered rows are not touched, so
// a caller that needs them current has to rebuild, as RefreshAll does.
void cSceneCueList::RefreshEntry(int cueIndex)
{
    sNVCue cue {};
    cSceneMenuItem* entry = CueEntry(cueIndex);
    if (cueIndex < 0 || !entry || !mManager.GetCue(UWORD(cueIndex), cue))
        return;
    if (cue.sceneIndex == kNVCueNoScene) {
        SetEmpty(entry);
        return;
    }
    cSceneManager::sSceneInfo info;
    UWORD crossFade = 0;
    if (!mManager.GetSceneInfo(cue.sceneIndex, info, crossFade)) {
        BRIO_LOG_ERROR(
            "cSceneManager::%s SceneIndex i[%d] out of range", "RefreshCueMenuModelElementFromScene", cueIndex);
        SetEmpty(entry);
        return;
    }
    if (info.valid) {
        FillStored(entry, cueIndex, cue, info.name, crossFade, info.hasFilter);
        return;
    }
    SetEmpty(entry);
    entry->setImageSource(QString());
}

void cSceneCueList::RefreshAll()
{
    const int count = mManager.fullSceneMenuModel()->items()->count();
    for (int i = 0; i < count; ++i)
        RefreshEntry(i);
    Rebuild();
}

// Collects in cue-index order, so the stable sort keeps cues with equal numbers in that order.
// Clearing only takes the rows out; the entries live on in the cue model.
void cSceneCueList::Rebuild()
{
    mFiltered->items()->clear();
    QList<cSceneMenuItem*> used;
    for (iQtMenuItemInterface* item : mCues->items()->toList()) {
        // A removed cue (type 0xFFFF) stays out until its entry is refreshed.
        if (item && item->type() == cSceneManager::STORED) {
            if (auto* entry = qobject_cast<cSceneMenuItem*>(item))
                used.append(entry);
        }
    }
    std::stable_sort(used.begin(), used.end(), SortsBefore);
    mFiltered->appendItems(QList<iQtMenuItemInterface*>(used.begin(), used.end()));
}

// Reorders the rows already listed, whatever their type. They are gathered before the clear, since
// afterwards the list can no longer supply them.
void cSceneCueList::Sort()
{
    QList<cSceneMenuItem*> entries;
    for (iQtMenuItemInterface* item : mFiltered->items()->toList()) {
        if (auto* entry = qobject_cast<cSceneMenuItem*>(item))
            entries.append(entry);
    }
    mFiltered->items()->clear();
    std::stable_sort(entries.begin(), entries.end(), SortsBefore);
    mFiltered->appendItems(QList<iQtMenuItemInterface*>(entries.begin(), entries.end()));
}

// Changing the type is enough: Rebuild takes STORED entries only, so each cue of the cleared scene
// loses its row.
void cSceneCueList::SceneCleared(int sceneIndex)
{
    for (iQtMenuItemInterface* cue : mCues->items()->toList()) {
        if (cue && cue->value() == sceneIndex)
            cue->setType(cSceneManager::EMPTY);
    }
    Rebuild();
}

// False means a bad cue index. A cue without a scene, or with one that cannot be read, still
// returns true and gets no new row.
bool cSceneCueList::Added(UWORD cueIndex)
{
    sNVCue cue {};
    cSceneMenuItem* entry = CueEntry(cueIndex);
    if (!entry || !mManager.GetCue(cueIndex, cue)) {
        BRIO_LOG_ERROR("cSceneManager::%s() - CueIndex out of range:%d", "CueListAddedSlot", int(cueIndex));
        return false;
    }
    if (cue.sceneIndex == kNVCueNoScene)
        return true;
    cSceneManager::sSceneInfo info;
    UWORD crossFade = 0;
    if (!mManager.GetSceneInfo(cue.sceneIndex, info, crossFade)) {
        BRIO_LOG_ERROR("cSceneManager::%s SceneIndex i[%d] out of range", "CueListAddedSlot", int(cue.sceneIndex));
        return true;
    }
    // A cue the console reports again leaves its old row first: one row per cue.
    const int listed = PositionOfCue(cueIndex);
    // Taken out before the refill, as a new sort index on a listed row would break the order
    // insertSorted relies on.
    if (listed >= 0 && FilteredEntry(listed) == entry)
        mFiltered->items()->remove(listed);
    if (info.valid) {
        // Filled before the insert, because the comparison reads the entry's sort index.
        FillStored(entry, cueIndex, cue, info.name, crossFade, info.hasFilter);
        mFiltered->insertSorted(entry, [](const iQtMenuItemInterface* a, const iQtMenuItemInterface* b) {
            return SortsBefore(static_cast<const cSceneMenuItem*>(a), static_cast<const cSceneMenuItem*>(b));
        });
    } else {
        SetEmpty(entry);
        entry->setImageSource(QString());
    }
    return true;
}

void cSceneCueList::Removed(UWORD cueIndex)
{
    cSceneMenuItem* entry = CueEntry(cueIndex);
    if (cueIndex >= mCues->items()->count() || !entry) {
        BRIO_LOG_ERROR("cSceneManager::%s() - CueIndex out of range:%d", "CueListRemovedSlot", int(cueIndex));
        return;
    }
    // Marked before the row is looked up, so even an unlisted cue is kept out of the next Rebuild.
    entry->setType(kRemovedCue);
    // For a cue without a row, -1 becomes the largest UWORD and the range check below catches it.
    const UWORD position = UWORD(PositionOfCue(cueIndex));
    if (position >= mFiltered->items()->count()) {
        BRIO_LOG_ERROR("cSceneManager::%s() - FilteredIndex out of range:%d", "CueListRemovedSlot", int(cueIndex));
        return;
    }
    mFiltered->items()->remove(position);
}

bool cSceneCueList::NumberChanged(int cueIndex)
{
    sNVCue cue {};
    if (cueIndex < 0 || cueIndex >= kCueCount || !mManager.GetCue(UWORD(cueIndex), cue)) {
        BRIO_LOG_ERROR("cSceneManager::%s() - CueIndex out of range:%d", "CueDataUpdateSlot", cueIndex);
        return false;
    }
    // The row is the same object as the cue's entry, so one update serves both models; Sort then
    // moves it to its new place.
    if (cSceneMenuItem* entry = FilteredEntry(PositionOfCue(cueIndex))) {
        entry->setSortIndex(int(CueNumberWord(cue)));
        entry->setCueNum(CueNumberText(cue));
    }
    Sort();
    return true;
}

// A position without a row sends kNoIndex in place of a cue index.
void cSceneCueList::Add(UWORD position)
{
    const cSceneMenuItem* entry = FilteredEntry(position);
    if (cQtSceneDriver* driver = mManager.SceneDriver())
        driver->AddCue(entry ? UWORD(entry->cueIndex()) : kNoIndex);
}

// The two positions belong to different lists, the filtered scenes and the filtered cues. Each is
// translated on its own, and a missing row becomes kNoIndex.
void cSceneCueList::Insert(UWORD scenePosition, UWORD cuePosition)
{
    const iQtMenuItemInterface* scene = mManager.filteredSceneMenuModel()->itemAt(scenePosition);
    const cSceneMenuItem* cue = FilteredEntry(cuePosition);
    if (cQtSceneDriver* driver = mManager.SceneDriver())
        driver->InsertCue(scene ? UWORD(scene->value()) : kNoIndex, cue ? UWORD(cue->cueIndex()) : kNoIndex);
}

void cSceneCueList::Remove(UWORD position)
{
    const cSceneMenuItem* entry = FilteredEntry(position);
    if (!entry) {
        BRIO_LOG_ERROR("cSceneManager::%s() - Index out of range:%d", "removeCue", int(position));
        return;
    }
    const UWORD cueIndex = UWORD(entry->cueIndex());
    if (cQtSceneDriver* driver = mManager.SceneDriver())
        driver->RemoveCue(cueIndex);
    // The row goes at once; the console's report of the same removal then finds none.
    Removed(cueIndex);
}

// Sends the request and leaves the rows where they are; their order follows the cue numbers, not
// this call.
void cSceneCueList::MoveUp(UWORD position)
{
    const cSceneMenuItem* entry = FilteredEntry(position);
    if (!entry) {
        BRIO_LOG_ERROR("cSceneManager::%s() - Index out of range:%d", "moveCueUp", int(position));
        return;
    }
    if (cQtSceneDriver* driver = mManager.SceneDriver())
        driver->MoveCueUp(UWORD(entry->cueIndex()));
}

void cSceneCueList::MoveDown(UWORD position)
{
    const cSceneMenuItem* entry = FilteredEntry(position);
    if (!entry) {
        BRIO_LOG_ERROR("cSceneManager::%s() - Index out of range: %d", "moveCueDown", int(position));
        return;
    }
    if (cQtSceneDriver* driver = mManager.SceneDriver())
        driver->MoveCueDown(UWORD(entry->cueIndex()));
}

// Sends the request only; entries and rows stay as they are here.
void cSceneCueList::RemoveAll()
{
    if (cQtSceneDriver* driver = mManager.SceneDriver())
        driver->RemoveAllCues();
}

// Number and increment arrive in hundredths: an increment of 250 is sent as 2 * 65536 + 5 * 256 =
// 132352, that is 2.50.
void cSceneCueList::Renumber(int startPosition, int endPosition, UWORD number, UWORD increment)
{
    UWORD start = 0;
    UWORD end = 0;
    if (const cSceneMenuItem* entry = FilteredEntry(startPosition))
        start = UWORD(entry->cueIndex());
    else
        BRIO_LOG_ERROR("cSceneManager::%s() - StartIndex out of range:%d", "renumberCueRange", startPosition);
    if (const cSceneMenuItem* entry = FilteredEntry(endPosition))
        end = UWORD(entry->cueIndex());
    else
        BRIO_LOG_ERROR("cSceneManager::%s() - EndIndex out of range: %d", "renumberCueRange", endPosition);
    if (cQtSceneDriver* driver = mManager.SceneDriver())
        driver->RenumberCueRange(start, end, EncodeCueNumber(number), EncodeCueNumber(increment));
}
