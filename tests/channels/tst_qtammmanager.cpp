/*
 * Runs cQtAmmManager on an offline console system and checks both directions of its traffic.
 * Report() plays the console and feeds parameter messages in, while Sent() returns the mixer
 * messages that a Tick() put on the recorded link. Assigning an input only asks the console: the
 * slot and the input show the link once the matching report has come back. There are 48 slots in
 * total, and the mixer count decides how they are shared between the two models.
 */
#include "LogCapture.h"
#include "SystemTestHub.h"

#include "channels/ChannelManager.h"
#include "channels/QtAmmManager.h"
#include "channels/strips/InputChannel.h"
#include "support/ParamMessages.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
constexpr UBYTE kAmm = DEST_AMM;
} // namespace

// The automatic mic mixer's manager on the program's console system: what it asks of
// the console, and the slots as the console reports them.
class tst_QtAmmManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mHub = std::make_unique<cSystemTestHub>();
        mChannels = std::make_unique<cChannelManager>(mHub->System().BoxInfo(), nullptr);
        mManager = std::make_unique<cQtAmmManager>(mChannels.get(), nullptr);
        // One mixer is the starting point of each test, so the first model holds all 48 slots
        // until a test reports another count.
        Count(1);
        // A whole-state update reports every slot.
        cBrioMessage update;
        BuildNVUpdateMessage(update, NV_UPDATE_SHOW);
        mHub->FromConsole(update);
        // Drops what the setup put on the link, so that Sent() shows the test's own traffic.
        mHub->link.Clear();
    }
    void cleanup()
    {
        // Reverse order of creation: the manager was given a pointer to the channels, and the
        // channels were built from the hub's box info.
        mManager.reset();
        mChannels.reset();
        mHub.reset();
    }

    void mixerCountSplitsTheSlots_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        // No mixer and one mixer split alike. With two, each gets 24 slots and the second model
        // starts at slot 24.
        QTest::newRow("none") << 0 << 48 << 0;
        QTest::newRow("one") << 1 << 48 << 0;
        QTest::newRow("two") << 2 << 24 << 24;
    }
    void mixerCountSplitsTheSlots()
    {
        QFETCH(int, count);
        QFETCH(int, first);
        QFETCH(int, second);
        mManager->AssignResetSlot(count);
        QCOMPARE(mManager->amm1ChannelModel()->count(), first);
        QCOMPARE(mManager->amm2ChannelModel()->count(), second);
        if (second)
            QCOMPARE(mManager->amm2ChannelModel()->at(0)->channelIndex(), 24);
    }

    void consoleCountRebuildsTheModels()
    {
        QSignalSpy count(mManager.get(), &cQtAmmManager::ammCountChanged);
        Count(2);
        QCOMPARE(mManager->ammCount(), 2);
        QCOMPARE(count.count(), 1);
        QCOMPARE(mManager->amm1ChannelModel()->count(), 24);
        // The last row of the second model is slot 24 + 23 = 47.
        QCOMPARE(mManager->amm2ChannelModel()->at(23)->channelIndex(), 47);
    }

    void addAndRemoveReachTheirSlots()
    {
        Count(2);
        mManager->addChannel(5, 12, 1);
        mManager->removeChannel(5, 0);
        mHub->Tick();
        // Position 5 on the second mixer is slot 24 + 5 = 29. The bytes are the destination twice,
        // parameter 13, the slot, the mix, then the value 12 with its low byte first.
        QCOMPARE(Sent(), (QList<QByteArray> {Bytes({kAmm, kAmm, 13, 29, 0, 12, 0})}));
        // Slot 5 is free already: its unassign goes nowhere until it holds an input.
        Report(13, 29, 0, 12);
        auto* input = qobject_cast<cInputChannel*>(mChannels->GetAudioChannel(12));
        QCOMPARE(mManager->getAmmChannel(29)->inputChannel(), input);
        QCOMPARE(input->ammIndex(), 29);
        QCOMPARE(mManager->getAmmChannel(29)->designator(), input->designator());

        // The slot shows the name of its input, so renaming the input must make the slot signal as
        // well.
        QSignalSpy renamed(mManager->getAmmChannel(29), &cChannel::channelNameChanged);
        input->setChannelName(QStringLiteral("Lead"));
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(mManager->getAmmChannel(29)->channelName(), QStringLiteral("Lead"));

        // Parameter 14 frees the slot. Both ends let go: the slot loses its input and the texts
        // taken from it, and the input goes back to index -1.
        Report(14, 29, 0, 0);
        QCOMPARE(mManager->getAmmChannel(29)->inputChannel(), nullptr);
        QCOMPARE(input->ammIndex(), -1);
        QCOMPARE(mManager->getAmmChannel(29)->channelName(), QString());
        QCOMPARE(mManager->getAmmChannel(29)->designatorTwoLine(), QString());
    }

    // The slot byte must never wrap onto another slot.
    void positionsPastTheMixerAreRefused_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("amm");
        // With two mixers the positions run from 0 to 23, so 24 on the second would be slot 48,
        // one past the last. With a single mixer the first refused position is 48.
        QTest::newRow("AMM 2, 24") << 2 << 24 << 1;
        QTest::newRow("AMM 2, 200") << 2 << 200 << 1;
        QTest::newRow("AMM 1, 48") << 1 << 48 << 0;
    }
    void positionsPastTheMixerAreRefused()
    {
        QFETCH(int, count);
        QFETCH(int, position);
        QFETCH(int, amm);
        Count(count);
        LogCapture log;
        mManager->addChannel(UBYTE(position), 3, UBYTE(amm));
        mManager->removeChannel(UBYTE(position), UBYTE(amm));
        mHub->Tick();
        QVERIFY(Sent().isEmpty());
        // One line for the refused add and one for the refused remove.
        QCOMPARE(log.lines().size(), 2);
        QVERIFY(log.lines().at(0).startsWith(QStringLiteral("cQtAmmManager::addChannel position")));
    }

    void lookupsAndReportsOutOfRange()
    {
        // Indexes count from 0 and channel numbers from 1, so the last slot, 47, has number 48.
        QCOMPARE(mManager->getAmmChannel(47)->channelNumber(), 48);
        LogCapture log;
        QCOMPARE(mManager->getAmmChannel(48), nullptr);
        QCOMPARE(log.lines(),
            QStringList {QStringLiteral("cQtAmmManager::getAmmChannel INVALID OR OUT OF RANGE AMM REQUESTED: 48")});
        // A report naming a non-input, or a slot beyond the models, changes nothing.
        mManager->AssignSlot(3, 72);
        mManager->AssignSlot(60, 4);
        mManager->UnassignSlot(60);
        QCOMPARE(mManager->getAmmChannel(3)->inputChannel(), nullptr);
    }

    void clearAndCountWritesSendOnlyChanges()
    {
        // One mixer: AMM 2 has no slots, so clearing it sends nothing.
        mManager->clearAMMs(1);
        // The count is 1 already, so this write is no change and stays off the link.
        mManager->setAmmCount(1);
        mHub->Tick();
        QVERIFY(Sent().isEmpty());
        Report(13, 2, 0, 7);
        mManager->clearAMMs(0);
        mManager->setAmmCount(2);
        mHub->Tick();
        // Only slot 2 holds an input, so clearing the first mixer frees that slot alone. The new
        // count travels in the channel byte, as in Count().
        QCOMPARE(Sent(),
            (QList<QByteArray> {Bytes({kAmm, kAmm, 14, 2, 0, 0, 0}), Bytes({kAmm, kAmm, 15, 2, 0, 0, 0})}));
    }

    void priorityAndSwitchesAddressTheConsole()
    {
        cAmmChannel* slot = mManager->getAmmChannel(9);
        QCOMPARE(slot->channelTypeName(), QStringLiteral("AMM"));
        QCOMPARE(slot->uiChannelType(), cChannel::AMM);
        QSignalSpy level(slot, &cAmmChannel::priorityLevelChanged);
        Report(13, 9, 0, 20);
        Report(17, 9, 0, 0x8100);
        QCOMPARE(slot->priorityLevel(), UWORD(0x8100));
        slot->setPriorityLevel(0x7F00);
        // The driver is given the opposite of its present value, so the write is a change whatever
        // the state started with.
        const int bypass = mManager->amm2BypassDriver()->value() ? 0 : 1;
        mManager->amm2BypassDriver()->setValue(UWORD(bypass));
        mHub->Tick();
        // One signal for the console's report and one for the local write.
        QCOMPARE(level.count(), 2);
        // The value goes low byte first, so 0x7F00 ends as 0x00, 0x7F. In the bypass message the
        // channel byte 1 stands for the second mixer.
        QCOMPARE(Sent(),
            (QList<QByteArray> {Bytes({kAmm, kAmm, 17, 9, 0, 0x00, 0x7F}), Bytes({kAmm, kAmm, 12, 1, 0, bypass, 0})}));
        QCOMPARE(mManager->ammFollowFaderDriver()->Param(), UBYTE(20));
    }

