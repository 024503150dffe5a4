// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/models/utc_instant.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace std::chrono;

namespace {

// Checks that instants are written as ISO text in UTC and read back, that other ISO spellings give
// the same instant, and that malformed text gives no value. This helper builds the expected
// instants from calendar parts without using the parser, adding the time of day to midnight of the
// date.
UtcInstant at(int y, unsigned m, unsigned d, int h, int mi, int s, int micros = 0)
{
    return UtcInstant(sys_days(year(y) / month(m) / day(d))) + hours(h) + minutes(mi) + seconds(s) +
           microseconds(micros);
}

} // namespace

TEST(UtcInstant, WrittenFormHasMillisecondsAndMicrosecondsOnlyWhenNotZero)
{
    // The fraction has three digits, or six when microseconds are left over. One microsecond
    // before 1970 must read 23:59:59.999999, so negative times round down to the second. Years
    // outside four digits get a sign and six digits.
    const std::pair<UtcInstant, QString> cases[] = {
        {at(2024, 3, 1, 18, 5, 9, 120000), u"2024-03-01T18:05:09.120Z"_s},
        {at(2024, 3, 1, 18, 5, 9, 120001), u"2024-03-01T18:05:09.120001Z"_s},
        {at(2024, 3, 1, 18, 5, 9, 7), u"2024-03-01T18:05:09.000007Z"_s},
        {at(1970, 1, 1, 0, 0, 0), u"1970-01-01T00:00:00.000Z"_s},
        {at(1969, 12, 31, 23, 59, 59, 999999), u"1969-12-31T23:59:59.999999Z"_s},
        {at(33, 2, 3, 4, 5, 6), u"0033-02-03T04:05:06.000Z"_s},
        {at(2000, 2, 29, 12, 0, 0), u"2000-02-29T12:00:00.000Z"_s},
        {at(12345, 1, 1, 0, 0, 0), u"+012345-01-01T00:00:00.000Z"_s},
        {at(-1, 1, 1, 0, 0, 0), u"-000001-01-01T00:00:00.000Z"_s},
    };
    for (const auto &[instant, text] : cases) {
        EXPECT_EQ(isoUtcText(instant), text);
        EXPECT_EQ(parseIsoDateTime(text), instant) << text.toStdString();
    }
}

TEST(UtcInstant, ReadsOtherIsoFormsAndConvertsToUtc)
{
    const UtcInstant expected = at(2024, 3, 1, 18, 5, 9, 120000);
    // All six name one instant: 15:05 at -03:00 and 01:05 on the next day at +07 are both 18:05
    // UTC. A seventh fraction digit is cut off.
    for (const QString &text : {u"2024-03-01T18:05:09.12Z"_s, u"2024-03-01T18:05:09,120z"_s,
                                u"2024-03-01 18:05:09.1200009Z"_s, u"2024-03-01T15:05:09.120-03:00"_s,
                                u"2024-03-01T20:05:09.120+0200"_s, u"2024-03-02T01:05:09.120+07"_s}) {
        EXPECT_EQ(parseIsoDateTime(text), expected) << text.toStdString();
    }
    EXPECT_EQ(parseIsoDateTime(u"2024-03-01T18:05Z"_s), at(2024, 3, 1, 18, 5, 0));
    // Without an offset the result depends on the time zone of the machine, so only its presence
    // is checked.
    EXPECT_TRUE(parseIsoDateTime(u"2024-03-01T18:05:09"_s)); // local time
    EXPECT_TRUE(parseIsoDateTime(u"2024-03-01"_s));
}

TEST(UtcInstant, RefusesWhatIsNotADateTime)
{
    // Fields are not carried over: February 30 does not become March 1, and hour 24 is not the
    // next day. Spaces at either end and digits outside ASCII are refused too.
    for (const QString &text :
         {u""_s, u"ayer"_s, u"2024-3-01T18:05:09Z"_s, u"2024-02-30T00:00:00Z"_s, u"2023-02-29T00:00:00Z"_s,
          u"2024-13-01T00:00:00Z"_s, u"2024-00-01T00:00:00Z"_s, u"2024-03-01T24:00:00Z"_s,
          u"2024-03-01T18:60:00Z"_s, u"2024-03-01T18:05:60Z"_s, u"2024-03-01T18:05:09.Z"_s,
          u"2024-03-01T18:05:09ZZ"_s, u"2024-03-01T18:05:09+25:00"_s, u" 2024-03-01T18:05:09Z"_s,
          u"2024-03-01T18:05:09Z "_s, u"+999999-01-01T00:00:00Z"_s, u"-999999-01-01T00:00:00Z"_s,
          u"١٢٣٤-03-01T18:05:09Z"_s, u"0000-01-01T00:00:00"_s}) {
        EXPECT_FALSE(parseIsoDateTime(text)) << text.toStdString();
    }
}
