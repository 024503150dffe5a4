// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// The root of one profile session: it fixes the language, applies the profile's accessibility
// preferences over the desktop's display settings, and shows the communication screen as home.
Item {
    id: root

    required property ProfileSessionViewModel session
    readonly property CommunicationViewModel viewModel: root.session.communication

    // The preferences the look was built from; replaced only when one of them changes.
    property real textScale: 1
    property bool highContrast: false
    property bool reduceMotion: false
    property int holdMilliseconds: 0

    function takePreferences(): void {
        const vm = root.viewModel.preferences;
        if (vm.textScale === root.textScale && vm.highContrast === root.highContrast
            && vm.reduceMotion === root.reduceMotion && vm.holdMilliseconds === root.holdMilliseconds)
            return;
        root.textScale = vm.textScale;
        root.highContrast = vm.highContrast;
        root.reduceMotion = vm.reduceMotion;
        root.holdMilliseconds = vm.holdMilliseconds;
        root.applyLook();
    }
    function applyLook(): void {
        const display = DisplayAdjuster.adjusted(root.textScale, root.highContrast, root.reduceMotion);
        Look.display = display;
        Look.theme = AppTheme.light(display.highContrast, display.disableAnimations);
        Look.holdMilliseconds = root.holdMilliseconds;
    }

    Component.onCompleted: {
        Look.strings = AppStrings.of(Qt.locale("es_AR"));
        root.applyLook();
        root.takePreferences();
    }
    Connections {
        target: root.viewModel.preferences
        function onAccessibilityChanged(): void {
            root.takePreferences();
        }
    }
    Connections {
        target: root.session
        function onProfilesRequested(): void {
            home.openPending(home.destinations.profiles, Look.strings.home.profiles, { session: root.session });
        }
        function onProfilesUnavailable(): void {
            home.openPending(home.destinations.profilesUnavailable, Look.strings.home.profiles, { session: root.session });
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Look.theme.screenBackground
        Behavior on color {
            ColorAnimation {
                duration: Look.theme.themeChangeMilliseconds
            }
        }
    }

    KeyboardInputScope {
        anchors.fill: parent

        StackView {
            id: stack
            objectName: "parlima-routes"
            anchors.fill: parent
            focus: true
            initialItem: CommunicationScreen {
                id: home
                viewModel: root.viewModel
                session: root.session
                access: root.session.access
                profileName: root.session.profileName
                onProfilesRequested: root.session.openProfiles()
                onPageRequested: page => {
                    const pushed = stack.push(page, { viewModel: root.viewModel, session: root.session });
                    if (pushed && pushed.backRequested)
                        pushed.backRequested.connect(() => stack.pop());
                }
            }
            pushEnter: Look.reduceMotion ? null : zoomIn
            pushExit: Look.reduceMotion ? null : fadeOut
            popEnter: Look.reduceMotion ? null : fadeIn
            popExit: Look.reduceMotion ? null : zoomOut

            readonly property Transition zoomIn: Transition {
                NumberAnimation { property: "scale"; from: 0.92; to: 1; duration: 220; easing.type: Easing.OutCubic }
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 220 }
            }
            readonly property Transition zoomOut: Transition {
                NumberAnimation { property: "scale"; from: 1; to: 0.92; duration: 180 }
                NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 180 }
            }
            readonly property Transition fadeIn: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 180 }
            }
            readonly property Transition fadeOut: Transition {
                NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 220 }
            }
        }
    }
}
