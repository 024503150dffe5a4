// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace parlima {

/** @brief Where a chosen card or text came from. */
enum class ActivitySource {
    quickAccess,   /**< the quick-access zone of the home screen */
    group,         /**< an open group of the home screen */
    suggestion,    /**< a suggested next card */
    search,        /**< a search result */
    savedPhrase,   /**< a favourite, a saved phrase or a recent sentence */
    personalBoard, /**< a card of a personal board */
    typed,         /**< text typed into the message */
};

/** @brief How the person made a choice. */
enum class ActivityAccessMethod {
    touch,       /**< a finger, a mouse or an assistive technology's press */
    keyboard,    /**< Enter or Space on the focused card */
    oneSwitch,   /**< automatic scanning with one switch */
    twoSwitches, /**< step scanning: one switch moves, the other chooses */
    dwell,       /**< resting the pointer */
};

/** @brief What happened. */
enum class ActivityEventKind {
    selection, /**< a card or a text went into the message */
    utterance, /**< a message was spoken */
    undo,      /**< the last change of the message was undone */
    clear,     /**< the message was emptied */
};

/** The word the stored record uses for each value, and the value of a word (none for an unknown word). */
[[nodiscard]] QString activitySourceName(ActivitySource source);
[[nodiscard]] std::optional<ActivitySource> activitySourceNamed(const QString &name);
[[nodiscard]] QString activityMethodName(ActivityAccessMethod method);
[[nodiscard]] std::optional<ActivityAccessMethod> activityMethodNamed(const QString &name);
[[nodiscard]] QString activityKindName(ActivityEventKind kind);
[[nodiscard]] std::optional<ActivityEventKind> activityKindNamed(const QString &name);

/**
 * @brief One recorded event: when (milliseconds since the epoch in UTC, with the local clock's offset
 * from UTC at that moment), what, and what belongs to that kind — the card, its label, its source and
 * the access method for a selection; the text, the number of selections and the time from the first
 * selection to speaking for an utterance.
 */
class ActivityEvent
{
public:
    [[nodiscard]] static ActivityEvent selection(qint64 at, int offsetMinutes, QString card, QString label,
                                                 ActivitySource source, ActivityAccessMethod method);
    [[nodiscard]] static ActivityEvent utterance(qint64 at, int offsetMinutes, QString text, int selections,
                                                 qint64 compositionMilliseconds);
    [[nodiscard]] static ActivityEvent undo(qint64 at, int offsetMinutes);
    [[nodiscard]] static ActivityEvent clear(qint64 at, int offsetMinutes);

    [[nodiscard]] ActivityEventKind kind() const { return m_kind; }
    [[nodiscard]] qint64 at() const { return m_at; }
    [[nodiscard]] int offsetMinutes() const { return m_offsetMinutes; }
    /** The card's id for a selection of a card; empty for typed text and the other kinds. */
    [[nodiscard]] const QString &card() const { return m_card; }
    /** The label of a selection or the spoken text of an utterance. */
    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] ActivitySource source() const { return m_source; }
    [[nodiscard]] ActivityAccessMethod method() const { return m_method; }
    [[nodiscard]] int selections() const { return m_selections; }
    [[nodiscard]] qint64 compositionMilliseconds() const { return m_compositionMilliseconds; }

    /** The day and the time of day on the clock where it happened. */
    [[nodiscard]] QDate localDate() const;
    [[nodiscard]] QTime localTime() const;
    /** The same event moved by @p days whole days (for an anonymised copy). */
    [[nodiscard]] ActivityEvent shiftedByDays(qint64 days) const;
    /** The same event at @p at (milliseconds since the epoch in UTC). */
    [[nodiscard]] ActivityEvent withTime(qint64 at) const;
    /** The same event with @p text in place of its label or spoken text. */
    [[nodiscard]] ActivityEvent withText(QString text) const;

    bool operator==(const ActivityEvent &other) const = default;

private:
    ActivityEvent() = default;

    ActivityEventKind m_kind = ActivityEventKind::selection;
    qint64 m_at = 0;
    int m_offsetMinutes = 0;
    QString m_card;
    QString m_text;
    ActivitySource m_source = ActivitySource::group;
    ActivityAccessMethod m_method = ActivityAccessMethod::touch;
    int m_selections = 0;
    qint64 m_compositionMilliseconds = 0;
};

/**
 * @brief A profile's activity record: whether recording is on, and the events in time order, bounded
 * to maxEvents events and an estimated maxEstimatedBytes once stored (each event counts
 * eventBaseBytes plus bytesPerTextUnit per code unit of its texts). What passes a bound goes oldest day
 * first; when one day alone is too large, its oldest events go.
 */
class ActivityRecord
{
public:
    static constexpr qsizetype maxEvents = 20000;
    static constexpr qint64 maxEstimatedBytes = 4 * 1024 * 1024;
    static constexpr qint64 eventBaseBytes = 128;
    static constexpr qint64 bytesPerTextUnit = 6;
    static constexpr qsizetype maxTextLength = 1000;
    static constexpr qsizetype maxLabelLength = 200;
    static constexpr qsizetype maxCardLength = 80;
    /** The utmost offset of a clock from UTC, in minutes. */
    static constexpr int maxOffsetMinutes = 18 * 60;
    /** The last millisecond of the year 9999. */
    static constexpr qint64 maxInstant = 253402300799999;

    ActivityRecord() = default;
    /** The events as given, which must be in time order and within the bounds (the codec checks). */
    ActivityRecord(bool enabled, QList<ActivityEvent> events);

    [[nodiscard]] bool enabled() const { return m_enabled; }
    [[nodiscard]] const QList<ActivityEvent> &events() const { return m_events; }
    [[nodiscard]] bool isEmpty() const { return m_events.isEmpty(); }

    [[nodiscard]] ActivityRecord withEnabled(bool enabled) const;
    /**
     * The record with @p events added after its own (an event earlier than the last kept one is
     * moved to its time, so the order holds when the clock went back), then bounded.
     */
    [[nodiscard]] ActivityRecord appending(const QList<ActivityEvent> &events) const;
    /** The estimated stored size of @p event, as the size bound counts it. */
    [[nodiscard]] static qint64 estimatedBytes(const ActivityEvent &event);

    bool operator==(const ActivityRecord &other) const = default;

private:
    bool m_enabled = false;
    QList<ActivityEvent> m_events;
};

} // namespace parlima
