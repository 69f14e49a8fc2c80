import QtQuick
import "qrc:/"

// The scene of bench_listbox: one list box over a list of a chosen length.
Rectangle {
    width: 600
    height: 804
    color: "#1b1d21"

    readonly property real widthScalingFactor: 1
    readonly property real heightScalingFactor: 1
    readonly property real cornerRadius: 6
    readonly property alias listView: box.listView

    ListModel { id: rows }

    function fill(count) {
        rows.clear()
        for (let i = 0; i < count; ++i)
            rows.append({ buttonText: "Scene " + i, subtext: String(i % 100), value: i, enabled: i % 7 !== 3 })
    }

    TZListBox {
        id: box
        anchors.fill: parent
        model: rows
        showIndex: true
        showModelValue: true
        showSubText: true
    }
}
