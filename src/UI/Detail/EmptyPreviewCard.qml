pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The preview card's glass with nothing on it, for when nothing is selected.
Glass {
    id: root

    objectName: "emptyPreviewCard"
    level: GlassLevel.Base
    radius: 18
    tone: GlassTone.Plain
    shadow: true
}
