/*
 * Tests a list model that exposes the Qt properties of its items as roles, so that QML delegates
 * can read them by name. Most tests use a small item class with change signals; the last ones use
 * the program's own drivers, some with a simulated console. The checks cover role numbers, row and
 * count signals, who deletes an item, and how a property change becomes dataChanged. Where an
 * owner object holds the items it is declared before the model, so the model is destroyed first,
 * while its items still exist.
 */
#include "models/QQmlObjectListModel.h"
#include "support/LogCapture.h"

#include "MirrorTestSystem.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "drivers/values/ControlDrivers.h"
#include "drivers/DummyParent.h"
#include "drivers/meters/MeteringDriver.h"
#include "drivers/values/ParamDriver.h"
#include "mirror/mixing/MixerRecipient.h"
#include "mirror/scenes/SceneManagerRecipient.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Both setters return early on an equal value, so one real change gives one signal and the tests
// can count dataChanged exactly. The order of the properties fixes their roles: objectName,
// inherited from QObject, has 257, then name 258, level 259 and fixed 260. A property added in
// between would shift the numbers used below.
class cTestItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(int fixed READ fixed CONSTANT)

public:
    explicit cTestItem(const QString& name = QString(), QObject* parent = nullptr)
        : QObject(parent)
        , mName(name)
    {}

    QString name() const { return mName; }
    void setName(const QString& name)
    {
        if (mName == name)
            return;
        mName = name;
        Q_EMIT nameChanged();
    }
    int level() const { return mLevel; }
    void setLevel(int level)
    {
        if (mLevel == level)
            return;
        mLevel = level;
        Q_EMIT levelChanged();
    }
    int fixed() const { return 7; }

Q_SIGNALS:
    void nameChanged();
    void levelChanged();

private:
    QString mName;
    int mLevel = 0;
};

// An item type with a property that may not become a role.
class cReservedItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int model READ model CONSTANT)
    Q_PROPERTY(int gain READ gain CONSTANT)

public:
    int model() const { return 1; }
    int gain() const { return 2; }
};

using tModel = QQmlObjectListModel<cTestItem>;

namespace {

// A bulk append can put null entries into the list, so they are shown as a marker instead of being
// dereferenced.
QStringList namesOf(const tModel& model)
{
    QStringList names;
    for (cTestItem* item : model.toList())
        names.append(item ? item->name() : QStringLiteral("<null>"));
    return names;
}

// x, y, z, ... parented to owner (so the model never deletes them).
QList<cTestItem*> makeItems(QObject* owner, const QStringList& names)
{
    QList<cTestItem*> items;
    for (const QString& name : names)
        items.append(new cTestItem(name, owner));
    return items;
}

// Every model of these tests is watched by Qt's model checker for its whole life.
struct sCheckedModel
{
    explicit sCheckedModel(QAbstractItemModel* model)
        : tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {}
    // Refers to the model without owning it. Declare it after the model, so that it is destroyed
    // first.
    QAbstractItemModelTester tester;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data is not
// a test itself but fills the table for the test of the same name. The class has no fields, so no
// state passes from one test to the next.
class tst_QQmlObjectListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rolesFollowTheItemProperties();
    void displayRoleReadsItsProperty();
    void reservedPropertyNamesAreSkipped();
    void singleAndBulkChangesNotifyOnce();
    void countChangesAfterTheRowNotification();
    void operationsThatDoNothing_data();
    void operationsThatDoNothing();
    void move_data();
    void move();
    void queriesFindFirstAndLastOccurrence();
    void dataAndSetData();
    void propertyChangeBecomesDataChanged();
    void adoptsAndDeletesOnlyItsOwnItems();
    void itemListedTwiceSurvivesRemovalOfOneRow();
    void uidIndexFollowsTheProperty();
    void toVarArrayHoldsTypedPointers();
    void deleteAllNotifiesBeforeDeleting();
    void bulkAppendOfThreeToTwoAndClearOfThree();
    void roleTablesOfTheProgramsItemTypes_data();
    void roleTablesOfTheProgramsItemTypes();
    void paramDriverModelWithDisplayRole();
    void qmlDelegateReadsTheRoles();
};

void tst_QQmlObjectListModel::rolesFollowTheItemProperties()
{
    tModel model;
    sCheckedModel checked(&model);
    const QHash<int, QByteArray> expected {
        {256, "qtObject"}, {257, "objectName"}, {258, "name"}, {259, "level"}, {260, "fixed"}};
    // Compares the whole table, so an unexpected extra role would fail as well.
    QCOMPARE(model.roleNames(), expected);
    QCOMPARE(model.roleForName("qtObject"), 256);
    QCOMPARE(model.roleForName("level"), 259);
    // Role 0 exists only in a model that was given a display property. Unknown names give -1 too.
    QCOMPARE(model.roleForName("display"), -1);
    QCOMPARE(model.roleForName("nothing"), -1);
}

void tst_QQmlObjectListModel::displayRoleReadsItsProperty()
{
    QObject owner;
    // The second argument names the property that the display role returns.
    tModel model(nullptr, "name");
    sCheckedModel checked(&model);
    QCOMPARE(model.roleNames().value(0), QByteArray("display"));
    QCOMPARE(model.roleForName("display"), 0);
    auto* item = new cTestItem("Kick", &owner);
    model.append(item);
    QCOMPARE(model.data(model.index(0), 0).toString(), QStringLiteral("Kick"));

    // A change of the display property reports both roles.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    item->setName("Snare");
    QCOMPARE(changed.size(), 1);
    // The comparison depends on the order: the property's own role comes first, then the display
    // role.
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), (QList<int> {258, 0}));
}

