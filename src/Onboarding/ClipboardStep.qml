pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick
import Sorrelwick.Onboarding
import QtQuick
import QtQuick.Layouts

// The clipboard step's content: which desktop session the application reads the clipboard of,
// and whether it can; there is nothing to grant, so no button.
GuideCard {
    id: root

    required property SetupGuideModel model

    Text {
        objectName: "sessionLine"
        Layout.topMargin: 16
        text: root.model.sessionLine
        font: Brand.font(12, Font.Medium)
        color: UmbraPalette.muted
    }

    GuideStatus {
        objectName: "clipboardStatus"
        Layout.fillWidth: true
        Layout.topMargin: 14
        Layout.bottomMargin: 16
        Layout.minimumHeight: 34
        status: root.model.clipboardStatus
    }
}
