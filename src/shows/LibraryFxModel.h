#pragma once

#include "channels/menus/MenuModel.h"

#include <QList>
#include <QObject>

#include <map>

class cLibrary;
class cLibraryManagerRecipient;
class cMenuItem;
class iQtMenuItemInterface;

// The FX presets of the library store as a two-level menu: `model` lists the ten FX
// categories, each category item carries the menu of its presets as childObject. The
// category items and their menus are made once; a rebuild refills only the preset
// menus. One subclass lists the factory FX slots, the other the user slots that hold
// FX libraries. GUI thread; the slots are read under the dispatch lock.
class cLibraryFxModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* model READ model CONSTANT)

public:
    static constexpr int kCategoryCount = 10;
    // Category index -> the preset items collected for it, in list order.
    using tCollected = std::map<int, QList<iQtMenuItemInterface*>>;

    explicit cLibraryFxModel(QObject* parent);
    ~cLibraryFxModel() override;

    // "Reverbs" .. "Empty Rack"; "Empty Rack" for an index outside 0 to 9.
    static QString CategoryText(int category);

    cMenuModel* model() const { return mModel; }
    // The preset menu of a category; null for an index outside 0 to 9.
    cMenuModel* CategoryModel(int category) const;
    // Every preset menu emptied, then filled from the store, one insertion each.
    void Rebuild();

protected:
    // One preset item for a valid FX library, added to its category's list: the
    // library's own name for a user preset, the name in its FX record otherwise.
    void AddLibraryItem(const cLibrary& library, tCollected& collected, int index, bool user);
    virtual void CollectLibraries(tCollected& collected) = 0;
    cLibraryManagerRecipient* Recipient() const { return mRecipient; }

private:
    cLibraryManagerRecipient* mRecipient = nullptr;
    cMenuModel* mModel = nullptr;
    std::map<int, cMenuItem*> mCategories;
};

// The 110 factory FX slots, in slot order within a category.
class cFactoryLibraryFxModel : public cLibraryFxModel
{
    Q_OBJECT

public:
    explicit cFactoryLibraryFxModel(QObject* parent);
    ~cFactoryLibraryFxModel() override;

protected:
    void CollectLibraries(tCollected& collected) override;
};

// The user slots holding FX libraries, sorted by name within a category.
class cUserLibraryFxModel : public cLibraryFxModel
{
    Q_OBJECT

public:
    explicit cUserLibraryFxModel(QObject* parent);
    ~cUserLibraryFxModel() override;

protected:
    void CollectLibraries(tCollected& collected) override;
};
