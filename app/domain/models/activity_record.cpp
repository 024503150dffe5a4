// SPDX-License-Identifier: GPL-3.0-or-later
#include "activity_record.h"

#include <QDateTime>
#include <QTimeZone>

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Converts activity enums to and from their stored words, builds events, and keeps a record in
// time order and within its size bounds. Both lookup directions share one table per enum, so a
// word written by a name function is read back by its counterpart. Events come from the four
// factories, and every change to an event or a record returns a new value. New events enter
// through appending, which first repairs their order and then drops the oldest until the bounds
// hold.
template <typename Enum, std::size_t N>
std::optional<Enum> named(const std::array<std::pair<Enum, QString>, N> &names, const QString &name)
{
    for (const auto &[value, word] : names) {
        if (word == name) {
            return value;
        }
    }
    return std::nullopt;
}

// The reverse lookup; a value without a table entry gives a null string, so a new enumerator needs
// a row in its table.
template <typename Enum, std::size_t N>
QString nameOf(const std::array<std::pair<Enum, QString>, N> &names, Enum value)
{
    for (const auto &[entry, word] : names) {
        if (entry == value) {
            return word;
        }
    }
    return QString();
}

// The array size must match the number of rows: a spare slot would hold value 0 with an empty
// word, and an empty name would then be found as a valid source.
const std::array<std::pair<ActivitySource, QString>, 7> &sourceNames()
{
    static const std::array<std::pair<ActivitySource, QString>, 7> names{{
        {ActivitySource::quickAccess, u"quick"_s},
        {ActivitySource::group, u"group"_s},
        {ActivitySource::suggestion, u"suggestion"_s},
        {ActivitySource::search, u"search"_s},
        {ActivitySource::savedPhrase, u"saved"_s},
        {ActivitySource::personalBoard, u"board"_s},
        {ActivitySource::typed, u"typed"_s},
    }};
    return names;
}

const std::array<std::pair<ActivityAccessMethod, QString>, 5> &methodNames()
{
    static const std::array<std::pair<ActivityAccessMethod, QString>, 5> names{{
        {ActivityAccessMethod::touch, u"touch"_s},
        {ActivityAccessMethod::keyboard, u"keyboard"_s},
        {ActivityAccessMethod::oneSwitch, u"switch1"_s},
        {ActivityAccessMethod::twoSwitches, u"switch2"_s},
        {ActivityAccessMethod::dwell, u"dwell"_s},
    }};
    return names;
}

const std::array<std::pair<ActivityEventKind, QString>, 4> &kindNames()
{
    static const std::array<std::pair<ActivityEventKind, QString>, 4> names{{
        {ActivityEventKind::selection, u"select"_s},
        {ActivityEventKind::utterance, u"speak"_s},
        {ActivityEventKind::undo, u"undo"_s},
        {ActivityEventKind::clear, u"clear"_s},
    }};
    return names;
}

// QTimeZone takes seconds, hence the factor 60. The recorded offset decides the day, not the
// device's current zone: instant 0 with offset -180 falls at 21:00 on 31 December 1969.
QDateTime localDateTime(qint64 at, int offsetMinutes)
{
    return QDateTime::fromMSecsSinceEpoch(at, QTimeZone(offsetMinutes * 60));
}

} // namespace

QString activitySourceName(ActivitySource source)
{
    return nameOf(sourceNames(), source);
}

std::optional<ActivitySource> activitySourceNamed(const QString &name)
{
    return named(sourceNames(), name);
}

QString activityMethodName(ActivityAccessMethod method)
{
    return nameOf(methodNames(), method);
}

std::optional<ActivityAccessMethod> activityMethodNamed(const QString &name)
{
    return named(methodNames(), name);
}

QString activityKindName(ActivityEventKind kind)
{
    return nameOf(kindNames(), kind);
}

std::optional<ActivityEventKind> activityKindNamed(const QString &name)
{
    return named(kindNames(), name);
}

ActivityEvent ActivityEvent::selection(qint64 at, int offsetMinutes, QString card, QString label,
                                       ActivitySource source, ActivityAccessMethod method)
{
    ActivityEvent event;
    event.m_kind = ActivityEventKind::selection;
    event.m_at = at;
    event.m_offsetMinutes = offsetMinutes;
    event.m_card = std::move(card);
    event.m_text = std::move(label);
    event.m_source = source;
    event.m_method = method;
    return event;
}