void tst_QQmlObjectListModel::reservedPropertyNamesAreSkipped()
{
    // Created before the model, so that a warning logged during construction is caught.
    LogCapture cap;
    // QML delegates reach the roles through an object called model, so a role of that name would
    // clash with it.
    QQmlObjectListModel<cReservedItem> model;
    sCheckedModel checked(&model);
    // "model" keeps its number: the next property is still 257 + its index.
    QVERIFY(!model.roleNames().contains(258));
    // objectName has index 0, model 1 and gain 2, so gain gets 257 + 2 = 259 and 258 stays unused.
    QCOMPARE(model.roleNames().value(259), QByteArray("gain"));
    QCOMPARE(model.roleForName("model"), -1);
    QCOMPARE(cap.count(), 1);
    QCOMPARE(cap.lines().at(0),
        QStringLiteral("Can't have \"model\" as a role name in QQmlObjectListModel< \"cReservedItem\" >"));
}

void tst_QQmlObjectListModel::singleAndBulkChangesNotifyOnce()
{
    QObject owner;
    tModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy counted(&model, &QQmlObjectListModelBase::countChanged);
    const QList<cTestItem*> items = makeItems(&owner, {"a", "b", "c", "d", "e", "f"});
    // Arguments 1 and 2 of rowsInserted and rowsRemoved are the first and last row; argument 0 is
    // the parent index.
    auto rows
        = [](const QSignalSpy& spy, int i) { return qMakePair(spy.at(i).at(1).toInt(), spy.at(i).at(2).toInt()); };

    // b goes in front of a and c between them, giving b, c, a. The three items of the bulk append
    // then arrive as one signal for rows 3 to 5.
    model.append(items[0]);
    model.prepend(items[1]);
    model.insert(1, items[2]);
    QCOMPARE(namesOf(model), QStringList({"b", "c", "a"}));
    model.append(QList<cTestItem*> {items[3], items[4], items[5]});
    QCOMPARE(namesOf(model), QStringList({"b", "c", "a", "d", "e", "f"}));
    QCOMPARE(inserted.size(), 4);
    QCOMPARE(rows(inserted, 0), qMakePair(0, 0));
    QCOMPARE(rows(inserted, 1), qMakePair(0, 0));
    QCOMPARE(rows(inserted, 2), qMakePair(1, 1));
    QCOMPARE(rows(inserted, 3), qMakePair(3, 5));
    QCOMPARE(counted.size(), 4);
    QCOMPARE(model.count(), 6);

    model.remove(2);
    // This item is e. With a gone the list is b, c, d, e, f, so row 3 is reported.
    model.remove(items[4]);
    QCOMPARE(namesOf(model), QStringList({"b", "c", "d", "f"}));
    model.clear();
    QCOMPARE(removed.size(), 3);
    QCOMPARE(rows(removed, 0), qMakePair(2, 2));
    QCOMPARE(rows(removed, 1), qMakePair(3, 3));
    QCOMPARE(rows(removed, 2), qMakePair(0, 3));
    // Four insertions and three removals: clearing four rows counts as one change.
    QCOMPARE(counted.size(), 7);
    QCOMPARE(model.size(), 0);
    QVERIFY(model.isEmpty());
}

