import QtQuick

// The copy/paste/reset menu of the item under the pointer; its menu comes with its own work.
Item {
    id: dialog
    property var itemDescriptor: ({ title: "Item Options", channelIndex: 0 })
    signal closed()

    function createMenu(jsDescriptor) {
        closed()
    }
}
