/*
 * Checks how cVoDriverBase joins and leaves the inform lists of recipients, and for which scan
 * styles it logs a warning. Messages are sent with SendLocalMessage through a cBrioSystem, whose
 * mixer recipient hands them to the subscribers of their parameter and channel. The results are
 * read on both sides: list sizes at the recipient, remembered keys and the delivery count at the
 * driver.
 */
#include "core/system/BrioSystem.h"
#include "core/system/VoDriverBase.h"

#include "LogCapture.h"

#include <QTest>

#include <memory>

namespace {

class cCountingDriver : public cVoDriverBase
{
public:
    using cVoDriverBase::cVoDriverBase;
    void EntrypointMessage(cBrioMessage&) override { ++received; }
    int received = 0;
};

// The destination fills the first two bytes. The two value bytes are fixed, since the tests depend
// on the parameter and channel alone.
cBrioMessage paramMessage(UBYTE dest, UBYTE param, UBYTE channel)
{
    cBrioMessage message(7, Ov_MT_PARAM);
    const UBYTE bytes[7] = {dest, dest, param, channel, 0, 0x00, 0x80};
    for (ULONG i = 0; i < 7; ++i)
        message[i] = bytes[i];
    return message;
}

// A recipient that informs the subscribers of every message it is given.
class cInformingRecipient : public cRecipientBase
{
public:
    cInformingRecipient()
        : cRecipientBase(nullptr, 40, 128)
    {}
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override
    {
        // The message's own parameter and channel bytes pick the list, so (14, 3) reaches drivers
        // that subscribed with 14 and 3.
        InformList(message[PARAM_BYTE_PARAM], message[PARAM_BYTE_CHANNEL], message, sender);
    }
};

} // namespace

class tst_VoDriverBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cBrioSystem>(nullptr);
        // The system acts as its own registry recipient, which is why a test can ask mSystem for
        // the size of a registry list.
        mSystem->SetRecipient(DEST_REGISTRY, mSystem.get());
        mMixer = new cInformingRecipient;
        mSystem->SetRecipient(DEST_MIXER, mMixer);
        SetBrioSystem(mSystem.get());
    }
    void cleanup()
    {
        // Clears the global pointer before the system it refers to is destroyed.
        SetBrioSystem(nullptr);
        mSystem.reset();
    }

    void spamWarningForTickStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("warns");
        QTest::newRow("never") << int(BRIO_OBJ_SCAN_NEVER) << false;
        QTest::newRow("tick 1") << int(BRIO_OBJ_SCAN_ON_TICK_1) << true;
        QTest::newRow("tick 2") << int(BRIO_OBJ_SCAN_ON_TICK_2) << true;
        QTest::newRow("both ticks") << int(BRIO_OBJ_SCAN_ON_TICK) << true;
        QTest::newRow("on request") << int(BRIO_OBJ_SCAN_ON_REQUEST) << false;
    }
    void spamWarningForTickStyles()
    {
        QFETCH(int, style);
        QFETCH(bool, warns);
        // Must exist before the driver, because the warning is logged during construction.
        LogCapture log;
        cCountingDriver driver {eBrioObjectScanStyle(style)};
        // The text holds the driver's address in hexadecimal, so it can be built only once the
        // driver exists. It names cVoDriverBase although the object is of a derived class.
        const QString expected = QStringLiteral("cVoDriverBase cVoDriverBase 0x%1: Driver will spam Brio using "
                                                "BRIO_OBJ_SCAN_ON_TICK!")
                                     .arg(quintptr(static_cast<void*>(&driver)), 0, 16);
        QCOMPARE(log.lines(), warns ? QStringList {expected} : QStringList {});
    }

    void repeatedKeySubscribesOnce()
    {
        cCountingDriver driver {BRIO_OBJ_SCAN_ON_REQUEST};
        driver.AddToInformList(DEST_MIXER, 14, 3);
        // The second call with the same key must add nothing on either side; otherwise one message
        // would be delivered twice.
        driver.AddToInformList(DEST_MIXER, 14, 3);
        QCOMPARE(mMixer->InformListSize(14, 3), std::size_t(1));
        QCOMPARE(driver.InformKeys().size(), std::size_t(1));

        cBrioMessage message = paramMessage(DEST_MIXER, 14, 3);
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(driver.received, 1);

        driver.RemoveFromAllInformLists();
        QCOMPARE(mMixer->InformListSize(14, 3), std::size_t(0));
        // The same message again: the count staying at 1 shows that the removal also stopped
        // delivery.
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(driver.received, 1);
    }

    void destructorLeavesListsAndTicks()
    {
        auto driver = std::make_unique<cCountingDriver>(BRIO_OBJ_SCAN_ON_REQUEST);
        driver->AddToInformList(DEST_MIXER, 12, 0);
        // Subscribes at a second recipient, so the destructor has to leave lists in two places.
        driver->AddToInformList(DEST_REGISTRY, 19, 0);
        // Leaves a scan request open when the driver is destroyed, which is the case the tick at
        // the end tries out.
        driver->RequestScan();
        driver.reset();
        QCOMPARE(mMixer->InformListSize(12, 0), std::size_t(0));
        QCOMPARE(mSystem->InformListSize(19, 0), std::size_t(0));
        cBrioMessage tick = paramMessage(DEST_REGISTRY, PARAM_BASE_TICK_SCAN_1, 0);
        mSystem->SendLocalMessage(tick, nullptr); // must not touch the destroyed driver
    }

    void refusedKeyIsNotRemembered()
    {
        LogCapture log;
        cCountingDriver driver {BRIO_OBJ_SCAN_ON_REQUEST};
        // No recipient can have number 200, so the call is refused with a log line. The key must
        // not be kept, as there is no list to leave later.
        driver.AddToInformList(200, 1, 0);
        QVERIFY(driver.InformKeys().empty());
        QCOMPARE(log.count(QStringLiteral("Destination out of range 200")), 1);
    }

    void nameOfTheBase()
    {
        cVoDriverBase driver {BRIO_OBJ_SCAN_NEVER};
        QCOMPARE(driver.GetName(), "cVoDriverBase");
    }

private:
    std::unique_ptr<cBrioSystem> mSystem;
    // Set again by init for each test, so that list sizes can be read directly from the recipient.
    cInformingRecipient* mMixer = nullptr;
};

QTEST_GUILESS_MAIN(tst_VoDriverBase)
#include "tst_vodriverbase.moc"
