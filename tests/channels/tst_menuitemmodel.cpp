/*
 * Tests the menu model: a list of entries plus a current index that the menu keeps itself. The
 * tests fill a menu, select a row, then insert, remove, clear or look up entries, and check the
 * list, the index and the number of signals together. Much of it pins down how the index reacts,
 * since it moves with insertItem() and removeItem() but not with insertSorted() or a clear.
 * Ownership is checked as well: the list deletes only entries it is the parent of, and does so
 * later, through the event loop.
 */
#include "channels/menus/MenuItem.h"
#include "channels/menus/MenuItemCompare.h"
#include "channels/menus/MenuModel.h"
#include "support/LogCapture.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

class tst_MenuItemModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newMenuHasNoSelection();
    void itemsShowTheEntryPropertiesAsRoles();
    void setCurrentIndexSignalsOnlyOnChange();
    void currentMenuItemOutOfRange();
    void insertItemMovesTheCurrentIndex_data();
    void insertItemMovesTheCurrentIndex();
    void removeItemMovesTheCurrentIndex_data();
    void removeItemMovesTheCurrentIndex();
    void removeItemIgnoresEntriesNotListed();
    void lookupsFindTheFirstEntry();
    void lookupsMiss();
    void appendItemAdoptsOrphans();
    void appendItemsIsOneInsertion();
    void sharedEntrySurvivesClearingTheOtherMenu();
    void insertSortedUsesNaturalOrder_data();
    void insertSortedUsesNaturalOrder();
    void addNumberedItems();
    void rowSettersIgnoreRowsOutside();
    void constructorsFillInOrder();
};

namespace {

// A menu of n entries "0".."n-1" with values 0..n-1 and sub-texts "s0".."s(n-1)".
void fill(cMenuItemInterfaceModel& menu, int n)
{
    // Each value equals its row, so an expected value in the tests can be read as a row number.
    for (int i = 0; i < n; ++i)
        menu.addMenuItem(QString::number(i), QStringLiteral("s%1").arg(i), 0, i);
}

// Gives the button texts in row order, so one comparison covers both content and order.
QStringList textsOf(const cMenuItemInterfaceModel& menu)
{
    QStringList texts;
    for (iQtMenuItemInterface* item : menu.items()->toList())
        texts.append(item->buttonText());
    return texts;
}

} // namespace

void tst_MenuItemModel::newMenuHasNoSelection()
{
    cMenuModel menu("UnitNameModel", nullptr);
    QCOMPARE(menu.modelName(), QStringLiteral("UnitNameModel"));
    QCOMPARE(menu.currentIndex(), -1);
    QCOMPARE(menu.itemAtCurrentIndex(), nullptr);
    QCOMPARE(menu.CurrentMenuItem(), nullptr);
    // With nothing selected the value is 0, the same as for an entry whose value is 0. Callers
    // that need to tell them apart have to look at the index or the entry.
    QCOMPARE(menu.CurrentMenuItemValue(), 0);
    QCOMPARE(menu.items()->count(), 0);
    // The list is a child of the menu and goes with it.
    QCOMPARE(menu.items()->parent(), &menu);
}

