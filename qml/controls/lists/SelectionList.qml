import QtQuick
import GuiSettingsSingleton 1.0

// A list of texts that serves as a tab bar: the current entry is filled with the list
// colour, a press on an entry makes it current and emits pressed(). The entries come
// from any list with the role buttonText. A text too wide for its entry at the list's
// font size is drawn smaller until it fits (down to 60 % of that size).
Rectangle {
    id: list

    property var model: null
    property string font: GuiSettings.fontSettings.normalFamily
    property int fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    property int currentIndex: 0
    property real itemHeight: 32
    property real itemWidth: 100
    property color listColor: "white"
    property color darkTextColor: "black"
    readonly property alias currentItem: view.currentItem
    readonly property alias count: view.count
    // Set by the horizontal variant.
    property int orientation: ListView.Vertical
    readonly property bool horizontal: orientation === ListView.Horizontal

    signal pressed()

    color: "transparent"
    border.width: 1
    border.color: listColor
    implicitWidth: horizontal ? itemWidth * view.count : itemWidth
    implicitHeight: horizontal ? itemHeight : itemHeight * view.count

    // The text of a row of any list model, or of an entry of a plain array.
    function entryText(row) {
        if (!row)
            return ""
        if (row.buttonText !== undefined && row.buttonText !== null)
            return String(row.buttonText)
        const data = row.modelData
        if (data && typeof data === "object" && data.buttonText !== undefined && data.buttonText !== null)
            return String(data.buttonText)
        return ""
    }

    ListView {
        id: view
        objectName: "selectionListView"
        anchors.fill: parent
        model: list.model ? list.model : null
        orientation: list.orientation
        boundsBehavior: Flickable.StopAtBounds
        interactive: list.horizontal ? contentWidth > width : contentHeight > height
        clip: true
        currentIndex: list.currentIndex
        highlightFollowsCurrentItem: false
        // The view moves its own index when its model changes; the list's index holds.
        onCountChanged: if (currentIndex !== list.currentIndex) currentIndex = Qt.binding(() => list.currentIndex)

        delegate: Rectangle {
            id: entry
            readonly property bool isCurrent: index === list.currentIndex
            width: list.horizontal ? list.itemWidth : view.width
            height: list.horizontal ? view.height : list.itemHeight
            radius: list.radius
            color: isCurrent ? list.listColor : "transparent"

            Text {
                anchors.fill: parent
                text: list.entryText(model)
                color: entry.isCurrent ? list.darkTextColor : list.listColor
                font.family: list.font
                font.pixelSize: list.fontPixelSize
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.max(1, Math.floor(0.6 * list.fontPixelSize))
                leftPadding: list.border.width + 2
                rightPadding: list.border.width + 2
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }

            MouseArea {
                anchors.fill: parent
                onPressed: {
                    list.currentIndex = index
                    list.pressed()
                }
            }
        }
    }
}
