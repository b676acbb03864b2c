pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The window ground alone (left), the scrim alone (middle), and a ground with glass cards whose
// blurred copy continues the texture around them (right).
Row {
    id: root

    width: 900
    height: 604

    UmbraGround {
        width: 300
        height: 604
    }

    UmbraScrim {
        width: 120
        height: 604
    }

    UmbraWindowModifier {
        width: 480
        height: 604

        Glass {
            x: 40
            y: 60
            width: 400
            height: 180
            level: GlassLevel.Base
            radius: 20
            tone: GlassTone.Plain
            shadow: true
        }

        Glass {
            x: 100
            y: 300
            width: 280
            height: 240
            level: GlassLevel.Strip
            radius: 20
            tone: GlassTone.Plain
            shadow: false
        }
    }
}
