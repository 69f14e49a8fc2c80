import QtQuick
import GuiSettingsSingleton 1.0

// The list box of the drive's file list: gold current row, left-aligned elided texts,
// every row active with alwaysEnabled, and a list that keeps its place when its height
// changes (back to the beginning without a selection, else the current row at the top).
TZListBox {
    id: projectBox

    property bool alwaysEnabled: false
    property color highlightColour: "gold"
    property color highlightBorderColour: highlightColour
    property color itemColour: "black"
    property color borderColour: "grey"

    listBoxHGap: 6 * wf
    listBoxVGap: 2 * hf
    currentCellColour: highlightColour
    currentCellBorderColour: highlightBorderColour
    highlightBorder: true
    cellColour: itemColour
    cellBorderColour: borderColour
    everyRowActive: alwaysEnabled
    dimInactiveRows: false
    scrollKnobDiameter: 12 * wf
    defaultDelegateProperties: ({ textHAlign: Text.AlignLeft })
    defaultTextHInset: 2 * GuiSettings.horizontalGap
    defaultTextVInset: 2 * GuiSettings.verticalGap
    // Until the list is laid out a row is as high as the list, so that positioning at
    // the current row works once it is.
    keepsStartInView: false
    delegateHeight: listView.height > 0 ? Math.floor(listView.height / 10) : listView.height

    function placeList() {
        listView.forceLayout()
        if (currentIndex < 0)
            listView.positionViewAtBeginning()
        else
            listView.positionViewAtIndex(currentIndex, ListView.Beginning)
    }

    onSelectionCleared: listView.positionViewAtBeginning()

    Connections {
        target: projectBox.listView
        // After the rows have taken their new height.
        function onHeightChanged() { Qt.callLater(projectBox.placeList) }
    }
}
