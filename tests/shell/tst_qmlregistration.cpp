/*
 * Checks what registerQmlTypes() makes known to QML and to Qt's type registry. Registration is
 * process-wide and happens before the first test. The QML tests then build a fresh engine, compile
 * a short QML text through create() and look at the resulting object or the error text. The tables
 * hold types that QML must refuse with an exact reason, types it may make, and names the type
 * registry must find; the other tests read channel data, unit constants and singletons. Objects
 * have to go before their engine, which the order of the declarations takes care of.
 */
#include "TemporarySettings.h"
#include "channels/strips/Channel.h"
#include "channels/ChannelDrag.h"
#include "channels/ChannelManager.h"
#include "channels/strips/DCAChannel.h"
#include "channels/menus/MenuItem.h"
#include "channels/menus/MenuItemInterface.h"
#include "channels/strips/MidiChannel.h"
#include "channels/strips/MuteGroupChannel.h"
#include "channels/packages/RoutingDriverPackage.h"
#include "channels/strips/SoftControlChannels.h"
#include "core/BrioTypes.h"
#include "drivers/values/ControlDrivers.h"
#include "drivers/meters/MeteringDriver.h"
#include "drivers/values/ParamDriver.h"
#include "drivers/values/QtColorProxy.h"
#include "drivers/values/QtValueDriverInterface.h"
#include "models/QQmlObjectListModel.h"
#include "processing/PEQDriverInterface.h"
#include "processing/graphs/PEQScaleText.h"
#include "processing/render/RtaHighestDriver.h"
#include "shell/settings/PersistentLocalSettings.h"
#include "shell/registration/QmlRegistration.h"
#include "state/records/NVSettingsRecords.h"
#include "state/sockets/RoutingTypes.h"

#include <QMetaType>
#include <QPointF>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include <memory>

class tst_QmlRegistration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void uncreatableTypesAreRefused_data();
    void uncreatableTypesAreRefused();
    void creatableTypesAreMade_data();
    void creatableTypesAreMade();
    void typeNamesAreKnown_data();
    void typeNamesAreKnown();
    void unitsAreNamedInQml();
    void settingsSingletonIsTheInstance();
    void singletonsNeedTheirModule_data();
    void singletonsNeedTheirModule();
    void channelsReadInQml();

private:
    // Builds the QML text into an object; errors land in `errors`.
    QObject* create(QQmlEngine& engine, const QByteArray& qml, QString* errors);

    // Keeps the settings singleton on a temporary folder for the whole run.
    cTemporarySettings mSettings;
};

void tst_QmlRegistration::initTestCase()
{
    // Has to come before any QML text is compiled, since imports such as OvQml exist only once
    // their types are registered.
    registerQmlTypes();
    // A second call registers nothing twice.
    registerQmlTypes();
}

// Returns null when the text does not compile, with the reasons in errors. The caller owns a
// returned object, which outlives the component made here. Each call replaces the former content
// of errors.
QObject* tst_QmlRegistration::create(QQmlEngine& engine, const QByteArray& qml, QString* errors)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl("qrc:/registration.qml"));
    // An uncreatable type is already rejected while compiling, so isReady() is false and create()
    // is not called for it.
    QObject* object = component.isReady() ? component.create() : nullptr;
    QStringList descriptions;
    // description() leaves out URL, line and column, so a test can compare a single error with the
    // registered reason word for word.
    for (const QQmlError& error : component.errors())
        descriptions << error.description();
    *errors = descriptions.join('\n');
    return object;
}

