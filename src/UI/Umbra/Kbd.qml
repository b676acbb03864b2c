pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// One key cap. key is a symbol of the models ("⌘", "⏎", "V"); the cap shows its Linux name
// ("Ctrl"). At least as wide as it is high, wider only for a longer name; it keeps that size.
Item {
    id: root

    property string key
    property int size: KbdStyle.Regular
    property int style: KbdStyle.Glass
    readonly property string name: KbdStyle.name(key)

    implicitWidth: Math.max(KbdStyle.side(size), label.implicitWidth
        + 2 * KbdStyle.horizontalPadding(size))
    implicitHeight: KbdStyle.side(size)
    width: implicitWidth
    height: implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: name

    ShapeFill {
        anchors.fill: parent
        cornerRadius: KbdStyle.cornerRadius
        color: KbdStyle.fill(root.style)
    }

    Text {
        id: label

        anchors.centerIn: parent
        text: root.name
        font: KbdStyle.font(root.size, root.style)
        color: KbdStyle.textColor(root.style)
        Accessible.ignored: true
    }

    ShapeStroke {
        anchors.fill: parent
        cornerRadius: KbdStyle.cornerRadius
        color: KbdStyle.edge(root.style)
    }

    Rectangle {
        objectName: "shadeLine"
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            leftMargin: KbdStyle.shadeInset
            rightMargin: KbdStyle.shadeInset
            bottomMargin: KbdStyle.shadeLift
        }
        height: 1
        visible: KbdStyle.hasShadeLine(root.style)
        color: KbdStyle.shadeColor
    }
}
