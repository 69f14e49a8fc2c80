/*
 * Drives cQtLayerManager against an offline console and checks both sides of each edit: the
 * channel lists the manager hands out and what ends up in the console's layer banks or in the
 * settings store. Each test calls Make() to choose the mixer model and build the manager, edits
 * layers through it, and reads the result back. Desk layers reach the bank table at hub Tick(),
 * while custom strips are checked by reloading them from the store. Bank contents a test needs are
 * written to the hub's state before Make(). The hub, the settings and the manager are renewed
 * around each test, so no layer content carries over.
 */
#include "../channels/OfflineChannels.h"
#include "LogCapture.h"
#include "TemporarySettings.h"

#include "channels/SelectionManager.h"
#include "core/protocol/BoxInfo.h"
#include "drivers/channels/LayerConfigDriver.h"
#include "mirror/mixing/LayerRecipient.h"
#include "shell/CustomStripStore.h"
#include "shell/PersistentLocalSettings.h"
#include "shell/QtLayerManager.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

using tLayerEdit = std::function<void(cQtLayerManager&)>;

// The strip is value-initialised first, so any field besides type and index is zero.
sNVLayerStrip LayerManagerStrip(ULONG type, UBYTE index)
{
    sNVLayerStrip strip {};
    strip.type = type;
    strip.index = index;
    return strip;
}

} // namespace

// QTest keeps column values in a QVariant, so the function type must be a declared metatype before
// badInput_data() can use it as a column.
Q_DECLARE_METATYPE(tLayerEdit)

// The fader banks over the offline console system: desk layer edits go out on the
// tick and come back through the offline responders into the state; custom strips
// live in a settings store of the test's own.
class tst_QtLayerManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<cTemporarySettings> mSettings;
    // Declared before the manager, which is built with pointers into the hub; members are
    // destroyed in reverse order, so the manager goes first here too.
    std::unique_ptr<cOfflineChannels> mHub;
    std::unique_ptr<cQtLayerManager> mManager;

    // Sets the model before the manager is constructed, because the number of strips per desk
    // layer depends on it: 16 for BOX_ID_TZS, 32 for BOX_ID_TZL.
    void Make(UBYTE boxId)
    {
        mHub->System().BoxInfo()->SetBoxInfo(boxId, 1, 6, 0, 0, 0);
        mManager = std::make_unique<cQtLayerManager>(&mHub->Manager(), mHub->System().BoxInfo(), nullptr);
    }
    cChannel* Input(int index) { return mHub->Manager().GetChannel(index, cChannel::INPUT); }
    QList<int> Custom(int strip) { return cOfflineChannels::Indices(mManager->getLayerChannels(strip, true)); }
    // Appends by inserting at the current count, which is read again for each input. A strip
    // holding 4 and 5 given {6} becomes 4, 5, 6. It goes through insertChannelIntoLayer(), so the
    // capacity limit and the storing apply as for any other edit.
    void FillCustom(int strip, const QList<int>& inputs)
    {
        for (int input : inputs)
            mManager->insertChannelIntoLayer(strip, mManager->getLayerChannels(strip, true)->count(), Input(input), true);
    }

