import QtQuick

// The driver a value control holds while no page gives it one: it carries the
// properties of the real drivers, so an unbound control works on its own.
QtObject {
    property var value: false
    property real floatValue: 0
    property int gain: 0
}
