// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/async/serial_queue.h"
#include "app/core/localization/communication_strings.h"
#include "app/data/models/card_picture_outcome.h"
#include "app/data/services/encrypted_profile_data_store.h"
#include "app/domain/models/aac_symbol.h"
#include "app/domain/models/communication_sequence.h"
#include "app/domain/models/personal_boards.h"
#include "app/domain/models/private_data_deletion.h"
#include "app/domain/models/profile_library.h"
#include "app/domain/models/recommendation.h"
#include "app/domain/models/saved_pictogram.h"
#include "app/domain/models/speech_playback_event.h"
#include "app/domain/models/speech_status.h"
#include "app/domain/models/speech_voice.h"
#include "app/domain/models/user_profile.h"
#include "app/domain/repositories/personal_vocabulary_repository.h"
#include "app/domain/repositories/prediction_feedback_repository.h"
#include "app/domain/repositories/profile_repository.h"
#include "app/domain/repositories/speech_repository.h"
#include "app/domain/use_cases/data_mutation_barrier.h"
#include "app/domain/use_cases/delete_private_data.h"
#include "app/domain/use_cases/get_recommendations.h"
#include "app/domain/use_cases/sentence_realizer.h"
#include "app/ui/features/communication/view_models/composed_message.h"
#include "app/ui/features/communication/view_models/edit_lock.h"
#include "app/ui/features/communication/view_models/group_list_model.h"
#include "app/ui/features/communication/view_models/message_element_list_model.h"
#include "app/ui/features/communication/view_models/message_playback.h"
#include "app/ui/features/communication/view_models/message_review.h"
#include "app/ui/features/communication/view_models/message_suggestions.h"
#include "app/ui/features/communication/view_models/private_data_erasure.h"
#include "app/ui/features/communication/view_models/profile_preferences.h"
#include "app/ui/features/communication/view_models/refresh_timer.h"
#include "app/ui/features/communication/view_models/symbol_list_model.h"
#include "app/ui/features/communication/view_models/symbol_vocabulary.h"
#include "app/ui/features/communication/view_models/voice_settings.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/ui/features/activity/view_models/activity_recorder.h"
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace parlima {

/**
 * @brief The one state holder of a profile's main screen, and the one type the screens see.
 *
 * It holds the message being composed with its undo and redo history, its realisation for review and
 * speaking it; the profile's cards, groups, personal pictograms, favourites and boards; the next-card
 * suggestions; loading, the screen's lifecycle, the profile's preferences and voice; and the in-memory
 * side of erasing private data. One exists per profile session.
 *
 * The view model is active while it is not disposed, its screen is open, no private-data deletion runs
 * and the profile is not being left. Nearly every operation does nothing (or fails, where said) while
 * it is inactive, and every asynchronous step checks again before it applies its result: counters that
 * only grow (context token, `reviewRevision`, speech token, screen token, load generation, voice
 * session) turn late results into no-ops. Every write of profile data goes through the session's data
 * mutation barrier.
 *
 * ## QML face
 * State is read from properties; each group of properties that changes together has its own NOTIFY
 * signal (listed with the properties). Lists are list models with named roles, whose object stays the
 * same for the view model's life (CONSTANT). Verbs are Q_INVOKABLE; they never throw: a failure
 * becomes state (`errorMessage`, `vocabularyError`, `voiceError`) or a result signal. Cards are named
 * by `symbolId`, message elements by `elementId`. Asynchronous verbs are named `request…`; each starts
 * the operation of the C++ coroutine without the prefix and reports its outcome (when it has one) by
 * the signal given with it. C++ callers (the profile session, dialog view models, tests) use the
 * coroutines themselves, which do throw where said.
 *
 * Parts: the message with its undo and redo (`message`, a ComposedMessage), realising and speaking
 * it (`playback`, a MessagePlayback), its review (`review`, a MessageReview), the profile's preferences
 * (`preferences`, a ProfilePreferences), the voice dialog's state (`voices`, a VoiceSettings), the
 * erasure of private data (`erasure`, a PrivateDataErasure) and the next-card suggestions
 * (`suggestions`, a MessageSuggestions) are objects of their own, made and tied to the view model in
 * its constructor, the one place where parts are put together; their dialogs and zones bind to them.
 * Each reaches the view model through a small interface of its own. The view model keeps the names its
 * C++ callers use and hands them on. The rest — the vocabulary and boards, loading and the lifecycle
 * — is kept in its own source unit of the view model.
 */
class MessageSounds;

class CommunicationViewModel : public QObject,
                               public std::enable_shared_from_this<CommunicationViewModel>,
                               public ComposingSession,
                               public PlayingSession,
                               public ReviewedMessage,
                               public PreferredProfile,
                               public VoicedProfile,
                               public ErasableSession,
                               public SuggestedContext
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The profile session makes the communication view model.")

    /** The message being composed, with its undo and redo. */
    Q_PROPERTY(parlima::ComposedMessage *message READ composedMessage CONSTANT FINAL)

    /** Realising the message for review and speaking it: the status, pause, resume and stop. */
    Q_PROPERTY(parlima::MessagePlayback *playback READ messagePlayback CONSTANT FINAL)
    /** The review of the message before it is spoken or saved. */
    Q_PROPERTY(parlima::MessageReview *review READ review CONSTANT FINAL)

    // The banner — NOTIFY errorMessageChanged.
    /** The sentence of the screen's banner; empty when none. */
    Q_PROPERTY(QString errorMessage READ errorMessageOrEmpty NOTIFY errorMessageChanged FINAL)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorMessageChanged FINAL)

    // Cards and groups — NOTIFY vocabularyChanged (the models notify their own rows).
    /** The board's groups: the categories without "Inicio" (roles name, hasSymbol, symbolId, label,
     * emoji, imageSource, selected). */
    Q_PROPERTY(parlima::GroupListModel *groups READ groups CONSTANT FINAL)
    /** "Inicio" followed by every group. */
    Q_PROPERTY(QStringList categories READ categories NOTIFY vocabularyChanged FINAL)
    /** The quick-access row (roles of SymbolListModel). */
    Q_PROPERTY(parlima::SymbolListModel *quickAccess READ quickAccess CONSTANT FINAL)
    /** The cards of the selected category; empty while "Inicio" is selected. */
    Q_PROPERTY(parlima::SymbolListModel *selectedCategorySymbols READ selectedCategorySymbols CONSTANT FINAL)
    /** The cards of the personal vocabulary, in board order. */
    Q_PROPERTY(parlima::SymbolListModel *personalSymbols READ personalSymbolsModel CONSTANT FINAL)
    Q_PROPERTY(int symbolCount READ symbolCount NOTIFY vocabularyChanged FINAL)
    /** "Inicio" or a group name — NOTIFY selectedCategoryChanged. */
    Q_PROPERTY(QString selectedCategory READ selectedCategory NOTIFY selectedCategoryChanged FINAL)
    /** A personal-pictogram change is running — NOTIFY vocabularyStateChanged. */
    Q_PROPERTY(bool vocabularyBusy READ vocabularyBusy NOTIFY vocabularyStateChanged FINAL)
    /** The last personal-pictogram change failed with this sentence; empty when none. */
    Q_PROPERTY(QString vocabularyError READ vocabularyErrorOrEmpty NOTIFY vocabularyStateChanged FINAL)

    // Search — NOTIFY searchChanged.
    /** The query last given to search(). */
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY searchChanged FINAL)
    /** Up to eight cards matching `searchQuery`; empty while a deletion runs. */
    Q_PROPERTY(parlima::SymbolListModel *searchResults READ searchResults CONSTANT FINAL)

    /** The next-card suggestions: the phrase area's list and the board's page (their models notify). */
    Q_PROPERTY(parlima::MessageSuggestions *suggestions READ suggestions CONSTANT FINAL)

    // Editing and storage.
    /** Structural edits are refused (starts true) — NOTIFY editingLockedChanged. */
    Q_PROPERTY(bool editingLocked READ editingLocked NOTIFY editingLockedChanged FINAL)
    /** The lock itself: its PIN, unlocking and its refusals. */
    Q_PROPERTY(parlima::EditLock *editLock READ editLock CONSTANT FINAL)
    /** The session keeps saved items (favourites, phrases, history): "Guardados" is offered. */
    Q_PROPERTY(bool hasLibraryStore READ hasLibraryStore CONSTANT FINAL)
    /** The session keeps personal boards: "Tableros" is offered. */
    Q_PROPERTY(bool hasBoardsStore READ hasBoardsStore CONSTANT FINAL)

    // Loading and the lifecycle — NOTIFY loadStateChanged.
    /** The first load runs: the screen shows only a progress indicator. */
    Q_PROPERTY(bool loading READ loading NOTIFY loadStateChanged FINAL)
    /** The last load failed with nothing usable: the screen shows its retry view. */
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadStateChanged FINAL)
    /** The stored preferences could not be read: the banner offers "Reintentar preferencias". */
    Q_PROPERTY(bool preferencesUnreadable READ preferencesUnreadable NOTIFY loadStateChanged FINAL)
    Q_PROPERTY(bool active READ isActive NOTIFY loadStateChanged FINAL)

    /** The profile's preferences as the screens read them, and the accessibility dialog's saves. */
    Q_PROPERTY(parlima::ProfilePreferences *preferences READ preferences CONSTANT FINAL)

    /** The voice-settings dialog's voices, sample and saves. */
    Q_PROPERTY(parlima::VoiceSettings *voices READ voices CONSTANT FINAL)

    // Private data.
    /** The erasure of private data: the areas offered, whether it runs and its last result. */
    Q_PROPERTY(parlima::PrivateDataErasure *erasure READ erasure CONSTANT FINAL)
    /** A private-data deletion runs: the screen's controls wait — NOTIFY deletionChanged. */
    Q_PROPERTY(bool deletingPrivateData READ deletingPrivateData NOTIFY deletionChanged FINAL)
    /** The activity record's switch and what the message being composed gathers for it. */
    Q_PROPERTY(parlima::ActivityRecorder *activity READ activity CONSTANT FINAL)

