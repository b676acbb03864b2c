pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The window ground alone (left), the scrim alone (middle), and a ground with glass cards whose
// blurred copy continues the texture around them (right), with a glass fill used on its own and
// a shape shadow under a plain shape between them.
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
        id: window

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
    
        GlassFill {
            x: 40
            y: 252
            width: 180
            height: 36
            level: GlassLevel.High
            tone: GlassTone.NeedsYou
            radius: 10
            backdrop: window.umbraBackdrop
            opaque: AccessibilitySettings.reduceTransparency
            nested: false
        }

        ShapeShadow {
            x: 260
            y: 252
            width: 180
            height: 36
            cornerRadius: 10
            color: Materials.shadowColor(GlassLevel.High)
            radius: 8
            offsetY: 6
        }

        ShapeFill {
            x: 260
            y: 252
            width: 180
            height: 36
            cornerRadius: 10
            color: UmbraPalette.glassHigh
        }
    }
}
