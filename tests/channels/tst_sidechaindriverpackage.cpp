/*
 * Checks the key-source menu and the filter drivers that a gate or a compressor gets for its side
 * chain. A chosen row is sent as a parameter on the next tick, the responder chain turns it into a
 * route, and the returning route moves the menu's current row. Gate and compressor packages may
 * sit on the same channel, so the key type is what keeps their routes apart. Packages are local to
 * a test and so go before the manager and the hub.
 */
#include "../drivers/RoutingTestHub.h"
#include "LogCapture.h"

#include "channels/strips/Channel.h"
#include "channels/ChannelManager.h"
#include "channels/packages/SideChainDriverPackage.h"
#include "core/threads/SyscallThread.h"
#include "drivers/routing/SideChainRoutingDriver.h"
#include "mirror/processing/CompRecipient.h"
#include "mirror/processing/GateRecipient.h"
#include "mirror/responders/SideChainResponders.h"
#include "mirror/responders/TZMessageResponder.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr UBYTE kGateKey = 34;
constexpr UBYTE kCompKey = 36;

// Lets the dispatch thread work off what is queued.
void drain(cBrioSystem& system)
{
    QTRY_COMPARE_WITH_TIMEOUT(system.QueuedMessageCount(), ULONG(0), 5000);
    cBrioSystemLocker lock;
}

// Keeps row order, so a comparison covers the position of a key source as well as its presence.
QList<int> values(const cMenuModel& model)
{
    QList<int> out;
    for (int i = 0; i < model.items()->count(); ++i)
        out << model.itemAt(i)->value();
    return out;
}

} // namespace

