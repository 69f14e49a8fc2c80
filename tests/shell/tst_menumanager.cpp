/*
 * Checks how cMenuManager turns the selected channel strip into a list of processing tabs, and
 * which tab it selects. Most tests make strips of some kind, pass them to UpdateProcessingTypes()
 * and compare the tab texts, the selected row and the signals. Strip kinds fall into groups, and
 * the manager remembers one tab for a group by its type id, so the same tab can be found again at
 * another row. The later tests cover in-place editing of the list, the setters and the names seen
 * from QML.
 */
#include "LogCapture.h"
#include "TemporarySettings.h"

#include "channels/strips/Channel.h"
#include "shell/EditorSettings.h"
#include "shell/MenuManager.h"
#include "shell/ProcessingType.h"
#include "shell/QmlRegistration.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
using T = cChannel::eUIChannelType;

// The button texts of the tabs in display order, joined by commas.
QString Tabs(const cMenuManager& menu)
{
    QStringList texts;
    for (cProcessingType* type : menu.processingTypeList()->toList())
        texts.append(type->buttonText());
    return texts.join(QLatin1Char(','));
}

QString SelectedTab(const cMenuManager& menu)
{
    cProcessingType* type = menu.processingTypeList()->at(menu.selectedProcessingIndex());
    return type ? type->buttonText() : QStringLiteral("<none>");
}
} // namespace

