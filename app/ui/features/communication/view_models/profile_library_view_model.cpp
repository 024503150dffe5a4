// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_library_view_model.h"

#include "app/core/localization/normalize_search_text.h"
#include "app/core/localization/saved_items_strings.h"
#include "app/ui/features/communication/view_models/communication_view_model.h"

#include <QDateTime>
#include <QLocale>
#include <QVariantMap>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Holds the last library read from the communication view model, serves its favourites, phrases
// and recent entries as filtered rows, and turns each edit into a function that takes a library
// and returns the altered one. Edits go through change(), which refuses them while a load or
// another edit runs; the stored library that comes back replaces m_library. A communication view
// model must be set and load() must have succeeded before an edit is accepted. Every load or edit
// that starts ends in setState(), which publishes the flags and the error text together.
QString changeFailed()
{
    return SavedItemsStrings().changeFailed();
}

/** The list's index of the item with @p id, or -1. */
template <typename Item>
qsizetype indexOf(const QList<Item> &items, const QString &id)
{
    const auto found =
        std::find_if(items.cbegin(), items.cend(), [&id](const Item &item) { return item.id() == id; });
    return found == items.cend() ? -1 : found - items.cbegin();
}

/** The position one place up or down, clamped to the list; none when it stays. */
std::optional<qsizetype> moved(qsizetype index, int delta, qsizetype count)
{
    // An id that is no longer listed arrives as -1. Leaving here also keeps std::clamp from an
    // empty list, where the upper bound -1 would lie below the lower bound 0.
    if (index < 0) {
        return std::nullopt;
    }
    // With 5 items, index 3 and delta 4 give 7, clamped to 4; index 0 and delta -1 are clamped
    // back to 0, which counts as no move.
    const qsizetype target = std::clamp<qsizetype>(index + delta, 0, count - 1);
    return target == index ? std::nullopt : std::optional<qsizetype>(target);
}

template <typename Item>
QStringList labelsOf(const QList<Item> &items)
{
    QStringList labels;
    labels.reserve(items.size());
    for (const Item &item : items) {
        labels.append(item.label());
    }
    return labels;
}

} // namespace

ProfileLibraryViewModel::ProfileLibraryViewModel(QObject *parent)
    : QObject(parent)
{
    // What the user may do depends on the flags, the library and the query, so both signals pass
    // on to actionsChanged and their emitters need not send it themselves.
    connect(this, &ProfileLibraryViewModel::stateChanged, this, &ProfileLibraryViewModel::actionsChanged);
    connect(this, &ProfileLibraryViewModel::libraryChanged, this, &ProfileLibraryViewModel::actionsChanged);
}

void ProfileLibraryViewModel::setCommunication(CommunicationViewModel *communication)
{
    if (m_communication == communication) {
        return;
    }
    // Without this, the previous view model's message changes would go on triggering
    // actionsChanged here. On the first call the connection is still empty and disconnecting it
    // does nothing.
    disconnect(m_messageConnection);
    m_communication = communication;
    if (communication) {
        m_messageConnection = connect(communication, &CommunicationViewModel::messageChanged, this,
                                      &ProfileLibraryViewModel::actionsChanged);
    }
    Q_EMIT communicationChanged();
    Q_EMIT actionsChanged();
}

void ProfileLibraryViewModel::setComposerHasText(bool composerHasText)
{
    if (m_composerHasText == composerHasText) {
        return;
    }
    m_composerHasText = composerHasText;
    Q_EMIT actionsChanged();
}

bool ProfileLibraryViewModel::canAddPhrase() const
{
    // The library is tested separately because phraseCount() is 0 without one, which would
    // otherwise look like a library with room to spare.
    return !m_busy && m_library && canDuplicatePhrase();
}

bool ProfileLibraryViewModel::canDuplicatePhrase() const
{
    return phraseCount() < ProfileLibrary::maxPhrases;
}

bool ProfileLibraryViewModel::canPlaceFavorites() const
{
    // Positions refer to the full list, so placing is offered only without a filter, when the rows
    // shown and the stored order agree. With fewer than two items there is no other place to go.
    return m_normalizedQuery.isEmpty() && favoriteCount() >= 2;
}

