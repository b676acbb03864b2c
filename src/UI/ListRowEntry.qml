pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// One row of the history list: the separator above it (laid out on every row but a group's
// first, so selecting never moves rows), the row itself with the selected look, and the slice of
// its group's card behind it. A click selects (a second one pastes, by the model's rules); a
// secondary click asks for the context menu and changes nothing else. No hover look.
Item {
    id: root

    // The list's delegate, which carries the row's roles.
    required property var entry
    property bool isSelected: false
    property bool showsRule: true
    property string query
    property bool showsPin: true

    signal clicked
    signal menuRequested

    implicitWidth: 342
    implicitHeight: content.implicitHeight + (entry.isFirstInGroup ? 5 : 0)
        + (entry.isLastInGroup ? 5 : 0)

    GroupCardSlice {
        anchors.fill: parent
        isFirst: root.entry.isFirstInGroup
        isLast: root.entry.isLastInGroup
    }

    Column {
        id: content

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            leftMargin: 5
            rightMargin: 5
            topMargin: root.entry.isFirstInGroup ? 5 : 0
        }

        GlassRule {
            objectName: "separator"
            width: parent.width
            visible: !root.entry.isFirstInGroup
            leading: 54
            trailing: 10
            color: root.showsRule ? UmbraPalette.rule : "transparent"
        }

        SelectedRow {
            width: parent.width
            height: 52
            isSelected: root.isSelected
            radius: 12

            HistoryRowView {
                anchors.fill: parent
                titleRuns: root.entry.titleRuns
                titleFont: root.entry.titleFont
                meta: root.entry.meta
                glyph: root.entry.glyph
                swatch: root.entry.swatch
                age: root.entry.age
                isPinned: root.entry.isPinned
                isMissing: root.entry.isMissing
                thumbnail: root.entry.thumbnail
                isSelected: root.isSelected
                query: root.query
                showsPin: root.showsPin
            }

            MouseArea {
                objectName: "rowButton"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: mouse => {
                    if (mouse.button === Qt.RightButton)
                        root.menuRequested();
                    else
                        root.clicked();
                }
            }
        }
    }

    // The part of the group's card behind this row: the card's top corners only on the group's
    // first row, its bottom corners only on the last; a middle row shows straight sides, which
    // plain rectangles draw without painting an image per row.
    component GroupCardSlice: Item {
        id: slice

        property bool isFirst
        property bool isLast
        readonly property bool isMiddle: !isFirst && !isLast

        clip: !isMiddle

        Rectangle {
            anchors.fill: parent
            visible: slice.isMiddle
            color: UmbraPalette.glass

            Rectangle {
                width: 1
                height: parent.height
                color: UmbraPalette.glassEdge
            }

            Rectangle {
                anchors.right: parent.right
                width: 1
                height: parent.height
                color: UmbraPalette.glassEdge
            }
        }

        Item {
            readonly property real reach: 32

            visible: !slice.isMiddle
            x: 0
            y: parent.isFirst ? 0 : -reach
            width: parent.width
            height: parent.height + (parent.isFirst ? 0 : reach) + (parent.isLast ? 0 : reach)

            ShapeFill {
                anchors.fill: parent
                cornerRadius: 16
                color: UmbraPalette.glass
            }

            ShapeStroke {
                anchors.fill: parent
                cornerRadius: 16
                color: UmbraPalette.glassEdge
            }

            ShapeStroke {
                anchors.fill: parent
                visible: slice.isFirst
                cornerRadius: 16
                inset: 1
                color: UmbraPalette.glassHighlight
                fadeStop: 0.02
            }
        }
    }
}
