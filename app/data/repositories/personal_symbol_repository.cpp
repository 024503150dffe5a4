// SPDX-License-Identifier: GPL-3.0-or-later
#include "personal_symbol_repository.h"

#include "app/core/localization/storage_strings.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Joins the built-in symbols with the pictograms the user saved from the catalog, and edits that
// saved list. Reads go through loadSaved, which fills m_saved once, while all() caches the joined
// list in m_symbols. Saving, removing and clearing are handed to m_writes and end in commit, which
// stores the new list, replaces m_saved, raises m_commits and drops m_symbols. Positions in the
// kept list always equal the indexes, because each list is renumbered from 0 before it is kept.
QList<SavedPictogram> numbered(QList<SavedPictogram> entries)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        entries[i] = entries.at(i).atPosition(i);
    }
    return entries;
}

ArgumentError notInCatalog()
{
    return ArgumentError(StorageStrings().pictogramNotInCatalog());
}

} // namespace

PersonalSymbolRepository::PersonalSymbolRepository(std::shared_ptr<SymbolRepository> builtIn,
                                                   std::shared_ptr<PictogramCatalogRepository> catalog,
                                                   std::shared_ptr<PersonalVocabularyStore> store)
    : m_builtIn(std::move(builtIn))
    , m_catalog(std::move(catalog))
    , m_store(std::move(store))
{
}

QCoro::Task<QList<AacSymbol>> PersonalSymbolRepository::all()
{
    auto self = shared_from_this();
    if (m_symbols) {
        co_return QList<AacSymbol>(*m_symbols);
    }
    // Remembered before the first wait so that a write finishing meanwhile shows: if the count
    // goes from 4 to 5, this caller still gets its list, but it is not cached.
    const quint64 commits = m_commits;
    QList<AacSymbol> symbols = co_await m_builtIn->all();
    const QList<SavedPictogram> saved = co_await savedPictograms();
    for (const SavedPictogram &entry : saved) {
        const std::optional<AacSymbol> pictogram = co_await m_catalog->findById(entry.catalogId());
        if (pictogram) {
            symbols.append(pictogram->copyWith(entry.label(), entry.category(), entry.partOfSpeech()));
        }
    }
    // Kept only when built from the current list; an unreadable vocabulary is read again next time.
    if (commits == m_commits && m_saved) {
        m_symbols = symbols;
    }
    co_return symbols;
}

QCoro::Task<QList<SavedPictogram>> PersonalSymbolRepository::savedPictograms()
{
    auto self = shared_from_this();
    try {
        // The co_await inside the try is needed, because the exception surfaces where the task is
        // awaited. Writes call loadSaved directly instead, so an unreadable list stops a save or
        // removal rather than being overwritten as if it were empty.
        co_return co_await loadSaved();
    } catch (const LocalVocabularyUnavailable &) {
        co_return QList<SavedPictogram>();
    }
}

QCoro::Task<QList<SavedPictogram>> PersonalSymbolRepository::loadSaved()
{
    auto self = shared_from_this();
    if (m_saved) {
        co_return QList<SavedPictogram>(*m_saved);
    }
    const QList<SavedPictogram> stored = co_await m_store->load();
    QList<SavedPictogram> known;
    for (const SavedPictogram &entry : stored) {
        if (!entry.isValid()) {
            continue;
        }
        // Entries the catalog does not know are left out of the kept list, so the next committed
        // write also drops them from the store.
        const std::optional<AacSymbol> pictogram = co_await m_catalog->findById(entry.catalogId());
        if (pictogram) {
            known.append(entry);
        }
    }
    // A write that committed while this read was waiting holds the newer list.
    if (!m_saved) {
        m_saved = numbered(std::move(known));
    }
    co_return QList<SavedPictogram>(*m_saved);
}

QCoro::Task<> PersonalSymbolRepository::savePictogram(SavedPictogram entry)
{
    auto self = shared_from_this();
    // The task outlives this call's arguments, so the lambda holds copies, and saveNow takes its
    // entry by value into its own frame.
    auto write = [self, entry]() { return self->saveNow(entry); };
    co_await enqueue(std::move(write));
}

QCoro::Task<> PersonalSymbolRepository::removePictogram(QString catalogId)
{
    auto self = shared_from_this();
    auto write = [self, catalogId]() { return self->removeNow(catalogId); };
    co_await enqueue(std::move(write));
}

QCoro::Task<> PersonalSymbolRepository::clearPictograms()
{
    auto self = shared_from_this();
    // Clearing does not load the old list first, so it does not depend on that list being
    // readable.
    auto write = [self]() { return self->commit(QList<SavedPictogram>()); };
    co_await enqueue(std::move(write));
}

QCoro::Task<> PersonalSymbolRepository::enqueue(std::function<QCoro::Task<>()> write)
{
    auto self = shared_from_this();
    co_await m_writes.run<void>(std::move(write));
}

QCoro::Task<> PersonalSymbolRepository::saveNow(SavedPictogram entry)
{
    auto self = shared_from_this();
    // Trimmed before the check, so isValid judges the text that will be stored.
    const SavedPictogram trimmed(entry.catalogId(), entry.label().trimmed(), entry.category().trimmed(),
                                 entry.partOfSpeech(), entry.position());
    if (!trimmed.isValid()) {
        throw notInCatalog();
    }
    const std::optional<AacSymbol> pictogram = co_await m_catalog->findById(trimmed.catalogId());
    if (!pictogram) {
        throw notInCatalog();
    }
    QList<SavedPictogram> entries = co_await loadSaved();
    entries.removeIf(
        [&trimmed](const SavedPictogram &saved) { return saved.catalogId() == trimmed.catalogId(); });
    // Clamped after the old entry is gone: with A, B, C saved, putting A at 2 leaves B, C and
    // gives B, C, A. A position of 9 also becomes 2, and a negative one becomes 0.
    const qsizetype at = qsizetype(std::clamp<qint64>(trimmed.position(), 0, entries.size()));
    entries.insert(at, trimmed);
    co_await commit(std::move(entries));
}

QCoro::Task<> PersonalSymbolRepository::removeNow(QString catalogId)
{
    auto self = shared_from_this();
    QList<SavedPictogram> entries = co_await loadSaved();
    // An id that is not in the list changes nothing here, yet the list is still committed.
    entries.removeIf([&catalogId](const SavedPictogram &saved) { return saved.catalogId() == catalogId; });
    co_await commit(std::move(entries));
}

QCoro::Task<> PersonalSymbolRepository::commit(QList<SavedPictogram> entries)
{
    auto self = shared_from_this();
    QList<SavedPictogram> renumbered = numbered(std::move(entries));
    // The store comes first: if it throws, m_saved, m_commits and m_symbols still describe the
    // last committed list. Nothing suspends after it, so no other coroutine on this thread sees
    // them half updated.
    co_await m_store->save(renumbered);
    m_saved = std::move(renumbered);
    ++m_commits;
    m_symbols.reset();
}

} // namespace parlima
