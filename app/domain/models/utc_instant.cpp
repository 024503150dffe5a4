// SPDX-License-Identifier: GPL-3.0-or-later
#include "utc_instant.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstdint>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Converts between microsecond instants and ISO 8601 text using its own calendar arithmetic.
// Formatting splits the count into a day number and a time of day, then turns the day number into
// a date. Parsing reads the text once, checking fields as they come, then turns the date into a
// day number and subtracts the zone offset. The two day-number functions are inverses, and both
// count years from 1 March.
constexpr std::int64_t microsPerSecond = 1'000'000;
constexpr std::int64_t microsPerDay = 86'400 * microsPerSecond;
// Far inside the range of UtcInstant (about ±292,000 years), so no arithmetic below can overflow.
constexpr std::int64_t maxAbsYear = 200'000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // January and February belong to the previous March-based year, which puts the leap day last
    // and lets one formula give the month starts.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // gives era -1 and year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = unsigned(y - era * 400);
    // Days before the month, with March as 0: April gives (153 + 2) / 5 = 31 and May gives 61.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01,
    // which therefore yields 0.
    return era * 146097 + std::int64_t(doe) - 719468;
}

struct CivilDate
{
    std::int64_t year;
    unsigned month;
    unsigned day;
};

CivilDate civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = unsigned(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term keeps day 146096, the era's
    // final day, in year 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month-start formula: day 30 gives 0 (March) and day 31 gives 1 (April).
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {std::int64_t(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

bool isLeapYear(std::int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned daysInMonth(std::int64_t y, unsigned m)
{
    static constexpr unsigned lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table; the parser checks it first.
    return m == 2 && isLeapYear(y) ? 29 : lengths[m - 1];
}

/** @brief Reads a date-time text from left to right. */
class Reader
{
public:
    explicit Reader(const QString &text)
        : m_text(text)
    {
    }

    [[nodiscard]] bool atEnd() const { return m_pos == m_text.size(); }
    // The null character at the end matches no digit or separator, so callers need no separate end
    // test.
    [[nodiscard]] char16_t peek() const { return atEnd() ? u'\0' : m_text.at(m_pos).unicode(); }
    // Moves on only after a match, so alternatives can be tried in turn.
    bool accept(char16_t c)
    {
        if (peek() != c) {
            return false;
        }
        ++m_pos;
        return true;
    }
    /** Exactly `count` ASCII digits. */
    std::optional<std::int64_t> digits(int count)
    {
        std::int64_t value = 0;
        for (int i = 0; i < count; ++i) {
            const char16_t c = peek();
            if (c < u'0' || c > u'9') {
                return std::nullopt;
            }
            // Digits read before a failure stay consumed, so a caller has to give up instead of
            // trying another form.
            value = value * 10 + (c - u'0');
            ++m_pos;
        }
        return value;
    }
    /** One or more digits as microseconds; digits after the sixth are dropped. */
    std::optional<std::int64_t> fraction()
    {
        std::int64_t micros = 0;
        int count = 0;
        for (char16_t c = peek(); c >= u'0' && c <= u'9'; c = peek()) {
            if (count < 6) {
                micros = micros * 10 + (c - u'0');
            }
            ++count;
            ++m_pos;
        }
        if (count == 0) {
            return std::nullopt;
        }
        // Scales short fractions up: ".5" becomes 500000.
        for (int i = count; i < 6; ++i) {
            micros *= 10;
        }
        return micros;
    }

private:
    // Only a reference is held, so the text must outlive the reader.
    const QString &m_text;
    qsizetype m_pos = 0;
};

} // namespace

UtcInstant utcNow()
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

QString isoUtcText(UtcInstant instant)
{
    const std::int64_t micros = instant.time_since_epoch().count();
    std::int64_t days = micros / microsPerDay;
    std::int64_t rest = micros % microsPerDay;
    // Before 1970 the remainder is negative. For -1 microsecond, day 0 and rest -1 become day -1
    // and 86399999999, the last microsecond of 1969.
    if (rest < 0) {
        rest += microsPerDay;
        --days;
    }
    const CivilDate date = civilFromDays(days);
    const std::int64_t seconds = rest / microsPerSecond;
    const std::int64_t fraction = rest % microsPerSecond;

    QString year;
    if (date.year >= 0 && date.year <= 9999) {
        year = QString::number(date.year).rightJustified(4, u'0');
    } else {
        // Year 12000 becomes "+012000" and year -5 becomes "-000005".
        year = (date.year < 0 ? u"-"_s : u"+"_s) +
               QString::number(date.year < 0 ? -date.year : date.year).rightJustified(6, u'0');
    }
    const auto two = [](std::int64_t v) { return QString::number(v).rightJustified(2, u'0'); };
    QString text = year + u'-' + two(date.month) + u'-' + two(date.day) + u'T' + two(seconds / 3600) + u':' +
                   two(seconds / 60 % 60) + u':' + two(seconds % 60) + u'.' +
                   QString::number(fraction / 1000).rightJustified(3, u'0');
    if (fraction % 1000 != 0) {
        text += QString::number(fraction % 1000).rightJustified(3, u'0');
    }
    return text + u'Z';
}

std::optional<UtcInstant> parseIsoDateTime(const QString &text)
{
    Reader in(text);
    std::optional<std::int64_t> year;
    if (in.peek() == u'+' || in.peek() == u'-') {
        const bool negative = in.accept(u'-');
        if (!negative) {
            in.accept(u'+');
        }
        year = in.digits(6);
        if (year && negative) {
            *year = -*year;
        }
    } else {
        year = in.digits(4);
    }
    if (!year || *year > maxAbsYear || *year < -maxAbsYear || !in.accept(u'-')) {
        return std::nullopt;
    }
    const auto month = in.digits(2);
    if (!month || *month < 1 || *month > 12 || !in.accept(u'-')) {
        return std::nullopt;
    }
    const auto day = in.digits(2);
    if (!day || *day < 1 || *day > daysInMonth(*year, unsigned(*month))) {
        return std::nullopt;
    }

    std::int64_t hour = 0;
    std::int64_t minute = 0;
    std::int64_t second = 0;
    std::int64_t micros = 0;
    // Stays empty when no zone is given, including for a date alone, which then means local
    // midnight.
    std::optional<std::int64_t> offsetSeconds;
    if (!in.atEnd()) {
        if (!in.accept(u'T') && !in.accept(u't') && !in.accept(u' ')) {
            return std::nullopt;
        }
        const auto h = in.digits(2);
        if (!h || *h > 23 || !in.accept(u':')) {
            return std::nullopt;
        }
        const auto mi = in.digits(2);
        if (!mi || *mi > 59) {
            return std::nullopt;
        }
        hour = *h;
        minute = *mi;
        if (in.accept(u':')) {
            const auto s = in.digits(2);
            if (!s || *s > 59) {
                return std::nullopt;
            }
            second = *s;
            if (in.accept(u'.') || in.accept(u',')) {
                const auto f = in.fraction();
                if (!f) {
                    return std::nullopt;
                }
                micros = *f;
            }
        }
        if (in.accept(u'Z') || in.accept(u'z')) {
            offsetSeconds = 0;
        } else if (in.peek() == u'+' || in.peek() == u'-') {
            // The comma expression consumes the plus sign and yields 1.
            const int sign = in.accept(u'-') ? -1 : (in.accept(u'+'), 1);
            const auto oh = in.digits(2);
            if (!oh || *oh > 23) {
                return std::nullopt;
            }
            std::int64_t om = 0;
            // Minutes may be missing only at the end of the text; "+0530" and "+05:30" both give
            // 19800 seconds.
            if (!in.atEnd()) {
                in.accept(u':');
                const auto m = in.digits(2);
                if (!m || *m > 59) {
                    return std::nullopt;
                }
                om = *m;
            }
            offsetSeconds = sign * (*oh * 3600 + om * 60);
        }
        if (!in.atEnd()) {
            return std::nullopt;
        }
    }

    if (!offsetSeconds) {
        // A date-time without a zone is local time (only for years the local calendar knows).
        if (*year < 1 || *year > 9999) {
            return std::nullopt;
        }
        const QDateTime local(QDate(int(*year), int(*month), int(*day)),
                              QTime(int(hour), int(minute), int(second)), QTimeZone::systemTimeZone());
        if (!local.isValid()) {
            return std::nullopt;
        }
        // The offset is the one in force on that local date, not today's, so daylight saving is
        // respected.
        offsetSeconds = local.offsetFromUtc();
    }
    const std::int64_t days = daysFromCivil(*year, unsigned(*month), unsigned(*day));
    // May fall below 0 or pass a full day; the sum below carries it into the neighbouring date.
    // 01:00 at +03:00 gives -7200, which is 22:00 the day before.
    const std::int64_t secondsOfDay = hour * 3600 + minute * 60 + second - *offsetSeconds;
    return UtcInstant(
        std::chrono::microseconds(days * microsPerDay + secondsOfDay * microsPerSecond + micros));
}

} // namespace parlima
