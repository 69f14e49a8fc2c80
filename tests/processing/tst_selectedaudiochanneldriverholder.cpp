/*
 * Checks that the selected channel's driver holder stays the same object while the selection moves
 * between channels. A fresh system hub and channel manager are built for each test, with the
 * holder factory installed only while the manager is constructed. The tests then move the
 * selection and read the result through the holder's parameter drivers, whose channel numbers show
 * what they are bound to. Signal spies and pointer comparisons show that a switch between inputs
 * re-points the drivers without replacing objects or notifying bindings.
 */
#include "SystemTestHub.h"

#include "channels/ChannelManager.h"
#include "channels/SelectionManager.h"
#include "processing/SelectedAudioChannelDriverHolder.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// One spy on the notify signal of each of the object's own properties but its meters.
std::vector<std::unique_ptr<QSignalSpy>> SpyOnNotifies(QObject* object)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject* meta = object->metaObject();
    // Starting at propertyOffset() leaves out the properties inherited from base classes.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // A property without a notify signal has nothing to spy on, and any name containing
        // "Meter" is passed over, so neither adds to the total.
        if (!property.hasNotifySignal() || QByteArray(property.name()).contains("Meter"))
            continue;
        // QSignalSpy's string constructor expects what the SIGNAL() macro yields, which is the
        // signature with a leading "2"; without that prefix the spy would be invalid and count
        // nothing.
        const QByteArray signal = QByteArray("2") + property.notifySignal().methodSignature();
        spies.push_back(std::make_unique<QSignalSpy>(object, signal.constData()));
    }
    return spies;
}

int Count(const std::vector<std::unique_ptr<QSignalSpy>>& spies)
{
    int total = 0;
    for (const auto& spy : spies)
        total += int(spy->count());
    return total;
}

} // namespace

// The selected channel's holder as the selection manager makes it, on the real
// protocol system.
class tst_SelectedAudioChannelDriverHolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cellsInOrderWithTheBuiltHolders();
    void secondInputKeepsEveryObject();
    void nonAudioSelectionLeavesTheHolder();

private:
    std::unique_ptr<cSystemTestHub> mHub;
    std::unique_ptr<cChannelManager> mManager;
    cSelectionManager* mSelection = nullptr;
};

// Runs before each test. The factory is static state of the selection manager, so it is installed
// before the channel manager is constructed and cleared straight afterwards, which keeps it from
// reaching managers made elsewhere. mSelection is borrowed from the manager and is valid only as
// long as that lives.
void tst_SelectedAudioChannelDriverHolder::init()
{
    mHub = std::make_unique<cSystemTestHub>();
    cSelectionManager::SetHolderFactory(cSelectedAudioChannelDriverHolder::Factory());
    mManager = std::make_unique<cChannelManager>(mHub->System().BoxInfo(), nullptr);
    cSelectionManager::SetHolderFactory({});
    mSelection = mManager->selected();
}

// The manager goes first because it was constructed on the hub's system, which has to outlive it.
void tst_SelectedAudioChannelDriverHolder::cleanup()
{
    mManager.reset();
    mHub.reset();
}

void tst_SelectedAudioChannelDriverHolder::cellsInOrderWithTheBuiltHolders()
{
    auto* holder = qobject_cast<cSelectedAudioChannelDriverHolder*>(mSelection->channelDrivers());
    QVERIFY(holder);
    QCOMPARE(holder->parent(), nullptr);
    const QMetaObject* meta = holder->metaObject();
    QStringList names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << meta->property(i).name();
    // The comparison covers order as well as content, so adding, removing or moving a property of
    // the holder means updating this list.
    QCOMPARE(names,
        (QStringList {"preampDriverHolder", "compDriverHolder", "gateDriverHolder", "geqDriverHolder",
            "peqDriverHolder", "hpfDriverHolder", "ammSideChainDriverHolder", "insertDriverHolder", "fxDriverHolder",
            "preampModelDriverHolder", "routingSettingsDriverHolder"}));
    // Five of the eleven properties are expected to hold an object; the other six must read as
    // null, which the loop checks by comparing both ways.
    const QStringList builtHere {"preampDriverHolder", "peqDriverHolder", "insertDriverHolder",
        "preampModelDriverHolder", "routingSettingsDriverHolder"};
    for (const QString& name : names) {
        const bool built = holder->property(name.toLatin1()).value<QObject*>() != nullptr;
        QCOMPARE(built, builtHere.contains(name));
    }
    // Bound to the main LR, where the channel manager leaves the selection.
    QCOMPARE(holder->peqDriverHolder()->gainDrivers()->at(0)->Channel(), UBYTE(104));
}

void tst_SelectedAudioChannelDriverHolder::secondInputKeepsEveryObject()
{
    auto* holder = qobject_cast<cSelectedAudioChannelDriverHolder*>(mSelection->channelDrivers());
    QVERIFY(holder);
    cPEQDriverHolder* peq = holder->peqDriverHolder();
    mSelection->setChannel(mManager->GetAudioChannel(0));
    cParamDriver* gain = peq->gainDrivers()->at(0);
    QCOMPARE(gain->Channel(), UBYTE(0));

    // The spies are created after input 0 has been selected, so they count only what the switch
    // from input 0 to input 1 emits.
    QSignalSpy drivers(mSelection, &cSelectionManager::channelDriversChanged);
    auto holderSignals = SpyOnNotifies(holder);
    auto peqSignals = SpyOnNotifies(peq);
    QSignalSpy rows(peq->gainDrivers(), &QAbstractItemModel::rowsInserted);
    mSelection->setChannel(mManager->GetAudioChannel(1));

    QCOMPARE(mSelection->channelDrivers(), holder);
    QCOMPARE(holder->peqDriverHolder(), peq);
    QCOMPARE(peq->gainDrivers()->at(0), gain);
    // The same driver object that reported channel 0 now reports 1, so it was re-bound in place;
    // the zero counts below show that QML bindings on the holders are not re-evaluated for it.
    QCOMPARE(gain->Channel(), UBYTE(1));
    QCOMPARE(peq->hpfInDriver()->Channel(), UBYTE(1));
    QCOMPARE(drivers.count(), 0);
    QCOMPARE(Count(holderSignals), 0);
    QCOMPARE(Count(peqSignals), 0);
    QCOMPARE(rows.count(), 0);
}

void tst_SelectedAudioChannelDriverHolder::nonAudioSelectionLeavesTheHolder()
{
    auto* holder = qobject_cast<cSelectedAudioChannelDriverHolder*>(mSelection->channelDrivers());
    QVERIFY(holder);
    // Input 2 is chosen because it differs from the 104 the holder starts on; finding 2 after the
    // DCA is selected proves that the last audio channel was kept, not a reset to the start value.
    mSelection->setChannel(mManager->GetAudioChannel(2));
    cChannel* dca = mManager->dcaChannels()->at(0);
    mSelection->setChannel(dca);
    QVERIFY(dca->selected());
    QCOMPARE(mSelection->channelDrivers(), holder);
    QCOMPARE(holder->peqDriverHolder()->gainDrivers()->at(0)->Channel(), UBYTE(2));
}

QTEST_GUILESS_MAIN(tst_SelectedAudioChannelDriverHolder)
#include "tst_selectedaudiochanneldriverholder.moc"
