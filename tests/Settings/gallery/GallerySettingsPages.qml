pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick

// The pages side by side on a window ground, over the model the test made.
UmbraWindowModifier {
    id: root

    required property SettingsModel model
    required property updateStatus updates

    width: 1520
    height: 940

    GeneralSettingsPage {
        x: 40
        y: 32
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
}
