pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// A small filled circle of size diameter in color; never announced.
Rectangle {
    id: root

    property real size: 7

    width: size
    height: size
    radius: size / 2
    Accessible.ignored: true
}
