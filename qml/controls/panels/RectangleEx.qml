import QtQuick

// A rectangle with its own radius for each corner, drawn on a canvas. The shape is
// inset by safeMargin (one pixel on each side by default) so that its outline is not
// cut at the item's edges; it repaints only when its look or its size changes.
Item {
    id: root

    property QmlTypeRadius radius: QmlTypeRadius {}
    property QmlTypeBorder border: QmlTypeBorder {}
    property Gradient gradient: null
    property color color: "white"
    property real safeMargin: 2

    function requestPaint() {
        canvas.requestPaint()
    }

    onGradientChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()
    onRadiusChanged: canvas.requestPaint()
    onBorderChanged: canvas.requestPaint()
    onSafeMarginChanged: canvas.requestPaint()

    Connections {
        target: root.radius
        ignoreUnknownSignals: true
        function onTlChanged() { canvas.requestPaint() }
        function onTrChanged() { canvas.requestPaint() }
        function onBlChanged() { canvas.requestPaint() }
        function onBrChanged() { canvas.requestPaint() }
    }

    Connections {
        target: root.border
        ignoreUnknownSignals: true
        function onColorChanged() { canvas.requestPaint() }
        function onWidthChanged() { canvas.requestPaint() }
    }

    Connections {
        target: root.gradient
        ignoreUnknownSignals: true
        function onUpdated() { canvas.requestPaint() }
    }

    Canvas {
        id: canvas
        objectName: "canvas"
        width: Math.ceil(root.width)
        height: Math.ceil(root.height)
        antialiasing: true

        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const w = Math.round(root.width - root.safeMargin)
            const h = Math.round(root.height - root.safeMargin)
            if (w <= 0 || h <= 0)
                return
            const r = root.radius
            const tl = r ? Math.round(r.tl) : 0
            const tr = r ? Math.round(r.tr) : 0
            const bl = r ? Math.round(r.bl) : 0
            const br = r ? Math.round(r.br) : 0
            const left = 1
            const top = 1
            const right = 1 + w
            const bottom = 1 + h

            ctx.beginPath()
            ctx.moveTo(left + tl, top)
            ctx.lineTo(right - tr, top)
            ctx.arcTo(right, top, right, top + tr, tr)
            ctx.lineTo(right, bottom - br)
            ctx.arcTo(right, bottom, right - br, bottom, br)
            ctx.lineTo(left + bl, bottom)
            ctx.arcTo(left, bottom, left, bottom - bl, bl)
            ctx.lineTo(left, top + tl)
            ctx.arcTo(left, top, left + tl, top, tl)
            ctx.closePath()

            if (root.gradient) {
                const fill = ctx.createLinearGradient(0, 0, 0, root.height)
                const stops = root.gradient.stops
                for (let i = 0; i < stops.length; ++i)
                    fill.addColorStop(stops[i].position, stops[i].color)
                ctx.fillStyle = fill
                ctx.fill()
            } else if (root.color.a > 0) {
                ctx.fillStyle = root.color
                ctx.fill()
            }

            const border = root.border
            if (border && border.width !== 0) {
                ctx.lineWidth = 1.5 * border.width
                ctx.strokeStyle = border.color
                ctx.stroke()
            }
        }
    }
}
