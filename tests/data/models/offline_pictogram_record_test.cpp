// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/models/offline_pictogram_record.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

// Feeds small catalogue texts to the parser and checks the records it returns. A line has six
// tab-separated fields: number, boost flag, popularity, keywords, tags and categories, and the
// last three are lists whose items are split by us, the character U+001F. The tests read one full
// line, mix malformed lines with good ones, and pin how literally flags, numbers and lists are
// taken.
const QString us = QString(QChar(0x1F));

// Adds no line break, so a caller that needs one appends it.
QString line(const QStringList &fields)
{
    return fields.join(u'\t');
}

} // namespace

TEST(OfflinePictogramCatalogParser, ReadsEveryColumn)
{
    const auto records =
        parseOfflinePictogramCatalog(line({u"2248"_s, u"1"_s, u"120"_s, u"agua"_s + us + u"agua mineral"_s,
                                           u"drink"_s + us + u"liquid"_s, u"beverage"_s}));
    ASSERT_EQ(records.size(), 1);
    const auto &record = records.first();
    EXPECT_EQ(record.pictogram(), 2248);
    EXPECT_TRUE(record.boosted());
    EXPECT_EQ(record.popularity(), 120);
    EXPECT_EQ(record.keywords(), (QStringList{u"agua"_s, u"agua mineral"_s}));
    EXPECT_EQ(record.tags(), (QStringList{u"drink"_s, u"liquid"_s}));
    EXPECT_EQ(record.categories(), QStringList{u"beverage"_s});
}

// A line is kept only with exactly six fields, a number that fits and has no stray characters, and
// at least one keyword that is not empty. Of the eleven lines here three remain: 1, 7 and the
// second 1. The space before 6 is refused, although Qt's own string conversion would accept it.
TEST(OfflinePictogramCatalogParser, SkipsMalformedLinesAndKeepsTheRestInOrder)
{
    const QStringList lines{
        u"id\tboost\tdownloads\tkeywords\ttags\tcategories"_s, // header: no number
        u"1\t0\t0\tuno\t\t"_s,
        u""_s,
        u"2\t0\t0\tdos\t\t\t"_s,              // seven fields
        u"3\t0\t0\ttres\t"_s,                 // five fields
        u"4\t0\t0\t"_s + us + us + u"\t\t"_s, // only separators as keywords
        u"5x\t0\t0\tcinco\t\t"_s,             // not a number
        u"99999999999999999999\t0\t0\tgrande\t\t"_s,
        u" 6\t0\t0\tseis\t\t"_s,
        u"7\t0\t0\t"_s + us + u"siete"_s + us + us + u"ocho"_s + us + u"\t\t"_s,
        u"1\t0\t0\tuno otra vez\t\t"_s, // duplicated numbers stay separate records
    };
    const auto records = parseOfflinePictogramCatalog(lines.join(u'\n'));
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].pictogram(), 1);
    EXPECT_EQ(records[1].pictogram(), 7);
    // Empty keywords between, before and after separators are dropped, which leaves two.
    EXPECT_EQ(records[1].keywords(), (QStringList{u"siete"_s, u"ocho"_s}));
    EXPECT_EQ(records[2].keywords(), QStringList{u"uno otra vez"_s});
}

TEST(OfflinePictogramCatalogParser, ReadsFlagsAndListsLiterally)
{
    struct Case
    {
        QString boost, popularity, tags, categories;
        bool boosted;
        qint64 expectedPopularity;
        QStringList expectedTags, expectedCategories;
    };
    // Only the exact text "1" boosts, so "true" and " 1" do not. An unreadable popularity becomes
    // 0 without losing the record, and -3 stays negative. Tags and categories keep their empty
    // items, unlike keywords: a lone separator gives two. A carriage return stays part of the last
    // category.
    const QList<Case> cases{
        {u"true"_s, u"abc"_s, u""_s, u""_s, false, 0, {}, {}},
        {u"1"_s, u""_s, us, u"a"_s + us + us + u"b"_s, true, 0, {u""_s, u""_s}, {u"a"_s, u""_s, u"b"_s}},
        {u"0"_s, u"-3"_s, u"x"_s, u"place\r"_s, false, -3, {u"x"_s}, {u"place\r"_s}},
        {u" 1"_s, u"9223372036854775807"_s, u""_s, u"\r"_s, false, 9223372036854775807, {}, {u"\r"_s}},
    };
    for (const Case &c : cases) {
        // The keyword is constant because a line without one yields no record; the final line
        // break must not add a second record.
        const auto records = parseOfflinePictogramCatalog(
            QString(line({u"10"_s, c.boost, c.popularity, u"palabra"_s, c.tags, c.categories}) + u'\n'));
        ASSERT_EQ(records.size(), 1) << qPrintable(c.boost);
        EXPECT_EQ(records[0].boosted(), c.boosted) << qPrintable(c.boost);
        EXPECT_EQ(records[0].popularity(), c.expectedPopularity) << qPrintable(c.popularity);
        EXPECT_EQ(records[0].tags(), c.expectedTags) << qPrintable(c.tags);
        EXPECT_EQ(records[0].categories(), c.expectedCategories) << qPrintable(c.categories);
    }
}
