pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// The full-size viewer of one image item over the whole history panel: dimmed glass with a glow,
// the picture with its top 23 points below the overlay's, and a caption with the picture's size,
// its origin and age, the keys that work and the primary action. The thumbnail shows at once;
// the full picture, decoded off the main thread, fades in over it. Moving to another item
// starts again from that item's thumbnail; Qt drops a full picture still decoding for the
// earlier one.
//
// A click on the dimmed area, the glow or the picture asks to close; a click on the caption's
// button asks to paste; elsewhere the caption takes clicks without acting. The keys stay with
// the panel's keyboard handling.
Item {
    id: root

    required property HistoryViewModel model
    required property var item
    required property string primaryTitle

    signal paste
    signal close

    // The dim glass is translucent; over the window's ink rather than over the columns, no
    // picture of the detail shows through it.
    ShapeFill {
        objectName: "overlayGround"
        anchors.fill: parent
        cornerRadius: 20
        color: UmbraPalette.inkGround
    }

    GlassFill {
        anchors.fill: parent
        opacity: 0.86
        level: GlassLevel.Strip
        tone: GlassTone.Plain
        radius: 20
        backdrop: UmbraEnvironment.backdrop(root)
        opaque: false
        nested: false
    }

    ShapeFill {
        objectName: "clickCatcher"
        anchors.fill: parent
        opacity: 0.62
        cornerRadius: 20
        color: Qt.rgba(6 / 255, 6 / 255, 6 / 255, 1)

        MouseArea {
            anchors.fill: parent
            onClicked: root.close()
        }
    }

    OverlayPicture {
        anchors.fill: parent
        model: root.model
        item: root.item
    }

    Glass {
        objectName: "caption"
        anchors {
            horizontalCenter: parent.horizontalCenter
            bottom: parent.bottom
            bottomMargin: 17
        }
        width: caption.implicitWidth
        height: 46
        level: GlassLevel.High
        radius: undefined
        tone: GlassTone.Plain
        shadow: true

        // The caption lies above the click catcher: a click on it closes nothing.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Row {
            id: caption

            height: parent.height
            leftPadding: 18
            rightPadding: 5
            spacing: 14

            Text {
                objectName: "dimensions"
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.previewDimensions(root.item)
                font: Brand.font(13, Font.DemiBold)
                color: UmbraPalette.heading
            }

            Text {
                objectName: "meta"
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.previewMeta(root.item)
                font: Brand.font(12, Font.Normal)
                color: UmbraPalette.muted
            }

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 1
                height: 18
                color: Qt.rgba(1, 1, 1, 0.12)
            }

            CaptionHint {
                anchors.verticalCenter: parent.verticalCenter
                // The keys are string lists, which QML gives the array methods.
                // qmllint disable type
                keys: PanelKeys.symbols(PanelKeys.MoveUp).concat(PanelKeys.symbols(PanelKeys.MoveDown))
                // qmllint enable type
                label: "Next image"
            }

            CaptionHint {
                anchors.verticalCenter: parent.verticalCenter
                keys: PanelKeys.symbols(PanelKeys.Preview)
                label: "Close"
            }

            UmbraButton {
                objectName: "primary"
                anchors.verticalCenter: parent.verticalCenter
                text: root.primaryTitle
                kind: UmbraButtonStyle.Primary
                size: UmbraButtonStyle.Regular
                key: PanelKeys.symbols(PanelKeys.Paste)[0]
                implicitHeight: 36
                onClicked: root.paste()
            }
        }
    }

    component CaptionHint: Row {
        id: hint

        property var keys: []
        property string label

        spacing: 4
        Accessible.role: Accessible.StaticText
        Accessible.name: combo.names.concat([label]).join(" ")

        KbdCombo {
            id: combo

            anchors.verticalCenter: parent.verticalCenter
            keys: hint.keys
            size: KbdStyle.Small
            style: KbdStyle.Glass
            Accessible.ignored: true
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: hint.label
            font: Brand.font(12, Font.Normal)
            color: UmbraPalette.secondary
            Accessible.ignored: true
        }
    }
}
