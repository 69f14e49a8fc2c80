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
#include "shell/QmlTypeRegistrar.h"
#include "shell/QtLayerManager.h"
#include "shell/UInt32.h"
#include "shell/UInt32Calculator.h"
#include "shows/FileIO.h"
#include "shows/QtWorkingFSManager.h"
#include "shows/SceneManager.h"

#include <QPointF>

void registerQmlTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    using namespace QmlTypeRegistrar;
    registerCommonQmlTypes();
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
    qRegisterMetaType<QQmlObjectListModel<QPointF>*>("QQmlObjectListModel<QPointF>*");
    Uncreatable<cHistoryMeteringDriver>(
        "HistoryMeteringDriver", QStringLiteral("This type should not be created in qml"));
    Uncreatable<cQSGRenderBaseItem>("QSGRenderBaseItem");
    Creatable<cUInt32Calculator>("UInt32Calculator");
    Creatable<cUInt32>("UInt32");
    Uncreatable<cQtFxBackPanelDriver>("QtFxBackPanelDriver");
    Uncreatable<cIndicatorManager>("IndicatorManager");
    Uncreatable<cQtPaflSoftKeyLedDriver>("QtPaflSoftKeyLedDriver");
    Uncreatable<cQtSoftKeyRecallDriver>("QtSoftKeyRecallDriver");
    Uncreatable<cQtLayerManager>("QtLayerManager");
    Uncreatable<cQtSoftKeyDriver>("SoftKeyDriver", QStringLiteral("This type should not be created in qml"));
}
