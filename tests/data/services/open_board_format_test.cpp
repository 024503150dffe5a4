// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/data/services/board_package.h"
#include "app/data/services/open_board_format.h"
#include "app/domain/models/local_profile.h"
#include "host/linux/card_picture.h"
#include "tests/support/error_message.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/qt_printers.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::messageOf;
using parlima::testing::noError;
using Json = nlohmann::ordered_json;

namespace {

// Checks how boards are read from .obf and .obz files, merged into a profile and written back.
// Data goes through readBoardFile, which leaves the pictures unconverted, then through
// converted(), which applies the host's picture conversion, and then importedInto, which joins the
// result to a set of boards; writeBoardFile closes the circle. The fixtures are built as JSON and
// packed in memory, so a test can change one detail and expect one exact message. Results are
// compared either field by field or through looks(), which does not depend on internal ids.
QByteArray realJpeg(int side = 16)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

/** @p import with its pictures turned into card pictures, as the host turns them. */
BoardFileImport converted(BoardFileImport import)
{
    // One outcome per picture file, in the order of pictureFiles, because withCardPictures is
    // given no other key to match them by. A failed file still adds an entry, with a reason in
    // place of the bytes; skipping it would shift the later ones.
    QList<CardPictureOutcome> outcomes;
    for (const QByteArray &file : std::as_const(import.pictureFiles)) {
        CardPicture picture = CardPicture::fromFile(file);
        outcomes.append(picture.problem == CardPicture::Problem::none
                            ? CardPictureOutcome{std::move(picture.jpeg), {}}
                            : CardPictureOutcome{std::nullopt, reasonOf(picture.problem)});
    }
    // The import is moved only now, after the loop has finished reading its files.
    return withCardPictures(std::move(import), outcomes);
}

// The path for tests that look at finished cards. Tests that call readBoardFile directly look at
// the state before conversion or have no picture to convert.
BoardFileImport readConverted(const QString &fileName, const QByteArray &bytes)
{
    return converted(readBoardFile(fileName, bytes));
}

// A valid signature followed by filler: enough to be recognised as PNG by its first bytes, but
// impossible to decode. The length is given so that the array does not depend on a terminator.
const QByteArray pngBytes = QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(32, 'p');

std::string dataUri(const char *type, const QByteArray &bytes)
{
    return std::string("data:") + type + ";base64," + bytes.toBase64().toStdString();
}

QByteArray text(const Json &value)
{
    return QByteArray::fromStdString(value.dump());
}

/** One board with numeric ids, a grid with an empty cell, a color, a hidden card and kept fields. */
Json smallBoard()
{
    // The raw string needs its own delimiter because "rgb(255, 0, 0)" contains a parenthesis
    // followed by a quote, which would end a plain one. Ids are mixed on purpose: buttons 1 and 3
    // are numbers and "2" is text, and the grid refers to them in the same way. Image 10 has
    // neither data nor path, so the card has no picture until withPicture adds one.
    return Json::parse(R"obf({
      "format": "open-board-0.1", "id": 1, "locale": "es", "name": "Comer",
      "ext_maker_theme": {"dark": true},
      "buttons": [
        {"id": 1, "label": "agua", "vocalization": "quiero agua", "background_color": "rgb(255, 0, 0)",
         "image_id": 10, "ext_maker_size": 2},
        {"id": "2", "label": "borrar", "action": ":clear", "border_color": "rgba(0,0,0,0.5)"},
        {"id": 3, "label": "secreto", "hidden": true}
      ],
      "grid": {"rows": 2, "columns": 2, "order": [[1, null], ["2", 3]]},
      "images": [{"id": 10, "content_type": "image/jpeg", "width": 16, "height": 16,
                  "license": {"type": "CC0"}}],
      "sounds": []
})obf");
}

Json withPicture(Json board, const QByteArray &jpeg)
{
    // Only the first image entry is filled, the one that button 1 refers to by id 10.
    board["images"][0]["data"] = dataUri("image/jpeg", jpeg);
    return board;
}

