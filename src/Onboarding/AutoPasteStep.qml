pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick
import Sorrelwick.Onboarding
import QtQuick
import QtQuick.Layouts

// The automatic-pasting step's content: the switch, whether this session lets the application
// press keys, and the note that skipping is fine.
ColumnLayout {
    id: root

    required property SetupGuideModel model

    spacing: 0

    GuideCard {
        GuideSwitch {
            objectName: "autoPasteSwitch"
            Layout.topMargin: 14
            Layout.bottomMargin: 14
            title: "Paste automatically"
            detail: "Press Ctrl+V for you after you pick a copy."
            isOn: root.model.autoPaste
            onSwitched: on => root.model.setAutoPaste(on)
        }

        GlassRule {
            Layout.fillWidth: true
            color: UmbraPalette.rule
        }

        GuideStatus {
            objectName: "autoPasteStatus"
            Layout.fillWidth: true
            Layout.topMargin: 14
            Layout.bottomMargin: 14
            Layout.minimumHeight: 34
            status: root.model.autoPasteStatus
        }
    }

    Text {
        objectName: "autoPasteNote"
        Layout.fillWidth: true
        Layout.topMargin: 14
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        text: "Skipping is fine: Return still copies, and you paste with Ctrl+V."
        font: Brand.font(13, Font.Normal)
        color: UmbraPalette.muted
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        lineHeightMode: Text.FixedHeight
        lineHeight: noteMetrics.height + 3

        FontMetrics {
            id: noteMetrics

            font: Brand.font(13, Font.Normal)
        }
    }
}