bool ProfileLibraryViewModel::canPlacePhrases() const
{
    return m_normalizedQuery.isEmpty() && phraseCount() >= 2;
}

bool ProfileLibraryViewModel::messageHoldsSomething() const
{
    // Text still in the composer counts as well as what the message already contains, so either
    // one is enough.
    return m_composerHasText || (m_communication && m_communication->messageLength() > 0);
}

bool ProfileLibraryViewModel::canReviewAndSave() const
{
    return !m_busy && messageHoldsSomething();
}

QStringList ProfileLibraryViewModel::favoriteLabels() const
{
    // Labels come from the whole library, whatever the query is, so they line up with the
    // positions that favoritePosition() returns.
    return m_library ? labelsOf(m_library->favorites()) : QStringList();
}

QStringList ProfileLibraryViewModel::phraseLabels() const
{
    return m_library ? labelsOf(m_library->phrases()) : QStringList();
}

int ProfileLibraryViewModel::favoritePosition(const QString &id) const
{
    // The index is that of the unfiltered list; -1 stands both for an unknown id and for a library
    // not loaded yet.
    return m_library ? static_cast<int>(indexOf(m_library->favorites(), id)) : -1;
}

int ProfileLibraryViewModel::phrasePosition(const QString &id) const
{
    return m_library ? static_cast<int>(indexOf(m_library->phrases(), id)) : -1;
}

void ProfileLibraryViewModel::setQuery(const QString &query)
{
    if (m_query == query) {
        return;
    }
    m_query = query;
    // Trimming happens before the emptiness tests elsewhere, so a query of spaces alone filters
    // nothing and leaves placing allowed.
    m_normalizedQuery = normalizeSearchText(query.trimmed());
    // The library itself is unchanged, but the rows are computed from the query and have to be
    // read again.
    Q_EMIT libraryChanged();
}

bool ProfileLibraryViewModel::matches(const QString &text) const
{
    // Both sides go through the same normalisation; comparing raw text with the normalised query
    // would miss matches.
    return m_normalizedQuery.isEmpty() || normalizeSearchText(text).contains(m_normalizedQuery);
}

QVariantList ProfileLibraryViewModel::favorites() const
{
    QVariantList rows;
    if (!m_library) {
        return rows;
    }
    for (const FavoritePictogram &favorite : m_library->favorites()) {
        if (matches(favorite.label())) {
            // A favourite whose symbol the communication view model does not know stays in the
            // list with found set to false, so it can still be seen and removed.
            const bool found = m_communication && m_communication->knownSymbol(favorite.id()).has_value();
            rows.append(
                QVariantMap{{u"id"_s, favorite.id()}, {u"label"_s, favorite.label()}, {u"found"_s, found}});
        }
    }
    return rows;
}

QVariantList ProfileLibraryViewModel::phrases() const
{
    QVariantList rows;
    if (!m_library) {
        return rows;
    }
    for (const SavedPhrase &phrase : m_library->phrases()) {
        // A phrase is listed when either its label or its full text matches, so it can turn up
        // although the visible label lacks the query.
        if (matches(phrase.label()) || matches(phrase.text())) {
            rows.append(QVariantMap{
                {u"id"_s, phrase.id()}, {u"label"_s, phrase.label()}, {u"text"_s, phrase.text()}});
        }
    }
    return rows;
}

QVariantList ProfileLibraryViewModel::recent() const
{
    QVariantList rows;
    if (!m_library) {
        return rows;
    }
    for (const RecentPhrase &entry : m_library->recent()) {
        if (matches(entry.text())) {
            const auto milliseconds =
                std::chrono::duration_cast<std::chrono::milliseconds>(entry.when().time_since_epoch())
                    .count();
            // The day is taken after converting to local time: at UTC-3, an entry made at 01:00
            // UTC on the 10th shows the 9th.
            const QDate date = QDateTime::fromMSecsSinceEpoch(milliseconds).toLocalTime().date();
            rows.append(QVariantMap{
                {u"text"_s, entry.text()},
                {u"date"_s,
                 QLocale(QLocale::Spanish, QLocale::Argentina).toString(date, QLocale::ShortFormat)}});
        }
    }
    return rows;
}

