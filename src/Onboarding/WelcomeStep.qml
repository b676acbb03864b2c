pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick
import Sorrelwick.Onboarding
import QtQuick
import QtQuick.Layouts

// The welcome step's content: the history shortcut as large keycaps (or how to set one) and the
// launch-at-login switch in a card, whose detail gives way to the error when applying failed.
ColumnLayout {
    id: root

    required property SetupGuideModel model

    spacing: 0

    Row {
        objectName: "shortcutCaps"
        Layout.alignment: Qt.AlignHCenter
        visible: root.model.shortcutKeys !== undefined
        spacing: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: root.model.shortcutLabel

        Repeater {
            model: root.model.shortcutCaps

            LargeKeycap {
                required property string modelData

                key: modelData
            }
        }
    }

    Text {
        objectName: "shortcutHint"
        Layout.fillWidth: true
        Layout.topMargin: root.model.shortcutKeys !== undefined ? 12 : 0
        text: root.model.shortcutHint
        font: Brand.font(13, Font.Normal)
        color: UmbraPalette.muted
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    // Where the desktop keeps the keys typed into its own windows: the command to bind there.
    ColumnLayout {
        objectName: "desktopBinding"
        Layout.fillWidth: true
        Layout.topMargin: 10
        visible: root.model.desktopBindingHint !== ""
        spacing: 4

        Text {
            Layout.fillWidth: true
            text: root.model.desktopBindingHint
            font: Brand.font(12, Font.Normal)
            color: UmbraPalette.muted
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 6

            Text {
                objectName: "desktopCommand"
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.desktopCommand
                font: Brand.monoFont(12, Font.Normal)
                color: UmbraPalette.body
            }

            GuideTextButton {
                objectName: "copyCommandButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Copy"
                onClicked: root.model.copyDesktopCommand()
            }
        }
    }

    GuideCard {
        Layout.topMargin: 26

        GuideSwitch {
            objectName: "launchAtLoginSwitch"
            Layout.topMargin: 14
            Layout.bottomMargin: 14
            title: "Launch at login"
            detail: root.model.launchAtLoginDetail
            isOn: root.model.launchesAtLogin
            onSwitched: on => root.model.chooseLaunchAtLogin(on)
        }
    }
}
