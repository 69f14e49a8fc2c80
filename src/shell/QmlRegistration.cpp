/*
 * Makes the program's C++ types known to the QML engine under the names that pages use. The one
 * function registers the common types first, then the managers, channels and drivers, and a static
 * flag lets it do so once. It has to run before any QML that names these types is loaded. Most
 * types are registered as uncreatable, so pages receive such objects from C++ instead of making
 * them.
 */
#include "shell/QmlRegistration.h"

#include "channels/InputChannel.h"
#include "channels/MidiChannel.h"
#include "channels/MixChannel.h"
#include "channels/QtFxBackPanelDriver.h"
#include "channels/SoftControlChannels.h"
#include "drivers/MeteringDriver.h"
#include "drivers/QtFXPresetNameDriver.h"
#include "drivers/QtSoftKeyDriver.h"
#include "drivers/QtSoftKeyRecallDriver.h"
#include "drivers/QtTapTempoTimer.h"
#include "models/IndicatorManager.h"
#include "models/QQmlObjectListModel.h"
#include "processing/render/QSGRenderBaseItem.h"
#include "shell/EditorSettings.h"
#include "shell/MenuManager.h"
#include "shell/ProcessingType.h"
#include "shell/QmlTypeRegistrar.h"
#include "shell/QtLayerManager.h"
#include "shell/UInt32.h"
#include "shell/UInt32Calculator.h"
#include "shows/FileIO.h"
#include "shows/LibSelection.h"
#include "shows/LibraryFxModel.h"
#include "shows/LibraryManager.h"
#include "shows/TZLibraryQmlHelper.h"
#include "shows/QtWorkingFSManager.h"
#include "shows/SceneManager.h"

#include <QPointF>

void registerQmlTypes()
{
    // A plain flag without a lock, so calls must not overlap on different threads.
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a call made from within a registration returns at once.
    registered = true;

    using namespace QmlTypeRegistrar;
    registerCommonQmlTypes();
    // The string is the name QML sees. Renaming the C++ class leaves pages working, while changing
    // the string breaks those that use it.
    Uncreatable<cMenuManager>("MenuManager");
    Uncreatable<cSceneManager>("SceneManager");
    Uncreatable<cFileIO>("FileIO");
    Uncreatable<cQtWorkingFSManager>("QtWorkingFSManager");
    Uncreatable<cQtFXPresetNameDriver>("QtFXPresetNameDriver");
    Uncreatable<cInputChannel>("InputChannel");
    Uncreatable<cMixChannel>("MixChannel");
    Uncreatable<cMidiChannel>("MidiChannel");
    Uncreatable<cSoftKeyChannel>("SoftKeyChannel");
    Uncreatable<cSoftRotaryChannel>("SoftRotaryChannel");
    Uncreatable<cQtTapTempoTimer>("QtTapTempoTimer");
    // Pages get this object from the menu manager's editorSettings property.
    Uncreatable<cEditorSettings>("EditorSettings");
    // For the list models the registered name has to match the spelling used in property
    // declarations, because Qt looks property types up by that text. The menu manager's
    // processingTypeList is declared with exactly the name registered on the next line.
    qRegisterMetaType<QQmlObjectListModel<QPointF>*>("QQmlObjectListModel<QPointF>*");
    qRegisterMetaType<QQmlObjectListModel<cProcessingType>*>("QQmlObjectListModel<cProcessingType>*");
    Uncreatable<cProcessingType>(
        "ProcessingType", QStringLiteral("Cannot instantiate cProcessingType objects from qml"));
    // Lets the id travel as an argument of invokable methods such as getProcessingTypeIndex.
    qRegisterMetaType<cProcessingType::eProcessingTypeId>("cProcessingType::eProcessingTypeId");
    Uncreatable<cHistoryMeteringDriver>(
        "HistoryMeteringDriver", QStringLiteral("This type should not be created in qml"));
    Uncreatable<cQSGRenderBaseItem>("QSGRenderBaseItem");
    // These two are the only types registered here that pages may create themselves.
    Creatable<cUInt32Calculator>("UInt32Calculator");
    Creatable<cUInt32>("UInt32");
    Uncreatable<cQtFxBackPanelDriver>("QtFxBackPanelDriver");
    Uncreatable<cIndicatorManager>("IndicatorManager");
    Uncreatable<cQtPaflSoftKeyLedDriver>("QtPaflSoftKeyLedDriver");
    Uncreatable<cQtSoftKeyRecallDriver>("QtSoftKeyRecallDriver");
    Uncreatable<cQtLayerManager>("QtLayerManager");
    // The QML name drops the Qt prefix that the neighbouring drivers keep, so pages must write
    // SoftKeyDriver.
    Uncreatable<cQtSoftKeyDriver>("SoftKeyDriver", QStringLiteral("This type should not be created in qml"));
    Uncreatable<cTZLibraryQmlHelper>("TZLibraryQmlHelper");
    Uncreatable<cLibSelection>("LibSelection");
    Uncreatable<cLibraryManager>("LibraryManager");
    Uncreatable<cLibraryFxModel>("LibraryFxModel");
}