// Reads the channel manager's lists and properties through bindings, which checks that their types
// are usable in QML as well as the values. A binding that fails at run time does not stop the
// object from being made; it leaves the property at its type's default, so the comparisons, not
// the check for null, have to find it.
void tst_QmlRegistration::channelsReadInQml()
{
    // Declared in order of need: the manager gets the box, and the engine's context refers to the
    // manager. Destruction runs backwards, so the engine goes before the manager it refers to.
    cQtBoxInfo box;
    cChannelManager manager(&box, nullptr);
    QQmlEngine engine;
    // Must be set before the object is made, because the bindings look up the name manager when
    // they are first evaluated.
    engine.rootContext()->setContextProperty("manager", &manager);
    QString errors;
    std::unique_ptr<QObject> object(create(engine,
        "import QtQml 2.15\n"
        "import OvQml 1.0\n"
        "QtObject {\n"
        "    property string input: manager.inputChannels.get(0).designator\n"
        "    property string fx: manager.fxSends.get(1).displayName\n"
        "    property string mainTwoLine: manager.mainLRChannel.designatorTwoLine\n"
        "    property bool mainIsMain: manager.mainLRChannel.uiChannelType === Channel.MAIN_LR\n"
        "    property int mixes: manager.configuredMixChannels.count\n"
        "    property int keys: manager.allSoftKeyChannels.count\n"
        "    property string array: manager.muteGroupArrayChannels.get(1).shortDesignator\n"
        "    property int arrayStart: manager.muteGroupArrayChannels.get(1).startIndex\n"
        "    property bool hasFader: manager.mainLRChannel.faderDriver !== null\n"
        "    property int mutes: manager.dcaGroupAssertBitField.bf\n"
        "    property string selected: manager.selected.channel.designator\n"
        "}\n",
        &errors));
    QVERIFY2(object, qPrintable(errors));
    // List indexes count from 0 and the shown names from 1: get(0) on the inputs is Ip1, and
    // get(1) on the sends is FX2.
    QCOMPARE(object->property("input").toString(), QStringLiteral("Ip1"));
    QCOMPARE(object->property("fx").toString(), QStringLiteral("FX2 Send"));
    QCOMPARE(object->property("mainTwoLine").toString(), QStringLiteral("Main\nLR"));
    // The enum value is reached through Channel, a type QML cannot create; refusing creation
    // leaves its enum values readable.
    QVERIFY(object->property("mainIsMain").toBool());
    QCOMPARE(object->property("mixes").toInt(), manager.configuredMixChannels()->count());
    QCOMPARE(object->property("keys").toInt(), 20);
    // An array covers four mute groups: get(1) starts at the zero-based index 1 * 4 = 4, which
    // shows as groups 5 to 8.
    QCOMPARE(object->property("array").toString(), QStringLiteral("MGs5:8"));
    QCOMPARE(object->property("arrayStart").toInt(), 4);
    QVERIFY(object->property("hasFader").toBool());
    QCOMPARE(object->property("mutes").toInt(), 0);
    QCOMPARE(object->property("selected").toString(), QStringLiteral("MainLR"));
}

