/*
 * Tells Qt's type system and the QML module "OvQml" 1.0 about the classes the console family
 * shares. registerCommonQmlTypes is the entry: it registers value type names and singletons, then
 * walks the module table through the QmlTypeRegistrar helpers, naming the list models part-way.
 * Many entries only give QML a name for a type whose objects come from C++; a smaller group can be
 * declared in QML itself. The calls fill Qt's process-wide registries and keep no state here.
 */
#include "shell/registration/QmlRegistration.h"

#include "channels/strips/Channel.h"
#include "channels/ChannelManager.h"
#include "channels/strips/DCAChannel.h"
#include "channels/strips/FXChannel.h"
#include "channels/strips/MainLRChannel.h"
#include "channels/menus/MenuItem.h"
#include "channels/menus/MenuItemInterface.h"
#include "channels/menus/MenuItemInterfaceModel.h"
#include "channels/menus/MenuModel.h"
#include "channels/strips/MidiChannel.h"
#include "channels/strips/MuteGroupChannel.h"
#include "channels/users/QmlUserPermission.h"
#include "channels/packages/QtInsertDriver.h"
#include "channels/packages/QtGangManager.h"
#include "channels/strips/QtMuteAssertBitField.h"
#include "channels/users/QtUser.h"
#include "channels/users/QtUserPermissionManager.h"
#include "channels/menus/SceneMenuItem.h"
#include "channels/SelectionManager.h"
#include "channels/strips/SoftControlChannels.h"
#include "core/BrioTypes.h"
#include "core/SessionInfo.h"
#include "drivers/values/ControlDrivers.h"
#include "drivers/meters/MeteringDriver.h"
#include "drivers/values/ParamDriver.h"
#include "drivers/system/QtDiagnosticsDriver.h"
#include "drivers/routing/PreampParamDriver.h"
#include "drivers/values/QtColorProxy.h"
#include "drivers/surface/QtGlobalFlashTimer.h"
#include "drivers/channels/QtMuteGroupBfAssignDriver.h"
#include "drivers/surface/QtSurfaceOptionsDriver.h"
#include "drivers/system/QtUserPermissionDriver.h"
#include "drivers/values/QtValueDriverInterface.h"
#include "drivers/values/QtWideValueDriver.h"
#include "drivers/values/ValueTranslators.h"
#include "link/connection/ConnectionInterfaceStateMachine.h"
#include "models/QQmlObjectListModel.h"
#include "processing/ChannelSourceDriverHolder.h"
#include "processing/PEQDriverHolder.h"
#include "processing/PreampDriverHolder.h"
#include "processing/SelectedAudioChannelDriverHolder.h"
#include "processing/SurfaceOptionsDriverHolder.h"
#include "processing/graphs/PEQQmlBackEnd.h"
#include "processing/graphs/PEQQmlBands.h"
#include "processing/graphs/PEQScaleText.h"
#include "processing/render/FaderMeterClipItem.h"
#include "processing/render/FaderScaleItem.h"
#include "processing/render/MeterClipItem.h"
#include "processing/render/MeterScaleLabelsItem.h"
#include "channels/CustomStripType.h"
#include "shell/connection/ConnectionInterface.h"
#include "shell/connection/ConnectionManager.h"
#include "shell/connection/ConnectionStatus.h"
#include "shell/DummyWebView.h"
#include "shell/settings/FontSettings.h"
#include "shell/settings/GuiSettings.h"
#include "shell/MainActivity.h"
#include "shell/settings/PersistentLocalSettings.h"
#include "shell/settings/PersistentSetting.h"
#include "shell/registration/QmlTypeRegistrar.h"
#include "shell/images/QtImageFX.h"
#include "shell/connection/UnitFinderModel.h"
#include "shell/values/UnitsHelper.h"
#include "state/records/NVSettingsRecords.h"
#include "state/sockets/RoutingTypes.h"

#include <QMetaType>

