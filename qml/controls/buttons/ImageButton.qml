import QtQuick

// A two-state button drawn as one of two vector images, the "on" one while the driver
// is on. A tap emits click() and then writes the opposite of the driver's state.
Item {
    id: root

    property var driver: defaultDriver
    property bool enableExternalControl: false
    property bool externalValue: false
    property url onImageUrl: ""
    property url offImageUrl: ""
    property var onImageDesc: ({ url: onImageUrl, width: 256, height: 256 })
    property var offImageDesc: ({ url: offImageUrl, width: 256, height: 256 })

    readonly property bool driverOn: driver ? !!driver.value : false
    readonly property bool on: enableExternalControl ? externalValue : driverOn
    readonly property bool pressed: mouseArea.pressed

    signal click()

    state: on ? "on" : "off"
    states: [ State { name: "on" }, State { name: "off" } ]

    DefaultDriver {
        id: defaultDriver
    }

    Loader {
        objectName: "onImage"
        anchors.fill: parent
        active: !!(root.onImageDesc && root.onImageDesc.url && root.onImageDesc.url != "")
        visible: root.on
        sourceComponent: VectorImage {
            source: root.onImageDesc ? root.onImageDesc.url : ""
            imageWidth: root.onImageDesc ? root.onImageDesc.width : 256
            imageHeight: root.onImageDesc ? root.onImageDesc.height : 256
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
    }

    Loader {
        objectName: "offImage"
        anchors.fill: parent
        active: !!(root.offImageDesc && root.offImageDesc.url && root.offImageDesc.url != "")
        visible: !root.on
        sourceComponent: VectorImage {
            source: root.offImageDesc ? root.offImageDesc.url : ""
            imageWidth: root.offImageDesc ? root.offImageDesc.width : 256
            imageHeight: root.offImageDesc ? root.offImageDesc.height : 256
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
    }

    MouseArea {
        id: mouseArea
        objectName: "mouseArea"
        height: root.height
        width: 1.923 * root.height
        anchors.centerIn: parent
        onReleased: (mouse) => {
            if (!containsMouse)
                return
            root.click()
            if (root.driver)
                root.driver.value = !root.driverOn
        }
    }
}