int ProfileLibraryViewModel::favoriteCount() const
{
    // Counts ignore the query, so limits such as the maximum number of phrases are measured
    // against the whole library.
    return m_library ? static_cast<int>(m_library->favorites().size()) : 0;
}

int ProfileLibraryViewModel::phraseCount() const
{
    return m_library ? static_cast<int>(m_library->phrases().size()) : 0;
}

int ProfileLibraryViewModel::recentCount() const
{
    return m_library ? static_cast<int>(m_library->recent().size()) : 0;
}

void ProfileLibraryViewModel::load()
{
    if (!m_communication || m_loading || m_busy) {
        return;
    }
    // Set before the coroutine starts, since it may run to its end without suspending; setting the
    // flag afterwards would then leave it on for good.
    setState(true, false, {});
    [[maybe_unused]] auto running = runLoad(QPointer(this), m_communication);
}

QCoro::Task<> ProfileLibraryViewModel::runLoad(QPointer<ProfileLibraryViewModel> self,
                                               CommunicationViewModel *communication)
{
    std::optional<ProfileLibrary> library;
    try {
        library = co_await communication->loadLibrary();
    } catch (const std::exception &) {
    }
    // This object may have been destroyed during the wait. The coroutine therefore holds a
    // QPointer and touches no member before this test.
    if (!self) {
        co_return;
    }
    // After a failed load the library held before stays in place, and just the error text tells of
    // the failure.
    if (library) {
        self->m_library = std::move(library);
        Q_EMIT self->libraryChanged();
    }
    // Moving out of an optional leaves it engaged, so this test still tells success from failure
    // after the move above.
    self->setState(false, false, library ? QString() : changeFailed());
}

bool ProfileLibraryViewModel::change(Change change)
{
    // Only one load or edit runs at a time, so a result cannot overwrite that of another. The
    // refusal is silent apart from the return value: neither the error text nor changeFinished
    // reports it.
    if (!m_communication || !m_library || m_busy || m_loading) {
        return false;
    }
    setState(false, true, {});
    [[maybe_unused]] auto running = runChange(QPointer(this), m_communication, std::move(change));
    // True means the edit was started, not stored; changeFinished brings the outcome.
    return true;
}

QCoro::Task<> ProfileLibraryViewModel::runChange(QPointer<ProfileLibraryViewModel> self,
                                                 CommunicationViewModel *communication, Change change)
{
    std::optional<ProfileLibrary> stored;
    try {
        // The edit runs inside updateLibrary(), on the library handed to it there and not on
        // m_library, so the edit functions must look up their items again.
        stored = co_await communication->updateLibrary(std::move(change));
    } catch (const std::exception &) {
    }
    if (!self) {
        co_return;
    }
    if (stored) {
        self->m_library = std::move(stored);
        Q_EMIT self->libraryChanged();
    }
    const bool succeeded = stored.has_value();
    self->setState(false, false, succeeded ? QString() : changeFailed());
    // Sent after the busy flag is cleared, so a handler can start the next edit at once.
    Q_EMIT self->changeFinished(succeeded);
}

void ProfileLibraryViewModel::saveMessagePictograms()
{
    if (!m_communication) {
        return;
    }
    // The symbols are copied now, so later changes to the message do not alter what gets saved.
    const QList<AacSymbol> symbols = m_communication->messageSymbols();
    change([symbols](const ProfileLibrary &library) {
        QList<FavoritePictogram> favorites = library.favorites();
        for (const AacSymbol &symbol : symbols) {
            // The search covers the favourites added in this loop too, so a pictogram used twice
            // in the message is added once.
            if (indexOf(favorites, symbol.symbolId()) < 0) {
                favorites.append(FavoritePictogram(symbol.symbolId(), symbol.label()));
            }
        }
        // The limit is checked on the finished list, and exceeding it rejects the whole edit:
        // either all new pictograms are added or none.
        if (favorites.size() > ProfileLibrary::maxFavorites) {
            throw StateError(SavedItemsStrings().favoritesFull());
        }
        return library.copyWith({.favorites = favorites});
    });
}

