/*
 * Checks the hub object that QML and the program share: that there is one instance, what it
 * offers, how its managers react to settings and connection signals, and the order in which its
 * members are made and deleted. Each case starts with temporary settings and a new system; the hub
 * is made on first use, either by an expression in QML or by GetOrCreate(). Most cases then emit a
 * manager's signal by hand, which takes the place of a console, and read the result directly
 * afterwards. The hub must be destroyed before the system and settings it works with.
 */
#include "LogCapture.h"
#include "MadeObjects.h"
#include "TemporarySettings.h"

#include "channels/ChannelManager.h"
#include "channels/menus/SceneMenuItem.h"
#include "channels/SelectionManager.h"
#include "core/protocol/BoxInfo.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "drivers/channels/CopyPasteResetDriver.h"
#include "drivers/meters/MeteringDriver.h"
#include "drivers/scenes/QtResetMixSettingsDriver.h"
#include "drivers/meters/RtaMeterDriver.h"
#include "link/connection/NetworkConnection.h"
#include "processing/SelectedAudioChannelDriverHolder.h"
#include "shell/Application.h"
#include "shell/connection/ConnectionInterface.h"
#include "shell/pages/MenuManager.h"
#include "shell/settings/PersistentLocalSettings.h"
#include "shell/registration/QmlRegistration.h"
#include "shell/pages/QtLayerManager.h"
#include "shell/connection/ShellShowsEnvironment.h"
#include "shows/files/FileIO.h"
#include "shows/files/QtWorkingFSManager.h"
#include "shows/QtShowManagerDriver.h"
#include "shows/scenes/SceneManager.h"
#include "shows/ShowManager.h"
#include "state/live/LiveState.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {
// A console system with a live state, so the show manager has something to archive.
class cLiveStateSystem : public cBrioSystem
{
public:
    cLiveStateSystem()
        : cBrioSystem(new cQtBoxInfo)
    {
        // The member is already constructed when this body runs, so its address can be handed on
        // here but not in the initialiser of the base class. The same state fills both arguments.
        AttachLiveState(&mLive, &mLive);
        SetRecipient(DEST_REGISTRY, this);
    }

private:
    cNVData mLive;
};
} // namespace

class tst_ConnectionInterface : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<cTemporarySettings> mSettings;
    std::unique_ptr<cBrioSystem> mSystem;

    // Evaluates a QML expression by binding it to a property of a small wrapper object. The result
    // is null when the QML does not compile or the value is not an object; only the first of these
    // prints a warning. The wrapper is deleted on return, so the returned pointer is usable only
    // because something else owns the object.
    static QObject* FromQml(QQmlEngine& engine, const QByteArray& expression)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport ConnectionInterfaceSingleton 1.0\nQtObject { property var value: "
                + expression + " }",
            QUrl());
        std::unique_ptr<QObject> object(component.create());
        if (!object)
            qWarning() << component.errors();
        return object ? object->property("value").value<QObject*>() : nullptr;
    }

    static void TemporarySettingsStore(const QString& folder)
    {
        // Writes to the store directly and so goes past the settings object, which still holds its
        // earlier value. That leaves a difference for reloadAll() to pick up.
        cTemporarySettings::Store(QStringLiteral("WorkingShowDir"), folder);
    }

