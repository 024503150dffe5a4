// SPDX-License-Identifier: GPL-3.0-or-later
// parlima-cli boards: what an Open Board file (.obf, .obz) would import, and exports of the built-in
// board or of what a file imports, so that a round trip can be checked from the command line.
#include "catalog_cli.h"
#include "cli_command.h"

#include "app/core/errors/app_errors.h"
#include "app/data/models/pictogram_assets.h"
#include "app/data/services/open_board_format.h"
#include "app/domain/models/local_profile.h"
#include "host/linux/card_picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace parlima::cli {

namespace {

// Inspects Open Board files and exports boards to them. Both routes that take an input file read
// it under a size cap, parse it and turn its pictures into card pictures; inspecting then prints
// the result as JSON, while exporting loads it into an empty collection and writes that out. The
// built-in export skips the reading and starts from boards the program supplies. Exit codes are 0
// for success, 1 for a failed read, write or import, and 2 for wrong arguments. Results go to
// standard output or the named file, messages to standard error.
constexpr const char *boardsUsage = "boards inspect FILE | boards export --builtin FILE | boards export "
                                    "--from IN OUT (.obf or .obz by extension)";
using Json = nlohmann::ordered_json;

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The size is checked before reading, so an oversized file is never loaded into memory. A file of
// exactly maxBoardPackageBytes is accepted, and an empty one gives an empty array rather than
// nullopt.
std::optional<QByteArray> readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBoardPackageBytes) {
        return std::nullopt;
    }
    return file.readAll();
}

// QSaveFile writes to a temporary file and replaces the target only in commit(). A failed open or
// short write stops the chain before commit(), so a file already at the path keeps its old
// content.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

Json inspect(const BoardFileImport &import)
{
    // Filled for all boards before the first card is visited, because a card may link to a board
    // that comes later in the list.
    QHash<QString, QString> exchangeIds;
    for (const PersonalBoard &board : import.boards) {
        exchangeIds.insert(board.id(), exchangeId(board));
    }
    QHash<QString, QString> outside;
    for (const auto &link : import.outsideLinks) {
        outside.insert(link.cardId, link.target);
    }
    Json boards = Json::array();
    for (const PersonalBoard &board : import.boards) {
        Json cards = Json::array();
        for (const BoardCard &card : board.cards()) {
            // The cell index runs row by row from zero: with 4 columns, index 6 is row 1, column
            // 2. A card that is not in the grid gives -1 and gets a null position.
            const qsizetype cell = board.grid().cells.indexOf(card.id());
            Json object{{"id", utf8(card.exchange().externalId.value_or(card.id()))},
                        {"label", utf8(card.label())},
                        {"spoken", utf8(card.messageText())}};
            object["position"] = cell < 0 ? Json()
                                          : Json{{"row", cell / board.grid().columns},
                                                 {"column", cell % board.grid().columns}};
            // An explicit colour value wins over the card's colour text. Leading zeros are kept,
            // so 0x00FF0000 prints as "#00FF0000".
            object["color"] =
                card.rgb() ? Json(QString::asprintf("#%08X", *card.rgb()).toStdString()) : Json(card.color());
            object["picture"] = card.media() && card.media()->image().has_value();
            object["pictureAddress"] =
                card.exchange().imageUrl ? Json(utf8(*card.exchange().imageUrl)) : Json();
            object["sound"] = card.media() && card.media()->audio().has_value();
            // A link to an imported board is given by that board's exchange id, the same value as
            // its "id" in this output. Otherwise the target recorded for a link leading outside
            // the file is used, and null means the card has no link.
            object["link"] = card.linkBoardId() ? Json(utf8(exchangeIds.value(*card.linkBoardId())))
                             : outside.contains(card.id()) ? Json(utf8(outside.value(card.id())))
                                                           : Json();
            object["action"] = card.action() ? Json(utf8(*card.action())) : Json();
            object["hidden"] = card.hidden();
            cards.push_back(std::move(object));
        }
        boards.push_back(Json{{"id", utf8(exchangeId(board))},
                              {"name", utf8(board.name())},
                              {"rows", board.grid().rows},
                              {"columns", board.grid().columns},
                              {"cards", std::move(cards)}});
    }
    Json leftOut = Json::array();
    for (const QString &line : import.leftOut) {
        leftOut.push_back(utf8(line));
    }
    return Json{{"file", utf8(import.fileName)},
                {"boards", std::move(boards)},
                {"pictures", import.pictures},
                {"picturesRefused", import.picturesRefused},
                {"pictureAddresses", import.pictureAddresses},
                {"sounds", import.sounds},
                {"leftOut", std::move(leftOut)}};
}

