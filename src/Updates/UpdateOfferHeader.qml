pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts
import Sorrelwick
import Sorrelwick.Updates

// The update window's header: the application icon on its shadow and crown glow, then the
// eyebrow, the offer's title (wrapping, never cut) and the subtitle.
RowLayout {
    id: root

    required property UpdateOfferModel model

    spacing: 16

    Item {
        id: icon

        Layout.alignment: Qt.AlignVCenter
        implicitWidth: 60
        implicitHeight: 60
        Accessible.ignored: true

        CrownHalo {
            anchors.centerIn: parent
            width: 120
            height: 120
        }

        ShapeShadow {
            anchors.fill: parent
            cornerRadius: 13.59375
            color: Qt.rgba(0, 0, 0, 0.5)
            radius: 11
            offsetY: 10
        }

        SorrelwickAppIcon {
            anchors.fill: parent
            size: 60
            edgeOpacity: 0.14
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        spacing: 3

        Text {
            text: "Software update"
            color: UmbraPalette.muted
            font: Brand.font(12, Font.DemiBold)
        }

        Text {
            objectName: "title"
            Layout.fillWidth: true
            text: root.model.title
            color: UmbraPalette.heading
            font: Brand.trackedFont(24, Font.DemiBold, -1.128)
            wrapMode: Text.Wrap
        }

        Text {
            objectName: "subtitle"
            Layout.fillWidth: true
            text: root.model.subtitle
            color: UmbraPalette.secondary
            font: Brand.font(13, Font.Normal)
            wrapMode: Text.Wrap
        }
    }
}
