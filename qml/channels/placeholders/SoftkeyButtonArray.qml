import QtQuick

// Stands in for the soft-key strip contents until they are built: takes the strip's
// channel and draws nothing.
Item {
    property var channel: null
}
