// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// The tooling knows neither the view model's 64-bit counters nor the JavaScript methods of Qt and
// of string lists (it takes Qt.callLater for a property).
// qmllint disable property type

// The home screen: the phrase composer on top, the board below, the menu that leads everywhere else,
// and the review that comes before the message is spoken or saved.
AccessibleScope {
    id: root
    // Behind a dialog the screen is not offered to a screen reader.
    concealed: root.openDialogs > 0 || menu.dialogOpen
    Accessible.role: Accessible.Pane

    required property CommunicationViewModel viewModel
    property ProfileSessionViewModel session: null
    property string profileName
    property MenuDestinations destinations: MenuDestinations {}
    // The profile's access settings: switch scanning and dwell over this screen and its dialogs.
    property AccessSettingsViewModel access: null
    // The clock scanning and dwell run on; the system's when none is given.
    property AccessClock accessClock: null

    // Dialogs opened from this screen that are still open; a late result acts only when none is.
    property int openDialogs: 0
    readonly property bool shown: root.visible && root.viewModel !== null
    // Why nothing is saved (the profile store cannot be used), shown beside every save that is off.
    readonly property string storageOffReason: root.session && root.session.storageProblem !== "" ? Look.strings.home.storageProblem(root.session.storageProblem) : ""
    property bool suspended: false
    // What each open dialog gives the keyboard focus back to when it closes (see showDialog).
    readonly property var focusReturns: new Map()
    // The dialog of each kind that is open and not closing, by its kind (see dialogKind).
    readonly property var openKinds: new Map()

    readonly property alias composer: composer
    readonly property alias board: board

    signal pageRequested(Component page)
    signal profilesRequested

    // ---- Opening dialogs ----------------------------------------------------------------------
    function openDialog(component: Component, properties: var): var {
        root.viewModel.playback.cancelPendingReview();
        return root.showDialog(component, properties);
    }
    // Opens a dialog without touching the review (the review's own dialogs). Once it has closed, the
    // keyboard focus goes back to the control that opened it (the menu button for the menu's entries),
    // unless focusReturns says otherwise for it (the review that spoke sends it to the board).
    // Only one dialog of a kind is open at a time: asking again for one that is open (a double tap,
    // a repeated key, a second dwell) brings it forward and gives null, so callers connect nothing twice.
    function showDialog(component: Component, properties: var): var {
        const kind = root.dialogKind(component, properties);
        const open = root.openKinds.get(kind);
        if (open) {
            open.forceActiveFocus();
            return null;
        }
        const opener = root.focusOpener();
        const dialog = root.destinations.ready(component).createObject(root, Object.assign({ viewModel: root.viewModel },
                                                                                           properties));
        if (!dialog)
            return null;
        root.openKinds.set(kind, dialog);
        root.focusReturns.set(dialog, opener);
        root.openDialogs += 1;
        // The screen may go first (the session ends with a dialog open).
        dialog.aboutToHide.connect(root, () => {
            if (!root)
                return;
            root.openDialogs -= 1;
            if (root.openKinds.get(kind) === dialog)
                root.openKinds.delete(kind);
        });
        // Gone once closed; the shade of a modal dialog goes with its last frame.
        dialog.closed.connect(root, () => Qt.callLater(() => {
            if (!root || !dialog)
                return;
            const target = root.focusReturns.get(dialog);
            root.focusReturns.delete(dialog);
            root.returnFocusFrom(target);
            dialog.destroy(500);
        }));
        dialog.open();
        return dialog;
    }
    // The kind of a dialog: its component, and for the placeholder of a page not yet there, its name.
    function dialogKind(component: Component, properties: var): string {
        return String(component) + "/" + (properties.name ?? "");
    }
    // What a dialog about to open gives the focus back to: the focused control of this screen, the
    // menu button for an entry of its menu, or nothing.
    function focusOpener(): var {
        const focused = root.Window.activeFocusItem;
        if (focused && KeyboardNavigation.contains(root, focused))
            return focused;
        if (focused && menu.menu.contentItem && KeyboardNavigation.contains(menu.menu.contentItem, focused))
            return menu;
        return menu.menu.visible ? menu : null;
    }
    // After a dialog closed, with no other one open: @p target (an item, or "board" for the first card
    // of the zone last used) takes the focus if it is still there.
    function returnFocusFrom(target: var): void {
        if (!root.shown || root.openDialogs > 0 || target === null || target === undefined)
            return;
        if (target === "board") {
            board.focusLastZone();
            return;
        }
        if (target.visible && target.enabled)
            target.forceActiveFocus(Qt.TabFocusReason);
    }
    function openPending(component: Component, name: string, properties: var): var {
        return root.openDialog(component, Object.assign(component === root.destinations.pending
                                                        ? { name: name } : {}, properties));
    }
    function openCatalog(): void {
        const catalog = root.session ? root.session.catalog : null;
        const dialog = root.openPending(root.destinations.catalog, Look.strings.library, { catalog: catalog });
        if (dialog && catalog)
            root.insertChosenFrom(dialog, catalog);
    }
    // A card the dialog returns goes into the message once it has closed, unless a review started or
    // another dialog opened meanwhile.
    function insertChosenFrom(dialog: var, catalog: var): void {
        const revision = root.viewModel.playback.reviewRevision;
        let chosen = false;
        dialog.chosen.connect(root, () => chosen = true);
        dialog.closed.connect(root, () => {
            if (chosen && root.mayAct(revision)) {
                composer.commitDraft();
                catalog.addChosenToMessage();
            }
        });
    }
    function openPersonalBoards(): void {
        const dialog = root.openPending(root.destinations.personalBoards, Look.strings.vocabulary.personalBoards,
                                        { catalog: root.session ? root.session.catalog : null });
        if (dialog)
            dialog.closed.connect(() => {
                board.groupsZone.focusBoardsCell();
                // A board's ":speak" card closed it: the message is reviewed and spoken.
                if (root.shown && dialog.speakRequested)
                    root.reviewAndSpeak(false);
            });
    }
    // The saved items; when they closed asking to save the message, the typed text goes into the
    // message and the review runs in save-only mode.
    function openSavedItems(): void {
        const dialog = root.openPending(root.destinations.savedItems, Look.strings.savedItems.title,
                                        { session: root.session, composer: composer });
        if (dialog && dialog.saveMessageRequested !== undefined) {
            dialog.closed.connect(root, () => {
                if (root && dialog.saveMessageRequested && root.shown) {
                    composer.commitDraft();
                    root.reviewAndSpeak(true);
                }
            });
        }
    }
    function openVoice(): void {
        root.viewModel.voices.requestLoadAvailableVoices();
        root.openPending(root.destinations.voice, Look.strings.chooseVoice, { platformName: HostPlatform.name,
                                                                               saveOffReason: root.storageOffReason });
    }
    function openHelp(): void {
        root.openDialog(helpComponent, {});
    }
    function openPage(component: Component): void {
        // Pressed again while the page is already on its way in: one page is enough.
        if (root.StackView.view && root.StackView.status !== StackView.Active)
            return;
        root.viewModel.playback.cancelPendingReview();
        root.pageRequested(root.destinations.ready(component));
    }

    // ---- Inserting --------------------------------------------------------------------------------
    function insertSymbol(symbolId: string): void {
        composer.commitDraft();
        root.viewModel.message.addSymbol(symbolId);
    }
    function insertRecommendation(symbolId: string): void {
        composer.commitDraft();
        root.viewModel.acceptRecommendation(symbolId);
    }

    // ---- Review and speak -------------------------------------------------------------------------
    // "Reproducir mensaje": with review before speaking (or to save) the review opens; without it the
    // first wording is said at once.
    function reviewAndSpeak(saveOnly: bool): void {
        root.viewModel.review.start(saveOnly, root.viewModel.preferences.reviewBeforeSpeaking || saveOnly);
    }
    // The review of the message, shown whatever the profile's choice ("Ver opciones del mensaje").
    function reviewMessage(): void {
        root.viewModel.review.start(false, true);
    }
    // A realised review opens its dialog once nothing else is open over the screen.
    function showDueReview(): void {
        if (root.shown && root.openDialogs === 0 && root.viewModel.review.dialogDue)
            root.showReview();
    }
    onOpenDialogsChanged: root.showDueReview()
    onShownChanged: root.showDueReview()
    function showReview(): void {
        const review = root.viewModel.review;
        const dialog = root.showDialog(reviewComponent, {
            review: review,
            saveOffReason: root.storageOffReason
        });
        review.dialogShown();
        if (!dialog)
            return;
        // Once spoken, the keyboard is back on the board for the next message.
        dialog.confirmed.connect(spoke => {
            if (spoke)
                root.focusReturns.set(dialog, "board");
        });
        dialog.reorderRequested.connect(() => {
            const order = root.showDialog(orderComponent, { review: true });
            if (order)
                order.orderChosen.connect(ids => review.applyOrder(ids));
        });
    }
    // A decision of a closed dialog acts only while it still belongs to what the screen shows.
    function mayAct(revision: int): bool {
        return root.shown && root.openDialogs === 0 && root.viewModel.playback.isReviewCurrent(revision);
    }

    Connections {
        target: root.viewModel.review
        function onDialogDueChanged(): void {
            root.showDueReview();
        }
        function onSpokenWithoutReview(): void {
            root.returnFocusFrom("board");
        }
    }
    Connections {
        target: root.viewModel
        function onPhraseSaved(saved: bool): void {
            notice.show(saved ? Look.strings.home.phraseSaved : Look.strings.home.phraseSaveFailed);
        }
        function onLoadStateChanged(): void {
            root.announceBoard();
        }
    }

    // ---- The keyboard's zones: Tu mensaje, Acceso rápido, Grupos, Sugerencias ----------------------
    // F6 goes to the next zone and Shift+F6 to the previous one, as in desktop programs; each zone
    // takes the focus on its first control ("Reproducir mensaje" in the message), and the arrow keys
    // move inside it. A suggestion page without cards is passed over.
    readonly property int messageZone: 0
    readonly property int zoneCount: 4
    readonly property bool zonesReachable: root.shown && !root.viewModel.loading && !root.viewModel.loadFailed
                                           && root.openDialogs === 0 && !menu.menu.visible
    function zoneOf(item: Item): int {
        if (item && KeyboardNavigation.contains(composer, item))
            return root.messageZone;
        return board.zoneOf(item);
    }
    function focusZone(zone: int): void {
        if (zone === root.messageZone)
            composer.focusSpeak();
        else
            board.focusZone(zone);
    }
    // From outside every zone, F6 starts as if it were in the message and Shift+F6 as if in quick access.
    function stepZone(step: int): void {
        const current = root.zoneOf(root.Window.activeFocusItem);
        let zone = current >= 0 ? current : (step > 0 ? root.messageZone : board.quickAccessZoneIndex);
        do {
            zone = (zone + step + root.zoneCount) % root.zoneCount;
        } while (zone !== root.messageZone && !board.offersZone(zone));
        root.focusZone(zone);
    }
    Shortcut {
        sequences: ["F6"]
        enabled: root.zonesReachable
        onActivated: root.stepZone(1)
    }
    Shortcut {
        sequences: ["Shift+F6"]
        enabled: root.zonesReachable
        onActivated: root.stepZone(-1)
    }

    // ---- The application's visibility --------------------------------------------------------
    // Linux reports only active and inactive: a minimised or hidden window is the screen hidden too.
    Connections {
        target: root.Window.window
        function onVisibilityChanged(visibility: int): void {
            const hidden = visibility === Window.Minimized || visibility === Window.Hidden;
            if (hidden && !root.suspended) {
                root.suspended = true;
                root.viewModel.suspendScreen();
            } else if (!hidden && root.suspended && Qt.application.state !== Qt.ApplicationSuspended) {
                root.suspended = false;
                root.viewModel.resumeScreen();
            }
        }
    }
    Connections {
        target: Qt.application
        function onStateChanged(): void {
            switch (Qt.application.state) {
            case Qt.ApplicationActive:
                if (root.suspended) {
                    root.suspended = false;
                    root.viewModel.resumeScreen();
                }
                break;
            case Qt.ApplicationHidden:
            case Qt.ApplicationSuspended:
                root.suspended = true;
                root.viewModel.suspendScreen();
                break;
            default:
                break;
            }
        }
    }
    Component.onCompleted: {
        root.viewModel.openScreen();
        root.announceBoard();
    }
    Component.onDestruction: root.viewModel.closeScreen()

    function announceBoard(): void {
        if (!root.viewModel.loading && !root.viewModel.loadFailed)
            Qt.callLater(() => StartupAnnouncer.boardShown(board, root.viewModel));
    }

    // ---- Layout ---------------------------------------------------------------------------------
    Rectangle {
        anchors.fill: parent
        color: Look.theme.screenBackground
    }
    BusyIndicator {
        objectName: "communication-progress"
        anchors.centerIn: parent
        running: root.viewModel.loading
        visible: root.viewModel.loading
    }
    ColumnLayout {
        objectName: "communication-load-failed"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        visible: !root.viewModel.loading && root.viewModel.loadFailed
        spacing: 16
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.viewModel.errorMessage !== "" ? root.viewModel.errorMessage
                                                     : Look.strings.home.localDataFailed
            font.pixelSize: Look.font(16)
            color: Look.ink
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        AppButton {
            objectName: "retry-load"
            Layout.alignment: Qt.AlignHCenter
            text: Look.strings.tryAgain
            glyph: Icons.refresh
            filled: true
            onClicked: root.viewModel.requestInitialize(true)
        }
    }

    Flickable {
        id: page
        anchors.fill: parent
        visible: !root.viewModel.loading && !root.viewModel.loadFailed
        contentHeight: Math.max(height, content.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        interactive: contentHeight > height
        ScrollBar.vertical: ScrollBar {
            policy: page.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        ColumnLayout {
            id: content
            width: page.width
            height: page.contentHeight
            spacing: 0
            readonly property real minimumWork: 330 * Math.max(1, Math.min(1.5, Look.textScale))
            implicitHeight: (deletion.visible ? deletion.implicitHeight : 0)
                            + (banner.visible ? banner.implicitHeight + 12 : 0)
                            + (storage.visible ? storage.implicitHeight + 12 : 0) + content.minimumWork + 24

            ProgressBar {
                id: deletion
                objectName: "private-data-deletion-progress"
                Layout.fillWidth: true
                visible: root.viewModel.deletingPrivateData
                indeterminate: true
                Accessible.name: Look.strings.home.erasingData
            }
            StorageBanner {
                id: storage
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.topMargin: 12
                session: root.session
            }
            ErrorBanner {
                id: banner
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.topMargin: 12
                viewModel: root.viewModel
                onVoiceRequested: root.openVoice()
            }
            ColumnLayout {
                objectName: "communication-work-area"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: content.minimumWork
                Layout.margins: 12
                spacing: 8

                PhraseComposer {
                    id: composer
                    Layout.fillWidth: true
                    viewModel: root.viewModel
                    menuControl: CommunicationMenu {
                        id: menu
                        viewModel: root.viewModel
                        profileName: root.profileName
                        onProfilesRequested: root.profilesRequested()
                        onBoardsRequested: root.openPersonalBoards()
                        onSavedRequested: root.openSavedItems()
                        onVoiceRequested: root.openVoice()
                        onAccessibilityRequested: root.openPending(root.destinations.accessibility,
                                                                   Look.strings.accessibility,
                                                                   { access: root.access, saveOffReason: root.storageOffReason })
                        onModelsRequested: root.openPage(root.destinations.models)
                        onPrivacyRequested: root.openPage(root.destinations.privacy)
                        onProgressRequested: root.openPage(root.destinations.progress)
                        onHelpRequested: root.openHelp()
                    }
                    onPlayRequested: root.reviewAndSpeak(false)
                    onOptionsRequested: root.reviewMessage()
                    onOrderRequested: root.openDialog(orderComponent, { review: false })
                }
                SymbolBoard {
                    id: board
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    viewModel: root.viewModel
                    onSymbolChosen: symbolId => root.insertSymbol(symbolId)
                    onRecommendationChosen: symbolId => root.insertRecommendation(symbolId)
                    onCatalogRequested: root.openCatalog()
                    onPersonalBoardsRequested: root.openPersonalBoards()
                    onPersonalVocabularyRequested: {
                        root.viewModel.clearVocabularyError();
                        const catalog = root.session ? root.session.catalog : null;
                        const dialog = root.openPending(root.destinations.personalVocabulary,
                                                        Look.strings.personalCards, { catalog: catalog });
                        if (dialog && catalog)
                            root.insertChosenFrom(dialog, catalog);
                    }
                }
            }
        }
    }

    Notice {
        id: notice
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
    }
    MessageAnnouncer {
        viewModel: root.viewModel
    }

    AccessController {
        id: accessController
        objectName: "access-controller"
        // The page shown (a page opened from the menu goes over this screen in its stack).
        root: root.StackView.view && root.StackView.view.currentItem ? root.StackView.view.currentItem : root
        clock: root.accessClock
        settings: root.access ? root.access.settings : AccessSettingsValues.of({})
        backLabel: Look.strings.scanBack
        onSpeakLabel: label => root.access.announce(label)
        // A text field chosen by scanning or dwell is typed into with the keyboard of buttons.
        onTextEntryRequested: field => {
            onScreenKeyboard.active = true;
            (onScreenKeyboard.item as OnScreenKeyboard).openFor(field);
        }
        // A slider chosen so is moved a step at a time beside it.
        onAdjustRequested: slider => {
            sliderAdjuster.active = true;
            (sliderAdjuster.item as SliderAdjuster).openFor(slider);
        }
    }
    // Both are made the first time scanning or dwell asks for them: hidden, they would cost the start
    // all the same.
    Loader {
        id: onScreenKeyboard
        active: false
        sourceComponent: OnScreenKeyboard {}
    }
    Loader {
        id: sliderAdjuster
        active: false
        sourceComponent: SliderAdjuster {}
    }
    // Tells switch interfaces and screen readers what the scanning highlight is on, inside what is
    // scanned (a page or a dialog), so that it is read with it.
    Item {
        objectName: "scan-highlight-label"
        parent: accessController.scanned ?? root
        visible: accessController.scanning
        width: 1
        height: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: accessController.highlightLabel
        Accessible.description: Look.strings.home.scanHighlight
    }
    ScanHighlight {
        controller: accessController
        theme: Look.theme
    }
    DwellRing {
        controller: accessController
        theme: Look.theme
    }

    Component {
        id: helpComponent
        HelpDialog {
            property var viewModel
        }
    }
    Component {
        id: reviewComponent
        SentenceReviewDialog {
            property CommunicationViewModel viewModel
        }
    }
    Component {
        id: orderComponent
        MessageOrderDialog {}
    }
}
