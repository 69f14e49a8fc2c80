import QtQuick

// The selection list laid out from left to right, itemWidth wide per entry.
SelectionList {
    orientation: ListView.Horizontal
    listColor: "white"
    darkTextColor: "black"
}