void tst_MenuItemModel::itemsShowTheEntryPropertiesAsRoles()
{
    cMenuModel menu("m", nullptr);
    // Role numbers start at Qt::UserRole, 256, with the object itself and its name, followed by
    // the entry's properties.
    const QHash<int, QByteArray> expected {{256, "qtObject"}, {257, "objectName"}, {258, "imageSource"},
        {259, "selectedImageSource"}, {260, "buttonText"}, {261, "subtext"}, {262, "type"}, {263, "value"},
        {264, "enabled"}, {265, "childObject"}};
    QCOMPARE(menu.items()->roleNames(), expected);

    // Attached while the list is still empty, so the tester also checks the insertion signals.
    QAbstractItemModelTester tester(menu.items(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    cMenuItem* item = menu.addMenuItem("Mute", "A", 2, 7);
    QCOMPARE(menu.items()->data(menu.items()->index(0), 260).toString(), QStringLiteral("Mute"));
    QSignalSpy changed(menu.items(), &QAbstractItemModel::dataChanged);
    item->setValue(8);
    QCOMPARE(changed.size(), 1);
    // The third signal argument is the list of changed roles. Only 263, the value role, may
    // appear, so views don't refresh the other properties.
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int> {263});
}

void tst_MenuItemModel::setCurrentIndexSignalsOnlyOnChange()
{
    cMenuModel menu("m", nullptr);
    fill(menu, 3);
    QSignalSpy spy(&menu, &cMenuItemInterfaceModel::currentIndexChanged);
    // The return value tells whether the index changed: true for the move from -1 to 1, false when
    // 1 is set again.
    QVERIFY(menu.setCurrentIndex(1));
    QVERIFY(!menu.setCurrentIndex(1));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(menu.itemAtCurrentIndex(), menu.items()->at(1));
    QCOMPARE(menu.CurrentMenuItemValue(), 1);

    // The property writes without a range test; readers get null for a stale row.
    QVERIFY(menu.setProperty("currentIndex", 7));
    QCOMPARE(menu.currentIndex(), 7);
    QCOMPARE(menu.itemAtCurrentIndex(), nullptr);
    // The write through the property signals like the setter, even for row 7 of a three-row menu.
    QCOMPARE(spy.size(), 2);
}

void tst_MenuItemModel::currentMenuItemOutOfRange()
{
    // Has to exist before the calls whose log lines are counted.
    LogCapture cap;
    cMenuModel menu("UserNameModel", nullptr);
    // The menu is empty, yet index 3 is accepted and kept. Once three entries are added, the valid
    // rows are 0 to 2 and the same index is out of range.
    menu.setCurrentIndex(3);
    QCOMPARE(menu.CurrentMenuItem(), nullptr); // empty list: no complaint
    QCOMPARE(cap.count(), 0);
    fill(menu, 3);
    // This reader returns null without a log line, while CurrentMenuItem() below returns null and
    // logs. Use this one where a stale index is expected.
    QCOMPARE(menu.itemAtCurrentIndex(), nullptr);
    QCOMPARE(cap.count(), 0);
    QCOMPARE(menu.CurrentMenuItem(), nullptr);
    QCOMPARE(cap.lines(), QStringList {"UserNameModel mCurrentIndex out of range (3)"});
    menu.activateCurrent(); // nothing to activate, logs again
    QCOMPARE(cap.count(), 2);
}

void tst_MenuItemModel::insertItemMovesTheCurrentIndex_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");
    // An insertion at or before the current row pushes the selected entry down, so the index goes
    // up by one: current 2, insertion at 2, gives 3. A later position leaves it alone.
    QTest::newRow("at the current row") << 2 << 2 << 3;
    QTest::newRow("after the current row") << 1 << 2 << 1;
    QTest::newRow("before the current row") << 4 << 0 << 5;
    // Position 5 equals the number of entries and is still valid: it appends.
    QTest::newRow("at the end") << 4 << 5 << 4;
    // An index of -1 lies before all rows but must not be moved, or an insertion would select
    // something.
    QTest::newRow("no selection") << -1 << 0 << -1;
}

void tst_MenuItemModel::insertItemMovesTheCurrentIndex()
{
    QFETCH(int, current);
    QFETCH(int, position);
    QFETCH(int, expected);
    cMenuModel menu("m", nullptr);
    fill(menu, 5);
    menu.setCurrentIndex(current);
    QSignalSpy spy(&menu, &cMenuItemInterfaceModel::currentIndexChanged);

    menu.insertItem(position, new cMenuItem("new", 99, nullptr));

    QCOMPARE(menu.items()->count(), 6);
    QCOMPARE(menu.items()->at(position)->value(), 99);
    QCOMPARE(menu.currentIndex(), expected);
    // One signal when the index moved and none when it stayed.
    QCOMPARE(spy.size(), expected != current ? 1 : 0);

    // Nothing to insert leaves everything as it is.
    menu.insertItem(position, nullptr);
    // Position 7 is beyond the 6 entries and -1 is before the first, so both are refused. The list
    // is given as parent here, so the refused entries are still deleted with it.
    menu.insertItem(7, new cMenuItem("far", 1, menu.items()));
    menu.insertItem(-1, new cMenuItem("before", 1, menu.items()));
    QCOMPARE(menu.items()->count(), 6);
    QCOMPARE(menu.currentIndex(), expected);
}

