pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The ground's darkening: darkest at the bottom, a little dark at the top, lightest at 40 %.
Rectangle {
    id: root

    gradient: Gradient {
        GradientStop {
            position: Materials.scrimPosition(0)
            color: Materials.scrimColor(0)
        }
        GradientStop {
            position: Materials.scrimPosition(1)
            color: Materials.scrimColor(1)
        }
        GradientStop {
            position: Materials.scrimPosition(2)
            color: Materials.scrimColor(2)
        }
    }
}
