import QtQuick

// One switch of the Stagio tab, bound to a setting object of the persistent settings:
// the switch shows its value and writes it at once. Its sizes are the page's.
ToggleSwitchControl {
    id: root

    property var setting: null
    property var page: null

    driver: root.setting
    buttonHeight: page ? page.buttonHeight : 70
    cornerRadius: page ? page.cornerRadius : 10
    horizontalGap: page ? page.horizontalGap : 10
    verticalGap: page ? page.verticalGap : 10
}
