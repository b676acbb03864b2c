pragma Singleton
pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQml

// What a window with a ground tells the kit items inside it. Items publish values as properties
// ("umbraBackdrop" on the window's content, "umbraInsideGlass" on glass and on the window,
// "dialogLightsMidline" on a dialog window's frame); a reader takes the nearest ancestor's. The
// lookups read every ancestor's parent (and, for position(), its geometry), so a binding that
// calls them follows reparenting and movement.
QtObject {
    // The backdrop of the window the item lies in, or null outside a window with a ground.
    function backdrop(item) {
        return nearest(item, "umbraBackdrop", null)
    }

    // The fill of the glass surface the item lies on, or null outside one.
    function surface(item) {
        return nearest(item, "umbraSurfaceFill", null)
    }

    // Whether the item lies inside the content of a glass surface.
    function insideGlass(item) {
        return nearest(item, "umbraInsideGlass", false)
    }

    // Where the item's top-left corner lies in space's coordinates.
    function position(item, space) {
        for (let node = item; node && node !== space; node = node.parent) {
            // Read only to make a calling binding depend on them.
            void node.x
            void node.y
            void node.scale
            void node.rotation
        }
        return item.mapToItem(space, 0, 0)
    }

    // The distance from a dialog window's top edge to the centre of its close control (26 outside
    // a dialog).
    function dialogLightsMidline(item) {
        return nearest(item, "dialogLightsMidline", 26)
    }

    function nearest(item, name, fallback) {
        for (let ancestor = item.parent; ancestor; ancestor = ancestor.parent) {
            const value = ancestor[name]
            if (value !== undefined)
                return value
        }
        return fallback
    }
}