void tst_QQmlObjectListModel::countChangesAfterTheRowNotification()
{
    QObject owner;
    tModel model;
    sCheckedModel checked(&model);
    int rowCountSeen = -1;
    int countSeen = -1;
    // While rowsInserted is delivered, rowCount() already includes the new row but count() still
    // returns the old value. A slot on this signal that needs the current size must use
    // rowCount().
    connect(&model, &QAbstractItemModel::rowsInserted, this, [&] {
        rowCountSeen = model.rowCount();
        countSeen = model.count();
    });
    model.append(new cTestItem("a", &owner));
    QCOMPARE(rowCountSeen, 1);
    QCOMPARE(countSeen, 0);
    QCOMPARE(model.count(), 1);
}

namespace {
// Selects the call made in operationsThatDoNothing(). The rows pass it as an int because the data
// column holds an int.
enum eNoOp {
    NOOP_APPEND_NULL,
    NOOP_APPEND_FOREIGN,
    NOOP_INSERT_FOREIGN,
    NOOP_INSERT_PAST_END,
    NOOP_INSERT_NEGATIVE,
    NOOP_BULK_EMPTY,
    NOOP_REMOVE_AT_COUNT,
    NOOP_REMOVE_NEGATIVE,
    NOOP_REMOVE_FOREIGN,
    NOOP_REMOVE_ABSENT,
    NOOP_MOVE_ONTO_ITSELF,
    NOOP_MOVE_BEFORE_NEXT,
    NOOP_MOVE_OUT_OF_RANGE,
    NOOP_CLEAR_EMPTY,
};
} // namespace

// The limits differ by operation. With 5 items, row 5 is a valid place to insert, so past the end
// is 6, while remove(5) is already outside. Moving 1 to 2 changes nothing because the target is
// the row to put the item in front of, and row 1 already stands in front of row 2.
void tst_QQmlObjectListModel::operationsThatDoNothing_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("initialCount");
    QTest::newRow("append null") << int(NOOP_APPEND_NULL) << 5;
    QTest::newRow("append other class") << int(NOOP_APPEND_FOREIGN) << 5;
    QTest::newRow("insert other class") << int(NOOP_INSERT_FOREIGN) << 5;
    QTest::newRow("insert past end") << int(NOOP_INSERT_PAST_END) << 5;
    QTest::newRow("insert at -1") << int(NOOP_INSERT_NEGATIVE) << 5;
    QTest::newRow("bulk append empty") << int(NOOP_BULK_EMPTY) << 2;
    QTest::newRow("remove at count") << int(NOOP_REMOVE_AT_COUNT) << 5;
    QTest::newRow("remove at -1") << int(NOOP_REMOVE_NEGATIVE) << 5;
    QTest::newRow("remove other class") << int(NOOP_REMOVE_FOREIGN) << 5;
    QTest::newRow("remove absent item") << int(NOOP_REMOVE_ABSENT) << 5;
    QTest::newRow("move 1 to 1") << int(NOOP_MOVE_ONTO_ITSELF) << 3;
    QTest::newRow("move 1 to 2") << int(NOOP_MOVE_BEFORE_NEXT) << 3;
    QTest::newRow("move past end") << int(NOOP_MOVE_OUT_OF_RANGE) << 3;
    QTest::newRow("clear empty") << int(NOOP_CLEAR_EMPTY) << 0;
}

