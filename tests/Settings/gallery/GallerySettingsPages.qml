pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick

// The pages side by side on a window ground, over the model the test made.
UmbraWindowModifier {
    id: root

    required property SettingsModel model

    width: 1520
    height: 700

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
}
