// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/cli_run.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using parlima::testing::cli;
using parlima::testing::CliRun;
using Json = nlohmann::ordered_json;

namespace {

// Drives the boards subcommands through cli and checks both the JSON they print and their exit
// codes. A hand-written board goes into a temporary folder and is inspected, exported as a package
// and inspected again, so that the two reports can be compared. The built-in boards and two
// refusals follow in the same folder.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Parses with exceptions switched off, so output that is not JSON gives a discarded value instead
// of throwing.
Json inspected(const QString &path)
{
    const CliRun run = cli({u"boards"_s, u"inspect"_s, path});
    EXPECT_EQ(run.exitCode, 0);
    return Json::parse(run.output.toStdString(), nullptr, false);
}

} // namespace

TEST(BoardsCommand, InspectsWhatAnImportWouldMakeAndExportsItAgain)
{
    QTemporaryDir folder;
    const QString board = folder.filePath(u"comer.obf"_s);
    write(board, R"obf({"format":"open-board-0.1","id":7,"name":"Comer","buttons":[
        {"id":1,"label":"agua","vocalization":"quiero agua","background_color":"rgba(0, 0, 255, 0.5)"},
        {"id":2,"label":"más","load_board":{"id":"otro"}}],
        "grid":{"rows":1,"columns":3,"order":[[null,1,2]]}})obf");
    const Json json = inspected(board);
    ASSERT_EQ(json["boards"].size(), 1u);
    // The board's id is the number 7 in the file but the string "7" in the report.
    EXPECT_EQ(json["boards"][0]["id"], "7");
    EXPECT_EQ(json["boards"][0]["columns"], 3);
    // The alpha moves to the front: 0.5 of 255 rounds to 128, hex 80, before 0000FF. The null that
    // opens the order row leaves column 0 empty, which puts button 1 at column 1.
    EXPECT_EQ(json["boards"][0]["cards"][0].dump(),
              R"({"id":"1","label":"agua","spoken":"quiero agua","position":{"row":0,"column":1},)"
              R"("color":"#800000FF","picture":false,"pictureAddress":null,"sound":false,"link":null,)"
              R"("action":null,"hidden":false})");
    EXPECT_EQ(json["boards"][0]["cards"][1]["link"], "otro");

    const QString package = folder.filePath(u"comer.obz"_s);
    ASSERT_EQ(cli({u"boards"_s, u"export"_s, u"--from"_s, board, package}).exitCode, 0);
    Json again = inspected(package);
    again["file"] = json["file"];
    // Exported alone, the link to a board that is not there is said to be left out on import.
    EXPECT_EQ(again["boards"][0]["cards"][0], json["boards"][0]["cards"][0]);
    EXPECT_EQ(again["boards"][0]["rows"], 1);

    const QString builtIn = folder.filePath(u"principal.obz"_s);
    ASSERT_EQ(cli({u"boards"_s, u"export"_s, u"--builtin"_s, builtIn}).exitCode, 0);
    const Json main = inspected(builtIn);
    ASSERT_GT(main["boards"].size(), 5u);
    EXPECT_EQ(main["boards"][0]["name"], "Tablero principal");
    EXPECT_EQ(main["boards"][0]["cards"][0]["link"], main["boards"][1]["id"]);

    write(folder.filePath(u"roto.obf"_s), "{\"format\":");
    // JSON cut short gives 1, while the .txt target below gives 2.
    EXPECT_EQ(cli({u"boards"_s, u"inspect"_s, folder.filePath(u"roto.obf"_s)}).exitCode, 1);
    EXPECT_EQ(cli({u"boards"_s, u"export"_s, u"--builtin"_s, folder.filePath(u"x.txt"_s)}).exitCode, 2);
}