void tst_QQmlObjectListModel::operationsThatDoNothing()
{
    QFETCH(int, operation);
    QFETCH(int, initialCount);
    QObject owner;
    QObject foreign;
    // It has no parent and lives on the stack, so it must not be appended here: the model would
    // adopt it and later delete it.
    cTestItem absent;
    tModel model;
    QStringList names;
    for (int i = 0; i < initialCount; ++i)
        names.append(QString::number(i));
    // Filled before the spies are attached, so the signals of the setup are not counted.
    model.append(makeItems(&owner, names));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The spies watch the signals sent before a change, so an operation that begins and then gives
    // up is caught as well.
    QSignalSpy inserting(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy removing(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy moving(&model, &QAbstractItemModel::rowsAboutToBeMoved);
    QSignalSpy counted(&model, &QQmlObjectListModelBase::countChanged);

    switch (operation) {
    // The cast gives the null a pointer type, so that the overload for a single item is called.
    case NOOP_APPEND_NULL: model.append(static_cast<QObject*>(nullptr)); break;
    case NOOP_APPEND_FOREIGN: model.append(&foreign); break;
    case NOOP_INSERT_FOREIGN: model.insert(0, &foreign); break;
    // The refused item still belongs to owner, which deletes it.
    case NOOP_INSERT_PAST_END: model.insert(initialCount + 1, new cTestItem("x", &owner)); break;
    case NOOP_INSERT_NEGATIVE: model.insert(-1, new cTestItem("x", &owner)); break;
    case NOOP_BULK_EMPTY: model.append(QList<cTestItem*>()); break;
    case NOOP_REMOVE_AT_COUNT: model.remove(initialCount); break;
    case NOOP_REMOVE_NEGATIVE: model.remove(-1); break;
    case NOOP_REMOVE_FOREIGN: model.remove(&foreign); break;
    case NOOP_REMOVE_ABSENT: model.remove(&absent); break;
    case NOOP_MOVE_ONTO_ITSELF: model.move(1, 1); break;
    case NOOP_MOVE_BEFORE_NEXT: model.move(1, 2); break;
    // A target equal to the count is valid and means the end of the list; one more is out of
    // range.
    case NOOP_MOVE_OUT_OF_RANGE: model.move(0, initialCount + 1); break;
    case NOOP_CLEAR_EMPTY: model.clear(); break;
    }

    QCOMPARE(inserting.size(), 0);
    QCOMPARE(removing.size(), 0);
    QCOMPARE(moving.size(), 0);
    QCOMPARE(counted.size(), 0);
    QCOMPARE(namesOf(model), names);
    QCOMPARE(model.count(), initialCount);
}

void tst_QQmlObjectListModel::move_data()
{
    // The target counts rows as they are before the move. For 0 to 2, x is put in front of z, the
    // old row 2, and ends up in row 1. For 0 to 3 it goes behind the last row.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("0 to 2") << 0 << 2 << QStringList({"y", "x", "z"});
    QTest::newRow("2 to 0") << 2 << 0 << QStringList({"z", "x", "y"});
    QTest::newRow("0 to end") << 0 << 3 << QStringList({"y", "z", "x"});
}

void tst_QQmlObjectListModel::move()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    QObject owner;
    tModel model;
    model.append(makeItems(&owner, {"x", "y", "z"}));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy counted(&model, &QQmlObjectListModelBase::countChanged);

    model.move(from, to);

    QCOMPARE(namesOf(model), order);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.at(0).at(1).toInt(), from);
    // Argument 4 of rowsMoved is the destination as passed to move(), not the final row: for 0 to
    // 2 it is 2 although x lands in row 1.
    QCOMPARE(moved.at(0).at(4).toInt(), to);
    QCOMPARE(counted.size(), 0);
}

void tst_QQmlObjectListModel::queriesFindFirstAndLastOccurrence()
{
    QObject owner;
    QObject foreign;
    tModel model;
    sCheckedModel checked(&model);
    // An empty model gives null here, so callers must check the result.
    QCOMPARE(model.getFirst(), nullptr);
    QCOMPARE(model.getLast(), nullptr);
    const QList<cTestItem*> items = makeItems(&owner, {"a", "b"});
    // Having the same item in rows 0 and 2 makes the forward and the backward search give
    // different results.
    model.append(QList<cTestItem*> {items[0], items[1], items[0]});
    QVERIFY(model.contains(items[0]));
    QCOMPARE(model.indexOf(items[0]), 0);
    QCOMPARE(model.lastIndexOf(items[0]), 2);
    QCOMPARE(model.getFirst(), items[0]);
    QCOMPARE(model.getLast(), items[0]);
    QVERIFY(!model.contains(&foreign));
    QCOMPARE(model.indexOf(&foreign), -1);
    // Five items are asked for from row 1 but only two are left, so the result is cut to those.
    QCOMPARE(model.mid(1, 5), (QList<cTestItem*> {items[1], items[0]}));
}

