pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// A shell command like a terminal excerpt: monospaced lines on a dark rounded panel, a muted
// "$ " before each line that starts a command and none before continuation lines, matches of
// the query marked. The panel is as tall as its lines; a taller one is clipped and faded.
OverflowFade {
    id: root

    required property HistoryViewModel model
    required property var lines
    required property string query

    readonly property font monoFont: Brand.monoFont(13, Font.Normal)

    Item {
        objectName: "commandPanel"
        width: root.width
        height: rows.implicitHeight + 28

        ShapeFill {
            anchors.fill: parent
            cornerRadius: 12
            color: Qt.rgba(0, 0, 0, 0.34)
        }

        ShapeStroke {
            anchors.fill: parent
            cornerRadius: 12
            color: Qt.rgba(1, 1, 1, 0.06)
        }

        Column {
            id: rows

            x: 16
            y: 14
            width: parent.width - 32

            Repeater {
                model: root.lines

                delegate: Row {
                    id: line

                    required property var modelData

                    objectName: "commandLine"
                    width: rows.width

                    LineBoxText {
                        id: prompt

                        objectName: "prompt"
                        visible: line.modelData.prompt
                        text: "$ "
                        font: root.monoFont
                        color: UmbraPalette.muted
                        lineHeight: 21
                        mono: true
                    }

                    LineBoxText {
                        width: line.width - (prompt.visible ? prompt.implicitWidth : 0)
                        text: line.modelData.text
                        marks: root.model.highlighted(line.modelData.text, root.query).matches
                        font: root.monoFont
                        color: UmbraPalette.body
                        lineHeight: 21
                        mono: true
                    }
                }
            }
        }
    }
}