void tst_QmlRegistration::uncreatableTypesAreRefused_data()
{
    // Both columns are QString; QtTest converts the plain C strings streamed into the rows. The
    // type name doubles as the row name, so a failure tells which type it was.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("reason");
    const char* const plain[]
        = {"ConnectionManager", "ConnectionStatus", "SessionInfo", "UnitFinderModel", "SelectionManager", "Channel",
            "MainLRChannel", "CCDriver", "NonLinearCCDriver", "ParamDriver", "QtValueDriverInterface", "UnitsHelper",
            "ChannelManager", "MenuModel", "MenuItemInterface", "PersistentSettingBool", "PersistentSettingInt",
            "PersistentSettingString", "QtFXPresetNameDriver", "QtTapTempoTimer", "QtPEQWidthSliderTranslator",
            "QtDriverValueTranslator", "QtDevDriver", "MeteringDriver", "QtGlobalFlashTimer"};
    // The usual reason repeats the type name: Channel gives "Cannot instantiate Channel objects
    // from qml".
    for (const char* type : plain)
        QTest::newRow(type) << type << QString("Cannot instantiate %1 objects from qml").arg(type);
    for (const char* type : {"QtWideValueInterface", "QtColorProxy", "QtPreampParamDriver", "RoutingDriverPackage",
             "SideChainDriverPackage", "QtFxBackPanelDriver", "QtInsertDriver", "RTACoreDriver", "MBCPointList"})
        QTest::newRow(type) << type << QString("Cannot instantiate %1 objects from qml").arg(type);
    for (const char* type : {"AudioChannel", "FXChannel", "InputChannel", "MixChannel", "MidiChannel",
             "SoftKeyChannel", "SoftRotaryChannel", "SceneMenuItem", "QtMuteAssertBitField"})
        QTest::newRow(type) << type << QString("Cannot instantiate %1 objects from qml").arg(type);
    QTest::newRow("QtMuteGroupBfAssignDriver") << "QtMuteGroupBfAssignDriver"
                                               << "Cannot instantiate QtMuteGroupBfAssignDriver objects from qml";
    QTest::newRow("MenuItemInterfaceModel") << "MenuItemInterfaceModel"
                                            << "Cannot instantiate MenuModel objects from qml";
    // Some reasons leave out the type name and differ in "used directly" and "created", so they
    // are written out instead of being formed by the loops.
    QTest::newRow("QtSurfaceOptionsDriver") << "QtSurfaceOptionsDriver"
                                            << "This type should not be used directly in qml";
    QTest::newRow("HistoryMeteringDriver") << "HistoryMeteringDriver"
                                           << "This type should not be created in qml";
    for (const char* type : {"IndicatorManager", "QtPaflSoftKeyLedDriver"})
        QTest::newRow(type) << type << QString("Cannot instantiate %1 objects from qml").arg(type);
    QTest::newRow("QtGangManager") << "QtGangManager"
                                   << "Cannot instantiate QtGangManager objects from qml";
    QTest::newRow("QtSoftKeyRecallDriver") << "QtSoftKeyRecallDriver"
                                           << "Cannot instantiate QtSoftKeyRecallDriver objects from qml";
    QTest::newRow("QtLayerManager") << "QtLayerManager"
                                    << "Cannot instantiate QtLayerManager objects from qml";
    QTest::newRow("SoftKeyDriver") << "SoftKeyDriver"
                                   << "This type should not be created in qml";
    QTest::newRow("PEQDriverHolder") << "PEQDriverHolder"
                                     << "Cannot instantiate PEQDriverHolder objects from qml";
    QTest::newRow("QSGRenderBaseItem") << "QSGRenderBaseItem"
                                       << "Cannot instantiate QSGRenderBaseItem objects from qml";
    for (const char* type : {"SceneManager", "FileIO", "QtWorkingFSManager", "ShowManager", "SyncManager", "CopyPasteResetDriver",
             "TZLibraryQmlHelper", "LibSelection", "LibraryManager", "LibraryFxModel"})
        QTest::newRow(type) << type << QString("Cannot instantiate %1 objects from qml").arg(type);
    // The reasons of their own, whether the class is here yet or its name only holds its place.
    const std::pair<const char*, const char*> ownReasons[] = {
        {"QtUser", "Cannot instantiate UserPermissionDriver objects from qml"},
        {"QtUserPermissionManager", "Cannot instantiate UserPermissionDriver objects from qml"},
        {"QtDiagnosticsDriver", "This type should not be used directly in qml"},
        {"StereoUSBDriver", "This type should not be used directly in qml"},
        {"PEQScaleText", "This type should not be used directly in qml"},
        {"FontSettings", "Cannot instantiate FontSetting objects from qml"},
        {"PEQQmlBandBase", "Cannot instantiate base class"},
        {"ChannelDragWrapper", "Cannot instantiate cChannelDragWrapper objects from qml"},
        {"ProcessingType", "Cannot instantiate cProcessingType objects from qml"},
        {"SoftRotaryManager", "This type should not be created in qml"},
        {"LibraryManager", "Cannot instantiate LibraryManager objects from qml"},
    };
    // The name in the reason can differ from the QML name, as in FontSettings with FontSetting, so
    // the table pairs them by hand.
    for (const auto& [type, reason] : ownReasons)
        QTest::newRow(type) << type << reason;
}

void tst_QmlRegistration::uncreatableTypesAreRefused()
{
    QFETCH(QString, type);
    QFETCH(QString, reason);
    QQmlEngine engine;
    QString errors;
    std::unique_ptr<QObject> object(create(engine, "import OvQml 1.0\n" + type.toLatin1() + " {}\n", &errors));
    QVERIFY(!object);
    // Errors are joined by line breaks, so an exact match also means that the refusal is the only
    // error.
    QCOMPARE(errors, reason);
}

