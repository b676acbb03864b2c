pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Layouts

// One thing the application needs from the session, on its own glass card: the title over what
// it means here, and the status at the trailing edge. A card that needs the user takes the
// needs-you tone, and so does its status, whose dot then pulses.
Glass {
    id: root

    required property permissionCardState card

    level: GlassLevel.Base
    radius: SettingsStyle.cardRadius
    tone: card.needsYou ? GlassTone.NeedsYou : GlassTone.Plain
    shadow: true
    Layout.fillWidth: true
    implicitHeight: line.implicitHeight + 2 * SettingsStyle.permissionCardVerticalPadding

    RowLayout {
        id: line

        x: SettingsStyle.permissionCardHorizontalPadding
        y: SettingsStyle.permissionCardVerticalPadding
        width: root.width - 2 * SettingsStyle.permissionCardHorizontalPadding
        spacing: SettingsStyle.permissionStatusSpacing

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: SettingsStyle.permissionTextSpacing

            Text {
                objectName: "cardTitle"
                Layout.fillWidth: true
                text: root.card.title
                font: TextStyle.font(TextStyle.BodyStrong)
                color: UmbraPalette.heading
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Text {
                id: detail

                objectName: "cardDetail"
                Layout.fillWidth: true
                topPadding: SettingsStyle.permissionDetailPadding
                bottomPadding: SettingsStyle.permissionDetailPadding
                text: root.card.detail
                font: TextStyle.font(TextStyle.Small)
                color: UmbraPalette.muted
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: lineMetrics.height + SettingsStyle.permissionDetailLineSpacing

                FontMetrics {
                    id: lineMetrics

                    font: detail.font
                }
            }
        }

        SettingsStatus {
            objectName: "cardStatus"
            Layout.alignment: Qt.AlignTop
            text: root.card.status
            color: root.card.needsYou ? UmbraPalette.needsYou : UmbraPalette.success
            needsYou: root.card.needsYou
        }
    }
}