public:
    /** @brief Where the spoken message stands (PlaybackStatus, named for QML). */
    /** The playback status, named for QML (MessagePlayback.Status). */
    using Playback = MessagePlayback::Status;

    /** @brief A group of private data (PrivateDataArea, named for QML). */
    enum class Area {
        Preferences = static_cast<int>(PrivateDataArea::preferences),
        Vocabulary = static_cast<int>(PrivateDataArea::vocabulary),
        Learning = static_cast<int>(PrivateDataArea::learning),
        Llm = static_cast<int>(PrivateDataArea::llm),
        Message = static_cast<int>(PrivateDataArea::message),
        Boards = static_cast<int>(PrivateDataArea::boards),
        Saved = static_cast<int>(PrivateDataArea::saved),
        History = static_cast<int>(PrivateDataArea::history),
        Activity = static_cast<int>(PrivateDataArea::activity),
    };
    Q_ENUM(Area)

    /** Undo entries kept; the oldest is dropped first. */
    static constexpr qsizetype maxUndoEntries = ComposedMessage::maxUndoEntries;
    /** Code points of a reviewed sentence kept as its saved phrase's label. */
    static constexpr qsizetype savedPhraseLabelLength = 40;
    /** Favourites a library may hold. */
    static constexpr qsizetype maxFavorites = 100;
    /** Lookups the reference cache keeps; the oldest goes first. */
    static constexpr qsizetype referenceCacheSize = 600;
    /** Delay between the last change and the suggestion refresh. */
    static constexpr std::chrono::milliseconds refreshDelay = MessageSuggestions::refreshDelay;

    using LibraryStore = EncryptedProfileDataStore<ProfileLibrary>;
    using BoardsStore = EncryptedProfileDataStore<PersonalBoards>;
    /** A change of the saved-items library: the library as stored, to the library to store. */
    using LibraryChange = std::function<ProfileLibrary(const ProfileLibrary &library)>;
    /** A change of the personal boards: the boards as stored, to the boards to store. */
    using BoardsChange = std::function<PersonalBoards(const PersonalBoards &boards)>;
    using ProfileChange = VoicedProfile::ProfileChange;
    /** Looks a pictogram up by id in the catalog. */
    using CatalogLookup = std::function<QCoro::Task<std::optional<AacSymbol>>(QString symbolId)>;
    /** Lets the user choose a file's bytes; none when cancelled. */
    using FilePicker = std::function<QCoro::Task<std::optional<QByteArray>>()>;
    /** A board exchange file chosen in the file dialog: its name and bytes. */
    struct BoardFileChoice
    {
        QString name;
        QByteArray contents;
    };
    using BoardFileOpener = std::function<QCoro::Task<std::optional<BoardFileChoice>>()>;
    /** Saves a board file through the file dialog, offered under a name; false when cancelled. */
    using BoardFileSaver = std::function<QCoro::Task<bool>(QString name, QByteArray contents)>;
    /** What the host's picture conversion makes of each picture file, in turn. */
    using PictureConversion = std::function<QCoro::Task<QList<CardPictureOutcome>>(QList<QByteArray> files)>;
    /** The catalog picture of a pictogram ("arasaac:N") as stored with the application, or none. */
    using CatalogPicture = std::function<QCoro::Task<std::optional<QByteArray>>(QString symbolId)>;
    /** Plays a card's own recording; completes when it has been played or stopped. */
    using CardAudioPlayer = std::function<QCoro::Task<>(QByteArray bytes)>;
    /** Stops the card sound. */
    using CardAudioStopper = std::function<QCoro::Task<>()>;
    /** Records a card sound from the microphone, telling its loudness (0 to 1); none when nothing was
     * recorded. */
    using CardAudioRecorder =
        std::function<QCoro::Task<std::optional<QByteArray>>(std::function<void(double)>)>;
    /** Forgets the language-model settings held in memory after they were erased. */
    using LlmInvalidation = std::function<void()>;
    /** Any read of profile data that must see a quiet store (export). */
    template <typename T>
    using ProfileRead = std::function<QCoro::Task<T>()>;

    /** @brief What the view model works with, given at construction and held for its lifetime. */
    struct Dependencies
    {
        /** The profile's saved-items library; none when the session runs without storage. */
        std::shared_ptr<LibraryStore> libraryStore{};
        /** The profile's personal boards; none when the session runs without storage. */
        std::shared_ptr<BoardsStore> boardsStore{};
        /** Next-card suggestions. */
        std::shared_ptr<GetRecommendations> recommendations{};
        /** Learns which card followed which. */
        std::shared_ptr<PredictionFeedbackRepository> selections{};
        /** Turns the message into candidate sentences. */
        std::shared_ptr<SentenceRealizer> realizer{};
        /** Every card of the profile and its personal pictograms. */
        std::shared_ptr<PersonalVocabularyRepository> personalSymbols{};
        /** The profile's preferences. */
        std::shared_ptr<ProfileRepository> preferences{};
        /** Erases private data; its barrier is the one every write of the view model goes through. */
        std::shared_ptr<DeletePrivateData> deletePrivateData{};
        /** The session's barrier (the one deletePrivateData holds). */
        std::shared_ptr<DataMutationBarrier> barrier{};
        /** The device's speech; the voice, dictation and the system's voice settings. */
        std::shared_ptr<SpeechRepository> speech{};
        /** The catalog by id, for stored references to pictograms. */
        CatalogLookup findCatalogSymbol{};
        /** The documents channel: pictures and sounds of personal cards; none without it. */
        FilePicker pickImage{};
        FilePicker pickAudio{};
        CardAudioPlayer playCardAudio{};
        CardAudioStopper stopCardAudio{};
        CardAudioRecorder recordCardAudio{};
        CardAudioStopper stopRecording{};
        /** Board exchange files (.obf, .obz) through the documents channel. */
        BoardFileOpener openBoardFile{};
        BoardFileSaver saveBoardFile{};
        PictureConversion convertPictures{};
        CatalogPicture catalogPicture{};
        /** Called when the language-model settings were erased. */
        LlmInvalidation invalidateLlmSettings{};
        /** The suggestion timer; a real QTimer when none is given. */
        RefreshTimerFactory makeRefreshTimer{};
        /** The profile's activity record; one that records nothing when none is given. */
        std::shared_ptr<ActivityRecorder> activity{};
        /** The caregiver's lock; one without a PIN when none is given. */
        std::shared_ptr<EditLock> editLock{};
    };

    [[nodiscard]] static std::shared_ptr<CommunicationViewModel> create(Dependencies dependencies);
    ~CommunicationViewModel() override;

    CommunicationViewModel(const CommunicationViewModel &) = delete;
    CommunicationViewModel &operator=(const CommunicationViewModel &) = delete;

    /** Not disposed, screen open, no private-data deletion running and the profile not being left. */
    [[nodiscard]] bool isActive() const override;
    std::shared_ptr<void> keepAlive() override;
    [[nodiscard]] bool disposed() const override { return m_disposed; }
    [[nodiscard]] ActivityRecorder *activity() const { return m_dependencies.activity.get(); }
    [[nodiscard]] bool screenOpen() const { return m_screenOpen; }
    [[nodiscard]] bool leavingProfile() const { return m_leavingProfile; }
    [[nodiscard]] const std::shared_ptr<DataMutationBarrier> &barrier() const
    {
        return m_dependencies.barrier;
    }

    // ---- The message and undo ----------------------------------------------------------------------
    // The message is a part of its own; these hand the screens' and the session's calls on.
    [[nodiscard]] ComposedMessage *composedMessage() const { return m_composed; }
    [[nodiscard]] const CommunicationSequence &message() const override { return m_composed->sequence(); }
    [[nodiscard]] MessageElementListModel *messageElements() const { return m_composed->messageElements(); }
    [[nodiscard]] int messageLength() const override { return m_composed->messageLength(); }
    [[nodiscard]] bool messageHasSymbols() const { return m_composed->messageHasSymbols(); }
    [[nodiscard]] QString literalText() const override { return m_composed->literalText(); }
    [[nodiscard]] bool canUndo() const { return m_composed->canUndo(); }
    [[nodiscard]] bool canRedo() const { return m_composed->canRedo(); }
    [[nodiscard]] QList<AacSymbol> messageSymbols() const { return m_composed->messageSymbols(); }
    [[nodiscard]] qint64 compositionRevision() const override { return m_composed->compositionRevision(); }
    [[nodiscard]] qint64 messageErasureVersion() const { return m_composed->messageErasureVersion(); }
    [[nodiscard]] qint64 contextToken() const override { return m_contextToken; }
    [[nodiscard]] qint64 reviewRevision() const override { return m_playback->reviewRevision(); }
    [[nodiscard]] qint64 profileRevision() const override { return m_profileRevision; }

    void addSymbol(const AacSymbol &symbol) { m_composed->addSymbol(symbol); }
    void addSuggestedSymbol(const AacSymbol &symbol) override;
    /** A board card whose own @p sound plays now and is heard in its place when the message is spoken. */
    void addSymbol(const AacSymbol &symbol, const std::optional<QByteArray> &sound)
    {
        m_composed->addSymbol(symbol, sound);
    }
    void addSymbol(const QString &symbolId) { m_composed->addSymbol(symbolId); }
    void addText(const QString &text) { m_composed->addText(text); }
    /** A board card's text, heard as its own @p sound (see addSymbol()). */
    void addText(const QString &text, const std::optional<QByteArray> &sound)
    {
        m_composed->addText(text, sound);
    }
    /** The own sounds of the cards in the message. */
    [[nodiscard]] MessageSounds &messageSounds() const { return *m_messageSounds; }
    void replaceMessageWith(const QString &text) { m_composed->replaceMessageWith(text); }
    void removeElement(const QString &elementId) { m_composed->removeElement(elementId); }
    void removeAt(int index) { m_composed->removeAt(index); }
    void removeLast() { m_composed->removeLast(); }
    void clear() { m_composed->clear(); }
    void reorder(int from, int to) { m_composed->reorder(from, to); }
    void applyReviewOrder(const CommunicationSequence &sequence) { m_composed->applyReviewOrder(sequence); }
    void applyReviewOrder(const QStringList &elementIds) override
    {
        m_composed->applyReviewOrder(elementIds);
    }
    void undo() { m_composed->undo(); }
    void redo() { m_composed->redo(); }

    // ---- Review and speech ----------------------------------------------------------------------
    // The playback is a part of its own; these hand the screens' and the session's calls on.
    [[nodiscard]] MessagePlayback *messagePlayback() const { return m_playback; }
    [[nodiscard]] PlaybackStatus playbackStatus() const { return m_playback->playbackStatus(); }
    [[nodiscard]] Playback playback() const { return m_playback->status(); }
    /** The status is `starting`, `speaking` or `pausing`. */
    [[nodiscard]] bool playbackActive() const { return m_playback->playbackActive(); }
    [[nodiscard]] bool playbackControlsShown() const { return m_playback->playbackControlsShown(); }
    /** Paused, with the host holding the utterance where it stopped (not stopped to say it again). */
    [[nodiscard]] bool playbackHeld() const { return m_playback->playbackHeld(); }
    /** The text of the current or paused utterance, or none. */
    [[nodiscard]] const std::optional<QString> &speakingText() const { return m_playback->speakingText(); }
    [[nodiscard]] QString speakingTextOrEmpty() const { return m_playback->speakingTextOrEmpty(); }
    /** The sentence of the screen's banner, or none. */
    [[nodiscard]] const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString errorMessageOrEmpty() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] bool hasError() const { return m_errorMessage.has_value(); }

    [[nodiscard]] QCoro::Task<std::optional<QStringList>> realizeOptionsForReview() override
    {
        return m_playback->realizeOptionsForReview();
    }
    [[nodiscard]] MessageReview *review() const { return m_review; }
    [[nodiscard]] bool isReviewCurrent(qint64 revision) const override
    {
        return m_playback->isReviewCurrent(revision);
    }
    void cancelPendingReview() override { m_playback->cancelPendingReview(); }
    /**
     * Whether the literal text of the message is worth offering beside @p options: it is not empty and,
     * compared without case, surrounding space, repeated space and one final ".", equals none of them.
     */
    [[nodiscard]] bool offersLiteralText(const QStringList &options) const override;

    [[nodiscard]] QCoro::Task<> speak(QString text, bool recordHistory = true,
                                      std::optional<double> volume = std::nullopt)
    {
        return m_playback->speak(std::move(text), recordHistory, volume);
    }
    [[nodiscard]] QCoro::Task<> stopSpeaking() { return m_playback->stopSpeaking(); }
    [[nodiscard]] QCoro::Task<> pauseSpeaking() { return m_playback->pauseSpeaking(); }
    [[nodiscard]] QCoro::Task<> resumeSpeaking() { return m_playback->resumeSpeaking(); }
    [[nodiscard]] QCoro::Task<> discardPausedSpeech() { return m_playback->discardPausedSpeech(); }
    void requestSpeak(const QString &text, bool recordHistory = true)
    {
        m_playback->requestSpeak(text, recordHistory);
    }
    /** Speaks the reviewed @p text of the message; a message with cards' own sounds is heard part by part. */
    void requestSpeakMessage(const QString &text) override;
    /** Says @p text beside the message (see MessagePlayback::speakAside()). */
    [[nodiscard]] QCoro::Task<> speakAside(QString text, std::optional<double> volume = std::nullopt)
    {
        return m_playback->speakAside(std::move(text), volume);
    }
    /** Says @p text at @p volume (0 to 1) as speakAside() does (a scanning label). */
    void requestSpeakAtVolume(const QString &text, double volume);
    void requestStopSpeaking() { m_playback->requestStopSpeaking(); }
    void requestPauseSpeaking() { m_playback->requestPauseSpeaking(); }
    void requestResumeSpeaking() { m_playback->requestResumeSpeaking(); }
    void requestDiscardPausedSpeech() { m_playback->requestDiscardPausedSpeech(); }
    /** Clears `errorMessage`; an Error status becomes Idle. */
    Q_INVOKABLE void clearError();

    /** Stores the reviewed sentence as a saved phrase of the message's cards; errors reach the caller. */
    [[nodiscard]] QCoro::Task<> saveReviewedPhrase(QString text);
    /** Starts saveReviewedPhrase(); phraseSaved tells whether it was stored. */
    void requestSaveReviewedPhrase(const QString &text) override;
    /** Keeps @p text in the history of spoken sentences when the history is on; a failure is dropped. */
    QCoro::Task<> recordSpoken(QString text) override;
    /** Plays a card's own recording, after stopping the voice. */
    [[nodiscard]] QCoro::Task<> playPersonalAudio(QByteArray bytes);

    // ---- The saved-items library ----------------------------------------------------------------
    /**
     * Applies @p change to the stored library as one barrier write and gives the library as stored.
     * StateError "El perfil no está disponible." while inactive or without a library store.
     */
    [[nodiscard]] QCoro::Task<ProfileLibrary> updateLibrary(LibraryChange change);
    /** The stored library with its history pruned by the current time (written only when that removed
     * something). */
    [[nodiscard]] QCoro::Task<ProfileLibrary> loadLibrary();

    // ---- Cards, groups and personal pictograms --------------------------------------------------
    [[nodiscard]] const SymbolVocabulary &vocabulary() const override { return m_vocabulary; }
    [[nodiscard]] const QList<AacSymbol> &symbols() const { return m_vocabulary.symbols(); }
    [[nodiscard]] int symbolCount() const { return static_cast<int>(m_vocabulary.symbols().size()); }
    [[nodiscard]] QStringList categories() const { return m_vocabulary.categories(); }
    [[nodiscard]] GroupListModel *groups() const { return m_groups; }
    [[nodiscard]] SymbolListModel *quickAccess() const { return m_quickAccess; }
    [[nodiscard]] SymbolListModel *selectedCategorySymbols() const { return m_selectedCategorySymbols; }
    [[nodiscard]] SymbolListModel *personalSymbolsModel() const { return m_personalSymbols; }
    [[nodiscard]] SymbolListModel *searchResults() const { return m_searchResults; }
    [[nodiscard]] const QString &selectedCategory() const override { return m_selectedCategory; }
    /** Selects a group or "Inicio"; a new selection asks for suggestions for it. */
    Q_INVOKABLE void selectCategory(const QString &name);
    [[nodiscard]] QList<AacSymbol> symbolsForCategory(const QString &name) const;
    [[nodiscard]] QList<AacSymbol> quickAccessSymbols() const;
    /** The cards of the personal vocabulary, in board order. */
    [[nodiscard]] QList<AacSymbol> personalSymbols() const;
    [[nodiscard]] QList<AacSymbol> searchSymbols(const QString &query) const;
    [[nodiscard]] const QString &searchQuery() const { return m_searchQuery; }
    /** Shows searchSymbols(@p query) in `searchResults`. */
    Q_INVOKABLE void search(const QString &query);

    /**
     * The card with @p symbolId: from the profile's cards, else from the catalog. Lookups are cached
     * (at most 600, the oldest dropped first); a failed lookup is forgotten so that a later call retries.
     */
    [[nodiscard]] QCoro::Task<std::optional<AacSymbol>> findPersonalReference(QString symbolId);
    /** A card already known by id: the profile's, or a finished lookup of the reference cache. */
    [[nodiscard]] std::optional<AacSymbol> knownSymbol(const QString &symbolId) const override;

    [[nodiscard]] const QList<SavedPictogram> &savedPictograms() const { return m_savedPictograms; }
    /** The saved settings of a catalog pictogram, or none. */
    [[nodiscard]] std::optional<SavedPictogram> savedSettingsFor(const QString &catalogId) const;
    /** Whether @p symbolId is a pictogram of the personal vocabulary. */
    Q_INVOKABLE bool isPersonal(const QString &symbolId) const;
    /**
     * Saves or updates the personal settings of a catalog pictogram; the trimmed category becomes the
     * selected one. False (with `vocabularyError`) when it failed, false while another change runs or
     * the view model is inactive.
     */
    [[nodiscard]] QCoro::Task<bool> savePictogram(AacSymbol symbol, QString category, QString label,
                                                  QString partOfSpeech,
                                                  std::optional<qint64> position = std::nullopt);
    [[nodiscard]] QCoro::Task<bool> removePictogram(QString symbolId);
    /** Moves a saved pictogram by @p delta places, clamped to the list. */
    [[nodiscard]] QCoro::Task<bool> movePictogram(QString catalogId, qint64 delta);
    /** Verbs for QML; vocabularyChangeFinished reports each result. @p symbolId must be a known card. */
    Q_INVOKABLE void requestSavePictogram(const QString &symbolId, const QString &category,
                                          const QString &label, const QString &partOfSpeech,
                                          int position = -1);
    Q_INVOKABLE void requestRemovePictogram(const QString &symbolId);
    Q_INVOKABLE void requestMovePictogram(const QString &catalogId, int delta);
    /** Forgets the vocabulary error, without a notification. */
    Q_INVOKABLE void clearVocabularyError();
    [[nodiscard]] bool vocabularyBusy() const { return m_vocabularyBusy; }
    [[nodiscard]] QString vocabularyErrorOrEmpty() const { return m_vocabularyError.value_or(QString()); }

    // ---- Favourites, boards and the profile's data ----------------------------------------------
    /** Whether the library last read or stored lists @p symbolId among its favourites. */
    Q_INVOKABLE bool isFavorite(const QString &symbolId) const;
    /** Adds or removes a favourite; StateError "Se alcanzó el máximo de favoritos." past 100. */
    [[nodiscard]] QCoro::Task<ProfileLibrary> setFavorite(AacSymbol symbol, bool favorite);
    /** Starts setFavorite() for a known card; favoriteChangeFinished reports it. */
    Q_INVOKABLE void requestSetFavorite(const QString &symbolId, bool favorite);
    /** The stored personal boards. */
    [[nodiscard]] QCoro::Task<PersonalBoards> loadBoards();
    /**
     * Applies @p change to the stored boards as one barrier write; StateError "La edición está
     * bloqueada." while inactive or locked.
     */
    [[nodiscard]] QCoro::Task<PersonalBoards> updateBoards(BoardsChange change);
    /** Runs @p read alone on a quiet store; StateError "El perfil no está disponible." while inactive. */
    template <typename T>
    [[nodiscard]] QCoro::Task<T> readProfileData(ProfileRead<T> read);
    [[nodiscard]] bool editingLocked() const { return m_editLock->locked(); }
    [[nodiscard]] EditLock *editLock() const { return m_editLock.get(); }
    [[nodiscard]] const std::shared_ptr<EditLock> &sharedEditLock() const { return m_editLock; }
    /** Locks, or unlocks when no PIN is set (the screen asks for the confirmation or the PIN first). */
    Q_INVOKABLE void toggleEditLock();
    [[nodiscard]] bool hasLibraryStore() const override { return m_dependencies.libraryStore != nullptr; }
    [[nodiscard]] bool hasBoardsStore() const { return m_dependencies.boardsStore != nullptr; }
    /** The documents channel's pickers and card-sound stopper, for the card editor and boards dialogs. */
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> pickImage();
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> pickAudio();
    [[nodiscard]] QCoro::Task<> stopCardAudio();
    /** The documents channel's recorder, for the card editor; none without it. */
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> recordCardAudio(std::function<void(double)> onLevel);
    [[nodiscard]] QCoro::Task<> stopRecording();
    /** The board file the user chose; none when cancelled or without a documents channel. */
    [[nodiscard]] QCoro::Task<std::optional<BoardFileChoice>> openBoardFile();
    /** Saves a board file; false when cancelled or without a documents channel. */
    [[nodiscard]] QCoro::Task<bool> saveBoardFile(QString name, QByteArray contents);
    /** Card pictures made of picture files by the host, one outcome each; all refused without it. */
    [[nodiscard]] QCoro::Task<QList<CardPictureOutcome>> convertPictures(QList<QByteArray> files);
    /** The catalog's picture of @p symbolId; none without one (or without the catalog's files). */
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> catalogPicture(QString symbolId);

    // ---- Suggestions ----------------------------------------------------------------------------
    // The suggestions are a part of their own; these hand the screens' and the session's calls on.
    [[nodiscard]] MessageSuggestions *suggestions() const { return m_suggestions; }
    [[nodiscard]] QList<Recommendation> recommendations() const { return m_suggestions->recommendations(); }
    [[nodiscard]] QList<Recommendation> boardRecommendations() const
    {
        return m_suggestions->boardRecommendations();
    }
    void acceptRecommendation(const Recommendation &recommendation)
    {
        m_suggestions->acceptRecommendation(recommendation);
    }
    Q_INVOKABLE void acceptRecommendation(const QString &symbolId)
    {
        m_suggestions->acceptRecommendation(symbolId);
    }
    void scheduleRecommendations(bool immediate = false)
    {
        m_suggestions->scheduleRecommendations(immediate);
    }
    [[nodiscard]] QCoro::Task<> refreshRecommendations() { return m_suggestions->refreshRecommendations(); }

    // ---- Loading, the screen's lifecycle and leaving the profile ---------------------------------
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool loadFailed() const { return m_loadFailed; }
    [[nodiscard]] bool preferencesUnreadable() const { return m_preferencesUnreadable; }
    /** Loads or reloads the profile's cards, preferences and personal pictograms. */
    [[nodiscard]] QCoro::Task<> initialize(bool showLoading = true);
    Q_INVOKABLE void requestInitialize(bool showLoading = true);
    /** The main screen appeared: a closed screen opens and reloads. */
    Q_INVOKABLE void openScreen();
    /** The main screen went away: every pending result is dropped, speech and voice settings end. */
    Q_INVOKABLE void closeScreen();
    /** The application was hidden, paused or detached. */
    Q_INVOKABLE void suspendScreen();
    /** The application came back: the screen reopens and reloads (in the background when it had data). */
    Q_INVOKABLE void resumeScreen();
    /** Ends the view model's life: every pending result is dropped and no operation changes it again. */
    void dispose();
    /**
     * Quiets the view model and runs @p action alone on the barrier after stopping speech, listening and
     * the card sound. StateError "El perfil está ocupado." while inactive or during an exclusive
     * operation. On failure the screen comes back and the error reaches the caller.
     */
    [[nodiscard]] QCoro::Task<> leaveProfile(std::function<QCoro::Task<>()> action);

    // ---- Preferences ----------------------------------------------------------------------------
    [[nodiscard]] const UserProfile &profile() const override { return m_profile; }
    // The preferences are a part of their own; these hand the screens' and the session's calls on.
    [[nodiscard]] ProfilePreferences *preferences() const { return m_preferences; }
    [[nodiscard]] double textScale() const { return m_preferences->textScale(); }
    [[nodiscard]] bool highContrast() const { return m_preferences->highContrast(); }
    [[nodiscard]] bool reduceMotion() const { return m_preferences->reduceMotion(); }
    [[nodiscard]] int holdMilliseconds() const { return m_preferences->holdMilliseconds(); }
    [[nodiscard]] double voiceRate() const { return m_preferences->voiceRate(); }
    [[nodiscard]] double voicePitch() const { return m_preferences->voicePitch(); }
    [[nodiscard]] bool masculineVoiceTone() const { return m_preferences->masculineVoiceTone(); }
    [[nodiscard]] QString voiceNameOrEmpty() const { return m_preferences->voiceNameOrEmpty(); }
    [[nodiscard]] bool recommendationsDisabled() const override
    {
        return m_suggestions->recommendationsDisabled();
    }
    [[nodiscard]] bool reviewBeforeSpeaking() const { return m_preferences->reviewBeforeSpeaking(); }
    [[nodiscard]] bool speakEachCard() const { return m_preferences->speakEachCard(); }
    /**
     * Applies @p change to the stored preferences after every earlier save, as one barrier write; true
     * when stored and still current. With @p voiceSession, a save of the voice dialog of that session.
     */
    [[nodiscard]] QCoro::Task<bool> saveProfile(ProfileChange change,
                                                std::optional<qint64> voiceSession = std::nullopt) override;
    [[nodiscard]] QCoro::Task<bool> saveAccessibility(AccessibilityPreferences preferences)
    {
        return m_preferences->saveAccessibility(std::move(preferences));
    }
    /** Stores the accessibility and speaking preferences together, as one save. */
    [[nodiscard]] QCoro::Task<bool> saveSettings(AccessibilityPreferences accessibility,
                                                 SpeakingPreferences speaking)
    {
        return m_preferences->saveSettings(std::move(accessibility), std::move(speaking));
    }
    void requestSaveAccessibility(double textScale, bool highContrast, bool reduceMotion,
                                  int holdMilliseconds)
    {
        m_preferences->requestSaveAccessibility(textScale, highContrast, reduceMotion, holdMilliseconds);
    }
    void requestSaveSettings(double textScale, bool highContrast, bool reduceMotion, int holdMilliseconds,
                             bool reviewBeforeSpeaking, bool speakEachCard)
    {
        m_preferences->requestSaveSettings(textScale, highContrast, reduceMotion, holdMilliseconds,
                                           reviewBeforeSpeaking, speakEachCard);
    }

    // ---- Voices ---------------------------------------------------------------------------------
    [[nodiscard]] VoiceSettings *voices() const { return m_voiceSettings; }

    // ---- Private data ---------------------------------------------------------------------------
    [[nodiscard]] PrivateDataErasure *erasure() const { return m_erasure; }
    [[nodiscard]] bool deletingPrivateData() const override { return m_erasure->deletingPrivateData(); }
    /** The areas this session can erase: those of the deletion use case, plus the message. */
    [[nodiscard]] QList<PrivateDataArea> deletableAreas() const { return m_erasure->deletableAreas(); }
    /** Erases @p areas with the speech stopped and reads them back (see PrivateDataErasure). */
    [[nodiscard]] QCoro::Task<bool> deletePrivateData(QList<PrivateDataArea> areas)
    {
        return m_erasure->deletePrivateData(std::move(areas));
    }

