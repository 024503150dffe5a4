// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Parlima

// The dwell progress: a ring that fills round the middle of the item the pointer rests on.
Item {
    id: ring

    required property AccessController controller
    property appTheme theme: AppTheme.light(false, false)
    readonly property scanHighlightStyle look: ScanHighlightStyles.of(ring.theme)
    readonly property rect area: ring.controller.dwellRect
    readonly property real progress: ring.controller.dwellProgress

    objectName: "dwellRing"
    // Drawn where the scanning highlight is, above the dialogs (see ScanHighlight).
    parent: ring.controller.layer
    z: 2000000
    visible: ring.area.width > 0 && ring.progress > 0
    width: Math.max(48, Math.min(96, Math.min(ring.area.width, ring.area.height) * 0.6))
    height: ring.width
    x: ring.area.x + (ring.area.width - ring.width) / 2
    y: ring.area.y + (ring.area.height - ring.height) / 2

    onProgressChanged: canvas.requestPaint()

    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            const context = canvas.getContext("2d");
            const center = canvas.width / 2;
            const radius = center - ring.look.ringWidth;
            context.reset();
            context.lineCap = "round";
            context.lineWidth = ring.look.ringWidth + 2 * ring.look.gapWidth;
            context.strokeStyle = ring.look.gap;
            context.beginPath();
            context.arc(center, center, radius, 0, 2 * Math.PI);
            context.stroke();
            context.lineWidth = ring.look.ringWidth;
            context.strokeStyle = ring.look.ring;
            context.beginPath();
            context.arc(center, center, radius, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * ring.progress);
            context.stroke();
        }
    }
}
