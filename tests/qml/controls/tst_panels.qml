import QtQuick
import QtTest
import GuiSettingsSingleton 1.0
import "qrc:/"

// The theme sections and the visual building blocks of the control library.
MainWindowStub {
    id: mainWindow

    Component { id: rectangleEx; RectangleEx {} }
    Component { id: vectorImage; VectorImage {} }
    Component { id: inlinePanel; InlineTitledPanel {} }
    Component { id: splitCanvas; SplitCanvas {} }
    Component { id: flashValue; BehaviorFlashValue {} }
    Component { id: progressBar; ProgressBar {} }
    Component { id: titledPanel; TitledPanel {} }
    Component { id: itemWithLabel; ItemWithLabel {} }
    Component { id: qmlFont; QmlTypeFont {} }
    Component { id: box; Rectangle { width: 40; height: 20 } }
    Component {
        id: shownLater
        Item {
            width: 100; height: 50
            visible: false
            property alias content: made
            MadeWhenShown { id: made; sourceComponent: Rectangle { objectName: "madeContent" } }
        }
    }
    Component {
        id: flashedItem
        Item {
            property alias behaviour: flash
            BehaviorFlashOpacity { id: flash }
        }
    }

    TestCase {
        id: testCase
        name: "Panels"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        // Waits until a canvas inside item has drawn, then grabs the window there.
        function painted(item, canvasName) {
            const canvas = findChild(item, canvasName)
            tryVerify(() => canvas.available)
            const spy = createTemporaryObject(signalSpy, testCase, { target: canvas, signalName: "painted" })
            canvas.requestPaint()
            spy.wait()
            return grabImage(item)
        }

        Component { id: signalSpy; SignalSpy {} }

        function isRed(pixel) { return pixel.r > 0.8 && pixel.g < 0.3 && pixel.b < 0.3 }
        function isWhite(pixel) { return pixel.r > 0.9 && pixel.g > 0.9 && pixel.b > 0.9 }

        function test_commonSectionDefaults_data() {
            return [
                { tag: "latchTextColor", value: Qt.color("white") },
                { tag: "latchBorderColor", value: Qt.color("white") },
                { tag: "buttonTextInset", value: 0 },
                { tag: "buttonFillColor", value: Qt.color("#46364B") },
                { tag: "buttonBorderColor", value: Qt.color("#AAAAAA") },
                { tag: "buttonTextColor", value: Qt.color("white") },
                { tag: "buttonDisabledBorderColor", value: Qt.color("grey") },
                { tag: "buttonBorderWidth", value: 1 },
                { tag: "buttonHoverColor", value: Qt.rgba(0, 0, 0, 0.3) },
                { tag: "pickerListColor", value: Qt.color("black") },
                { tag: "pickerListBorderColor", value: Qt.color("#AAAAAA") },
                { tag: "pickerListSelectionBorderColor", value: Qt.color("#AAAAAA") },
                { tag: "pickerListSelectionColor", value: Qt.color("transparent") },
                { tag: "pickerListSelectedTextColor", value: Qt.color("white") },
                { tag: "pickerListNearTextColor", value: Qt.color("grey") },
                { tag: "pickerListFarTextColor", value: Qt.color("#222222") },
                { tag: "pickerListBorderWidth", value: 2 },
                { tag: "pickerListRadius", value: 5 },
                { tag: "meterZeroIndicatorColor", value: Qt.color("white") },
                { tag: "meterClipOpacity", value: 0.9 },
                { tag: "faderHighlight", value: Qt.color("#33ffc700") },
                { tag: "buttonTitleTextColor", value: Qt.color("#eeeeee") },
                { tag: "editTextBorder", value: Qt.color("white") },
                { tag: "editTextDisabledBorder", value: Qt.color("grey") },
                { tag: "textColor", value: Qt.color("white") },
                { tag: "dualToggleRadius", value: 5 },
                { tag: "panelBorderColor", value: Qt.color("grey") },
            ]
        }

        function test_commonSectionDefaults(data) {
            compare(mainWindow.theme.common[data.tag], data.value)
        }

        function test_commonSectionGradients() {
            const common = mainWindow.theme.common
            compare(common.latchButtonOnGradient, null)
            compare(common.buttonGradient, common.buttonBackgroundGradient)
            for (const gradient of [common.latchButtonOffGradient, common.buttonBackgroundGradient]) {
                compare(gradient.stops.length, 2)
                compare(gradient.stops[0].color, Qt.rgba(1, 1, 1, 0.25))
                compare(gradient.stops[1].color, Qt.rgba(1, 1, 1, 0.01))
                verify(gradient.stops[0].position < gradient.stops[1].position)
            }
        }

        function test_themeBase() {
            const theme = mainWindow.theme
            compare(theme.fontSizeMode, Text.FixedSize)
            compare(theme.meterClipOpacity, 0.7)
            compare(theme.dualToggleRadius, mainWindow.cornerRadius)
            compare(theme.buttonFillColor, theme.common.buttonFillColor)
            compare(theme.latchBorderColor, theme.common.latchBorderColor)
            compare(theme.buttonDisabledBorderColor, Qt.color("grey"))
        }

        function test_valueTypeDefaults() {
            const rect = createTemporaryObject(rectangleEx, mainWindow)
            compare([rect.radius.tl, rect.radius.tr, rect.radius.bl, rect.radius.br], [0, 0, 0, 0])
            compare(rect.border.color, Qt.color("black"))
            compare(rect.border.width, 0)
            compare(rect.gradient, null)
            compare(rect.color, Qt.color("white"))
            compare(rect.safeMargin, 2)
            const font = createTemporaryObject(qmlFont, testCase)
            compare(font.family, "Arial")
            compare(font.bold || font.italic || font.underline, false)
            compare(font.pointSize, 10)
            compare(font.pixelSize, 10)
        }

        // A transparent rectangle draws nothing but its outline, and that only with a
        // border: the line is 1.5 times the border width, centred on the shape's edge at 1.
        function test_rectangleExOutline_data() {
            return [
                { tag: "no border", width: 0, edge: false, third: false },
                { tag: "width 2", width: 2, edge: true, third: false },
                { tag: "width 4", width: 4, edge: true, third: true },
            ]
        }

        function test_rectangleExOutline(data) {
            const rect = createTemporaryObject(rectangleEx, mainWindow, { x: 300, y: 300, width: 100, height: 40,
                                                                         color: "transparent" })
            rect.radius.tl = rect.radius.tr = rect.radius.bl = rect.radius.br = 10
            rect.border.color = "red"
            rect.border.width = data.width
            const image = painted(rect, "canvas")
            compare(isRed(image.pixel(50, 1)), data.edge, "top line")
            compare(isRed(image.pixel(1, 20)), data.edge, "left line")
            compare(isRed(image.pixel(50, 0)), data.edge)
            compare(isWhite(image.pixel(50, 3)), !data.third)
            compare(isRed(image.pixel(50, 3)), data.third)
            verify(isWhite(image.pixel(50, 20)), "inside")
            // The corners are round: the very corner stays empty.
            verify(isWhite(image.pixel(1, 1)))
        }

        function test_rectangleExFillAndRepaint() {
            const rect = createTemporaryObject(rectangleEx, mainWindow, { x: 300, y: 400, width: 100, height: 40,
                                                                         color: "red" })
            let image = painted(rect, "canvas")
            verify(isRed(image.pixel(50, 20)))
            // The shape ends safeMargin in from the far edges.
            verify(isWhite(image.pixel(99, 20)))
            const canvas = findChild(rect, "canvas")
            const spy = createTemporaryObject(signalSpy, testCase, { target: canvas, signalName: "painted" })
            rect.color = "white"
            spy.wait()
            rect.radius.tl = 5
            spy.wait()
            rect.border.width = 1
            spy.wait()
            verify(isWhite(grabImage(rect).pixel(50, 20)))
        }

        function test_vectorImageSourceSize_data() {
            return [
                { tag: "desktop 4K", ideal: true, screen: Qt.size(3840, 2160), ratio: 1, size: Qt.size(128, 64) },
                { tag: "design screen", ideal: true, screen: Qt.size(1920, 1080), ratio: 1, size: Qt.size(64, 32) },
                { tag: "ratio 2", ideal: false, screen: Qt.size(3840, 2160), ratio: 2, size: Qt.size(128, 64) },
                { tag: "no ideal size", ideal: false, screen: Qt.size(3840, 2160), ratio: 1, size: Qt.size(64, 32) },
            ]
        }

        function test_vectorImageSourceSize(data) {
            const image = createTemporaryObject(vectorImage, mainWindow, {
                imageWidth: 64, imageHeight: 32, useIdealSize: data.ideal,
                screenSize: data.screen, screenPixelRatio: data.ratio })
            compare(image.sourceSize, data.size)
            compare(image.idealScreenSize, Qt.size(1920, 1080))
        }

        function test_vectorImageDefaults() {
            const image = createTemporaryObject(vectorImage, mainWindow, { source: "qrc:/Logo", width: 50, height: 50 })
            compare(image.useIdealSize, GuiSettings.desktopMode)
            compare(image.imageWidth, 256)
            compare(image.imageHeight, 256)
            tryCompare(image, "status", Image.Ready)
        }

        // The top line leaves a gap of the title's width and twice the horizontal gap,
        // none with closeBorder.
        function test_inlineTitledPanelGap_data() {
            return [ { tag: "open", closeBorder: false }, { tag: "closed", closeBorder: true } ]
        }

        function test_inlineTitledPanelGap(data) {
            const panel = createTemporaryObject(inlinePanel, mainWindow, {
                x: 500, y: 100, width: 300, height: 150, title: "", borderColor: "red",
                closeBorder: data.closeBorder })
            const gap = 2 * GuiSettings.horizontalGap
            compare(panel.titleGap, gap)
            const lineY = Math.floor(panel.borderWidth + panel.titleHeight / 2)
            const image = painted(panel, "frame")
            compare(isRed(image.pixel(150, lineY)), data.closeBorder, "middle of the top line")
            compare(isRed(image.pixel(150 - gap / 2 + 2, lineY)), data.closeBorder, "inside the gap")
            verify(isRed(image.pixel(150 - gap / 2 - 4, lineY)), "left of the gap")
            verify(isRed(image.pixel(150 + gap / 2 + 4, lineY)), "right of the gap")
            verify(!isWhite(image.pixel(1, 75)), "left side")
        }

        function test_inlineTitledPanelTitleAndGuide() {
            const panel = createTemporaryObject(inlinePanel, mainWindow, {
                x: 500, y: 100, width: 300, height: 150, title: "Inputs" })
            const titleText = findChild(panel, "titleText")
            compare(panel.titleWidth, titleText.implicitWidth)
            compare(panel.titleGap, titleText.implicitWidth + 2 * GuiSettings.horizontalGap)
            const titleBox = findChild(panel, "titleBox")
            compare(titleBox.width, panel.titleGap - panel.borderWidth)
            compare(titleBox.x + titleBox.width / 2, 150)
            const guide = panel.contentGuide
            const inset = titleBox.height / 2
            compare(guide.x, inset)
            compare(guide.y, titleBox.y + titleBox.height / 2 + inset)
            compare(guide.width, 300 - 2 * inset)
            compare(guide.y + guide.height, 150 - inset)
            panel.leftAlignTitle = true
            compare(titleBox.x, panel.radius + 10 * GuiSettings.widthScalingFactor)
        }

        function test_splitCanvasTiles() {
            const canvas = createTemporaryObject(splitCanvas, mainWindow, { width: 3000, height: 1500, visible: false })
            compare(canvas.textureResolution, 1024)
            compare(canvas.columns, 3)
            compare(canvas.rows, 2)
            const tile = canvas.tile(4)
            compare(Qt.rect(tile.x, tile.y, tile.width, tile.height), Qt.rect(1024, 1024, 1024, 476))
            const last = canvas.tile(5)
            compare(Qt.rect(last.x, last.y, last.width, last.height), Qt.rect(2048, 1024, 952, 476))
            verify(canvas.tile(6) === null)
            canvas.width = 1024
            compare(canvas.columns, 1)
        }

        function test_splitCanvasDefaultSize() {
            const canvas = createTemporaryObject(splitCanvas, mainWindow, { visible: false })
            compare(canvas.width, 4096)
            compare(canvas.height, 4096)
            compare(canvas.columns * canvas.rows, 16)
        }

        function test_splitCanvasPaintsEachTile() {
            const canvas = createTemporaryObject(splitCanvas, mainWindow, { width: 300, height: 150,
                                                                           textureResolution: 128 })
            const spy = createTemporaryObject(signalSpy, testCase, { target: canvas, signalName: "paint" })
            tryVerify(() => canvas.tile(5).available)
            spy.clear()
            canvas.markDirty(Qt.rect(0, 0, 1, 1))
            tryCompare(spy, "count", 6)
            const worlds = spy.signalArguments.map(args => args[2])
            // Tile 4 (column 1, row 1) reports its place in the whole drawing.
            verify(worlds.some(r => r.x === 128 && r.y === 128 && r.width === 128 && r.height === 22),
                   JSON.stringify(worlds))
            canvas.reset()
        }

        function test_behaviorFlashValueInverts() {
            const flash = createTemporaryObject(flashValue, testCase, { flashInterval: 500 })
            const spy = createTemporaryObject(signalSpy, testCase, { target: flash, signalName: "flashValueChanged" })
            const start = Date.now()
            tryCompare(spy, "count", 4, 8000)
            verify(Date.now() - start >= 1900, "four inversions take two intervals less slack")
            compare(flash.flashValue, false)
            flash.enabled = false
            wait(700)
            compare(spy.count, 4)
            compare(flash.flashValue, false)
        }

        function test_behaviorFlashOpacityFreeze() {
            const item = createTemporaryObject(flashedItem, mainWindow)
            const flash = item.behaviour
            flash.deltaFreeze = true
            flash.deltaFreezeValue = Math.PI / 2
            const started = createTemporaryObject(signalSpy, testCase, { target: flash, signalName: "started" })
            const finished = createTemporaryObject(signalSpy, testCase, { target: flash, signalName: "finished" })
            flash.startFlashSequence()
            compare(started.count, 1)
            compare(item.opacity, 0)
            finished.wait(3000)
            const step = 30 / 1000 * Math.PI
            verify(flash.delta > Math.PI / 2 && flash.delta <= Math.PI / 2 + step + 1e-9, flash.delta)
            verify(item.opacity > 0.99)
            // The updates stop with finished(); the opacity stays.
            const opacity = item.opacity
            wait(100)
            compare(item.opacity, opacity)
        }

        function test_progressBar() {
            const bar = createTemporaryObject(progressBar, mainWindow, { progress: 0.5 })
            compare(bar.width, 100)
            compare(bar.height, 10)
            const fill = findChild(bar, "fill")
            compare(fill.width, 49)
            compare(fill.x, 1)
            bar.progress = 1
            compare(fill.width, 98)
        }

        function test_titledPanelBars() {
            const panel = createTemporaryObject(titledPanel, mainWindow, { width: 300, height: 200, title: "Gate" })
            const bar = findChild(panel, "titleBar")
            compare(bar.width, 300)
            compare(bar.height, Math.round(70 * mainWindow.heightScalingFactor))
            compare(findChild(panel, "titleText").rotation, 0)
            panel.lhsTitleBar = true
            compare(bar.width, Math.round(70 * mainWindow.widthScalingFactor))
            compare(bar.height, 200)
            compare(findChild(panel, "titleText").rotation, -90)
        }

        function test_itemWithLabel_data() {
            return [ { tag: "top" }, { tag: "bottom" }, { tag: "left" }, { tag: "right" } ]
        }

        function test_itemWithLabel(data) {
            const holder = createTemporaryObject(itemWithLabel, mainWindow, {
                sourceComponent: box, text: "Gain", textPlacement: data.tag, fontPixelSize: 30 })
            const label = findChild(holder, "label")
            const loader = findChild(holder, "loader")
            compare(loader.width, 40)
            compare(holder.textGap, 10)
            if (data.tag === "top") {
                compare(label.y + label.height + 10, loader.y)
                compare(holder.contentHeight, 20 + 10 + label.height)
            } else if (data.tag === "bottom") {
                compare(loader.y + 20 + 10, label.y)
            } else if (data.tag === "left") {
                compare(label.x + label.width + 10, loader.x)
                compare(holder.contentHeight, Math.max(20, label.height))
            } else {
                compare(loader.x + 40 + 10, label.x)
            }
        }

        // Nothing is made while hidden; the first showing makes the content, filling its
        // parent, and hiding keeps it.
        function test_madeWhenShown() {
            const holder = createTemporaryObject(shownLater, mainWindow)
            verify(!holder.content.active)
            compare(findChild(holder, "madeContent"), null)
            holder.visible = true
            const made = findChild(holder, "madeContent")
            verify(made !== null)
            compare([made.width, made.height], [100, 50])
            holder.visible = false
            verify(holder.content.active)
            verify(findChild(holder, "madeContent") === made)
        }
    }
}
