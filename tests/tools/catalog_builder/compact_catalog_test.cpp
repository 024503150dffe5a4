// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/models/offline_pictogram_record.h"
#include "tools/catalog_builder/arasaac_export.h"
#include "tools/catalog_builder/compact_catalog.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::catalog;

TEST(ArasaacExport, ReadsTheExportShapeAndSkipsEntriesWithoutANumber)
{
    // Of the five elements two survive, 2248 and 9. The others are dropped because the number is a
    // string ("7"), is absent, or the element is not an object at all.
    const QByteArray json = R"([
        {"_id": 2248, "keywords": [{"keyword": "agua", "type": 2, "meaning": "f. Líquido."}, {"keyword": "bebida"}],
         "tags": ["drink"], "categories": ["beverage"], "downloads": 12, "aac": true, "aacColor": true},
        {"_id": "7", "keywords": [{"keyword": "siete"}]},
        {"keywords": [{"keyword": "sin número"}]},
        {"_id": 9, "keywords": "mal", "tags": [3, "ok"], "downloads": "muchas", "aac": 1},
        "basura"
    ])";
    const QList<ExportPictogram> pictograms = parseArasaacExport(json);
    // Stops the test here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(pictograms.size(), 2);
    const ExportPictogram &water = pictograms[0];
    EXPECT_EQ(water.number, 2248);
    ASSERT_EQ(water.keywords.size(), 2);
    EXPECT_EQ(water.keywords[0].keyword, u"agua"_s);
    EXPECT_EQ(water.keywords[0].meaning, u"f. Líquido."_s);
    // The second keyword has no "meaning", which reads as an empty string and does not cost the
    // keyword its place.
    EXPECT_EQ(water.keywords[1].meaning, QString());
    EXPECT_EQ(water.tags, QStringList{u"drink"_s});
    EXPECT_EQ(water.categories, QStringList{u"beverage"_s});
    EXPECT_EQ(water.downloads, 12);
    EXPECT_TRUE(water.aac);
    // A valid number is enough to keep an entry. Each mistyped field falls back by itself:
    // keywords given as text become an empty list, the 3 among the tags is dropped while "ok"
    // stays, "muchas" counts as 0 downloads, and the number 1 is not taken for true.
    const ExportPictogram &odd = pictograms[1];
    EXPECT_EQ(odd.number, 9);
    EXPECT_TRUE(odd.keywords.isEmpty());
    EXPECT_EQ(odd.tags, QStringList{u"ok"_s});
    EXPECT_EQ(odd.downloads, 0);
    EXPECT_FALSE(odd.aac);

    // Tolerance ends at the outermost level: an object in place of the array, or JSON that breaks
    // off, throws, so a damaged export cannot pass for an empty one.
    EXPECT_THROW((void)parseArasaacExport("{\"_id\": 1}"), std::runtime_error);
    EXPECT_THROW((void)parseArasaacExport("[{"), std::runtime_error);
}

TEST(CompactCatalog, WritesLinesTheAppReadsBackUnchanged)
{
    // This character joins the items inside one field, while a tab separates fields and a newline
    // ends the record. None of the three may survive inside a keyword, tag or category, or the
    // line would be split in the wrong place.
    const QString us(QChar(0x1F));
    // Each text carries a separator or stray white space. " agua\tfría " becomes "agua fría",
    // "hielo\r" loses its end, and the keyword "\r\n" and the empty tag vanish without leaving an
    // empty item behind.
    ExportPictogram messy{
        .number = 31,
        .keywords = {{u" agua\tfría "_s, {}},
                     {u"vaso\nde"_s + us + u"agua"_s, {}},
                     {u"\r\n"_s, {}},
                     {u"hielo\r"_s, {}}},
        .tags = {u"drink"_s, u""_s, u"cold\twater"_s},
        .categories = {u"beverage\r"_s},
        .downloads = 40,
        .aac = true,
    };
    const std::optional<QString> line = compactCatalogLine(messy);
    ASSERT_TRUE(line.has_value());
    // The fields in order are number, aac as 1, downloads, keywords, tags and categories.
    EXPECT_EQ(*line, u"31\t1\t40\tagua fría"_s + us + u"vaso de agua"_s + us + u"hielo\tdrink"_s + us +
                         u"cold water\tbeverage\n"_s);

    ExportPictogram plain{.number = 5, .keywords = {{u"sol"_s, {}}}};
    // The two lines are joined with nothing between them, which works because each ends with its
    // own newline.
    const QList<OfflinePictogramRecord> records =
        parseOfflinePictogramCatalog(QString(*line + *compactCatalogLine(plain)));
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].keywords(), (QStringList{u"agua fría"_s, u"vaso de agua"_s, u"hielo"_s}));
    EXPECT_EQ(records[0].categories(), QStringList{u"beverage"_s});
    EXPECT_TRUE(records[0].boosted());
    EXPECT_EQ(records[0].popularity(), 40);
    EXPECT_EQ(records[1].pictogram(), 5);
    EXPECT_FALSE(records[1].boosted());
    // An empty field must read back as an empty list, not as a list holding one empty string.
    EXPECT_TRUE(records[1].tags().isEmpty());

    // Nothing left to search by: no line at all.
    EXPECT_FALSE(compactCatalogLine(ExportPictogram{.number = 6, .keywords = {{u" \t "_s, {}}}}).has_value());
}
