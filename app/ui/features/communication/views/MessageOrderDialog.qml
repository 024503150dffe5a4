// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// The tooling knows neither the JavaScript methods of Qt nor those of string lists (it takes
// Qt.callLater for a property).
// qmllint disable property type
// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Moves the cards of the message one place at a time. On its own it changes the live message (and can
// remove cards); from the review it works on a copy and hands back the new order.
AppDialog {
    id: root

    required property CommunicationViewModel viewModel
    property bool review: false

    // In review mode: the copy being arranged ({ elementId, text }) and the message it was made from.
    property var preview: []
    property var original: []

    // A copy made for the review is locked once that review no longer belongs to the message.
    readonly property bool locked: root.viewModel.deletingPrivateData
                                   || (root.review && !root.viewModel.review.current)
    // In live mode: the message as it is now.
    property var live: []
    readonly property var shown: root.review ? root.preview : root.live
    readonly property int shownCount: root.shown.length
    readonly property bool previewChanged: root.preview.map(e => e.elementId).join("\n")
                                           !== root.original.map(e => e.elementId).join("\n")

    signal orderChosen(var elementIds)

    function snapshot(): var {
        const elements = [];
        const model = root.viewModel.message.messageElements;
        for (let i = 0; i < root.viewModel.message.messageLength; ++i) {
            const element = model.get(i);
            elements.push({ elementId: element.elementId, text: element.text });
        }
        return elements;
    }
    function move(index: int, delta: int): void {
        if (!root.review) {
            root.viewModel.message.reorder(index, index + delta);
            return;
        }
        const next = root.preview.slice();
        const [moved] = next.splice(index, 1);
        next.splice(index + delta, 0, moved);
        root.preview = next;
    }

    objectName: "message-order-dialog"
    title: Look.strings.orderMessage
    preferredWidth: 600
    Connections {
        target: root.viewModel
        function onMessageChanged(): void {
            root.live = root.snapshot();
        }
    }
    onAboutToShow: {
        root.live = root.snapshot();
        if (!root.review)
            return;
        root.original = root.snapshot();
        root.preview = root.original.slice();
    }

    contentItem: Item {
        implicitHeight: 300
        Label {
            objectName: "message-order-empty"
            anchors.centerIn: parent
            visible: root.shownCount === 0
            text: Look.strings.review.messageEmpty
            font.pixelSize: Look.font(15)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ListView {
            id: list
            anchors.fill: parent
            visible: root.shownCount > 0
            clip: true
            spacing: 6
            boundsBehavior: Flickable.StopAtBounds
            model: root.shownCount
            delegate: OrderRow {
                id: row
                required property int index
                width: list.width
                elementId: root.shown[row.index]?.elementId ?? ""
                text: root.shown[row.index]?.text ?? ""
                position: row.index
                count: root.shownCount
                locked: root.locked
                removable: !root.review
                removeEnabled: !root.viewModel.deletingPrivateData
                onMoveRequested: delta => root.move(row.index, delta)
                onRemoveRequested: root.viewModel.message.removeElement(row.elementId)
            }
        }
    }

    footer: DialogButtonBox {
        AppButton {
            objectName: "cancel-message-order"
            visible: root.review
            text: Look.strings.cancel
            flat: true
            onClicked: root.reject()
        }
        AppButton {
            objectName: "apply-message-order"
            visible: root.review
            text: Look.strings.review.applyOrder
            filled: true
            enabled: !root.locked && root.previewChanged
            onClicked: {
                root.orderChosen(root.preview.map(e => e.elementId));
                root.close();
            }
        }
        AppButton {
            objectName: "close-message-order"
            visible: !root.review
            text: Look.strings.review.backToMessage
            filled: true
            onClicked: root.close()
        }
    }
}