void tst_QQmlObjectListModel::dataAndSetData()
{
    QObject owner;
    tModel model;
    sCheckedModel checked(&model);
    auto* item = new cTestItem("a", &owner);
    model.append(item);
    // A bulk append keeps null entries, while append() of a single null does nothing. Row 1
    // therefore exists but has no item.
    model.append(QList<cTestItem*> {nullptr});
    const QModelIndex first = model.index(0);

    // Role 256 delivers the item as a plain QObject pointer, unlike toVarArray(), which keeps the
    // item's own type.
    const QVariant object = model.data(first, 256);
    QCOMPARE(object.metaType(), QMetaType::fromType<QObject*>());
    QCOMPARE(object.value<QObject*>(), item);
    QCOMPARE(model.data(first, 260).toInt(), 7);
    QVERIFY(!model.data(first, 0).isValid());
    QVERIFY(!model.data(first, 999).isValid());
    QVERIFY(!model.data(model.index(1), 258).isValid()); // null entry
    QCOMPARE(model.get(1), nullptr);
    // A row past the end gives null just like the null entry in row 1, so the result alone does
    // not tell them apart.
    QCOMPARE(model.get(2), nullptr);
    // The model is a flat list: a row has no rows below it, so a valid parent must give 0.
    QCOMPARE(model.rowCount(first), 0);

    // Writing goes through to the item's property. The object role, an unknown role, a null entry
    // and a constant property are all refused with false.
    QVERIFY(model.setData(first, 5, 259));
    QCOMPARE(item->level(), 5);
    QVERIFY(!model.setData(first, QVariant::fromValue<QObject*>(nullptr), 256));
    QVERIFY(!model.setData(first, 1, 999));
    QVERIFY(!model.setData(model.index(1), 1, 259));
    QVERIFY(!model.setData(first, 1, 260)); // constant property
}

void tst_QQmlObjectListModel::propertyChangeBecomesDataChanged()
{
    QObject owner;
    tModel model;
    sCheckedModel checked(&model);
    const QList<cTestItem*> items = makeItems(&owner, {"a", "b"});
    model.append(items[0]);
    model.append(items[1]);
    model.append(items[1]); // a second attach makes no second connection
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    items[1]->setLevel(3);
    QCOMPARE(changed.size(), 1);
    // The list is a, b, b. The change is reported for row 1, where b is found first, and not for
    // row 2.
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 1);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int> {259});

    model.remove(items[0]);
    // The removed item lives on because owner holds it. Its changes must no longer reach the
    // model, so the count stays at 1.
    items[0]->setLevel(4);
    QCOMPARE(changed.size(), 1);
}

void tst_QQmlObjectListModel::adoptsAndDeletesOnlyItsOwnItems()
{
    LogCapture cap;
    QObject owner;
    tModel model;
    sCheckedModel checked(&model);
    QPointer<cTestItem> adopted = new cTestItem("orphan");
    QPointer<cTestItem> foreignOwned = new cTestItem("owned", &owner);
    // An item without a parent becomes a child of the model, which logs a warning; one that has a
    // parent keeps it. This decides whether the model deletes the item when it is removed.
    model.append(adopted.data());
    model.append(foreignOwned.data());
    QCOMPARE(cap.count("WARNING - QQmlObjectListModel taking ownership!"), 1);
    QCOMPARE(adopted->parent(), &model);
    QCOMPARE(foreignOwned->parent(), &owner);

    model.remove(adopted.data());
    model.clear();
    // The removed item is deleted by a posted event and no event loop runs here, so the test
    // delivers the deferred deletes itself. Without this call the adopted item would still be
    // alive at the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(adopted.isNull());
    QVERIFY(!foreignOwned.isNull());
    QCOMPARE(cap.count("taking ownership"), 1);
}

