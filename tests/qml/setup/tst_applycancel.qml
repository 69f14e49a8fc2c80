import QtQuick
import QtTest
import "qrc:/"

// The Apply/Cancel pair: placement about its centre, the colours of its two states, and
// silence while disabled.
SetupWindowStub {
    id: mainWindow

    Component {
        id: pairComponent
        Item {
            width: 600
            height: 60
            property alias pair: pair
            ApplyCancel {
                id: pair
                anchors.fill: parent
            }
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "ApplyCancel"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_sizesAndPlacement() {
            const pair = createTemporaryObject(pairComponent, mainWindow).pair
            compare(pair.buttonWidth, 200)
            compare(pair.buttonHeight, 60)
            compare(pair.centreSpacing, 30)
            compare(pair.en, true)
            // Each button's centre lies spacing plus half a button from the pair's centre.
            compare(pair.applyButton.x + pair.applyButton.width / 2, 300 - 30 - 100)
            compare(pair.cancelButton.x + pair.cancelButton.width / 2, 300 + 30 + 100)
            compare(pair.applyButton.y, 0)
            compare(pair.applyButton.text, "Apply")
            compare(pair.cancelButton.text, "Cancel")
            compare(pair.applyButton.radius, mainWindow.cornerRadius)
        }

        function test_states_data() {
            return [
                { tag: "enabled", en: true, apply: "green", cancel: "red", opacity: 1, signals: 1 },
                { tag: "disabled", en: false, apply: "lightgrey", cancel: "lightgrey", opacity: 0.5, signals: 0 }
            ]
        }

        function test_states(data) {
            const pair = createTemporaryObject(pairComponent, mainWindow).pair
            pair.en = data.en
            const applied = createTemporaryObject(spyComponent, this, { target: pair, signalName: "applySignal" })
            const cancelled = createTemporaryObject(spyComponent, this, { target: pair, signalName: "cancelSignal" })
            compare(pair.applyButton.border.color, Qt.color(data.apply))
            compare(pair.cancelButton.border.color, Qt.color(data.cancel))
            compare(pair.applyButton.opacity, data.opacity)
            compare(pair.cancelButton.opacity, data.opacity)
            mouseClick(pair.applyButton)
            mouseClick(pair.cancelButton)
            compare(applied.count, data.signals)
            compare(cancelled.count, data.signals)
        }
    }
}
