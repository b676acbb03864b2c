pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick

// The General page on a window ground, over the model the test made.
UmbraWindowModifier {
    id: root

    required property SettingsModel model

    width: 760
    height: 700

    GeneralSettingsPage {
        x: 40
        y: 32
        width: root.width - 80
        model: root.model
    }
}
