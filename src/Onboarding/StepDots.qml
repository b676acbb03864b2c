pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick
import Sorrelwick.Onboarding
import QtQuick

// Where the guide stands: one capsule per step, the current one long and crown yellow, earlier
// ones brighter than later ones. Announced as one element, "Step 1 of 3".
Row {
    id: root

    required property int step
    required property int count
    required property string label

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Repeater {
        model: root.count

        Rectangle {
            id: capsule

            required property int index

            objectName: "stepDot" + index
            width: index === root.step ? 22 : 6
            height: 6
            radius: 3
            color: index === root.step ? UmbraPalette.crown
                : index < root.step ? SetupGuideStyle.earlierDot : SetupGuideStyle.laterDot
            antialiasing: true
            Accessible.ignored: true

            Behavior on width {
                UmbraNumberAnimation {
                    change: UmbraMotion.Toggle
                }
            }

            Behavior on color {
                UmbraColorAnimation {
                    change: UmbraMotion.Toggle
                }
            }
        }
    }
}
