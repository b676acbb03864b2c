pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick

// A row whose whole text labels the kit's switch at its trailing edge. isOn is what the switch
// shows; a flip (or an assistive technology's toggle) emits toggled with the new value, and the
// switch then follows isOn again, so a change the page refuses springs back. Announced as one
// toggle labelled by the title, its detail as the hint.
SettingsRowFrame {
    id: root

    required property string title
    property string detail
    property color detailColor: SettingsStyle.detailColor
    property bool isOn: false

    signal toggled(bool on)

    minHeight: SettingsStyle.switchRowMinHeight

    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    Accessible.description: detail
    Accessible.checkable: true
    Accessible.checked: isOn
    Accessible.onToggleAction: root.toggled(!root.isOn)
    Accessible.onPressAction: root.toggled(!root.isOn)

    UmbraSwitch {
        id: control

        objectName: "rowSwitch"
        width: parent.width
        checked: root.isOn
        tabFocus: true
        Accessible.ignored: true

        onToggled: {
            const on = control.checked
            root.toggled(on)
            control.checked = Qt.binding(() => root.isOn)
        }

        SettingsRowText {
            width: control.width - control.switchSpan - SettingsStyle.switchLabelTrailingPadding
            title: root.title
            detail: root.detail
            detailColor: root.detailColor
            Accessible.ignored: true
        }
    }
}
