pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Layouts

// A titled group of a Settings page: its title over a card holding the children (rows and rules).
ColumnLayout {
    id: root

    required property string title
    default property alias rows: card.rows

    Layout.fillWidth: true
    spacing: SettingsStyle.groupSpacing

    Text {
        objectName: "groupTitle"
        text: root.title
        font: TextStyle.font(TextStyle.BodyStrong)
        color: UmbraPalette.body
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    SettingsCard {
        id: card

        Layout.fillWidth: true
    }
}
