import QtQuick
import OvQml 1.0
import ConnectionInterfaceSingleton 1.0
import GuiSettingsSingleton 1.0

// The crossfade time of the chosen scene, 0 to 20 s in milliseconds, shown in seconds.
// A drag reports each new time; without the permission a press only explains why not.
RangeControl {
    id: control

    property int crossFade: 0
    property bool permitted: true
    property string blockedText: ""

    signal crossFadeEdited(int value)

    valueMin: 0
    valueMax: 20000
    stepSize: 1
    driver: fadeValue
    fontFamily: GuiSettings.fontSettings.normalFamily
    fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    opacity: enabled ? 1.0 : 0.4
    text: {
        const units = ConnectionInterface.unitsHelper
        return units && typeof units.getStringForValue === "function"
               ? units.getStringForValue(fadeValue.value, UnitsHelper.SCENE_XFADE_TIME, 1) : ""
    }

    QtObject {
        id: fadeValue
        property var value: control.crossFade
        onValueChanged: {
            if (value !== control.crossFade)
                control.crossFadeEdited(Math.round(value))
        }
    }

    // The drag writes fadeValue; a new scene brings its own time back.
    onCrossFadeChanged: fadeValue.value = crossFade

    MouseArea {
        anchors.fill: parent
        enabled: !control.permitted
        onPressed: {
            if (typeof mainPage !== "undefined" && mainPage)
                mainPage.userPermissionBlocked(control.blockedText)
        }
    }
}
