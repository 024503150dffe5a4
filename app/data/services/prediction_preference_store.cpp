// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction_preference_store.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"
#include "app/data/services/bounded_json.h"
#include "app/domain/models/stored_symbol_id.h"

#include <QHash>

#include <nlohmann/json.hpp>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** The value of a member as a count, or 0 when it is not a positive integer. */
qint64 positiveCount(const nlohmann::ordered_json &value)
{
    // nlohmann's is_number_integer also holds for unsigned values, so this case comes first;
    // otherwise a value above the qint64 range would be read as signed and could turn negative.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // A count beyond the range is kept at the largest one instead of wrapping round.
        return number > std::uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                          : qint64(number);
    }
    // Only signed values get here. A stored -3 gives 0, which the decoder then drops.
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number > 0 ? qint64(number) : 0;
    }
    // Fractions, strings, booleans and null all end here. Even 3.0 counts as a float and gives 0.
    return 0;
}

/**
 * @p key with the ids of built-in cards that earlier versions wrote with accents
 * ("symbol_expanded_6480_él") as they are written now, so that what was learned for them counts.
 */
QString withStoredSymbolIds(const QString &key)
{
    if (!key.contains(u"symbol_expanded_"_s)) {
        return key;
    }
    // Each side of a '>' is an id of its own, so the parts are looked up one by one. Empty parts
    // survive the split, so joining gives back the same key when nothing was replaced.
    QStringList parts = key.split(u'>');
    for (QString &part : parts) {
        if (const std::optional<QString> stored = storedSymbolIdOf(part)) {
            part = *stored;
        }
    }
    return parts.join(u'>');
}

} // namespace

TransitionCounts decodeTransitionCounts(const QString &text)
{
    // A text that does not parse becomes a null value here, so broken JSON and JSON of another
    // kind both end in the FormatError below.
    const auto json = parlima::json::parseBoundedJson(text, parlima::json::storedRecordBounds)
                          .value_or(parlima::json::Json());
    if (!json.is_object()) {
        throw FormatError(StorageStrings().unknownLocalCounts());
    }
    QList<TransitionCounts::Entry> entries;
    // Maps a name to its index in the entries, so a repeated name is found without a search while
    // the entries keep the order of the text.
    QHash<QString, qsizetype> places;
    for (const auto &[key, value] : json.items()) {
        const QString name = withStoredSymbolIds(QString::fromStdString(key));
        const qint64 count = positiveCount(value);
        if (name.trimmed().isEmpty() || count <= 0) {
            continue;
        }
        // A key stored in both forms counts once, with both counts (kept at the largest count).
        if (const auto found = places.constFind(name); found != places.constEnd()) {
            qint64 &held = entries[*found].second;
            // The comparison subtracts instead of adding, because the sum itself could overflow.
            // Counts of 3 and 4 give 7; a held count one below the maximum plus 5 stays at the
            // maximum.
            held = held > std::numeric_limits<qint64>::max() - count ? std::numeric_limits<qint64>::max()
                                                                     : held + count;
            continue;
        }
        // The size before the append is the index the new entry will get: the third name kept is
        // stored as 2.
        places.insert(name, entries.size());
        entries.append({name, count});
    }
    // The limit applies on reading too, so a stored record with more keys is cut down before
    // anyone sees it.
    return TransitionCounts(entries).limitedTo(maximumTransitionKeys);
}

// The ordered JSON type keeps the members in the order of the entries. Empty counts become exactly
// "{}", the text that isPrivateDataErased looks for.
QString encodeTransitionCounts(const TransitionCounts &counts)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto &[key, count] : counts.entries()) {
        json[key.toStdString()] = count;
    }
    return QString::fromStdString(json.dump());
}

// The coroutines call shared_from_this, so a store must be owned by a shared_ptr before any of
// them is used.
PreferencesPredictionPreferenceStore::PreferencesPredictionPreferenceStore(
    std::shared_ptr<EncryptedLocalSnapshots> snapshots)
    : m_snapshots(std::move(snapshots))
{
}

// loadCounts hands this to the snapshots as the source of older data. The text is returned
// unchanged, as decoding is only a check, and the decoder's FormatError is passed on to the
// caller.
std::optional<QString> PreferencesPredictionPreferenceStore::readLegacy(const PreferencesStore &preferences)
{
    std::optional<QString> text = preferences.string(transitionCountsRecordName());
    if (text) {
        // An unreadable old value stays where it is instead of moving into the vault.
        (void)decodeTransitionCounts(*text);
    }
    return text;
}

