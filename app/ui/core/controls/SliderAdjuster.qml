// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Moves one slider a step at a time for people who choose by scanning or dwell, beside the slider
// so that its effect stays in sight. "Más" and "Menos" move it as its arrow keys do, so what the
// slider does on a move and on being let go runs; "Listo" closes. "Más" comes first and the value is
// read with each entry: after a step the scan starts again at "Más", which then says the new value.
Popup {
    id: root
    objectName: "slider-adjuster"
    ScanTarget.kind: ScanTarget.Scope

    // The slider moved; set by openFor().
    readonly property alias slider: stepper.slider

    function openFor(slider: Item): void {
        stepper.slider = slider;
        root.place();
        root.open();
    }
    // Below the slider, or above it when there is no room below.
    function place(): void {
        const slider = stepper.slider;
        const area = root.parent;
        if (slider === null || area === null)
            return;
        const top = slider.mapToItem(area, 0, 0);
        const height = root.implicitHeight;
        root.x = top.x + (slider.width - root.width) / 2;
        root.y = top.y + slider.height + 8 + height <= area.height - root.margins ? top.y + slider.height + 8
                                                                                  : top.y - height - 8;
    }

    parent: Overlay.overlay
    modal: true
    dim: false
    focus: true
    margins: 12
    padding: 16
    width: Math.min(360, (parent ? parent.width : 360) - 24)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: stepper.slider = null

    SliderStepper {
        id: stepper
        // Nothing left to move: the adjuster goes too.
        onSliderChanged: {
            if (stepper.slider === null && root.visible)
                root.close();
        }
    }

    background: Rectangle {
        radius: 12
        color: Look.colors.paper
        border.width: Look.highContrast ? 2 : 1
        border.color: Look.colors.inputEdge
    }

    contentItem: ColumnLayout {
        spacing: 8

        Label {
            objectName: "slider-adjuster-value"
            Layout.fillWidth: true
            text: stepper.text
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(16)
            font.weight: Font.Bold
            color: Look.ink
            Accessible.role: Accessible.StaticText
            Accessible.name: stepper.text
        }
        StepButton {
            objectName: "slider-more"
            text: Look.strings.adjustMore
            glyph: Icons.add
            enabled: stepper.canIncrease
            ScanTarget.label: Look.strings.adjustMore + ", " + stepper.text
            onClicked: stepper.increase()
        }
        StepButton {
            objectName: "slider-less"
            text: Look.strings.adjustLess
            glyph: Icons.remove
            enabled: stepper.canDecrease
            ScanTarget.label: Look.strings.adjustLess + ", " + stepper.text
            onClicked: stepper.decrease()
        }
        StepButton {
            objectName: "slider-done"
            text: Look.strings.adjustDone
            filled: true
            onClicked: root.close()
        }
    }

    component StepButton: AppButton {
        Layout.fillWidth: true
        Layout.preferredHeight: 56
        font.pixelSize: Look.font(18)
    }
}