void tst_MenuItemModel::removeItemMovesTheCurrentIndex_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expected");
    // In all these rows the new index follows from the removed row: it is that row if the current
    // index was beyond it, otherwise the row before. Removing row 3 gives 3 for current 4 or 5,
    // and 2 for current 1 or 3. Removing the only row gives 0 - 1 = -1.
    QTest::newRow("only entry") << 1 << 0 << 0 << -1;
    QTest::newRow("row 0 of a longer list") << 5 << 3 << 0 << 0;
    QTest::newRow("row 3, current 1") << 5 << 1 << 3 << 2;
    // Current 5 is one past the last of five rows, which setCurrentIndex() accepts.
    QTest::newRow("row 3, current 5") << 5 << 5 << 3 << 3;
    QTest::newRow("row 3, current 3") << 5 << 3 << 3 << 2;
    QTest::newRow("row 3, current 4") << 5 << 4 << 3 << 3;
    // Removing an entry can also create a selection: with index -1 and row 2 removed, row 1
    // becomes current.
    QTest::newRow("row 2, no selection") << 5 << -1 << 2 << 1;
}

void tst_MenuItemModel::removeItemMovesTheCurrentIndex()
{
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(int, row);
    QFETCH(int, expected);
    cMenuModel menu("m", nullptr);
    fill(menu, count);
    menu.setCurrentIndex(current);
    QSignalSpy spy(&menu, &cMenuItemInterfaceModel::currentIndexChanged);
    // A guarded pointer, because the entry is deleted during the test and the last check has to
    // notice it.
    QPointer<iQtMenuItemInterface> removed = menu.items()->at(row);
    // Starts at a count no list can have, so it would show if the slot below never ran.
    int countAtIndexChange = -1;
    // Runs directly while the signal is being sent, so it sees the list as any other receiver
    // would at that moment.
    connect(&menu, &cMenuItemInterfaceModel::currentIndexChanged, this,
        [&] { countAtIndexChange = menu.items()->count(); });

    menu.removeItem(removed);

    QCOMPARE(menu.currentIndex(), expected);
    QCOMPARE(spy.size(), expected != current ? 1 : 0);
    if (expected != current)
        QCOMPARE(countAtIndexChange, count); // the index moves before the row goes
    QCOMPARE(menu.items()->count(), count - 1);
    // The removed entry is still alive here, because its deletion is only queued. The test has no
    // running event loop, so the queue is flushed by hand below.
    QVERIFY(!menu.items()->contains(removed));
    // The menu created the entry, so the list deletes it later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(removed.isNull());
}

void tst_MenuItemModel::removeItemIgnoresEntriesNotListed()
{
    cMenuModel menu("m", nullptr);
    fill(menu, 3);
    menu.setCurrentIndex(1);
    // Has value 1 like one of the listed entries, so the removal must go by the object and not by
    // its value.
    cMenuItem stranger("x", 1, nullptr);
    QSignalSpy spy(&menu, &cMenuItemInterfaceModel::currentIndexChanged);
    menu.removeItem(&stranger);
    menu.removeItem(nullptr);
    QCOMPARE(menu.items()->count(), 3);
    QCOMPARE(menu.currentIndex(), 1);
    // The index would have moved if either call had been treated as a removal.
    QCOMPARE(spy.size(), 0);
}

void tst_MenuItemModel::lookupsFindTheFirstEntry()
{
    cMenuModel menu("m", nullptr);
    // Three entries share value 20 and two share sub-text "y", so the lookups have to choose, and
    // the lowest row wins.
    menu.addMenuItem("A", "x", 1, 10);
    menu.addMenuItem("B", "y", 2, 20);
    menu.addMenuItem("C", "y", 2, 20);
    menu.addMenuItem("D", "z", 1, 20);
    QCOMPARE(menu.indexForValue(20), 1);
    QCOMPARE(menu.itemForValue(20), menu.items()->at(1));
    QCOMPARE(menu.indexForType(1), 0);
    // Both conditions must hold for the same entry. Rows 1 and 2 have value 20 but type 2, so row
    // 3 is the answer.
    QCOMPARE(menu.indexForValueAndType(20, 1), 3);
    QCOMPARE(menu.indexForSubtext("y"), 1);
    QCOMPARE(menu.indexForButtonText("C"), 2);
    QCOMPARE(menu.itemAt(3)->buttonText(), QStringLiteral("D"));
}

