// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Chooses the groups of data a portable copy carries; every group but the activity record is ticked
// when it opens.
// "Elegir destino" closes it with the ticked groups' names (sectionsChosen), "Cancelar" with nothing.
AppDialog {
    id: root

    signal sectionsChosen(var sections)

    // In the order the copy names them.
    readonly property var groups: [
        {name: "preferences", label: Look.strings.profiles.preferencesSection},
        {name: "vocabulary", label: Look.strings.profiles.vocabularySection},
        {name: "boards", label: Look.strings.profiles.boardsSection},
        {name: "saved", label: Look.strings.profiles.savedSection},
        {name: "access", label: Look.strings.profiles.accessSection},
        {name: "activity", label: Look.strings.privacy.activitySection}
    ]
    property var ticked: []
    readonly property var chosen: root.groups.map(group => group.name)
                                            .filter((name, index) => root.ticked[index] === true)

    objectName: "export-sections-dialog"
    title: Look.strings.profiles.exportTitle
    preferredWidth: 480
    // The activity record goes only when the person ticks it.
    onAboutToShow: root.ticked = root.groups.map(group => group.name !== "activity")
    onOpened: boxes.itemAt(0).forceActiveFocus()

    contentItem: Flickable {
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            Accessible.name: Look.strings.scroll
        }

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 6
            Label {
                Layout.fillWidth: true
                text: Look.strings.profiles.exportIntro
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(15)
                color: Look.ink
            }
            Repeater {
                id: boxes
                model: root.groups
                delegate: TickBox {
                    required property var modelData
                    required property int index
                    objectName: "export-section-" + modelData.name
                    Layout.fillWidth: true
                    text: modelData.label
                    value: root.ticked[index] === true
                    onUserToggled: checked => {
                        const next = root.ticked.slice();
                        next[index] = checked;
                        root.ticked = next;
                    }
                }
            }
        }
    }
    footer: DialogButtonBox {
        AppButton {
            objectName: "export-sections-cancel"
            text: Look.strings.cancel
            flat: true
            onClicked: root.reject()
        }
        AppButton {
            objectName: "export-sections-choose"
            text: Look.strings.profiles.chooseDestination
            filled: true
            enabled: root.chosen.length > 0
            onClicked: {
                const sections = root.chosen;
                root.close();
                root.sectionsChosen(sections);
            }
        }
    }
}