void tst_QQmlObjectListModel::itemListedTwiceSurvivesRemovalOfOneRow()
{
    tModel model;
    sCheckedModel checked(&model);
    QPointer<cTestItem> item = new cTestItem("twice");
    model.append(item.data());
    model.append(item.data());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // The other row still refers to the item, so this removal may neither delete it nor cut its
    // change signals. That waits until the last row with the item is removed.
    model.remove(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!item.isNull());
    QCOMPARE(model.get(0), item.data());
    item->setLevel(1);
    QCOMPARE(changed.size(), 1);

    model.remove(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(item.isNull());
}

void tst_QQmlObjectListModel::uidIndexFollowsTheProperty()
{
    QObject owner;
    // The third argument names the property whose value get() looks up when it is called with a
    // string.
    tModel model(nullptr, QByteArray(), "name");
    sCheckedModel checked(&model);
    auto* first = new cTestItem("A", &owner);
    model.append(first);
    QCOMPARE(model.get(QStringLiteral("A")), first);

    // The rename has to move the key: the old name must find nothing and the new one must find the
    // item, without the item being added again.
    first->setName("B");
    QCOMPARE(model.get(QStringLiteral("A")), nullptr);
    QCOMPARE(model.get(QStringLiteral("B")), first);

    // Two items may carry the same key. The lookup then returns the one appended later.
    auto* second = new cTestItem("B", &owner);
    model.append(second);
    QCOMPARE(model.get(QStringLiteral("B")), second);

    model.remove(second);
    model.remove(first);
    QCOMPARE(model.get(QStringLiteral("A")), nullptr);
    QCOMPARE(model.get(QStringLiteral("B")), nullptr);
}

void tst_QQmlObjectListModel::toVarArrayHoldsTypedPointers()
{
    QObject owner;
    tModel model;
    sCheckedModel checked(&model);
    QVERIFY(model.toVarArray().isEmpty());
    const QList<cTestItem*> items = makeItems(&owner, {"a", "b"});
    model.append(items);
    const QVariantList list = model.toVarArray();
    QCOMPARE(list.size(), 2);
    // Each entry is typed as a pointer to the item class, so value<cTestItem*>() works without a
    // cast.
    QCOMPARE(list.at(0).metaType(), QMetaType::fromType<cTestItem*>());
    QCOMPARE(list.at(1).value<cTestItem*>(), items[1]);
}

void tst_QQmlObjectListModel::deleteAllNotifiesBeforeDeleting()
{
    QObject owner;
    tModel model;
    sCheckedModel checked(&model);
    const QList<cTestItem*> items = makeItems(&owner, {"a", "b"});
    // A QPointer turns null when its object is deleted, which lets the test see the moment of
    // deletion.
    QList<QPointer<cTestItem>> watched {items[0], items[1]};
    model.append(QList<cTestItem*> {items[0], items[1], items[0]});
    bool aliveAtRemoval = false;
    bool aliveAtCount = false;
    // Called from slots on both signals, because a view may still read the items while it lets go
    // of its rows. Deleting before either signal would leave such a slot with a dangling pointer.
    auto allAlive = [&] { return !watched[0].isNull() && !watched[1].isNull(); };
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [&] { aliveAtRemoval = allAlive(); });
    connect(&model, &QQmlObjectListModelBase::countChanged, this, [&] { aliveAtCount = allAlive(); });

    // Item a is in the list twice but may be deleted only once. Both items belong to owner and are
    // deleted all the same, at once, so no deferred deletes need to be delivered. A deleted child
    // leaves its parent, so owner does not delete it again.
    model.deleteAll();

    QVERIFY(aliveAtRemoval);
    QVERIFY(aliveAtCount);
    QVERIFY(watched[0].isNull());
    QVERIFY(watched[1].isNull());
    QCOMPARE(model.count(), 0);
}

