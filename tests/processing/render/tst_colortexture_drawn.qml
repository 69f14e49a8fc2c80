import QtQuick
import QtTest
import RenderTest

// The program's colour-texture material and shaders: a quad tinted by its vertex
// colours over the solid-colour texture, and the gradient texture's alpha.
Item {
    id: root
    width: 100
    height: 100

    Component {
        id: probeComponent

        Rectangle {
            property alias probe: probe
            x: 10
            y: 10
            width: 40
            height: 40
            color: "white"

            ColorTextureProbe {
                id: probe
                anchors.fill: parent
            }
        }
    }

    TestCase {
        name: "ColorTextureDrawn"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_tintedSolidTexture() {
            const frame = createTemporaryObject(probeComponent, root)
            frame.probe.tint = "#00ff00"
            let image = null
            tryVerify(function() {
                image = grabImage(frame)
                return Qt.colorEqual(image.pixel(20, 20), "#00ff00")
            }, 3000, "tinted texture")
            verify(Qt.colorEqual(image.pixel(1, 38), "#00ff00"))
        }

        function test_gradientTextureBlends() {
            const frame = createTemporaryObject(probeComponent, root)
            frame.probe.texture = ":/RTABarGradient"
            let image = null
            tryVerify(function() {
                image = grabImage(frame)
                const top = image.pixel(20, 1)
                return top.r > 0.5 && top.g > 0.3 && top.g < 0.95
            }, 3000, "gradient over white")
            // Lighter, more transparent at the top than at the foot.
            verify(image.pixel(20, 2).g > image.pixel(20, 37).g)
        }
    }
}
