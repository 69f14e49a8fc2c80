/*
 * Gives the program one entry for QML registration. registerQmlTypes lets only the first call
 * through, runs WatchRenderSyncs, has registerCommonQmlTypes register the shared classes and then
 * adds the application's own names to the same "OvQml" 1.0 module. Since both tables fill one
 * module, a new QML name has to be unused in both. The meta-type names for list models and enums
 * stand between the entries but do not enter the module.
 */
#include "shell/registration/QmlRegistration.h"

#include "channels/ChannelDrag.h"
#include "channels/QtAmmManager.h"
#include "channels/strips/AmmChannel.h"
#include "channels/strips/InputChannel.h"
#include "channels/strips/MidiChannel.h"
#include "channels/strips/MixChannel.h"
#include "channels/packages/QtFxBackPanelDriver.h"
#include "channels/packages/RoutingDriverPackage.h"
#include "channels/packages/SideChainDriverPackage.h"
#include "channels/strips/SoftControlChannels.h"
#include "drivers/channels/CopyPasteResetDriver.h"
#include "drivers/meters/MeteringDriver.h"
#include "drivers/system/QtDevDriver.h"
#include "drivers/channels/QtFXPresetNameDriver.h"
#include "drivers/surface/QtSoftKeyDriver.h"
#include "drivers/surface/QtSoftKeyRecallDriver.h"
#include "drivers/surface/QtTapTempoTimer.h"
#include "drivers/scenes/SceneFilterDrivers.h"
#include "models/IndicatorManager.h"
#include "models/QQmlObjectListModel.h"
#include "models/QtPaflSoftKeyLedDriver.h"
#include "processing/InsertDriverHolder.h"
#include "processing/MatrixSourceDriverHolder.h"
#include "processing/PreampModelDriverHolder.h"
#include "processing/QtSceneFilterManager.h"
#include "processing/RoutingChannelSendDriverHolder.h"
#include "processing/RoutingSettingsDriverHolder.h"
#include "processing/SceneFilterDriverHolder.h"
#include "processing/graphs/QMLPointList.h"
#include "processing/render/HistoryGraphItem.h"
#include "processing/render/MiniMeterColumnsItem.h"
#include "processing/render/MiniMeterGroupItem.h"
#include "processing/render/QSGRenderBaseItem.h"
#include "processing/render/RTAGraphItems.h"
#include "processing/render/RenderSyncWatch.h"
#include "processing/render/RtaHighestDriver.h"
#include "shell/settings/EditorSettings.h"
#include "shell/pages/MenuManager.h"
#include "shell/pages/ProcessingType.h"
#include "shell/registration/QmlTypeRegistrar.h"
#include "shell/pages/QtLayerManager.h"
#include "shell/pages/QtMonitorFaderModeDriver.h"
#include "shell/pages/RTACoreDriver.h"
#include "shell/values/UInt32.h"
#include "shell/values/UInt32Calculator.h"
#include "shows/files/FileIO.h"
#include "shows/libraries/LibSelection.h"
#include "shows/libraries/LibraryFxModel.h"
#include "shows/libraries/LibraryManager.h"
#include "shows/libraries/TZLibraryQmlHelper.h"
#include "shows/files/QtWorkingFSManager.h"
#include "shows/scenes/SceneManager.h"
#include "shows/ShowManager.h"
#include "shows/sync/SyncManager.h"

#include <QPointF>