/** A set of two linked boards with a picture and a sound in the package, plus what is left out. */
QByteArray linkedPackage(const QByteArray &jpeg, const QByteArray &wav)
{
    // Each button exercises a different source: "comida" has a good picture and a good sound in
    // the package, "web" has only an address, and "png" has a picture and a sound that are both
    // present but unreadable.
    const Json home = Json::parse(R"({
      "format": "open-board-0.1", "id": "home", "name": "Inicio",
      "buttons": [{"id": 1, "label": "comida", "load_board": {"id": "food", "path": "boards/food.obf",
                   "name": "Comida"}, "image_id": "i1", "sound_id": "s1"},
                  {"id": 2, "label": "web", "image_id": "i2"},
                  {"id": 3, "label": "png", "image_id": "i3", "sound_id": "s2"}],
      "grid": {"rows": 1, "columns": 4, "order": [[1, null, 2, 3]]},
      "images": [{"id": "i1", "content_type": "image/jpeg", "path": "images/comida.jpg"},
                 {"id": "i2", "url": "https://example.org/web.png", "content_type": "image/png"},
                 {"id": "i3", "content_type": "image/png", "path": "images/p.png"}],
      "sounds": [{"id": "s1", "content_type": "audio/wav", "path": "sounds/comida.wav"},
                 {"id": "s2", "content_type": "audio/wav", "path": "sounds/roto.wav"}]
    })");
    // The link back to the home board has a path and no id, so the reader has to find the board by
    // its file.
    const Json food = Json::parse(R"({
      "format": "open-board-0.1", "id": "food", "name": "Comida",
      "buttons": [{"id": 1, "label": "volver", "load_board": {"path": "boards/home.obf"}},
                  {"id": 2, "label": "pan"}],
      "grid": {"rows": 1, "columns": 2, "order": [[1, 2]]}
    })");
    // The manifest lists i1 and s1 but not i3 or s2; those are reached through the path in their
    // own entries on the board.
    const Json manifest = Json::parse(R"({"format": "open-board-0.1", "root": "boards/home.obf",
      "paths": {"boards": {"home": "boards/home.obf", "food": "boards/food.obf"},
                "images": {"i1": "images/comida.jpg"}, "sounds": {"s1": "sounds/comida.wav"}}})");
    return BoardPackage::write({{u"manifest.json"_s, text(manifest)},
                                {u"boards/home.obf"_s, text(home)},
                                {u"boards/food.obf"_s, text(food)},
                                {u"images/comida.jpg"_s, jpeg},
                                {u"images/p.png"_s, pngBytes},
                                {u"sounds/comida.wav"_s, wav},
                                {u"sounds/roto.wav"_s, QByteArray("RIFF not a wave")}});
}

// The reference points into the list passed in. With a temporary list it is good only until the
// end of the full expression, so copy the board if it has to last longer. A missing name throws,
// which fails the test at once.
const PersonalBoard &named(const QList<PersonalBoard> &boards, const QString &name)
{
    for (const PersonalBoard &board : boards) {
        if (board.name() == name) {
            return board;
        }
    }
    throw std::runtime_error("no such board");
}

/** What a person sees of boards, with links and cells by name and label instead of ids. */
Json looks(const QList<PersonalBoard> &boards)
{
    // The names of all boards are collected before any card is visited, because a card may link to
    // a board that comes later in the list.
    QHash<QString, QString> names;
    for (const PersonalBoard &board : boards) {
        names.insert(board.id(), board.name());
    }
    Json out = Json::array();
    for (const PersonalBoard &board : boards) {
        QHash<QString, QString> labels;
        Json cards = Json::array();
        for (const BoardCard &card : board.cards()) {
            labels.insert(card.id(), card.label());
            cards.push_back(
                {{"id", card.exchange().externalId.value_or(u"-"_s).toStdString()},
                 {"label", card.label().toStdString()},
                 {"spoken", card.messageText().toStdString()},
                 {"symbol", card.symbol().value_or(QString()).toStdString()},
                 {"color", card.color()},
                 {"rgb", card.rgb().value_or(0)},
                 {"link", card.linkBoardId() ? names.value(*card.linkBoardId()).toStdString() : ""},
                 {"action", card.action().value_or(QString()).toStdString()},
                 {"hidden", card.hidden()},
                 {"image", card.media() && card.media()->image()
                               ? card.media()->image()->toBase64().toStdString()
                               : ""},
                 {"audio", card.media() && card.media()->audio() ? card.media()->audio()->size() : 0},
                 {"url", card.exchange().imageUrl.value_or(QString()).toStdString()},
                 {"extra", card.exchange().extra.toStdString()}});
        }
        Json cells = Json::array();
        // A cell holds a card id, which is turned into the label gathered above. An empty cell
        // finds no label and gives empty text, so gaps in the grid are compared too.
        for (const QString &cell : board.grid().cells) {
            cells.push_back(labels.value(cell).toStdString());
        }
        out.push_back({{"name", board.name().toStdString()},
                       {"id", exchangeId(board).toStdString()},
                       {"rows", board.grid().rows},
                       {"columns", board.grid().columns},
                       {"cells", cells},
                       {"extra", board.exchange().extra.toStdString()},
                       {"cards", cards}});
    }
    return out;
}

} // namespace

