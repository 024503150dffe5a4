// SPDX-License-Identifier: GPL-3.0-or-later
// The therapist exports of a fixed day of events: each file line by line against its format, then read
// back by a reader of its own written here, and the anonymised copy.
#include "app/data/services/activity_export.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

// 2026-03-02 09:15:00 in Buenos Aires (UTC−3).
constexpr qint64 nineFifteen = 1772453700000;
// Minutes east of UTC, so -180 is UTC−3. The Open Board test meets the same offset in seconds, as
// -3 * 3600.
constexpr int argentina = -180;

// Seven events in time order, each selection with a different source and access method, so every
// mapping to an export code shows once. The tests address them by position: 2 is the typed label
// with quotes and no card, 4 the utterance, 6 the card after midnight. Adding or moving an event
// changes those positions and both expected lists.
ActivityRecord fixedDay()
{
    // Seconds after 09:15:00 become epoch milliseconds. For example 14 h 44 min 59 s later is
    // 23:59:59 local time, and 31 seconds after that is 00:00:30 of the next day.
    const auto at = [](qint64 seconds) { return nineFifteen + seconds * 1000; };
    return ActivityRecord(
        true, {
                  ActivityEvent::selection(at(0), argentina, u"symbol_want"_s, u"querer"_s,
                                           ActivitySource::quickAccess, ActivityAccessMethod::touch),
                  ActivityEvent::selection(at(2), argentina, u"symbol_water"_s, u"agua"_s,
                                           ActivitySource::suggestion, ActivityAccessMethod::oneSwitch),
                  ActivityEvent::selection(at(4), argentina, QString(), u"Martina \"Tina\""_s,
                                           ActivitySource::typed, ActivityAccessMethod::keyboard),
                  ActivityEvent::undo(at(5), argentina),
                  ActivityEvent::utterance(at(8), argentina, u"Quiero agua."_s, 3, 8000),
                  // 23:59:59, then a card just after midnight: a second day.
                  ActivityEvent::clear(at(14 * 3600 + 44 * 60 + 59), argentina),
                  ActivityEvent::selection(at(14 * 3600 + 45 * 60 + 30), argentina, u"arasaac:2349"_s,
                                           u"sí"_s, ActivitySource::group, ActivityAccessMethod::dwell),
              });
}

/** @brief One event line of a LAM file, as an independent reader sees it. */
struct LamLine
{
    // Kept as the text of the date line, "26-03-02", not parsed into a date.
    QString date;
    QString time;
    // Empty when the event line has no three-letter code, which the pattern in readLam allows.
    QString code;
    QString content;
};

/** Reads a LAM text: "###" header lines, "*[YY-MM-DD=..]*" date lines, "hh:mm:ss [CODE] "content"". */
std::vector<LamLine> readLam(const QString &text, QStringList &header)
{
    static const QRegularExpression dateLine(u"^\\*\\[YY-MM-DD=(\\d\\d-\\d\\d-\\d\\d)\\]\\*$"_s);
    // The content may hold no double quote, so a label that contains one only matches if the
    // export has replaced it. Hours stop at 23, minutes and seconds at 59, and the code with its
    // space may be absent.
    static const QRegularExpression eventLine(
        u"^([01]\\d|2[0-3]):([0-5]\\d):([0-5]\\d)(?: ([A-Z]{3}))? \"([^\"]*)\"$"_s);
    std::vector<LamLine> lines;
    QString date;
    // Skipping empty parts drops the empty piece after the final line break, which would otherwise
    // fail as an event line.
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u"###"_s)) {
            // EXPECT rather than ASSERT in this function: a fatal assertion returns without a
            // value, which does not compile where a vector must be returned.
            EXPECT_TRUE(lines.empty()) << "a header line after the events";
            header << line;
            continue;
        }
        if (const QRegularExpressionMatch match = dateLine.match(line); match.hasMatch()) {
            // The date holds for every event line that follows, until another date line replaces
            // it.
            date = match.captured(1);
            continue;
        }
        const QRegularExpressionMatch match = eventLine.match(line);
        EXPECT_TRUE(match.hasMatch()) << line.toStdString();
        EXPECT_FALSE(date.isEmpty()) << "an event before any date line";
        // A line that did not match is still added, with empty captures and "::" as its time, so
        // the reading goes on and the failure above names the line.
        lines.push_back({date, match.captured(1) + u':' + match.captured(2) + u':' + match.captured(3),
                         match.captured(4), match.captured(5)});
    }
    return lines;
}

