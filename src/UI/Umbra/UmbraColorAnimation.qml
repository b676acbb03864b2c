pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// A colour change of a kit control on the kit's curve, linear under Reduce Motion.
ColorAnimation {
    property int change: UmbraMotion.Hover

    duration: UmbraMotion.duration(change, AccessibilitySettings.reduceMotion)
    easing: UmbraMotion.easing(AccessibilitySettings.reduceMotion)
}