// Reads the small board with a real picture, checks the model, then writes it as a single .obf and
// checks the JSON, so that a field lost on either side shows up.
TEST(OpenBoardFormat, ReadsABoardWithNumericIdsEmptyCellsColorsAndKeptFields)
{
    const QByteArray jpeg = realJpeg();
    const BoardFileImport import = readConverted(u"comer.obf"_s, text(withPicture(smallBoard(), jpeg)));
    ASSERT_EQ(import.boards.size(), 1);
    const PersonalBoard &board = import.boards.first();
    EXPECT_EQ(board.name(), u"Comer"_s);
    EXPECT_EQ(exchangeId(board), u"1"_s);
    ASSERT_EQ(board.cards().size(), 3);
    const BoardCard &water = board.cards().at(0);
    EXPECT_EQ(water.label(), u"agua"_s);
    EXPECT_EQ(water.messageText(), u"quiero agua"_s);
    // "rgb(255, 0, 0)" becomes 0xFFFF0000: a full alpha byte, then FF for red and 00 for green and
    // blue.
    EXPECT_EQ(water.rgb(), 0xFFFF0000u);
    // The 16 by 16 JPEG is expected to pass the conversion byte for byte, which is also why the
    // same data URI can be expected in the written file below.
    EXPECT_EQ(water.media()->image(), jpeg);
    EXPECT_EQ(board.cards().at(1).action(), u":clear"_s);
    EXPECT_TRUE(board.cards().at(2).hidden());
    EXPECT_EQ(board.grid().rows, 2);
    // Cells run row by row and hold the cards' internal ids, not those of the file: [[1, null],
    // ["2", 3]] gives water, empty, card 1, card 2.
    EXPECT_EQ(board.grid().cells,
              (QList<QString>{water.id(), {}, board.cards().at(1).id(), board.cards().at(2).id()}));
    EXPECT_EQ(import.pictures, 1);
    EXPECT_TRUE(import.leftOut.isEmpty()) << import.leftOut.join(u'\n').toStdString();

    // What Parlima does not act on comes back on export, beside what it does.
    const Json written = Json::parse(writeBoardFile(import.boards, false).toStdString());
    // The id was the number 1 in the file and is written as text. The same happens to the ids in
    // the grid, while the empty cell stays null.
    EXPECT_EQ(written["id"], "1");
    EXPECT_EQ(written["ext_maker_theme"], Json::parse(R"({"dark": true})"));
    EXPECT_EQ(written["locale"], "es");
    EXPECT_EQ(written["buttons"][0]["ext_maker_size"], 2);
    EXPECT_EQ(written["buttons"][0]["vocalization"], "quiero agua");
    EXPECT_EQ(written["buttons"][1]["border_color"], "rgba(0,0,0,0.5)");
    EXPECT_EQ(written["grid"]["order"], Json::parse(R"([["1", null], ["2", "3"]])"));
    EXPECT_EQ(written["images"][0]["license"], Json::parse(R"({"type": "CC0"})"));
    EXPECT_EQ(written["images"][0]["data"], dataUri("image/jpeg", jpeg));
}

TEST(OpenBoardFormat, ReadsALinkedPackageAndSaysWhatItLeavesOut)
{
    const QByteArray jpeg = realJpeg();
    const QByteArray wav = parlima::testing::wavBytes(4044);
    const BoardFileImport import = readConverted(u"set.obz"_s, linkedPackage(jpeg, wav));
    ASSERT_EQ(import.boards.size(), 2);
    const PersonalBoard &home = import.boards.at(0);
    const PersonalBoard &food = import.boards.at(1);
    EXPECT_EQ(home.name(), u"Inicio"_s);
    EXPECT_EQ(home.cards().at(0).linkBoardId(), food.id());
    EXPECT_EQ(food.cards().at(0).linkBoardId(), home.id()) << "a link by path alone";
    EXPECT_EQ(home.cards().at(0).media()->image(), jpeg);
    EXPECT_EQ(home.cards().at(0).media()->audio(), wav);
    EXPECT_EQ(home.cards().at(1).exchange().imageUrl, u"https://example.org/web.png"_s);
    // Neither the picture nor the sound of this card could be kept, so the card has no media at
    // all rather than an empty one.
    EXPECT_FALSE(home.cards().at(2).media().has_value());
    EXPECT_EQ(import.pictures, 1);
    EXPECT_EQ(import.pictureAddresses, 1);
    EXPECT_EQ(import.sounds, 1);
    // The order matters: the sound is judged while reading, the damaged picture only during
    // conversion, so the picture's line comes last although both belong to the same card.
    EXPECT_EQ(import.leftOut,
              (QStringList{
                  u"«web»: la imagen es una dirección de internet; se guarda la dirección, no se descarga."_s,
                  u"«png»: el sonido no se guarda porque no es un WAV PCM de hasta 10 segundos y 1 MB."_s,
                  u"«png»: la imagen no se guarda porque está dañada y no se puede leer."_s}));
}

