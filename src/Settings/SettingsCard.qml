pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Layouts

// The glass card of a Settings group: its children (rows and rules) stacked without gaps, each as
// wide as the card's content.
Glass {
    id: root

    default property alias rows: column.data

    level: GlassLevel.Base
    radius: SettingsStyle.cardRadius
    tone: GlassTone.Plain
    shadow: true
    Layout.fillWidth: true
    implicitWidth: column.implicitWidth + 2 * SettingsStyle.cardHorizontalPadding
    implicitHeight: column.implicitHeight + 2 * SettingsStyle.cardVerticalPadding

    ColumnLayout {
        id: column

        x: SettingsStyle.cardHorizontalPadding
        y: SettingsStyle.cardVerticalPadding
        width: root.width - 2 * SettingsStyle.cardHorizontalPadding
        spacing: 0
    }
}