// Card, source and method keep their defaults here; they carry no meaning for an utterance, but
// equality still compares them.
ActivityEvent ActivityEvent::utterance(qint64 at, int offsetMinutes, QString text, int selections,
                                       qint64 compositionMilliseconds)
{
    ActivityEvent event;
    event.m_kind = ActivityEventKind::utterance;
    event.m_at = at;
    event.m_offsetMinutes = offsetMinutes;
    event.m_text = std::move(text);
    event.m_selections = selections;
    event.m_compositionMilliseconds = compositionMilliseconds;
    return event;
}

ActivityEvent ActivityEvent::undo(qint64 at, int offsetMinutes)
{
    ActivityEvent event;
    event.m_kind = ActivityEventKind::undo;
    event.m_at = at;
    event.m_offsetMinutes = offsetMinutes;
    return event;
}

// Like an undo, a clear carries just its time and offset, so only the kind differs.
ActivityEvent ActivityEvent::clear(qint64 at, int offsetMinutes)
{
    ActivityEvent event = undo(at, offsetMinutes);
    event.m_kind = ActivityEventKind::clear;
    return event;
}

QDate ActivityEvent::localDate() const
{
    return localDateTime(m_at, m_offsetMinutes).date();
}

QTime ActivityEvent::localTime() const
{
    return localDateTime(m_at, m_offsetMinutes).time();
}

// The offset stays the same, so whole 24-hour steps change the local date and leave the local time
// of day as it was.
ActivityEvent ActivityEvent::shiftedByDays(qint64 days) const
{
    ActivityEvent shifted = *this;
    shifted.m_at += days * 24 * 60 * 60 * 1000;
    return shifted;
}

ActivityEvent ActivityEvent::withTime(qint64 at) const
{
    ActivityEvent moved = *this;
    moved.m_at = at;
    return moved;
}

ActivityEvent ActivityEvent::withText(QString text) const
{
    ActivityEvent changed = *this;
    changed.m_text = std::move(text);
    return changed;
}

ActivityRecord::ActivityRecord(bool enabled, QList<ActivityEvent> events)
    : m_enabled(enabled)
    , m_events(std::move(events))
{
}

ActivityRecord ActivityRecord::withEnabled(bool enabled) const
{
    return ActivityRecord(enabled, m_events);
}

// A label of 10 code units with a card id of 5 counts 128 + 6 * 15 = 218 bytes.
qint64 ActivityRecord::estimatedBytes(const ActivityEvent &event)
{
    return eventBaseBytes + bytesPerTextUnit * (event.text().size() + event.card().size());
}

ActivityRecord ActivityRecord::appending(const QList<ActivityEvent> &events) const
{
    QList<ActivityEvent> all = m_events;
    all.reserve(all.size() + events.size());
    for (const ActivityEvent &event : events) {
        // The comparison is with the last event already placed, so a whole late run is lifted:
        // after 1000, events at 900, 950 and 1100 are stored at 1000, 1000 and 1100.
        if (!all.isEmpty() && event.at() < all.constLast().at()) {
            // The clock went back: the event keeps its place after the last one kept.
            all.append(event.withTime(all.constLast().at()));
        } else {
            all.append(event);
        }
    }
    // Summed once over old and new events; the loop below then subtracts what it drops, so this
    // must stay in step with first.
    qint64 bytes = 0;
    for (const ActivityEvent &event : all) {
        bytes += estimatedBytes(event);
    }
    // Whole days go first, oldest first; the newest day alone loses its oldest events.
    qsizetype first = 0;
    // Nothing is removed yet, only first moves on. Each pass drops at least one event, and once
    // all are dropped both the count and the bytes are 0, so the loop ends before indexing past
    // the list.
    while (all.size() - first > maxEvents || bytes > maxEstimatedBytes) {
        const QDate oldest = all[first].localDate();
        const QDate newest = all.constLast().localDate();
        qsizetype end = first;
        // With 20001 events, 300 of them on the oldest day, that whole day goes and 19701 remain.
        // If every event left shares one day, a pass drops a single event instead.
        if (oldest != newest) {
            while (end < all.size() && all[end].localDate() == oldest) {
                ++end;
            }
        } else {
            end = first + 1;
        }
        for (qsizetype index = first; index < end; ++index) {
            bytes -= estimatedBytes(all[index]);
        }
        first = end;
    }
    // The constructor does not check order or bounds, so both must hold by this point.
    return ActivityRecord(m_enabled, all.mid(first));
}

} // namespace parlima
