import QtQuick
import ConnectionInterfaceSingleton 1.0

// The analyser of an RTA graph item (RTAGraphItemSTD, -PEQ or -GEQ) painted from the
// item's point lists: bars with peak-hold marks, or a line. Placed inside the graph
// item, which it takes as graphItem. It repaints when the item's lists, its dominant
// band or its showRTA change, and paints nothing while the window is being resized.
Canvas {
    id: root

    property Item graphItem: parent
    property color backgroundColor: "black"
    property real bandWidth: root.graphItem?.bandWidth ?? 2
    property real bandHeight: root.graphItem?.bandHeight ?? 100
    property real leftBase: root.graphItem?.leftBase ?? 10
    property real rightBase: root.graphItem?.rightBase ?? 100
    property bool stereoMode: false
    property bool lineGraph: false
    property bool maxIndicator: false
    property bool drawBackground: false
    property bool drawTrack: true
    // Added to the item's dominant band before it is compared with a band's index.
    property int bandOffset: 0
    property color rtaLineColor: "#EEEEEE"
    property color meterColor: Qt.rgba(1, 1, 0, 0.66)
    property color peakIndicatorColor: Qt.rgba(1, 1, 0, 1.0)
    property color dominantPeakIndicatorColor: peakIndicatorColor
    property real meterWidth: bandWidth
    property bool guiResizing: ConnectionInterface.guiResizing

    readonly property int segment: Math.ceil(meterWidth / 3)
    readonly property int safeWidth: 3 * segment

    antialiasing: false
    smooth: false
    renderTarget: Qt.platform.os === "ios" ? Canvas.Image : Canvas.FramebufferObject
    renderStrategy: Qt.platform.os === "ios" ? Canvas.Immediate : Canvas.Cooperative

    Connections {
        target: root.graphItem
        ignoreUnknownSignals: true
        function onPointListChanged() { root.requestPaint() }
        function onDominantBandChanged() { root.requestPaint() }
        function onShowRTAChanged() { root.requestPaint() }
    }

    function safeX(px) {
        return Math.floor(px - safeWidth / 2)
    }

    function rowY(top, y) {
        return top + (1 - y) * bandHeight
    }

    function paintLine(ctx, item, top) {
        const xs = item.pointList.x
        const ys = item.pointList.y
        ctx.lineWidth = 1
        ctx.strokeStyle = rtaLineColor
        ctx.beginPath()
        for (let i = 0; i < xs.length; ++i) {
            if (i === 0 || (ys[i] <= 0 && ys[i - 1] <= 0))
                ctx.moveTo(xs[i], rowY(top, ys[i]))
            else
                ctx.lineTo(xs[i], rowY(top, ys[i]))
        }
        ctx.stroke()
        if (!maxIndicator)
            return
        const held = item.maxPointList.y
        ctx.fillStyle = peakIndicatorColor
        for (let j = 0; j < xs.length && j < held.length; ++j) {
            if (held[j] > 0)
                ctx.fillRect(safeX(xs[j]) - 1, rowY(top, held[j]), safeWidth, 2)
        }
    }

    function paintBars(ctx, item, list, heldList, top) {
        const xs = list.x
        const ys = list.y
        const held = heldList.y
        const bottom = top + bandHeight
        for (let i = 0; i < xs.length; ++i) {
            const bandIndex = stereoMode ? 2 * i : i
            const dominant = item.showRTA && item.dominantBand + bandOffset === bandIndex
            const x = safeX(xs[i])
            if (drawBackground) {
                ctx.fillStyle = dominant ? Qt.rgba(0.25, 0, 0, 0.5) : backgroundColor
                ctx.fillRect(x, top, safeWidth, bandHeight)
                if (drawTrack) {
                    ctx.fillStyle = "black"
                    ctx.fillRect(x + segment, top + segment / 2 + 1, segment, Math.floor(bandHeight - segment) - 2)
                }
            }
            if (item.showRTA) {
                const barTop = rowY(top, ys[i])
                if (ys[i] >= 0 && barTop <= bottom) {
                    ctx.fillStyle = dominant ? Qt.rgba(1, 0, 0, 0.75) : meterColor
                    ctx.fillRect(x, barTop, safeWidth, bottom - barTop)
                }
                if (maxIndicator && i < held.length && held[i] > 0) {
                    ctx.fillStyle = dominant ? dominantPeakIndicatorColor : peakIndicatorColor
                    ctx.fillRect(x, rowY(top, held[i]), safeWidth, 2)
                }
            }
            if (drawBackground) {
                ctx.lineWidth = 1
                ctx.strokeStyle = "black"
                ctx.strokeRect(x - 1, top, safeWidth + 1, bandHeight)
            }
        }
    }

    onPaint: {
        if (root.guiResizing)
            return
        const ctx = getContext("2d")
        ctx.clearRect(0, 0, width, height)
        const item = root.graphItem
        if (!item || !item.pointList || (!item.showRTA && !drawBackground))
            return
        const leftTop = leftBase - bandHeight
        if (lineGraph) {
            paintLine(ctx, item, leftTop)
            return
        }
        paintBars(ctx, item, item.pointList, item.maxPointList, leftTop)
        if (stereoMode)
            paintBars(ctx, item, item.pointListR, item.maxPointListR, rightBase - bandHeight)
    }
}