void tst_QQmlObjectListModel::bulkAppendOfThreeToTwoAndClearOfThree()
{
    QObject owner;
    tModel model;
    sCheckedModel checked(&model);
    model.append(makeItems(&owner, {"a", "b"}));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QStringList order;
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [&] { order << "removed"; });
    connect(&model, &QQmlObjectListModelBase::countChanged, this, [&] { order << "count"; });

    model.append(makeItems(&owner, {"c", "d", "e"}));
    QCOMPARE(inserted.size(), 1);
    // Two rows were there already, so the three new ones are rows 2 to 4, reported as one range.
    QCOMPARE(inserted.at(0).at(1).toInt(), 2);
    QCOMPARE(inserted.at(0).at(2).toInt(), 4);
    QCOMPARE(order, QStringList {"count"});

    model.remove(0);
    model.remove(0);
    // Drops the entries of the two single removals. Three of the five rows are left, so clear()
    // reports rows 0 to 2.
    order.clear();
    model.clear();
    QCOMPARE(removed.size(), 3);
    QCOMPARE(removed.at(2).at(1).toInt(), 0);
    QCOMPARE(removed.at(2).at(2).toInt(), 2);
    // The row signal comes before the count signal, so a slot on countChanged finds the rows
    // already gone.
    QCOMPARE(order, (QStringList {"removed", "count"}));
}

namespace {

// A template argument cannot come from a data table at run time, so the rows carry one of these
// values and the test maps it to a type.
enum eItemType { ITEM_PARAM_DRIVER, ITEM_VALUE_INTERFACE, ITEM_CC_DRIVER, ITEM_METERING_DRIVER, ITEM_METER_PROXY };

// The roles follow from the type alone. The model stays empty, so neither an item nor a console
// system is needed.
template <typename T> QHash<int, QByteArray> rolesOf()
{
    QQmlObjectListModel<T> model;
    return model.roleNames();
}

} // namespace

// Each row lists the properties of a type that follow objectName, in the order of their roles. The
// test compares complete tables, so adding, removing or reordering a property in one of these
// types has to be matched here. For cMeterPropertyProxy, gainHighest gets 258 + 2 = 260.
void tst_QQmlObjectListModel::roleTablesOfTheProgramsItemTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArrayList>("ownRoles"); // from 258 on
    QTest::newRow("cParamDriver") << int(ITEM_PARAM_DRIVER) << QByteArrayList {"value"};
    QTest::newRow("iQtValueDriverInterface") << int(ITEM_VALUE_INTERFACE) << QByteArrayList {"value"};
    QTest::newRow("cCCDriver") << int(ITEM_CC_DRIVER) << QByteArrayList {"floatValue"};
    QTest::newRow("cMeteringDriver") << int(ITEM_METERING_DRIVER) << QByteArrayList {"gain"};
    QTest::newRow("cMeterPropertyProxy") << int(ITEM_METER_PROXY)
                                         << QByteArrayList {"gainLeft", "gainRight", "gainHighest"};
}

void tst_QQmlObjectListModel::roleTablesOfTheProgramsItemTypes()
{
    QFETCH(int, type);
    QFETCH(QByteArrayList, ownRoles);
    QHash<int, QByteArray> expected {{256, "qtObject"}, {257, "objectName"}};
    for (int i = 0; i < ownRoles.size(); ++i)
        expected.insert(258 + i, ownRoles.at(i));
    QHash<int, QByteArray> roles;
    switch (type) {
    case ITEM_PARAM_DRIVER: roles = rolesOf<cParamDriver>(); break;
    case ITEM_VALUE_INTERFACE: roles = rolesOf<iQtValueDriverInterface>(); break;
    case ITEM_CC_DRIVER: roles = rolesOf<cCCDriver>(); break;
    case ITEM_METERING_DRIVER: roles = rolesOf<cMeteringDriver>(); break;
    case ITEM_METER_PROXY: roles = rolesOf<cMeterPropertyProxy>(); break;
    }
    QCOMPARE(roles, expected);
}

namespace {

// A console system in which parameter drivers of the mixer can be made.
struct sDriverSystem
{
    sDriverSystem()
    {
        system.Install<cMixerRecipient>(DEST_MIXER);
        system.Install<cSceneManagerRecipient>(DEST_SCENEMANAGER);
    }
    // The tests declare this struct first, so the system is destroyed last, after the model and
    // the lock.
    cMirrorTestSystem system;
};

} // namespace

