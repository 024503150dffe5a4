// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// "Progreso": how the person communicated over the last day, week or month, from the profile's
// activity record. Every figure is a sentence on the page; the charts draw the same figures.
PageFrame {
    id: root

    objectName: "progress-page"
    title: Look.strings.privacy.progressTitle

    ActivityProgressViewModel {
        id: progress
        recorder: root.viewModel ? root.viewModel.activity : null
        onFiguresChanged: {
            wordsChart.requestPaint();
            methodsChart.requestPaint();
        }
    }

    Flickable {
        id: flick
        objectName: "progress-flick"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            Accessible.name: Look.strings.scroll
        }

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 12

            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: [
                        { period: ActivityProgressViewModel.LastDay, label: Look.strings.privacy.lastDay },
                        { period: ActivityProgressViewModel.LastWeek, label: Look.strings.privacy.lastWeek },
                        { period: ActivityProgressViewModel.LastMonth, label: Look.strings.privacy.lastMonth }
                    ]
                    delegate: AppButton {
                        required property var modelData
                        objectName: "progress-period-" + modelData.period
                        text: modelData.label
                        filled: progress.period === modelData.period
                        Accessible.checkable: true
                        Accessible.checked: filled
                        onClicked: progress.period = modelData.period
                    }
                }
            }
            Label {
                objectName: "progress-off"
                Layout.fillWidth: true
                visible: !!root.viewModel && !root.viewModel.activity.enabled
                text: Look.strings.privacy.progressOff
                font.pixelSize: Look.font(15)
                color: Look.ink
                wrapMode: Text.WordWrap
            }
            Label {
                objectName: "progress-unreadable"
                Layout.fillWidth: true
                visible: progress.loadFailed
                text: Look.strings.privacy.progressUnreadable
                font.pixelSize: Look.font(15)
                color: Look.error
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            Repeater {
                model: progress.figureTexts
                delegate: Label {
                    required property int index
                    required property string modelData
                    objectName: "progress-figure-" + index
                    Layout.fillWidth: true
                    text: modelData
                    font.pixelSize: Look.font(17)
                    font.weight: index === 0 ? Font.Bold : Font.Normal
                    color: Look.ink
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            Label {
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: Look.strings.privacy.topWordsTitle
                font.pixelSize: Look.font(18)
                font.weight: Font.Bold
                color: Look.ink
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Label {
                objectName: "progress-top-words"
                Layout.fillWidth: true
                text: progress.topWords.length === 0 ? Look.strings.privacy.noWords : progress.topWordsText
                font.pixelSize: Look.font(15)
                color: Look.ink
                wrapMode: Text.WordWrap
            }
            Canvas {
                id: wordsChart
                // Drawn again when the look changes, as the rest of the page is.
                readonly property var look: [Look.highContrast, Look.textScale, Look.ink, Look.accent]
                onLookChanged: requestPaint()
                objectName: "progress-words-chart"
                Layout.fillWidth: true
                readonly property real barHeight: Math.max(18, Look.font(15) * 1.5)
                Layout.preferredHeight: progress.topWords.length * (barHeight + 4)
                visible: progress.topWords.length > 0
                // The words are in the label above; the chart only draws them.
                Accessible.ignored: true
                onWidthChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d");
                    ctx.reset();
                    const words = progress.topWords;
                    if (words.length === 0)
                        return;
                    const most = words[0].count;
                    const labelWidth = Math.min(width * 0.4, Look.font(15) * 8);
                    ctx.font = Math.round(Look.font(15)) + "px sans-serif";
                    ctx.textBaseline = "middle";
                    for (let i = 0; i < words.length; ++i) {
                        const y = i * (barHeight + 4);
                        ctx.fillStyle = Look.ink;
                        ctx.textAlign = "right";
                        ctx.fillText(words[i].word, labelWidth - 8, y + barHeight / 2);
                        const barWidth = Math.max(2, (width - labelWidth - Look.font(15) * 3) * words[i].count / most);
                        ctx.fillStyle = Look.highContrast ? "#000000" : Look.accent;
                        ctx.fillRect(labelWidth, y, barWidth, barHeight);
                        ctx.fillStyle = Look.ink;
                        ctx.textAlign = "left";
                        ctx.fillText(String(words[i].count), labelWidth + barWidth + 6, y + barHeight / 2);
                    }
                }
            }

            Label {
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: Look.strings.privacy.byMethodTitle
                font.pixelSize: Look.font(18)
                font.weight: Font.Bold
                color: Look.ink
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Repeater {
                model: progress.methods
                delegate: Label {
                    required property int index
                    required property var modelData
                    objectName: "progress-method-" + index
                    Layout.fillWidth: true
                    text: modelData.summary
                    font.pixelSize: Look.font(15)
                    color: Look.ink
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Canvas {
                id: methodsChart
                // Drawn again when the look changes, as the rest of the page is.
                readonly property var look: [Look.highContrast, Look.textScale, Look.ink, Look.accent]
                onLookChanged: requestPaint()
                objectName: "progress-methods-chart"
                Layout.fillWidth: true
                readonly property real barHeight: Math.max(18, Look.font(15) * 1.5)
                Layout.preferredHeight: progress.methods.length * (barHeight + 4)
                visible: progress.methods.length > 0
                Accessible.ignored: true
                onWidthChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d");
                    ctx.reset();
                    const methods = progress.methods;
                    let most = 1;
                    for (const entry of methods)
                        most = Math.max(most, entry.messages);
                    const labelWidth = Math.min(width * 0.45, Look.font(15) * 12);
                    ctx.font = Math.round(Look.font(15)) + "px sans-serif";
                    ctx.textBaseline = "middle";
                    for (let i = 0; i < methods.length; ++i) {
                        const y = i * (barHeight + 4);
                        ctx.fillStyle = Look.ink;
                        ctx.textAlign = "right";
                        ctx.fillText(methods[i].method, labelWidth - 8, y + barHeight / 2);
                        const barWidth = Math.max(2, (width - labelWidth - Look.font(15) * 3) * methods[i].messages / most);
                        ctx.fillStyle = Look.highContrast ? "#000000" : Look.theme.colorScheme.primary;
                        ctx.fillRect(labelWidth, y, barWidth, barHeight);
                        ctx.fillStyle = Look.ink;
                        ctx.textAlign = "left";
                        ctx.fillText(String(methods[i].messages), labelWidth + barWidth + 6, y + barHeight / 2);
                    }
                }
            }
        }
    }
}
