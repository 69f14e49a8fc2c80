import QtQuick
import QtTest
import OvQml 1.0
import GuiSettingsSingleton 1.0
import ConnectionInterfaceSingleton 1.0
import PersistentLocalSettingsSingleton 1.0
import "qrc:/"
import "../channels"

// What a fader over its meter draws in a real window: the knob where the driver puts it
// and the meter bright below its level, dark above; and a whole bank of strips, saved
// as a picture for a look.
OfflineStripWindow {
    id: mainWindow
    width: 1024
    height: 713

    Rectangle {
        id: backdrop
        anchors.fill: parent
        gradient: theme.backgroundGradient
    }

    Component { id: floatDriver; QtObject { property real floatValue: 0; function getFloatValueForDBValue(v) { return Math.max(0, Math.min(1, (v / 256 + 100) / 110)) } } }
    Component { id: meterDriver; QtObject { property int gain: 0 } }
    Component { id: faderMeter; FaderMeter { x: 40; y: 40; width: 100; height: 300; knobHeight: 60; knobStripeHeight: 4; meterWidth: 20 } }
    Component { id: bank; ProcessingChannelBank { x: 0; y: 0; width: 1024; height: 690 } }

    TestCase {
        id: testCase
        name: "StripDrawing"
        when: windowShown

        function initTestCase() {
            mainWindow.startOffline(testCase)
        }

        function brightness(image, x, y) {
            return image.red(x, y) + image.green(x, y) + image.blue(x, y)
        }

        function test_faderKnobAndMeterLevel_data() {
            return [
                { tag: "half, -11 dB", floatValue: 0.5, db: -11 },
                { tag: "three quarters, +3 dB", floatValue: 0.75, db: 3 },
                { tag: "bottom, -30 dB", floatValue: 0, db: -30 },
            ]
        }

        function test_faderKnobAndMeterLevel(data) {
            const fader = createTemporaryObject(faderMeter, mainWindow, {
                faderDriver: createTemporaryObject(floatDriver, testCase, { floatValue: data.floatValue }),
                meterDriver: createTemporaryObject(meterDriver, testCase, { gain: data.db * 256 }) })
            waitForRendering(fader)
            const image = grabImage(fader)
            const travel = fader.maxFaderYPosition - fader.minFaderYPosition
            const stripeY = Math.round(travel * (1 - data.floatValue)) + fader.knobHeight / 2
            // The stripe across the knob, beside the meter column.
            const stripeX = Math.round(fader.knob.x + 3)
            compare(fader.knob.y + fader.knob.height / 2, stripeY)
            verify(brightness(image, stripeX, stripeY) > 600, "stripe " + brightness(image, stripeX, stripeY))
            verify(brightness(image, stripeX, stripeY - 8) < brightness(image, stripeX, stripeY) - 200)

            // The meter column: bright below the level, dark above it (away from the knob).
            const levelY = (1 - (data.db + 40) / 58) * fader.height
            const knobTop = fader.knob.y - 2
            const knobBottom = fader.knob.y + fader.knobHeight + 2
            const centreX = Math.round(fader.width / 2)
            const outsideKnob = (y) => y < knobTop || y > knobBottom
            const below = [levelY + 12, levelY + 30, fader.height - 12].filter(y => y < fader.height - 3 && outsideKnob(y))
            const above = [levelY - 12, levelY - 30, 6].filter(y => y > 3 && outsideKnob(y))
            for (const y of below)
                verify(image.green(centreX, Math.round(y)) > 90,
                       "bright below the level at " + y + ": " + image.pixel(centreX, Math.round(y)))
            for (const y of above)
                verify(brightness(image, centreX, Math.round(y)) < 0.45 * 255 * 2,
                       "dark above the level at " + y + ": " + image.pixel(centreX, Math.round(y)))
        }

        function test_bankOfStrips() {
            PersistentLocalSettings.offlineMetering.value = true
            const b = createTemporaryObject(bank, mainWindow)
            tryVerify(() => b.channels !== null && b.channels.count > 0, 2000)
            const first = ConnectionInterface.channelManager.inputChannels.get(0)
            first.faderDriver.floatValue = 0.75
            ConnectionInterface.channelManager.selected.setChannelWithStrip(first, false)
            wait(600)
            waitForRendering(b)
            const image = grabImage(b)
            image.save("/tmp/controls-strips.png")
            ConnectionInterface.menu.barPosition = "top"
            wait(300)
            waitForRendering(b)
            grabImage(b).save("/tmp/controls-strips-extended.png")
            ConnectionInterface.menu.barPosition = "middle"
            PersistentLocalSettings.offlineMetering.value = false
        }
    }
}
