pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Templates as T

// A compact choice among a few options ({value, title}, values distinct), exactly as wide as its
// segments. A click on any segment, the selected one too, emits select with its value; the page
// then sets selection. Tab reaches every segment and Space chooses the focused one. A selection matching no option shows every segment unselected. label is
// spoken only: the enclosing row's title is the visible caption.
Item {
    id: root

    required property string label
    required property var options
    property var selection

    signal select(var value)

    implicitWidth: segments.implicitWidth + 2 * SettingsStyle.segmentedPadding
    implicitHeight: segments.implicitHeight + 2 * SettingsStyle.segmentedPadding
    width: implicitWidth
    height: implicitHeight

    Accessible.role: Accessible.Grouping
    Accessible.name: label

    ShapeFill {
        anchors.fill: parent
        cornerRadius: SettingsStyle.segmentedRadius
        color: SettingsStyle.segmentedFill
    }

    Row {
        id: segments

        x: SettingsStyle.segmentedPadding
        y: SettingsStyle.segmentedPadding
        spacing: SettingsStyle.segmentSpacing

        Repeater {
            model: root.options

            T.AbstractButton {
                id: segment

                required property var modelData
                readonly property bool isSelected: modelData.value === root.selection
                // Follows the pointer; kept while the selection changes, as the segment stays.
                property bool hovering: false

                objectName: "segment-" + modelData.title
                text: modelData.title
                hoverEnabled: true
                focusPolicy: Qt.TabFocus
                padding: 0
                leftPadding: SettingsStyle.segmentHorizontalPadding
                rightPadding: SettingsStyle.segmentHorizontalPadding
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: SettingsStyle.segmentHeight
                containmentMask: pill

                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.selectable: true
                Accessible.selected: isSelected

                onHoveredChanged: hovering = hovered
                onClicked: root.select(modelData.value)

                // A template has no style delegate that deferring would spare.
                background: ShapeFill { // qmllint disable deferred-property-id
                    id: pill

                    cornerRadius: SettingsStyle.segmentRadius
                    color: SettingsStyle.segmentFill(segment.isSelected, segment.hovering)

                    Behavior on color {
                        UmbraColorAnimation {
                            change: UmbraMotion.Hover
                        }
                    }

                    UmbraFocusRing {
                        shown: segment.visualFocus
                        cornerRadius: SettingsStyle.segmentRadius
                    }
                }

                contentItem: Text {
                    text: segment.text
                    font: SettingsStyle.segmentFont(segment.isSelected)
                    color: SettingsStyle.segmentTextColor(segment.isSelected, segment.hovering)
                    verticalAlignment: Text.AlignVCenter
                    maximumLineCount: 1
                    Accessible.ignored: true

                    Behavior on color {
                        UmbraColorAnimation {
                            change: UmbraMotion.Hover
                        }
                    }
                }
            }
        }
    }

    ShapeStroke {
        anchors.fill: parent
        cornerRadius: SettingsStyle.segmentedRadius
        color: UmbraPalette.tileEdge
    }
}
