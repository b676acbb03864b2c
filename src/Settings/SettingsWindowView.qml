pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick

// The Settings window's content: the root view on the window's ground.
UmbraWindowModifier {
    id: root

    required property SettingsModel model
    required property updateStatus updates

    SettingsView {
        anchors.fill: parent
        model: root.model
        updates: root.updates
    }
}
