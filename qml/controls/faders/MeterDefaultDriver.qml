import QtQuick

// The meter driver a meter holds while no page gives it one.
QtObject {
    property int gain: 0
}
