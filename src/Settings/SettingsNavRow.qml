pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Layouts

// One page's row in the Settings sidebar: its symbol and title, and a dot while the page needs
// the user. The current row lies on raised glass; another row shows a tile while hovered. Tab
// reaches it, and Space or Return shows its page.
Item {
    id: root

    required property int page
    required property bool isCurrent
    required property bool needsYou

    readonly property real radius: 12
    readonly property bool hovered: hover.hovered
    readonly property string accessibleName: SettingsPageTexts.title(root.page)
        + (root.needsYou ? ", needs you" : "")

    signal clicked

    implicitHeight: 38
    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    Accessible.role: Accessible.Button
    Accessible.name: root.accessibleName
    Accessible.selected: root.isCurrent
    Accessible.onPressAction: root.clicked()

    Glass {
        anchors.fill: parent
        visible: root.isCurrent
        level: GlassLevel.High
        radius: root.radius
        tone: GlassTone.Plain
        shadow: false
    }

    ShapeFill {
        anchors.fill: parent
        cornerRadius: root.radius
        color: UmbraPalette.tile
        opacity: !root.isCurrent && root.hovered ? 1 : 0

        Behavior on opacity {
            UmbraNumberAnimation {
                change: UmbraMotion.Hover
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 11
        anchors.rightMargin: 11
        spacing: 10

        SymbolIcon {
            objectName: "symbol"
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            symbol: SettingsPageTexts.symbol(root.page)
            color: title.color
        }

        Text {
            id: title

            objectName: "navTitle"
            Layout.fillWidth: true
            text: SettingsPageTexts.title(root.page)
            font: Brand.font(14, root.isCurrent ? Font.DemiBold : Font.Medium)
            color: root.isCurrent ? UmbraPalette.heading : root.hovered ? UmbraPalette.body : UmbraPalette.secondary
            elide: Text.ElideRight
        }

        StatusDot {
            objectName: "needsYouDot"
            visible: root.needsYou
            size: 7
            color: UmbraPalette.needsYou
        }
    }

    UmbraFocusRing {
        shown: root.activeFocus
        cornerRadius: root.radius
    }

    HoverHandler {
        id: hover
    }

    TapHandler {
        onTapped: root.clicked()
    }
}
