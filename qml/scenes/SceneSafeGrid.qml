import QtQuick

// A grid of safes cells over one or two channel lists, the second following the first;
// cells past the end of the lists stay empty.
Grid {
    id: grid

    property var firstList: null
    property var secondList: null
    property real cellMargin: 6
    property real heightScalingFactor: 1.0
    property real buttonWidth: 120
    property real buttonHeight: 90

    readonly property int firstCount: firstList ? firstList.count : 0
    readonly property int secondCount: secondList ? secondList.count : 0

    // The counts come as arguments so that a cell follows the lists as they change.
    function channelAt(index, first, second) {
        if (index < first)
            return firstList.get(index)
        if (index - first < second)
            return secondList.get(index - first)
        return null
    }

    Repeater {
        model: grid.columns * grid.rows

        Item {
            width: grid.width / grid.columns
            height: grid.height / grid.rows

            SceneSafeCell {
                objectName: "safeCell" + index
                anchors.fill: parent
                anchors.margins: grid.cellMargin
                channel: grid.channelAt(index, grid.firstCount, grid.secondCount)
                heightScalingFactor: grid.heightScalingFactor
                buttonWidth: grid.buttonWidth
                buttonHeight: grid.buttonHeight
            }
        }
    }
}