// The pictures of a package go through the host's picture conversion: a PNG with transparency is kept
// (on both cards that show it, converted once), a damaged or oversized one is refused for its card alone
// with the reason named, and the rest of the board comes in.
TEST(OpenBoardFormat, PicturesBecomeCardPicturesAndABadOneIsRefusedForItsCardAlone)
{
    // The left half stays transparent and the right half, from x = 300, becomes blue, so one
    // picture shows both what happens to transparency and that colors survive.
    QImage seeThrough(600, 300, QImage::Format_ARGB32);
    seeThrough.fill(Qt::transparent);
    for (int y = 0; y < seeThrough.height(); ++y) {
        for (int x = seeThrough.width() / 2; x < seeThrough.width(); ++x) {
            seeThrough.setPixelColor(x, y, QColor(20, 60, 200));
        }
    }
    const auto encoded = [](const QImage &image, const char *format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, format));
        return bytes;
    };
    const QByteArray png = encoded(seeThrough, "PNG");
    // One pixel over the side limit but only 2 pixels high, so the side is what refuses it and not
    // the total number of pixels.
    QImage wide(CardPicture::maxSourceSide + 1, 2, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const Json board = Json::parse(R"({
      "format": "open-board-0.1", "id": "b", "name": "Dibujos",
      "buttons": [{"id": 1, "label": "dibujo", "image_id": "p"}, {"id": 2, "label": "otra vez", "image_id": "p"},
                  {"id": 3, "label": "roto", "image_id": "t"}, {"id": 4, "label": "ancho", "image_id": "w"},
                  {"id": 5, "label": "chico", "image_id": "s"}, {"id": 6, "label": "texto"}],
      "images": [{"id": "p", "content_type": "image/png", "path": "images/dibujo.png"},
                 {"id": "t", "content_type": "image/png", "path": "images/roto.png"},
                 {"id": "w", "content_type": "image/png", "path": "images/ancho.png"},
                 {"id": "s", "content_type": "image/webp"}]
    })");
    Json withData = board;
    // This picture travels inside the board as data, while the other three are files in the
    // package, so both routes reach the conversion.
    withData["images"][3]["data"] = dataUri("image/webp", encoded(seeThrough.scaled(60, 30), "WEBP"));
    // The damaged picture is the first half of a real PNG: its signature is intact, so it passes
    // as PNG and fails only when decoded.
    const QByteArray package = BoardPackage::write(
        {{u"manifest.json"_s,
          R"({"format":"open-board-0.1","root":"b.obf","paths":{"boards":{"b":"b.obf"}}})"},
         {u"b.obf"_s, text(withData)},
         {u"images/dibujo.png"_s, png},
         {u"images/roto.png"_s, png.first(png.size() / 2)},
         {u"images/ancho.png"_s, encoded(wide, "PNG")}});

    const BoardFileImport read = readBoardFile(u"dibujos.obz"_s, package);
    EXPECT_EQ(read.pictureFiles.size(), 4) << "the picture of two cards is converted once";
    // Five of the six buttons have an image_id; the two that share "p" count as two cards but add
    // one file.
    EXPECT_EQ(read.pictureCards.size(), 5);
    for (const BoardCard &card : read.boards.first().cards()) {
        EXPECT_FALSE(card.media().has_value()) << "no picture is kept before it is converted";
    }

    // The import is passed by value, so read stays unconverted and can be given other answers
    // further down.
    const BoardFileImport import = converted(read);
    const QList<BoardCard> cards = import.boards.first().cards();
    ASSERT_EQ(cards.size(), 6);
    for (const int kept : {0, 1}) {
        ASSERT_TRUE(cards.at(kept).media() && cards.at(kept).media()->image()) << kept;
        const QImage picture = QImage::fromData(*cards.at(kept).media()->image(), "JPEG");
        // The longer side is brought down to 512 and the other follows: 300 * 512 / 600 = 256.
        EXPECT_EQ(picture.size(), QSize(512, 256));
        // x = 60 lies in the formerly transparent half, which now ends at 256, and x = 450 in the
        // blue one. The checks are thresholds because JPEG does not keep exact colors.
        EXPECT_GT(qGray(picture.pixel(60, 128)), 245) << "the transparent half is white";
        EXPECT_GT(qBlue(picture.pixel(450, 128)), 150);
    }
    // Already within the limit, so it keeps its size and is not enlarged.
    EXPECT_EQ(QImage::fromData(*cards.at(4).media()->image(), "JPEG").size(), QSize(60, 30));
    // Cards 2 and 3 had pictures that were refused; card 5 never had one.
    for (const int refused : {2, 3, 5}) {
        EXPECT_FALSE(cards.at(refused).media().has_value()) << refused;
    }
    // Both counts go by card, not by file: cards 0, 1 and 4 have a picture although they use only
    // two files, and cards 2 and 3 were refused.
    EXPECT_EQ(import.pictures, 3);
    EXPECT_EQ(import.picturesRefused, 2);
    EXPECT_EQ(import.leftOut,
              (QStringList{u"«roto»: la imagen no se guarda porque está dañada y no se puede leer."_s,
                           u"«ancho»: la imagen no se guarda porque es demasiado grande: más de 12.000 "
                           u"píxeles de lado o de 40 millones en total."_s}));
    EXPECT_TRUE(import.pictureFiles.isEmpty());
    // What the host answers is checked again: a picture it did not make, or no answer, is refused.
    const BoardFileImport unanswered =
        withCardPictures(read, {{QByteArray("not a jpeg"), {}}, {std::nullopt, u"too_large"_s}});
    // Two answers for four files. The first is not a JPEG and costs both cards of "p", the second
    // is a refusal for "t", and "w" and "s" get no answer: 2 + 1 + 1 + 1 = 5.
    EXPECT_EQ(unanswered.pictures, 0);
    EXPECT_EQ(unanswered.picturesRefused, 5);
    // Index 2, because the two cards that share the first picture each have a line before it.
    EXPECT_EQ(unanswered.leftOut.at(2), u"«roto»: la imagen no se guarda porque pesa más de 16 MB."_s);
    EXPECT_NO_THROW((void)importedInto(PersonalBoards(), import, true));
}

