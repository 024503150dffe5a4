// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictogram_catalog_view_model.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// The constructor is private, so std::make_shared cannot reach it. Instances must be held by a
// shared_ptr because fetch(), openEditorFor() and updateQuery() rely on shared_from_this() or
// weak_from_this().
std::shared_ptr<PictogramCatalogViewModel> PictogramCatalogViewModel::create(Dependencies dependencies)
{
    return std::shared_ptr<PictogramCatalogViewModel>(new PictogramCatalogViewModel(std::move(dependencies)));
}

// m_search is built from m_catalog, not from the dependency that was just moved out, so m_catalog
// must stay declared before m_search.
PictogramCatalogViewModel::PictogramCatalogViewModel(Dependencies dependencies)
    : m_catalog(std::move(dependencies.catalog))
    , m_search(m_catalog)
    , m_addToMessage(std::move(dependencies.addToMessage))
    , m_currentMessage(std::move(dependencies.currentMessage))
    , m_timer(dependencies.makeTimer ? dependencies.makeTimer() : std::make_unique<QtRefreshTimer>())
    , m_results(std::make_unique<SymbolListModel>())
    , m_editor(PictogramEditorForm::create(std::move(dependencies.vocabulary)))
{
}

PictogramCatalogViewModel::~PictogramCatalogViewModel() = default;

// filterByCategory() matches these texts exactly, case included: "comida" is not "Comida" and
// would select every category.
QStringList PictogramCatalogViewModel::filterCategories()
{
    return {u"Acciones"_s,  u"Personas"_s, u"Comida"_s, u"Bebidas"_s, u"Bienestar"_s,
            u"Emociones"_s, u"Lugares"_s,  u"Tiempo"_s, u"Otros"_s};
}

void PictogramCatalogViewModel::start(QString boardCategory, CommunicationSequence message,
                                      bool selectionOnly)
{
    if (m_disposed) {
        return;
    }
    // Set before load(), which does nothing while the view model is closed.
    m_open = true;
    m_timer->cancel();
    m_selectionOnly = selectionOnly;
    m_boardCategory = std::move(boardCategory);
    m_message = std::move(message);
    m_query.clear();
    m_categoryFilter.reset();
    m_everyCategory = false;
    // Only the cards are cleared; the personal ids are passed back in so the next page is still
    // marked against the vocabulary.
    m_results->setSymbols({}, m_results->personalIds());
    m_total = 0;
    m_narrowedTo.clear();
    m_hasMore = false;
    m_failed = false;
    m_chosen.reset();
    m_editor->close();
    Q_EMIT openChanged();
    Q_EMIT searchChanged();
    load(true);
}

void PictogramCatalogViewModel::start(const QString &boardCategory, bool selectionOnly)
{
    start(boardCategory, m_currentMessage ? m_currentMessage() : CommunicationSequence(), selectionOnly);
}

void PictogramCatalogViewModel::updateQuery(const QString &text)
{
    if (m_disposed || !m_open) {
        return;
    }
    // Advancing the token on each edit, not only when the search starts, drops a page still in
    // flight for the previous text. Setting m_loading here also keeps loadMore() from fetching
    // during the delay.
    ++m_token;
    m_query = text;
    m_loading = true;
    m_failed = false;
    Q_EMIT searchChanged();
    Q_EMIT resultsChanged();
    // The timer belongs to this object, so a strong capture in its callback would let the two keep
    // each other alive.
    const std::weak_ptr<PictogramCatalogViewModel> weak = weak_from_this();
    m_timer->start(queryDelay, [weak] {
        if (auto self = weak.lock()) {
            self->load(true);
        }
    });
}

void PictogramCatalogViewModel::submitQuery(const QString &text)
{
    if (m_disposed || !m_open) {
        return;
    }
    m_query = text;
    // Without this, a delayed search from updateQuery() would run the same text a second time.
    m_timer->cancel();
    Q_EMIT searchChanged();
    load(true);
}

void PictogramCatalogViewModel::filterByCategory(const QString &category)
{
    if (m_disposed || !m_open) {
        return;
    }
    m_timer->cancel();
    // There are three cases: after start() no filter is set and the context narrows the results;
    // "Comida" sets a filter; an empty or unlisted text clears it and turns the narrowing off.
    if (filterCategories().contains(category)) {
        m_categoryFilter = category;
    } else {
        m_categoryFilter.reset();
    }
    // "Todas las categorías" chosen: everything is listed, the board and the message only order it.
    m_everyCategory = !m_categoryFilter;
    Q_EMIT searchChanged();
    load(true);
}

void PictogramCatalogViewModel::loadMore()
{
    if (!m_loading && m_hasMore) {
        load(false);
    }
}

void PictogramCatalogViewModel::retry()
{
    // After a failed next page the loaded cards are still there, so the repeat continues from the
    // same offset; after a failed first page it starts again from 0.
    load(m_lastReset);
}

void PictogramCatalogViewModel::load(bool reset)
{
    if (m_disposed || !m_open) {
        return;
    }
    m_lastReset = reset;
    const std::uint64_t token = ++m_token;
    m_loading = true;
    m_failed = false;
    if (reset) {
        m_results->setSymbols({}, m_results->personalIds());
        m_hasMore = false;
        m_total = 0;
        m_narrowedTo.clear();
    }
    Q_EMIT resultsChanged();
    // The next page begins after the cards already held: with 40 loaded, the offset is 40.
    const qsizetype offset = reset ? 0 : m_results->symbols().size();
    QCoro::connect(fetch(token, reset, offset), this, [] {});
}