QCoro::Task<TransitionCounts> PreferencesPredictionPreferenceStore::loadCounts()
{
    // Holds the store alive while the coroutine is suspended, since it uses members again after
    // the wait.
    auto self = shared_from_this();
    for (;;) {
        if (m_cache) {
            co_return TransitionCounts(*m_cache);
        }
        // Noted before the wait so that an erasure during it shows. If the read starts at
        // generation 0 and eraseNow raises it to 1, the result is dropped and the loop starts
        // over, usually finding the empty counts cached.
        const quint64 generation = m_eraseGeneration;
        auto read = m_snapshots->load(transitionCountsRecordName(), QStringList(),
                                      &PreferencesPredictionPreferenceStore::readLegacy);
        const std::optional<QString> text = co_await std::move(read);
        TransitionCounts counts = text ? decodeTransitionCounts(*text) : TransitionCounts();
        // After an erasure, or once a newer value is cached, what was read here is stale.
        if (generation != m_eraseGeneration || m_cache) {
            continue;
        }
        // Nothing suspends between the check above and this line. A failed read or decode never
        // gets here, so the next call tries the record again.
        m_cache = counts;
        co_return counts;
    }
}

// Turns any failure into empty counts, so callers that only need predictions go on without them.
// The empty result is not cached, and incrementNow avoids this method because it must see the
// failure.
QCoro::Task<TransitionCounts> PreferencesPredictionPreferenceStore::loadTransitionCounts()
{
    auto self = shared_from_this();
    try {
        co_return co_await loadCounts();
    } catch (const std::exception &) {
        co_return TransitionCounts();
    }
}

QCoro::Task<> PreferencesPredictionPreferenceStore::incrementTransition(QString key)
{
    auto self = shared_from_this();
    // The lambda owns the store and the key, so both last until the queue gets to this write.
    auto write = [self, key]() { return self->incrementNow(key); };
    co_await enqueue(std::move(write));
}

QCoro::Task<> PreferencesPredictionPreferenceStore::erasePrivateData()
{
    auto self = shared_from_this();
    auto write = [self]() { return self->eraseNow(); };
    co_await enqueue(std::move(write));
}

// Increments and erasures both go through this queue. An increment reads, changes and saves: two
// running at once could both read 5 and both save 6, losing one.
QCoro::Task<> PreferencesPredictionPreferenceStore::enqueue(std::function<QCoro::Task<>()> write)
{
    auto self = shared_from_this();
    co_await m_writes.run<void>(std::move(write));
}

QCoro::Task<> PreferencesPredictionPreferenceStore::incrementNow(QString key)
{
    auto self = shared_from_this();
    // Uses the throwing loader on purpose: when the record cannot be read, the exception leaves
    // before anything is saved.
    const TransitionCounts current = co_await loadCounts();
    // Limited again after the increment, since a new key can take 400 held keys to 401.
    const TransitionCounts next = current.incremented(key).limitedTo(maximumTransitionKeys);
    // The counts may have come from the cache, which says nothing about the record as it is now.
    // The validator throws when the stored text does not decode.
    EncryptedLocalSnapshots::Validator validate = [](const QString &stored) {
        (void)decodeTransitionCounts(stored);
    };
    auto write = m_snapshots->save(transitionCountsRecordName(), encodeTransitionCounts(next), QStringList(),
                                   std::move(validate));
    co_await std::move(write);
    // Set only after the save has succeeded; a failed save leaves the cache as it was.
    m_cache = next;
}

QCoro::Task<> PreferencesPredictionPreferenceStore::eraseNow()
{
    auto self = shared_from_this();
    // The failure is held back so that the generation and the cache are updated on both paths
    // before it is thrown again.
    std::exception_ptr failure;
    try {
        // Saved without a validator, unlike an increment, so that a record that cannot be read can
        // still be erased.
        auto write = m_snapshots->save(transitionCountsRecordName(), u"{}"_s);
        co_await std::move(write);
    } catch (...) {
        failure = std::current_exception();
    }
    // Raised even when the save failed, because a read in progress may then hold either state. The
    // cache is emptied too, so the next load asks the record.
    ++m_eraseGeneration;
    m_cache.reset();
    if (failure) {
        std::rethrow_exception(failure);
    }
    // Reached only after a successful save, so the empty counts match the stored "{}".
    m_cache = TransitionCounts();
}

QCoro::Task<bool> PreferencesPredictionPreferenceStore::isPrivateDataErased()
{
    auto self = shared_from_this();
    // Cached counts already prove that there is data, so no read is needed. An empty cache proves
    // nothing about the record, which is read below.
    if (m_cache && !m_cache->isEmpty()) {
        co_return false;
    }
    try {
        auto read = m_snapshots->load(transitionCountsRecordName());
        const std::optional<QString> text = co_await std::move(read);
        // Only the exact text that erasing writes counts. A record that does not exist compares as
        // false, as does an empty object written with spaces.
        co_return text == u"{}"_s;
    } catch (const std::exception &) {
        // A record that could not be read cannot be confirmed as erased.
        co_return false;
    }
}

} // namespace parlima
