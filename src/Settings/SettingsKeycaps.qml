pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick

// The caps of a shortcut in a Settings row (modifier symbols first, then the key, as the model's
// keycaps give them), shown and announced by their Linux names, the large glass caps.
KbdCombo {
    size: KbdStyle.Large
    style: KbdStyle.Glass
}
