import QtQuick
import QtTest
import GuiSettingsSingleton 1.0
import OvQml 1.0
import "qrc:/"

MainWindowStub {
    id: mainWindow

    SafeArea {
        id: safeArea
    }

    TestCase {
        name: "GuiSettings"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            GuiSettings.widthScalingFactor = 1
            GuiSettings.heightScalingFactor = 1
        }

        function test_singletonValues() {
            compare(GuiSettings.stateTransitionTime, 0.25)
            verify(GuiSettings.desktopMode)
            compare(GuiSettings.fontSettings.normalFamily, "Arial")
            compare(GuiSettings.fontSettings.normalPixelSize, 28)
            compare(GuiSettings.fontSettings.largeHeightCentricPixelSize, 36)
        }

        function test_scalingFromQml() {
            GuiSettings.widthScalingFactor = 0.75
            GuiSettings.heightScalingFactor = 0.6
            compare(GuiSettings.buttonWidth, 150)
            compare(GuiSettings.buttonHeight, 42)
            compare(GuiSettings.fixedGap, 6)
            compare(GuiSettings.fontSettings.smallerThanNormalPixelSize, 13)
            compare(GuiSettings.fontSettings.normalWidthCentricPixelSize, 21)
            compare(GuiSettings.fontSettings.normalHeightCentricPixelSize, 16)
        }

        function test_halfWidth() {
            GuiSettings.widthScalingFactor = 0.5
            compare(GuiSettings.buttonWidth, 100)
            compare(GuiSettings.horizontalGap, 5)
            compare(GuiSettings.fixedGap, 5)
            compare(GuiSettings.verticalGap, 10)
            compare(GuiSettings.buttonHeight, 70)
            compare(GuiSettings.fontSettings.FontScalingFactor, 0.5)
            compare(GuiSettings.fontSettings.normalPixelSize, 14)
            compare(GuiSettings.fontSettings.normalHeightCentricPixelSize, 28)
        }

        SignalSpy {
            id: widthSpy
            target: GuiSettings
            signalName: "widthScalingFactorChanged"
        }
        SignalSpy {
            id: buttonWidthSpy
            target: GuiSettings
            signalName: "buttonWidthChanged"
        }
        SignalSpy {
            id: fontFactorSpy
            target: GuiSettings.fontSettings
            signalName: "FontScalingFactorChanged"
        }
        SignalSpy {
            id: widthCentricSpy
            target: GuiSettings.fontSettings
            signalName: "normalWidthCentricPixelSizeChanged"
        }

        function test_repeatedFactorEmitsNothing() {
            GuiSettings.widthScalingFactor = 0.8
            widthSpy.clear()
            buttonWidthSpy.clear()
            fontFactorSpy.clear()
            widthCentricSpy.clear()
            GuiSettings.widthScalingFactor = 0.8
            GuiSettings.heightScalingFactor = 1
            compare(widthSpy.count, 0)
            compare(buttonWidthSpy.count, 0)
            compare(fontFactorSpy.count, 0)
            compare(widthCentricSpy.count, 0)
            compare(GuiSettings.buttonWidth, 160)
        }

        function test_safeArea() {
            const margins = GuiSettings.safeAreaMargins(safeArea.Window.window)
            compare(margins.left, 0)
            compare(margins.top, 0)
            compare(margins.right, 0)
            compare(margins.bottom, 0)
            compare(safeArea.width, mainWindow.width)
            compare(safeArea.height, mainWindow.height)
            compare(safeArea.clientRectangle, Qt.rect(0, 0, mainWindow.width, mainWindow.height))
        }
    }

    TestCase {
        name: "FontSettingsReason"

        function init() {
            failOnWarning(/.?/)
        }

        function test_reason() {
            try {
                Qt.createQmlObject("import OvQml 1.0; FontSettings {}", mainWindow, "fontsettings")
                fail("FontSettings was created")
            } catch (error) {
                verify(error.qmlErrors !== undefined)
                compare(error.qmlErrors[0].message, "Cannot instantiate FontSetting objects from qml")
            }
        }
    }
}
