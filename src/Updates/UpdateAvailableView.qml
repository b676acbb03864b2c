pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts
import Sorrelwick
import Sorrelwick.Updates

// The update-available window's content: the application icon with the offer's title, the
// release notes in a glass card, the switch for automatic checks and the three answers. Return
// installs, Escape reminds later. The view reads the offer model and the switch's setting, and
// reports answers through the model.
Item {
    id: root

    required property UpdateOfferModel model
    required property ReleaseNotes notes
    required property AutomaticUpdateChecks automaticChecks

    anchors.fill: parent
    focus: true

    Keys.onEscapePressed: root.model.remindLater()
    Keys.onReturnPressed: root.model.install()
    Keys.onEnterPressed: root.model.install()

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 22
        anchors.rightMargin: 22
        anchors.topMargin: 52
        anchors.bottomMargin: 20
        spacing: 0

        UpdateOfferHeader {
            Layout.fillWidth: true
            Layout.leftMargin: 6
            Layout.rightMargin: 6
            model: root.model
        }

        Glass {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 22
            level: GlassLevel.Base
            radius: 18
            tone: GlassTone.Plain
            shadow: true

            UpdateNotesCard {
                anchors.fill: parent
                model: root.model
                notes: root.notes
            }
        }

        AutomaticChecksRow {
            Layout.fillWidth: true
            Layout.topMargin: 14
            Layout.leftMargin: 6
            Layout.rightMargin: 6
            setting: root.automaticChecks
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 14
            spacing: 10

            UmbraButton {
                objectName: "skipButton"
                text: "Skip this version"
                kind: UmbraButtonStyle.Quiet
                implicitHeight: 40
                onClicked: root.model.skip()
            }

            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 10
            }

            UmbraButton {
                objectName: "remindButton"
                text: "Remind me later"
                kind: UmbraButtonStyle.Secondary
                implicitHeight: 40
                onClicked: root.model.remindLater()
            }

            UmbraButton {
                objectName: "installButton"
                text: root.model.installTitle
                kind: UmbraButtonStyle.Primary
                implicitHeight: 40
                onClicked: root.model.install()
            }
        }
    }
}
