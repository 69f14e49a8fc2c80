import QtQuick

// Holds one sub-page of a host page. The page comes from sourceComponent; each of the
// host's sizes that the page declares (scaling factors, radius, gaps, button sizes) is
// bound to the host's, and so is each value of `overrides` (name: function giving the
// value). A page still to be built, a PagePlaceholder, declares none of them and just
// fills the slot, so swapping the placeholder for the real page is a one-line change.
Loader {
    id: root

    // The page whose sizes the sub-page follows.
    property var host: null
    property var sizeNames: ["heightScalingFactor", "widthScalingFactor", "cornerRadius",
                             "horizontalGap", "verticalGap", "buttonHeight", "buttonWidth"]
    property var overrides: ({})

    // The sub-page has a property of that name (not a method or a signal).
    function declares(name) {
        if (!item)
            return false
        const value = item[name]
        return value !== undefined && typeof value !== "function"
    }

    function bindTo(name, valueOf) {
        item[name] = Qt.binding(valueOf)
    }

    function bindValues() {
        if (!item)
            return
        const extra = overrides ? overrides : {}
        for (const name of sizeNames) {
            if (!declares(name) || extra[name] !== undefined || !host)
                continue
            bindTo(name, () => root.host[name])
        }
        for (const name in extra) {
            if (declares(name) && typeof extra[name] === "function")
                bindTo(name, extra[name])
        }
    }

    onLoaded: bindValues()
}