namespace {

// Signal, slot and property declarations record their types as text, so an alias such as UWORD
// needs its own entry before Qt can resolve that spelling, for example when a queued connection
// copies an argument. The string must match the spelling in the declarations.
void registerTypeNames()
{
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<SWORD>("SWORD");
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<GAIN>("GAIN");
    qRegisterMetaType<sNVSoftKey>("sNVSoftKey");
    qRegisterMetaType<sNVSoftRotary>("sNVSoftRotary");
    qRegisterMetaType<ULONG>("ULONG");
    qRegisterMetaType<sNVRouting>("sNVRouting");
    // Name and C++ type differ here: a declaration that says u64 resolves to quint64.
    qRegisterMetaType<quint64>("u64");
}

// Each singleton lives in a module of its own at 1.0, not in "OvQml", so QML needs one import per
// singleton. The engine calls the QmlInstance function when QML first uses the type, which is why
// nothing is constructed here.
void registerSingletons()
{
    // The module name is not the type name plus "Singleton" as in the other four: QML imports
    // OvImageFX 1.0 and writes ImageFX.
    qmlRegisterSingletonType<cQtImageFX>("OvImageFX", 1, 0, "ImageFX", cQtImageFX::QmlInstance);
    qmlRegisterSingletonType<cMainActivity>(
        "MainActivitySingleton", 1, 0, "MainActivity", cMainActivity::QmlInstance);
    qmlRegisterSingletonType<cConnectionInterface>(
        "ConnectionInterfaceSingleton", 1, 0, "ConnectionInterface", cConnectionInterface::QmlInstance);
    qmlRegisterSingletonType<cPersistentLocalSettings>(
        "PersistentLocalSettingsSingleton", 1, 0, "PersistentLocalSettings", cPersistentLocalSettings::QmlInstance);
    qmlRegisterSingletonType<cGuiSettings>("GuiSettingsSingleton", 1, 0, "GuiSettings", cGuiSettings::QmlInstance);
}

// The list models that the family's classes hand QML in properties.
void registerListModelNames()
{
    // The string is an alias ending in Ptr instead of the pointer's C++ spelling, so changing it
    // breaks lookups by that text.
    qRegisterMetaType<cPEQDriverInterface*>("cPEQDriverInterfacePtr");
    // Each instantiation of the template is a separate type to Qt, so a list of another element
    // class needs a line of its own with the full template spelling.
    qRegisterMetaType<QQmlObjectListModel<cChannel>*>("QQmlObjectListModel<cChannel>*");
    qRegisterMetaType<QQmlObjectListModel<cDCAChannel>*>("QQmlObjectListModel<cDCAChannel>*");
    qRegisterMetaType<QQmlObjectListModel<cMuteGroupChannel>*>("QQmlObjectListModel<cMuteGroupChannel>*");
    qRegisterMetaType<QQmlObjectListModel<cSoftKeyChannel>*>("QQmlObjectListModel<cSoftKeyChannel>*");
    qRegisterMetaType<QQmlObjectListModel<cSoftRotaryChannel>*>("QQmlObjectListModel<cSoftRotaryChannel>*");
    qRegisterMetaType<QQmlObjectListModel<cMidiChannel>*>("QQmlObjectListModel<cMidiChannel>*");
    qRegisterMetaType<QQmlObjectListModel<iQtValueDriverInterface>*>("QQmlObjectListModel<iQtValueDriverInterface>*");
    qRegisterMetaType<QQmlObjectListModel<cQtColorProxy>*>("QQmlObjectListModel<cQtColorProxy>*");
    qRegisterMetaType<QQmlObjectListModel<cParamDriver>*>("QQmlObjectListModel<cParamDriver>*");
    qRegisterMetaType<QQmlObjectListModel<cMeteringDriver>*>("QQmlObjectListModel<cMeteringDriver>*");
    qRegisterMetaType<QQmlObjectListModel<cCCDriver>*>("QQmlObjectListModel<cCCDriver>*");
}

} // namespace

