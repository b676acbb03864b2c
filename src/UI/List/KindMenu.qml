pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// The kind filter's drop-down: "Any kind", a divider, then the six copy kinds, each with its
// mark, name and count on the current tab. The kind in force carries the check; the highlighted
// row is lit and follows the pointer; a click chooses. It keeps no state of its own.
Item {
    id: root

    required property HistoryViewModel model
    // The mark of each kind's row; colours get the wheel.
    readonly property var marks: ({
            "text": "text",
            "link": "link",
            "image": "image",
            "file": "file",
            "command": "terminal"
        })

    implicitWidth: 212
    implicitHeight: rows.implicitHeight + 14
    width: implicitWidth
    height: implicitHeight

    Accessible.role: Accessible.PopupMenu
    Accessible.name: "Show copies of kind"

    ShapeFill {
        anchors.fill: parent
        cornerRadius: 14
        color: Qt.rgba(30 / 255, 30 / 255, 30 / 255, 0.75)
    }

    Glass {
        anchors.fill: parent
        level: GlassLevel.High
        radius: 14
        tone: GlassTone.Plain
        shadow: true
    }

    Column {
        id: rows

        x: 7
        y: 7
        width: parent.width - 14

        Repeater {
            model: root.model.kindFilters

            delegate: Column {
                id: entry

                required property var modelData
                required property int index

                width: rows.width

                KindMenuItem {
                    filter: entry.modelData
                }

                Rectangle {
                    visible: entry.index === 0
                    x: 8
                    width: parent.width - 16
                    height: entry.index === 0 ? 11 : 0
                    color: "transparent"

                    Rectangle {
                        y: 5
                        width: parent.width
                        height: 1
                        color: Qt.rgba(1, 1, 1, 0.08)
                    }
                }
            }
        }
    }

    // One row: mark, name, count; lit when highlighted, checked when in force.
    component KindMenuItem: Item {
        id: item

        required property var filter
        readonly property bool isChosen: root.model.kind.name === filter.name
        readonly property bool isLit: root.model.kindMenuHighlight.name === filter.name

        objectName: "kind-" + filter.name
        width: rows.width
        height: 32
        Accessible.role: Accessible.MenuItem
        Accessible.name: filter.title
        Accessible.description: count.text
        Accessible.selected: isChosen

        ShapeFill {
            anchors.fill: parent
            cornerRadius: 8
            color: Qt.rgba(1, 1, 1, item.isLit ? 0.1 : 0)
        }

        Row {
            x: 10
            width: parent.width - 20
            height: parent.height
            spacing: 10

            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14

                ListGlyph {
                    anchors.centerIn: parent
                    visible: item.isChosen || item.filter.name in root.marks
                    name: item.isChosen ? "check"
                        : item.filter.name in root.marks ? root.marks[item.filter.name] : ""
                    size: 14
                    weight: item.isChosen ? 2.6 : 2
                    color: item.isChosen ? UmbraPalette.crown : UmbraPalette.muted
                }

                ColorWheel {
                    anchors.centerIn: parent
                    visible: !item.isChosen && item.filter.name === "color"
                    width: 12
                    height: 12
                }
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 14 - count.width - 2 * parent.spacing
                text: item.filter.title
                font: Brand.font(13, item.isChosen ? Font.DemiBold : Font.Normal)
                color: item.isChosen ? UmbraPalette.heading : UmbraPalette.body
                elide: Text.ElideRight
                maximumLineCount: 1
            }

            Text {
                id: count

                objectName: "count"
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.kindCountTexts[item.filter.name]
                font: TextStyle.font(TextStyle.Numeric)
                color: UmbraPalette.muted
            }
        }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onEntered: root.model.kindMenuHighlight = item.filter
            onClicked: root.model.choose(item.filter)
        }
    }
}