void registerQmlTypes()
{
    // Registrations go into process-wide registries, so a second pass would add the entries again.
    // The flag is a plain bool without locking, so the calls have to come from one thread.
    static bool registered = false;
    if (registered)
        return;
    // Set before the work, so a call made from inside the registration also returns at once.
    registered = true;
    // Stands behind the same guard, so it too is called once per process.
    WatchRenderSyncs();

    using namespace QmlTypeRegistrar;
    registerCommonQmlTypes();

    // The application's own classes in "OvQml" 1.0, in the order of its table; a name
    // whose class this program does not have yet is held by NotAvailable at its place.
    Uncreatable<cMenuManager>("MenuManager");
    Uncreatable<cIndicatorManager>("IndicatorManager");
    // Declaring this name gives "Cannot instantiate MixerConfigManager objects from qml", the same
    // wording as for an Uncreatable class, so the message does not tell whether a class stands
    // behind the name.
    NotAvailable("MixerConfigManager");
    Uncreatable<cSceneManager>("SceneManager");
    Uncreatable<cShowManager>("ShowManager");
    Uncreatable<cSyncManager>("SyncManager");
    Uncreatable<cFileIO>("FileIO");
    Uncreatable<cQtWorkingFSManager>("QtWorkingFSManager");
    Uncreatable<cTZLibraryQmlHelper>("TZLibraryQmlHelper");
    Uncreatable<cLibSelection>("LibSelection");
    Uncreatable<cLibraryManager>("LibraryManager");
    Uncreatable<cLibraryFxModel>("LibraryFxModel");
    Uncreatable<cQtFXPresetNameDriver>("QtFXPresetNameDriver");
    Uncreatable<cInputChannel>("InputChannel");
    Uncreatable<cMixChannel>("MixChannel");
    // The list models of cMidiChannel, cSoftKeyChannel and cSoftRotaryChannel got their names in
    // registerCommonQmlTypes; here the element types get theirs in the module.
    Uncreatable<cMidiChannel>("MidiChannel");
    Uncreatable<cSoftKeyChannel>("SoftKeyChannel");
    Uncreatable<cSoftRotaryChannel>("SoftRotaryChannel");
    Uncreatable<cAmmChannel>("AmmChannel");
    Uncreatable<cQtTapTempoTimer>("QtTapTempoTimer");
    Uncreatable<cQtPaflSoftKeyLedDriver>("QtPaflSoftKeyLedDriver");
    NotAvailable("QtIOPatchDriver");
    Uncreatable<cQtFxBackPanelDriver>("QtFxBackPanelDriver");
    Uncreatable<cCopyPasteResetDriver>("CopyPasteResetDriver");
    Uncreatable<cQtMonitorFaderModeDriver>("QtMonitorFaderModeDriver");
    Uncreatable<cQtSceneFilterDriver>("QtSceneFilterDriver");
    Uncreatable<cSceneFilterDriverHolder>("SceneFilterDriverHolder");
    Uncreatable<cQtSoftKeyRecallDriver>("QtSoftKeyRecallDriver");
    Uncreatable<cRoutingSettingsDriverHolder>("RoutingSettingsDriverHolder");
    NotAvailable("FXDriverHolder");
    Uncreatable<cPreampModelDriverHolder>("PreampModelDriverHolder");
    NotAvailable("DynEQDriverHolder");
    NotAvailable("MBCDriverHolder");
    // The fixed text names the C++ class, with its leading c; the generated one would carry the
    // QML name ChannelDragWrapper.
    Uncreatable<cChannelDragWrapper>(
        "ChannelDragWrapper", QStringLiteral("Cannot instantiate cChannelDragWrapper objects from qml"));
    qRegisterMetaType<QQmlObjectListModel<cChannelDragWrapper>*>("QQmlObjectListModel<cChannelDragWrapper>*");
    NotAvailable("USBConfigManager");
    Uncreatable<cInsertDriverHolder>("InsertDriverHolder");
    Uncreatable<cQtLayerManager>("QtLayerManager");
    Uncreatable<cQtAmmManager>("QtAmmManager");
    NotAvailable("IOPatchManager");
    NotAvailable("IOPatchModel");
    NotAvailable("SetupDriverModels");
    NotAvailable("SigGenDriverModel");
    NotAvailable("PaflSetupDriverModel");
    Uncreatable<cEditorSettings>("EditorSettings");
    Uncreatable<cSideChainDriverPackage>("SideChainDriverPackage");
    NotAvailable("ParallelPathDriverPackage");
    Uncreatable<cQtSceneFilterManager>("QtSceneFilterManager");
    // The QML name does not follow the class name: QML knows cQMLPointList only as MBCPointList,
    // and the generated refusal uses that name too.
    Uncreatable<cQMLPointList>("MBCPointList");
    // QPointF is a plain Qt value class, not a QObject, so it cannot have an Uncreatable entry;
    // only the pointer to its list model is registered.
    qRegisterMetaType<QQmlObjectListModel<QPointF>*>("QQmlObjectListModel<QPointF>*");
    Creatable<cHistoryGraphItem>("HistoryGraphItem");
    Creatable<cMiniMeterGroupItem>("MiniMeterGroupItem");
    Creatable<cMiniMeterColumnsItem>("MiniMeterColumnsItem");
    qRegisterMetaType<QQmlObjectListModel<cProcessingType>*>("QQmlObjectListModel<cProcessingType>*");
    Uncreatable<cProcessingType>(
        "ProcessingType", QStringLiteral("Cannot instantiate cProcessingType objects from qml"));
    // Class and enum need separate registrations: the entry above gives QML the type name, this
    // one lets Qt resolve the scoped enum name in declarations.
    qRegisterMetaType<cProcessingType::eProcessingTypeId>("cProcessingType::eProcessingTypeId");
    Uncreatable<cRoutingDriverPackage>("RoutingDriverPackage");
    Uncreatable<cMatrixSourceDriverHolder>("MatrixSourceDriverHolder");
    Uncreatable<cRoutingChannelSendDriverHolder>("RoutingChannelSendDriverHolder");
    // Shared by the history metering entry and the three soft key and soft rotary entries, both
    // placeholders and real classes.
    const QString notCreatedReason = QStringLiteral("This type should not be created in qml");
    Uncreatable<cHistoryMeteringDriver>("HistoryMeteringDriver", notCreatedReason);
    // cRtaHighestDriver gets no QML name in either table; only the list that holds its objects is
    // known to Qt by this text.
    qRegisterMetaType<QQmlObjectListModel<cRtaHighestDriver>*>("QQmlObjectListModel<cRtaHighestDriver>*");
    qRegisterMetaType<QQmlObjectListModel<cRoutingDriverPackage>*>("QQmlObjectListModel<cRoutingDriverPackage>*");
    NotAvailable("SoftKeyManager", notCreatedReason);
    NotAvailable("SoftRotaryManager", notCreatedReason);
    // The QML name drops the Qt part of the class name, so QML writes SoftKeyDriver for
    // cQtSoftKeyDriver.
    Uncreatable<cQtSoftKeyDriver>("SoftKeyDriver", notCreatedReason);
    Uncreatable<cQtDevDriver>("QtDevDriver");
    Uncreatable<cRTACoreDriver>("RTACoreDriver");
    // Refused in QML, while the three RTA graph items that follow can be declared there.
    Uncreatable<cQSGRenderBaseItem>("QSGRenderBaseItem");
    Creatable<cRTAGraphItemSTD>("RTAGraphItemSTD");
    Creatable<cRTAGraphItemPEQ>("RTAGraphItemPEQ");
    Creatable<cRTAGraphItemGEQ>("RTAGraphItemGEQ");
    Creatable<cUInt32Calculator>("UInt32Calculator");
    Creatable<cUInt32>("UInt32");
}
