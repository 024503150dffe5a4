// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/communication_sequence.h"
#include "app/domain/models/saved_pictogram.h"
#include "app/domain/repositories/pictogram_catalog_repository.h"
#include "app/domain/use_cases/search_offline_pictograms.h"
#include "pictogram_editor_form.h"
#include "refresh_timer.h"
#include "symbol_list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace parlima {

/**
 * @brief The catalog dialog's state: the offline catalog searched page by page while the search
 * text is typed, the category filter, the card chosen, and the pictogram editor opened from a card.
 *
 * One exists per profile session and keeps its results between openings until start() resets them.
 * Every request takes a new token; a page whose token is no longer current (a newer search, a close)
 * is dropped. Typing waits 220 ms after the last edit before it searches. Verbs never throw: a failed
 * search becomes `failed` with the results kept usable for a retry.
 *
 * ## QML face
 * `results` (the card roles, `personal` for a pictogram already in the vocabulary) and `editor` are the same
 * objects for the view model's life. The screen calls start() when it opens, close() when it closes,
 * activate(symbolId) for a tapped card, and listens to symbolChosen for the card to return; it inserts
 * that card with addChosenToMessage().
 */
class PictogramCatalogViewModel : public QObject,
                                  public std::enable_shared_from_this<PictogramCatalogViewModel>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The profile session makes the catalog view model.")

    // Opening — NOTIFY openChanged.
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged FINAL)
    /** Opened only to choose a pictogram (for a board card), not to add it to the message. */
    Q_PROPERTY(bool selectionOnly READ selectionOnly NOTIFY openChanged FINAL)
    Q_PROPERTY(QString boardCategory READ boardCategory NOTIFY openChanged FINAL)

    // The search — NOTIFY searchChanged.
    Q_PROPERTY(QString query READ query NOTIFY searchChanged FINAL)
    /** The category filter, empty for every category. */
    Q_PROPERTY(QString categoryFilter READ categoryFilterOrEmpty NOTIFY searchChanged FINAL)
    /** The filters offered, without the entry for every category. */
    Q_PROPERTY(QStringList filterCategories READ filterCategories CONSTANT FINAL)

    // The results — NOTIFY resultsChanged.
    Q_PROPERTY(parlima::SymbolListModel *results READ results CONSTANT FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY resultsChanged FINAL)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY resultsChanged FINAL)
    Q_PROPERTY(int total READ total NOTIFY resultsChanged FINAL)
    Q_PROPERTY(int loadedCount READ loadedCount NOTIFY resultsChanged FINAL)
    /**
     * The categories that the board and the message narrowed the results to (browsing without a
     * query), empty when the results are every match of the query and the filter.
     */
    Q_PROPERTY(QStringList narrowedTo READ narrowedTo NOTIFY resultsChanged FINAL)
    /** The catalog could not be searched; the screen offers a retry. */
    Q_PROPERTY(bool failed READ failed NOTIFY resultsChanged FINAL)

    Q_PROPERTY(parlima::PictogramEditorForm *editor READ editor CONSTANT FINAL)

