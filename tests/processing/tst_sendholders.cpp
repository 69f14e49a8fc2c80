/*
 * Checks which routing packages the send holders and matrix source holders offer, and how they
 * follow the console's mixer configuration. Each test gets its own offline console with channels,
 * brought to a known split of groups and auxes before it starts. A test sends a new configuration,
 * waits for the manager's recalled signal and then compares channel indices, to see the routes, or
 * package pointers, to see whether objects were kept. In a package, channel() is the source and
 * mix() the destination, so send lists are read by mix and source lists by channel.
 */
#include "OfflineChannels.h"

#include "channels/strips/MixChannel.h"
#include "processing/MatrixSourceDriverHolder.h"
#include "processing/RoutingChannelSendDriverHolder.h"
#include "processing/StripHolderFactory.h"
#include "state/records/ChannelTable.h"
#include "state/records/ChannelTypeTables.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Lists the destination of each package in list order. A package without a mix gives -1, which
// matches no channel index, so a gap shows up as a failed comparison instead of a crash.
QList<int> MixIndices(const QQmlObjectListModel<cRoutingDriverPackage>* list)
{
    QList<int> out;
    for (cRoutingDriverPackage* package : list->toList())
        out.append(package->mix() ? package->mix()->channelIndex() : -1);
    return out;
}

// The counterpart for matrix sources: there the mix is the same matrix in every package and the
// channel is what varies.
QList<int> SourceIndices(const QQmlObjectListModel<cRoutingDriverPackage>* list)
{
    QList<int> out;
    for (cRoutingDriverPackage* package : list->toList())
        out.append(package->channel() ? package->channel()->channelIndex() : -1);
    return out;
}

} // namespace