void tst_QmlRegistration::creatableTypesAreMade_data()
{
    // Rows hold the QML name alone. The test derives the C++ class name from it, so a type fits in
    // here only if its class has that name with a leading c.
    QTest::addColumn<QString>("type");
    QTest::newRow("UInt32Calculator") << "UInt32Calculator";
    QTest::newRow("UInt32") << "UInt32";
    QTest::newRow("QmlFloatTranslator") << "QmlFloatTranslator";
    QTest::newRow("MeterClipItem") << "MeterClipItem";
    QTest::newRow("FaderMeterClipItem") << "FaderMeterClipItem";
    QTest::newRow("FaderScaleItem") << "FaderScaleItem";
    QTest::newRow("MeterScaleLabelsItem") << "MeterScaleLabelsItem";
    QTest::newRow("HistoryGraphItem") << "HistoryGraphItem";
    QTest::newRow("MiniMeterGroupItem") << "MiniMeterGroupItem";
    for (const char* type : {"PEQQmlBackEnd", "PEQQmlBand", "HPFQmlBand", "DynEqBand", "RTAGraphItemSTD",
             "RTAGraphItemPEQ", "RTAGraphItemGEQ"})
        QTest::newRow(type) << type;
}

void tst_QmlRegistration::creatableTypesAreMade()
{
    QFETCH(QString, type);
    QQmlEngine engine;
    QString errors;
    // Also without a version.
    std::unique_ptr<QObject> object(create(engine, "import OvQml\n" + type.toLatin1() + " {}\n", &errors));
    QVERIFY2(object, qPrintable(errors));
    // For UInt32 this expects cUInt32. className() gives the class of the object really made, so a
    // QML name registered for another class would fail.
    QCOMPARE(object->metaObject()->className(), "c" + type);
}

