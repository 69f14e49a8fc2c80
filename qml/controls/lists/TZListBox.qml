import QtQuick
import GuiSettingsSingleton 1.0

// The list box of the file managers and the scene and library lists: ten rows to a
// list's height, the current row highlighted, rows drawn by a delegate component.
// A left press, a second left press within 300 ms (actionDoubleClick) and a release
// inside (actionClick, and actionRightClick for the right button) act on rows whose
// entry is enabled. A new model clears the selection.
Item {
    id: box

    property var model: null
    readonly property alias listView: view
    property int currentIndex: -1
    property string emptyMessage: "Empty"
    property real listBoxHGap: 6
    property real listBoxVGap: 2
    property int largeFontSize: GuiSettings.fontSettings.largePixelSize
    property int smallFontSize: GuiSettings.fontSettings.normalPixelSize
    property real delegateWidth: Math.floor(view.width)
    property real delegateHeight: Math.floor(view.height / 10)
    property real delegateBorderWidth: 1
    property bool showIndex: false
    property bool showModelValue: false
    property bool showSubText: false
    property bool rightClickSelects: true
    property real modelValueMarginRaw: 10
    property string fontSizeValidationString: ""
    property int fontPixelSize: largeFontFits ? largeFontSize : smallFontSize
    property color disabledTextColor: "black"
    property color disabledCellColor: "grey"
    property int disabledFontPixelSize: smallFontSize
    property bool highlightSurface: true
    property bool highlightBorder: false
    property bool ignoreEnabled: false
    property Component delegate: defaultDelegate

    // The look and the row rules that the project list box sets differently.
    property color currentCellColour: "darkgoldenrod"
    property color currentCellBorderColour: "darkgoldenrod"
    // The text of the highlighted row: white does not read on the gold.
    property color currentTextColour: "black"
    property color cellColour: "Black"
    property color cellBorderColour: "White"
    property bool everyRowActive: false
    property bool dimInactiveRows: true
    property real scrollKnobDiameter: 8 * wf
    property var defaultDelegateProperties: ({ textHAlign: Text.AlignHCenter })
    property real defaultTextHInset: 0
    property real defaultTextVInset: 0

    readonly property int doubleClickInterval: 300
    // Seconds; a test may give a clock of its own.
    property var timeSource: null

    readonly property real wf: typeof widthScalingFactor === "number" ? widthScalingFactor : 1
    readonly property real hf: typeof heightScalingFactor === "number" ? heightScalingFactor : 1
    readonly property real cellRadius: typeof cornerRadius === "number" ? cornerRadius : 0
    readonly property bool scrollIndicatorShown: view.count > 0 && view.contentHeight > view.height
    readonly property var blankModel: ({ buttonText: "", subtext: "", imageSource: "", type: 0, value: 0 })

    signal actionClick(int index)
    signal actionDoubleClick(int index)
    signal actionRightClick(int index)
    // After resetSelection() and after a new model.
    signal selectionCleared()

    function now() {
        return timeSource ? timeSource() : Date.now() / 1000
    }

    function selectIndex(index) {
        currentIndex = index
    }

    function resetSelection() {
        currentIndex = -1
        selectionCleared()
    }

    function makeFontValidationString(length) {
        let text = ""
        for (let i = 0; i < length; ++i)
            text += "W"
        return text
    }

    function pad(number, width) {
        let text = String(number)
        while (text.length < width)
            text = "0" + text
        return text
    }

    // Pages override it to grey out and lock rows.
    function isEnabled(index) {
        return true
    }

    function doEnable(enabled, ignore) {
        return ignore || enabled
    }

    // A role of a row of any list model, or a field of an entry of a plain array.
    function roleOf(row, name) {
        if (!row)
            return undefined
        const value = row[name]
        if (value !== undefined)
            return value
        const data = row.modelData
        return data && typeof data === "object" ? data[name] : undefined
    }

    function roleText(row, name) {
        const value = roleOf(row, name)
        return value === undefined || value === null ? "" : String(value)
    }

    // The entry's own enabled flag (true when it has none), or the override.
    function entryActive(row) {
        return everyRowActive || doEnable(roleOf(row, "enabled") !== false, ignoreEnabled)
    }

    // Until someone scrolls it, the list stays on its first page when it is laid out
    // anew (a page made hidden gets its size later), with the current row in view.
    // A list with its own placement on a new layout turns this off.
    property bool keepsStartInView: true
    property bool scrolledByUser: false
    function keepStartInView() {
        if (!keepsStartInView || scrolledByUser || view.height <= 0)
            return
        view.positionViewAtBeginning()
        if (currentIndex >= 0 && currentIndex < view.count)
            view.positionViewAtIndex(currentIndex, ListView.Contain)
    }

    onDelegateHeightChanged: Qt.callLater(keepStartInView)
    onModelChanged: {
        scrolledByUser = false
        if (currentIndex === -1)
            currentIndexChanged()
        else
            currentIndex = -1
        selectionCleared()
    }

    TextMetrics {
        id: validationMetrics
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: box.largeFontSize
        text: (box.showIndex ? view.count + ") " : "") + box.fontSizeValidationString
    }
    TextMetrics {
        id: valueMetrics
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: box.smallFontSize
        text: "0000"
    }
    readonly property real valueColumnWidth: valueMetrics.width + box.modelValueMarginRaw * wf
    readonly property bool largeFontFits: fontSizeValidationString !== ""
        && validationMetrics.width <= delegateWidth - 2 * listBoxHGap - (showModelValue ? valueColumnWidth : 0)
        && validationMetrics.height <= delegateHeight - 2 * listBoxVGap

    ListView {
        id: view
        objectName: "listBoxView"
        x: 0
        y: box.listBoxVGap
        width: box.width - (box.scrollIndicatorShown ? indicator.width : 0)
        height: Math.max(0, box.height - 2 * box.listBoxVGap)
        // Rows without a height would all fit: a list made before its page has its size
        // (a page made when first shown is laid out after its parts) would make a row for
        // every entry and drop nearly all of them again. The rows come once they have a height.
        model: box.model && box.delegateHeight > 0 ? box.model : null
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        highlightFollowsCurrentItem: false
        currentIndex: box.currentIndex
        onMovementStarted: box.scrolledByUser = true
        onHeightChanged: Qt.callLater(box.keepStartInView)
        onCountChanged: Qt.callLater(box.keepStartInView)
        onOriginYChanged: Qt.callLater(box.keepStartInView)

        delegate: Item {
            id: row
            objectName: "listBoxRow"
            readonly property var rowModel: model
            readonly property int rowIndex: index
            readonly property bool isCurrent: index === box.currentIndex
            readonly property bool entryActive: box.entryActive(model)
            readonly property bool rowEnabled: !box.dimInactiveRows || box.isEnabled(index)
            width: box.delegateWidth
            height: box.delegateHeight
            opacity: rowEnabled ? 1 : 0.5
            enabled: rowEnabled

            Rectangle {
                id: cell
                anchors.fill: parent
                anchors.leftMargin: box.listBoxHGap
                anchors.rightMargin: box.listBoxHGap
                anchors.topMargin: box.listBoxVGap
                anchors.bottomMargin: box.listBoxVGap
                radius: box.cellRadius
                border.width: box.delegateBorderWidth
                border.color: row.isCurrent && box.highlightBorder ? box.currentCellBorderColour : box.cellBorderColour
                color: row.isCurrent && box.highlightSurface ? box.currentCellColour
                                                             : (row.entryActive ? box.cellColour : box.disabledCellColor)

                Loader {
                    id: content
                    anchors.fill: parent
                    sourceComponent: box.delegate
                    onLoaded: {
                        if ("model" in item)
                            item.model = Qt.binding(function() { return row.rowModel })
                        if ("index" in item)
                            item.index = Qt.binding(function() { return row.rowIndex })
                        if ("control" in item)
                            item.control = box
                        if ("highlighted" in item)
                            item.highlighted = Qt.binding(function() { return row.isCurrent && box.highlightSurface })
                    }
                }
            }

            MouseArea {
                id: rowInput
                property real pressTime: -1
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                enabled: row.entryActive
                onPressed: (mouse) => {
                    if (mouse.button !== Qt.LeftButton)
                        return
                    const time = box.now()
                    if (pressTime >= 0 && time >= pressTime && time - pressTime < box.doubleClickInterval / 1000)
                        box.actionDoubleClick(row.rowIndex)
                    else
                        pressTime = time
                }
                onReleased: (mouse) => {
                    if (mouse.x < 0 || mouse.y < 0 || mouse.x >= width || mouse.y >= height)
                        return
                    const right = mouse.button === Qt.RightButton
                    if (right)
                        box.actionRightClick(row.rowIndex)
                    if (!right || box.rightClickSelects) {
                        box.currentIndex = row.rowIndex
                        box.actionClick(row.rowIndex)
                    }
                }
            }

            Component.onDestruction: {
                if (content.item && "model" in content.item)
                    content.item.model = box.blankModel
            }
        }
    }

    Text {
        objectName: "emptyMessage"
        anchors.centerIn: parent
        visible: view.count === 0
        text: box.emptyMessage
        color: "white"
        font.family: GuiSettings.fontSettings.normalFamily
        font.pixelSize: box.largeFontSize
    }

    Item {
        id: indicator
        objectName: "scrollIndicator"
        visible: box.scrollIndicatorShown
        anchors.right: parent.right
        y: view.y
        width: 20 * box.wf
        height: view.height

        Rectangle {
            id: track
            width: 4 * box.wf
            height: Math.max(0, parent.height - 10 * box.wf)
            x: parent.width / 2 - 4 * box.wf - width / 2
            anchors.verticalCenter: parent.verticalCenter
            color: "#121212"
        }

        Rectangle {
            objectName: "scrollKnob"
            width: box.scrollKnobDiameter
            height: width
            radius: width / 2
            color: "white"
            x: track.x + track.width / 2 - width / 2
            y: track.y - height / 2 + Math.min(Math.max((view.contentY - view.originY) * track.height
                                                        / Math.max(1, view.contentHeight - view.height), 0), track.height)
        }
    }

    Component {
        id: defaultDelegate

        Item {
            id: cellContent
            property var model: null
            property int index: -1
            property var control: null
            property bool highlighted: false
            readonly property bool entryActive: box.entryActive(model)
            readonly property color textColour: !entryActive ? box.disabledTextColor
                                              : highlighted ? box.currentTextColour : "white"
            readonly property var props: box.defaultDelegateProperties ? box.defaultDelegateProperties : ({})

            Text {
                objectName: "rowText"
                anchors.fill: parent
                anchors.leftMargin: box.defaultTextHInset
                anchors.topMargin: box.defaultTextVInset
                anchors.bottomMargin: box.defaultTextVInset
                anchors.rightMargin: box.defaultTextHInset + (box.showModelValue ? box.valueColumnWidth : 0)
                text: (box.showIndex ? (cellContent.index + 1) + ") " : "") + box.roleText(cellContent.model, "buttonText")
                color: cellContent.textColour
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: cellContent.entryActive ? box.fontPixelSize : box.disabledFontPixelSize
                horizontalAlignment: cellContent.props.textHAlign !== undefined ? cellContent.props.textHAlign : Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: horizontalAlignment === Text.AlignHCenter ? Text.ElideNone : Text.ElideRight
            }

            Text {
                objectName: "rowValue"
                visible: box.showModelValue
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: 10 * box.wf
                anchors.bottomMargin: 10 * box.hf
                text: visible ? box.pad(box.roleText(cellContent.model, "value"), 4) : ""
                color: cellContent.textColour
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: box.smallFontSize
            }

            Text {
                objectName: "rowSubText"
                visible: box.showSubText
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.leftMargin: 10 * box.wf
                anchors.bottomMargin: 10 * box.hf
                text: visible ? box.pad(box.roleText(cellContent.model, "subtext"), 4) : ""
                color: cellContent.textColour
                font.family: GuiSettings.fontSettings.normalFamily
                font.pixelSize: box.smallFontSize
            }

            Image {
                readonly property string imageSource: box.roleText(cellContent.model, "imageSource")
                visible: imageSource !== ""
                source: imageSource
                anchors.right: parent.right
                anchors.rightMargin: 0.25 * parent.height
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height / 2
                width: height
                sourceSize: Qt.size(64, 64)
                smooth: true
            }
        }
    }
}