// Has no guard of its own against a second run; registerQmlTypes supplies it. Module, version and
// default refusal text come from QmlTypeRegistrar, so a plain entry gives just the class and its
// QML name. QML files depend on that string: changing it breaks them although the C++ still
// compiles.
void registerCommonQmlTypes()
{
    using namespace QmlTypeRegistrar;
    registerTypeNames();
    registerSingletons();

    // The module "OvQml" 1.0, in the order of the family's table. A name whose class
    // this program does not have yet is held by NotAvailable at its place, so QML that
    // declares it reads the usual reason.
    Uncreatable<cConnectionManager>("ConnectionManager");
    // An uncreatable type still has its name in QML, so its enums can be used there, while an
    // attempt to declare one fails with, in this case, "Cannot instantiate ConnectionStatus
    // objects from qml".
    Uncreatable<cConnectionStatus>("ConnectionStatus");
    Uncreatable<cSessionInfo>("SessionInfo");
    Uncreatable<cUnitFinderModel>("UnitFinderModel");
    Uncreatable<cSelectionManager>("SelectionManager");
    Uncreatable<cQtGlobalFlashTimer>("QtGlobalFlashTimer");
    Uncreatable<cChannel>("Channel");
    Uncreatable<cAudioChannel>("AudioChannel");
    Uncreatable<cMainLRChannel>("MainLRChannel");
    Uncreatable<cFXChannel>("FXChannel");
    Uncreatable<cCCDriver>("CCDriver");
    Uncreatable<cNonLinearCCDriver>("NonLinearCCDriver");
    Uncreatable<cParamDriver>("ParamDriver");
    // Both entries below give this same text, so declaring QtUser is refused with a message that
    // speaks of UserPermissionDriver.
    const QString userPermissionReason = QStringLiteral("Cannot instantiate UserPermissionDriver objects from qml");
    Uncreatable<cQtUserPermissionManager>("QtUserPermissionManager", userPermissionReason);
    Uncreatable<cQtUser>("QtUser", userPermissionReason);
    Uncreatable<cQtGangManager>("QtGangManager");
    // Uncreatable never constructs a T, so interfaces and classes whose constructors need
    // arguments can go through it; Creatable could not take them.
    Uncreatable<iQtValueDriverInterface>("QtValueDriverInterface");
    Uncreatable<iQtWideValueInterface>("QtWideValueInterface");
    Uncreatable<cQtColorProxy>("QtColorProxy");
    Uncreatable<cQtPreampParamDriver>("QtPreampParamDriver");
    Uncreatable<cMeteringDriver>("MeteringDriver");
    Uncreatable<cQtMuteGroupBfAssignDriver>("QtMuteGroupBfAssignDriver");
    Uncreatable<cQtMuteAssertBitField>("QtMuteAssertBitField");
    Uncreatable<cQtPEQWidthSliderTranslator>("QtPEQWidthSliderTranslator");
    Uncreatable<cQtDriverValueTranslator>("QtDriverValueTranslator");
    // Shared by the entries down to MultiUSBDriver and again by PEQScaleText.
    const QString notDirectReason = QStringLiteral("This type should not be used directly in qml");
    Uncreatable<cQtDiagnosticsDriver>("QtDiagnosticsDriver", notDirectReason);
    // A placeholder needs neither class nor include. When the class exists, its Uncreatable or
    // Creatable call replaces this line under the same QML name.
    NotAvailable("QtTZUSBDriveDriver", notDirectReason);
    Uncreatable<cSurfaceOptionsDriverHolder>("SurfaceOptionsDriverHolder", notDirectReason);
    Uncreatable<cQtSurfaceOptionsDriver>("QtSurfaceOptionsDriver", notDirectReason);
    NotAvailable("StereoUSBDriver", notDirectReason);
    NotAvailable("MultiUSBDriver", notDirectReason);
    Uncreatable<cSelectedAudioChannelDriverHolder>("SelectedAudioChannelDriverHolder");
    NotAvailable("CompDriverHolder");
    NotAvailable("GateDriverHolder");
    NotAvailable("GEQDriverHolder");
    Uncreatable<cPEQDriverHolder>("PEQDriverHolder");
    NotAvailable("HPFDriverHolder");
    NotAvailable("AMMSideChainDriverHolder");
    Uncreatable<cPreampDriverHolder>("PreampDriverHolder");
    Uncreatable<cChannelSourceDriverHolder>("ChannelSourceDriverHolder");
    NotAvailable("RTAManager");
    Uncreatable<cQtInsertDriver>("QtInsertDriver");
    Uncreatable<cUnitsHelper>("UnitsHelper");
    Uncreatable<cChannelManager>("ChannelManager");
    Uncreatable<cFontSettings>("FontSettings", QStringLiteral("Cannot instantiate FontSetting objects from qml"));
    Uncreatable<cMenuModel>("MenuModel");
    // The refusal speaks of the other model: declaring MenuItemInterfaceModel gives "Cannot
    // instantiate MenuModel objects from qml".
    Uncreatable<cMenuItemInterfaceModel>("MenuItemInterfaceModel", UncreatableReason("MenuModel"));
    Uncreatable<iQtMenuItemInterface>("MenuItemInterface");
    Uncreatable<cSceneMenuItem>("SceneMenuItem");
    Uncreatable<cPersistentSettingBool>("PersistentSettingBool");
    Uncreatable<cPersistentSettingInt>("PersistentSettingInt");
    Uncreatable<cPersistentSettingString>("PersistentSettingString");
    // These names do not enter the "OvQml" module, so no neighbouring line depends on the call
    // standing here.
    registerListModelNames();
    NotAvailable("MBCLogGraph");
    NotAvailable("MBCBackEnd");
    NotAvailable("MBCQmlBand");
    // The engine constructs a creatable type without arguments when a QML file declares one, so
    // each such class must be a QObject with a public default constructor.
    Creatable<cPEQQmlBackEnd>("PEQQmlBackEnd");
    Uncreatable<cPEQQmlBandBase>("PEQQmlBandBase", QStringLiteral("Cannot instantiate base class"));
    Creatable<cPEQQmlBand>("PEQQmlBand");
    Creatable<cDynEqBand>("DynEqBand");
    Creatable<cHPFQmlBand>("HPFQmlBand");
    Creatable<cQmlFloatTranslator>("QmlFloatTranslator");
    Uncreatable<cPEQScaleText>("PEQScaleText", notDirectReason);
    NotAvailable("CompQmlBackEnd");
    Creatable<cMeterClipItem>("MeterClipItem");
    Creatable<cFaderMeterClipItem>("FaderMeterClipItem");
    Creatable<cFaderScaleItem>("FaderScaleItem");
    Creatable<cMeterScaleLabelsItem>("MeterScaleLabelsItem");
    // This list model is named beside its element class instead of in registerListModelNames; the
    // effect is the same.
    qRegisterMetaType<QQmlObjectListModel<cCustomStripType>*>("QQmlObjectListModel<cCustomStripType>*");
    Uncreatable<cCustomStripType>("CustomStripType");
    qRegisterMetaType<QQmlObjectListModel<cPEQScaleText>*>("QQmlObjectListModel<cPEQScaleText>*");
    // The enum is registered with its class scope, the form in which a declaration outside the
    // class has to write it.
    qRegisterMetaType<cCustomStripType::eCustomStripTypeId>("cCustomStripType::eCustomStripTypeId");
    qRegisterMetaType<QQmlObjectListModel<cMenuItem>*>("QQmlObjectListModel<cMenuItem>*");
    qRegisterMetaType<QQmlObjectListModel<iQtMenuItemInterface>*>("QQmlObjectListModel<iQtMenuItemInterface>*");
    Creatable<cQmlUserPermission>("QmlUserPermission");

    // Names this program's own QML uses beside the family's table.
    Uncreatable<cConnectionInterfaceStateMachine>("ConnectionInterfaceStateMachine");
    Uncreatable<cQtUserPermissionDriver>("QtUserPermissionDriver");

    // Calls Qt directly because the helpers are tied to "OvQml". Module and type are both called
    // IOSWebView, and QML that imports it gets cDummyWebView.
    qmlRegisterType<cDummyWebView>("IOSWebView", 1, 0, "IOSWebView");
}