void tst_QmlRegistration::typeNamesAreKnown_data()
{
    // Each row pairs a name with the type it must lead to. fromType() works from the C++ type and
    // needs no registered name, so it serves as the independent side of the comparison.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QMetaType>("type");
    QTest::newRow("UWORD") << QByteArray("UWORD") << QMetaType::fromType<UWORD>();
    QTest::newRow("SWORD") << QByteArray("SWORD") << QMetaType::fromType<SWORD>();
    QTest::newRow("UBYTE") << QByteArray("UBYTE") << QMetaType::fromType<UBYTE>();
    QTest::newRow("GAIN") << QByteArray("GAIN") << QMetaType::fromType<GAIN>();
    QTest::newRow("sNVSoftKey") << QByteArray("sNVSoftKey") << QMetaType::fromType<sNVSoftKey>();
    QTest::newRow("sNVSoftRotary") << QByteArray("sNVSoftRotary") << QMetaType::fromType<sNVSoftRotary>();
    QTest::newRow("ULONG") << QByteArray("ULONG") << QMetaType::fromType<ULONG>();
    QTest::newRow("sNVRouting") << QByteArray("sNVRouting") << QMetaType::fromType<sNVRouting>();
    QTest::newRow("u64") << QByteArray("u64") << QMetaType::fromType<quint64>();
    // For rows whose name is also the text to look up, exactly as written, with the template
    // brackets and the pointer star.
    auto listModel = [](const char* name, QMetaType type) { QTest::newRow(name) << QByteArray(name) << type; };
    listModel("QQmlObjectListModel<cChannel>*", QMetaType::fromType<QQmlObjectListModel<cChannel>*>());
    listModel("QQmlObjectListModel<cDCAChannel>*", QMetaType::fromType<QQmlObjectListModel<cDCAChannel>*>());
    listModel(
        "QQmlObjectListModel<cMuteGroupChannel>*", QMetaType::fromType<QQmlObjectListModel<cMuteGroupChannel>*>());
    listModel("QQmlObjectListModel<cSoftKeyChannel>*", QMetaType::fromType<QQmlObjectListModel<cSoftKeyChannel>*>());
    listModel(
        "QQmlObjectListModel<cSoftRotaryChannel>*", QMetaType::fromType<QQmlObjectListModel<cSoftRotaryChannel>*>());
    listModel("QQmlObjectListModel<cMidiChannel>*", QMetaType::fromType<QQmlObjectListModel<cMidiChannel>*>());
    listModel("QQmlObjectListModel<iQtValueDriverInterface>*",
        QMetaType::fromType<QQmlObjectListModel<iQtValueDriverInterface>*>());
    listModel("QQmlObjectListModel<cParamDriver>*", QMetaType::fromType<QQmlObjectListModel<cParamDriver>*>());
    listModel("QQmlObjectListModel<cMeteringDriver>*", QMetaType::fromType<QQmlObjectListModel<cMeteringDriver>*>());
    listModel("QQmlObjectListModel<cCCDriver>*", QMetaType::fromType<QQmlObjectListModel<cCCDriver>*>());
    listModel("QQmlObjectListModel<cMenuItem>*", QMetaType::fromType<QQmlObjectListModel<cMenuItem>*>());
    listModel("QQmlObjectListModel<iQtMenuItemInterface>*",
        QMetaType::fromType<QQmlObjectListModel<iQtMenuItemInterface>*>());
    listModel("QQmlObjectListModel<QPointF>*", QMetaType::fromType<QQmlObjectListModel<QPointF>*>());
    listModel(
        "QQmlObjectListModel<cPEQScaleText>*", QMetaType::fromType<QQmlObjectListModel<cPEQScaleText>*>());
    listModel(
        "QQmlObjectListModel<cRtaHighestDriver>*", QMetaType::fromType<QQmlObjectListModel<cRtaHighestDriver>*>());
    listModel("QQmlObjectListModel<cQtColorProxy>*", QMetaType::fromType<QQmlObjectListModel<cQtColorProxy>*>());
    listModel(
        "QQmlObjectListModel<cChannelDragWrapper>*", QMetaType::fromType<QQmlObjectListModel<cChannelDragWrapper>*>());
    // The name looked up is an alias for a plain pointer type, so row name, registered name and
    // C++ type all differ.
    QTest::newRow("PEQ driver interface") << QByteArray("cPEQDriverInterfacePtr")
                                          << QMetaType::fromType<cPEQDriverInterface*>();
    QTest::newRow("send package list") << QByteArray("QQmlObjectListModel<cRoutingDriverPackage>*")
                                       << QMetaType::fromType<QQmlObjectListModel<cRoutingDriverPackage>*>();
}

void tst_QmlRegistration::typeNamesAreKnown()
{
    QFETCH(QByteArray, name);
    QFETCH(QMetaType, type);
    // fromName() gives an invalid type for a name nobody registered, which equals none of the
    // expected types. String-based lookups, such as those for queued connections, depend on these
    // names.
    QCOMPARE(QMetaType::fromName(name), type);
}

// Reads enum values through UnitsHelper without making an object of it. The fixed numbers catch a
// shift: a unit inserted before SCENE_XFADE_TIME would move it from 26 to 27. The count is one
// past that last unit.
void tst_QmlRegistration::unitsAreNamedInQml()
{
    QQmlEngine engine;
    QString errors;
    std::unique_ptr<QObject> object(create(engine, R"(
        import QtQml 2.15
        import OvQml 1.0
        QtObject {
            property int none: UnitsHelper.NO_UNITS
            property int gain: UnitsHelper.GAIN_OFFSET_DB
            property int xfade: UnitsHelper.SCENE_XFADE_TIME
            property int count: UnitsHelper.NUMBER_OF_UNIT_TYPES
        })",
        &errors));
    QVERIFY2(object, qPrintable(errors));
    QCOMPARE(object->property("none").toInt(), 0);
    QCOMPARE(object->property("gain").toInt(), 1);
    QCOMPARE(object->property("xfade").toInt(), 26);
    QCOMPARE(object->property("count").toInt(), 27);
}

