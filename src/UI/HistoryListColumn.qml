pragma ComponentBehavior: Bound

import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
import QtQuick.Layouts

// The history window's left column: one glass card holding the tabs and the Settings button, the
// search pill with the kind button and menu, the content (paused card, then the list or a
// placeholder) and the footer. It only reads the model and forwards clicks; keys belong to the
// panel. services carries what the column asks of the application.
Item {
    id: root

    required property HistoryViewModel model
    required property ListColumnServices services

    implicitWidth: 368
    implicitHeight: 582

    Glass {
        anchors.fill: parent
        level: GlassLevel.Strip
        radius: 14
        tone: GlassTone.Plain
        shadow: true
    }

    ColumnLayout {
        anchors {
            fill: parent
            topMargin: 15
            leftMargin: 13
            rightMargin: 13
            bottomMargin: 13
        }
        spacing: 0

        ListHeader {
            Layout.fillWidth: true
            model: root.model
            services: root.services
        }

        ListSearchPill {
            Layout.fillWidth: true
            Layout.topMargin: 14
            z: 1
            model: root.model
        }

        ListContent {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 16
            model: root.model
            services: root.services
        }

        ListFoot {
            Layout.fillWidth: true
            model: root.model
        }
    }
}
