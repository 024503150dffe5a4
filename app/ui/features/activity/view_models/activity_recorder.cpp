// SPDX-License-Identifier: GPL-3.0-or-later
#include "activity_recorder.h"

#include "app/core/diagnostics/log_categories.h"
#include "app/core/errors/app_errors.h"
#include "app/core/localization/activity_strings.h"
#include "app/data/services/activity_export.h"
#include "app/domain/use_cases/data_mutation_barrier.h"
#include "app/ui/core/access/choice_method.h"

#include <QQmlEngine>
#include <QRandomGenerator>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Turns what the user selects, undoes, clears and speaks into activity events, and stores them
// only while recording is enabled. Events gather in m_pending; speaking or clearing a message
// resets its counters and starts flush, which appends the batch to the stored record through the
// mutation barrier. Readers and exports go through storedRecord, which flushes first. The
// coroutines hold shared_from_this while they wait, so a recorder must be owned by a shared_ptr,
// as it is here, and CppOwnership keeps the QML engine from deleting it as well.
std::shared_ptr<ActivityRecorder> ActivityRecorder::create(std::shared_ptr<Store> store,
                                                           std::shared_ptr<DataMutationBarrier> barrier,
                                                           Clock clock)
{
    std::shared_ptr<ActivityRecorder> recorder(
        new ActivityRecorder(std::move(store), std::move(barrier), std::move(clock)));
    QQmlEngine::setObjectOwnership(recorder.get(), QQmlEngine::CppOwnership);
    return recorder;
}

ActivityRecorder::ActivityRecorder(std::shared_ptr<Store> store, std::shared_ptr<DataMutationBarrier> barrier,
                                   Clock clock)
    : m_store(std::move(store))
    , m_barrier(std::move(barrier))
    , m_clock(clock ? std::move(clock) : Clock([]() { return QDateTime::currentDateTime(); }))
{
}

// Both values are clamped to the range the record allows. The offset is in minutes: UTC-3 gives
// -10800 / 60 = -180. A clock set before 1970 gives instant 0.
ActivityRecorder::Stamp ActivityRecorder::stampNow() const
{
    const QDateTime now = m_clock();
    const int offset = std::clamp(now.offsetFromUtc() / 60, -ActivityRecord::maxOffsetMinutes,
                                  ActivityRecord::maxOffsetMinutes);
    return Stamp{std::clamp<qint64>(now.toMSecsSinceEpoch(), 0, ActivityRecord::maxInstant), offset};
}

void ActivityRecorder::setError(QString error)
{
    if (m_error != error) {
        m_error = std::move(error);
        Q_EMIT stateChanged();
    }
}

QCoro::Task<> ActivityRecorder::load()
{
    auto self = shared_from_this();
    if (!m_store) {
        co_return;
    }
    // Remembers the epoch before waiting. If erased runs meanwhile, the answer describes the
    // record before the erasure and is dropped below.
    const quint64 epoch = m_epoch;
    bool enabled = false;
    try {
        auto loading = m_store->load();
        const Store::Value record = co_await std::move(loading);
        enabled = record->enabled();
    } catch (const std::exception &failure) {
        // A record that cannot be read records nothing until it is erased.
        qCDebug(lcSession) << "the activity record could not be read" << failure.what();
    }
    if (m_disposed || epoch != m_epoch || enabled == m_enabled) {
        co_return;
    }
    m_enabled = enabled;
    Q_EMIT stateChanged();
}

QCoro::Task<> ActivityRecorder::setEnabled(bool enabled)
{
    auto self = shared_from_this();
    if (!m_store || m_disposed) {
        co_return;
    }
    // A counter rather than a flag, since a flush and a switch can be under way at once; it
    // returns to zero when the last one ends.
    ++m_saving;
    m_error.clear();
    Q_EMIT stateChanged();
    const std::shared_ptr<Store> store = m_store;
    // The write may run after this call has suspended, so it captures the store and the value
    // themselves, not references to locals.
    std::function<QCoro::Task<Store::Value>()> write = [store, enabled]() {
        Store::Transform transform = [enabled](Store::Value current) {
            return current->enabled() == enabled
                       ? current
                       : std::make_shared<const ActivityRecord>(current->withEnabled(enabled));
        };
        return store->update(std::move(transform));
    };
    try {
        auto writing = m_barrier->write(std::move(write));
        const Store::Value stored = co_await std::move(writing);
        if (!m_disposed) {
            // Takes the state from the record that was stored, not from the argument. When the
            // write fails this line is skipped and recording stays as it was.
            m_enabled = stored->enabled();
        }
    } catch (const AppError &failure) {
        m_error = failure.message();
    } catch (const std::exception &) {
        m_error = ActivityStrings().saveFailed();
    }
    // Tests the resulting state, not the request: a switch-off that failed keeps the pending
    // events and the counters.
    if (!m_enabled) {
        // Off means nothing is kept, not even the message being composed.
        m_pending.clear();
        m_firstSelectionAt.reset();
        m_selections = 0;
    }
    --m_saving;
    Q_EMIT stateChanged();
}