// Follows the singleton through its life: C++ makes it first, QML sees the same object, the engine
// destroys it, and a successor reads the stored value.
void tst_QmlRegistration::settingsSingletonIsTheInstance()
{
    cTemporarySettings::Clear();
    // A QPointer, because the engine deletes the object while this variable is still in use, and a
    // raw pointer could not tell.
    QPointer<cPersistentLocalSettings> settings = cPersistentLocalSettings::Instance();
    {
        QQmlEngine engine;
        QString errors;
        std::unique_ptr<QObject> object(create(engine, R"(
            import QtQml 2.15
            import PersistentLocalSettingsSingleton 1.0
            QtObject {
                property QtObject settings: PersistentLocalSettings
                property string host: PersistentLocalSettings.lastConnectedHost.value
                property int box: PersistentLocalSettings.offlineBoxID
                function goOffline() { PersistentLocalSettings.lastSessionWasOffline.value = false }
            })",
            &errors));
        QVERIFY2(object, qPrintable(errors));
        QCOMPARE(object->property("settings").value<QObject*>(), settings.data());
        QCOMPARE(object->property("box").toInt(), 3);

        // Set from C++ after the binding was made, so the new text reaches the host property only
        // through a change signal.
        settings->lastConnectedHost()->setValue("10.0.0.9");
        QCOMPARE(object->property("host").toString(), QString("10.0.0.9"));
        QVERIFY(QMetaObject::invokeMethod(object.get(), "goOffline"));
        QCOMPARE(cTemporarySettings::Value("LastSessionWasOffline").toBool(), false);
    }
    // The engine owned the singleton; the next caller gets a new one.
    QVERIFY(settings.isNull());
    // No engine takes this one over, so the test has to own it. The host it reports comes from the
    // store, as the object that was given it is gone.
    std::unique_ptr<cPersistentLocalSettings> next(cPersistentLocalSettings::Instance());
    QCOMPARE(next->lastConnectedHost()->value(), QString("10.0.0.9"));
}

void tst_QmlRegistration::singletonsNeedTheirModule_data()
{
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("ImageFX") << QByteArray("OvImageFX") << QByteArray("ImageFX");
    QTest::newRow("MainActivity") << QByteArray("MainActivitySingleton") << QByteArray("MainActivity");
    QTest::newRow("GuiSettings") << QByteArray("GuiSettingsSingleton") << QByteArray("GuiSettings");
    QTest::newRow("PersistentLocalSettings")
        << QByteArray("PersistentLocalSettingsSingleton") << QByteArray("PersistentLocalSettings");
}

// A singleton is seen only where its own module is imported, and every file sees the same one.
void tst_QmlRegistration::singletonsNeedTheirModule()
{
    QFETCH(QByteArray, module);
    QFETCH(QByteArray, name);
    QQmlEngine engine;
    QString errors;
    // typeof yields "undefined" for an unknown name where a plain use would raise an error, so the
    // text still builds and the result can be read.
    std::unique_ptr<QObject> without(create(engine,
        "import QtQml 2.15\nimport OvQml 1.0\nQtObject { property string seen: typeof " + name + " }\n", &errors));
    QVERIFY2(without, qPrintable(errors));
    QCOMPARE(without->property("seen").toString(), QStringLiteral("undefined"));

    const QByteArray with = "import QtQml 2.15\nimport " + module + " 1.0\nQtObject { property QtObject it: " + name
        + " }\n";
    // Two separate components stand for two QML files. They must share an engine, since a
    // singleton belongs to one engine.
    std::unique_ptr<QObject> first(create(engine, with, &errors));
    std::unique_ptr<QObject> second(create(engine, with, &errors));
    QVERIFY2(first && second, qPrintable(errors));
    // Checked first because two null pointers would also compare equal below.
    QVERIFY(first->property("it").value<QObject*>());
    QCOMPARE(first->property("it").value<QObject*>(), second->property("it").value<QObject*>());
}

// QTEST_MAIN, unlike the guiless variant, makes a GUI application where the test is built with Qt
// Gui or Widgets, which visual items need.
QTEST_MAIN(tst_QmlRegistration)
#include "tst_qmlregistration.moc"