// There is no init() or cleanup() here: tests stay apart because each makes its own manager as a
// local object, while the settings and the strips' parent are shared by the whole run.
class tst_MenuManager : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<cTemporarySettings> mSettings;
    // Parent of the strips from Make(). They live until the test object is destroyed, so a strip
    // outlasts the managers that were given it.
    QObject mChannels;

    // The number serves as both the first and the second number of the channel; it matters only
    // where two strips of one kind must differ.
    cChannel* Make(T type, int number = 1)
    {
        return new cChannel(&mChannels, number, number, type, QStringLiteral("Strip"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        mSettings = std::make_unique<cTemporarySettings>();
        registerQmlTypes();
    }

    // The tab objects exist for the ids 0 to kNumberOfTypes - 1 before any strip is given; only
    // the list is empty. The selected index is 0 even then, so a 0 alone does not prove that a tab
    // is shown.
    void startsOnProcessingWithoutTabs()
    {
        cMenuManager menu(nullptr);
        QCOMPARE(menu.selectedPage(), cMenuManager::Processing);
        QCOMPARE(menu.selectedProcessingIndex(), 0);
        QCOMPARE(menu.barPosition(), QStringLiteral("middle"));
        QCOMPARE(menu.processingTypeList()->count(), 0);
        QCOMPARE(menu.editorSettings()->parent(), &menu);
        for (int id = 0; id < cProcessingType::kNumberOfTypes; ++id) {
            QCOMPARE(int(menu.ProcessingType(id)->typeId()), id);
            QCOMPARE(menu.ProcessingType(id)->parent(), &menu);
        }
        QCOMPARE(menu.ProcessingType(7), nullptr);
        // A known type that is not in the list has no row, which is told as -1.
        QCOMPARE(menu.getProcessingTypeIndex(cProcessingType::CHANNEL), -1);
    }

    void buttonTexts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        // True for ids outside 0 to 6, which give an empty text and one log line.
        QTest::addColumn<bool>("logged");
        // The dash is only the starting text: UpdateProcessingTypes() renames the channel tab to
        // suit the kind of strip.
        QTest::newRow("channel") << 0 << "-" << false;
        QTest::newRow("gate") << 1 << "Gate" << false;
        QTest::newRow("insert") << 2 << "Insert" << false;
        QTest::newRow("peq") << 3 << "PEQ" << false;
        QTest::newRow("compressor") << 4 << "Compressor" << false;
        QTest::newRow("geq") << 5 << "GEQ" << false;
        QTest::newRow("hpf") << 6 << "HPF" << false;
        QTest::newRow("past the last") << 7 << "" << true;
        QTest::newRow("negative") << -1 << "" << true;
    }
    void buttonTexts()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(bool, logged);
        // The capture must start before the tab is made, because the constructor is what logs the
        // unknown id.
        LogCapture log;
        cProcessingType type(id, nullptr);
        QCOMPARE(int(type.typeId()), id);
        QCOMPARE(type.buttonText(), text);
        QCOMPARE(log.lines(), logged ? QStringList {QStringLiteral("Unknown processing type")} : QStringList());

        QSignalSpy changed(&type, &cProcessingType::buttonTextChanged);
        // The constructor has already set this text, so setting it again is no change, also for
        // the empty text of an unknown id.
        type.setButtonText(text);
        QCOMPARE(changed.count(), 0);
        type.setButtonText(QStringLiteral("Other"));
        QCOMPARE(changed.count(), 1);
    }

    void channelGroups_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("group");
        // The position is the channel type and the value its group: types 1, 2, 5 and 6 share
        // group 1, type 17 is alone in group 4. Types 7 to 16 land in group 5, as do the numbers
        // outside the list, -1 and 18.
        const QList<int> groups {0, 1, 1, 3, 2, 1, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4};
        for (int type = 0; type < groups.size(); ++type)
            QTest::addRow("type %d", type) << type << groups.at(type);
        QTest::newRow("invalid") << -1 << 5;
        QTest::newRow("past the last") << 18 << 5;
    }
    void channelGroups()
    {
        QFETCH(int, type);
        QFETCH(int, group);
        QCOMPARE(cMenuManager::ChannelGroup(type), group);
    }

    // The tabs and the channel tab's text for each kind of strip.
    void tabsOfEachKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("tabs");
        QTest::addColumn<QString>("channelText");
        // Needed beside the joined texts, because an empty string can mean no tabs or a single tab
        // with an empty text, as for the soft rotary.
        QTest::addColumn<int>("count");
        const QString mix = QStringLiteral("Mix Ext In,Insert,GEQ,PEQ,Compressor");
        QTest::newRow("input") << int(T::INPUT) << "Preamp,HPF,Gate,Insert,PEQ,Compressor" << "Preamp" << 6;
        QTest::newRow("aux") << int(T::AUX) << mix << "Mix Ext In" << 5;
        QTest::newRow("group") << int(T::GROUP) << mix << "Mix Ext In" << 5;
        QTest::newRow("matrix") << int(T::MATRIX) << mix << "Mix Ext In" << 5;
        QTest::newRow("main") << int(T::MAIN_LR) << mix << "Mix Ext In" << 5;
        QTest::newRow("fx send") << int(T::FX_SEND) << "FX Unit" << "FX Unit" << 1;
        QTest::newRow("fx return") << int(T::FX_RETURN) << "FX Unit,PEQ" << "FX Unit" << 2;
        QTest::newRow("dca") << int(T::DCA) << "Assign" << "Assign" << 1;
        QTest::newRow("mute group") << int(T::MUTEGROUP) << "Assign" << "Assign" << 1;
        QTest::newRow("soft key") << int(T::SOFTKEY) << "Assign" << "Assign" << 1;
        QTest::newRow("soft key array") << int(T::SOFTKEY_ARRAY) << "Assign" << "Assign" << 1;
        QTest::newRow("soft rotary") << int(T::SOFTROTARY) << "" << "" << 1;
        QTest::newRow("amm") << int(T::AMM) << "" << "" << 1;
        // No tabs at all; the channel tab keeps its text from before.
        QTest::newRow("midi") << int(T::MIDI) << "" << "-" << 0;
        QTest::newRow("mute group array") << int(T::MUTEGROUP_ARRAY) << "" << "-" << 0;
        QTest::newRow("spacer") << int(T::SPACER) << "" << "-" << 0;
        QTest::newRow("pafl") << int(T::PAFL) << "" << "-" << 0;
        QTest::newRow("unused") << int(T::UNUSED) << "" << "-" << 0;
        QTest::newRow("invalid") << int(T::INVALID) << "" << "-" << 0;
    }
    void tabsOfEachKind()
    {
        QFETCH(int, type);
        QFETCH(QString, tabs);
        QFETCH(QString, channelText);
        QFETCH(int, count);
        cMenuManager menu(nullptr);
        // The manager is new for each row, so a channel tab that still reads "-" was not renamed
        // by this call.
        menu.UpdateProcessingTypes(Make(T(type)), false);
        QCOMPARE(Tabs(menu), tabs);
        QCOMPARE(menu.processingTypeList()->count(), count);
        QCOMPARE(menu.ProcessingType(cProcessingType::CHANNEL)->buttonText(), channelText);
        QCOMPARE(menu.selectedProcessingIndex(), 0);
        // Where there are tabs, the channel tab is in row 0.
        QCOMPARE(menu.getProcessingTypeIndex(cProcessingType::CHANNEL), count > 0 ? 0 : -1);
    }

    void channelTabTextOfNoChannelIsEmpty()
    {
        cMenuManager menu(nullptr);
        // The text was "-" before, so an empty text shows that a null channel clears it and does
        // not leave it alone.
        menu.SetProcessingTypeChannelName(nullptr);
        QCOMPARE(menu.ProcessingType(cProcessingType::CHANNEL)->buttonText(), QString());
    }

    // Another strip of the same kind keeps the tabs and the tab; each kind gets its own
    // tab back.
    void eachKindKeepsItsTab()
    {
        cMenuManager menu(nullptr);
        QSignalSpy forced(&menu, &cMenuManager::forceRefreshSelectedProcessingIndexSignal);
        QSignalSpy index(&menu, &cMenuManager::selectedProcessingIndexChanged);
        cChannel* input1 = Make(T::INPUT, 1);
        menu.UpdateProcessingTypes(input1, false);
        // The index was 0 and stays 0, so its own change signal has nothing to report; the forced
        // refresh is what announces the new list.
        QCOMPARE(forced.count(), 1);
        menu.setSelectedProcessingIndex(menu.getProcessingTypeIndex(cProcessingType::GATE));
        QCOMPARE(SelectedTab(menu), QStringLiteral("Gate"));
        forced.clear();
        index.clear();

        QSignalSpy inserted(menu.processingTypeList(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(menu.processingTypeList(), &QAbstractItemModel::rowsRemoved);
        // A different channel object of the same kind: no row moves, no index signal and no forced
        // refresh, and the gate stays selected.
        menu.UpdateProcessingTypes(Make(T::INPUT, 2), false);
        QCOMPARE(inserted.count() + removed.count(), 0);
        QCOMPARE(SelectedTab(menu), QStringLiteral("Gate"));
        QCOMPARE(forced.count() + index.count(), 0);

        menu.UpdateProcessingTypes(Make(T::MAIN_LR), false);
        QCOMPARE(Tabs(menu), QStringLiteral("Mix Ext In,Insert,GEQ,PEQ,Compressor"));
        QCOMPARE(menu.selectedProcessingIndex(), 0);
        QCOMPARE(SelectedTab(menu), QStringLiteral("Mix Ext In"));
        QCOMPARE(forced.count(), 1);
        // What is remembered is a type id, not a row: group 1 now has the main's channel tab,
        // group 0 the gate left behind on the input.
        QCOMPARE(menu.RememberedProcessingType(1), int(cProcessingType::CHANNEL));
        QCOMPARE(menu.RememberedProcessingType(0), int(cProcessingType::GATE));

        forced.clear();
        menu.UpdateProcessingTypes(input1, false);
        QCOMPARE(SelectedTab(menu), QStringLiteral("Gate"));
        // The remembered gate is looked up in the input's tabs, Preamp, HPF, Gate and so on, and
        // found at row 2.
        QCOMPARE(menu.selectedProcessingIndex(), 2);
        QCOMPARE(forced.count(), 1);

        // A mix of another kind shares the main's tab.
        menu.setSelectedProcessingIndex(menu.getProcessingTypeIndex(cProcessingType::PEQ));
        // Aux and main are both in group 1, whose tab was last the channel tab. Leaving the input
        // stores PEQ for group 0, which comes back further down.
        menu.UpdateProcessingTypes(Make(T::AUX), false);
        QCOMPARE(SelectedTab(menu), QStringLiteral("Mix Ext In"));
        // The GEQ chosen on the aux is stored for group 1 when the input takes over, so the
        // matrix, of the same group, opens on it.
        menu.setSelectedProcessingIndex(menu.getProcessingTypeIndex(cProcessingType::GEQ));
        menu.UpdateProcessingTypes(input1, false);
        QCOMPARE(SelectedTab(menu), QStringLiteral("PEQ"));
        menu.UpdateProcessingTypes(Make(T::MATRIX), false);
        QCOMPARE(SelectedTab(menu), QStringLiteral("GEQ"));
    }

    // A remembered tab the new strip lacks falls back to the first one.
    void missingRememberedTabFallsBackToTheFirst()
    {
        cMenuManager menu(nullptr);
        menu.UpdateProcessingTypes(Make(T::FX_RETURN), false);
        // Row 1 of "FX Unit,PEQ" is the PEQ, and it must survive the visit to an input strip
        // below.
        menu.setSelectedProcessingIndex(1);
        QCOMPARE(SelectedTab(menu), QStringLiteral("PEQ"));
        menu.UpdateProcessingTypes(Make(T::INPUT), false);
        menu.UpdateProcessingTypes(Make(T::FX_RETURN), false);
        QCOMPARE(SelectedTab(menu), QStringLiteral("PEQ"));
        menu.UpdateProcessingTypes(Make(T::INPUT), false);
        // The input's own tab was row 0; now the gate.
        menu.setSelectedProcessingIndex(menu.getProcessingTypeIndex(cProcessingType::GATE));
        // A DCA has only its "Assign" tab, so row 0 is selected. The gate is stored for the input
        // on the way and is found again by the last step.
        menu.UpdateProcessingTypes(Make(T::DCA), false);
        QCOMPARE(SelectedTab(menu), QStringLiteral("Assign"));
        menu.UpdateProcessingTypes(Make(T::INPUT), false);
        QCOMPARE(SelectedTab(menu), QStringLiteral("Gate"));
    }

    // Strips without tabs: the list empties and the first row is selected, with no
    // forced refresh.
    void stripWithoutTabsEmptiesTheList_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("midi") << int(T::MIDI);
        QTest::newRow("pafl") << int(T::PAFL);
        QTest::newRow("spacer") << int(T::SPACER);
    }
    void stripWithoutTabsEmptiesTheList()
    {
        QFETCH(int, type);
        cMenuManager menu(nullptr);
        cChannel* input = Make(T::INPUT);
        menu.UpdateProcessingTypes(input, false);
        // Row 2 of the input's tabs is the gate, so going to row 0 below is a real change and
        // signals once.
        menu.setSelectedProcessingIndex(2);
        QSignalSpy forced(&menu, &cMenuManager::forceRefreshSelectedProcessingIndexSignal);
        QSignalSpy index(&menu, &cMenuManager::selectedProcessingIndexChanged);
        menu.UpdateProcessingTypes(Make(T(type)), false);
        QCOMPARE(menu.processingTypeList()->count(), 0);
        QCOMPARE(menu.selectedProcessingIndex(), 0);
        QCOMPARE(index.count(), 1);
        QCOMPARE(forced.count(), 0);
        // The input's tab was remembered on the way.
        menu.UpdateProcessingTypes(input, false);
        QCOMPARE(SelectedTab(menu), QStringLiteral("Gate"));
    }

    // No channel empties the list; the next strip, even of the kind before, gets its
    // tabs back.
    void noChannelEmptiesTheList()
    {
        cMenuManager menu(nullptr);
        cChannel* input = Make(T::INPUT);
        menu.UpdateProcessingTypes(input, true);
        // Row 4 is the PEQ, a choice made while the input is shown and not yet stored for its
        // group.
        menu.setSelectedProcessingIndex(4);
        menu.UpdateProcessingTypes(nullptr, true);
        QCOMPARE(menu.processingTypeList()->count(), 0);
        // Only the list is emptied. The index keeps its old value, so it points past the end until
        // the next strip arrives.
        QCOMPARE(menu.selectedProcessingIndex(), 4);
        menu.UpdateProcessingTypes(input, true);
        QCOMPARE(Tabs(menu), QStringLiteral("Preamp,HPF,Gate,Insert,PEQ,Compressor"));
        // Without a channel nothing was remembered: the input's tab from before.
        QCOMPARE(SelectedTab(menu), QStringLiteral("Preamp"));
    }

    void offlineChangeRebuildsAndReappliesTheTab()
    {
        cMenuManager menu(nullptr);
        cChannel* input = Make(T::INPUT);
        menu.UpdateProcessingTypes(input, true);
        // The compressor is the last tab, so a fall back to the first row could not pass for the
        // tab being kept.
        menu.setSelectedProcessingIndex(menu.getProcessingTypeIndex(cProcessingType::COMPRESSOR));
        QSignalSpy forced(&menu, &cMenuManager::forceRefreshSelectedProcessingIndexSignal);
        // The same strip with the same flag changes nothing; the next call differs in the flag
        // alone, and that is enough for a forced refresh.
        menu.UpdateProcessingTypes(input, true);
        QCOMPARE(forced.count(), 0);
        menu.UpdateProcessingTypes(input, false);
        QCOMPARE(forced.count(), 1);
        QCOMPARE(SelectedTab(menu), QStringLiteral("Compressor"));
    }

    void resetPageStateStartsOver()
    {
        cMenuManager menu(nullptr);
        cChannel* input = Make(T::INPUT);
        menu.UpdateProcessingTypes(input, false);
        // Any row but 0 would do; it shows that the reset leaves the index alone and that the next
        // update moves it.
        menu.setSelectedProcessingIndex(3);
        menu.setSelectedPage(cMenuManager::Setup);
        QSignalSpy page(&menu, &cMenuManager::selectedPageChanged);
        QSignalSpy forced(&menu, &cMenuManager::forceRefreshSelectedProcessingIndexSignal);
        menu.ResetPageState();
        QCOMPARE(menu.selectedPage(), cMenuManager::Processing);
        QCOMPARE(page.count(), 1);
        // -1 stands for nothing remembered. The list keeps its 6 rows and the index its 3 until
        // the next update.
        QCOMPARE(menu.RememberedProcessingType(0), -1);
        QCOMPARE(menu.selectedProcessingIndex(), 3);
        QCOMPARE(menu.processingTypeList()->count(), 6);
        menu.ResetPageState();
        QCOMPARE(page.count(), 1);

        // The same strip counts as new after a reset: the refresh is forced, and with no
        // remembered tab the first row is selected.
        menu.UpdateProcessingTypes(input, false);
        QCOMPARE(forced.count(), 1);
        QCOMPARE(menu.selectedProcessingIndex(), 0);
    }

    // The list changes one row at a time and shows the same tab objects throughout.
    void listIsEditedInPlace_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("insertions");
        QTest::addColumn<int>("removals");
        // The main has channel, Insert, GEQ, PEQ and Compressor. An input lacks the GEQ, one
        // removal, and adds HPF and Gate, two insertions. The channel tab stays in place and only
        // its text changes.
        QTest::newRow("main to input") << int(T::MAIN_LR) << int(T::INPUT) << 2 << 1;
        QTest::newRow("input to main") << int(T::INPUT) << int(T::MAIN_LR) << 1 << 2;
        // Only the channel tab and the PEQ are common to both, so HPF, Gate, Insert and Compressor
        // go.
        QTest::newRow("input to fx return") << int(T::INPUT) << int(T::FX_RETURN) << 0 << 4;
        QTest::newRow("fx send to main") << int(T::FX_SEND) << int(T::MAIN_LR) << 4 << 0;
        QTest::newRow("aux to main") << int(T::AUX) << int(T::MAIN_LR) << 0 << 0;
        QTest::newRow("midi to input") << int(T::MIDI) << int(T::INPUT) << 6 << 0;
    }
    void listIsEditedInPlace()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, insertions);
        QFETCH(int, removals);
        cMenuManager menu(nullptr);
        menu.UpdateProcessingTypes(Make(T(from)), false);
        // Connected after the first strip is shown, so only the change from one kind to the other
        // is counted.
        QSignalSpy inserted(menu.processingTypeList(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(menu.processingTypeList(), &QAbstractItemModel::rowsRemoved);
        // Guarded pointers, so that a tab deleted by the change reads as null and not as a
        // dangling address.
        QList<QPointer<cProcessingType>> shown;
        for (cProcessingType* type : menu.processingTypeList()->toList())
            shown.append(type);

        cChannel* channel = Make(T(to));
        menu.UpdateProcessingTypes(channel, false);
        QCOMPARE(inserted.count(), insertions);
        QCOMPARE(removed.count(), removals);
        // Arguments 1 and 2 of both signals are the first and last row; when they are equal, the
        // signal covers a single row.
        for (const QList<QVariant>& change : inserted + removed)
            QCOMPARE(change.at(1).toInt(), change.at(2).toInt());
        // Objects given to deleteLater() would otherwise still be alive here, as no event loop
        // runs in the test, and the check below would pass wrongly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<cProcessingType>& type : shown)
            QVERIFY(type);
        for (cProcessingType* type : menu.processingTypeList()->toList())
            QCOMPARE(type, menu.ProcessingType(type->typeId()));

        // A manager that has seen only the target strip is the reference: the edited list must end
        // in the same order as one built from nothing.
        cMenuManager fresh(nullptr);
        fresh.UpdateProcessingTypes(channel, false);
        QCOMPARE(Tabs(menu), Tabs(fresh));
    }

    void settersSignalOnlyOnChange()
    {
        cMenuManager menu(nullptr);
        QSignalSpy bar(&menu, &cMenuManager::barPositionChanged);
        QSignalSpy page(&menu, &cMenuManager::selectedPageChanged);
        QSignalSpy index(&menu, &cMenuManager::selectedProcessingIndexChanged);
        // These three are the values a new manager starts with, so none of them may signal.
        menu.setBarPosition(QStringLiteral("middle"));
        menu.setSelectedPage(cMenuManager::Processing);
        menu.setSelectedProcessingIndex(0);
        QCOMPARE(bar.count() + page.count() + index.count(), 0);
        menu.setBarPosition(QStringLiteral("top"));
        menu.setSelectedPage(cMenuManager::DevPage);
        // The list is empty here, yet row 1 is taken and signalled: the setter does not hold the
        // index to the rows there are.
        menu.setSelectedProcessingIndex(1);
        QCOMPARE(bar.count(), 1);
        QCOMPARE(page.count(), 1);
        QCOMPARE(index.count(), 1);
    }

    // QML names the pages and tabs through the types and drives the manager.
    void qmlSeesTheVocabulary()
    {
        // Declared before the engine and the QML object, so it is destroyed after them and their
        // bindings do not meet a dead manager.
        cMenuManager menu(nullptr);
        menu.UpdateProcessingTypes(Make(T::INPUT), false);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport OvQml 1.0\nQtObject {\n"
                          " property QtObject menu\n"
                          " property int dev: MenuManager.DevPage\n"
                          " property int drive: MenuManager.Utility_TZDrive\n"
                          " property int hpf: ProcessingType.HPF\n"
                          " property int gateRow: menu.getProcessingTypeIndex(ProcessingType.GATE)\n"
                          " property string first: menu.processingTypeList.get(0).buttonText\n"
                          " property int firstId: menu.processingTypeList.get(0).typeId\n"
                          " property int pending: menu.editorSettings.changeIsPendingOfflineBoxId ? 1 : 0\n"
                          " Component.onCompleted: { menu.selectedPage = MenuManager.Setup;"
                          " menu.barPosition = \"top\" } }",
            QUrl());
        // The manager goes in as an initial property so that it is there when the bindings are
        // first evaluated; without it they would read from null.
        std::unique_ptr<QObject> object(component.createWithInitialProperties({{"menu", QVariant::fromValue(&menu)}}));
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("dev").toInt(), 7);
        QCOMPARE(object->property("drive").toInt(), 5);
        QCOMPARE(object->property("hpf").toInt(), 6);
        QCOMPARE(object->property("gateRow").toInt(), 2);
        QCOMPARE(object->property("first").toString(), QStringLiteral("Preamp"));
        QCOMPARE(object->property("firstId").toInt(), 0);
        QCOMPARE(object->property("pending").toInt(), 0);
        // Written by Component.onCompleted, so this shows that QML can change the manager as well
        // as read it.
        QCOMPARE(menu.selectedPage(), cMenuManager::Setup);
        QCOMPARE(menu.barPosition(), QStringLiteral("top"));
    }

    void qmlCannotMakeThem_data()
    {
        QTest::addColumn<QByteArray>("type");
        // The text QML reports when the type is used as an element. The tab's message carries the
        // C++ class name, unlike its QML name.
        QTest::addColumn<QString>("reason");
        QTest::newRow("menu") << QByteArray("MenuManager") << "Cannot instantiate MenuManager objects from qml";
        QTest::newRow("tab") << QByteArray("ProcessingType") << "Cannot instantiate cProcessingType objects from qml";
        QTest::newRow("settings") << QByteArray("EditorSettings")
                                  << "Cannot instantiate EditorSettings objects from qml";
    }
    void qmlCannotMakeThem()
    {
        QFETCH(QByteArray, type);
        QFETCH(QString, reason);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import OvQml 1.0\n" + type + " {}", QUrl());
        // The component is in error as soon as its text is compiled, so create() is not needed.
        QVERIFY(component.isError());
        QVERIFY2(component.errorString().contains(reason), qPrintable(component.errorString()));
    }
};

QTEST_MAIN(tst_MenuManager)
#include "tst_menumanager.moc"
