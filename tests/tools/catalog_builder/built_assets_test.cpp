// SPDX-License-Identifier: GPL-3.0-or-later
// The assets the build made from the ARASAAC folder, read the way the application reads them.
#include "app/data/repositories/local_pictogram_catalog_repository.h"
#include "app/data/repositories/local_symbol_repository.h"
#include "app/domain/grammar/spanish_morphology.h"
#include "tests/support/run_task.h"
#include "tools/catalog_builder/arasaac_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

// Folder paths are fixed when the test is compiled, so a binary reads the output of the build it
// was made with and the source export that build was given.
const QDir dataFolder(QStringLiteral(PARLIMA_BUILD_DATA_DIR));
const QDir arasaacFolder(QStringLiteral(PARLIMA_ARASAAC_DIR));

// An unreadable file gives the same empty array as an empty one, so a missing file shows only in
// the expectations of the test that reads it.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class BuiltAssets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One file stands for each folder. Nothing else is looked for here: a missing
        // builtin_images.tsv, for one, fails its test instead of skipping it.
        if (!dataFolder.exists(u"assets/arasaac/catalog/es.compact.tsv"_s) ||
            !arasaacFolder.exists(u"pictograms_es.json"_s)) {
            GTEST_SKIP() << "the catalog assets were not built (no ARASAAC folder)";
        }
    }
};

} // namespace

TEST_F(BuiltAssets, CatalogHoldsTheWholeExportAndFindsWaterFirst)
{
    // The export, parsed here a second time, supplies the expected count, so a pictogram dropped
    // on the way into the compact catalog makes the sizes differ.
    const auto pictograms =
        catalog::parseArasaacExport(readAll(arasaacFolder.filePath(u"pictograms_es.json"_s)));
    auto assets = std::make_shared<FileAssetBundle>(dataFolder.path());
    auto repository = std::make_shared<LocalPictogramCatalogRepository>(
        std::make_shared<OfflinePictogramCatalogService>(assets, u"assets/arasaac/catalog/es.compact.tsv"_s));

    const auto index = runTask(repository->index());
    EXPECT_EQ(index->pictograms().size(), pictograms.size());
    const PictogramSearchPage water = runTask(repository->search(u"agua"_s, std::nullopt, 0));
    ASSERT_FALSE(water.symbols.isEmpty());
    // The id goes back through findById, so the ids a search hands out must also resolve on their
    // own.
    const std::optional<AacSymbol> first = runTask(repository->findById(water.symbols.first().symbolId()));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->lemma(), u"agua"_s);
}

TEST_F(BuiltAssets, BuiltInCardsWithASourceImageHaveTheirPicture)
{
    // builtin_images.tsv: number, lemma, source image (empty when the card shows its emoji or label).
    QSet<QString> withImage;
    const QList<QByteArray> lines = readAll(arasaacFolder.filePath(u"builtin_images.tsv"_s)).split('\n');
    // The first line is the header. The empty piece that split leaves after a final line break has
    // one field and fails the size check.
    for (const QByteArray &line : lines.mid(1)) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() >= 3 && !fields[2].trimmed().isEmpty()) {
            withImage.insert(QString::fromUtf8(fields[0]));
        }
    }
    ASSERT_FALSE(withImage.isEmpty());
    int checked = 0;
    for (const SymbolRecord &record : builtInSymbolRecords()) {
        if (!withImage.contains(QString::number(record.pictogram))) {
            continue;
        }
        // A missing or unreadable image has an invalid size, so this one comparison covers both
        // presence and dimensions.
        QImageReader reader(dataFolder.filePath(toSymbol(record).imageAsset()));
        EXPECT_EQ(reader.size(), QSize(300, 300)) << qPrintable(record.identifier);
        ++checked;
    }
    // Without a floor the test would pass even if no record number matched the table.
    EXPECT_GT(checked, 100);
}

TEST_F(BuiltAssets, CoreWordsShowTheArasaacPictureWhereTheDataHasOne)
{
    QStringList withPicture;
    QStringList withoutPicture;
    for (const SymbolRecord &record : builtInSymbolRecords()) {
        if (record.category != u"Palabras"_s) {
            continue;
        }
        // A record without a positive number counts as having no picture, whatever files the
        // folder holds.
        const bool inData =
            record.pictogram > 0 && arasaacFolder.exists(u"pictograms/%1.png"_s.arg(record.pictogram));
        QImageReader reader(dataFolder.filePath(toSymbol(record).imageAsset()));
        if (inData) {
            EXPECT_EQ(reader.size(), QSize(300, 300)) << qPrintable(record.identifier);
            withPicture.append(record.lemma);
        } else {
            // The rule holds both ways: a word without source data must not have a readable image
            // either.
            EXPECT_FALSE(reader.canRead()) << qPrintable(record.identifier);
            withoutPicture.append(record.lemma);
        }
    }
    // The words the data has a picture for; the others show their label.
    EXPECT_EQ(withPicture, (QStringList{u"eso"_s, u"mi"_s, u"tu"_s, u"dónde"_s, u"buen día"_s, u"bien"_s,
                                        u"mal"_s, u"muy"_s, u"mucho"_s, u"otro"_s, u"acá"_s, u"allá"_s,
                                        u"poco"_s, u"ya"_s, u"siempre"_s, u"nunca"_s}));
    // With the 16 words above this makes 36 records in the category; adding a core word changes
    // one of the two expectations.
    EXPECT_EQ(withoutPicture.size(), 20);
}

TEST_F(BuiltAssets, LexiconReadsAsTheRealizerReadsIt)
{
    const QString text = QString::fromUtf8(readAll(dataFolder.filePath(u"assets/language/es.arasaac.tsv"_s)));
    const SpanishMorphologyLexicon lexicon = parseSpanishMorphology(text);
    // An unreadable asset arrives here as an empty text, which this floor turns into a failure.
    EXPECT_GT(lexicon.size(), 1000);
    const SpanishWordMorphology house = lexicon.value(u"casa"_s);
    EXPECT_TRUE(house.noun);
    EXPECT_EQ(house.gender, SpanishGender::feminine);
}