void ActivityRecorder::requestSetEnabled(bool enabled)
{
    auto setting = setEnabled(enabled);
    Q_UNUSED(setting);
}

// The note serves one selection: selected takes it and resets it. It must therefore be set before
// the selection it describes.
void ActivityRecorder::noteSource(Source source)
{
    m_nextSource = static_cast<ActivitySource>(source);
}

// The last gate before m_pending: nothing is queued while recording is off or after dispose.
void ActivityRecorder::append(ActivityEvent event)
{
    if (m_enabled && !m_disposed) {
        m_pending.append(std::move(event));
    }
}

void ActivityRecorder::selected(const QString &card, const QString &label)
{
    // A draft typed into the message goes in just before the card that was chosen with it: a text
    // takes the noted source only when a text can come from there, and leaves it for the card.
    const bool textSource = m_nextSource == ActivitySource::savedPhrase ||
                            m_nextSource == ActivitySource::personalBoard ||
                            m_nextSource == ActivitySource::typed;
    ActivitySource source = ActivitySource::group;
    // Example: the note names a source that is not a text source, then a draft "hola" arrives with
    // an empty card. It is recorded as typed and the note stays; the card that follows takes the
    // note and clears it. Without a note, a text counts as typed and a card as group.
    if (card.isEmpty() && !textSource) {
        source = ActivitySource::typed;
    } else {
        source = m_nextSource.value_or(ActivitySource::group);
        m_nextSource.reset();
    }
    // Comes after the note is consumed, so a note made while recording is off does not stick to a
    // later selection.
    if (!m_enabled || m_disposed) {
        return;
    }
    const Stamp now = stampNow();
    // Only the first selection of a message sets the start, from which spoken measures the
    // composition time.
    if (!m_firstSelectionAt) {
        m_firstSelectionAt = now.at;
    }
    ++m_selections;
    const QString kept = label.trimmed().left(ActivityRecord::maxLabelLength);
    // Text typed into the field outside any scanning or dwell choice came from a keyboard.
    const ActivityAccessMethod method = source == ActivitySource::typed
                                            ? ChoiceMethod::currentOr(ActivityAccessMethod::keyboard)
                                            : ChoiceMethod::current();
    // A card identifier that is too long is dropped whole, since a shortened one would no longer
    // match its card; a blank label becomes "?". The label, by contrast, is cut to its maximum
    // length.
    append(ActivityEvent::selection(now.at, now.offsetMinutes,
                                    card.size() <= ActivityRecord::maxCardLength ? card : QString(),
                                    kept.isEmpty() ? u"?"_s : kept, source, method));
}

void ActivityRecorder::spoken(const QString &text)
{
    const QString kept = text.trimmed().left(ActivityRecord::maxTextLength);
    // Blank text is not an utterance and does not end the message, so its selections go on
    // counting.
    if (!m_enabled || m_disposed || kept.isEmpty()) {
        return;
    }
    const Stamp now = stampNow();
    // First selection at 10,000 ms and speech at 14,500 ms give 4,500. A clock set back meanwhile
    // gives 0 instead of a negative time, and so does speech without any selection.
    const qint64 composition = m_firstSelectionAt ? std::max<qint64>(0, now.at - *m_firstSelectionAt) : 0;
    append(ActivityEvent::utterance(now.at, now.offsetMinutes, kept, m_selections, composition));
    // Must follow the append: it resets the counters the utterance has just used and sends the
    // queue, utterance included.
    endMessage();
}

// An undo stays queued until the next flush and does not lower m_selections, so the undone choice
// still counts as effort spent on the message.
void ActivityRecorder::undone()
{
    if (m_enabled && !m_disposed) {
        const Stamp now = stampNow();
        append(ActivityEvent::undo(now.at, now.offsetMinutes));
    }
}

void ActivityRecorder::cleared()
{
    if (m_enabled && !m_disposed) {
        const Stamp now = stampNow();
        append(ActivityEvent::clear(now.at, now.offsetMinutes));
        // A cleared message ends like a spoken one, so the next starts with no selections and no
        // start time.
        endMessage();
    }
}

void ActivityRecorder::endMessage()
{
    m_firstSelectionAt.reset();
    m_selections = 0;
    auto writing = flush();
    Q_UNUSED(writing);
}

