// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Parlima

// A card's picture (its "image://pictograms/…" address) fitted in a square, or its emoji (its label when it has none) when the picture
// cannot be shown. Announced with the card's label.
Item {
    id: root

    required property string label
    property string emoji
    property string imageSource
    property real size: 60

    readonly property bool showsPicture: picture.status === Image.Ready
    // The emoji or label stands in only once the picture cannot be shown (no file, or it failed to
    // load), and only while the visual is on screen; while the picture is still loading the square
    // stays empty. So no glyph is laid out for nothing: a hidden text is laid out all the same, and a
    // color emoji is decoded anew at every size the fitting tries.
    readonly property bool showsFallback: root.visible && root.decodedSize > 0
        && (picture.status === Image.Null || picture.status === Image.Error)
    // The picture is decoded at the size it is drawn in device pixels, in steps of 16, and never
    // smaller than it once was: a card that shrinks for a while (a row shown above it, a page opened)
    // keeps its picture instead of decoding it again and showing an empty square meanwhile.
    readonly property int drawnSize: Math.ceil(root.size * Screen.devicePixelRatio / 16) * 16
    // Set once the visual is complete, so the picture is not first decoded at a size set later.
    property int decodedSize: 0
    onDrawnSizeChanged: root.decodedSize = Math.max(root.decodedSize, root.drawnSize)
    Component.onCompleted: root.decodedSize = Math.max(root.decodedSize, root.drawnSize)

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.role: Accessible.Graphic
    Accessible.name: root.label

    Image {
        id: picture
        anchors.fill: parent
        source: root.decodedSize > 0 && root.imageSource !== "" && PictogramFiles.exists(root.imageSource)
                ? root.imageSource : ""
        sourceSize.width: root.decodedSize
        sourceSize.height: root.decodedSize
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
        Accessible.ignored: true
    }
    Text {
        anchors.fill: parent
        visible: root.showsFallback
        text: !root.showsFallback ? "" : root.emoji !== "" ? root.emoji : root.label
        font.pixelSize: Math.max(1, 0.7 * root.size)
        fontSizeMode: Text.Fit
        minimumPixelSize: 6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: Look.ink
        Accessible.ignored: true
    }
}