TEST(OpenBoardFormat, APictureWrittenAsPlainTextIsLeftOutNotRefused)
{
    Json board = smallBoard();
    // The declared type has to change together with the data, since a picture that contradicts its
    // type is an error for the whole file.
    board["images"][0]["content_type"] = "image/svg+xml";
    board["images"][0]["data"] =
        "data:image/svg+xml,%3Csvg%20xmlns%3D%22http%3A%2F%2Fwww.w3.org%2F2000%2Fsvg%22%2F%3E";
    // Read without the conversion step: the reason must already be there after reading, as an SVG
    // is not something the host is asked to convert.
    const BoardFileImport import = readBoardFile(u"svg.obf"_s, text(board));
    EXPECT_FALSE(import.boards.first().cards().first().media().has_value());
    EXPECT_EQ(
        import.leftOut,
        QStringList{
            u"«agua»: la imagen no se guarda porque es SVG; Parlima guarda imágenes PNG, JPEG y WebP."_s});
}

TEST(OpenBoardFormat, ExportThenImportGivesBackTheSameBoards)
{
    const QByteArray jpeg = realJpeg();
    const BoardFileImport first =
        readConverted(u"set.obz"_s, linkedPackage(jpeg, parlima::testing::wavBytes(4044)));
    // The boards are taken from a profile rather than straight from the import, so the export
    // starts from what a user would really have.
    const QList<PersonalBoard> boards = importedInto(PersonalBoards(), first, true).boards();

    const QByteArray package = writeBoardFile(boards, true);
    const QList<PersonalBoard> again =
        importedInto(PersonalBoards(), readConverted(u"again.obz"_s, package), true).boards();
    // Names and labels stand in for ids here, so the result does not hang on the ids that either
    // import gave out.
    EXPECT_EQ(looks(again), looks(boards));
    // Exporting the second generation gives a package of the same size, so nothing accumulates
    // with each round trip.
    EXPECT_EQ(writeBoardFile(again, true).size(), package.size());

    // One board as .obf: its link to a board outside the file joins the profile's board of that id.
    const QByteArray single = writeBoardFile({named(boards, u"Comida"_s)}, false, {}, boards);
    const BoardFileImport lone = readConverted(u"comida.obf"_s, single);
    // The file holds only "Comida", whose link leads to a board that is not in it. The link is
    // reported apart, with the outside id "home" as its target.
    ASSERT_EQ(lone.outsideLinks.size(), 1);
    EXPECT_EQ(lone.outsideLinks.first().target, u"home"_s);
    // This profile has just the board whose outside id is "home", so the link has something to
    // join.
    const PersonalBoards profile = PersonalBoards().save(named(boards, u"Inicio"_s));
    QStringList leftOut;
    const PersonalBoards joined = importedInto(profile, lone, false, &leftOut);
    // The joined link carries the profile's internal id of the board, not the "home" written in
    // the file.
    EXPECT_EQ(named(joined.boards(), u"Comida"_s).cards().at(0).linkBoardId(), profile.boards().first().id());
    EXPECT_TRUE(leftOut.isEmpty());
    QStringList unjoined;
    // With an empty profile the target does not exist: the board still comes in, its card loses
    // the link, and one line reports it.
    const PersonalBoards alone = importedInto(PersonalBoards(), lone, false, &unjoined);
    EXPECT_FALSE(alone.boards().first().cards().at(0).linkBoardId().has_value());
    EXPECT_EQ(unjoined.size(), 1);

    // Cards made in Parlima keep their palette color and pictogram through the file.
    const PersonalBoard own(
        LocalProfile::newId(), u"Propio"_s,
        {BoardCard({.id = LocalProfile::newId(), .label = u"sol"_s, .symbol = u"arasaac:2"_s, .color = 3})});
    const QList<PersonalBoard> back =
        importedInto(PersonalBoards(), readBoardFile(u"p.obf"_s, writeBoardFile({own}, false)), true)
            .boards();
    // The pictogram and the palette color return as themselves; the color is not turned into an
    // rgb value on the way.
    EXPECT_EQ(back.first().cards().first().symbol(), u"arasaac:2"_s);
    EXPECT_EQ(back.first().cards().first().color(), 3);
    EXPECT_FALSE(back.first().cards().first().rgb().has_value());
}

