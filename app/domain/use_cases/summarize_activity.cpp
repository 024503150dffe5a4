// SPDX-License-Identifier: GPL-3.0-or-later
#include "summarize_activity.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Reduces a log of access events to usage figures for a time span. Events are walked once in
// record order: selections build up a per-method tally for the message being composed, and an
// utterance spends that tally to decide which method the message is credited to. The overall
// figures and the per-method figures grow side by side, and the ratio methods derive their values
// from those sums on demand. Record order therefore matters, since a selection belongs to the next
// utterance after it.
constexpr std::array allMethods{ActivityAccessMethod::touch, ActivityAccessMethod::keyboard,
                                ActivityAccessMethod::oneSwitch, ActivityAccessMethod::twoSwitches,
                                ActivityAccessMethod::dwell};

// The result indexes arrays sized by allMethods without a bounds check, so a new enumerator must
// be added to that list too.
std::size_t indexOf(ActivityAccessMethod method)
{
    return static_cast<std::size_t>(method);
}

} // namespace

double ActivityFigures::wordsPerMinute() const
{
    // 60000 is the milliseconds in a minute: 12 timed words over 30000 ms give 24.0.
    return compositionMilliseconds > 0 ? timedWords * 60000.0 / double(compositionMilliseconds) : 0.0;
}

double ActivityFigures::selectionsPerWord() const
{
    return words > 0 ? double(messageSelections) / words : 0.0;
}

double ActivityFigures::suggestionShare() const
{
    return cards > 0 ? double(suggestedCards) / cards : 0.0;
}

double ActivityFigures::coreShare() const
{
    return words > 0 ? double(coreWords) / words : 0.0;
}

QStringList activityWords(const QString &text)
{
    // Compiled once and reused. Marks are in the class so that a combining accent does not split
    // its word; "¡Hola, 2 gatos!" gives "hola", "2" and "gatos".
    static const QRegularExpression pattern(u"[\\p{L}\\p{M}\\p{N}]+"_s);
    QStringList words;
    QRegularExpressionMatchIterator found = pattern.globalMatch(text);
    while (found.hasNext()) {
        words << found.next().captured().toLower();
    }
    return words;
}

ActivitySummary summarizeActivity(const ActivityRecord &record, qint64 from, qint64 to,
                                  const std::function<bool(const QString &)> &isCore)
{
    ActivitySummary summary;
    std::array<ActivityFigures, allMethods.size()> methods{};
    std::array<bool, allMethods.size()> used{};
    std::array<int, allMethods.size()> messageMethods{};
    QHash<QString, int> counts;
    for (const ActivityEvent &event : record.events()) {
        if (event.at() < from || event.at() > to) {
            continue;
        }
        switch (event.kind()) {
        case ActivityEventKind::selection: {
            const std::size_t method = indexOf(event.method());
            // Set even when no card was chosen, so a method used only for typing still gets its
            // entry in byMethod.
            used[method] = true;
            ++messageMethods[method];
            if (!event.card().isEmpty()) {
                const int suggested = event.source() == ActivitySource::suggestion ? 1 : 0;
                for (ActivityFigures *figures : {&summary.overall, &methods[method]}) {
                    ++figures->cards;
                    figures->suggestedCards += suggested;
                }
            }
            break;
        }
        case ActivityEventKind::utterance: {
            const QStringList words = activityWords(event.text());
            int core = 0;
            for (const QString &word : words) {
                ++counts[word];
                core += isCore(word) ? 1 : 0;
            }
            // max_element returns the first of equal maxima, which settles ties: tallies 2, 0, 3,
            // 0, 3 pick index 2. If all are zero, only the overall figures receive the message.
            const auto most = std::max_element(messageMethods.cbegin(), messageMethods.cend());
            const bool madeOfSelections = *most > 0;
            std::vector<ActivityFigures *> targets{&summary.overall};
            if (madeOfSelections) {
                targets.push_back(&methods[std::size_t(most - messageMethods.cbegin())]);
            }
            for (ActivityFigures *figures : targets) {
                ++figures->messages;
                figures->words += int(words.size());
                figures->coreWords += core;
                figures->messageSelections += event.selections();
                // Time and timed words grow together, so an untimed message cannot inflate the
                // rate.
                if (event.selections() > 0 && event.compositionMilliseconds() > 0) {
                    figures->compositionMilliseconds += event.compositionMilliseconds();
                    figures->timedWords += int(words.size());
                }
            }
            messageMethods.fill(0);
            break;
        }
        case ActivityEventKind::clear:
            messageMethods.fill(0);
            break;
        case ActivityEventKind::undo:
            break;
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        summary.topWords.append({it.key(), it.value()});
    }
    // Hash iteration order is unspecified; comparing the words on equal counts makes the list, and
    // what the cut below drops, repeatable.
    std::sort(summary.topWords.begin(), summary.topWords.end(), [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    if (summary.topWords.size() > activityTopWordCount) {
        summary.topWords.resize(activityTopWordCount);
    }
    for (const ActivityAccessMethod method : allMethods) {
        if (used[indexOf(method)]) {
            summary.byMethod.append({method, methods[indexOf(method)]});
        }
    }
    return summary;
}

} // namespace parlima
