// SPDX-License-Identifier: GPL-3.0-or-later
#include "activity_export.h"

#include "app/core/localization/activity_strings.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/domain/grammar/spanish_grammar.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

#ifndef PARLIMA_VERSION
// Turns an activity record into two export formats, a line-based LAM text and an Open Board Log in
// JSON, and can first make an anonymised copy to feed to either. Both writers walk the events in
// stored order and start a new group whenever an event's local date differs from the one before.
// Anonymising and the core vocabulary test share one word pattern and one lower-case word set, so
// a word is split and looked up the same way in both. The lookup sets are built on first use and
// kept for the life of the program.
#define PARLIMA_VERSION "0"
#endif

namespace parlima {

namespace {

using Json = nlohmann::ordered_json;

const QString placeholder = u"[palabra]"_s;

// A word is a run of letters, combining marks and digits. Including the marks keeps an accent
// stored as a separate character inside its word; "¿Qué 2?" gives "Qué" and "2".
const QRegularExpression &wordPattern()
{
    static const QRegularExpression pattern(u"[\\p{L}\\p{M}\\p{N}]+"_s);
    return pattern;
}

// Copies the gaps between words unchanged and looks each word up in lower case, while keeping the
// original spelling of the known ones. If "quiero" and "agua" are known and "ana" is not, "Quiero
// Ana, agua" becomes "Quiero [palabra], agua".
QString anonymisedText(const QString &text)
{
    QString result;
    qsizetype last = 0;
    QRegularExpressionMatchIterator words = wordPattern().globalMatch(text);
    while (words.hasNext()) {
        const QRegularExpressionMatch word = words.next();
        result += text.mid(last, word.capturedStart() - last);
        result += builtInCoreVocabulary().contains(word.captured().toLower()) ? word.captured() : placeholder;
        last = word.capturedEnd();
    }
    // Adds what follows the last word. Without any word, last is still 0 and the whole text is
    // returned as it came.
    result += text.mid(last);
    return result;
}

bool builtInCard(const QString &card)
{
    static const QSet<QString> ids = []() {
        QSet<QString> all;
        for (const SymbolRecord &record : builtInSymbolRecords()) {
            all.insert(record.identifier);
        }
        return all;
    }();
    return ids.contains(card);
}

// Each event must stay on one line inside one pair of quotes, so line breaks become spaces and
// inner double quotes become single ones. A "\r\n" pair leaves two spaces.
QString quoted(const QString &content)
{
    QString flat = content;
    flat.replace(u'"', u'\'');
    flat.replace(u'\n', u' ');
    flat.replace(u'\r', u' ');
    return u"\""_s + flat + u"\""_s;
}

QString lamCode(const ActivityEvent &event)
{
    switch (event.kind()) {
    case ActivityEventKind::selection:
        // The source is tested before the card, so a suggested selection is "WPR" whether or not
        // it carries a card id.
        if (event.source() == ActivitySource::suggestion) {
            return u"WPR"_s;
        }
        return event.card().isEmpty() ? u"SPE"_s : u"SMP"_s;
    case ActivityEventKind::utterance:
        return u"SPK"_s;
    case ActivityEventKind::undo:
    case ActivityEventKind::clear:
        return u"CTL"_s;
    }
    return QString();
}

QString lamContent(const ActivityEvent &event)
{
    switch (event.kind()) {
    case ActivityEventKind::selection:
    case ActivityEventKind::utterance:
        return event.text();
    case ActivityEventKind::undo:
        return u"DESHACER"_s;
    case ActivityEventKind::clear:
        return u"BORRAR"_s;
    }
    return QString();
}

QString isoLocal(const ActivityEvent &event)
{
    // QTimeZone takes seconds, hence the factor of 60: an offset of -180 minutes becomes -10800
    // seconds and is written as "-03:00".
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(event.at(), QTimeZone(event.offsetMinutes() * 60));
    return local.toString(Qt::ISODateWithMs);
}

} // namespace

QString activityExportProgram()
{
    return u"Parlima "_s + QString::fromLatin1(PARLIMA_VERSION);
}

// Splits lemmas, labels and grammar keys into single lower-case words, so a label such as "buenos
// días" adds "buenos" and "días" separately. Callers must lower-case a word before looking it up.
const QSet<QString> &builtInCoreVocabulary()
{
    static const QSet<QString> words = []() {
        QSet<QString> all;
        const auto addWords = [&all](const QString &text) {
            QRegularExpressionMatchIterator found = wordPattern().globalMatch(text.toLower());
            while (found.hasNext()) {
                all.insert(found.next().captured());
            }
        };
        for (const SymbolRecord &record : builtInSymbolRecords()) {
            addWords(record.lemma);
            addWords(record.label);
        }
        // The iterators must belong to one container, so this relies on coreWords() giving the
        // same object at each call.
        for (auto it = spanish_words::coreWords().cbegin(); it != spanish_words::coreWords().cend(); ++it) {
            addWords(it.key());
        }
        return all;
    }();
    return words;
}

bool isCoreVocabulary(const QString &text)
{
    QRegularExpressionMatchIterator words = wordPattern().globalMatch(text);
    // Stays false for a text without words, so an empty text or "?!" does not count as core
    // vocabulary.
    bool any = false;
    while (words.hasNext()) {
        any = true;
        if (!builtInCoreVocabulary().contains(words.next().captured().toLower())) {
            return false;
        }
    }
    return any;
}

ActivityRecord anonymisedActivity(const ActivityRecord &record, qint64 shiftDays)
{
    QList<ActivityEvent> events;
    events.reserve(record.events().size());
    // The shift is limited to the whole days between the epoch and the first event, which keeps
    // the earliest instant from going below zero. With a first event at 172,800,500 ms that is 2
    // days, so a requested shift of 30 becomes 2 and the event lands at 500 ms. This needs the
    // events in time order.
    const qint64 shift = std::min<qint64>(
        shiftDays, record.isEmpty() ? 0 : record.events().constFirst().at() / (24LL * 3600 * 1000));
    for (const ActivityEvent &event : record.events()) {
        // The same shift applies to each event, so the intervals between events survive.
        ActivityEvent moved = event.shiftedByDays(-shift).withText(anonymisedText(event.text()));
        if (event.kind() == ActivityEventKind::selection && !event.card().isEmpty() &&
            !builtInCard(event.card())) {
            // Rebuilt from the moved event, not the original one, or the real date and text would
            // come back.
            moved = ActivityEvent::selection(moved.at(), moved.offsetMinutes(), QString(), moved.text(),
                                             moved.source(), moved.method());
        }
        events.append(moved);
    }
    return ActivityRecord(record.enabled(), events);
}

QByteArray activityAsLam(const ActivityRecord &record)
{
    QString text;
    text += u"### LAM (Language Activity Monitoring) - "_s + activityExportProgram() + u"\n"_s;
    // The caution is written in Spanish and in English, whoever opens the file.
    const ActivityStrings spanish;
    const ActivityStrings english{TextLanguage(QLocale(QLocale::English))};
    text += u"### "_s + spanish.lamCaution() + u"\n"_s;
    text += u"### "_s + english.lamCaution() + u"\n"_s;
    text += u"### "_s + spanish.lamCodes() + u"\n"_s;
    // Empty until the first event, and an empty optional differs from any date, so the first event
    // always gets a date line. A record without events yields the header alone.
    std::optional<QDate> day;
    for (const ActivityEvent &event : record.events()) {
        const QDate date = event.localDate();
        if (date != day) {
            day = date;
            text += u"*[YY-MM-DD="_s + date.toString(u"yy-MM-dd"_s) + u"]*\n"_s;
        }
        // A card chosen at five past nine gives a line such as 09:05:07 SMP "agua".
        text += event.localTime().toString(u"HH:mm:ss"_s) + u' ' + lamCode(event) + u' ' +
                quoted(lamContent(event)) + u'\n';
    }
    return text.toUtf8();
}

QByteArray activityAsOpenBoardLog(const ActivityRecord &record)
{
    Json sessions = Json::array();
    // Null means that no session is open; close() relies on this to do nothing before the first
    // event.
    Json current;
    std::optional<QDate> day;
    // Runs on across sessions, so event ids stay unique in the whole log and not just within a
    // day.
    qsizetype counter = 0;
    const auto close = [&sessions, &current]() {
        if (!current.is_null()) {
            // The last event's timestamp ends the session. back() has an element to return because
            // the event that opens a session is added to it in the same pass of the loop.
            current["ended"] = current["events"].back()["timestamp"];
            sessions.push_back(std::move(current));
            current = Json();
        }
    };
    for (const ActivityEvent &event : record.events()) {
        const QDate date = event.localDate();
        if (date != day) {
            close();
            day = date;
            current = Json::object();
            current["id"] = QString(u"session-"_s + date.toString(Qt::ISODate)).toStdString();
            current["type"] = "log";
            current["started"] = isoLocal(event).toStdString();
            // Reserves the key's place after "started", since the ordered JSON type keeps
            // insertion order; close() fills in the value.
            current["ended"] = nullptr;
            current["events"] = Json::array();
        }
        Json entry = Json::object();
        entry["id"] = QString(u"e"_s + QString::number(++counter)).toStdString();
        entry["timestamp"] = isoLocal(event).toStdString();
        switch (event.kind()) {
        case ActivityEventKind::selection:
            entry["type"] = "button";
            // A selection without a card has no id to give, so it gets the fixed id "text".
            entry["button_id"] = (event.card().isEmpty() ? u"text"_s : event.card()).toStdString();
            entry["label"] = event.text().toStdString();
            entry["spoken"] = false;
            entry["ext_parlima_source"] = activitySourceName(event.source()).toStdString();
            entry["ext_parlima_access"] = activityMethodName(event.method()).toStdString();
            break;
        case ActivityEventKind::utterance:
            entry["type"] = "utterance";
            entry["text"] = event.text().toStdString();
            entry["ext_parlima_selections"] = event.selections();
            entry["ext_parlima_composition_ms"] = event.compositionMilliseconds();
            break;
        case ActivityEventKind::undo:
            entry["type"] = "action";
            entry["action"] = ":undo";
            break;
        case ActivityEventKind::clear:
            entry["type"] = "action";
            entry["action"] = ":clear";
            break;
        }
        current["events"].push_back(std::move(entry));
    }
    // The loop closes a session only when another day begins, so the last one has to be closed
    // here. With no events the sessions array stays empty.
    close();
    Json log = Json::object();
    log["format"] = "open-board-log-0.1";
    log["source"] = activityExportProgram().toStdString();
    log["locale"] = "es-AR";
    log["ext_parlima_caution"] = ActivityStrings().logCaution().toStdString();
    log["sessions"] = std::move(sessions);
    return QByteArray::fromStdString(log.dump(2)) + '\n';
}

} // namespace parlima