TEST(OpenBoardFormat, ABoardOfTheSameIdIsReplacedOrImportedAsACopy)
{
    const BoardFileImport import = readBoardFile(u"comer.obf"_s, text(smallBoard()));
    // The last argument chooses what happens to a board whose outside id is already in the
    // profile: true replaces it, false adds a copy.
    const PersonalBoards once = importedInto(PersonalBoards(), import, true);
    EXPECT_EQ(sameBoardNames(once, import), QStringList{u"Comer"_s});
    // The file is read afresh, so the match with the existing board can come only from the outside
    // id "1" and not from ids made during the first reading.
    const PersonalBoards replaced =
        importedInto(once, readBoardFile(u"comer.obf"_s, text(smallBoard())), true);
    ASSERT_EQ(replaced.boards().size(), 1);
    // Replacing keeps the internal id of the board that was there, so links to it from other
    // boards go on working.
    EXPECT_EQ(replaced.boards().first().id(), once.boards().first().id());
    const PersonalBoards copied = importedInto(once, import, false);
    ASSERT_EQ(copied.boards().size(), 2);
    // The copy needs an outside id of its own: a package that contains the same id twice is
    // refused on import, as the table in the next test shows.
    EXPECT_NE(exchangeId(copied.boards().at(0)), exchangeId(copied.boards().at(1)));
}