void tst_MenuItemModel::lookupsMiss()
{
    cMenuModel menu("m", nullptr);
    // A lookup in an empty menu is allowed and gives -1, or null for the entry.
    QCOMPARE(menu.indexForValue(0), -1);
    QCOMPARE(menu.itemForValue(0), nullptr);
    menu.addMenuItem("Mute", "A", 2, 7);
    QCOMPARE(menu.indexForValue(8), -1);
    QCOMPARE(menu.itemForValue(8), nullptr);
    QCOMPARE(menu.indexForType(3), -1);
    // Value 7 is present but not with type 3, so a match on one half is not enough.
    QCOMPARE(menu.indexForValueAndType(7, 3), -1);
    QCOMPARE(menu.indexForSubtext("a"), -1); // exact, case-sensitive
    QCOMPARE(menu.indexForSubtext(""), -1);
    QCOMPARE(menu.indexForButtonText("mute"), -1);
    // One row past the end and row -1 both give null instead of failing.
    QCOMPARE(menu.itemAt(1), nullptr);
    QCOMPARE(menu.itemAt(-1), nullptr);
}

void tst_MenuItemModel::appendItemAdoptsOrphans()
{
    LogCapture cap;
    QObject owner;
    cMenuModel menu("m", nullptr);
    QSignalSpy counted(menu.items(), &QQmlObjectListModelBase::countChanged);
    auto* orphan = new cMenuItem("orphan", 1, nullptr);
    auto* owned = new cMenuItem("owned", 2, &owner);
    // The entry is returned as passed in, so callers can append and keep the pointer in one
    // statement.
    QCOMPARE(menu.appendItem(orphan), orphan);
    QCOMPARE(menu.appendItem(owned), owned);
    QCOMPARE(menu.appendItem(nullptr), nullptr);
    // An entry without a parent becomes a child of the list. One that already has a parent keeps
    // it, so the list must not delete it.
    QCOMPARE(orphan->parent(), menu.items());
    QCOMPARE(owned->parent(), &owner);
    QCOMPARE(menu.items()->count(), 2);
    // Appending null returned null and added nothing, so only two count changes are seen.
    QCOMPARE(counted.size(), 2);
}

void tst_MenuItemModel::appendItemsIsOneInsertion()
{
    cMenuModel menu("m", nullptr);
    fill(menu, 2);
    QSignalSpy inserted(menu.items(), &QAbstractItemModel::rowsInserted);
    QSignalSpy counted(menu.items(), &QQmlObjectListModelBase::countChanged);
    // An empty batch must not announce an insertion.
    menu.appendItems({});
    QCOMPARE(inserted.size(), 0);
    menu.appendItems({new cMenuItem("a", 1, menu.items()), new cMenuItem("b", 2, menu.items()),
        new cMenuItem("c", 3, menu.items())});
    QCOMPARE(inserted.size(), 1);
    // The signal carries the parent index, first row and last row. Three entries behind the two
    // existing ones take rows 2 to 4, announced together so that views update once.
    QCOMPARE(inserted.at(0).at(1).toInt(), 2);
    QCOMPARE(inserted.at(0).at(2).toInt(), 4);
    QCOMPARE(counted.size(), 1);
    QCOMPARE(textsOf(menu), QStringList({"0", "1", "a", "b", "c"}));
}

void tst_MenuItemModel::sharedEntrySurvivesClearingTheOtherMenu()
{
    cMenuModel creator("creator", nullptr);
    cMenuModel viewer("viewer", nullptr);
    // The menu that creates an entry becomes its owner through its list. The viewer only lists
    // this one, while "own" belongs to the viewer.
    QPointer<cMenuItem> shared = creator.addMenuItem("shared", 1, 1);
    QPointer<cMenuItem> own = viewer.addMenuItem("own", 2, 2);
    viewer.appendItem(shared);
    viewer.setCurrentIndex(1);

    // Clearing queues the deletion of the viewer's own entries only. After the flush below the
    // shared entry has to be alive and still be row 0 of its creator.
    viewer.items()->clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!shared.isNull());
    QVERIFY(own.isNull());
    QCOMPARE(viewer.items()->count(), 0);
    QCOMPARE(viewer.currentIndex(), 1); // clearing leaves the index for the filler
    QCOMPARE(creator.items()->at(0), shared.data());
}

void tst_MenuItemModel::insertSortedUsesNaturalOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    // Numbers inside the text compare by value, so 10 comes after 3. A plain character comparison
    // would put "Scene 10" before "Scene 2".
    QTest::newRow("Scene 10 after Scene 3") << "Scene 10" << 3;
    // The texts differ only in case, and the lower-case one is placed ahead of its twin at row 1.
    QTest::newRow("scene 2 before Scene 2") << "scene 2" << 1;
    QTest::newRow("Scene 0 first") << "Scene 0" << 0;
}