Q_SIGNALS:
    void messageChanged();
    void playbackChanged();
    void errorMessageChanged();
    void vocabularyChanged();
    void selectedCategoryChanged();
    void vocabularyStateChanged();
    void searchChanged();
    void editingLockedChanged();
    void loadStateChanged();
    void deletionChanged();
    /**
     * Once after every change of visible state, whatever changed: C++ dialogs that rebuild on every
     * change listen here; QML binds to the groups above.
     */
    void changed();

    /** requestSaveReviewedPhrase() ended. */
    void phraseSaved(bool saved);
    /** A personal-pictogram change started from QML ended. */
    void vocabularyChangeFinished(bool changed);
    /** requestSetFavorite() ended; @p error is empty on success. */
    void favoriteChangeFinished(bool stored, const QString &error);

private:
    /** @brief Which notification groups a change touched; notify() emits them, then changed(). */
    enum Touched : unsigned {
        touchedMessage = 1U << 0U,
        touchedPlayback = 1U << 1U,
        touchedError = 1U << 2U,
        touchedVocabulary = 1U << 3U,
        touchedCategory = 1U << 4U,
        touchedVocabularyState = 1U << 5U,
        touchedSuggestions = 1U << 6U,
        touchedEditing = 1U << 7U,
        touchedLoadState = 1U << 8U,
        touchedProfile = 1U << 9U,
        touchedVoices = 1U << 10U,
        touchedDeletion = 1U << 11U,
        touchedSearch = 1U << 12U,
        touchedEverything = 0x1FFFU,
    };

    /** @brief A lookup of the reference cache, shared by every caller of the same id. */
    struct ReferenceLookup;

    explicit CommunicationViewModel(Dependencies dependencies);

    // What composing the message works with (communication_view_model_message.cpp).
    void cardAdded(std::optional<QString> previous, const AacSymbol &symbol, const QString &elementId,
                   const std::optional<QByteArray> &sound) override;
    void soundedTextAdded(const QString &elementId, const QByteArray &sound) override;
    void messageEdited() override;

    QCoro::Task<> learnSelection(std::optional<QString> previous, QString chosen);
    QCoro::Task<> savePhraseForQml(QString text);

    // What the playback works with (communication_view_model_message.cpp).
    void endVoicePreview() override;
    void stopMessageSounds() override;
    [[nodiscard]] bool messageSoundsSpeaking() const override;
    void setBanner(std::optional<QString> text) override;
    void playbackTouched(bool banner, bool voices) override;

    // Vocabulary (communication_view_model_vocabulary.cpp).
    void replaceVocabulary(QList<AacSymbol> symbols);
    void contextChange();
    QCoro::Task<bool> changeVocabulary(std::function<QCoro::Task<>()> write,
                                       std::optional<QString> selectAfter);
    QCoro::Task<> vocabularyForQml(QCoro::Task<bool> change);
    QCoro::Task<> favoriteForQml(AacSymbol symbol, bool favorite);
    void rememberLibrary(const ProfileLibrary &library);

    // What the suggestions are for (communication_view_model_vocabulary.cpp).
    void suggestionsTouched(const QString &error) override;

    // Lifecycle, preferences and voices (communication_view_model_lifecycle.cpp).
    QCoro::Task<> waitForSaves();
    QCoro::Task<std::optional<UserProfile>> saveProfileInTurn(ProfileChange change,
                                                              std::function<bool()> current);
    QCoro::Task<> quietThen(std::function<QCoro::Task<>()> action);
    void replaceProfile(UserProfile profile);

    // What the erasure of private data works on (communication_view_model_lifecycle.cpp).
    [[nodiscard]] bool exclusiveOperationRuns() const override;
    [[nodiscard]] bool refusedWhileLocked() override;
    void beginErasure(const QList<PrivateDataArea> &areas) override;
    QCoro::Task<bool> confirmStop() override;
    void applyErasure(const PrivateDataDeletionResult &result) override;
    QCoro::Task<> afterErasure() override;
    QCoro::Task<> ignoreErrors(QCoro::Task<> task);

    // What the voice settings work with (communication_view_model_lifecycle.cpp).
    QCoro::Task<> waitForProfileSaves() override;
    void adoptStoredProfile(UserProfile profile) override;
    void abandonUtterance() override;
    void discardPausedMessage() override;
    void voicesTouched(bool profile, bool playback) override;

    /** Brings the list models up to date and emits the signals of the @p touched groups, then changed(). */
    void notify(unsigned touched = touchedEverything);

    Dependencies m_dependencies;
    MessageSounds *m_messageSounds = nullptr;

    bool m_disposed = false;
    bool m_screenOpen = true;
    bool m_leavingProfile = false;

    qint64 m_contextToken = 0;
    qint64 m_screenToken = 0;
    qint64 m_profileRevision = 0;
    qint64 m_loadGeneration = 0;

    /** The sentence of the screen's banner. */
    std::optional<QString> m_errorMessage;

    // Vocabulary, favourites and boards.
    SymbolVocabulary m_vocabulary;
    QList<SavedPictogram> m_savedPictograms;
    QString m_selectedCategory = QString::fromUtf16(SymbolVocabulary::startPage);
    QString m_searchQuery;
    bool m_vocabularyBusy = false;
    std::optional<QString> m_vocabularyError;
    /** The vocabulary write under way; a load waits behind it. */
    SerialQueue m_vocabularyWrites;
    std::shared_ptr<EditLock> m_editLock;
    QHash<QString, std::shared_ptr<ReferenceLookup>> m_referenceCache;
    std::deque<QString> m_referenceOrder;
    std::optional<ProfileLibrary> m_library;

    // Loading and preferences.
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_preferencesUnreadable = false;
    UserProfile m_profile;
    /** The preference saves started so far, in call order. */
    SerialQueue m_profileSaves;

    // The parts and the QML face's lists; children of this object.
    ComposedMessage *m_composed = nullptr;
    MessagePlayback *m_playback = nullptr;
    ProfilePreferences *m_preferences = nullptr;
    MessageReview *m_review = nullptr;
    VoiceSettings *m_voiceSettings = nullptr;
    PrivateDataErasure *m_erasure = nullptr;
    MessageSuggestions *m_suggestions = nullptr;
    GroupListModel *m_groups = nullptr;
    SymbolListModel *m_quickAccess = nullptr;
    SymbolListModel *m_selectedCategorySymbols = nullptr;
    SymbolListModel *m_personalSymbols = nullptr;
    SymbolListModel *m_searchResults = nullptr;
};

template <typename T>
QCoro::Task<T> CommunicationViewModel::readProfileData(ProfileRead<T> read)
{
    auto self = shared_from_this();
    if (!isActive()) {
        throw StateError(CommunicationStrings().profileUnavailable());
    }
    auto reading = m_dependencies.barrier->exclusive(std::move(read));
    co_return co_await std::move(reading);
}

} // namespace parlima