TEST(ActivityExport, TheLamFileHasItsHeaderADateLinePerDayAndOneLinePerEvent)
{
    const QString text = QString::fromUtf8(activityAsLam(fixedDay()));
    const QStringList lines = text.split(u'\n');
    // Fatal, because the first three lines are indexed below.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], u"### LAM (Language Activity Monitoring) - "_s + activityExportProgram());
    EXPECT_TRUE(activityExportProgram().startsWith(u"Parlima "_s));
    EXPECT_TRUE(lines[1].startsWith(u"### CUIDADO:"_s));
    EXPECT_TRUE(lines[2].startsWith(u"### CAUTION:"_s));
    // Skips the four header lines. The fourth is not compared here; the reader below only counts
    // it as a header line.
    const QStringList events = lines.mid(4);
    // The code follows the source of the selection: quick access and group give SMP, a suggestion
    // WPR, typed text SPE. The double quotes around Tina have become single ones. The empty last
    // entry is what split leaves after the closing line break.
    EXPECT_EQ(events, QStringList({
                          u"*[YY-MM-DD=26-03-02]*"_s,
                          u"09:15:00 SMP \"querer\""_s,
                          u"09:15:02 WPR \"agua\""_s,
                          u"09:15:04 SPE \"Martina 'Tina'\""_s,
                          u"09:15:05 CTL \"DESHACER\""_s,
                          u"09:15:08 SPK \"Quiero agua.\""_s,
                          u"23:59:59 CTL \"BORRAR\""_s,
                          u"*[YY-MM-DD=26-03-03]*"_s,
                          u"00:00:30 SMP \"sí\""_s,
                          u""_s,
                      }));

    QStringList header;
    const std::vector<LamLine> read = readLam(text, header);
    EXPECT_EQ(header.size(), 4);
    // One line read per event, and fatal because positions 4 and 6 are read next.
    ASSERT_EQ(read.size(), fixedDay().events().size());
    EXPECT_EQ(read[4].code, u"SPK"_s);
    EXPECT_EQ(read[4].content, u"Quiero agua."_s);
    // Event 6 must have taken the second date line, not the first one.
    EXPECT_EQ(read[6].date, u"26-03-03"_s);
    EXPECT_EQ(read[6].time, u"00:00:30"_s);
}

