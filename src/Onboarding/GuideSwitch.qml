pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick
import Sorrelwick.Onboarding
import QtQuick
import QtQuick.Layouts

// The kit's switch labelled by a title and its detail. isOn is what the switch shows; a flip
// emits toggled with the new value and the switch then follows isOn again, so the model decides.
// Announced as one toggle labelled by the title, its detail as the hint.
UmbraSwitch {
    id: root

    required property string title
    required property string detail
    property bool isOn: false

    signal switched(bool on)

    Layout.fillWidth: true
    checked: isOn
    tabFocus: true

    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    Accessible.description: detail
    Accessible.checkable: true
    Accessible.checked: isOn
    Accessible.onToggleAction: root.switched(!root.isOn)

    onToggled: {
        root.switched(root.checked)
        root.checked = Qt.binding(() => root.isOn)
    }

    GuideRowText {
        width: root.width - root.switchSpan
        title: root.title
        detail: root.detail
        Accessible.ignored: true
    }
}
