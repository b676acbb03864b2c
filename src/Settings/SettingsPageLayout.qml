pragma ComponentBehavior: Bound

import Sorrelwick.Umbra
import Sorrelwick.Settings
import QtQuick
import QtQuick.Layouts

// A Settings page: the page's title and subtitle over its groups. The subtitle wraps in a narrow
// window instead of being cut. Children are the page's content; trailing takes an optional view
// at the header's trailing edge. saveProblem, when not empty, is one line under the title block
// saying that the settings cannot be saved.
ColumnLayout {
    id: root

    required property int page
    property string saveProblem
    // The page's own line under its title; a page whose state changes it sets its own.
    property string subtitle: SettingsPageTexts.subtitle(root.page)
    default property alias content: contentColumn.data
    property alias trailing: trailingArea.data

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        spacing: SettingsStyle.headerSpacing

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: SettingsStyle.titleBlockSpacing

            Text {
                objectName: "pageTitle"
                Layout.fillWidth: true
                text: SettingsPageTexts.title(root.page)
                font: TextStyle.textStyle(TextStyle.Display)
                color: UmbraPalette.heading
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Text {
                objectName: "pageSubtitle"
                Layout.fillWidth: true
                text: root.subtitle
                font: TextStyle.font(TextStyle.Label)
                color: UmbraPalette.secondary
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "saveProblem"
                Layout.fillWidth: true
                visible: root.saveProblem.length > 0
                text: root.saveProblem
                font: TextStyle.font(TextStyle.Label)
                color: UmbraPalette.needsYou
                wrapMode: Text.Wrap
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }

        Item {
            id: trailingArea

            Layout.alignment: Qt.AlignTop
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }

    ColumnLayout {
        id: contentColumn

        Layout.fillWidth: true
        Layout.topMargin: SettingsStyle.contentTopPadding
        spacing: SettingsStyle.contentSpacing
    }
}
