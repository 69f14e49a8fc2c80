import QtQuick
import OvQml 1.0
import GuiSettingsSingleton 1.0

// The strip of mini meters on the processing page's divider: the channels of the tray
// in groups of eight, three groups left and three right of the centre gap where the
// divider handle sits. Each column shows its channel's number, and a yellow bar under
// the channels the tray shows now. A press released on a group reports it.
Item {
    id: content

    // The tray's channels (a channel list model) and the part of it in view.
    property var channels: null
    property int firstVisibleIndex: 0
    property int visibleCount: 8
    property real heightScalingFactor: 1
    property real widthScalingFactor: 1
    property int verticalGap: Math.round(10 * heightScalingFactor)

    // The mini meter group draws eight meters.
    readonly property int groupSize: 8
    readonly property int channelCount: channels ? channels.count : 0
    readonly property int numGroups: Math.ceil(channelCount / groupSize)
    readonly property int groupWidth: Math.round(160 * widthScalingFactor / groupSize) * groupSize
    readonly property int groupSpacing: Math.round(84 * widthScalingFactor)
    readonly property int centreGap: Math.round(180 * widthScalingFactor)
    readonly property int groupHeight: Math.round(height - 2 * verticalGap)
    readonly property int leftGap: Math.round((width - (6 * groupWidth + 4 * groupSpacing + centreGap)) / 2)
    readonly property var activeTheme: typeof theme !== "undefined" && theme ? theme : null
    // The theme's colours of the groups and of every second column.
    readonly property color evenColor: activeTheme && activeTheme.miniMeterEven !== undefined
                                       ? activeTheme.miniMeterEven : "#091a1c"
    readonly property color oddColor: activeTheme && activeTheme.miniMeterOdd !== undefined
                                      ? activeTheme.miniMeterOdd : "#113438"

    signal groupPressed(int index)

    // Where group g starts: three groups sit left of the centre gap, the rest right of it.
    function groupX(g) {
        return leftGap + g * (groupWidth + groupSpacing) + (g >= 3 ? centreGap - groupSpacing : 0)
    }

    // The channel numbers' font, shared by every column.
    readonly property string numberFamily: GuiSettings.fontSettings.normalFamily
    readonly property int numberPixelSize: GuiSettings.fontSettings.verySmallPixelSize
    // The smallest a number is drawn whole: a pair of channels ("41/42") wider than its
    // column at this size shows its first channel alone, which shrinks to fit.
    readonly property int minimumNumberPixelSize: 5
    readonly property int numberHeight: Math.round(20 * heightScalingFactor)
    readonly property real barHeight: 3 * widthScalingFactor

    Repeater {
        id: groups
        objectName: "miniMeterGroups"
        model: content.numGroups

        delegate: Rectangle {
            id: group
            objectName: "miniMeterGroup" + index
            readonly property int groupIndex: index
            readonly property int columnWidth: content.groupWidth / content.groupSize
            property alias meters: meters
            property alias columns: columns

            x: content.groupX(index)
            y: content.verticalGap
            width: content.groupWidth
            height: content.groupHeight
            radius: 4 * content.widthScalingFactor
            color: content.evenColor

            // Every second column's colour and the yellow bars under the channels in view.
            MiniMeterColumnsItem {
                id: columns
                objectName: "miniMeterColumns"
                anchors.fill: parent
                channels: content.channels
                firstIndex: group.groupIndex * content.groupSize
                columns: content.groupSize
                firstVisibleIndex: content.firstVisibleIndex
                visibleCount: content.visibleCount
                oddColor: content.oddColor
                barColor: "yellow"
                radius: group.radius
                barHeight: content.barHeight
                labelFont.family: content.numberFamily
                labelFont.pixelSize: content.minimumNumberPixelSize
            }

            Repeater {
                model: columns.labels

                delegate: Text {
                    x: index * group.columnWidth
                    width: group.columnWidth
                    height: content.numberHeight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    // Never wider than the column, whatever the window's size.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 1
                    text: modelData
                    color: "white"
                    font.family: content.numberFamily
                    font.pixelSize: content.numberPixelSize
                }
            }

            MiniMeterGroupItem {
                id: meters
                objectName: "miniMeters"
                y: Math.round(20 * content.heightScalingFactor)
                width: group.width
                height: group.height - Math.round(22 * content.heightScalingFactor)
                blockWidth: Math.round(group.columnWidth - 4 * content.widthScalingFactor)
                blockHeight: Math.round(3 * content.heightScalingFactor)
                enabled: GuiSettings.metersEnabled
                opacity: 0.9
                Component.onCompleted: meters.setChannels(content.channels, group.groupIndex * content.groupSize,
                                                          content.groupSize)
                Connections {
                    target: content
                    function onChannelsChanged() {
                        meters.setChannels(content.channels, group.groupIndex * content.groupSize, content.groupSize)
                    }
                }
            }

            MouseArea {
                anchors.fill: parent
                onReleased: (mouse) => {
                    if (containsMouse)
                        content.groupPressed(group.groupIndex)
                }
            }
        }
    }
}
