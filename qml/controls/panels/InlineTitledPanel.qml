import QtQuick
import QtQuick.Window
import GuiSettingsSingleton 1.0

// A rounded frame whose top line opens for its title, which sits centred on the line
// (or leftAlignOffset from the left with leftAlignTitle). With closeBorder the line
// also runs under the title. contentGuide marks the usable inside for the page.
Item {
    id: root

    property string title: ""
    property real titleHeight: titleText.implicitHeight
    property real titleWidth: titleText.implicitWidth
    property int fontPixelSize: GuiSettings.fontSettings.normalPixelSize
    property color titleTextColor: textColor
    readonly property alias contentGuide: guide
    property bool closeBorder: false
    property real borderWidth: 1
    property color textColor: "white"
    property color borderColor: "white"
    property color color: "transparent"
    property real radius: 20
    property bool leftAlignTitle: false
    property real leftAlignOffset: radius + 10 * GuiSettings.widthScalingFactor
    property real titlePadding: 0

    // The opening of the top line for the title.
    readonly property real titleGap: titleWidth + 2 * GuiSettings.horizontalGap + titlePadding

    onRadiusChanged: frame.requestPaint()
    onBorderColorChanged: frame.requestPaint()
    onColorChanged: frame.requestPaint()
    onBorderWidthChanged: frame.requestPaint()
    onVisibleChanged: frame.requestPaint()
    onTitleGapChanged: frame.requestPaint()
    onTitleHeightChanged: frame.requestPaint()
    onCloseBorderChanged: frame.requestPaint()
    onLeftAlignTitleChanged: frame.requestPaint()
    onLeftAlignOffsetChanged: frame.requestPaint()

    Connections {
        target: root.Screen
        function onPixelDensityChanged() { frame.requestPaint() }
    }

    Canvas {
        id: frame
        objectName: "frame"
        anchors.fill: parent
        antialiasing: true

        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const gap = root.titleGap
            const lineWidth = root.borderWidth
            const r = root.radius
            const minX = lineWidth
            const minY = lineWidth + root.titleHeight / 2
            const maxX = width - 1 - lineWidth
            const maxY = height - 1 - lineWidth
            if (maxX <= minX || maxY <= minY)
                return
            const gapEnd = root.leftAlignTitle ? root.leftAlignOffset + gap : (width + gap) / 2
            const gapStart = root.leftAlignTitle ? root.leftAlignOffset : (width - gap) / 2

            ctx.beginPath()
            ctx.moveTo(gapEnd, minY)
            ctx.lineTo(maxX - r, minY)
            ctx.arcTo(maxX, minY, maxX, minY + r, r)
            ctx.lineTo(maxX, maxY - r)
            ctx.arcTo(maxX, maxY, maxX - r, maxY, r)
            ctx.lineTo(minX + r, maxY)
            ctx.arcTo(minX, maxY, minX, maxY - r, r)
            ctx.lineTo(minX, minY + r)
            ctx.arcTo(minX, minY, minX + r, minY, r)
            if (root.closeBorder)
                ctx.lineTo(gapEnd, minY)
            else
                ctx.lineTo(gapStart, minY)

            ctx.fillStyle = root.color
            ctx.fill()
            ctx.lineWidth = lineWidth
            ctx.strokeStyle = root.borderColor
            ctx.stroke()
        }
    }

    Rectangle {
        id: titleBox
        objectName: "titleBox"
        width: root.titleWidth + 2 * GuiSettings.horizontalGap - root.borderWidth
        height: root.titleHeight + 2
        x: root.leftAlignTitle ? root.leftAlignOffset : (root.width - width) / 2
        y: root.borderWidth + root.titleHeight / 2 - height / 2
        color: root.color
        radius: root.radius

        Text {
            id: titleText
            objectName: "titleText"
            anchors.centerIn: parent
            text: root.title
            color: root.titleTextColor
            font.family: GuiSettings.fontSettings.normalFamily
            font.pixelSize: root.fontPixelSize
        }
    }

    Item {
        id: guide
        objectName: "contentGuide"
        readonly property real inset: titleBox.height / 2
        x: inset
        y: titleBox.y + titleBox.height / 2 + inset
        width: Math.max(0, root.width - 2 * inset)
        height: Math.max(0, root.height - y - inset)
    }
}