private:
    // The number of mixers as the console reports it: a low-data parameter.
    void Count(int count)
    {
        // The count sits in the channel byte and the value stays 0.
        Report(15, UBYTE(count), 0, 0);
        mHub->link.Clear();
    }
    QList<QByteArray> Sent()
    {
        QList<QByteArray> amm;
        for (const QByteArray& message : mHub->link.Sent()) {
            // QByteArray holds plain char, which may be signed, so the cast is needed to compare
            // the byte with an unsigned destination. Messages for other destinations are skipped.
            if (UBYTE(message.at(0)) == kAmm)
                amm.append(message);
        }
        return amm;
    }
    void Report(UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
    {
        // Goes in through the hub like console traffic, so the manager is reached by its normal
        // path and not called directly.
        cBrioMessage message = ProcessingTest::ParamMessage(kAmm, param, channel, mix, value);
        mHub->FromConsole(message);
    }

    // Declared in order of dependence, so the members would also be destroyed manager first and
    // hub last.
    std::unique_ptr<cSystemTestHub> mHub;
    std::unique_ptr<cChannelManager> mChannels;
    std::unique_ptr<cQtAmmManager> mManager;
};

QTEST_GUILESS_MAIN(tst_QtAmmManager)
#include "tst_qtammmanager.moc"
