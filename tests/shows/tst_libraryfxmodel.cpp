/*
 * Builds the user and factory FX menu trees and checks which category each preset lands in, the
 * order inside a category and what each item carries. A tree has ten fixed categories from the
 * start; Rebuild() fills their submenus from the library store. The tests put records into the
 * store through mHub, call Rebuild() and read the menus back with Texts() and Values(). The trees
 * are not handed the hub, so init() creates a new one before any tree exists.
 */
#include "LibraryTestHub.h"

#include "channels/menus/MenuItem.h"
#include "mirror/processing/FXRecipient.h"
#include "shows/LibraryFxModel.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The texts come in menu order, so comparing the lists checks the sorting as well as the content.
QStringList Texts(const cMenuModel* model)
{
    QStringList texts;
    for (iQtMenuItemInterface* item : model->items()->toList())
        texts.append(item->buttonText());
    return texts;
}

// For preset items the value is the library slot, which lets a test trace an item back to its
// record.
QList<int> Values(const cMenuModel* model)
{
    QList<int> values;
    for (iQtMenuItemInterface* item : model->items()->toList())
        values.append(item->value());
    return values;
}

} // namespace

class tst_LibraryFxModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<cLibraryTestHub> mHub;

private Q_SLOTS:
    void init() { mHub = std::make_unique<cLibraryTestHub>(); }
    void cleanup() { mHub.reset(); }

    void tenCategoriesWithEmptyPresetMenus()
    {
        // There is no Rebuild() here: categories and their names must be in place before any
        // preset is read.
        cUserLibraryFxModel tree(nullptr);
        QCOMPARE(tree.model()->modelName(), QStringLiteral("FX Library"));
        // The names are compared letter for letter, "Mulit Band Comp 4" included.
        const QStringList expected {"Reverbs", "Delays", "Modulators", "Gated Verb", "Sub Harmonics", "De-Esser",
            "Dynamic EQ", "Mulit Band Comp 4", "Multi Band Comp 3", "Empty Rack"};
        QCOMPARE(Texts(tree.model()), expected);
        for (int c = 0; c < cLibraryFxModel::kCategoryCount; ++c) {
            const iQtMenuItemInterface* item = tree.model()->itemAt(c);
            // A category item carries its index as type and 0 as value, unlike a preset item,
            // which carries LIB_FX and its slot.
            QCOMPARE(item->type(), c);
            QCOMPARE(item->value(), 0);
            QCOMPARE(item->childObject(), tree.CategoryModel(c));
            QCOMPARE(tree.CategoryModel(c)->modelName(), expected[c]);
            QCOMPARE(tree.CategoryModel(c)->items()->count(), 0);
        }
        // Valid indices are 0 to 9; the first one past the end gives nullptr.
        QCOMPARE(tree.CategoryModel(10), nullptr);
    }

    void programTypeChoosesTheCategory_data()
    {
        QTest::addColumn<int>("fxType");
        QTest::addColumn<int>("category");
        QTest::newRow("reverb 2") << 2 << 0;
        // 38 and 39 are neighbours on either side of a category border, as are 13 and 14 below.
        // Types 11, 40, 41 and 255 all end in the last category.
        QTest::newRow("delay 38") << 38 << 1;
        QTest::newRow("modulator 39") << 39 << 2;
        QTest::newRow("gated verb 14") << 14 << 3;
        QTest::newRow("sub harmonics 13") << 13 << 4;
        QTest::newRow("de-esser 21") << 21 << 5;
        QTest::newRow("dynamic EQ 28") << 28 << 6;
        QTest::newRow("four bands 29") << 29 << 7;
        QTest::newRow("three bands 30") << 30 << 8;
        QTest::newRow("empty 11") << 11 << 9;
        QTest::newRow("40") << 40 << 9;
        QTest::newRow("41 and above") << 41 << 9;
        QTest::newRow("255") << 255 << 9;
    }
    void programTypeChoosesTheCategory()
    {
        QFETCH(int, fxType);
        QFETCH(int, category);
        // Slot 5 differs from the item's position 0, so the value check below cannot pass by
        // mixing up the two.
        mHub->FillUser(5, LIB_FX, "Preset", UBYTE(fxType));
        cUserLibraryFxModel tree(nullptr);
        tree.Rebuild();
        // Each of the ten submenus is counted, so a preset listed in a second category fails as
        // well.
        for (int c = 0; c < cLibraryFxModel::kCategoryCount; ++c)
            QCOMPARE(tree.CategoryModel(c)->items()->count(), c == category ? 1 : 0);
        const iQtMenuItemInterface* item = tree.CategoryModel(category)->itemAt(0);
        QCOMPARE(item->buttonText(), QStringLiteral("Preset"));
        QCOMPARE(item->type(), int(LIB_FX));
        QCOMPARE(item->value(), 5);
    }

    void userPresetsSortByNameAndLeaveOthersOut()
    {
        // The sorting ignores case and compares digits as numbers: "vox 2" comes before "Vox 10",
        // although plain text order would put the 1 first.
        mHub->FillUser(1, LIB_FX, "Vox 10");
        mHub->FillUser(2, LIB_FX, "vox 2");
        mHub->FillUser(3, LIB_FX, "Drum");
        mHub->FillUser(4, LIB_GATE, "Gate");
        mHub->FillUser(6, LIB_FX, "Gone");
        {
            // The slot is changed while the system lock is held, and the braces release it before
            // Rebuild() runs.
            cBrioSystemLocker lock;
            mHub->store->UserLibrary(6)->SetValid(false);
        }
        cUserLibraryFxModel tree(nullptr);
        tree.Rebuild();
        QCOMPARE(Texts(tree.CategoryModel(0)), (QStringList {"Drum", "vox 2", "Vox 10"}));
        QCOMPARE(Values(tree.CategoryModel(0)), (QList<int> {3, 2, 1}));
        cFactoryLibraryFxModel factory(nullptr);
        factory.Rebuild();
        for (int c = 0; c < cLibraryFxModel::kCategoryCount; ++c) {
            // User records must not reach the factory tree, so the name "Gate" may not appear
            // there.
            for (iQtMenuItemInterface* item : factory.CategoryModel(c)->items()->toList())
                QVERIFY(item->buttonText() != QStringLiteral("Gate"));
        }
    }

    // The factory tree lists every valid factory FX slot, in slot order per category,
    // under the name of its FX record.
    void factoryPresetsKeepSlotOrder()
    {
        cFactoryLibraryFxModel tree(nullptr);
        tree.Rebuild();
        int listed = 0;
        for (int c = 0; c < cLibraryFxModel::kCategoryCount; ++c) {
            const QList<int> values = Values(tree.CategoryModel(c));
            QVERIFY(std::is_sorted(values.begin(), values.end()));
            listed += int(values.size());
            for (int slot : values) {
                const sNVFXUnit& fx = mHub->store->FactoryFxLibrary(std::size_t(slot))->Library().payload.fx;
                // Each listed slot is checked against its own record: the category of its fxType
                // must be the one it was found in.
                QCOMPARE(cFXRecipient::FXCategoryFromProgType(fx.fxType), c);
            }
        }
        int valid = 0;
        for (std::size_t i = 0; i < cLibraryManagerRecipient::kFactoryFxLibraries; ++i)
            valid += mHub->store->FactoryFxLibrary(i)->IsValid() ? 1 : 0;
        // Together with the check per item, equal totals show that no valid slot was left out.
        QCOMPARE(listed, valid);
        // With no valid factory slot the checks above would pass without testing anything.
        QVERIFY(valid > 0);
        const iQtMenuItemInterface* first = tree.CategoryModel(0)->itemAt(0);
        QVERIFY(first);
        const UBYTE* name = mHub->store->FactoryFxLibrary(std::size_t(first->value()))->Library().payload.fx.presetName;
        // strnlen() stops after 19 bytes, so a name without a closing zero is not read past that
        // point.
        QCOMPARE(first->buttonText(), QString::fromUtf8(reinterpret_cast<const char*>(name),
                                          qsizetype(strnlen(reinterpret_cast<const char*>(name), 19))));
    }

    void aRebuildEmptiesACategoryThatLostItsPresets()
    {
        // Type 2 goes to category 0 and type 6 to category 1, so one can lose its preset while the
        // other keeps its own.
        mHub->FillUser(0, LIB_FX, "Hall", 2);
        mHub->FillUser(1, LIB_FX, "Echo", 6);
        cUserLibraryFxModel tree(nullptr);
        tree.Rebuild();
        QCOMPARE(tree.CategoryModel(0)->items()->count(), 1);
        {
            cBrioSystemLocker lock;
            mHub->store->UserLibrary(0)->SetValid(false);
        }
        tree.Rebuild();
        QCOMPARE(tree.CategoryModel(0)->items()->count(), 0);
        QCOMPARE(Texts(tree.CategoryModel(1)), QStringList {"Echo"});
        // The top level still has its ten items after two rebuilds; they are not added a second
        // time.
        QCOMPARE(tree.model()->items()->count(), 10);
    }
};

QTEST_GUILESS_MAIN(tst_LibraryFxModel)
#include "tst_libraryfxmodel.moc"
