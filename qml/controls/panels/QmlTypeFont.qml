import QtQuick

// A font description that controls hand on to their texts.
QtObject {
    property string family: "Arial"
    property bool bold: false
    property bool italic: false
    property bool underline: false
    property real pointSize: 10.0
    property int pixelSize: 10
}
