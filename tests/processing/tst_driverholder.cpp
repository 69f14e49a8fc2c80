/*
 * Exercises the helpers that make, move, replace and delete a holder's meter, using a small
 * stand-alone owner in place of a real holder. The helpers write the new pointer into the owner's
 * cell and emit its signal; a slot records what the cell holds at that moment, which reveals the
 * order of the steps. Each test holds the system lock while it calls them.
 */
#include "SystemTestHub.h"

#include "processing/DriverHolder.h"

#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// A holder's face as far as the meter rules see it: one meter cell and its signal.
class cMeterOwner : public QObject
{
    Q_OBJECT

public:
    // Handed to the helpers as the cell they read and overwrite, so it has to start as null for
    // the first call to make a meter.
    cMeteringDriver* meter = nullptr;
    // The cell's content at each signal, in order. It shows that the cell is already updated when
    // listeners are told.
    QList<cMeteringDriver*> seen;

Q_SIGNALS:
    void meterChanged();
};

} // namespace

// The meter rules every holder follows, on the real protocol system.
class tst_DriverHolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { mHub = std::make_unique<cSystemTestHub>(); }
    void cleanup() { mHub.reset(); }

    // The first call finds an empty cell, makes the meter, announces it and returns true. The
    // second finds a meter, changes its source, index, point and side in place and returns false
    // without a signal.
    void repointedMeterIsMadeOnceThenMoved()
    {
        cMeterOwner owner;
        connect(&owner, &cMeterOwner::meterChanged, this, [&owner] { owner.seen << owner.meter; });
        cBrioSystemLocker lock;
        QVERIFY(HolderRepointMeter(&owner, owner.meter, cMeteringDriverBase::METER_SOURCE_INPUT, 3,
            cMeteringDriverBase::METER_POINT_COMP, cMeteringDriverBase::SIDE_LEFT, &cMeterOwner::meterChanged));
        cMeteringDriver* first = owner.meter;
        QCOMPARE(owner.seen, QList<cMeteringDriver*> {first});

        QVERIFY(!HolderRepointMeter(&owner, owner.meter, cMeteringDriverBase::METER_SOURCE_GROUP, 1,
            cMeteringDriverBase::METER_POINT_COMP_OUTPUT, cMeteringDriverBase::SIDE_MAX, &cMeterOwner::meterChanged));
        QCOMPARE(owner.meter, first);
        QCOMPARE(owner.seen.size(), 1);
        QCOMPARE(first->MeterSource(), int(cMeteringDriverBase::METER_SOURCE_GROUP));
        QCOMPARE(first->Index(), 1);
        QCOMPARE(first->MeterPoint(), int(cMeteringDriverBase::METER_POINT_COMP_OUTPUT));
        QCOMPARE(first->Side(), int(cMeteringDriverBase::SIDE_MAX));
        HolderDeleteAnnounced(&owner, owner.meter, &cMeterOwner::meterChanged);
    }

    // Listeners still hold the old meter until the signal reaches them, so it must be alive during
    // the signal and deleted only afterwards.
    void rebuiltMeterIsAnnouncedBeforeTheOldOneGoes()
    {
        cMeterOwner owner;
        QList<bool> oldAliveAtSignal;
        // Turns null by itself when the meter is destroyed, so the slot can ask whether the old
        // one still exists.
        QPointer<cMeteringDriver> old;
        connect(&owner, &cMeterOwner::meterChanged, this, [&] {
            owner.seen << owner.meter;
            oldAliveAtSignal << !old.isNull();
        });
        cBrioSystemLocker lock;
        HolderRebuildMeter(&owner, owner.meter,
            new cMeteringDriver(cMeteringDriverBase::METER_SOURCE_INPUT, 0, cMeteringDriverBase::METER_POINT_PEQ, 2),
            &cMeterOwner::meterChanged);
        // Set after the first rebuild, so the first signal records false: there was no old meter
        // yet. The second records true, although the meter is gone once the call returns.
        old = owner.meter;
        auto* second
            = new cMeteringDriver(cMeteringDriverBase::METER_SOURCE_AUX, 0, cMeteringDriverBase::METER_POINT_PEQ, 2);
        HolderRebuildMeter(&owner, owner.meter, second, &cMeterOwner::meterChanged);
        QVERIFY(old.isNull());
        QCOMPARE(owner.meter, second);
        QCOMPARE(oldAliveAtSignal, (QList<bool> {false, true}));

        // Null to null changes nothing and says nothing.
        HolderDeleteAnnounced(&owner, owner.meter, &cMeterOwner::meterChanged);
        // The delete helper also announces, with the cell already null.
        QCOMPARE(owner.seen.last(), nullptr);
        const int signalsBefore = int(owner.seen.size());
        HolderRebuildMeter(&owner, owner.meter, nullptr, &cMeterOwner::meterChanged);
        QCOMPARE(int(owner.seen.size()), signalsBefore);
    }

private:
    std::unique_ptr<cSystemTestHub> mHub;
};

QTEST_GUILESS_MAIN(tst_DriverHolder)
#include "tst_driverholder.moc"