// The arguments are taken by value because they must outlive the suspension.
QCoro::Task<> PictogramCatalogViewModel::fetch(std::uint64_t token, bool reset, qsizetype offset)
{
    // Keeps the view model alive until the search returns, even if its owner lets go of it
    // meanwhile.
    auto self = shared_from_this();
    std::optional<PictogramSearchPage> page;
    try {
        page = co_await m_search.call(m_boardCategory, m_categoryFilter, offset, m_query, m_message,
                                      !m_everyCategory);
    } catch (...) {
        page.reset();
    }
    // A stale result leaves m_loading alone, since that flag now belongs to the newer request or
    // was already cleared by close().
    if (m_disposed || !m_open || token != m_token) {
        co_return;
    }
    m_loading = false;
    if (!page) {
        m_failed = true;
        Q_EMIT resultsChanged();
        co_return;
    }
    if (reset) {
        m_results->setSymbols(page->symbols, m_results->personalIds());
    } else {
        m_results->append(page->symbols);
    }
    m_total = page->total;
    m_narrowedTo = page->narrowedTo;
    // With a total of 95, 40 loaded cards leave more to fetch and 95 do not.
    m_hasMore = m_results->symbols().size() < m_total;
    Q_EMIT resultsChanged();
}

void PictogramCatalogViewModel::activate(const QString &symbolId)
{
    if (m_disposed || !m_open) {
        return;
    }
    const std::optional<AacSymbol> symbol = m_results->find(symbolId);
    if (!symbol) {
        return;
    }
    if (m_selectionOnly) {
        choose(*symbol);
        return;
    }
    m_editor->openFor(*symbol, savedEntry(symbolId), m_boardCategories, static_cast<int>(m_saved.size()));
}

void PictogramCatalogViewModel::activateAt(int row)
{
    if (row >= 0 && row < m_results->count()) {
        activate(m_results->symbols().at(row).symbolId());
    }
}

void PictogramCatalogViewModel::editPictogram(const QString &symbolId)
{
    if (m_disposed) {
        return;
    }
    QCoro::connect(openEditorFor(symbolId), this, [](bool) {});
}

QCoro::Task<bool> PictogramCatalogViewModel::openEditorFor(QString symbolId)
{
    if (m_disposed) {
        co_return false;
    }
    auto self = shared_from_this();
    // Lookups have their own token, so a search and an editor lookup do not cancel each other; a
    // newer lookup or close() drops this one.
    const std::uint64_t lookup = ++m_lookupToken;
    std::optional<AacSymbol> symbol = m_results->find(symbolId);
    if (!symbol) {
        try {
            symbol = co_await m_catalog->findById(symbolId);
        } catch (...) {
            symbol.reset();
        }
    }
    // m_open is not checked, so the editor can also open while the catalog itself is closed.
    if (m_disposed || lookup != m_lookupToken) {
        co_return false;
    }
    if (!symbol) {
        Q_EMIT editorUnavailable();
        co_return false;
    }
    m_editor->openFor(*symbol, savedEntry(symbolId), m_boardCategories, static_cast<int>(m_saved.size()));
    co_return true;
}

void PictogramCatalogViewModel::useEditedInPhrase()
{
    if (m_disposed || !m_editor->isOpen() || m_editor->saving()) {
        return;
    }
    // The symbol is taken while the form is still open, and the form is closed before symbolChosen
    // is emitted.
    const std::optional<AacSymbol> symbol = m_editor->symbolForPhrase();
    m_editor->close();
    if (symbol) {
        choose(*symbol);
    }
}

void PictogramCatalogViewModel::choose(const AacSymbol &symbol)
{
    // Stored before the signal, so a directly connected slot can already call
    // addChosenToMessage().
    m_chosen = symbol;
    Q_EMIT symbolChosen(symbol.symbolId(), symbol.label());
}

bool PictogramCatalogViewModel::addChosenToMessage()
{
    if (m_disposed || !m_chosen || !m_addToMessage) {
        return false;
    }
    // Emptied before the callback runs, so a repeated or nested call finds nothing and the card
    // goes in once.
    const AacSymbol symbol = *std::exchange(m_chosen, std::nullopt);
    m_addToMessage(symbol);
    return true;
}

void PictogramCatalogViewModel::close()
{
    m_timer->cancel();
    ++m_token;
    ++m_lookupToken;
    // Read before the flags are cleared, so closing twice emits the signals once. m_chosen is
    // kept, which lets the screen insert the card after closing.
    const bool changes = m_open || m_loading;
    m_open = false;
    m_loading = false;
    m_editor->close();
    if (changes) {
        Q_EMIT openChanged();
        Q_EMIT resultsChanged();
    }
}

void PictogramCatalogViewModel::dispose()
{
    // close() invalidates pending work first; from then on the flag turns start() and the other
    // guarded calls into no-ops.
    close();
    m_disposed = true;
}

void PictogramCatalogViewModel::setVocabulary(QList<SavedPictogram> saved, QStringList boardCategories)
{
    // The ids are collected before the list is moved into m_saved.
    QSet<QString> ids;
    for (const SavedPictogram &entry : std::as_const(saved)) {
        ids.insert(entry.catalogId());
    }
    m_saved = std::move(saved);
    m_boardCategories = std::move(boardCategories);
    m_results->setPersonalIds(std::move(ids));
}

// Returns a copy of the first match, so the caller's entry survives a later setVocabulary().
std::optional<SavedPictogram> PictogramCatalogViewModel::savedEntry(const QString &symbolId) const
{
    for (const SavedPictogram &entry : m_saved) {
        if (entry.catalogId() == symbolId) {
            return entry;
        }
    }
    return std::nullopt;
}

} // namespace parlima
