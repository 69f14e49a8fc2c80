#include "channels/ChannelManager.h"
#include "core/BoxInfo.h"
#include "core/BrioProtocol.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

class tst_ChannelManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizesFollowTheModel_data();
    void sizesFollowTheModel();
    void softControlsKeepTheModelKnownAtConstruction();
    void withoutBoxInfoUsesTheLargestModel();
    void shellObjects();
    void noConfigChangeReportsTheRecall();
    void destructionNullsMainLRFirst();
};

void tst_ChannelManager::sizesFollowTheModel_data()
{
    QTest::addColumn<int>("boxId");
    QTest::addColumn<int>("localInputs");
    QTest::addColumn<int>("layers");
    QTest::addColumn<int>("softKeys");
    QTest::addColumn<int>("softRotaries");
    QTest::addColumn<int>("matrixSlots");
    QTest::addColumn<int>("localOutputs");
    QTest::newRow("TZ-S") << int(BOX_ID_TZS) << 16 << 6 << 8 << 0 << 6 << 12;
    QTest::newRow("TZ-M") << int(BOX_ID_TZM) << 24 << 6 << 16 << 4 << 6 << 14;
    QTest::newRow("TZ-L") << int(BOX_ID_TZL) << 32 << 6 << 16 << 8 << 6 << 16;
    QTest::newRow("TZ-X") << int(BOX_ID_TZX) << 16 << 6 << 8 << 0 << 6 << 12;
}

void tst_ChannelManager::sizesFollowTheModel()
{
    QFETCH(int, boxId);
    QFETCH(int, localInputs);
    QFETCH(int, layers);
    QFETCH(int, softKeys);
    QFETCH(int, softRotaries);
    QFETCH(int, matrixSlots);
    QFETCH(int, localOutputs);
    cBoxInfo box;
    box.SetBoxInfo(UBYTE(boxId), 1, 6, 0, 0, 0);
    cChannelManager manager(&box, nullptr);
    QCOMPARE(manager.BoxInfo(), &box);
    QCOMPARE(manager.LocalInputCount(), localInputs);
    QCOMPARE(manager.LayerCount(), layers);
    QCOMPARE(manager.SoftKeyCount(), softKeys);
    QCOMPARE(manager.SoftRotaryCount(), softRotaries);
    QCOMPARE(manager.MatrixSlotCount(), matrixSlots);
    QCOMPARE(manager.LocalOutputCount(), localOutputs);
}

void tst_ChannelManager::softControlsKeepTheModelKnownAtConstruction()
{
    cBoxInfo box;
    box.SetBoxInfo(BOX_ID_TZM, 1, 6, 0, 0, 0);
    cChannelManager manager(&box, nullptr);
    box.SetBoxInfo(BOX_ID_TZS, 1, 6, 0, 0, 0);
    QCOMPARE(manager.SoftKeyCount(), 16);
    QCOMPARE(manager.SoftRotaryCount(), 4);
    QCOMPARE(manager.LocalInputCount(), 16);
    QCOMPARE(manager.LocalOutputCount(), 12);
}

void tst_ChannelManager::withoutBoxInfoUsesTheLargestModel()
{
    LogCapture cap;
    cChannelManager manager(nullptr, nullptr);
    QCOMPARE(cap.count("no box information"), 1);
    QCOMPARE(manager.LocalInputCount(), 32);
    QCOMPARE(manager.SoftRotaryCount(), 8);
    QVERIFY(manager.mainLRChannel());
}

void tst_ChannelManager::shellObjects()
{
    QObject root;
    cBoxInfo box;
    auto* manager = new cChannelManager(&box, &root);
    QCOMPARE(manager->parent(), &root);
    cMainLRChannel* mainLR = manager->mainLRChannel();
    QVERIFY(mainLR);
    QCOMPARE(mainLR->parent(), manager);
    QCOMPARE(mainLR->uiChannelType(), cChannel::MAIN_LR);
    QCOMPARE(manager->property("mainLRChannel").value<cMainLRChannel*>(), mainLR);
    QCOMPARE(manager->property("selected").value<cSelectionManager*>(), manager->selected());
    QCOMPARE(manager->selected()->channel(), mainLR);
}

void tst_ChannelManager::noConfigChangeReportsTheRecall()
{
    cBoxInfo box;
    cChannelManager manager(&box, nullptr);
    QSignalSpy recalled(&manager, &cChannelManager::recalledSignal);
    manager.NoConfigChangeSlot(NV_UPDATE_SCENE);
    manager.NoConfigChangeSlot(NV_UPDATE_MIXERCONFIG);
    QCOMPARE(recalled.size(), 2);
    QCOMPARE(recalled.at(0).at(0).value<UBYTE>(), UBYTE(NV_UPDATE_SCENE));
    QCOMPARE(recalled.at(1).at(0).value<UBYTE>(), UBYTE(NV_UPDATE_MIXERCONFIG));
}

void tst_ChannelManager::destructionNullsMainLRFirst()
{
    cBoxInfo box;
    auto* manager = new cChannelManager(&box, nullptr);
    bool nullAtSignal = false;
    bool selectionGone = false;
    connect(manager, &cChannelManager::mainLRChannelChanged, this, [&] {
        nullAtSignal = manager->mainLRChannel() == nullptr;
        selectionGone = manager->selected() == nullptr;
    });
    delete manager;
    QVERIFY(nullAtSignal);
    QVERIFY(selectionGone);
}

QTEST_GUILESS_MAIN(tst_ChannelManager)
#include "tst_channelmanager.moc"