class tst_SideChainDriverPackage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cRoutingTestHub>();
        mHub->Install<cGateRecipient>(DEST_GATE);
        mHub->Install<cCompRecipient>(DEST_COMP);
        // Without the responders a sent key parameter would not come back as a route, which the
        // selection test relies on.
        auto* chain = new cTZMessageResponder;
        chain->AddResponder(new cGateResponder);
        chain->AddResponder(new cCompResponder);
        mHub->SetResponderChain(chain);
        mManager = std::make_unique<cChannelManager>(mHub->BoxInfo(), nullptr);
    }
    void cleanup()
    {
        // The manager was built on the hub's box info, so it goes first.
        mManager.reset();
        mHub.reset();
    }

    void keyMenuOfAnInput()
    {
        std::unique_ptr<cSideChainDriverPackage> gate(newGate(3));
        const cMenuModel* model = gate->scRoutingModel();
        QVERIFY(model);
        QCOMPARE(model->modelName(), QString("SCRoutingModel"));
        QCOMPARE(model->itemAt(0)->buttonText(), QString("Self Keyed"));
        QCOMPARE(model->itemAt(0)->type(), 0);
        // Row 0 stands for the channel itself, with type 0 and its own index as value; the index
        // is then left out among the inputs.
        QCOMPARE(model->itemAt(0)->value(), 3);
        QCOMPARE(values(*model).count(3), 1);

        // Inputs, groups, auxes, the main mix and matrices, in that order, each type 13.
        QList<int> expected {3};
        for (cChannel::eUIChannelType type : {cChannel::INPUT, cChannel::GROUP, cChannel::AUX}) {
            for (cChannel* channel : mManager->ConfiguredChannelsForUIChannelType(type)->toList()) {
                if (channel->channelIndex() != 3)
                    expected << channel->channelIndex();
            }
        }
        expected << 104;
        for (cChannel* channel : mManager->ConfiguredChannelsForUIChannelType(cChannel::MATRIX)->toList())
            expected << channel->channelIndex();
        QCOMPARE(values(*model), expected);
        const int main = expected.indexOf(104);
        QCOMPARE(model->itemAt(main)->buttonText(), QString("Main"));
        for (int i = 1; i < expected.size(); ++i)
            QCOMPARE(model->itemAt(i)->type(), 13);

        QVERIFY(gate->scFilterType() && gate->scFilterFreq() && gate->scFilterIn());
        // The numbers are those newGate() passes after the routing parameter 19: 21 for type, 20
        // for frequency, 22 for in.
        QCOMPARE(gate->scFilterType()->Param(), UBYTE(21));
        QCOMPARE(gate->scFilterFreq()->Param(), UBYTE(20));
        QCOMPARE(gate->scFilterIn()->Param(), UBYTE(22));
        QCOMPARE(gate->scFilterIn()->Channel(), UBYTE(3));
    }

    // The road of a selection: the page picks a key source, the next tick sends it,
    // the gate responder routes it, the route comes back on the dispatch thread and
    // moves the menu's current row on this one.
    void selectionComesBackAsTheRoute_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QByteArray>("sent");
        // Parameter 19 on channel 3, then the key in two bytes, low byte first: 73 becomes 73, 0.
        QTest::newRow("group 2") << 73 << Bytes({DEST_GATE, DEST_GATE, 19, 3, 0, 73, 0});
        QTest::newRow("self keyed") << 3 << Bytes({DEST_GATE, DEST_GATE, 19, 3, 0, 3, 0});
    }
    void selectionComesBackAsTheRoute()
    {
        QFETCH(int, key);
        QFETCH(QByteArray, sent);
        std::unique_ptr<cSideChainDriverPackage> gate(newGate(3));
        std::unique_ptr<cSideChainDriverPackage> comp(newComp(3));
        cMenuModel* model = gate->scRoutingModel();
        const int compBefore = comp->scRoutingModel()->currentIndex();
        // Clearing the row first rules out a match left from construction, above all for self
        // keyed, which is row 0.
        model->setCurrentIndex(-1);
        auto dispatch = std::make_unique<cSyscallThread>();
        dispatch->Start();

        const int row = model->indexForValue(key);
        QVERIFY(row >= 0);
        gate->setRoutingIndex(row);
        mHub->PostTicks();
        drain(*mHub);
        QCOMPARE(mHub->link.Sent(), QList<QByteArray> {sent});
        // The route reaches the menu through this thread's event loop, so the row is polled rather
        // than read once.
        QTRY_COMPARE(model->currentIndex(), row);
        const sNVRouting& route = mHub->State().channels[3].routing[NV_ROUTING_GATE_SIDECHAIN];
        QCOMPARE(int(route.index), key);
        dispatch.reset();
        QCOMPARE(comp->scRoutingModel()->currentIndex(), compBefore);
    }

    void routeOfOneSideChainOnly()
    {
        std::unique_ptr<cSideChainDriverPackage> gate(newGate(3));
        std::unique_ptr<cSideChainDriverPackage> comp(newComp(3));
        const int gateBefore = gate->scRoutingModel()->currentIndex();
        const int compBefore = comp->scRoutingModel()->currentIndex();
        // The row must differ from the present one, or the later comparison would pass without any
        // route.
        const int row = gate->scRoutingModel()->indexForValue(5);
        QVERIFY(row >= 0 && row != gateBefore);
        // Source 5 goes to channel 3 under the gate's key type; the compressor package on the same
        // channel must ignore it. No dispatch thread runs here, so the effect is checked without
        // waiting.
        mHub->RouteFromConsole(
            5, cSideChainRoutingDriver::kChannelKey, 3, kGateKey, cRoutingRecipient::PARAM_ROUTER_ROUTE_REQUEST);
        QCOMPARE(gate->scRoutingModel()->currentIndex(), row);
        QCOMPARE(comp->scRoutingModel()->currentIndex(), compBefore);
    }

    void badInputLeavesThePackage()
    {
        std::unique_ptr<cSideChainDriverPackage> gate(newGate(3));
        cMenuModel* model = gate->scRoutingModel();
        const int before = model->currentIndex();
        LogCapture log;
        gate->UpdateRoutingDataSlot(3, 200, 13);
        // 200 matches no menu row, so the slot logs one line and keeps the current row.
        QCOMPARE(log.lines(), QStringList {"Invalid Channel Index 200 or Invalid MenuModel"});
        QCOMPARE(model->currentIndex(), before);

        // Rows outside the menu select nothing.
        gate->setRoutingIndex(-1);
        // The count is one past the last row. The tick afterwards would send a pending choice, so
        // an empty link shows there was none.
        gate->setRoutingIndex(model->items()->count());
        mHub->Tick();
        QVERIFY(mHub->link.Sent().isEmpty());

        // A channel that is not an audio channel, or none, re-points nothing.
        cChannel dca(nullptr, 0, 1, cChannel::DCA, "DCA");
        cParamDriver* type = gate->scFilterType();
        gate->UpdateDrivers(&dca);
        gate->UpdateDrivers(nullptr);
        QCOMPARE(gate->Channel(), UBYTE(3));
        QCOMPARE(gate->scFilterType(), type);
        QCOMPARE(type->Channel(), UBYTE(3));
    }

    void repointKeepsTheDrivers()
    {
        std::unique_ptr<cSideChainDriverPackage> gate(newGate(3));
        cParamDriver* freq = gate->scFilterFreq();
        QSignalSpy freqSpy(gate.get(), &cSideChainDriverPackage::scFilterFreqChanged);
        cChannel input5(nullptr, 5, 6, cChannel::INPUT, "Input");
        gate->UpdateDrivers(&input5);
        QCOMPARE(gate->scFilterFreq(), freq);
        QCOMPARE(freq->Channel(), UBYTE(5));
        QCOMPARE(freq->RecallChannel(), UBYTE(5));
        // The driver object is kept and given a new channel, so there is no change to announce,
        // while the self-keyed row takes the new index 5.
        QCOMPARE(freqSpy.count(), 0);
        QCOMPARE(gate->scRoutingModel()->itemAt(0)->value(), 5);
        QCOMPARE(gate->RoutingDriver()->Channel(), UBYTE(5));
    }

private:
    cChannel* input(int index)
    {
        for (cChannel* channel : mManager->ConfiguredChannelsForUIChannelType(cChannel::INPUT)->toList()) {
            if (channel->channelIndex() == index)
                return channel;
        }
        return nullptr;
    }
    cSideChainDriverPackage* newGate(int channel)
    {
        // The drivers are built under the system lock. The caller owns the result, and the tests
        // wrap it in a unique_ptr.
        cBrioSystemLocker lock;
        return new cSideChainDriverPackage(
            mManager.get(), DEST_GATE, kGateKey, 19, 21, 20, 22, input(channel), nullptr);
    }
    cSideChainDriverPackage* newComp(int channel)
    {
        cBrioSystemLocker lock;
        // Same order as for the gate: routing 42, type 44, frequency 43, in 45.
        return new cSideChainDriverPackage(
            mManager.get(), DEST_COMP, kCompKey, 42, 44, 43, 45, input(channel), nullptr);
    }

    std::unique_ptr<cRoutingTestHub> mHub;
    std::unique_ptr<cChannelManager> mManager;
};

QTEST_MAIN(tst_SideChainDriverPackage)
#include "tst_sidechaindriverpackage.moc"