void ProfileLibraryViewModel::renameFavorite(const QString &id, const QString &label)
{
    // Id and label are captured by value because the edit runs in a coroutine that can outlast the
    // caller's references.
    change([id, label](const ProfileLibrary &library) {
        QList<FavoritePictogram> favorites = library.favorites();
        const qsizetype index = indexOf(favorites, id);
        // The favourite may be missing from the library the edit receives even if a row still
        // showed it; throwing avoids writing at index -1.
        if (index < 0) {
            throw StateError(SavedItemsStrings().itemGone());
        }
        // Replacing the entry at its index keeps the favourite's place in the order.
        favorites[index] = FavoritePictogram(id, label.trimmed());
        return library.copyWith({.favorites = favorites});
    });
}

void ProfileLibraryViewModel::moveFavorite(const QString &id, int delta)
{
    if (!m_library) {
        return;
    }
    // The step is turned into an absolute position using the copy held here. At the end of the
    // list or for an unknown id there is no target, and nothing is sent to be stored.
    const std::optional<qsizetype> target =
        moved(indexOf(m_library->favorites(), id), delta, m_library->favorites().size());
    if (target) {
        const qsizetype position = *target;
        change([id, position](const ProfileLibrary &library) { return library.moveFavorite(id, position); });
    }
}

void ProfileLibraryViewModel::placeFavorite(const QString &id, int position)
{
    // Unlike moveFavorite(), this neither clamps the position nor skips a move to the current
    // place; the value goes to the library as given.
    change([id, position](const ProfileLibrary &library) { return library.moveFavorite(id, position); });
}

void ProfileLibraryViewModel::removeFavorite(const QString &id)
{
    change([id](const ProfileLibrary &library) {
        QList<FavoritePictogram> favorites = library.favorites();
        // An id that is not listed removes nothing and is no error, in contrast to renaming.
        favorites.removeIf([&id](const FavoritePictogram &favorite) { return favorite.id() == id; });
        return library.copyWith({.favorites = favorites});
    });
}

void ProfileLibraryViewModel::movePhrase(const QString &id, int delta)
{
    if (!m_library) {
        return;
    }
    const std::optional<qsizetype> target =
        moved(indexOf(m_library->phrases(), id), delta, m_library->phrases().size());
    if (target) {
        const qsizetype position = *target;
        change([id, position](const ProfileLibrary &library) { return library.movePhrase(id, position); });
    }
}

void ProfileLibraryViewModel::placePhrase(const QString &id, int position)
{
    change([id, position](const ProfileLibrary &library) { return library.movePhrase(id, position); });
}

bool ProfileLibraryViewModel::addPhrase(const QString &label, const QString &text)
{
    // The result says whether the edit was accepted, so a caller can tell a refused phrase from
    // one on its way to being stored.
    return change([label, text](const ProfileLibrary &library) { return library.addPhrase(label, text); });
}

bool ProfileLibraryViewModel::editPhrase(const QString &id, const QString &label, const QString &text)
{
    return change(
        [id, label, text](const ProfileLibrary &library) { return library.editPhrase(id, label, text); });
}

bool ProfileLibraryViewModel::duplicatePhrase(const QString &id, const QString &label, const QString &text)
{
    return change([id, label, text](const ProfileLibrary &library) {
        return library.duplicatePhrase(id, label, text);
    });
}

void ProfileLibraryViewModel::removePhrase(const QString &id)
{
    change([id](const ProfileLibrary &library) {
        QList<SavedPhrase> phrases = library.phrases();
        phrases.removeIf([&id](const SavedPhrase &phrase) { return phrase.id() == id; });
        return library.copyWith({.phrases = phrases});
    });
}

void ProfileLibraryViewModel::setHistoryEnabled(bool enabled)
{
    change([enabled](const ProfileLibrary &library) {
        // The recent phrases are emptied whichever way the switch goes, so turning the history on
        // also starts from an empty list.
        return library.copyWith({.historyEnabled = enabled, .recent = QList<RecentPhrase>()});
    });
}

void ProfileLibraryViewModel::clearHistory()
{
    change([](const ProfileLibrary &library) { return library.copyWith({.recent = QList<RecentPhrase>()}); });
}

void ProfileLibraryViewModel::setState(bool loading, bool busy, QString errorText)
{
    m_loading = loading;
    m_busy = busy;
    // The text is replaced every time, so starting a load or an edit clears the previous error.
    m_errorText = std::move(errorText);
    Q_EMIT stateChanged();
}

} // namespace parlima