TEST(OpenBoardFormat, OutsideBytesEndInTheirErrorBeforeAnythingIsMade)
{
    const QByteArray jpeg = realJpeg();
    const auto package = [](QList<std::pair<QString, QByteArray>> files) {
        return BoardPackage::write(files);
    };
    // Names a single board, boards/a.obf. The package cases reuse it, so each differs from a good
    // package in the detail it is about.
    const QByteArray manifest =
        R"({"format":"open-board-0.1","root":"boards/a.obf","paths":{"boards":{"a":"boards/a.obf"}}})";
    // Applies a JSON Patch to a fresh small board, so that each case states only its change and an
    // earlier case cannot affect a later one.
    const auto board = [](const char *patch) {
        Json value = smallBoard();
        return text(value.patch(Json::parse(patch)));
    };
    // 3 + 101 = 104 buttons, over the limit of 100. The new ids start at 100 and do not collide
    // with 1, 2 and 3, which would give the repeated button error instead.
    Json tooMany = smallBoard();
    for (int i = 0; i < 101; ++i) {
        tooMany["buttons"].push_back({{"id", 100 + i}, {"label", "x"}});
    }
    // The brackets are balanced and the text is valid JSON, so depth is the only reason to refuse
    // it.
    const QByteArray deep =
        "{\"format\":\"open-board-0.1\",\"ext_x\":" + QByteArray(5000, '[') + QByteArray(5000, ']') + "}";
    // 3 << 20 is 3,145,728 bytes, well under the 8 MB allowed for a file, so the length of the
    // string is what refuses it and not the size of the file.
    const QByteArray hugeString =
        "{\"format\":\"open-board-0.1\",\"ext_x\":\"" + QByteArray(3 << 20, 'a') + "\"}";
    // An entry marked in the zip's central directory as a Unix symbolic link.
    QByteArray linked =
        package({{u"manifest.json"_s, manifest}, {u"boards/a.obf"_s, QByteArray("/etc/passwd")}});
    // The last central directory header belongs to the last entry, boards/a.obf, which is the one
    // to be marked.
    const qsizetype central = linked.lastIndexOf(QByteArray("PK\x01\x02", 4));
    // Offset 4 is the "version made by" field; its high byte 3 means Unix, without which the mode
    // set next would not be read as a Unix one.
    qToLittleEndian<quint16>(0x031E, linked.data() + central + 4);
    // Offset 38 holds the external attributes, whose upper 16 bits are the Unix mode. Octal
    // 0120777 is a symbolic link with all permissions.
    qToLittleEndian<quint32>(0120777u << 16, linked.data() + central + 38);
    Json linkAway = smallBoard();
    // The target has an id but no path and matches no board in the package, so the link cannot be
    // resolved either way.
    linkAway["buttons"][0]["load_board"] = {{"id", "missing"}};

    // The error is the complete message, file name included, because that is what the user reads.
    struct Case
    {
        const char *what;
        QString file;
        QByteArray bytes;
        QString error;
    };
    // Several rows also fix which check wins. The absolute entry comes without a manifest, yet the
    // path is what gets reported. The first bomb unpacks to 9 MB while the second has only 2 MB,
    // so just its ratio gives it away. The damaged package starts like a zip, so it is taken for a
    // package and not for an unknown file.
    const QList<Case> cases{
        {"a zip bomb", u"bomb.obz"_s,
         package({{u"manifest.json"_s, manifest}, {u"boards/a.obf"_s, QByteArray(9 << 20, '\0')}}),
         u"«bomb.obz» no se puede importar: el paquete se descomprime a mucho más de lo permitido y no se abrió."_s},
        {"a small bomb by ratio", u"ratio.obz"_s,
         package({{u"manifest.json"_s, manifest}, {u"boards/a.obf"_s, QByteArray(2 << 20, ' ')}}),
         u"«ratio.obz» no se puede importar: el paquete se descomprime a mucho más de lo permitido y no se abrió."_s},
        {"an entry that climbs out", u"up.obz"_s,
         package({{u"manifest.json"_s, manifest}, {u"../a.obf"_s, text(smallBoard())}}),
         u"«up.obz» no se puede importar: el paquete tiene una ruta que sale de él («../a.obf»)."_s},
        {"an absolute entry", u"abs.obz"_s, package({{u"/etc/a.obf"_s, text(smallBoard())}}),
         u"«abs.obz» no se puede importar: el paquete tiene una ruta que sale de él («/etc/a.obf»)."_s},
        {"a link inside the package", u"symlink.obz"_s, linked,
         u"«symlink.obz» no se puede importar: el paquete tiene una ruta que sale de él («boards/a.obf»)."_s},
        {"a picture path that climbs out", u"pic.obz"_s,
         package(
             {{u"manifest.json"_s, manifest},
              {u"boards/a.obf"_s, board(R"([{"op":"add","path":"/images/0/path","value":"../../x.jpg"}])")}}),
         u"«pic.obz» no se puede importar: el paquete tiene una ruta que sale de él («../../x.jpg»)."_s},
        {"a PNG that claims to be JPEG", u"png.obf"_s, text(withPicture(smallBoard(), pngBytes)),
         u"«png.obf» no se puede importar: la imagen «10» dice ser JPEG pero no lo es."_s},
        {"a JPEG that claims to be PNG", u"jpg.obf"_s,
         board((R"([{"op":"replace","path":"/images/0/content_type","value":"image/png"},)"
                R"({"op":"add","path":"/images/0/data","value":")" +
                dataUri("image/png", jpeg) + "\"}]")
                   .c_str()),
         u"«jpg.obf» no se puede importar: la imagen «10» dice ser PNG pero no lo es."_s},
        {"a huge grid", u"grid.obf"_s, board(R"([{"op":"replace","path":"/grid/rows","value":100000}])"),
         u"«grid.obf» no se puede importar: la cuadrícula del tablero «Comer» supera 12 filas o 12 columnas."_s},
        {"a grid that does not match", u"order.obf"_s, board(R"([{"op":"remove","path":"/grid/order/1"}])"),
         u"«order.obf» no se puede importar: la cuadrícula del tablero «Comer» no coincide con sus filas y columnas."_s},
        {"deep nesting", u"deep.obf"_s, deep,
         u"«deep.obf» no se puede importar: tiene demasiados niveles anidados."_s},
        {"a huge string", u"long.obf"_s, hugeString,
         u"«long.obf» no se puede importar: tiene un texto o un dato demasiado largo."_s},
        {"a button id read twice (number and text)", u"dup.obf"_s,
         board(R"([{"op":"replace","path":"/buttons/1/id","value":1}])"),
         u"«dup.obf» no se puede importar: el tablero «Comer» repite el botón «1»."_s},
        {"a board twice in a package", u"twice.obz"_s,
         package(
             {{u"manifest.json"_s,
               R"({"format":"open-board-0.1","root":"a.obf","paths":{"boards":{"a":"a.obf","b":"b.obf"}}})"},
              {u"a.obf"_s, text(smallBoard())},
              {u"b.obf"_s, text(smallBoard())}}),
         u"«twice.obz» no se puede importar: repite el tablero «1»."_s},
        {"a link to a board missing from the package", u"link.obz"_s,
         package({{u"manifest.json"_s, manifest}, {u"boards/a.obf"_s, text(linkAway)}}),
         u"«link.obz» no se puede importar: el botón «agua» abre el tablero «missing», que no está en el paquete."_s},
        {"too many buttons", u"many.obf"_s, text(tooMany),
         u"«many.obf» no se puede importar: el tablero «Comer» tiene más de 100 botones."_s},
        {"a package without its manifest", u"nomanifest.obz"_s,
         package({{u"boards/a.obf"_s, text(smallBoard())}}),
         u"«nomanifest.obz» no se puede importar: falta «manifest.json» dentro del paquete."_s},
        {"a damaged package", u"damaged.obz"_s, QByteArray("PK\x03\x04", 4) + QByteArray(200, 'z'),
         u"«damaged.obz» no se puede importar: el paquete .obz está dañado."_s},
        {"not JSON", u"text.obf"_s, QByteArray("{\"format\": "),
         u"«text.obf» no se puede importar: su contenido no es JSON válido."_s},
        {"another format", u"other.obf"_s, board(R"([{"op":"replace","path":"/format","value":"x"}])"),
         u"«other.obf» no se puede importar: no declara el formato Open Board (open-board-0.1)."_s},
        {"not a boards file", u"photo.obf"_s, jpeg,
         u"«photo.obf» no se puede importar: no es un archivo de tableros .obf ni un paquete .obz."_s},
        {"a file too large", u"big.obf"_s, QByteArray(9 << 20, ' '),
         u"«big.obf» no se puede importar: supera los 8 MB permitidos."_s},
    };
    for (const Case &each : cases) {
        // Conversion is part of the call, although these errors are expected from the reading.
        // Only a FormatError with exactly this text passes.
        EXPECT_EQ(messageOf<FormatError>([&] { (void)readConverted(each.file, each.bytes); }), each.error)
            << each.what;
    }
}

TEST(OpenBoardFormat, AnImportThatDoesNotFitChangesNothing)
{
    // Fills the profile up to its limit, so that a single further board is too many.
    QList<PersonalBoard> many;
    for (int i = 0; i < PersonalBoards::maxBoards; ++i) {
        many.append(PersonalBoard(LocalProfile::newId(), u"T"_s + QString::number(i)));
    }
    const PersonalBoards full(many);
    const BoardFileImport import = readBoardFile(u"comer.obf"_s, text(smallBoard()));
    // With false the board cannot take the place of another and has to be added, which would make
    // one more than the limit of 100.
    EXPECT_EQ(messageOf<StateError>([&] { (void)importedInto(full, import, false); }),
              u"Los tableros no entran en el perfil: quedarían más de 100 tableros."_s);
    // The import works on a value and returns a new one, so after the error the original must
    // still hold the same boards in the same order.
    EXPECT_EQ(full.boards(), many);
}
