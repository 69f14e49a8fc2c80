/*
 * Checks the part that drivers share: which inform keys they hold and how an incoming message is
 * sorted. Keys come in three kinds: single-channel, all-channel, and a common set for NV updates
 * and scene recalls that lasts as long as the driver. Messages arrive either through the hub and
 * its inform lists or by calling EntrypointMessage() directly, and end as a Refresh(), a call to
 * HandleParamMessage(), a log line or nothing. cRefreshCounter turns the first two into counts the
 * tests compare.
 */
#include "DriverTestHub.h"
#include "LogCapture.h"
#include "Probe.h"

#include "drivers/values/CommonDriverBase.h"

#include <QTest>

#include <memory>

using ProcessingTest::ParamMessage;

namespace {

class cRefreshCounter : public cCommonDriverBase
{
public:
    explicit cRefreshCounter(eBrioObjectScanStyle style = BRIO_OBJ_SCAN_NEVER)
        : cCommonDriverBase(style)
    {}
    void Refresh(bool) override { ++refreshes; }
    // Accepts one mixer parameter on whatever channel and returns false for the rest; the base
    // class reacts to false by logging the destination, as the otherMessages rows show.
    bool HandleParamMessage(const UBYTE* data) override
    {
        if (data[PARAM_BYTE_DEST] != DEST_MIXER || data[PARAM_BYTE_PARAM] != PARAM_MIXER_SEND_LEVEL)
            return false;
        // Counts accepted messages only, so a doubled registration would show up as 2 for a single
        // console message.
        ++own;
        return true;
    }
    int refreshes = 0;
    int own = 0;
};

} // namespace

