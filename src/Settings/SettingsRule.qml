pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Layouts

// The hairline between two rows of a card, stopping short of the card's sides; never announced.
GlassRule {
    Layout.fillWidth: true
    leading: SettingsStyle.ruleInset
    trailing: SettingsStyle.ruleInset
    color: UmbraPalette.rule
}
