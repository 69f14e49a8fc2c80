/*
 * Checks a Qt view of a route: what it holds when built, and that an update signals just the
 * fields whose value differs. Being assigned depends on the type alone, so index 5 with type 0 is
 * unassigned while index 0 with a local type is assigned.
 */
#include "drivers/routing/QtNVRouting.h"

#include <QSignalSpy>
#include <QTest>

class tst_QtNVRouting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtFromAReference()
    {
        cQtNVRouting unassigned(sNVRouting {5, 0, 0}, nullptr);
        QCOMPARE(unassigned.index(), UWORD(5));
        QCOMPARE(unassigned.type(), UBYTE(0));
        QVERIFY(!unassigned.assigned());
        cQtNVRouting empty(nullptr);
        QCOMPARE(empty.index(), UWORD(0));
        QVERIFY(!empty.assigned());
    }

    void updateSignalsEachChangedField()
    {
        cQtNVRouting view(nullptr);
        QSignalSpy index(&view, &cQtNVRouting::indexChanged);
        QSignalSpy type(&view, &cQtNVRouting::typeChanged);
        QSignalSpy assigned(&view, &cQtNVRouting::assignedChanged);
        view.Update(sNVRouting {0, ROUTING_TYPE_SOURCE_LOCAL, 0});
        // The index stays 0, while the type leaving 0 also turns assigned on, hence the counts 0,
        // 1, 1.
        QCOMPARE((QList<int> {int(index.count()), int(type.count()), int(assigned.count())}), (QList<int> {0, 1, 1}));
        QVERIFY(view.property("assigned").toBool());
        view.Update(sNVRouting {3, ROUTING_TYPE_SOURCE_LOCAL, 0x40}); // the flag byte is not shown
        QCOMPARE((QList<int> {int(index.count()), int(type.count()), int(assigned.count())}), (QList<int> {1, 1, 1}));
        view.Update(sNVRouting {3, ROUTING_TYPE_SOURCE_LOCAL, 0});
        // The sum is still the earlier 1 + 1 + 1: this update differed from the last in its flag
        // byte alone.
        QCOMPARE(index.count() + type.count() + assigned.count(), 3);
        QCOMPARE(view.property("index").value<UWORD>(), UWORD(3));
    }
};

QTEST_GUILESS_MAIN(tst_QtNVRouting)
#include "tst_qtnvrouting.moc"
