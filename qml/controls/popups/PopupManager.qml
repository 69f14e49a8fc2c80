import QtQuick

// Shows every modal window of the user interface: a page hands over a component and a
// descriptor, the manager wraps the component in a BasePopup above everything else and
// copies the descriptor's fields into the new content. Popup ids count up from 1 and
// are never reused during a run.
Item {
    id: manager

    property int gWindowID: 0
    readonly property alias popups: popupCanvas

    anchors.fill: parent

    function createPopup(contentComponent, objectDescriptor) {
        if (objectDescriptor === undefined || objectDescriptor === null)
            objectDescriptor = {}
        objectDescriptor.contents = contentComponent
        gWindowID++
        objectDescriptor.globalId = gWindowID
        createPopupObject(objectDescriptor)
        return gWindowID
    }

    function createNamedPopup(contentComponent, popupName, objectDescriptor) {
        if (objectDescriptor === undefined || objectDescriptor === null)
            objectDescriptor = {}
        objectDescriptor.name = popupName
        return createPopup(contentComponent, objectDescriptor)
    }

    function destroyPopupById(popupId) {
        destroyMatching(function(popup) { return popup.globalId === popupId })
    }

    function destroyPopupByName(popupName) {
        destroyMatching(function(popup) { return popup.name === popupName })
    }

    // Newest first; a popup whose content declares itself persistent stays.
    function destroyAllNonPersistentWindows() {
        destroyMatching(function(popup) {
            const content = popup.object
            return !(content && content.persistent === true)
        })
    }

    function destroyMatching(matches) {
        const open = popupCanvas.children
        for (let i = open.length - 1; i >= 0; --i) {
            if (matches(open[i]))
                open[i].destroy()
        }
    }

    function createPopupObject(objectDescriptor) {
        const component = Qt.createComponent("BasePopup.qml")
        if (component.status === Component.Ready) {
            instantiate(component, objectDescriptor)
        } else if (component.status === Component.Error) {
            console.log("Error loading component:", component.errorString())
        } else {
            component.statusChanged.connect(function() {
                if (component.status === Component.Error) {
                    console.log("Error loading component:", component.errorString())
                    return
                }
                console.log("Late Instantiation")
                instantiate(component, objectDescriptor)
            })
        }
    }

    function instantiate(component, objectDescriptor) {
        if (component.status !== Component.Ready)
            return
        const popup = component.createObject(popupCanvas, {
            contents: objectDescriptor.contents,
            globalId: objectDescriptor.globalId,
            name: objectDescriptor.name !== undefined ? objectDescriptor.name : ""
        })
        if (popup === null) {
            console.log("Error creating object")
            return
        }
        objectDescriptor.object = popup
        const content = popup.object
        if (!content)
            return
        for (const field in objectDescriptor)
            fillField(content, field, objectDescriptor[field])
    }

    // Only a property that the content has and whose value is defined is written;
    // methods and signals are never overwritten, and a property that refuses the value
    // (read-only, wrong type) leaves the other fields to be written.
    function fillField(content, field, value) {
        const current = content[field]
        if (current === undefined || typeof current === "function")
            return
        try {
            content[field] = value
        } catch (error) {
            console.warn("Popup field not written:", field, "-", error.message)
        }
    }

    Item {
        id: popupCanvas
        objectName: "popupCanvas"
        anchors.fill: parent
    }
}
