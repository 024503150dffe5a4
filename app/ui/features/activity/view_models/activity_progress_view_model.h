// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/use_cases/summarize_activity.h"
#include "app/ui/features/activity/view_models/activity_recorder.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace parlima {

/**
 * @brief The "Progreso" page: the figures of the profile's activity record over the last day, week
 * or month, overall and by access method, with each figure also as a sentence for a screen reader.
 *
 * It reads the stored record through the recorder (after the writes asked for before) each time it
 * is refreshed or the span changes; a read that comes back after a newer one was asked for is dropped.
 */
class ActivityProgressViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        parlima::ActivityRecorder *recorder READ recorder WRITE setRecorder NOTIFY recorderChanged FINAL)
    Q_PROPERTY(Period period READ period WRITE setPeriod NOTIFY figuresChanged FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY figuresChanged FINAL)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY figuresChanged FINAL)
    Q_PROPERTY(int messages READ messages NOTIFY figuresChanged FINAL)
    Q_PROPERTY(int words READ words NOTIFY figuresChanged FINAL)
    Q_PROPERTY(double wordsPerMinute READ wordsPerMinute NOTIFY figuresChanged FINAL)
    Q_PROPERTY(double selectionsPerWord READ selectionsPerWord NOTIFY figuresChanged FINAL)
    Q_PROPERTY(double suggestionShare READ suggestionShare NOTIFY figuresChanged FINAL)
    Q_PROPERTY(double coreShare READ coreShare NOTIFY figuresChanged FINAL)
    /** The most used words: objects with "word" and "count", most used first. */
    Q_PROPERTY(QVariantList topWords READ topWords NOTIFY figuresChanged FINAL)
    /** The same as one text: "agua (3), querer (2)"; empty without words. */
    Q_PROPERTY(QString topWordsText READ topWordsText NOTIFY figuresChanged FINAL)
    /**
     * One object per access method used: "method" (its name), "messages", "wordsPerMinute",
     * "selectionsPerWord", "suggestionShare", "cards", "summary" (the figures as one sentence).
     */
    Q_PROPERTY(QVariantList methods READ methods NOTIFY figuresChanged FINAL)
    /** The overall figures as one sentence each, in the page's order. */
    Q_PROPERTY(QStringList figureTexts READ figureTexts NOTIFY figuresChanged FINAL)

public:
    enum Period {
        LastDay,
        LastWeek,
        LastMonth,
    };
    Q_ENUM(Period)

    /** The time now; tests give a fixed one. */
    using Clock = std::function<QDateTime()>;

    explicit ActivityProgressViewModel(QObject *parent = nullptr);

    [[nodiscard]] ActivityRecorder *recorder() const { return m_recorder; }
    void setRecorder(ActivityRecorder *recorder);
    [[nodiscard]] Period period() const { return m_period; }
    void setPeriod(Period period);
    void setClock(Clock clock);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool loadFailed() const { return m_loadFailed; }
    [[nodiscard]] int messages() const { return m_summary.overall.messages; }
    [[nodiscard]] int words() const { return m_summary.overall.words; }
    [[nodiscard]] double wordsPerMinute() const { return m_summary.overall.wordsPerMinute(); }
    [[nodiscard]] double selectionsPerWord() const { return m_summary.overall.selectionsPerWord(); }
    [[nodiscard]] double suggestionShare() const { return m_summary.overall.suggestionShare(); }
    [[nodiscard]] double coreShare() const { return m_summary.overall.coreShare(); }
    [[nodiscard]] QVariantList topWords() const;
    [[nodiscard]] QString topWordsText() const;
    [[nodiscard]] QVariantList methods() const;
    [[nodiscard]] QStringList figureTexts() const;
    [[nodiscard]] const ActivitySummary &summary() const { return m_summary; }

    /** Reads the record again and sums up the chosen span. */
    Q_INVOKABLE void refresh();
    [[nodiscard]] QCoro::Task<> load();

    /** The name a page shows for @p method. */
    [[nodiscard]] static QString methodLabel(ActivityAccessMethod method);

Q_SIGNALS:
    void recorderChanged();
    void figuresChanged();

private:
    void summarize();

    QPointer<ActivityRecorder> m_recorder;
    Period m_period = LastWeek;
    Clock m_clock;
    ActivityRecord m_record;
    ActivitySummary m_summary;
    bool m_loading = false;
    bool m_loadFailed = false;
    quint64 m_token = 0;
};

} // namespace parlima
