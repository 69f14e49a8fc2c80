/*
 * Checks two ends of a driver's life: deletion by a cDummyParent that still holds children, and
 * deletion by a cPropertyCleaner working through its owner's pointers. The parent tests read what
 * the parent's destructor prints to std::cout, so cCoutCapture has to be in place before the
 * parent dies. The cleaner test registers the addresses of cOwner's pointers, calls Clean() under
 * the system lock, and then looks at pointers, signals, destroyed objects and the mixer's inform
 * list. The order in which hub, parent and driver go away is the subject of the exit test, so it
 * is spelled out with explicit resets.
 */
#include "DriverTestHub.h"

#include "drivers/DummyParent.h"
#include "drivers/values/ParamDriver.h"
#include "drivers/PropertyCleaner.h"

#include <QSignalSpy>
#include <QTest>

#include <iostream>
#include <sstream>

namespace {

// An owner publishing two drivers as properties and keeping a third unpublished.
class cOwner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* first READ first NOTIFY firstChanged)
    Q_PROPERTY(cParamDriver* second READ second NOTIFY secondChanged)
    Q_PROPERTY(int plain READ plain CONSTANT)

public:
    cOwner()
        : cleaner(new cPropertyCleaner(this))
    {}
    QObject* first() const { return mFirst; }
    cParamDriver* second() const { return mSecond; }
    int plain() const { return 3; }

    cPropertyCleaner* cleaner;
    QObject* mFirst = nullptr;
    cParamDriver* mSecond = nullptr;
    // Has no Q_PROPERTY, so it covers the tracked pointer that has no notify signal: it must still
    // be nulled and its object deleted.
    QObject* mHidden = nullptr;

Q_SIGNALS:
    void firstChanged();
    void secondChanged();
};

// Redirects std::cout for as long as it lives. rdbuf(new) returns the previous buffer, which the
// destructor puts back; without that, std::cout would keep pointing into a destroyed stringstream.
class cCoutCapture
{
public:
    cCoutCapture()
        : mOld(std::cout.rdbuf(mBuffer.rdbuf()))
    {}
    ~cCoutCapture() { std::cout.rdbuf(mOld); }
    std::string Text() const { return mBuffer.str(); }

private:
    // Must stay declared before mOld: members are initialised in declaration order, and mOld's
    // initialiser already uses this buffer.
    std::stringstream mBuffer;
    std::streambuf* mOld;
};

// Pointer formatting differs between standard libraries, so the expected text is built with the
// same stream operator instead of a fixed format.
std::string addressText(const void* p)
{
    std::ostringstream out;
    out << p;
    return out.str();
}

} // namespace

