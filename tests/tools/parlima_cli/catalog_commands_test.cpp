// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/cli_run.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs search and lookup against a small fixture catalog and checks the JSON and the exit codes.
// The path goes in through --catalog wherever a result is read, so the expected totals and labels
// hold only for this fixture's rows.
const QString catalog = QStringLiteral(PARLIMA_FIXTURES_DIR "/catalog/assets/arasaac/catalog/es.compact.tsv");

using parlima::testing::cli;
using parlima::testing::CliRun;

} // namespace

TEST(CatalogCommands, SearchPrintsOnePageAsJson)
{
    const CliRun run = cli({u"search"_s, u"agua"_s, u"--offset"_s, u"1"_s, u"--catalog"_s, catalog});
    ASSERT_EQ(run.exitCode, 0);
    const auto json = nlohmann::ordered_json::parse(run.output.toStdString());
    // The total counts the matches before paging: 3 are found, the offset skips 1, and 2 items
    // remain.
    EXPECT_EQ(json["total"], 3);
    ASSERT_EQ(json["items"].size(), 2u);
    EXPECT_EQ(
        json["items"][0].dump(),
        R"({"symbolId":"arasaac:2248","label":"VASO DE AGUA","category":"Bebidas","partOfSpeech":"noun",)"
        R"("aliases":["agua"]})");

    const CliRun filtered =
        cli({u"search"_s, u"agua"_s, u"--category"_s, u"Comida"_s, u"--catalog"_s, catalog});
    EXPECT_EQ(nlohmann::ordered_json::parse(filtered.output.toStdString())["total"], 1);
}

TEST(CatalogCommands, LookupPrintsTheSymbolOrNull)
{
    const CliRun found = cli({u"lookup"_s, u"arasaac:2247"_s, u"--catalog"_s, catalog});
    ASSERT_EQ(found.exitCode, 0);
    const auto symbol = nlohmann::ordered_json::parse(found.output.toStdString());
    EXPECT_EQ(symbol["label"], "AGUA");
    EXPECT_EQ(symbol["imageAsset"], "assets/arasaac/pictograms/300/2247.webp");

    // An id that is not in the catalog is an answer, not an error: the exit code stays 0 and the
    // output is a bare null line.
    const CliRun missing = cli({u"lookup"_s, u"symbol_yes"_s, u"--catalog"_s, catalog});
    EXPECT_EQ(missing.exitCode, 0);
    EXPECT_EQ(missing.output, "null\n");
}

TEST(CatalogCommands, RefusesBadArgumentsAndAMissingCatalog)
{
    // Missing or malformed arguments give 2; a well-formed command whose catalog file does not
    // exist gives 1.
    EXPECT_EQ(cli({u"search"_s}).exitCode, 2);
    EXPECT_EQ(cli({u"search"_s, u"agua"_s, u"--offset"_s, u"tres"_s}).exitCode, 2);
    EXPECT_EQ(cli({u"search"_s, u"agua"_s, u"--catalog"_s, catalog + u".missing"_s}).exitCode, 1);
    EXPECT_EQ(cli({u"lookup"_s}).exitCode, 2);
}
