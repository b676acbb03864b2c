pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick

// The label and value rows under a preview, below one hairline. Each row stays on one line: a
// path loses its middle, any other value its end; the path of a file that has gone is muted and
// struck through. Rows are made for the most facts shown so far and kept, those beyond the current
// facts hidden.
Item {
    id: root

    // A plain array of DetailFact values.
    required property var facts

    implicitHeight: rows.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: facts.map(fact => fact.label + " " + fact.value).join(", ")

    Column {
        id: rows

        width: root.width
        topPadding: 14
        spacing: 7

        MostShown {
            id: made

            count: root.facts.length
        }

        Repeater {
            model: made.most

            delegate: Item {
                id: row

                required property int index
                readonly property var fact: root.facts[index] ?? {
                    // Qt 6.4's qmllint misreads a type's name inside an object literal.
                    label: "", value: "", style: DetailFact.Plain // qmllint disable unqualified
                }
                readonly property bool isPath: fact.style !== DetailFact.Plain
                readonly property bool isGone: fact.style === DetailFact.GonePath
                readonly property font valueFont: isPath ? Brand.monoFont(11.5, Font.Normal)
                    : Brand.font(12, Font.Normal)

                objectName: "fact"
                visible: index < root.facts.length
                width: rows.width
                height: label.implicitHeight
                Accessible.ignored: true

                Text {
                    id: label

                    width: 96
                    text: row.fact.label
                    font: Brand.font(12, Font.Normal)
                    color: UmbraPalette.muted
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }

                Text {
                    objectName: "factValue"
                    anchors.left: label.right
                    anchors.right: parent.right
                    anchors.baseline: label.baseline
                    text: row.fact.value
                    font: Qt.font({
                        family: row.valueFont.family,
                        pixelSize: row.valueFont.pixelSize,
                        weight: row.valueFont.weight,
                        strikeout: row.isGone
                    })
                    color: row.isGone ? UmbraPalette.muted : UmbraPalette.body
                    elide: row.isPath ? Text.ElideMiddle : Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }

    Rectangle {
        objectName: "hairline"
        width: root.width
        height: 1
        color: UmbraPalette.separator
    }
}