TEST(ActivityExport, TheOpenBoardLogHasOneSessionPerDayWithTimestampedButtonsAndUtterances)
{
    const QByteArray bytes = activityAsOpenBoardLog(fixedDay());
    QJsonParseError problem;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &problem);
    // Fatal, since a document that failed to parse would make each later check fail without saying
    // why.
    ASSERT_EQ(problem.error, QJsonParseError::NoError) << problem.errorString().toStdString();
    const QJsonObject log = document.object();
    EXPECT_EQ(log.value(u"format"_s).toString(), u"open-board-log-0.1"_s);
    EXPECT_EQ(log.value(u"source"_s).toString(), activityExportProgram());
    const QJsonArray sessions = log.value(u"sessions"_s).toArray();
    // The day changes between 23:59:59 and 00:00:30, so events only 31 seconds apart fall into
    // different sessions.
    ASSERT_EQ(sessions.size(), 2);

    QStringList seen;
    // Declared outside the loop over sessions, so an id may not come back in the second session
    // either.
    QSet<QString> ids;
    for (const QJsonValue &value : sessions) {
        const QJsonObject session = value.toObject();
        EXPECT_EQ(session.value(u"type"_s).toString(), u"log"_s);
        const QJsonArray events = session.value(u"events"_s).toArray();
        // The first and last events are read right after this, and an empty array has neither.
        ASSERT_FALSE(events.isEmpty());
        EXPECT_EQ(session.value(u"started"_s).toString(),
                  events.first().toObject().value(u"timestamp"_s).toString());
        EXPECT_EQ(session.value(u"ended"_s).toString(),
                  events.last().toObject().value(u"timestamp"_s).toString());
        for (const QJsonValue &entry : events) {
            const QJsonObject event = entry.toObject();
            EXPECT_FALSE(ids.contains(event.value(u"id"_s).toString())) << "event ids are unique";
            ids.insert(event.value(u"id"_s).toString());
            const QDateTime when =
                QDateTime::fromString(event.value(u"timestamp"_s).toString(), Qt::ISODateWithMs);
            ASSERT_TRUE(when.isValid());
            // The timestamp must carry the offset of the event itself: -180 minutes is -10800
            // seconds. Without it the times written to the list below would not be the local ones.
            EXPECT_EQ(when.offsetFromUtc(), -3 * 3600);
            const QString type = event.value(u"type"_s).toString();
            // Each event is reduced to one line: its type, then the fields that matter for that
            // type. An unexpected type ends up in the last branch and shows up as a difference in
            // the final comparison.
            QString what = type;
            if (type == u"button"_s) {
                what += u' ' + event.value(u"label"_s).toString() + u' ' +
                        event.value(u"ext_parlima_source"_s).toString() + u' ' +
                        event.value(u"ext_parlima_access"_s).toString();
            } else if (type == u"utterance"_s) {
                what += u' ' + event.value(u"text"_s).toString();
            } else {
                what += u' ' + event.value(u"action"_s).toString();
            }
            // The day of the month leads the line, so the flat list still shows on which side of
            // midnight an event fell.
            seen << when.toString(u"dd HH:mm:ss"_s) + u' ' + what;
        }
    }
    // Here the label keeps its double quotes, which JSON can escape, while the LAM text has to
    // replace them.
    EXPECT_EQ(seen, QStringList({
                        u"02 09:15:00 button querer quick touch"_s,
                        u"02 09:15:02 button agua suggestion switch1"_s,
                        u"02 09:15:04 button Martina \"Tina\" typed keyboard"_s,
                        u"02 09:15:05 action :undo"_s,
                        u"02 09:15:08 utterance Quiero agua."_s,
                        u"02 23:59:59 action :clear"_s,
                        u"03 00:00:30 button sí group dwell"_s,
                    }));
}

TEST(ActivityExport, AnAnonymisedRecordMovesTheDaysAndHidesTheWordsOutsideTheBuiltInVocabulary)
{
    // The second argument is the number of days to move back: 2 March 2026 becomes 26 January
    // 2025. The time of day stays as it was.
    const ActivityRecord hidden = anonymisedActivity(fixedDay(), 400);
    ASSERT_EQ(hidden.events().size(), fixedDay().events().size());
    EXPECT_EQ(hidden.events()[0].localDate(), QDate(2026, 3, 2).addDays(-400));
    EXPECT_EQ(hidden.events()[0].localTime(), QTime(9, 15));
    EXPECT_EQ(hidden.events()[0].text(), u"querer"_s);
    EXPECT_EQ(hidden.events()[0].card(), u"symbol_want"_s);
    // Words are replaced one at a time and the punctuation between them stays, so two hidden words
    // give two placeholders with the quotes still around the second.
    EXPECT_EQ(hidden.events()[2].text(), u"[palabra] \"[palabra]\""_s);
    // "Quiero" is hidden although "querer" is kept above: the conjugated form does not count as
    // built-in. The full stop does not keep "agua" from being recognised.
    EXPECT_EQ(hidden.events()[4].text(), u"[palabra] agua."_s);
    // A catalog card is not a built-in one: its id goes, its built-in word stays.
    EXPECT_EQ(hidden.events()[6].card(), QString());
    EXPECT_EQ(hidden.events()[6].text(), u"sí"_s);
    // The anonymised record also goes through an exporter, to show that neither the name nor the
    // real date reaches the file.
    const QString lam = QString::fromUtf8(activityAsLam(hidden));
    EXPECT_FALSE(lam.contains(u"Martina"_s));
    EXPECT_FALSE(lam.contains(u"26-03-02"_s));
    // The lookup ignores the capital letter, and one unknown word is enough to refuse a whole
    // text.
    EXPECT_TRUE(isCoreVocabulary(u"Agua"_s));
    EXPECT_FALSE(isCoreVocabulary(u"agua Martina"_s));
}

} // namespace
