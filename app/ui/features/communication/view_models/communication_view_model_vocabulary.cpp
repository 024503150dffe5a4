// SPDX-License-Identifier: GPL-3.0-or-later
// The profile's cards and groups, search, the cached lookup of stored references, the personal
// pictograms, favourites, the personal boards and the editing lock.
#include "communication_view_model.h"

#include "app/core/async/shared_load.h"
#include "app/core/errors/app_errors.h"
#include "app/core/localization/communication_strings.h"
#include "app/core/localization/saved_items_strings.h"
#include "app/core/localization/vocabulary_strings.h"

#include <algorithm>

namespace parlima {

// Edits the stored cards, favourites and boards and answers lookups of cards by id. Changes to
// cards go through changeVocabulary, which writes behind the barrier, reads the result back and
// swaps it in; contextChange then makes running suggestion requests stale and schedules another.
// Ids outside the vocabulary are resolved by findPersonalReference, whose ReferenceLookup entries
// are shared by concurrent callers, while knownSymbol only reads finished answers. Favourites and
// boards are changed by handing over a function that is applied to the library or boards it
// receives. The request methods start coroutines for QML and report the end by a signal.
struct CommunicationViewModel::ReferenceLookup
{
    // Belongs to the entry rather than to one caller, so callers that ask for the same id while no
    // result is there go through the same load.
    SharedLoad<std::optional<AacSymbol>> load;
    /** The answer, once the lookup has finished. */
    std::optional<std::optional<AacSymbol>> result;
};

void CommunicationViewModel::replaceVocabulary(QList<AacSymbol> symbols)
{
    m_vocabulary = SymbolVocabulary(std::move(symbols));
    // Cached answers may be copies of cards from the old vocabulary, and findPersonalReference
    // looks in the cache first, so it would go on returning them. The map and the order list must
    // be emptied together because they hold the same ids.
    m_referenceCache.clear();
    m_referenceOrder.clear();
}

// To be called after the category or the vocabulary has been set, as listeners are notified at
// once and read the new state.
void CommunicationViewModel::contextChange()
{
    // A suggestion request still under way compares its own token with this one and drops its
    // answer once they differ.
    ++m_contextToken;
    notify(touchedVocabulary | touchedCategory | touchedVocabularyState | touchedSuggestions);
    scheduleRecommendations();
}

void CommunicationViewModel::selectCategory(const QString &name)
{
    // Choosing the same group again must not raise the token, which would throw away a suggestion
    // answer that still fits.
    if (name == m_selectedCategory) {
        return;
    }
    m_selectedCategory = name;
    contextChange();
}

QList<AacSymbol> CommunicationViewModel::symbolsForCategory(const QString &name) const
{
    return m_vocabulary.symbolsForCategory(name);
}

QList<AacSymbol> CommunicationViewModel::quickAccessSymbols() const
{
    return m_vocabulary.quickAccessSymbols();
}

QList<AacSymbol> CommunicationViewModel::personalSymbols() const
{
    QSet<QString> saved;
    for (const SavedPictogram &entry : m_savedPictograms) {
        saved.insert(entry.catalogId());
    }
    QList<AacSymbol> personal;
    // Going through the vocabulary gives the result its order and its current cards; a saved entry
    // with no card there is left out.
    for (const AacSymbol &symbol : m_vocabulary.symbols()) {
        if (saved.contains(symbol.symbolId())) {
            personal << symbol;
        }
    }
    return personal;
}

QList<AacSymbol> CommunicationViewModel::searchSymbols(const QString &query) const
{
    return m_vocabulary.searchSymbols(query);
}

void CommunicationViewModel::search(const QString &query)
{
    if (query == m_searchQuery) {
        return;
    }
    m_searchQuery = query;
    notify(touchedSearch);
}

// Never starts a lookup: an id outside the vocabulary is known only after findPersonalReference
// has finished for it. An empty result therefore means either that the lookup has not finished or
// that the catalog has no such card.
std::optional<AacSymbol> CommunicationViewModel::knownSymbol(const QString &symbolId) const
{
    if (std::optional<AacSymbol> symbol = m_vocabulary.find(symbolId)) {
        return symbol;
    }
    const auto cached = m_referenceCache.constFind(symbolId);
    // A finished lookup holds the answer, which may be that the catalog has no such pictogram.
    if (cached != m_referenceCache.cend() && (*cached)->result) {
        // The outer optional says that the lookup has finished, the inner one whether a card was
        // found; one dereference returns the inner one.
        return *(*cached)->result;
    }
    return std::nullopt;
}

// Resolves an id from the cache, then the vocabulary, then the catalog. The id is taken by value
// because the coroutine still needs it after a suspension, when the caller's string may be gone.
QCoro::Task<std::optional<AacSymbol>> CommunicationViewModel::findPersonalReference(QString symbolId)
{
    auto self = shared_from_this();
    std::shared_ptr<ReferenceLookup> lookup = m_referenceCache.value(symbolId);
    if (!lookup) {
        lookup = std::make_shared<ReferenceLookup>();
        if (m_vocabulary.contains(symbolId)) {
            // Setting the result here lets the check below return without asking the catalog.
            lookup->result = m_vocabulary.find(symbolId);
        }
        // The entry inserted first makes room, however recently it was used. If its lookup is
        // still running, the coroutine's own shared pointer keeps it alive and its callers still
        // get their answer.
        if (m_referenceCache.size() >= referenceCacheSize) {
            m_referenceCache.remove(m_referenceOrder.front());
            m_referenceOrder.pop_front();
        }
        m_referenceCache.insert(symbolId, lookup);
        m_referenceOrder.push_back(symbolId);
    }
    if (lookup->result) {
        co_return std::optional<AacSymbol>(*lookup->result);
    }
    // Copied out of the dependencies so that the start function holds what it needs by value and
    // does not refer to this object.
    const CatalogLookup find = m_dependencies.findCatalogSymbol;
    std::function<QCoro::Task<std::optional<AacSymbol>>()> start = [find, symbolId]() {
        return find(symbolId);
    };
    try {
        // Thrown inside the try block, so that the entry just inserted is removed again and does
        // not stay in the cache without an answer.
        if (!find) {
            throw StateError(CommunicationStrings().profileUnavailable());
        }
        auto finding = lookup->load.get(std::move(start));
        const std::optional<AacSymbol> found = co_await std::move(finding);
        // Written to the entry, not to the map: if replaceVocabulary has emptied the cache
        // meanwhile, the old answer does not get back in.
        lookup->result = found;
        co_return found;
    } catch (...) {
        // Forgotten, so that a later call asks again; a newer lookup of the same id stays.
        if (m_referenceCache.value(symbolId) == lookup) {
            m_referenceCache.remove(symbolId);
            // The id must leave the order list too. Otherwise a later lookup would list it twice,
            // and evicting the older mention would remove the newer entry.
            m_referenceOrder.erase(std::find(m_referenceOrder.begin(), m_referenceOrder.end(), symbolId));
        }
        throw;
    }
}

std::optional<SavedPictogram> CommunicationViewModel::savedSettingsFor(const QString &catalogId) const
{
    for (const SavedPictogram &entry : m_savedPictograms) {
        if (entry.catalogId() == catalogId) {
            return entry;
        }
    }
    return std::nullopt;
}

bool CommunicationViewModel::isPersonal(const QString &symbolId) const
{
    return savedSettingsFor(symbolId).has_value();
}

// The common path of saving, removing and moving a card. It gives true only when the write has
// succeeded and the state read back has been taken over; a thrown error becomes the vocabulary
// error and false, so callers need no catch for the write.
QCoro::Task<bool> CommunicationViewModel::changeVocabulary(std::function<QCoro::Task<>()> write,
                                                           std::optional<QString> selectAfter)
{
    auto self = shared_from_this();
    // One change at a time: a second one is refused at once, not queued, and leaves the error text
    // alone. From here on each way out must reset the busy flag, or later changes would all be
    // refused.
    if (m_vocabularyBusy || !isActive()) {
        co_return false;
    }
    if (editingLocked()) {
        m_vocabularyError = EditLock::lockedMessage();
        notify(touchedVocabularyState);
        co_return false;
    }
    // Remembered to tell after the waits whether the screen that asked for the change is still the
    // one shown.
    const qint64 screen = m_screenToken;
    m_vocabularyBusy = true;
    m_vocabularyError.reset();
    notify(touchedVocabularyState);
    const auto current = [this, screen]() { return isActive() && screen == m_screenToken; };
    try {
        const std::shared_ptr<DataMutationBarrier> barrier = m_dependencies.barrier;
        std::function<QCoro::Task<>()> barrierWrite = [barrier, write]() { return barrier->write(write); };
        auto writing = m_vocabularyWrites.run(std::move(barrierWrite));
        co_await std::move(writing);
        // Cards and saved entries are both read before either is assigned, so a failure in the
        // second read leaves the old pair in place and not a mix of new cards with old settings.
        auto reading = m_dependencies.personalSymbols->all();
        QList<AacSymbol> symbols = co_await std::move(reading);
        auto readingSaved = m_dependencies.personalSymbols->savedPictograms();
        QList<SavedPictogram> saved = co_await std::move(readingSaved);
        // The write is done by now, but the screen has changed or the view model is inactive, so
        // the lists read for the old screen are discarded. Listeners are told that the busy flag
        // fell only while active.
        if (!current()) {
            m_vocabularyBusy = false;
            if (isActive()) {
                notify(touchedVocabularyState);
            }
            co_return false;
        }
        replaceVocabulary(std::move(symbols));
        m_savedPictograms = std::move(saved);
        if (selectAfter) {
            m_selectedCategory = *selectAfter;
        }
        // Needs the new vocabulary to be in place. A group can vanish with the change, for example
        // when its last card is removed, and the selection then falls back to the start page.
        if (!m_vocabulary.categories().contains(m_selectedCategory)) {
            m_selectedCategory = QString::fromUtf16(SymbolVocabulary::startPage);
        }
        m_suggestions->forgetEngineAnswer();
        // Reset before contextChange, whose notification covers the vocabulary state: listeners
        // that read the flag then must find it false.
        m_vocabularyBusy = false;
        contextChange();
        co_return true;
    } catch (...) {
        // Reported below as the vocabulary error.
    }
    // Evaluated once after the failure, so the error text and its notification are either both
    // given or both left out; the busy flag is reset in either case.
    const bool stillCurrent = current();
    if (stillCurrent) {
        m_vocabularyError = VocabularyStrings().vocabularySaveFailed();
    }
    m_vocabularyBusy = false;
    if (stillCurrent) {
        notify(touchedVocabularyState);
    }
    co_return false;
}

QCoro::Task<bool> CommunicationViewModel::savePictogram(AacSymbol symbol, QString category, QString label,
                                                        QString partOfSpeech, std::optional<qint64> position)
{
    auto self = shared_from_this();
    // A position that was passed in wins, then the one the card already has, then the number of
    // saved entries. With three entries saved, a new card without a position gets 3, while editing
    // the entry at 1 leaves it at 1.
    qint64 at = static_cast<qint64>(m_savedPictograms.size());
    if (position) {
        at = *position;
    } else if (const std::optional<SavedPictogram> saved = savedSettingsFor(symbol.symbolId())) {
        at = saved->position();
    }
    const SavedPictogram entry(symbol.symbolId(), label, category, partOfSpeech, at);
    const std::shared_ptr<PersonalVocabularyRepository> repository = m_dependencies.personalSymbols;
    // Captures the repository and the entry by value, as the function is stored and runs later
    // inside changeVocabulary.
    std::function<QCoro::Task<>()> write = [repository, entry]() { return repository->savePictogram(entry); };
    // The trimmed group is selected after the save, so the user lands where the card was put;
    // changeVocabulary falls back if no such group exists.
    auto changing = changeVocabulary(std::move(write), category.trimmed());
    co_return co_await std::move(changing);
}

QCoro::Task<bool> CommunicationViewModel::removePictogram(QString symbolId)
{
    auto self = shared_from_this();
    const std::shared_ptr<PersonalVocabularyRepository> repository = m_dependencies.personalSymbols;
    std::function<QCoro::Task<>()> write = [repository, symbolId]() {
        return repository->removePictogram(symbolId);
    };
    // No group to select: the current one stays if it still exists after the removal.
    auto changing = changeVocabulary(std::move(write), std::nullopt);
    co_return co_await std::move(changing);
}

// Moves a saved card by delta places. An id without a saved entry gives false before anything is
// written or any error is set.
QCoro::Task<bool> CommunicationViewModel::movePictogram(QString catalogId, qint64 delta)
{
    auto self = shared_from_this();
    const std::optional<SavedPictogram> saved = savedSettingsFor(catalogId);
    if (!saved) {
        co_return false;
    }
    const qint64 last = static_cast<qint64>(m_savedPictograms.size()) - 1;
    // With four entries last is 3, so position 1 moved by 5 gives 6 and is held at 3, and moved by
    // -4 gives -3 and is held at 0. The range is valid because an entry was found, which makes
    // last at least 0.
    const SavedPictogram moved = saved->atPosition(std::clamp<qint64>(saved->position() + delta, 0, last));
    const std::shared_ptr<PersonalVocabularyRepository> repository = m_dependencies.personalSymbols;
    std::function<QCoro::Task<>()> write = [repository, moved]() { return repository->savePictogram(moved); };
    auto changing = changeVocabulary(std::move(write), std::nullopt);
    co_return co_await std::move(changing);
}

void CommunicationViewModel::requestSavePictogram(const QString &symbolId, const QString &category,
                                                  const QString &label, const QString &partOfSpeech,
                                                  int position)
{
    const std::optional<AacSymbol> symbol = knownSymbol(symbolId);
    // The card itself is needed, not just its id, so an id that is neither in the vocabulary nor
    // looked up earlier ends at once with the finished signal.
    if (!symbol) {
        Q_EMIT vocabularyChangeFinished(false);
        return;
    }
    // QML passes a plain int, so a negative value stands for no position and lets savePictogram
    // choose one; 0 is a real position.
    const std::optional<qint64> at = position < 0 ? std::nullopt : std::optional<qint64>(position);
    // The returned task can be dropped: a QCoro coroutine runs on without it, and vocabularyForQml
    // holds a reference to the view model until it ends.
    auto saving = vocabularyForQml(savePictogram(*symbol, category, label, partOfSpeech, at));
    Q_UNUSED(saving);
}

void CommunicationViewModel::requestRemovePictogram(const QString &symbolId)
{
    auto removing = vocabularyForQml(removePictogram(symbolId));
    Q_UNUSED(removing);
}

void CommunicationViewModel::requestMovePictogram(const QString &catalogId, int delta)
{
    auto moving = vocabularyForQml(movePictogram(catalogId, delta));
    Q_UNUSED(moving);
}

// Waits for a change that has already been started and turns its outcome into one signal. An
// exception counts as false, since nobody awaits this task and it would otherwise go unnoticed.
QCoro::Task<> CommunicationViewModel::vocabularyForQml(QCoro::Task<bool> change)
{
    auto self = shared_from_this();
    bool changedVocabulary = false;
    try {
        changedVocabulary = co_await std::move(change);
    } catch (...) {
        changedVocabulary = false;
    }
    // The view model may have been disposed of during the wait; the shared reference keeps the
    // object alive but does not make it usable for QML.
    if (!m_disposed) {
        Q_EMIT vocabularyChangeFinished(changedVocabulary);
    }
}

void CommunicationViewModel::clearVocabularyError()
{
    m_vocabularyError.reset();
}

void CommunicationViewModel::rememberLibrary(const ProfileLibrary &library)
{
    m_library = library;
}

bool CommunicationViewModel::isFavorite(const QString &symbolId) const
{
    // Without a store or before a library has been remembered, no card counts as a favourite.
    if (!m_dependencies.libraryStore || !m_library) {
        return false;
    }
    const QList<FavoritePictogram> &favorites = m_library->favorites();
    return std::any_of(favorites.cbegin(), favorites.cend(),
                       [&symbolId](const FavoritePictogram &favorite) { return favorite.id() == symbolId; });
}

QCoro::Task<ProfileLibrary> CommunicationViewModel::setFavorite(AacSymbol symbol, bool favorite)
{
    auto self = shared_from_this();
    // Works on the library it is given, not on m_library, and captures the card and the flag by
    // value because it is run later by updateLibrary.
    LibraryChange change = [symbol, favorite](const ProfileLibrary &library) {
        QList<FavoritePictogram> favorites = library.favorites();
        const bool present =
            std::any_of(favorites.cbegin(), favorites.cend(),
                        [&symbol](const FavoritePictogram &item) { return item.id() == symbol.symbolId(); });
        // Nothing to do when the card already has the wanted state. This comes before the limit
        // check, so marking an existing favourite again does not fail when the list is full.
        if (present == favorite) {
            return library;
        }
        if (favorite && favorites.size() >= maxFavorites) {
            throw StateError(SavedItemsStrings().favoritesFull());
        }
        // Matters when a favourite is taken away; when one is added, the check above has already
        // shown that the id is absent.
        favorites.removeIf(
            [&symbol](const FavoritePictogram &item) { return item.id() == symbol.symbolId(); });
        if (favorite) {
            favorites << FavoritePictogram(symbol.symbolId(), symbol.label());
        }
        return library.copyWith({.favorites = favorites});
    };
    auto updating = updateLibrary(std::move(change));
    const ProfileLibrary stored = co_await std::move(updating);
    // Reached only after the update succeeded; an exception passes to the caller without a
    // notification.
    notify(touchedVocabulary);
    co_return stored;
}

void CommunicationViewModel::requestSetFavorite(const QString &symbolId, bool favorite)
{
    const std::optional<AacSymbol> symbol = knownSymbol(symbolId);
    if (!symbol) {
        Q_EMIT favoriteChangeFinished(false, CommunicationStrings().profileUnavailable());
        return;
    }
    auto changing = favoriteForQml(*symbol, favorite);
    Q_UNUSED(changing);
}

// Reports the outcome as text: an AppError passes on its own message, other exceptions a general
// one, and an empty text stands for success.
QCoro::Task<> CommunicationViewModel::favoriteForQml(AacSymbol symbol, bool favorite)
{
    auto self = shared_from_this();
    QString error;
    try {
        auto changing = setFavorite(std::move(symbol), favorite);
        (void)co_await std::move(changing);
    } catch (const AppError &failure) {
        error = failure.message();
    } catch (...) {
        error = SavedItemsStrings().changeFailed();
    }
    if (!m_disposed) {
        Q_EMIT favoriteChangeFinished(error.isEmpty(), error);
    }
}

QCoro::Task<PersonalBoards> CommunicationViewModel::loadBoards()
{
    auto self = shared_from_this();
    if (!m_dependencies.boardsStore) {
        throw StateError(CommunicationStrings().profileUnavailable());
    }
    auto loading = m_dependencies.boardsStore->load();
    const BoardsStore::Value boards = co_await std::move(loading);
    // Hands out a copy, so the caller can edit the boards without touching the shared value of the
    // store.
    co_return PersonalBoards(*boards);
}

// Applies the change to the value the store passes in, inside the barrier, and returns what was
// stored. The lock is checked before the write is started, not again when it runs.
QCoro::Task<PersonalBoards> CommunicationViewModel::updateBoards(BoardsChange change)
{
    auto self = shared_from_this();
    m_editLock->ensureUnlocked();
    if (!isActive() || !m_dependencies.boardsStore) {
        throw StateError(EditLock::lockedMessage());
    }
    BoardsStore::Transform transform = [change](BoardsStore::Value stored) -> BoardsStore::Value {
        PersonalBoards next = change(*stored);
        // An unchanged result returns the pointer that came in, so no new object is made for it.
        if (next == *stored) {
            return stored;
        }
        return std::make_shared<const PersonalBoards>(std::move(next));
    };
    std::function<QCoro::Task<BoardsStore::Value>()> write =
        [store = m_dependencies.boardsStore, transform]() { return store->update(transform); };
    auto writing = m_dependencies.barrier->write(std::move(write));
    const BoardsStore::Value stored = co_await std::move(writing);
    co_return PersonalBoards(*stored);
}

void CommunicationViewModel::toggleEditLock()
{
    if (m_editLock->locked()) {
        m_editLock->unlockWithoutPinNow();
    } else {
        m_editLock->lock();
    }
}

QCoro::Task<std::optional<QByteArray>> CommunicationViewModel::pickImage()
{
    auto self = shared_from_this();
    // These file, picture and sound functions are optional dependencies. Without one the caller
    // gets the empty answer, nullopt here, instead of a call through an unset function.
    if (!m_dependencies.pickImage) {
        co_return std::nullopt;
    }
    auto picking = m_dependencies.pickImage();
    co_return co_await std::move(picking);
}

QCoro::Task<std::optional<CommunicationViewModel::BoardFileChoice>> CommunicationViewModel::openBoardFile()
{
    auto self = shared_from_this();
    if (!m_dependencies.openBoardFile) {
        co_return std::nullopt;
    }
    auto opening = m_dependencies.openBoardFile();
    co_return co_await std::move(opening);
}

QCoro::Task<bool> CommunicationViewModel::saveBoardFile(QString name, QByteArray contents)
{
    auto self = shared_from_this();
    if (!m_dependencies.saveBoardFile) {
        co_return false;
    }
    auto saving = m_dependencies.saveBoardFile(std::move(name), std::move(contents));
    co_return co_await std::move(saving);
}

QCoro::Task<QList<CardPictureOutcome>> CommunicationViewModel::convertPictures(QList<QByteArray> files)
{
    auto self = shared_from_this();
    if (!m_dependencies.convertPictures) {
        // One default outcome for each file, so the caller can still match results to files by
        // index: three files give three outcomes.
        co_return QList<CardPictureOutcome>(files.size());
    }
    auto converting = m_dependencies.convertPictures(std::move(files));
    co_return co_await std::move(converting);
}

QCoro::Task<std::optional<QByteArray>> CommunicationViewModel::catalogPicture(QString symbolId)
{
    auto self = shared_from_this();
    if (!m_dependencies.catalogPicture) {
        co_return std::nullopt;
    }
    auto loading = m_dependencies.catalogPicture(std::move(symbolId));
    co_return co_await std::move(loading);
}

QCoro::Task<std::optional<QByteArray>> CommunicationViewModel::pickAudio()
{
    auto self = shared_from_this();
    if (!m_dependencies.pickAudio) {
        co_return std::nullopt;
    }
    auto picking = m_dependencies.pickAudio();
    co_return co_await std::move(picking);
}

QCoro::Task<> CommunicationViewModel::stopCardAudio()
{
    auto self = shared_from_this();
    if (!m_dependencies.stopCardAudio) {
        co_return;
    }
    auto stopping = m_dependencies.stopCardAudio();
    co_await std::move(stopping);
}

void CommunicationViewModel::suggestionsTouched(const QString &error)
{
    // An empty error means that just the suggestions changed; a message shown earlier is left as
    // it is.
    if (error.isEmpty()) {
        notify(touchedSuggestions);
        return;
    }
    m_errorMessage = error;
    notify(touchedError | touchedSuggestions);
}

QCoro::Task<std::optional<QByteArray>>
CommunicationViewModel::recordCardAudio(std::function<void(double)> onLevel)
{
    auto self = shared_from_this();
    // Starting a recording needs an active view model, whereas stopRecording has no such
    // condition, so a running one can still be stopped after the view model has become inactive.
    if (!m_dependencies.recordCardAudio || !isActive()) {
        co_return std::nullopt;
    }
    auto recording = m_dependencies.recordCardAudio(std::move(onLevel));
    co_return co_await std::move(recording);
}

QCoro::Task<> CommunicationViewModel::stopRecording()
{
    auto self = shared_from_this();
    if (!m_dependencies.stopRecording) {
        co_return;
    }
    auto stopping = m_dependencies.stopRecording();
    co_await std::move(stopping);
}

} // namespace parlima