private Q_SLOTS:
    void initTestCase() { registerQmlTypes(); }
    void init()
    {
        // The settings come first, so whatever the system or the hub reads or writes later goes to
        // the temporary folder. The hub is not made here, which lets a case change a setting or
        // replace the system beforehand.
        mSettings = std::make_unique<cTemporarySettings>();
        mSystem = std::make_unique<cBrioSystem>(new cQtBoxInfo);
        mSystem->SetRecipient(DEST_REGISTRY, mSystem.get());
        SetBrioSystem(mSystem.get());
    }
    void cleanup()
    {
        // Takes things down from the top: the hub, then the connection and the application it
        // refers to, then the system. The settings folder goes last, so a value written during the
        // teardown still has a place to go. Destroying the hub here is harmless for the cases that
        // have already done so.
        cConnectionInterface::DestroyInstance();
        cNetworkConnection::DeleteInstance();
        cApplication::DestroyInstance();
        SetBrioSystem(nullptr);
        mSystem.reset();
        mSettings.reset();
    }

    void oneInstanceForEveryEngineAndTheProgram()
    {
        QObject* first = nullptr;
        {
            QQmlEngine engine;
            first = FromQml(engine, "ConnectionInterface");
            QVERIFY(first);
        }
        // The engine that asked first does not own it.
        QQmlEngine second;
        // The first engine has been destroyed by now. Getting the same address from another engine
        // and from C++ shows that the hub outlived it and was not made again.
        QCOMPARE(FromQml(second, "ConnectionInterface"), first);
        QCOMPARE(cConnectionInterface::GetOrCreate(), first);
        QCOMPARE(cConnectionInterfaceBase::Instance(), first);
        QCOMPARE(FromQml(second, "ConnectionInterface.application"), cApplication::Instance());
        QCOMPARE(first->property("deviceName").toString(), cApplication::Instance()->deviceName());
        // This is the version part of the application name that the temporary settings put in
        // place, "TZ-Stagio V1.6.1 - Rev. 92418".
        QCOMPARE(first->property("versionString").toString(), QStringLiteral("V1.6.1"));
        QVERIFY(FromQml(second, "ConnectionInterface.connectionManager"));
        QVERIFY(FromQml(second, "ConnectionInterface.userPermissionManager"));
        QObject* copyPasteReset = FromQml(second, "ConnectionInterface.copyPasteResetDriver");
        QVERIFY(qobject_cast<cCopyPasteResetDriver*>(copyPasteReset));
        // Without a parent the driver is not deleted along with the hub's children. The hub has to
        // delete it itself, which membersMadeAndDeletedInOrder() checks.
        QVERIFY(!copyPasteReset->parent());
    }

    // QML names the item types through the driver's type, and cannot make a driver.
    void copyPasteResetTypesInQml()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport OvQml 1.0\nQtObject { property int scene: "
                          "CopyPasteResetDriver.CPR_TYPE_SCENE; property int filter: "
                          "CopyPasteResetDriver.CPR_TYPE_SCENEFILTER }",
            QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("scene").toInt(), 15);
        QCOMPARE(object->property("filter").toInt(), 16);

        QQmlComponent made(&engine);
        made.setData("import OvQml 1.0\nCopyPasteResetDriver {}", QUrl());
        // The type may be named but not made, and that is already an error when the text is
        // compiled. No call to create() is needed to see it.
        QVERIFY(made.isError());
        QVERIFY(made.errorString().contains("Cannot instantiate CopyPasteResetDriver objects from qml"));
    }

    // The utility drivers the pages reach through the singleton.
    void utilityDrivers()
    {
        QQmlEngine engine;
        QObject* diagnostics = FromQml(engine, "ConnectionInterface.diagnostics");
        QVERIFY(qobject_cast<cQtDiagnosticsDriver*>(diagnostics));
        QObject* faderMode = FromQml(engine, "ConnectionInterface.monitorFaderModeDriver");
        QVERIFY(qobject_cast<cQtMonitorFaderModeDriver*>(faderMode));
        QCOMPARE(faderMode->property("modeIsListenLevel").toBool(), false);
        QVERIFY(qobject_cast<cQtDevDriver*>(FromQml(engine, "ConnectionInterface.devDriver")));
        // Capturing starts after the hub exists, so lines logged while it was being made are not
        // counted. The call goes through the meta-object, as a call from QML would, and the box id
        // 4 is refused with a log line.
        LogCapture log;
        QVERIFY(QMetaObject::invokeMethod(
            cConnectionInterface::GetOrCreate(), "resetMixSettings", Q_ARG(UBYTE, 1), Q_ARG(UBYTE, 4)));
        QCOMPARE(log.lines(), QStringList {QStringLiteral("Reset(1,4) invalid box id:4")});
    }

    // The indicators for the pages: a status message through the system reaches the
    // LED driver, which QML reads; the manager deletes the driver before its timer.
    void indicatorsInQml()
    {
        QQmlEngine engine;
        auto* indicators = qobject_cast<cIndicatorManager*>(FromQml(engine, "ConnectionInterface.indicators"));
        QVERIFY(indicators);
        QCOMPARE(indicators->parent(), cConnectionInterface::GetOrCreate());
        QCOMPARE(FromQml(engine, "ConnectionInterface.indicators.globalFlashTimer"), indicators->globalFlashTimer());
        // The guarded pointer turns null when the driver is deleted, which is how the end of this
        // case can tell. As the driver has no parent, the manager must delete it itself.
        QPointer<cQtPaflSoftKeyLedDriver> driver = indicators->paflSoftKeyLedDriver();
        QVERIFY(driver);
        QVERIFY(!driver->parent());

        cBrioMessage status(100, Ov_MT_LED_STATE);
        status.mLongForm = 1;
        status.Clear();
        // The channel bits begin at byte 4, eight channels to a byte with the lowest bit first.
        // Byte 2 of them with 0x08, which is bit 3, gives channel 2 * 8 + 3 = 19.
        status[4 + 2] = 0x08; // channel 19 on
        // The soft keys have one byte each from byte 68 on, so key 4 is byte 72. The value 5 must
        // arrive in QML as the colour (0, 128, 0).
        status[68 + 4] = 5; // soft key 4 green
        // The message is sent before the QML object exists. The bindings therefore read the state
        // that the driver has kept, and do not depend on seeing a change signal.
        mSystem->SendLocalMessage(status, nullptr);
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport ConnectionInterfaceSingleton 1.0\nQtObject {"
                          " property var leds: ConnectionInterface.indicators.paflSoftKeyLedDriver\n"
                          " property int pafl: leds.paflProxies.get(19).value\n"
                          " property var key: leds.softKeyColorProxies.get(4).color\n"
                          " property int dcas: leds.dcaPaflProxies.count }",
            QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("pafl").toInt(), 1);
        QCOMPARE(object->property("key").value<QColor>(), QColor(0, 128, 0));
        QCOMPARE(object->property("dcas").toInt(), 8);

        cConnectionInterface::DestroyInstance();
        QVERIFY(driver.isNull());
        // Nothing is subscribed any more.
        mSystem->SendLocalMessage(status, nullptr);
    }

    // The PAFL meters of the hub's indicators: left and right of the PAFL bus, read by
    // QML; the manager empties each property (signalled while the old driver still
    // lives) and then deletes the driver.
    void paflMetersInQml()
    {
        QQmlEngine engine;
        auto* indicators = qobject_cast<cIndicatorManager*>(FromQml(engine, "ConnectionInterface.indicators"));
        QVERIFY(indicators);
        QPointer<cMeteringDriver> left = indicators->leftPAFLMeterDriver();
        QPointer<cMeteringDriver> right = indicators->rightPAFLMeterDriver();
        // The two sides need separate drivers. They share the source, the index and the meter
        // point, so the side is what tells them apart in the checks below.
        QVERIFY(left && right && left != right);
        QCOMPARE(FromQml(engine, "ConnectionInterface.indicators.leftPAFLMeterDriver"), left.data());
        QCOMPARE(FromQml(engine, "ConnectionInterface.indicators.rightPAFLMeterDriver"), right.data());
        for (cMeteringDriver* driver : {left.data(), right.data()}) {
            QCOMPARE(driver->MeterSource(), int(cMeteringDriverBase::METER_SOURCE_PAFL));
            QCOMPARE(driver->Index(), 0);
            QCOMPARE(driver->MeterPoint(), int(cMeteringDriverBase::METER_POINT_PAFL));
            QCOMPARE(driver->gain(), int(cMeteringDriverBase::kNoSignal));
        }
        QCOMPARE(left->Side(), int(cMeteringDriverBase::SIDE_LEFT));
        QCOMPARE(right->Side(), int(cMeteringDriverBase::SIDE_RIGHT));

        // Each handler looks at its property and at the guarded pointer while the signal is being
        // sent. "left" means that the property was already empty and the driver still alive; "left
        // wrong" means that one of the two did not hold. The handlers refer to local variables,
        // which is fine because the sender is deleted before this function ends.
        QStringList released;
        connect(indicators, &cIndicatorManager::paflSoftKeyLedDriverChanged, this,
            [&] { released << (indicators->paflSoftKeyLedDriver() ? "led kept" : "led"); });
        connect(indicators, &cIndicatorManager::leftPAFLMeterDriverChanged, this, [&] {
            released << (indicators->leftPAFLMeterDriver() || !left ? "left wrong" : "left");
        });
        connect(indicators, &cIndicatorManager::rightPAFLMeterDriverChanged, this, [&] {
            released << (indicators->rightPAFLMeterDriver() || !right ? "right wrong" : "right");
        });
        cConnectionInterface::DestroyInstance();
        QCOMPARE(released, (QStringList {"led", "left", "right"}));
        QVERIFY(left.isNull());
        QVERIFY(right.isNull());
    }

    // The gang editor page reaches the manager and its models through the singleton.
    void gangManagerForThePages()
    {
        QQmlEngine engine;
        auto* gangs = qobject_cast<cQtGangManager*>(FromQml(engine, "ConnectionInterface.gangManager"));
        QVERIFY(gangs);
        QCOMPARE(gangs->parent(), nullptr);
        QQmlComponent component(&engine);
        // create() runs the onCompleted handler before it returns, so the gang index written by
        // QML can be read back from C++ straight away.
        component.setData("import QtQml\nimport ConnectionInterfaceSingleton 1.0\nQtObject {\n"
                          "property int rows: ConnectionInterface.gangManager.gangMemberModel.count\n"
                          "property string menu: ConnectionInterface.gangManager.gangSettingsModel.modelName\n"
                          "property bool dirty: ConnectionInterface.gangManager.isDirty\n"
                          "Component.onCompleted: ConnectionInterface.gangManager.gangIndex = 2 }",
            QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("rows").toInt(), 12);
        QCOMPARE(object->property("menu").toString(), QStringLiteral("GangSettingsModel"));
        QCOMPARE(object->property("dirty").toBool(), false);
        QCOMPARE(gangs->gangIndex(), UBYTE(2));
    }

    // The two analysers' drivers for the pages, and the band drivers of the graphs.
    void analyserDrivers()
    {
        QQmlEngine engine;
        auto* meterPage = qobject_cast<cRTACoreDriver*>(FromQml(engine, "ConnectionInterface.rtaCoreDriver"));
        auto* eqPages = qobject_cast<cRTACoreDriver*>(FromQml(engine, "ConnectionInterface.rtaPEQCoreDriver"));
        QVERIFY(meterPage && eqPages);
        // Both drivers are of the same class; the index is what separates the analyser of the
        // meter page, 0, from that of the equaliser pages, 1.
        QCOMPARE(int(meterPage->AnalyserIndex()), 0);
        QCOMPARE(int(eqPages->AnalyserIndex()), 1);
        QCOMPARE(meterPage->property("rtaFollowingMe").toBool(), false);
        cConnectionInterface* hub = cConnectionInterface::GetOrCreate();
        QCOMPARE(hub->RtaPEQMeterDriver()->objectName(), QStringLiteral("cRtaPEQMeterDriver"));
        QCOMPARE(hub->RtaSTDMeterDriver()->objectName(), QStringLiteral("cRtaSTDMeterDriver"));
        QCOMPARE(hub->RtaGEQMeterDriver()->objectName(), QStringLiteral("cRtaGEQMeterDriver"));
    }

    // The fader banks for the pages: a child of the hub on its channel manager and the
    // system's model information, reached from QML.
    void layerManagerInQml()
    {
        QQmlEngine engine;
        auto* layers = qobject_cast<cQtLayerManager*>(FromQml(engine, "ConnectionInterface.layerManager"));
        QVERIFY(layers);
        cConnectionInterface* hub = cConnectionInterface::GetOrCreate();
        QCOMPARE(layers->parent(), hub);
        // The hub hands on the system's own model object, not a second one. The strip count
        // checked at the end of this case belongs to that model.
        QCOMPARE(hub->BoxInfo(), mSystem->BoxInfo());
        QCOMPARE(FromQml(engine, "ConnectionInterface.layerManager.customStripTypeList"),
            layers->customStripTypeList());
        QCOMPARE(layers->StripsPerLayer(), 32);
    }

    // The hub's selection starts on the main LR with its processing holder, and follows
    // the console's mix once the setting says so.
    void selectionHolderAndFollowSetting()
    {
        QQmlEngine engine;
        auto* holder = qobject_cast<cSelectedAudioChannelDriverHolder*>(
            FromQml(engine, "ConnectionInterface.channelManager.selected.channelDrivers"));
        QVERIFY(holder);
        QVERIFY(holder->peqDriverHolder());
        cChannelManager* channels = cConnectionInterface::GetOrCreate()->channelManager();
        cSelectionManager* selection = channels->selected();
        // The setting is off here, so the console's choice of slot 88 leaves the selected mix on
        // the main LR. The slot is still remembered: switching the setting on moves the mix to
        // channel 88 without a second call.
        selection->FollowSelMixSlot(88);
        QCOMPARE(selection->mix(), channels->mainLRChannel());
        cPersistentLocalSettings::Instance()->followSelectMix()->setValue(true);
        QCOMPARE(selection->mix(), channels->GetAudioChannel(88));
        // Puts the setting back, because cleanup() does not reset the settings object and later
        // cases expect the selection to start without following.
        cPersistentLocalSettings::Instance()->followSelectMix()->setValue(false);
    }

    // The menu for the pages: its tabs follow the selected channel; the end of a
    // connection brings back the processing page and the main LR and forgets the tabs.
    void menuFollowsTheSelection()
    {
        QQmlEngine engine;
        auto* menu = qobject_cast<cMenuManager*>(FromQml(engine, "ConnectionInterface.menu"));
        QVERIFY(menu);
        cConnectionInterface* hub = cConnectionInterface::GetOrCreate();
        QCOMPARE(menu->parent(), hub);
        // Children are deleted in the order they were made, so these positions also fix the
        // teardown: the layer manager goes before the menu, and the menu before the indicators.
        QVERIFY(hub->children().indexOf(menu) > hub->children().indexOf(hub->layerManager()));
        QVERIFY(hub->children().indexOf(menu) < hub->children().indexOf(hub->indicators()));
        auto tabs = [menu] {
            QStringList texts;
            for (cProcessingType* type : menu->processingTypeList()->toList())
                texts.append(type->buttonText());
            return texts.join(QLatin1Char(','));
        };
        QCOMPARE(tabs(), QStringLiteral("Mix Ext In,Insert,GEQ,PEQ,Compressor"));

        cChannelManager* channels = hub->channelManager();
        cSelectionManager* selection = channels->selected();
        QCOMPARE(channels->GetAudioChannel(0)->uiChannelType(), cChannel::INPUT);
        selection->setChannel(channels->GetAudioChannel(0));
        QCOMPARE(tabs(), QStringLiteral("Preamp,HPF,Gate,Insert,PEQ,Compressor"));
        // The tabs of channel 0 are Preamp, HPF, Gate and so on, counted from zero, so the gate
        // has index 2. Going to channel 1 must keep that index, and must do so without the signal
        // that forces the page to refresh.
        menu->setSelectedProcessingIndex(menu->getProcessingTypeIndex(cProcessingType::GATE));
        QSignalSpy forced(menu, &cMenuManager::forceRefreshSelectedProcessingIndexSignal);
        selection->setChannel(channels->GetAudioChannel(1));
        QCOMPARE(forced.count(), 0);
        QCOMPARE(menu->selectedProcessingIndex(), 2);

        menu->setSelectedPage(cMenuManager::Setup);
        // Emitting the signal by hand stands for the end of a connection. The page and the channel
        // were both moved away from their starting values before, so a reaction that did not
        // happen would show.
        Q_EMIT hub->connectionManager()->cleanupSignal();
        QCOMPARE(selection->channel(), channels->mainLRChannel());
        QCOMPARE(menu->selectedPage(), cMenuManager::Processing);
        // The value -1 means that no tab is remembered for this channel. Selecting channel 0 again
        // below therefore starts at index 0 and not at the gate's index 2.
        QCOMPARE(menu->RememberedProcessingType(0), -1);
        QCOMPARE(tabs(), QStringLiteral("Mix Ext In,Insert,GEQ,PEQ,Compressor"));
        selection->setChannel(channels->GetAudioChannel(0));
        QCOMPARE(menu->selectedProcessingIndex(), 0);
    }

    // The file operations, the working folders and the scene manager come right after the
    // base's children, in this order, and reach the program through the environment the
    // hub installs: the working folder of the settings, the settings reset, the volume
    // notices, the error popup and the online test.
    void filesWorkingFoldersAndScenesAfterTheBase()
    {
        QTemporaryDir work;
        QTemporaryDir other;
        QVERIFY(cFileIO::CreateValidWorkingDirectory(work.path()));
        QVERIFY(cFileIO::CreateValidWorkingDirectory(other.path()));
        // The setting is filled in before the hub exists, so the folder manager already finds this
        // folder when it is made. Both folders were prepared beforehand so that they count as
        // valid working folders.
        cPersistentLocalSettings::Instance()->workingShowDir()->setValue(work.path());
        QQmlEngine engine;
        auto* scenes = qobject_cast<cSceneManager*>(FromQml(engine, "ConnectionInterface.sceneManager"));
        QVERIFY(scenes);
        cConnectionInterface* hub = cConnectionInterface::GetOrCreate();
        QCOMPARE(FromQml(engine, "ConnectionInterface.fileIO"), hub->fileIO());
        QCOMPARE(FromQml(engine, "ConnectionInterface.workingFSManager"), hub->workingFSManager());
        const QObjectList children = hub->children();
        // The positions are counted from the last child made by the base, so the check still holds
        // when the base gains or loses earlier children.
        const qsizetype base = children.indexOf(hub->connectionManager());
        QVERIFY(base >= 0);
        QCOMPARE(children.indexOf(hub->fileIO()), base + 1);
        QCOMPARE(children.indexOf(hub->workingFSManager()), base + 2);
        QCOMPARE(children.indexOf(scenes), base + 3);
        QVERIFY(children.indexOf(hub->layerManager()) > base + 3);

        cQtWorkingFSManager* folders = hub->workingFSManager();
        QCOMPARE(folders->workingDirString(), work.path());
        QVERIFY(folders->workingDirIsValid());
        QVERIFY(dynamic_cast<cShellShowsEnvironment*>(cShowsEnvironment::Instance()));
        QVERIFY(!cShowsEnvironment::Instance()->IsOnlineConnected());

        // Folder and setting follow each other both ways. Choosing a folder writes the setting;
        // afterwards the store is changed underneath, and reloading the settings brings the folder
        // manager back to the first folder.
        folders->setWorkingDirUrl(QUrl::fromLocalFile(other.path()));
        QCOMPARE(cPersistentLocalSettings::Instance()->workingShowDir()->value(), other.path());
        TemporarySettingsStore(work.path());
        cPersistentLocalSettings::Instance()->reloadAll();
        QCOMPARE(folders->workingDirString(), work.path());

        // The false says that the volume has gone. The folder still exists on disk, so it becomes
        // invalid because of the notice and not because a look at the file system failed.
        Q_EMIT cApplication::Instance()->DeviceVolumeChangedSignal(work.path(), false);
        QVERIFY(!folders->workingDirIsValid());

        QSignalSpy popup(cApplication::Instance(), &cApplication::errorMessage);
        cShowsEnvironment::Instance()->ErrorMessage(QStringLiteral("Copy Error"), QStringLiteral("text"));
        QCOMPARE(popup.count(), 1);

        cConnectionInterface::DestroyInstance();
        // The installed environment refers back to the program's objects, so it must not stay in
        // place once the hub is gone.
        QVERIFY(!dynamic_cast<cShellShowsEnvironment*>(cShowsEnvironment::Instance()));
    }

    // Every member in its order of making, and the order of their deletion: first those
    // the hub owns itself under the system lock (the bound ones emptied and signalled
    // before they go), then its children in the order they were made. Nobody reaches
    // the hub once its deletion has begun.
    void membersMadeAndDeletedInOrder()
    {
        cConnectionInterface* hub = nullptr;
        // The recorder has to exist before the hub is made, since it can only give positions for
        // objects constructed during its own life.
        cMadeObjects made;
        hub = cConnectionInterface::GetOrCreate();
        QVERIFY(hub->UTCDriver());
        // The list is written in the expected order of making. The same names are used again
        // further down to record the deletions, so a failure names the member and not an address.
        const QList<std::pair<QString, QObject*>> members {{"permissions", hub->userPermissionManager()},
            {"units", hub->unitsHelper()}, {"channels", hub->channelManager()},
            {"connections", hub->connectionManager()}, {"fileIO", hub->fileIO()},
            {"workingFS", hub->workingFSManager()}, {"scenes", hub->sceneManager()},
            {"libraries", hub->libraryManager()}, {"libraryHelper", hub->libraryManager()->qmlHelper()},
            {"shows", hub->showManager()}, {"layers", hub->layerManager()}, {"amm", hub->ammManager()},
            {"sceneFilter", hub->sceneFilterManager()}, {"menu", hub->menu()}, {"indicators", hub->indicators()},
            {"diagnostics", hub->diagnostics()}, {"copyPasteReset", hub->copyPasteResetDriver()},
            {"monitorFaderMode", hub->monitorFaderModeDriver()}, {"resetMix", hub->ResetMixSettingsDriver()},
            {"gangs", hub->gangManager()}, {"dev", hub->devDriver()}, {"surfaceOptions", hub->surfaceOptionsDriver()},
            {"rta", hub->rtaCoreDriver()},
            {"rtaPEQ", hub->rtaPEQCoreDriver()}};
        QStringList expected;
        QList<std::pair<qsizetype, QString>> placed;
        for (const auto& [name, object] : members) {
            QVERIFY2(object, qPrintable(name));
            expected.append(name);
            // Sorting these pairs by position rebuilds the real order of making, which is then
            // compared with the list above. An object the recorder did not see has a negative
            // position, so it sorts to the front and is marked "not seen".
            placed.append({made.IndexOf(object), name});
        }
        std::sort(placed.begin(), placed.end());
        QStringList madeOrder;
        for (const auto& [index, name] : placed)
            madeOrder.append(index < 0 ? name + " not seen" : name);
        QCOMPARE(madeOrder, expected);
        // The absence of a parent means that the hub deletes these two itself, ahead of its
        // children. The managers checked next have parents and go with them.
        QVERIFY(!hub->sceneFilterManager()->parent());
        QVERIFY(!hub->surfaceOptionsDriver()->parent());
        QCOMPARE(hub->ammManager()->parent(), hub);
        QCOMPARE(hub->libraryManager()->qmlHelper()->parent(), hub->libraryManager());
        QVERIFY(hub->debugText().isEmpty());

        QStringList deleted;
        for (const auto& [name, object] : members)
            connect(object, &QObject::destroyed, this, [&deleted, name = name] { deleted.append(name); });
        // The guarded pointers are taken now because the hub's own getters already return null
        // when the change signals arrive. They are the only way left to ask whether the old object
        // is still alive.
        QPointer<QObject> copyPasteReset = hub->copyPasteResetDriver();
        QPointer<QObject> faderMode = hub->monitorFaderModeDriver();
        QPointer<QObject> gangs = hub->gangManager();
        // Writes " emptied" only if three things hold during the signal: the property is null, the
        // old object is still alive, and the hub can no longer be found through Existing(). If one
        // of them fails the entry ends in " wrong" and the comparison below shows it.
        auto released = [&deleted](const char* name, bool emptied, bool alive) {
            deleted.append(QString::fromLatin1(name)
                + (emptied && alive && !cConnectionInterfaceBase::Existing() ? " emptied" : " wrong"));
        };
        connect(hub, &cConnectionInterface::copyPasteResetDriverChanged, this,
            [&] { released("copyPasteReset", !hub->copyPasteResetDriver(), !copyPasteReset.isNull()); });
        connect(hub, &cConnectionInterface::monitorFaderModeDriverChanged, this,
            [&] { released("monitorFaderMode", !hub->monitorFaderModeDriver(), !faderMode.isNull()); });
        connect(hub, &cConnectionInterface::gangManagerChanged, this,
            [&] { released("gangs", !hub->gangManager(), !gangs.isNull()); });
        cConnectionInterface::DestroyInstance();
        // The 24 members give 27 entries, because the three bound drivers each add one for being
        // emptied before the one for being deleted. The members without a parent end with
        // "surfaceOptions"; the children start at "permissions". "libraries" stands before
        // "libraryHelper" because a QObject announces its destruction before it deletes its own
        // children.
        QCOMPARE(deleted,
            (QStringList {"copyPasteReset emptied", "copyPasteReset", "monitorFaderMode emptied", "monitorFaderMode",
                "gangs emptied", "gangs", "resetMix", "sceneFilter", "diagnostics", "rta", "rtaPEQ", "dev",
                "surfaceOptions", "permissions", "units", "channels", "connections", "fileIO", "workingFS", "scenes",
                "libraries", "libraryHelper", "shows", "layers", "amm", "menu",
                "indicators"}));

        LogCapture log;
        // Unlike GetOrCreate(), this call does not make a new hub. It returns null and logs that
        // there is none.
        QCOMPARE(cConnectionInterfaceBase::Instance(), nullptr);
        QCOMPARE(log.lines(), QStringList {QStringLiteral("Instance No Instance available")});
    }

    // Model information that is not the Qt-facing kind is not handed on: the managers
    // are made without it and size themselves from the channel manager's model.
    void plainModelInformationIsNotHandedOn()
    {
        // The system from init() is uninstalled before it is replaced, so the global pointer does
        // not refer to a deleted object. This has to happen before the hub is made, because the
        // hub takes its model information from the system installed at that time.
        SetBrioSystem(nullptr);
        mSystem = std::make_unique<cBrioSystem>(new cBoxInfo);
        mSystem->SetRecipient(DEST_REGISTRY, mSystem.get());
        SetBrioSystem(mSystem.get());
        cConnectionInterface* hub = cConnectionInterface::GetOrCreate();
        QCOMPARE(hub->BoxInfo(), nullptr);
        QVERIFY(hub->layerManager());
        QCOMPARE(hub->layerManager()->StripsPerLayer(), int(hub->channelManager()->GetModelInfo().mLocalInputs));
    }

    // QML reaches the library helper through the library manager; a connection's
    // cleanup forgets the library picks.
    void libraryHelperFollowsCleanup()
    {
        cConnectionInterface* hub = cConnectionInterface::GetOrCreate();
        cTZLibraryQmlHelper* helper = hub->libraryManager()->qmlHelper();
        QVERIFY(helper);
        {
            // The engine ends with this block, and the helper is used again after it. That works
            // because the library manager owns the helper, not QML.
            QQmlEngine engine;
            QCOMPARE(FromQml(engine, "ConnectionInterface.libraryManager.qmlHelper"), helper);
        }
        // Makes a pick in the user library first, so that the cleanup has something to forget.
        // Afterwards both the index and the type read -1, which stands for no selection.
        helper->setlastSelectedLib(true, 8, 2, 17);
        Q_EMIT hub->connectionManager()->cleanupSignal();
        QVERIFY(!helper->lastSelectedLibIsUser());
        QCOMPARE(helper->lastUserLibSelection()->index(), -1);
        QCOMPARE(helper->lastUserLibSelection()->type(), -1);
    }

    // The show manager comes right after the library manager, is reached from QML and by
    // the editor settings, forgets a show operation on cleanup and follows the offline
    // editor's start and end.
    void showManagerWiring()
    {
        QQmlEngine engine;
        auto* shows = qobject_cast<cShowManager*>(FromQml(engine, "ConnectionInterface.showManager"));
        QVERIFY(shows);
        cConnectionInterface* hub = cConnectionInterface::GetOrCreate();
        QCOMPARE(shows, hub->showManager());
        QCOMPARE(FromQml(engine, "ConnectionInterface.showManager.syncManager"), shows->syncManager());
        const QObjectList children = hub->children();
        // The place directly behind the library manager also decides when the show manager is
        // deleted, since children go in the order they were made.
        QCOMPARE(children.indexOf(shows), children.indexOf(hub->libraryManager()) + 1);
        QCOMPARE(hub->menu()->editorSettings()->ShowManager(), shows);

        Q_EMIT shows->ShowManagerDriver()->ShowRecallStartedSignal();
        QVERIFY(shows->busy());
        QSignalSpy reason(shows, &cShowManager::busyReasonChanged);
        // A cleanup reaches the library picks, then the show operation, then the pages.
        QStringList reactions;
        // The library pick and the page are set to values that the cleanup has to change, and the
        // show manager is already busy. Without this a reaction could leave its value as it was
        // and send no signal. The handlers are connected afterwards, so these preparations are not
        // recorded.
        hub->libraryManager()->qmlHelper()->setlastSelectedLib(true, 8, 2, 17);
        hub->menu()->setSelectedPage(cMenuManager::Scenes);
        connect(hub->libraryManager()->qmlHelper(), &cTZLibraryQmlHelper::lastSelectedLibIsUserChanged, this,
            [&reactions] { reactions << QStringLiteral("library picks"); });
        connect(shows, &cShowManager::busyChanged, this, [&reactions] { reactions << QStringLiteral("show operation"); });
        connect(hub->menu(), &cMenuManager::selectedPageChanged, this,
            [&reactions] { reactions << QStringLiteral("page"); });
        Q_EMIT hub->connectionManager()->cleanupSignal();
        QCOMPARE(reactions, (QStringList {"library picks", "show operation", "page"}));
        QVERIFY(!shows->busy());
        QVERIFY(shows->busyReason().isEmpty());
        QCOMPARE(reason.count(), 1);

        LogCapture log;
        // The end of the offline editor asks for the current show to be archived. The system from
        // init() has no live state attached, so the request ends in this log line.
        Q_EMIT hub->connectionManager()->offlineModeDisconnectSignal();
        QCOMPARE(log.lines(), QStringList {QStringLiteral("archiveCurrentShow - no live state to archive")});

        // The offline editor begins on the archive: without a state there, no scenes.
        QFile::remove(cFileIO::CurrentShowPath() + QStringLiteral("/NVDATA.DAT"));
        cSceneMenuItem* scene = hub->sceneManager()->SceneEntry(0);
        QVERIFY(scene);
        scene->setButtonText(QStringLiteral("Left over"));
        Q_EMIT hub->connectionManager()->offlineModeConnectedSignal();
        QVERIFY(scene->buttonText().isEmpty());
    }

    // Offline, a scene recall or a configuration change archives the current state;
    // online, or for a show recall, nothing is written.
    void readySlotArchivesOfflineOnly_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<int>("update");
        QTest::addColumn<bool>("archived");
        // Archiving needs both conditions. The offline rows vary the kind of update and the online
        // rows repeat the two kinds that do archive offline, so each condition is seen to prevent
        // the file on its own.
        QTest::newRow("offline, scene") << true << int(NV_UPDATE_SCENE) << true;
        QTest::newRow("offline, mixer configuration") << true << int(NV_UPDATE_MIXERCONFIG) << true;
        QTest::newRow("offline, show") << true << int(NV_UPDATE_SHOW) << false;
        QTest::newRow("online, scene") << false << int(NV_UPDATE_SCENE) << false;
        QTest::newRow("online, mixer configuration") << false << int(NV_UPDATE_MIXERCONFIG) << false;
    }
    void readySlotArchivesOfflineOnly()
    {
        QFETCH(bool, offline);
        QFETCH(int, update);
        QFETCH(bool, archived);
        SetBrioSystem(nullptr);
        // The system from init() has nothing to archive, so this case needs one with a live state.
        // It is exchanged before the hub is made, with the global pointer cleared while the old
        // system is deleted.
        mSystem = std::make_unique<cLiveStateSystem>();
        SetBrioSystem(mSystem.get());
        cConnectionInterface* hub = cConnectionInterface::GetOrCreate();
        const QString state = cFileIO::CurrentShowPath() + QStringLiteral("/NVDATA.DAT");
        // The result is judged by whether the file exists, so one left by an earlier case must be
        // removed first. It is removed again at the end for the sake of later cases.
        QFile::remove(state);
        hub->connectionManager()->normalConnection()->setIsOffline(offline);
        QCOMPARE(hub->connectionManager()->offlineMode(), offline);
        // The signal is emitted directly in place of a real recall. The archive has to be written
        // before the emission returns, because the file is looked for without any waiting.
        Q_EMIT hub->channelManager()->recalledSignal(UBYTE(update));
        QCOMPARE(QFileInfo::exists(state), archived);
        QFile::remove(state);
    }

    void destroyingForgetsTheInstance()
    {
        QPointer<cConnectionInterface> made = cConnectionInterface::GetOrCreate();
        cConnectionInterface::DestroyInstance();
        QVERIFY(made.isNull());
        // Destroying without an instance must do nothing. The next call to GetOrCreate() then
        // makes a new hub, which cleanup() removes.
        cConnectionInterface::DestroyInstance();
        QVERIFY(cConnectionInterface::GetOrCreate() != nullptr);
    }
};

QTEST_MAIN(tst_ConnectionInterface)
#include "tst_connectioninterface.moc"
