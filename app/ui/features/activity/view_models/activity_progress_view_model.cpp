// SPDX-License-Identifier: GPL-3.0-or-later
#include "activity_progress_view_model.h"

#include "app/core/localization/privacy_strings.h"
#include "app/data/services/activity_export.h"

#include <QLocale>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Loads the activity record through the recorder, sums it up over a span that ends now, and hands
// the figures to the page as numbers and as Spanish texts. The last record read is kept in
// m_record, so a change of period or clock only sums up again, while refresh or a new recorder
// reads the store. Every path to new figures ends in summarize, which replaces m_summary and
// announces all figures with one signal; the list and text getters build their results from that
// summary on each call.
constexpr qint64 dayMilliseconds = 24LL * 60 * 60 * 1000;

// One decimal in Argentine format, with a decimal comma: 2.5 becomes "2,5".
QString decimal(double value)
{
    return QLocale(QLocale::Spanish, QLocale::Argentina).toString(value, 'f', 1);
}

// Takes a share from 0 to 1, not a percentage: 0.25 becomes "25 %".
QString percent(double share)
{
    return QLocale(QLocale::Spanish, QLocale::Argentina).toString(share * 100.0, 'f', 0) + u" %"_s;
}

} // namespace

ActivityProgressViewModel::ActivityProgressViewModel(QObject *parent)
    : QObject(parent)
    , m_clock([]() { return QDateTime::currentDateTime(); })
{
}

// Setting the same recorder again does not read again; a null one is accepted, and load then stops
// early.
void ActivityProgressViewModel::setRecorder(ActivityRecorder *recorder)
{
    if (m_recorder == recorder) {
        return;
    }
    m_recorder = recorder;
    Q_EMIT recorderChanged();
    refresh();
}

void ActivityProgressViewModel::setPeriod(Period period)
{
    if (m_period == period) {
        return;
    }
    m_period = period;
    summarize();
}

// An empty function falls back to the system clock, because summarize calls m_clock without
// checking it.
void ActivityProgressViewModel::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock([]() { return QDateTime::currentDateTime(); });
    summarize();
}

// The task is not awaited; load reports its outcome through the members and figuresChanged, and
// catches a failed read itself.
void ActivityProgressViewModel::refresh()
{
    auto loading = load();
    Q_UNUSED(loading);
}

QCoro::Task<> ActivityProgressViewModel::load()
{
    const QPointer<ActivityProgressViewModel> self(this);
    const QPointer<ActivityRecorder> recorder = m_recorder;
    // Each call takes a new number, even one without a recorder, so an older read still under way
    // finds its token outdated and is dropped.
    const quint64 token = ++m_token;
    if (!recorder) {
        co_return;
    }
    // The recorder is shared by the session; a strong reference keeps it through the read.
    const std::shared_ptr<ActivityRecorder> owner = recorder->shared_from_this();
    m_loading = true;
    Q_EMIT figuresChanged();
    std::optional<ActivityRecord> record;
    try {
        auto reading = owner->storedRecord();
        record = co_await std::move(reading);
    } catch (const std::exception &) {
        record.reset();
    }
    // The page may have been destroyed during the wait, so self is tested before any member is
    // touched. A newer load leaves m_loading for that load to reset.
    if (!self || token != m_token) {
        co_return;
    }
    m_loading = false;
    m_loadFailed = !record.has_value();
    // After a failed read the figures come from an empty record, so those of an earlier read do
    // not stay beside the error.
    m_record = record.value_or(ActivityRecord());
    summarize();
}

void ActivityProgressViewModel::summarize()
{
    const qint64 now = m_clock().toMSecsSinceEpoch();
    // The spans are rolling multiples of 24 hours, not calendar days: LastWeek starts 7 *
    // 86,400,000 = 604,800,000 ms before now.
    const int days = m_period == LastDay ? 1 : m_period == LastWeek ? 7 : 30;
    m_summary = summarizeActivity(m_record, now - days * dayMilliseconds, now,
                                  [](const QString &word) { return builtInCoreVocabulary().contains(word); });
    Q_EMIT figuresChanged();
}

QVariantList ActivityProgressViewModel::topWords() const
{
    QVariantList words;
    for (const auto &[word, count] : m_summary.topWords) {
        words.append(QVariantMap{{u"word"_s, word}, {u"count"_s, count}});
    }
    return words;
}

QString ActivityProgressViewModel::topWordsText() const
{
    QStringList words;
    for (const auto &[word, count] : m_summary.topWords) {
        words << word + u" ("_s + QString::number(count) + u')';
    }
    return words.join(u", "_s);
}

QString ActivityProgressViewModel::methodLabel(ActivityAccessMethod method)
{
    const PrivacyStrings texts;
    switch (method) {
    case ActivityAccessMethod::touch:
        return texts.methodTouch();
    case ActivityAccessMethod::keyboard:
        return texts.methodKeyboard();
    case ActivityAccessMethod::oneSwitch:
        return texts.methodOneSwitch();
    case ActivityAccessMethod::twoSwitches:
        return texts.methodTwoSwitches();
    case ActivityAccessMethod::dwell:
        return texts.methodDwell();
    }
    // Reached only by a value outside the listed methods. Without a default case, compilers can
    // warn when a new method has no label.
    return QString();
}

// Each object carries the raw numbers as well as a sentence with them already formatted, so a page
// can use either without formatting again.
QVariantList ActivityProgressViewModel::methods() const
{
    QVariantList list;
    for (const auto &[method, figures] : m_summary.byMethod) {
        const QString summary = PrivacyStrings().methodFigures(
            methodLabel(method), figures.messages, decimal(figures.wordsPerMinute()),
            decimal(figures.selectionsPerWord()), percent(figures.suggestionShare()));
        list.append(QVariantMap{{u"method"_s, methodLabel(method)},
                                {u"messages"_s, figures.messages},
                                {u"wordsPerMinute"_s, figures.wordsPerMinute()},
                                {u"selectionsPerWord"_s, figures.selectionsPerWord()},
                                {u"suggestionShare"_s, figures.suggestionShare()},
                                {u"cards"_s, figures.cards},
                                {u"summary"_s, summary}});
    }
    return list;
}

QStringList ActivityProgressViewModel::figureTexts() const
{
    const ActivityFigures &figures = m_summary.overall;
    const PrivacyStrings texts;
    return {
        texts.messagesSpoken(figures.messages),
        texts.wordsPerMinute(decimal(figures.wordsPerMinute())),
        texts.selectionsPerWord(decimal(figures.selectionsPerWord())),
        texts.cardsFromSuggestions(percent(figures.suggestionShare())),
        texts.coreVocabulary(percent(figures.coreShare())),
    };
}

} // namespace parlima