QCoro::Task<> ActivityRecorder::flush()
{
    auto self = shared_from_this();
    if (!m_store) {
        co_return;
    }
    const std::shared_ptr<Store> store = m_store;
    // Empties the queue before the first wait. Events that arrive during the write go into the
    // next batch, and two overlapping flushes cannot store the same event twice.
    const QList<ActivityEvent> events = std::exchange(m_pending, {});
    if (events.isEmpty()) {
        // Nothing new: still waits for the writes asked for before.
        try {
            auto waiting = store->load();
            (void)co_await std::move(waiting);
        } catch (const std::exception &) {
        }
        co_return;
    }
    // The check for enabled sits inside the transform, so it sees the record as it is when the
    // write runs, not as it was when the flush began.
    std::function<QCoro::Task<Store::Value>()> write = [store, events]() {
        Store::Transform transform = [events](Store::Value current) {
            // Switched off or erased meanwhile: the events are not kept.
            if (!current->enabled()) {
                return current;
            }
            return std::make_shared<const ActivityRecord>(current->appending(events));
        };
        return store->update(std::move(transform));
    };
    ++m_saving;
    Q_EMIT stateChanged();
    try {
        auto writing = m_barrier->write(std::move(write));
        (void)co_await std::move(writing);
    } catch (const std::exception &) {
        // A record that could not be written loses this message's events, never the message itself.
        qCDebug(lcSession) << "activity events were not stored";
    }
    --m_saving;
    Q_EMIT stateChanged();
}

// Flushing first brings in the events of an unfinished message too, without resetting its
// counters. A failed flush is swallowed there, but a failed load throws to the caller, which the
// progress page and the export each turn into their own failure flag.
QCoro::Task<ActivityRecord> ActivityRecorder::storedRecord()
{
    auto self = shared_from_this();
    if (!m_store) {
        co_return ActivityRecord();
    }
    auto writing = flush();
    co_await std::move(writing);
    auto loading = m_store->load();
    const Store::Value record = co_await std::move(loading);
    co_return ActivityRecord(*record);
}

QCoro::Task<bool> ActivityRecorder::exportActivity(ExportFormat format, bool anonymised)
{
    auto self = shared_from_this();
    // One export at a time; a second request gets false and leaves the state of the running one
    // alone.
    if (m_exporting || !m_saveFile || !m_store) {
        co_return false;
    }
    m_exporting = true;
    m_exported = false;
    m_exportFailed = false;
    Q_EMIT exportChanged();
    bool saved = false;
    try {
        auto reading = storedRecord();
        ActivityRecord record = co_await std::move(reading);
        if (anonymised) {
            // Between one and three years back, never the same for two exports.
            const qint64 shift = 365 + qint64(QRandomGenerator::system()->bounded(730));
            // bounded(730) gives 0 to 729, so the shift lies between 365 and 1094 days. Only the
            // local copy is replaced; the stored record keeps its real times.
            record = anonymisedActivity(record, shift);
        }
        const bool lam = format == ExportFormat::Lam;
        const QByteArray contents = lam ? activityAsLam(record) : activityAsOpenBoardLog(record);
        const QString name = lam ? u"Parlima-actividad.lam"_s : u"Parlima-actividad.obl"_s;
        auto saving = m_saveFile(name, contents);
        saved = co_await std::move(saving);
        // A save that returns false without throwing leaves both m_exported and m_exportFailed
        // false, so it shows as neither success nor failure.
        m_exported = saved;
    } catch (const std::exception &) {
        m_exportFailed = true;
    }
    m_exporting = false;
    Q_EMIT exportChanged();
    co_return saved;
}

void ActivityRecorder::requestExport(ExportFormat format, bool anonymised)
{
    auto exporting = exportActivity(format, anonymised);
    Q_UNUSED(exporting);
}

void ActivityRecorder::erased()
{
    // Raised before the new load starts, so a load begun earlier is ignored while the one below,
    // which reads the new epoch, counts.
    ++m_epoch;
    m_pending.clear();
    m_firstSelectionAt.reset();
    m_selections = 0;
    m_nextSource.reset();
    // Recording stops at once instead of waiting for the read; the load below turns it on again
    // only if the stored record says so.
    if (m_enabled) {
        m_enabled = false;
        Q_EMIT stateChanged();
    }
    auto loading = load();
    Q_UNUSED(loading);
}

// Events still queued are discarded, not flushed. Coroutines under way keep the object alive until
// they finish, and the flag stops load and setEnabled from changing m_enabled afterwards.
void ActivityRecorder::dispose()
{
    m_disposed = true;
    m_pending.clear();
}

} // namespace parlima