void tst_QQmlObjectListModel::paramDriverModelWithDisplayRole()
{
    sDriverSystem hub;
    // Held to the end of the test, so the driver is created, changed and deleted under the lock.
    cBrioSystemLocker lock;
    QQmlObjectListModel<cParamDriver> model(nullptr, "value");
    sCheckedModel checked(&model);
    QCOMPARE(model.roleNames().value(0), QByteArray("display"));
    // The four roles are display, qtObject, objectName and value.
    QCOMPARE(model.roleNames().size(), 4);
    auto* driver = new cParamDriver(PARAM_MIXER_SEND_LEVEL, DEST_MIXER, BRIO_OBJ_SCAN_ON_REQUEST);
    model.append(driver);
    QCOMPARE(driver->parent(), QtParamDummyParent()); // parented elsewhere: not adopted
    driver->setValue(0x1234);
    // Role 0 and role 258 read the same property, so both must show the new value.
    QCOMPARE(model.data(model.index(0), 0).toInt(), 0x1234);
    QCOMPARE(model.data(model.index(0), 258).toInt(), 0x1234);
    // The driver's parent is another object, so removing its row would not delete it, but
    // deleteAll() does.
    model.deleteAll();
    QCOMPARE(model.count(), 0);
}

void tst_QQmlObjectListModel::qmlDelegateReadsTheRoles()
{
    sDriverSystem hub;
    QObject owner;
    // The model lives on the stack and has a parent. As owner is declared earlier, the model is
    // destroyed first and leaves it; in the other order owner would delete a stack object.
    QQmlObjectListModel<cParamDriver> model(&owner);
    sCheckedModel checked(&model);
    QList<cParamDriver*> drivers;
    {
        // This block holds the lock only while the drivers are created and get their first values;
        // it is released before QML starts.
        cBrioSystemLocker lock;
        for (UWORD value : {UWORD(5), UWORD(7)}) {
            auto* driver = new cParamDriver(PARAM_MIXER_SEND_LEVEL, DEST_MIXER, BRIO_OBJ_SCAN_ON_REQUEST);
            driver->setValue(value);
            drivers.append(driver);
        }
    }
    model.append(drivers);

    QQmlEngine engine;
    // Must be set before create(), because the bindings in the document look up drivers by this
    // name.
    engine.rootContext()->setContextProperty("drivers", &model);
    QQmlComponent component(&engine);
    // The binding on drivers.count depends on countChanged, while the delegates read value and
    // qtObject through their role names. This covers both ways in which QML learns of a change.
    component.setData(R"(
        import QtQuick
        Item {
            property int shown: drivers.count
            property alias repeater: repeater
            Repeater {
                id: repeater
                model: drivers
                delegate: Item {
                    property int level: model.value
                    property QtObject item: model.qtObject
                }
            }
        })",
        QUrl());
    // Declared after the engine and the model, so the QML objects are destroyed before either of
    // them.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QObject* repeater = root->property("repeater").value<QObject*>();
    QVERIFY(repeater);
    QCOMPARE(root->property("shown").toInt(), 2);
    QCOMPARE(repeater->property("count").toInt(), 2);
    auto delegateAt = [&](int i) {
        QQuickItem* item = nullptr;
        // Repeater has no public C++ class, so itemAt() is called by name. The return type given
        // here must match that of the method, or the call fails and item stays null.
        QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
        return static_cast<QObject*>(item);
    };
    QCOMPARE(delegateAt(1)->property("level").toInt(), 7);
    QCOMPARE(delegateAt(1)->property("item").value<QObject*>(), drivers[1]);

    // A value change reaches the delegate through dataChanged.
    drivers[0]->setValue(9);
    QCOMPARE(delegateAt(0)->property("level").toInt(), 9);
    {
        cBrioSystemLocker lock;
        // The rows are taken out before the drivers are deleted, so the delegates are told to go
        // while their drivers still exist.
        model.deleteAll();
    }
    QCOMPARE(root->property("shown").toInt(), 0);
}

// The delegates are Qt Quick items, so these tests need a GUI application and not just a core one.
QTEST_MAIN(tst_QQmlObjectListModel)
#include "tst_qqmlobjectlistmodel.moc"