public:
    /** Wait after the last edit of the search text before searching. */
    static constexpr std::chrono::milliseconds queryDelay{220};

    /** @brief What the view model works with, given at construction and held for its lifetime. */
    struct Dependencies
    {
        std::shared_ptr<PictogramCatalogRepository> catalog{};
        /** The personal vocabulary and favourites, for the editor. */
        PersonalVocabularyAccess vocabulary{};
        /** Puts the chosen card into the message being composed (addChosenToMessage()). */
        std::function<void(const AacSymbol &symbol)> addToMessage{};
        /** The message being composed when the dialog opens; an empty one when none is given. */
        std::function<CommunicationSequence()> currentMessage{};
        /** The debounce timer; a real QTimer when none is given. */
        RefreshTimerFactory makeTimer{};
    };

    [[nodiscard]] static std::shared_ptr<PictogramCatalogViewModel> create(Dependencies dependencies);
    ~PictogramCatalogViewModel() override;

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] bool isDisposed() const { return m_disposed; }
    [[nodiscard]] bool selectionOnly() const { return m_selectionOnly; }
    [[nodiscard]] const QString &boardCategory() const { return m_boardCategory; }
    [[nodiscard]] const CommunicationSequence &message() const { return m_message; }
    [[nodiscard]] const QString &query() const { return m_query; }
    [[nodiscard]] const std::optional<QString> &categoryFilter() const { return m_categoryFilter; }
    [[nodiscard]] QString categoryFilterOrEmpty() const { return m_categoryFilter.value_or(QString()); }
    [[nodiscard]] static QStringList filterCategories();
    [[nodiscard]] SymbolListModel *results() const { return m_results.get(); }
    /** A copy of the cards loaded so far, in rank order. */
    [[nodiscard]] QList<AacSymbol> items() const { return m_results->symbols(); }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool hasMore() const { return m_hasMore; }
    [[nodiscard]] int total() const { return static_cast<int>(m_total); }
    [[nodiscard]] int loadedCount() const { return m_results->count(); }
    [[nodiscard]] const QStringList &narrowedTo() const { return m_narrowedTo; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] std::uint64_t requestToken() const { return m_token; }
    [[nodiscard]] PictogramEditorForm *editor() const { return m_editor.get(); }
    [[nodiscard]] const std::shared_ptr<PictogramEditorForm> &editorForm() const { return m_editor; }
    /** The card last chosen (by a tap when choosing only, or "use in this phrase" in the editor). */
    [[nodiscard]] const std::optional<AacSymbol> &chosenSymbol() const { return m_chosen; }

    /** Opens for @p boardCategory and @p message: clears the search and loads the first page. */
    void start(QString boardCategory, CommunicationSequence message, bool selectionOnly = false);
    /** start() with the message the dependencies give. */
    Q_INVOKABLE void start(const QString &boardCategory, bool selectionOnly = false);
    /** Keeps the text and searches it 220 ms after the last call. */
    Q_INVOKABLE void updateQuery(const QString &text);
    /** Keeps the text and searches it now. */
    Q_INVOKABLE void submitQuery(const QString &text);
    /** Filters by @p category; an empty text (or one that is not a filter) shows every category. */
    Q_INVOKABLE void filterByCategory(const QString &category);
    /** Loads the next page when one exists and nothing is loading. */
    Q_INVOKABLE void loadMore();
    /** Repeats the last load (first page or next page). */
    Q_INVOKABLE void retry();
    /**
     * A card was tapped. Choosing only: the card becomes the chosen one (symbolChosen). Otherwise the
     * editor opens for it. Unknown ids are ignored.
     */
    Q_INVOKABLE void activate(const QString &symbolId);
    /** activate() for the card at @p row of the results; ignored outside them. */
    Q_INVOKABLE void activateAt(int row);
    /**
     * Opens the editor for a pictogram of the personal vocabulary (or any catalog pictogram), looking it
     * up in the catalog when it is not among the results.
     */
    Q_INVOKABLE void editPictogram(const QString &symbolId);
    /** The editor's "use in this phrase": the pictogram with its saved settings becomes the chosen card. */
    Q_INVOKABLE void useEditedInPhrase();
    /**
     * The screen inserts the chosen card (when nothing else happened meanwhile): it goes into the message
     * once. False when there is none.
     */
    Q_INVOKABLE bool addChosenToMessage();
    Q_INVOKABLE void close();
    void dispose();

    /** The personal vocabulary changed: which cards are in it, and the categories the board shows. */
    void setVocabulary(QList<SavedPictogram> saved, QStringList boardCategories);
    [[nodiscard]] const QList<SavedPictogram> &savedPictograms() const { return m_saved; }

    /** The lookup behind editPictogram(). */
    [[nodiscard]] QCoro::Task<bool> openEditorFor(QString symbolId);

Q_SIGNALS:
    void openChanged();
    void searchChanged();
    void resultsChanged();
    /** A card was chosen: the dialog closes with it. */
    void symbolChosen(const QString &symbolId, const QString &label);
    /** The editor could not be opened: the pictogram is no longer in the catalog or it failed. */
    void editorUnavailable();

private:
    explicit PictogramCatalogViewModel(Dependencies dependencies);

    void load(bool reset);
    QCoro::Task<> fetch(std::uint64_t token, bool reset, qsizetype offset);
    void choose(const AacSymbol &symbol);
    [[nodiscard]] std::optional<SavedPictogram> savedEntry(const QString &symbolId) const;

    const std::shared_ptr<PictogramCatalogRepository> m_catalog;
    const SearchOfflinePictograms m_search;
    const std::function<void(const AacSymbol &)> m_addToMessage;
    const std::function<CommunicationSequence()> m_currentMessage;
    std::unique_ptr<RefreshTimer> m_timer;
    const std::unique_ptr<SymbolListModel> m_results;
    const std::shared_ptr<PictogramEditorForm> m_editor;

    bool m_open = true;
    bool m_disposed = false;
    bool m_selectionOnly = false;
    QString m_boardCategory = QStringLiteral("Inicio");
    CommunicationSequence m_message;
    QString m_query;
    std::optional<QString> m_categoryFilter;
    /** Every category was asked for: the context does not narrow the results. */
    bool m_everyCategory = false;
    bool m_loading = false;
    bool m_hasMore = false;
    qsizetype m_total = 0;
    QStringList m_narrowedTo;
    bool m_failed = false;
    std::uint64_t m_token = 0;
    bool m_lastReset = true;
    std::uint64_t m_lookupToken = 0;
    std::optional<AacSymbol> m_chosen;

    QList<SavedPictogram> m_saved;
    QStringList m_boardCategories;
};

} // namespace parlima