void tst_MenuItemModel::insertSortedUsesNaturalOrder()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    cMenuModel menu("m", nullptr);
    menu.addMenuItem("Scene 1", 0, 1);
    menu.addMenuItem("Scene 2", 0, 2);
    menu.addMenuItem("Scene 3", 0, 3);
    menu.setCurrentIndex(2);
    QSignalSpy spy(&menu, &cMenuItemInterfaceModel::currentIndexChanged);

    auto* item = new cMenuItem(text, 9, menu.items());
    menu.insertSorted(item, &cMenuItemCompare::lessThan);
    // Null is ignored, which is why the count below is 4.
    menu.insertSorted(nullptr, &cMenuItemCompare::lessThan);

    QCOMPARE(menu.items()->count(), 4);
    QCOMPARE(menu.items()->at(row), item);
    // Unlike insertItem(), a sorted insertion leaves the index alone even when it lands before the
    // current row. After "Scene 0" goes in at row 0, index 2 names "Scene 2" and no longer "Scene
    // 3", so callers that fill a menu this way have to set the selection afterwards.
    QCOMPARE(menu.currentIndex(), 2);
    QCOMPARE(spy.size(), 0);
}

void tst_MenuItemModel::addNumberedItems()
{
    cMenuModel menu("m", nullptr);
    // The arguments are the first number and the count, so 5 and 3 give 5, 6 and 7, each used as
    // both text and value. A count of 0 adds nothing.
    menu.addNumberedItems(5, 3);
    menu.addNumberedItems(1, 0);
    QCOMPARE(textsOf(menu), QStringList({"5", "6", "7"}));
    QCOMPARE(menu.items()->at(2)->value(), 7);
    QCOMPARE(menu.items()->at(2)->subtext(), QString());
    QCOMPARE(menu.items()->at(2)->parent(), menu.items());
}

void tst_MenuItemModel::rowSettersIgnoreRowsOutside()
{
    cMenuModel menu("m", nullptr);
    fill(menu, 2);
    // Sets both rows to 4. The next call then changes row 1 only, which the different types below
    // confirm.
    menu.setTypeOfAll(4);
    // The new value comes first and the row second, in this and the other two row setters.
    menu.setTypeAt(6, 1);
    menu.setSubtextAt("new", 0);
    menu.setEnabledAt(false, 1);
    // With two rows, row 2 is one past the end. These three calls must change nothing.
    menu.setTypeAt(9, 2);
    menu.setSubtextAt("x", -1);
    menu.setEnabledAt(false, 2);
    QCOMPARE(menu.items()->at(0)->type(), 4);
    QCOMPARE(menu.items()->at(1)->type(), 6);
    QCOMPARE(menu.items()->at(0)->subtext(), QStringLiteral("new"));
    QVERIFY(menu.items()->at(0)->enabled());
    QVERIFY(!menu.items()->at(1)->enabled());
    // Finishing the fill neither adds nor drops entries.
    menu.finishPopulate();
    QCOMPARE(menu.items()->count(), 2);
}

void tst_MenuItemModel::constructorsFillInOrder()
{
    // Each item is text, type, value. The list owns the entries made from it, and no row is
    // selected afterwards.
    cMenuModel plain("plain", {{"Off", 0, 0}, {"On", 1, 1}}, nullptr);
    QCOMPARE(textsOf(plain), QStringList({"Off", "On"}));
    QCOMPARE(plain.items()->at(1)->value(), 1);
    QCOMPARE(plain.items()->at(1)->itemKind(), int(MENU_ITEM_KIND_MENU_ITEM));
    QCOMPARE(plain.items()->at(1)->parent(), plain.items());
    QCOMPARE(plain.currentIndex(), -1);

    // The list type is spelled out to select the constructor with sub-texts, where an item is
    // text, sub-text, type, value.
    cMenuModel withSubtext("sub", QList<cMenuModel::sSubtextItem> {{"Pre", "EQ", 2, 5}}, nullptr);
    QCOMPARE(withSubtext.items()->at(0)->subtext(), QStringLiteral("EQ"));
    QCOMPARE(withSubtext.items()->at(0)->type(), 2);
    QCOMPARE(withSubtext.currentIndex(), -1);
}

QTEST_GUILESS_MAIN(tst_MenuItemModel)
#include "tst_menuitemmodel.moc"
