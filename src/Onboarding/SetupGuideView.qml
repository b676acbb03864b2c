pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick
import Sorrelwick.Onboarding
import QtQuick
import QtQuick.Layouts

// The setup guide's window content: the top bar lined up with the dialog's close control, the
// hero of the step, the step's content and the footer with the dots, Continue or Done, and Back.
// Return continues, or finishes on the last step; Tab moves between Skip, the step's switch,
// Continue and Back, Space presses the one focused, and so does Return a focused Skip or Back;
// Escape closes the guide as its close control does. While the window shows, the permission states are read again every second and
// everything when the application becomes active. A focus scope, so that a control hidden or
// turned off with the focus (Back on the first step, a step's switch) leaves the focus here, where
// Return and Tab still work.
FocusScope {
    id: root

    required property SetupGuideModel model
    readonly property real lightsMidline: UmbraEnvironment.dialogLightsMidline(root)

    anchors.fill: parent
    focus: true
    Keys.onReturnPressed: primary()
    Keys.onEnterPressed: primary()
    Keys.onEscapePressed: root.Window.window.close()

    function primary() {
        if (root.model.isLastStep)
            root.model.finish()
        else
            root.model.advance()
    }

    // Timers run on a monotonic clock; the first reading comes a second after the window shows.
    Timer {
        objectName: "permissionPoll"
        interval: 1000
        repeat: true
        running: root.Window.window !== null && root.Window.window.visible
        onTriggered: root.model.pollSystemStates()
    }

    Connections {
        target: Qt.application

        function onStateChanged() {
            // Qt.application is Qt Quick's application object, which has the state.
            if (Qt.application.state === Qt.ApplicationActive) // qmllint disable type
                root.model.refresh()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 40
        anchors.rightMargin: 40
        anchors.bottomMargin: 26
        spacing: 0

        Item {
            objectName: "topBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 26
            Layout.topMargin: SetupGuideStyle.topBarTop(root.lightsMidline)

            Text {
                anchors.centerIn: parent
                text: "Set up Sorrelwick"
                font: Brand.font(13, Font.DemiBold)
                color: UmbraPalette.secondary
            }

            GuideTextButton {
                objectName: "skipButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.model.isLastStep
                text: "Skip setup"
                size: 12
                ink: UmbraPalette.muted
                onClicked: root.model.finish()
            }
        }

        SorrelwickMark {
            objectName: "mark"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: SetupGuideStyle.markTopPadding(root.lightsMidline)
            size: 72
            color: UmbraPalette.crown
            weight: SorrelwickMarkWeight.Regular
            Accessible.ignored: true

            CrownHalo {
                anchors.centerIn: parent
                width: 160
                height: 160
                z: -1
            }
        }

        Text {
            objectName: "title"
            Layout.fillWidth: true
            Layout.topMargin: 24
            text: root.model.title
            font: Brand.trackedFont(30, Font.DemiBold, -1.56)
            color: UmbraPalette.heading
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Text {
            id: subtitle

            objectName: "subtitle"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(470, parent.width)
            Layout.topMargin: 10
            text: root.model.subtitle
            font: Brand.font(15, Font.Normal)
            color: UmbraPalette.secondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: subtitleMetrics.height + 4

            FontMetrics {
                id: subtitleMetrics

                font: subtitle.font
            }
        }

        WelcomeStep {
            Layout.fillWidth: true
            Layout.topMargin: 26
            visible: root.model.step === SetupGuideModel.Welcome
            model: root.model
        }

        ClipboardStep {
            Layout.topMargin: 26
            visible: root.model.step === SetupGuideModel.Clipboard
            model: root.model
        }

        AutoPasteStep {
            Layout.fillWidth: true
            Layout.topMargin: 26
            visible: root.model.step === SetupGuideModel.AutoPaste
            model: root.model
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 16
        }

        Text {
            objectName: "saveProblem"
            Layout.fillWidth: true
            Layout.bottomMargin: 12
            visible: root.model.saveProblem.length > 0
            text: root.model.saveProblem
            font: Brand.font(13, Font.Normal)
            color: UmbraPalette.needsYou
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }

        StepDots {
            Layout.alignment: Qt.AlignHCenter
            step: root.model.step
            count: root.model.stepCount
            label: root.model.stepDotsLabel
        }

        UmbraButton {
            objectName: "primaryButton"
            Layout.topMargin: 20
            text: root.model.primaryTitle
            kind: UmbraButtonStyle.Primary
            size: UmbraButtonStyle.Large
            fullWidth: true
            tabFocus: true
            onClicked: root.primary()
        }

        GuideTextButton {
            objectName: "backButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            text: "Back"
            size: 14
            ink: UmbraPalette.secondary
            // Keeps its place on the first step, so the footer never changes height.
            opacity: root.model.canGoBack ? 1 : 0
            enabled: root.model.canGoBack
            Accessible.ignored: !root.model.canGoBack
            onClicked: root.model.goBack()
        }
    }
}