/** What a file would import, its pictures turned into card pictures as the program turns them. */
BoardFileImport readWithPictures(const QString &path, const QByteArray &bytes)
{
    BoardFileImport import = readBoardFile(QFileInfo(path).fileName(), bytes);
    // One outcome is added per picture file, in file order. A refused picture still takes its
    // place, with a reason instead of a JPEG, so outcome i belongs to file i.
    QList<CardPictureOutcome> outcomes;
    for (const QByteArray &file : std::as_const(import.pictureFiles)) {
        CardPicture picture = CardPicture::fromFile(file);
        outcomes.append(picture.problem == CardPicture::Problem::none
                            ? CardPictureOutcome{std::move(picture.jpeg), {}}
                            : CardPictureOutcome{std::nullopt, reasonOf(picture.problem)});
    }
    return withCardPictures(std::move(import), outcomes);
}

/** The catalog pictures from the data folder beside the executable. */
PictureSource catalogPictures()
{
    const QString dataFolder = QCoreApplication::applicationDirPath() + u"/data/"_s;
    // The folder is captured by value because the returned function outlives this call.
    return [dataFolder](const QString &symbolId) -> std::optional<ExportPicture> {
        bool ok = false;
        // Skips the eight characters of "arasaac:", so "arasaac:2349" looks up picture 2349. A
        // shorter id leaves an empty text, which fails to convert and yields no picture.
        const qint64 number = symbolId.mid(8).toLongLong(&ok);
        if (!ok) {
            return std::nullopt;
        }
        QFile file(dataFolder + pictogramImageAsset(number));
        // A picture over 1 MiB is treated like a missing one.
        if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024) {
            return std::nullopt;
        }
        return ExportPicture{file.readAll(), u"image/webp"_s};
    };
}

int fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

int boards(const QStringList &arguments)
{
    const auto usage = [] {
        std::fprintf(stderr, "usage: parlima-cli %s\n", boardsUsage);
        return 2;
    };
    try {
        if (arguments.size() == 2 && arguments.at(0) == u"inspect"_s) {
            const std::optional<QByteArray> bytes = readAll(arguments.at(1));
            if (!bytes) {
                return fail(u"No se pudo leer «"_s + QFileInfo(arguments.at(1)).fileName() + u"»."_s);
            }
            printJson(inspect(readWithPictures(arguments.at(1), *bytes)));
            return 0;
        }
        // Three arguments are enough to look at the option in position 1; each branch then checks
        // its own exact count.
        if (arguments.size() >= 3 && arguments.at(0) == u"export"_s) {
            QList<PersonalBoard> boards;
            QString out;
            if (arguments.size() == 3 && arguments.at(1) == u"--builtin"_s) {
                out = arguments.at(2);
                boards = builtInExchangeBoards(out.endsWith(u".obz"_s, Qt::CaseInsensitive));
            } else if (arguments.size() == 4 && arguments.at(1) == u"--from"_s) {
                out = arguments.at(3);
                const std::optional<QByteArray> bytes = readAll(arguments.at(2));
                if (!bytes) {
                    return fail(u"No se pudo leer «"_s + QFileInfo(arguments.at(2)).fileName() + u"»."_s);
                }
                const BoardFileImport import = readWithPictures(arguments.at(2), *bytes);
                // Importing into an empty collection means only the input file supplies boards to
                // the export.
                boards = importedInto(PersonalBoards(), import, true).boards();
            } else {
                return usage();
            }
            // The extension alone picks the format, whatever its case: "tablero.OBZ" is a package.
            // Any other extension ends here, before anything is written.
            const bool package = out.endsWith(u".obz"_s, Qt::CaseInsensitive);
            if (!package && !out.endsWith(u".obf"_s, Qt::CaseInsensitive)) {
                return usage();
            }
            if (!package && boards.size() != 1) {
                return fail(u"Un archivo .obf guarda un solo tablero; usá .obz para varios."_s);
            }
            // The whole output is built in memory before writeAll opens the target, so an AppError
            // thrown while building it leaves an existing file untouched.
            if (!writeAll(out, writeBoardFile(boards, package, catalogPictures()))) {
                return fail(u"No se pudo guardar «"_s + QFileInfo(out).fileName() + u"»."_s);
            }
            return 0;
        }
    } catch (const AppError &error) {
        return fail(error.message());
    }
    return usage();
}

const CommandRegistration registration({"boards", boardsUsage, boards});

} // namespace

} // namespace parlima::cli
