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
Item {
    id: root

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
    // The review under way: the revision it waits for and whether it saves instead of speaking.
    property int pendingReview: -1
    property bool reviewWanted: false
    property bool pendingSaveOnly: false
    // The draft of the last review: { composition, options, selected, texts }, or null.
    property var reviewDraft: null
    property bool suspended: false

    readonly property alias composer: composer
    readonly property alias board: board

    signal pageRequested(Component page)
    signal profilesRequested

    // ---- Opening dialogs ----------------------------------------------------------------------
    function openDialog(component: Component, properties: var): var {
        root.viewModel.cancelPendingReview();
        return root.showDialog(component, properties);
    }
    // Opens a dialog without touching the review (the review's own dialogs).
    function showDialog(component: Component, properties: var): var {
        const dialog = root.destinations.ready(component).createObject(root, Object.assign({ viewModel: root.viewModel },
                                                                                           properties));
        if (!dialog)
            return null;
        root.openDialogs += 1;
        // The screen may go first (the session ends with a dialog open).
        dialog.aboutToHide.connect(root, () => {
            if (root)
                root.openDialogs -= 1;
        });
        // Gone once closed; the shade of a modal dialog goes with its last frame.
        dialog.closed.connect(root, () => Qt.callLater(() => {
            if (root && dialog)
                dialog.destroy(500);
        }));
        dialog.open();
        return dialog;
    }
    function openPending(component: Component, name: string, properties: var): var {
        return root.openDialog(component, Object.assign(component === root.destinations.pending
                                                        ? { name: name } : {}, properties));
    }
    function openCatalogue(): void {
        const catalog = root.session ? root.session.catalog : null;
        const dialog = root.openPending(root.destinations.catalogue, Look.strings.library, { catalog: catalog });
        if (dialog && catalog)
            root.insertChosenFrom(dialog, catalog);
    }
    // A card the dialog returns goes into the message once it has closed, unless a review started or
    // another dialog opened meanwhile.
    function insertChosenFrom(dialog: var, catalog: var): void {
        const revision = root.viewModel.reviewRevision;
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
            dialog.closed.connect(() => board.groupsZone.focusBoardsCell());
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
        root.viewModel.requestLoadAvailableVoices();
        root.openPending(root.destinations.voice, Look.strings.chooseVoice, { platformName: HostPlatform.name });
    }
    function openHelp(): void {
        root.openDialog(helpComponent, {});
    }
    function openPage(component: Component): void {
        root.viewModel.cancelPendingReview();
        root.pageRequested(root.destinations.ready(component));
    }

    // ---- Inserting --------------------------------------------------------------------------------
    function insertSymbol(symbolId: string): void {
        composer.commitDraft();
        root.viewModel.addSymbol(symbolId);
    }
    function insertRecommendation(symbolId: string): void {
        composer.commitDraft();
        root.viewModel.acceptRecommendation(symbolId);
    }

    // ---- Review and speak -------------------------------------------------------------------------
    function reviewAndSpeak(saveOnly: bool): void {
        root.viewModel.cancelPendingReview();
        root.pendingSaveOnly = saveOnly;
        root.pendingReview = -1;
        root.reviewWanted = true;
        // The options may arrive before the call returns.
        const revision = root.viewModel.requestReview();
        if (root.reviewWanted)
            root.pendingReview = revision;
    }
    function sameOptions(a: var, b: var): bool {
        return a.length === b.length && a.every((text, i) => text === b[i]);
    }
    function openReview(revision: int, realized: var): void {
        const composition = root.viewModel.compositionRevision;
        const literal = root.viewModel.literalText.trim();
        const options = realized.length > 0 ? realized : (literal !== "" ? [literal] : []);
        if (options.length === 0)
            return;
        const offered = realized.length > 0 && root.viewModel.offersLiteralText(realized) ? literal : "";
        const stored = root.reviewDraft;
        const draft = stored && stored.composition === composition && root.sameOptions(stored.options, options)
            ? { selected: stored.selected, texts: stored.texts } : null;
        const saveOnly = root.pendingSaveOnly;
        const dialog = root.showDialog(reviewComponent, {
            options: options,
            reviewRevision: revision,
            saveOnly: saveOnly,
            canSave: root.viewModel.hasLibraryStore,
            literal: offered,
            canReorder: root.viewModel.messageLength > 1,
            draft: draft
        });
        if (!dialog)
            return;
        dialog.draftReported.connect((selected, texts) => {
            if (root.viewModel.isReviewCurrent(revision) && root.viewModel.compositionRevision === composition)
                root.reviewDraft = { composition: composition, options: options, selected: selected, texts: texts };
        });
        dialog.confirmed.connect((text, save) => Qt.callLater(() => {
            if (!root.mayAct(revision))
                return;
            if (save)
                root.viewModel.requestSaveReviewedPhrase(text);
            else
                root.viewModel.requestSpeak(text, true);
        }));
        dialog.reorderRequested.connect(() => {
            const order = root.showDialog(orderComponent, { review: true });
            order.orderChosen.connect(ids => {
                if (!dialog.visible || !root.viewModel.isReviewCurrent(revision))
                    return;
                dialog.close();
                Qt.callLater(() => {
                    if (!root.mayAct(revision))
                        return;
                    const before = root.viewModel.compositionRevision;
                    root.viewModel.applyReviewOrder(ids);
                    if (root.viewModel.compositionRevision !== before)
                        root.reviewAndSpeak(saveOnly);
                });
            });
        });
    }
    // A decision of a closed review acts only while it still belongs to what the screen shows.
    function mayAct(revision: int): bool {
        return root.shown && root.openDialogs === 0 && root.viewModel.isReviewCurrent(revision);
    }

    Connections {
        target: root.viewModel
        function onReviewFinished(revision: int, options: var): void {
            if (!root.reviewWanted || (root.pendingReview >= 0 && revision !== root.pendingReview))
                return;
            root.reviewWanted = false;
            if (!root.shown || root.openDialogs > 0 || !root.viewModel.isReviewCurrent(revision))
                return;
            root.openReview(revision, options);
        }
        function onPhraseSaved(saved: bool): void {
            notice.show(saved ? Look.strings.home.phraseSaved : Look.strings.home.phraseSaveFailed);
        }
        function onMessageChanged(): void {
            if (root.reviewDraft && root.reviewDraft.composition !== root.viewModel.compositionRevision)
                root.reviewDraft = null;
        }
        function onLoadStateChanged(): void {
            root.announceBoard();
        }
    }

    // ---- The application's visibility --------------------------------------------------------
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
                root.reviewDraft = null;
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
    onViewModelChanged: root.reviewDraft = null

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
                            + (banner.visible ? banner.implicitHeight + 12 : 0) + content.minimumWork + 24

            ProgressBar {
                id: deletion
                objectName: "private-data-deletion-progress"
                Layout.fillWidth: true
                visible: root.viewModel.deletingPrivateData
                indeterminate: true
                Accessible.name: Look.strings.home.erasingData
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
                                                                   { access: root.access })
                        onModelsRequested: root.openPage(root.destinations.models)
                        onPrivacyRequested: root.openPage(root.destinations.privacy)
                        onHelpRequested: root.openHelp()
                    }
                    onPlayRequested: root.reviewAndSpeak(false)
                    onOrderRequested: root.openDialog(orderComponent, { review: false })
                }
                SymbolBoard {
                    id: board
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    viewModel: root.viewModel
                    onSymbolChosen: symbolId => root.insertSymbol(symbolId)
                    onRecommendationChosen: symbolId => root.insertRecommendation(symbolId)
                    onCatalogueRequested: root.openCatalogue()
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

    AccessController {
        id: accessController
        objectName: "access-controller"
        root: root
        clock: root.accessClock
        method: root.access ? root.access.method : AccessController.Touch
        stepScanning: root.access ? root.access.stepScanning : false
        intervalMilliseconds: root.access ? root.access.intervalMilliseconds : 1500
        loops: root.access ? root.access.loops : 3
        firstSwitchKey: root.access ? root.access.firstSwitchKey : Qt.Key_Space
        secondSwitchKey: root.access ? root.access.secondSwitchKey : Qt.Key_Return
        mouseSwitches: root.access ? root.access.mouseSwitches : false
        auditoryScanning: root.access ? root.access.auditoryScanning : false
        dwellMilliseconds: root.access ? root.access.dwellMilliseconds : 1000
        acceptanceMilliseconds: root.access ? root.access.acceptanceMilliseconds : 0
        backLabel: Look.strings.scanBack
        onSpeakLabel: label => root.access.announce(label)
        // A text field chosen by scanning or dwell is typed into with the keyboard of buttons.
        onTextEntryRequested: field => onScreenKeyboard.openFor(field)
        // A slider chosen so is moved a step at a time beside it.
        onAdjustRequested: slider => sliderAdjuster.openFor(slider)
    }
    OnScreenKeyboard {
        id: onScreenKeyboard
    }
    SliderAdjuster {
        id: sliderAdjuster
    }
    // Tells switch interfaces and screen readers what the scanning highlight is on.
    Item {
        objectName: "scan-highlight-label"
        visible: accessController.scanning
        width: 1
        height: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: accessController.highlightLabel
        Accessible.description: Look.strings.home.scanHighlight
    }
    ScanHighlight {
        parent: Overlay.overlay
        controller: accessController
        theme: Look.theme
    }
    DwellRing {
        parent: Overlay.overlay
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
            property int reviewRevision: -1
            current: viewModel ? (viewModel.reviewRevision, viewModel.active,
                                  viewModel.isReviewCurrent(reviewRevision)) : false
        }
    }
    Component {
        id: orderComponent
        MessageOrderDialog {}
    }
}
