pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// The search pill: the search glyph, the field with its placeholder, the clear control and the
// kind button, with the kind menu hanging below its trailing corner while it is open. The field
// takes the keyboard focus when the pill is shown and at every opening of the panel.
Item {
    id: root

    required property HistoryViewModel model
    readonly property bool hasText: model.searchText !== ""
    readonly property bool menuOpen: model.isKindMenuOpen
    readonly property alias field: field

    implicitHeight: 42

    Component.onCompleted: focusFieldIfEmpty()

    Connections {
        target: root.model

        function onOpenCountChanged() {
            root.focusFieldIfEmpty();
        }

        // The panel reads a paste itself; the field's own paste would wait for the owner.
        function onSearchPasteRequested(text) {
            field.remove(field.selectionStart, field.selectionEnd);
            field.insert(field.cursorPosition, text);
            root.model.searchText = field.text;
        }

        // A row's context menu holds the focus while it is open; typing goes on here after.
        function onRowMenuChanged() {
            if (!root.model.isRowMenuOpen)
                field.forceActiveFocus();
        }
    }

    function focusFieldIfEmpty() {
        if (!hasText)
            field.forceActiveFocus();
    }

    Item {
        objectName: "pill"
        anchors.fill: parent
        opacity: root.model.canSearch ? 1 : 0.6

        Glass {
            anchors.fill: parent
            level: GlassLevel.Base
            radius: undefined
            tone: GlassTone.Plain
            shadow: true
        }

        RowLayout {
            anchors {
                fill: parent
                leftMargin: 15
                rightMargin: root.model.canSearch ? 7 : 15
            }
            spacing: 9

            ListGlyph {
                name: "search"
                size: 16
                weight: 2
                color: root.hasText ? UmbraPalette.body : UmbraPalette.muted
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Text {
                    objectName: "placeholder"
                    anchors {
                        left: parent.left
                        right: parent.right
                        verticalCenter: parent.verticalCenter
                    }
                    visible: !root.hasText
                    text: root.model.searchPlaceholder
                    font: Brand.font(14, Font.Normal)
                    color: UmbraPalette.muted
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }

                TextInput {
                    id: field

                    objectName: "searchField"
                    anchors {
                        left: parent.left
                        right: parent.right
                        verticalCenter: parent.verticalCenter
                    }
                    text: root.model.searchText
                    font: Brand.font(14, Font.Normal)
                    color: UmbraPalette.heading
                    selectionColor: Qt.rgba(UmbraPalette.crown.r, UmbraPalette.crown.g, UmbraPalette.crown.b, 0.35)
                    selectedTextColor: UmbraPalette.heading
                    clip: true
                    Accessible.name: "Search copies"
                    onTextEdited: root.model.searchText = text
                }

                // While the kind menu is open, a click on the field only closes the menu.
                MouseArea {
                    objectName: "fieldCatcher"
                    anchors.fill: parent
                    visible: root.menuOpen
                    onClicked: {
                        root.model.isKindMenuOpen = false;
                        field.forceActiveFocus();
                    }
                }
            }

            T.AbstractButton {
                objectName: "clearSearch"
                visible: root.hasText
                implicitWidth: 24
                implicitHeight: 24
                focusPolicy: Qt.NoFocus
                hoverEnabled: true

                UmbraToolTip {
                    text: "Clear the search"
                }

                containmentMask: QtObject {
                    function contains(point: point): bool {
                        return Math.hypot(point.x - 12, point.y - 12) <= 12;
                    }
                }
                contentItem: Item {
                    ListGlyph {
                        anchors.centerIn: parent
                        name: "close"
                        size: 14
                        weight: 2.2
                        color: UmbraPalette.muted
                    }
                }
                onClicked: {
                    root.model.isKindMenuOpen = false;
                    root.model.searchText = "";
                    field.forceActiveFocus();
                }
            }

            KindButton {
                visible: root.model.canSearch
                model: root.model
            }
        }

        ShapeStroke {
            objectName: "focusRing"
            anchors.fill: parent
            cornerRadius: undefined
            color: Qt.rgba(1, 1, 1, 0.16)
            opacity: root.hasText || root.menuOpen ? 1 : 0
        }
    }

    KindMenu {
        objectName: "kindMenu"
        x: root.width - width + 5
        y: 48
        model: root.model
        opacity: root.menuOpen ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            UmbraNumberAnimation {
                change: UmbraMotion.Toggle
            }
        }
    }
}