// The strips' send and matrix source holders as the channel manager makes them, on the
// offline console system: what each kind of strip sends to, and how a mixer
// configuration change re-points or rebuilds the lists.
class tst_SendHolders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test. The strip holder factory has to be in place while the offline
    // channels are constructed and is withdrawn right after. The configuration takes effect
    // through the event loop, so the test may start only once the group count has become 6.
    void init()
    {
        cChannelManager::SetHolderFactory(cStripHolderFactory::Instance());
        mOffline = std::make_unique<cOfflineChannels>();
        cChannelManager::SetHolderFactory(nullptr);
        // Six groups, six auxes, whatever the template holds.
        mOffline->SendConfig(12, 6);
        QTRY_COMPARE(Manager().configuredGroupChannels()->count(), 6);
    }
    void cleanup() { mOffline.reset(); }

    // The table that decides which routes exist, by channel types.
    void routeFlagsTable()
    {
        // Row is the source type, column the destination type. For example, type 1 to type 3 gives
        // 3 and type 1 to type 4 gives 15, while 0 means there is no route.
        const QList<QList<int>> rows {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 3, 15, 7, 0, 15, 15},
            {0, 0, 0, 3, 15, 7, 0, 15, 15}, {0, 0, 0, 0, 15, 7, 15, 15, 15}, {0, 0, 0, 0, 0, 0, 15, 0, 15},
            {0, 0, 0, 0, 0, 0, 15, 0, 15}, {0, 0, 0, 0, 0, 0, 0, 0, 15}, {0, 0, 0, 0, 0, 0, 0, 0, 15},
            {0, 0, 0, 0, 0, 0, 0, 0, 0}};
        for (int from = 0; from < 9; ++from) {
            QList<int> row;
            for (int to = 0; to < 9; ++to)
                row.append(ChannelSendFlags(ULONG(from), ULONG(to)));
            QCOMPARE(row, rows.at(from));
        }
        // Ties the starting channel numbers of the send packages to the types the table is indexed
        // by; a constant moved into another type's range fails here.
        QCOMPARE(GetChannelType(SendPackages::kFirstGroup), CH_TYPE_GROUP);
        QCOMPARE(GetChannelType(SendPackages::kFirstAux), CH_TYPE_AUX);
        QCOMPARE(GetChannelType(SendPackages::kMainLR), CH_TYPE_MAIN);
        QCOMPARE(GetChannelType(SendPackages::kFirstFxSend), CH_TYPE_FX_SEND);
        QCOMPARE(GetChannelType(SendPackages::kFirstMatrix), CH_TYPE_MATRIX);
    }

    void sendsByKindOfStrip()
    {
        // With six of each, the auxes are channels 88 to 93 and the groups 72 to 77.
        const QList<int> auxes = cOfflineChannels::Range(88, 6);
        const QList<int> groups = cOfflineChannels::Range(72, 6);
        const QList<int> fx = cOfflineChannels::Indices(Manager().fxSends());
        const QList<int> matrices = cOfflineChannels::Indices(Manager().matrixChannels());

        auto* input = Sends(2);
        QCOMPARE(MixIndices(input->lrSendList()), QList<int> {104});
        // Auxes come before groups in the mix list, so positions 0 to 5 are auxes and position 6
        // is the first group, channel 72, which the checks below rely on.
        QCOMPARE(MixIndices(input->mixSendList()), auxes + groups);
        QCOMPARE(MixIndices(input->fxSendList()), fx);
        QVERIFY(input->matrixSendList()->toList().isEmpty());
        QCOMPARE(MixIndices(input->allSendList()), QList<int> {104} + auxes + groups + fx);
        // A group send is an assign only.
        cRoutingDriverPackage* toGroup = input->mixSendList()->at(6);
        QVERIFY(toGroup->hasAssign() && !toGroup->hasLevel() && !toGroup->hasPrePost());
        QVERIFY(input->mixSendList()->at(0)->hasLevel());

        auto* group = Sends(72);
        QCOMPARE(MixIndices(group->mixSendList()), auxes);
        QCOMPARE(MixIndices(group->fxSendList()), fx);
        QCOMPARE(MixIndices(group->matrixSendList()), matrices);
        QCOMPARE(group->lrSendList()->count(), 1);

        auto* aux = Sends(88);
        QCOMPARE(MixIndices(aux->allSendList()), matrices);

        // A matrix sends nowhere: all five lists stay empty.
        cRoutingChannelSendDriverHolder matrix(Manager().GetAudioChannel(115), &Manager(), nullptr);
        // This holder is made directly on the stack with no parent, for matrix channel 115, so it
        // is destroyed at the end of the test and does not touch the strip's own holder.
        for (auto* list : {matrix.lrSendList(), matrix.mixSendList(), matrix.fxSendList(), matrix.matrixSendList(),
                 matrix.allSendList()})
            QCOMPARE(list->count(), 0);
    }

    // A change that keeps the counts re-points the same packages; one that changes the
    // aux count rebuilds the mix sends.
    void configurationChangesRetargetOrRebuild()
    {
        auto* input = Sends(2);
        // Holds the package pointers, not their indices: equal lists afterwards mean the very same
        // objects survived.
        const QList<cRoutingDriverPackage*> before = input->allSendList()->toList();
        // The spy has to exist before the configuration is sent, or the signal could be missed.
        // Waiting for it also matters for the comparison, which would pass trivially if made
        // before the change had been handled.
        QSignalSpy recalled(&Manager(), &cChannelManager::recalledSignal);
        mOffline->SendConfig(14, 0x1);
        QTRY_COMPARE(recalled.count(), 1);
        QCOMPARE(input->allSendList()->toList(), before);

        const QList<cRoutingDriverPackage*> fxBefore = input->fxSendList()->toList();
        // Twelve mixes with four groups leave eight auxes, so the total stays at twelve while the
        // split moves from 6 and 6 to 8 and 4. Only the mix sends are rebuilt; the FX packages
        // must remain the same objects.
        mOffline->SendConfig(12, 4);
        QTRY_COMPARE(recalled.count(), 2);
        QCOMPARE(MixIndices(input->mixSendList()), cOfflineChannels::Range(88, 8) + cOfflineChannels::Range(72, 4));
        QCOMPARE(input->fxSendList()->toList(), fxBefore);
        // The combined list must hold the newly built mix packages in their place between the LR
        // and FX ones; a stale pointer to a replaced package would fail here.
        QCOMPARE(input->allSendList()->toList(),
            input->lrSendList()->toList() + input->mixSendList()->toList() + fxBefore);
        // Rebuilt packages must still have the strip itself, input 2, as their source.
        for (cRoutingDriverPackage* package : input->mixSendList()->toList())
            QCOMPARE(package->channel(), static_cast<cChannel*>(Manager().GetAudioChannel(2)));
    }

    void matrixSourcesFollowTheConfiguration()
    {
        auto* matrix = qobject_cast<cMatrixChannel*>(Manager().GetAudioChannel(115));
        auto* sources = qobject_cast<cFixedChannelMatrixSourceDriverHolder*>(matrix->sources());
        QVERIFY(sources);
        QCOMPARE(sources->matrixMainLR()->channel()->channelIndex(), 104);
        QCOMPARE(sources->matrixMainLR()->mix(), static_cast<cChannel*>(matrix));
        // Sources come in the same order as an input's mix sends, auxes first and then groups.
        QCOMPARE(SourceIndices(sources->matrixSourceList()),
            cOfflineChannels::Range(88, 6) + cOfflineChannels::Range(72, 6));
        QSignalSpy recalled(&Manager(), &cChannelManager::recalledSignal);
        // Three groups out of twelve leave nine auxes: channels 88 to 96, then 72 to 74.
        mOffline->SendConfig(12, 3);
        QTRY_COMPARE(recalled.count(), 1);
        QCOMPARE(SourceIndices(sources->matrixSourceList()),
            cOfflineChannels::Range(88, 9) + cOfflineChannels::Range(72, 3));
        for (cRoutingDriverPackage* package : sources->matrixSourceList()->toList())
            QCOMPARE(package->mix(), static_cast<cChannel*>(matrix));
    }

    // A strip's sends cost nothing until a list is read, also across configuration
    // changes; the first read makes them for the configuration of then.
    void sendsMadeOnFirstRead()
    {
        // Fetching the holder does not count as a read; only asking for one of its lists makes the
        // packages.
        auto* input = Sends(5);
        QVERIFY(!input->packagesMade());
        QSignalSpy recalled(&Manager(), &cChannelManager::recalledSignal);
        mOffline->SendConfig(12, 4);
        QTRY_COMPARE(recalled.count(), 1);
        QVERIFY(!input->packagesMade());
        // This first read happens after the change, so it must give eight auxes and four groups,
        // not the six and six set up by init().
        QCOMPARE(MixIndices(input->mixSendList()), cOfflineChannels::Range(88, 8) + cOfflineChannels::Range(72, 4));
        QVERIFY(input->packagesMade());
        for (cRoutingDriverPackage* package : input->allSendList()->toList())
            QCOMPARE(package->channel(), static_cast<cChannel*>(Manager().GetAudioChannel(5)));
    }

    // A holder told to follow a channel that is not a matrix keeps the matrix it had.
    void nonMatrixChannelKeepsTheMatrix()
    {
        auto* matrix = qobject_cast<cMatrixChannel*>(Manager().GetAudioChannel(115));
        cMatrixSourceDriverHolder holder(matrix, &Manager(), nullptr);
        const QList<int> before = SourceIndices(holder.matrixSourceList());
        QVERIFY(!before.isEmpty());
        // One input, one group and the main LR; after each, the list, the mix of every package and
        // the main LR package must still belong to matrix 115.
        for (int index : {0, 72, 104}) {
            holder.UpdateDrivers(Manager().GetAudioChannel(index));
            QCOMPARE(SourceIndices(holder.matrixSourceList()), before);
            for (cRoutingDriverPackage* package : holder.matrixSourceList()->toList())
                QCOMPARE(package->mix(), static_cast<cChannel*>(matrix));
            QCOMPARE(holder.matrixMainLR()->mix(), static_cast<cChannel*>(matrix));
        }
    }

    void holdersGoWithTheirStrips()
    {
        // A QPointer turns null when its object is destroyed, which lets the test look at the
        // holders after their strips have gone without touching freed memory.
        QPointer<QObject> sends = Manager().GetAudioChannel(0)->sends();
        QPointer<QObject> sources = qobject_cast<cMatrixChannel*>(Manager().GetAudioChannel(116))->sources();
        QVERIFY(sends && sources);
        // Destroys the console early. Manager() and Sends() must not be called after this, as both
        // go through mOffline; the reset in cleanup() then finds it empty and does nothing.
        mOffline.reset();
        QVERIFY(!sends);
        QVERIFY(!sources);
    }

private:
    cChannelManager& Manager() { return mOffline->Manager(); }
    cRoutingChannelSendDriverHolder* Sends(int index)
    {
        auto* holder = qobject_cast<cRoutingChannelSendDriverHolder*>(Manager().GetAudioChannel(index)->sends());
        // Fails at once if the strip has no send holder or one of another type. Q_ASSERT does
        // nothing in a build with QT_NO_DEBUG, where the null pointer would be returned.
        Q_ASSERT(holder);
        return holder;
    }

    std::unique_ptr<cOfflineChannels> mOffline;
};

QTEST_MAIN(tst_SendHolders)
#include "tst_sendholders.moc"