class tst_DriverParents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void staticParentNames()
    {
        const QStringList names = {QtCCDummyParent()->objectName(), QtNonLinearCCDummyParent()->objectName(),
            QtParamDummyParent()->objectName(), QtWideValueDummyParent()->objectName(),
            ChannelNameDummyParent()->objectName(), QtRoutingDriverDummyParent()->objectName(),
            QtStereoUSBDriverParent()->objectName(), QtMultiUSBDriverParent()->objectName(),
            QtNotifyDriverParent()->objectName(), MeteringDriverDummyParent()->objectName(),
            QtDevDriverParent()->objectName()};
        QCOMPARE(names,
            QStringList({"QtCCDummyParent", "QtNonLinearCCDummyParent", "QtParamDummyParent", "QtWideValueDummyParent",
                "ChannelNameDummyParent", "QtRoutingDriverDummyParent", "QtStereoUSBDriver", "QtMultiUSBDriver",
                "QtNotifyDriver", "MeteringDriverDummyParent", "QtDevDriver"}));
        QCOMPARE(QtParamDummyParent()->metaObject()->className(), "cDummyParent");
    }

    void emptyParentSaysNothing()
    {
        // The inner braces end the parent's life while the capture is still active, so anything
        // its destructor printed would be in Text().
        cCoutCapture out;
        { cDummyParent parent(QStringLiteral("QtParamDummyParent")); }
        QCOMPARE(out.Text(), std::string());
    }

    // At exit the system goes first; a driver still alive is reported, then deleted
    // without reaching into the system that is gone.
    void driverAliveAtExitIsReported()
    {
        auto parent = std::make_unique<cDummyParent>(QStringLiteral("QtParamDummyParent"));
        auto hub = std::make_unique<cDriverTestHub>();
        // A plain new is enough because setParent() hands the driver to the parent, which deletes
        // it as a QObject child.
        auto* driver = new cParamDriver(PARAM_MIXER_SEND_LEVEL, DEST_MIXER, 5, 0, 12, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        driver->setParent(parent.get());
        driver->setValue(0x1234);
        // The hub goes before the parent, so the driver's destructor later runs with
        // GetBrioSystem() returning null and with a value written that no tick has sent.
        hub.reset();
        QCOMPARE(GetBrioSystem(), nullptr);

        cCoutCapture out;
        const std::string self = addressText(parent.get());
        // The report prints children as QObject pointers. With several base classes the address of
        // the QObject part can differ from that of the driver, hence the cast before formatting.
        const std::string child = addressText(static_cast<QObject*>(driver));
        parent.reset();
        QCOMPARE(out.Text(),
            "QtParamDummyParent " + self
                + "::~cDummyParent - Child object should have already been deleted, children().count() = 1\n0) " + child
                + "\n");
    }

    void cleanClearsNotifiesAndDeletes()
    {
        cDriverTestHub hub;
        // Declared after the hub, so it is destroyed first, while the system still exists.
        cOwner owner;
        owner.mFirst = new QObject;
        owner.mSecond = new cParamDriver(PARAM_MIXER_SEND_LEVEL, DEST_MIXER, 2, 0, 255, true, false, BRIO_OBJ_SCAN_ON_REQUEST);
        owner.mHidden = new QObject;
        owner.cleaner->AddProperty(&owner.mFirst);
        owner.cleaner->AddProperty(reinterpret_cast<QObject**>(&owner.mSecond));
        owner.cleaner->AddProperty(reinterpret_cast<QObject**>(&owner.mSecond)); // again: one entry
        owner.cleaner->AddProperty(&owner.mHidden);
        // Four calls leave three entries, because tracking goes by the address of the pointer and
        // mSecond's was added twice.
        QCOMPARE(owner.cleaner->TrackedCount(), std::size_t(3));

        QSignalSpy firstChanged(&owner, &cOwner::firstChanged);
        QSignalSpy secondChanged(&owner, &cOwner::secondChanged);
        int deleted = 0;
        for (QObject* o : {owner.mFirst, static_cast<QObject*>(owner.mSecond), owner.mHidden})
            connect(o, &QObject::destroyed, this, [&deleted] { ++deleted; });
        // Starts as a non-null marker that is only compared. Ending up null proves both that the
        // slot ran and that the pointer was already cleared when the signal was emitted, so a
        // listener reading the property cannot pick up the dying object.
        QObject* seenInSignal = reinterpret_cast<QObject*>(1);
        connect(&owner, &cOwner::firstChanged, this, [&] { seenInSignal = owner.first(); });
        {
            cBrioSystemLocker lock;
            owner.cleaner->Clean();
        }
        QCOMPARE(owner.mFirst, nullptr);
        QCOMPARE(owner.mSecond, nullptr);
        QCOMPARE(owner.mHidden, nullptr);
        QCOMPARE(seenInSignal, nullptr);
        QCOMPARE(firstChanged.count(), 1);
        QCOMPARE(secondChanged.count(), 1);
        // One deletion for each tracked object; the doubled entry for mSecond must not lead to a
        // second one.
        QCOMPARE(deleted, 3);
        QCOMPARE(owner.cleaner->TrackedCount(), std::size_t(0));
        // The driver was built for channel 2, so its registration there has to vanish with it.
        QCOMPARE(hub.mixer->InformListSize(PARAM_MIXER_SEND_LEVEL, 2), std::size_t(0));
        owner.cleaner->Clean(); // nothing tracked: nothing happens
        QCOMPARE(firstChanged.count(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_DriverParents)
#include "tst_driverparents.moc"
