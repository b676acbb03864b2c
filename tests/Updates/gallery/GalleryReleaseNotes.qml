pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import QtQuick
import Sorrelwick
import Sorrelwick.Updates

// Release notes on the update window's glass card, at the card's size in the 620 × 690 window:
// headings, a paragraph with a link and code, a list, a rule and small print.
UmbraWindowModifier {
    id: root

    width: 620
    height: 420

    Glass {
        x: 22
        y: 20
        width: 576
        height: 380
        level: GlassLevel.Base
        radius: 18
        tone: GlassTone.Plain
        shadow: true

        ReleaseNotesView {
            anchors.fill: parent
            notes: releaseNotes
            html: "<h2>Sorrelwick 1.4</h2>"
                + "<p>Search now finds text in copied <strong>HTML</strong> and links keep their "
                + "titles. Read the <a href=\"https://example.com/notes\">full notes</a> online.</p>"
                + "<h3>Fixed</h3>"
                + "<ul><li>Pasting into a terminal sends <code>Ctrl+Shift+V</code>.</li>"
                + "<li>Images copied from a browser keep their transparency.</li>"
                + "<li>The history panel opens on the screen under the pointer.</li></ul>"
                + "<hr><p class=\"meta\">Released on 12 March · 9.8 MB download</p>"
        }
    }
}
