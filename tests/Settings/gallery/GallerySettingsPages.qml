pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick

// The pages side by side on a window ground, over the model the test made.
UmbraWindowModifier {
    id: root

    required property SettingsModel model
    required property updateStatus updates

    width: 2280
    height: 1140

    GeneralSettingsPage {
        x: 40
        y: 32
        width: 680
        model: root.model
    }

    PermissionsSettingsPage {
        x: 40
        y: 640
        width: 680
        model: root.model
    }

    HistorySettingsPage {
        x: 800
        y: 32
        width: 680
        model: root.model
    }

    UpdatesSettingsPage {
        x: 800
        y: 500
        width: 680
        model: root.model
        updates: root.updates
    }

    ShortcutSettingsPage {
        x: 1560
        y: 32
        width: 680
        model: root.model
    }
}