private Q_SLOTS:
    void init()
    {
        mSettings = std::make_unique<cTemporarySettings>();
        cTemporarySettings::Clear();
        mHub = std::make_unique<cOfflineChannels>();
        // Layer 0 as the console holds it: inputs 0-19 on strips 0-19.
        sNVLayerBank& bank = mHub->State().layerBanks[0];
        // Clears the whole bank first, so the strips from 20 up are empty, with type 0.
        bank = {};
        for (UBYTE strip = 0; strip < 20; ++strip)
            bank.strips[strip] = LayerManagerStrip(cLayerRecipient::STRIP_CHANNEL, strip);
    }
    // Takes down in reverse order of init(): the manager before the hub it points into, and the
    // settings last.
    void cleanup()
    {
        mManager.reset();
        mHub.reset();
        mSettings.reset();
    }

    void tables()
    {
        Make(BOX_ID_TZL);
        // Reduces a list to its button texts, so that one comparison covers both the entries and
        // their order.
        const auto names = [](const QQmlObjectListModel<cCustomStripType>* list) {
            QStringList out;
            for (const cCustomStripType* entry : list->toList())
                out << entry->buttonText();
            return out;
        };
        QCOMPARE(names(mManager->channelBankTypeList()),
            QStringList({"Inputs", "Mix", "FX", "DCAs", "MIDI", "Mute Groups", "Soft Keys"}));
        QCOMPARE(names(mManager->offlineChannelBankTypeList()), QStringList({"Inputs", "Mix", "FX", "DCAs", "MIDI"}));
        QCOMPARE(names(mManager->stdBankTypeList()),
            QStringList({"Inputs", "Mix", "FX", "DCAs", "Mute Groups", "Soft Keys"}));
        QCOMPARE(names(mManager->meterBankTypeList()), QStringList({"Inputs", "Mix", "FX", "DCAs", "Mute Groups"}));
        QCOMPARE(names(mManager->customStripTypeList()),
            QStringList({"Custom 1", "Custom 2", "Custom 3", "Custom 4", "Custom 5", "Custom 6"}));
        QCOMPARE(names(mManager->layerStripTypeList()),
            QStringList({"Layer A", "Layer B", "Layer C", "Layer D", "Layer E", "Layer F"}));
        // One entry stands in every list that holds it.
        QCOMPARE(mManager->stdBankTypeList()->at(0), mManager->channelBankTypeList()->at(0));
        QCOMPARE(mManager->layerCount(), 6);
        QCOMPARE(mManager->layerStripTypeList()->at(0)->typeId(), cCustomStripType::CUSTOM_STRIP);
        QCOMPARE(mManager->channelBankTypeList()->at(0)->typeId(), cCustomStripType::CHANNEL_BANK);
    }

    void stripTypes_data()
    {
        QTest::addColumn<int>("uiType");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("stripType");
        // The expected number is the type a console strip carries for the channel. Main LR shares
        // type 1 with the inputs, and type 0 stands for channels that have no strip form, here
        // mute groups and the spacer.
        QTest::newRow("input") << int(cChannel::INPUT) << 3 << 1;
        QTest::newRow("main LR") << int(cChannel::MAIN_LR) << 0 << 1;
        QTest::newRow("DCA") << int(cChannel::DCA) << 2 << 2;
        QTest::newRow("MIDI") << int(cChannel::MIDI) << 1 << 3;
        QTest::newRow("mute group") << int(cChannel::MUTEGROUP) << 0 << 0;
        QTest::newRow("spacer") << int(cChannel::SPACER) << 0 << 0;
    }
    void stripTypes()
    {
        QFETCH(int, uiType);
        QFETCH(int, index);
        QFETCH(int, stripType);
        Make(BOX_ID_TZL);
        cChannel* channel = mHub->Manager().GetChannel(index, cChannel::eUIChannelType(uiType));
        QVERIFY(channel);
        QCOMPARE(int(cQtLayerManager::StripTypeFor(channel)), stripType);
        // The way back uses channelIndex() and not the row's index: main LR is fetched as number 0
        // of its kind, but shares type 1 with the inputs and so needs an index distinct from input
        // 0. Type 0 has no way back and is skipped.
        if (stripType != 0)
            QCOMPARE(mManager->ChannelForStrip(ULONG(stripType), UBYTE(channel->channelIndex())), channel);
        // A strip type the manager does not know gives the spacer, not a null pointer.
        QCOMPARE(mManager->ChannelForStrip(7, 0), mHub->Manager().spacerChannel());
    }

    // Only the model's strips are read and written: a TZ-S desk layer shows and writes
    // 16 strips and leaves the rest of the console's table alone.
    void deskLayerFollowsTheModel_data()
    {
        QTest::addColumn<int>("boxId");
        QTest::addColumn<int>("strips");
        QTest::newRow("TZ-S") << int(BOX_ID_TZS) << 16;
        QTest::newRow("TZ-L") << int(BOX_ID_TZL) << 32;
    }
    void deskLayerFollowsTheModel()
    {
        QFETCH(int, boxId);
        QFETCH(int, strips);
        Make(UBYTE(boxId));
        QCOMPARE(mManager->StripsPerLayer(), strips);
        // The bank holds 20 inputs. The 16-strip model shows 0-15; the 32-strip model shows 0-19,
        // because the empty strips after the last used one are not listed.
        QCOMPARE(cOfflineChannels::Indices(mManager->getLayerChannels(0, false)),
            cOfflineChannels::Range(0, std::min(strips, 20)));

        // Clearing and inserting happen before a single tick, so the table must show the combined
        // result: input 40 on strip 0 and nothing else within the model's range.
        mManager->clearLayer(0, false);
        mManager->insertChannelIntoLayer(0, 0, Input(40), false);
        mHub->Tick();
        const sNVLayerBank& bank = mHub->State().layerBanks[0];
        QCOMPARE(int(bank.strips[0].type), int(cLayerRecipient::STRIP_CHANNEL));
        QCOMPARE(int(bank.strips[0].index), 40);
        // With 16 strips, strips 1-15 are emptied and 16-19 keep their inputs. With 32 strips, all
        // of 1-19 are emptied.
        for (int strip = 1; strip < 20; ++strip)
            QCOMPARE(int(bank.strips[strip].type), strip < strips ? 0 : int(cLayerRecipient::STRIP_CHANNEL));

        // Input 40 already takes position 0, so before each insert the layer holds n channels and
        // has room; after strips - 1 inserts it is full. No tick runs in between, so the manager
        // must count its own edits without waiting for the console.
        for (int n = 1; n < strips; ++n) {
            QVERIFY(!mManager->layerIsFull(0, false));
            mManager->insertChannelIntoLayer(0, n, Input(n), false);
        }
        QVERIFY(mManager->layerIsFull(0, false));
        LogCapture logs;
        // An insert into a full layer is refused even at position 0; it does not push the last
        // channel out. After the tick the last strip still holds input 15 or 31, depending on the
        // model.
        mManager->insertChannelIntoLayer(0, 0, Input(30), false);
        QCOMPARE(logs.count("is full"), 1);
        QCOMPARE(mManager->getLayerChannels(0, false)->count(), strips);
        mHub->Tick();
        QCOMPARE(int(mHub->State().layerBanks[0].strips[strips - 1].index), strips - 1);
    }

    void customStripFullAt48()
    {
        Make(BOX_ID_TZL);
        // Inputs 0-46 make 47 channels, one short of the limit, and input 47 is the 48th. The
        // limit is independent of the model's 32 desk strips.
        FillCustom(1, cOfflineChannels::Range(0, 47));
        QVERIFY(!mManager->layerIsFull(1, true));
        FillCustom(1, {47});
        QVERIFY(mManager->layerIsFull(1, true));
        LogCapture logs;
        FillCustom(1, {30});
        QCOMPARE(logs.count("is full"), 1);
        QCOMPARE(Custom(1), cOfflineChannels::Range(0, 48));
        // Reads the store directly, past the manager, to show that the refused 49th channel was
        // not written either. The strip with index 1 bears the default name Custom 2, since the
        // names count from one.
        QString name;
        SWORD typeId = -1;
        QList<tCustomStripChannel> stored;
        QVERIFY(cCustomStripStore::Retrieve(1, name, typeId, stored));
        QCOMPARE(stored.size(), 48);
        QCOMPARE(name, QStringLiteral("Custom 2"));
    }

    void moves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("order");
        // The target is a gap in the list as it stands before the move, so a move to the right
        // lands one lower once the channel is taken out. From 2 to 5: without 2 the list is 0, 1,
        // 3, 4, 5, and inserting at 5 - 1 = 4 gives 0, 1, 3, 4, 2, 5. The gaps on either side of
        // the channel, 2 and 3, therefore change nothing.
        QTest::newRow("2 to 3: in place") << 2 << 3 << QList<int>({0, 1, 2, 3, 4, 5});
        QTest::newRow("2 to 2: in place") << 2 << 2 << QList<int>({0, 1, 2, 3, 4, 5});
        QTest::newRow("2 to 5: ends at 4") << 2 << 5 << QList<int>({0, 1, 3, 4, 2, 5});
        QTest::newRow("5 to 2: ends at 2") << 5 << 2 << QList<int>({0, 1, 5, 2, 3, 4});
        QTest::newRow("0 to the end") << 0 << 6 << QList<int>({1, 2, 3, 4, 5, 0});
    }
    void moves()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, order);
        Make(BOX_ID_TZL);
        FillCustom(0, cOfflineChannels::Range(0, 6));
        mManager->moveChannelInLayer(0, from, to, true);
        QCOMPARE(Custom(0), order);
        // What the strip shows is what is stored.
        cCustomStripType* entry = mManager->customStripTypeList()->at(0);
        // Empties only the shown entry, then has the manager read the settings again. The order
        // can come back only from the store, so this fails if the move was shown but not saved.
        entry->setChannels({});
        mManager->PersistentSettingsChangedSlot();
        QCOMPARE(Custom(0), order);
    }

    void emptyStripBetweenUsedOnesIsTheSpacer()
    {
        sNVLayerBank& bank = mHub->State().layerBanks[1];
        bank = {};
        // Strips 0-6 get inputs 10-16, except strip 5, which stays empty between used ones.
        for (UBYTE strip = 0; strip < 7; ++strip)
            if (strip != 5)
                bank.strips[strip] = LayerManagerStrip(cLayerRecipient::STRIP_CHANNEL, UBYTE(10 + strip));
        Make(BOX_ID_TZS);
        const QQmlObjectListModel<cChannel>* layer = mManager->getLayerChannels(1, false);
        // The list ends at the last used strip, 6, and the gap keeps its place as the spacer.
        // Input 16 thus stays at position 6, which keeps list positions equal to strip numbers.
        QCOMPARE(layer->count(), 7);
        QCOMPARE(layer->at(5), mHub->Manager().spacerChannel());
        QCOMPARE(layer->at(6), Input(16));
        QCOMPARE(layer->at(4), Input(14));
    }

    void restoredFromTheSettings()
    {
        Make(BOX_ID_TZL);
        FillCustom(0, {1, 2});
        FillCustom(3, {7});
        QList<tCustomStripChannel> many;
        // Fifty channels are two more than a custom strip takes.
        for (SWORD n = 0; n < 50; ++n)
            many.append({SWORD(cChannel::INPUT), n});
        cChannel* mix = mHub->Manager().mixChannels()->at(0);
        QVERIFY(mix);
        // Stored behind the manager's back, with channels as pairs of UI type and index. Strip 2
        // mixes two kinds of channel, so both parts of the pair matter.
        cCustomStripStore::Store(2, QStringLiteral("Drums"), 0,
            {{SWORD(cChannel::INPUT), 9}, {SWORD(mix->uiChannelType()), SWORD(mix->channelIndex())}});
        cCustomStripStore::Store(4, QStringLiteral("Long"), 0, many);
        // The same kind of data with type 1 instead of 0: such an entry is not loaded as channels,
        // although it names input 3.
        cCustomStripStore::Store(5, QStringLiteral("Bank"), 1, {{SWORD(cChannel::INPUT), 3}});

        // The reload is what makes the manager look at the store again. Strip 0 was written
        // through the manager and must survive it.
        cPersistentLocalSettings::Instance()->reloadAll();
        QCOMPARE(Custom(0), QList<int>({1, 2}));
        QCOMPARE(mManager->customStripTypeList()->at(2)->buttonText(), QStringLiteral("Drums"));
        QCOMPARE(mManager->getLayerChannels(2, true)->at(0), Input(9));
        QCOMPARE(mManager->getLayerChannels(2, true)->at(1), mix);
        // The overlong entry is cut to its first 48 channels and not rejected as a whole.
        QCOMPARE(Custom(4), cOfflineChannels::Range(0, 48));
        QCOMPARE(Custom(5), QList<int>());

        // After a reset nothing is stored: every strip empties and keeps its name.
        cPersistentLocalSettings::Instance()->resetSettings();
        for (int strip = 0; strip < 6; ++strip)
            QCOMPARE(Custom(strip), QList<int>());
        QCOMPARE(mManager->customStripTypeList()->at(2)->buttonText(), QStringLiteral("Drums"));
        QCOMPARE(mManager->customStripTypeList()->at(0)->buttonText(), QStringLiteral("Custom 1"));
    }

    void routingListAppendsTheSelectedMix()
    {
        Make(BOX_ID_TZL);
        cSelectionManager* selection = mHub->Manager().selected();
        QVERIFY(selection);
        cChannel* aux1 = mHub->Manager().mixChannels()->at(0);
        cChannel* aux2 = mHub->Manager().mixChannels()->at(1);
        QVERIFY(aux1 && aux2);
        selection->setMix(aux1);

        // A standard bank is handed back as the very same list, with no mix appended to it.
        auto* inputs = mManager->stdBankTypeList()->at(0)->channelList();
        QCOMPARE(mManager->setRoutingChannelListModel(inputs), inputs);

        FillCustom(0, {4, 5});
        // A custom layer gets a separate list, so that the appended mix does not turn up in the
        // layer itself.
        QQmlObjectListModel<cChannel>* routing = mManager->setRoutingChannelListModel(mManager->getLayerChannels(0, true));
        QVERIFY(routing != mManager->getLayerChannels(0, true));
        QCOMPARE(routing->toList(), QList<cChannel*>({Input(4), Input(5), aux1}));
        // A new selection replaces the appended mix in the list already handed out; it does not
        // add a second one.
        selection->setMix(aux2);
        QCOMPARE(routing->toList(), QList<cChannel*>({Input(4), Input(5), aux2}));
        // The list also follows edits of its source layer, and the mix stays last: input 6 goes in
        // before aux2.
        FillCustom(0, {6});
        QCOMPARE(routing->toList(), QList<cChannel*>({Input(4), Input(5), Input(6), aux2}));
        // A null model leaves the current routing list in place and returns it.
        QCOMPARE(mManager->setRoutingChannelListModel(nullptr), routing);
    }

    void badInput_data()
    {
        // Each row is a call with one bad argument and the log text it must give. A QVERIFY that
        // fails inside a lambda returns from the lambda only; badInput() still goes on with its
        // own checks.
        QTest::addColumn<tLayerEdit>("edit");
        QTest::addColumn<QString>("logged");
        QTest::newRow("getLayerChannels 6") << tLayerEdit([](cQtLayerManager& m) {
            QVERIFY(!m.getLayerChannels(6, true));
        }) << "LayerIndex out of range 6";
        QTest::newRow("getLayerChannels -1") << tLayerEdit([](cQtLayerManager& m) {
            QVERIFY(!m.getLayerChannels(-1, false));
        }) << "LayerIndex out of range -1";
        QTest::newRow("clearLayer -1") << tLayerEdit([](cQtLayerManager& m) {
            QVERIFY(!m.clearLayer(-1, true));
        }) << "LayerIndex out of range -1";
        // A bad index counts as full, so a caller that asks before inserting is told there is no
        // room.
        QTest::newRow("layerIsFull 6") << tLayerEdit([](cQtLayerManager& m) {
            QVERIFY(m.layerIsFull(6, true));
        }) << "LayerIndex out of range 6";
        // The channel is a valid one taken from layer 0, which leaves the index as the only thing
        // wrong.
        QTest::newRow("insert 6") << tLayerEdit([](cQtLayerManager& m) {
            m.insertChannelIntoLayer(6, 0, m.getLayerChannels(0, false)->at(0), true);
        }) << "LayerIndex out of range 6";
        QTest::newRow("move -1") << tLayerEdit([](cQtLayerManager& m) {
            m.moveChannelInLayer(-1, 0, 3, false);
        }) << "LayerIndex out of range -1";
        QTest::newRow("copy to a null entry") << tLayerEdit([](cQtLayerManager& m) {
            m.copyLayerToCustom(0, nullptr);
        }) << "no strip entry given";
        QTest::newRow("copy from layer 6") << tLayerEdit([](cQtLayerManager& m) {
            m.copyLayerToCustom(6, m.customStripTypeList()->at(0));
        }) << "LayerIndex out of range 6";
        QTest::newRow("bank from a null entry") << tLayerEdit([](cQtLayerManager& m) {
            m.setCustomLayerToBank(0, nullptr);
        }) << "no strip entry given";
        QTest::newRow("rename custom 6") << tLayerEdit([](cQtLayerManager& m) {
            m.renameCustomStrip(6, QStringLiteral("X"));
        }) << "Custom Strip index out of range 6";
        // Banks count from zero, so with a maximum of 6 the last valid one is 5 and 6 is refused.
        // The strip limit of 32 is that of the model chosen in badInput().
        QTest::newRow("strip of bank 6") << tLayerEdit([](cQtLayerManager& m) {
            m.ConfigureStrip(6, 1, 1, 1);
        }) << "ConfigureStrip(6,1,1,1) Arg out of range! Expected Max Bank=6 Strip=32";
    }
    void badInput()
    {
        QFETCH(tLayerEdit, edit);
        QFETCH(QString, logged);
        Make(BOX_ID_TZL);
        // Gives custom strip 0 some content, and the desk layer is noted below, so that a rejected
        // call which still changed something would show.
        FillCustom(0, {3});
        const QList<int> layer = cOfflineChannels::Indices(mManager->getLayerChannels(0, false));
        // Capturing starts after the preparation, so just the edit's own messages are counted.
        LogCapture logs;
        edit(*mManager);
        QCOMPARE(logs.count(logged), 1);
        QCOMPARE(Custom(0), QList<int>({3}));
        QCOMPARE(mManager->customStripTypeList()->at(0)->buttonText(), QStringLiteral("Custom 1"));
        QCOMPARE(cOfflineChannels::Indices(mManager->getLayerChannels(0, false)), layer);
    }

    void copyLayerToCustomStoresIt()
    {
        Make(BOX_ID_TZS);
        cCustomStripType* target = mManager->customStripTypeList()->at(3);
        // On the 16-strip model only the shown part of the desk layer is copied, inputs 0-15 of
        // the 20 in the bank. Clearing the entry and reloading then shows that the copy was
        // stored.
        mManager->copyLayerToCustom(0, target);
        QCOMPARE(Custom(3), cOfflineChannels::Range(0, 16));
        target->setChannels({});
        mManager->PersistentSettingsChangedSlot();
        QCOMPARE(Custom(3), cOfflineChannels::Range(0, 16));
    }
};

// Runs on a QCoreApplication, as nothing here needs a GUI. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_QtLayerManager)
#include "tst_qtlayermanager.moc"