class tst_CommonDriverBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { mHub = std::make_unique<cDriverTestHub>(); }
    void cleanup() { mHub.reset(); }

    void repeatedKeyRegistersOnceAndOneRemovalLeaves()
    {
        cRefreshCounter driver;
        driver.AddToInformList(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 3);
        driver.AddToInformList(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 3);
        // The list size and the delivery count are both checked: one entry, and one call for one
        // message.
        QCOMPARE(mHub->mixer->InformListSize(PARAM_MIXER_SEND_LEVEL, 3), std::size_t(1));
        mHub->FromConsole(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 3, 0, 0x7000);
        QCOMPARE(driver.own, 1);

        // Keys are not reference counted. Two additions are undone by one removal.
        driver.RemoveFromInformList(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 3);
        QCOMPARE(mHub->mixer->InformListSize(PARAM_MIXER_SEND_LEVEL, 3), std::size_t(0));
        driver.RemoveFromInformList(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 3); // not held: nothing
        mHub->FromConsole(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 3, 0, 0x7100);
        QCOMPARE(driver.own, 1);
    }

    void allChannelKeyGoesWithRemovalAndDestruction()
    {
        auto driver = std::make_unique<cRefreshCounter>();
        driver->AddToAllChannelInformList(DEST_MIXER, PARAM_MIXER_SEND_LEVEL);
        driver->AddToAllChannelInformList(DEST_MIXER, PARAM_MIXER_SEND_LEVEL);
        QCOMPARE(mHub->mixer->AllChannelInformListSize(PARAM_MIXER_SEND_LEVEL), std::size_t(1));
        // Channel 9 was never named in a registration, so delivery here can come only from the
        // all-channel key.
        mHub->FromConsole(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 9, 0, 0x7000);
        QCOMPARE(driver->own, 1);

        driver->RemoveFromAllInformLists();
        QCOMPARE(mHub->mixer->AllChannelInformListSize(PARAM_MIXER_SEND_LEVEL), std::size_t(0));
        mHub->FromConsole(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 9, 0, 0x7100);
        QCOMPARE(driver->own, 1);

        // Both kinds of key are taken again and left in place, so the destructor alone has to
        // remove them.
        driver->AddToAllChannelInformList(DEST_MIXER, PARAM_MIXER_SEND_LEVEL);
        driver->AddToInformList(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 4);
        driver.reset();
        QCOMPARE(mHub->mixer->AllChannelInformListSize(PARAM_MIXER_SEND_LEVEL), std::size_t(0));
        QCOMPARE(mHub->mixer->InformListSize(PARAM_MIXER_SEND_LEVEL, 4), std::size_t(0));
        // The common keys must go as well at destruction; an entry left behind would point to a
        // deleted driver.
        QCOMPARE(mHub->InformListSize(PARAM_BASE_NV_UPDATE, 0), std::size_t(0));
        QCOMPARE(mHub->sceneManager->InformListSize(2, 0), std::size_t(0));
        QCOMPARE(mHub->sceneManager->InformListSize(3, 0), std::size_t(0));
        mHub->FromConsole(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 9, 0, 0x7200); // reaches nobody
    }

    // The common keys are outside the driver's own set: they stay for its whole life.
    void commonKeysOutliveOwnKeys_data()
    {
        QTest::addColumn<int>("dest");
        QTest::addColumn<int>("param");
        QTest::newRow("NV update") << int(DEST_REGISTRY) << int(PARAM_BASE_NV_UPDATE);
        QTest::newRow("scene data recalled") << int(DEST_SCENEMANAGER) << 2;
        QTest::newRow("scene recalled") << int(DEST_SCENEMANAGER) << 3;
    }
    void commonKeysOutliveOwnKeys()
    {
        QFETCH(int, dest);
        QFETCH(int, param);
        cRefreshCounter driver;
        driver.AddToInformList(DEST_MIXER, PARAM_MIXER_SEND_LEVEL, 3);
        driver.RemoveFromAllInformLists();
        // The driver's own set is empty, yet the refresh below still arrives, so the common keys
        // are kept apart from InformKeys().
        QVERIFY(driver.InformKeys().empty());

        // The recipient informs the key once it has applied the block of data.
        cBrioMessage message = ParamMessage(UBYTE(dest), UBYTE(param), 0, 0, 0);
        // The inform list is triggered directly on the recipient, which tests the registration
        // without sending a real block of data.
        mHub->GetRecipient(UBYTE(dest))->InformList(UBYTE(param), 0, message, nullptr);
        QCOMPARE(driver.refreshes, 1);
    }

    // What reaches the split of the entry point that is not the driver's own parameter.
    void otherMessages_data()
    {
        QTest::addColumn<int>("dest");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("refreshes");
        QTest::addColumn<int>("logs");
        // Columns are destination, parameter, expected refreshes and expected log lines. Registry
        // and scene manager numbers that mean nothing to the driver are passed over silently; only
        // a refused message from another destination, such as mixer 13, is logged.
        QTest::newRow("library recall") << int(DEST_REGISTRY) << 4 << 1 << 0;
        QTest::newRow("copy paste reset") << int(DEST_REGISTRY) << 5 << 1 << 0;
        QTest::newRow("channel data replaced") << int(DEST_REGISTRY) << 8 << 1 << 0;
        QTest::newRow("NV update") << int(DEST_REGISTRY) << 19 << 1 << 0;
        QTest::newRow("registry 6") << int(DEST_REGISTRY) << 6 << 0 << 0;
        QTest::newRow("scene manager 2") << int(DEST_SCENEMANAGER) << 2 << 1 << 0;
        QTest::newRow("scene manager 41") << int(DEST_SCENEMANAGER) << 41 << 0 << 0;
        QTest::newRow("mixer, not its parameter") << int(DEST_MIXER) << 13 << 0 << 1;
        QTest::newRow("mixer, its parameter") << int(DEST_MIXER) << 14 << 0 << 0;
    }
    void otherMessages()
    {
        QFETCH(int, dest);
        QFETCH(int, param);
        QFETCH(int, refreshes);
        QFETCH(int, logs);
        cRefreshCounter driver;
        LogCapture log;
        cBrioMessage message = ParamMessage(UBYTE(dest), UBYTE(param), 0, 0, 0);
        // Calling the entry point directly bypasses the inform lists, so messages for keys the
        // driver never registered can be tried too.
        driver.EntrypointMessage(message);
        QCOMPARE(driver.refreshes, refreshes);
        QCOMPARE(log.lines().size(), logs);
        // Together with the total above, this shows that the expected line is the only one
        // written.
        QCOMPARE(log.count(QStringLiteral("Unexpected destination:%1").arg(dest)), logs);
    }

    void otherMessageTypesChangeNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("type 4") << 4;
        QTest::newRow("type 9") << 9;
    }
    void otherMessageTypesChangeNothing()
    {
        QFETCH(int, type);
        cRefreshCounter driver;
        LogCapture log;
        // The content is that of an NV update, which would refresh the driver as a parameter
        // message. Only the type is changed, so the type alone must stop it.
        cBrioMessage message = ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0);
        message.mType = UBYTE(type);
        driver.EntrypointMessage(message);
        QCOMPARE(driver.refreshes, 0);
        QCOMPARE(driver.own, 0);
        QVERIFY(log.lines().isEmpty());
    }

    void shortParameterMessageIsDropped()
    {
        cRefreshCounter driver;
        LogCapture log;
        // Three bytes are enough to name the NV update but too few for a parameter message. The
        // length has to be checked first, so there is no refresh, just the log line.
        cBrioMessage message(3, Ov_MT_PARAM);
        message[0] = 0;
        message[1] = 0;
        message[2] = PARAM_BASE_NV_UPDATE;
        driver.EntrypointMessage(message);
        QCOMPARE(driver.refreshes, 0);
        QCOMPARE(log.count(QStringLiteral("Unexpected Length:3")), 1);
    }

    void nameOfTheBase()
    {
        cRefreshCounter driver;
        // The qualified call bypasses virtual dispatch and reaches the base version even if a
        // subclass overrides it.
        QCOMPARE(driver.cCommonDriverBase::GetName(), "cCommonDriverBase");
    }

private:
    std::unique_ptr<cDriverTestHub> mHub;
};

QTEST_GUILESS_MAIN(tst_CommonDriverBase)
#include "tst_commondriverbase.moc"
