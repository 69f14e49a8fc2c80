/*
 * Checks how cDriverCleaner creates, re-points and deletes the drivers its owner holds in plain
 * pointers. The first Create call for a pointer makes a driver and returns true; a later call with
 * the same pointer moves the existing driver and returns false. Clean() then deletes the drivers,
 * and the owner must call it in its own destructor with the system lock held.
 */
#include "DriverTestHub.h"

#include "drivers/DriverCleaner.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr UBYTE kLevel = PARAM_MIXER_SEND_LEVEL;

// Stands for a driver re-pointed by routing: it keeps what it was given.
class cRoutedStandIn : public QObject
{
    Q_OBJECT

public:
    // Takes its arguments in the order in which CreateRoutedParamDriver receives them after the
    // pointer. The scan style is accepted but not kept.
    cRoutedStandIn(UBYTE param, eRegistryDest dest, sNVRouting routing, UBYTE recallChannel, eBrioObjectScanStyle)
        : param(param)
        , dest(dest)
        , routing(routing)
        , recallChannel(recallChannel)
    {}
    // Param and destination stay as constructed; only the routing and the recall channel can
    // change later.
    void SetRouting(sNVRouting to, UBYTE recall)
    {
        routing = to;
        recallChannel = recall;
    }
    UBYTE param;
    eRegistryDest dest;
    sNVRouting routing;
    UBYTE recallChannel;
};

// An owner that publishes its drivers as properties, as holders and packages do.
class cOwner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* levelDriver READ levelDriver NOTIFY levelDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* faderDriver READ faderDriver NOTIFY faderDriverChanged)

public:
    cOwner()
        : cleaner(new cDriverCleaner(this))
    {}
    // Clean() has to run here and not in a base destructor: the driver pointers and the change
    // signals belong to cOwner and are gone once this destructor has finished.
    ~cOwner() override
    {
        cBrioSystemLocker lock;
        cleaner->Clean();
    }
    cParamDriver* levelDriver() const { return level; }
    cNonLinearCCDriver* faderDriver() const { return fader; }

    cDriverCleaner* cleaner;
    cParamDriver* level = nullptr;
    cNonLinearCCDriver* fader = nullptr;
    cRoutedStandIn* routed = nullptr;

Q_SIGNALS:
    void levelDriverChanged();
    void faderDriverChanged();
};

} // namespace

class tst_DriverCleaner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { mHub = std::make_unique<cDriverTestHub>(); }
    void cleanup() { mHub.reset(); }

    void secondCallRepointsTheSameDriver()
    {
        // Set before the driver exists, at the channel and mix it will be moved to, so reading
        // 0x5555 later proves that re-pointing also fetches the value held there.
        mHub->State().sends[6][3].level = 0x5555;
        cOwner owner;
        QCOMPARE(owner.cleaner->metaObject()->className(), "cDriverCleaner");
        // Declared after the owner, so this lock is released before ~cOwner takes its own.
        cBrioSystemLocker lock;
        QVERIFY(owner.cleaner->CreateParamDriver(
            owner.level, kLevel, DEST_MIXER, 5, 2, 5, true, false, BRIO_OBJ_SCAN_ON_REQUEST));
        cParamDriver* first = owner.level;
        // Another parameter and flags are not compared: the driver is only re-pointed.
        QVERIFY(!owner.cleaner->CreateParamDriver(
            owner.level, kLevel + 1, DEST_GATE, 6, 3, 9, false, true, BRIO_OBJ_SCAN_NEVER));
        QCOMPARE(owner.level, first);
        QCOMPARE(owner.level->Channel(), UBYTE(6));
        QCOMPARE(owner.level->Mix(), UBYTE(3));
        QCOMPARE(owner.level->RecallChannel(), UBYTE(9));
        QCOMPARE(owner.level->Param(), kLevel);
        QCOMPARE(owner.level->value(), UWORD(0x5555));
        // The second call must not register the driver again, or it would be tracked twice for
        // deletion.
        QCOMPARE(owner.cleaner->TrackedCount(), std::size_t(1));

        QVERIFY(owner.cleaner->CreateNonLinearCCDriver(
            owner.fader, &gFaderLawLookup, kLevel, DEST_MIXER, 5, 2, 5, true, false, BRIO_OBJ_SCAN_ON_REQUEST));
        QVERIFY(!owner.cleaner->CreateNonLinearCCDriver(
            owner.fader, &gFaderLawLookup, kLevel, DEST_MIXER, 7, 2, 7, true, false, BRIO_OBJ_SCAN_ON_REQUEST));
        QCOMPARE(owner.fader->Channel(), UBYTE(7));
    }

    void routedDriverKeepsItsObject()
    {
        cOwner owner;
        QVERIFY(owner.cleaner->CreateRoutedParamDriver(
            owner.routed, 14, DEST_PREAMP, sNVRouting {3, 1, 0}, 255, BRIO_OBJ_SCAN_ON_REQUEST));
        cRoutedStandIn* first = owner.routed;
        // Compared by address below: anyone holding the first pointer can go on using it after the
        // routing has moved from {3, 1, 0} to {12, 3, 0}.
        QVERIFY(!owner.cleaner->CreateRoutedParamDriver(
            owner.routed, 14, DEST_PREAMP, sNVRouting {12, 3, 0}, 4, BRIO_OBJ_SCAN_ON_REQUEST));
        QCOMPARE(owner.routed, first);
        QVERIFY(owner.routed->routing == (sNVRouting {12, 3, 0}));
        QCOMPARE(owner.routed->recallChannel, UBYTE(4));
    }

    void cleanDeletesAndAnnounces()
    {
        auto owner = std::make_unique<cOwner>();
        {
            cBrioSystemLocker lock;
            owner->cleaner->CreateParamDriver(
                owner->level, kLevel, DEST_MIXER, 5, 2, 5, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
            owner->cleaner->CreateRoutedParamDriver(
                owner->routed, 14, DEST_PREAMP, sNVRouting {3, 1, 0}, 255, BRIO_OBJ_SCAN_ON_REQUEST);
        }
        // QPointer turns null when its object is deleted, so the checks after the reset show that
        // the drivers are gone at once, without an event loop having run.
        QPointer<cParamDriver> level = owner->level;
        QPointer<cRoutedStandIn> routed = owner->routed;
        bool nullAtSignal = false;
        // The slot needs this raw pointer, since unique_ptr::reset() gives up its own pointer
        // before it deletes the owner.
        cOwner* raw = owner.get();
        // Starts out false, so the test fails both if the signal never comes and if it comes while
        // the getter still returns the old driver.
        connect(raw, &cOwner::levelDriverChanged, this, [&] { nullAtSignal = raw->levelDriver() == nullptr; });
        const std::size_t subscribers = mHub->mixer->InformListSize(kLevel, 5);
        QCOMPARE(subscribers, std::size_t(1));
        owner.reset();
        QVERIFY(nullAtSignal);
        QVERIFY(!level);
        QVERIFY(!routed);
        // The deleted driver must also have left the mixer's inform list, or the next change on
        // channel 5 would be told to a dangling pointer.
        QCOMPARE(mHub->mixer->InformListSize(kLevel, 5), std::size_t(0));
    }

private:
    std::unique_ptr<cDriverTestHub> mHub;
};

QTEST_GUILESS_MAIN(tst_DriverCleaner)
#include "tst_drivercleaner.moc"
