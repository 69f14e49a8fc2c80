/*
 * Sorts the FX presets of the library store into category menus. The constructor builds the fixed
 * upper level and leaves the preset menus empty. Rebuild does the rest: the subclass's
 * CollectLibraries walks its slots under the system lock and passes them to AddLibraryItem, which
 * picks the category, and the collected items then replace the old menu contents. CollectLibraries
 * is pure virtual in the base, so the base constructor cannot fill the menus; Rebuild has to be
 * called on the finished object.
 */
#include "shows/LibraryFxModel.h"

#include "channels/menus/MenuItem.h"
#include "channels/menus/MenuItemCompare.h"
#include "core/system/BrioObject.h"
#include "core/system/BrioSystem.h"
#include "mirror/processing/FXRecipient.h"
#include "mirror/scenes/LibraryManagerRecipient.h"
#include "shows/LibraryText.h"
#include "state/library/Library.h"

#include <algorithm>

namespace {

// The position of a text is its category index, so the order must match the numbers
// FXCategoryFromProgType returns.
constexpr const char* kFxCategoryTexts[cLibraryFxModel::kCategoryCount] = {"Reverbs", "Delays", "Modulators",
    "Gated Verb", "Sub Harmonics", "De-Esser", "Dynamic EQ", "Mulit Band Comp 4", "Multi Band Comp 3", "Empty Rack"};
constexpr int kFxEmptyRackCategory = 9;

cLibraryManagerRecipient* LibraryStoreOfSystem()
{
    cBrioSystem* system = GetBrioSystem();
    // Null without a system or with a recipient of another type; the collecting methods then add
    // nothing and the menus end up empty.
    return system ? dynamic_cast<cLibraryManagerRecipient*>(system->GetRecipient(DEST_LIBRARYMANAGER)) : nullptr;
}

} // namespace

cLibraryFxModel::cLibraryFxModel(QObject* parent)
    : QObject(parent)
    , mRecipient(LibraryStoreOfSystem())
    , mModel(new cMenuModel(QStringLiteral("FX Library"), this))
{
    QList<iQtMenuItemInterface*> items;
    for (int category = 0; category < kCategoryCount; ++category) {
        const QString text = CategoryText(category);
        auto* item = new cMenuItem(text, QString(), category, 0, mModel->items());
        item->setChildObject(new cMenuModel(text, this));
        mCategories[category] = item;
        items.append(item);
    }
    mModel->appendItems(items);
}

cLibraryFxModel::~cLibraryFxModel() = default;

QString cLibraryFxModel::CategoryText(int category)
{
    if (category < 0 || category >= kCategoryCount)
        category = kFxEmptyRackCategory;
    return QString::fromLatin1(kFxCategoryTexts[category]);
}

cMenuModel* cLibraryFxModel::CategoryModel(int category) const
{
    // Uses find because operator[] would add an entry for an unknown index, and is not available
    // in a const method.
    const auto found = mCategories.find(category);
    return found == mCategories.end() ? nullptr : qobject_cast<cMenuModel*>(found->second->childObject());
}

// Reads the record by reference, so the caller must hold the lock during the call.
void cLibraryFxModel::AddLibraryItem(const cLibrary& library, tCollected& collected, int index, bool user)
{
    const sLibrary& record = library.Library();
    if (!library.IsValid() || record.type != LIB_FX)
        return;
    int category = cFXRecipient::FXCategoryFromProgType(record.payload.fx.fxType);
    // A category outside the table, such as 12 or -1, is filed under 9, "Empty Rack". This also
    // keeps the CategoryModel results here and in Rebuild from being null.
    if (category < 0 || category >= kCategoryCount)
        category = kFxEmptyRackCategory;
    cMenuModel* presets = CategoryModel(category);
    const QString name = user ? LibraryFieldText(record.name, sizeof record.name)
                              : LibraryFieldText(record.payload.fx.presetName, sizeof record.payload.fx.presetName);
    collected[category].append(new cMenuItem(name, QString(), LIB_FX, index, presets->items()));
}

void cLibraryFxModel::Rebuild()
{
    tCollected collected;
    CollectLibraries(collected);
    // Clears all categories, not just those collected: a category that has lost its last preset
    // does not appear in collected.
    for (int category = 0; category < kCategoryCount; ++category)
        CategoryModel(category)->items()->clear();
    for (const auto& [category, items] : collected)
        CategoryModel(category)->appendItems(items);
}

cFactoryLibraryFxModel::cFactoryLibraryFxModel(QObject* parent)
    : cLibraryFxModel(parent)
{}

cFactoryLibraryFxModel::~cFactoryLibraryFxModel() = default;

void cFactoryLibraryFxModel::CollectLibraries(tCollected& collected)
{
    cLibraryManagerRecipient* store = Recipient();
    if (!store)
        return;
    cBrioSystemLocker lock;
    for (std::size_t i = 0; i < cLibraryManagerRecipient::kFactoryFxLibraries; ++i) {
        // The item keeps the slot index, not its place in the menu: if slot 0 is invalid, the
        // first item still carries 1.
        if (const cLibrary* library = store->FactoryFxLibrary(i))
            AddLibraryItem(*library, collected, int(i), false);
    }
}

cUserLibraryFxModel::cUserLibraryFxModel(QObject* parent)
    : cLibraryFxModel(parent)
{}

cUserLibraryFxModel::~cUserLibraryFxModel() = default;

void cUserLibraryFxModel::CollectLibraries(tCollected& collected)
{
    cLibraryManagerRecipient* store = Recipient();
    if (!store)
        return;
    {
        // The block ends the lock before the sorting, which touches only the new items and no
        // longer the store.
        cBrioSystemLocker lock;
        for (std::size_t i = 0; i < cLibraryManagerRecipient::kUserLibraries; ++i) {
            if (const cLibrary* library = store->UserLibrary(i))
                AddLibraryItem(*library, collected, int(i), true);
        }
    }
    for (auto& entry : collected)
        std::stable_sort(entry.second.begin(), entry.second.end(), cMenuItemCompare::lessThan);
}
