// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/data/services/local_content_codec.h"
#include "tests/support/media_fixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::jpegBytes;
using parlima::testing::wavBytes;
using Json = nlohmann::ordered_json;

namespace {

// Fixes the stored JSON form of a profile's library and boards: what the decoders refuse and with
// which message, how many elements and how much media they accept, and the exact text the encoders
// write. Most refusal checks start from libraryDocument() or boardsDocument(), change one part and
// turn the result into a string with outcome(). When a document breaks two rules, the expected
// message also fixes which check runs first. The remaining tests encode values built in memory and
// decode them again, which shows what survives a round trip and what is rejected on the way.
const std::string idA = "0123456789abcdef0123456789abcdef";
// Both ids have the form required of phrases, boards and cards: 32 lower-case hexadecimal digits.
// The rejection tables show "primary" and 32 capital letters being refused.
const std::string idB = "fedcba9876543210fedcba9876543210";

// A valid library, parsed afresh on each call so that a test may change its copy. History is on
// and has one entry, which means that switching historyEnabled to false is enough to break the
// rule about leftover entries.
Json libraryDocument()
{
    return Json::parse(R"({"version":1,
        "favorites":[{"id":"arasaac:2349","label":"AGUA"}],
        "phrases":[{"id":")" +
                       idA + R"(","label":"Saludo","text":"Hola, ¿cómo estás?","symbols":["symbol_yes"]}],
        "historyEnabled":true,
        "recent":[{"text":"Quiero agua","when":"2024-03-01T18:05:09.120Z"}]})");
}

// A valid document with one board and one card that carries a symbol, a colour and a picture but
// no sound. It leaves out the newer optional fields, so it also serves as the older stored form.
Json boardsDocument()
{
    return Json::parse(R"({"version":1,"boards":[{"id":")" + idA + R"(","name":"Casa","cards":[
        {"id":")" + idB +
                       R"(","label":"Cama","symbol":"arasaac:1","color":1,"image":"/9j/2Q=="}]}]})");
}

// Counts bytes. With the ASCII characters used here that equals the UTF-16 length the decoders
// limit.
std::string repeat(char c, std::size_t n)
{
    return std::string(n, c);
}

/** The failure a decoder raises, as "<kind>: <message>", or "ok". */
template <typename F>
std::string outcome(F &&decode)
{
    // Just the two expected error types are turned into text. Another exception type leaves this
    // function and makes the running test fail.
    try {
        decode();
    } catch (const FormatError &error) {
        // The prefix keeps the error type visible, so a message thrown as the wrong type does not
        // pass.
        return "format: " + error.message().toStdString();
    } catch (const StateError &error) {
        return "state: " + error.message().toStdString();
    }
    return "ok";
}

struct Rejection
{
    // Printed when a case fails, to tell which row of the table it was; it plays no part in the
    // check.
    const char *what;
    std::string fragment; // an RFC 7386 merge patch applied to the valid document (null removes a key)
    // Compared with the whole string from outcome(), prefix included.
    std::string expected;
};

// Builds a patch that replaces the boards with one board holding one card. The extra fields must
// start with a comma. They may repeat a key already present, because the parser keeps the last
// value: adding ,"color":5 overrides the 0 written before it.
std::string card(const std::string &fields)
{
    return R"({"boards":[{"id":")" + idA + R"(","name":"Casa","cards":[{"id":")" + idB +
           R"(","label":"Cama","color":0)" + fields + "}]}]}";
}

} // namespace

// The table fixes the order of the checks as well as the messages: version and history switch
// first, then favourites, phrases, duplicates, recent entries, and last the clash between recent
// entries and a switched-off history. Reordering the decoder changes the message for the rows that
// break two rules.
TEST(LocalContentCodec, LibraryRejections)
{
    // Valid on its own, so when it is listed twice the repeated id is the sole reason to refuse
    // it.
    const std::string phrase = R"({"id":")" + idA + R"(","label":"L","text":"T","symbols":[]})";
    const Rejection cases[] = {
        {"not an object", "[1]", "format: Registro inválido."},
        {"version 2", R"({"version":2})", "format: Versión de guardados desconocida."},
        {"version as text", R"({"version":"1"})", "format: Versión de guardados desconocida."},
        {"no version", R"({"version":null})", "format: Versión de guardados desconocida."},
        {"history as text", R"({"historyEnabled":"true"})", "format: Versión de guardados desconocida."},
        {"no history switch", R"({"historyEnabled":null})", "format: Versión de guardados desconocida."},
        {"version before lists", R"({"version":3,"favorites":7})",
         "format: Versión de guardados desconocida."},
        {"no favourites", R"({"favorites":null})", "format: Cantidad de elementos inválida."},
        {"favourites as object", R"({"favorites":{}})", "format: Cantidad de elementos inválida."},
        {"favourite not an object", R"({"favorites":[1]})", "format: Registro inválido."},
        {"favourite id with space", R"({"favorites":[{"id":"a b","label":"x"}]})",
         "format: Pictograma inválido."},
        {"favourite id with dot", R"({"favorites":[{"id":"a.b","label":"x"}]})",
         "format: Pictograma inválido."},
        {"favourite id of 81", R"({"favorites":[{"id":")" + repeat('a', 81) + R"(","label":"x"}]})",
         "format: Texto inválido."},
        {"favourite id a number", R"({"favorites":[{"id":7,"label":"x"}]})", "format: Texto inválido."},
        {"blank label", R"({"favorites":[{"id":"a","label":"   "}]})", "format: Texto inválido."},
        {"label of 81", R"({"favorites":[{"id":"a","label":")" + repeat('x', 81) + R"("}]})",
         "format: Texto inválido."},
        {"favourites before phrases", R"({"favorites":[{"id":"a b"}],"phrases":[{"id":"primary"}]})",
         "format: Pictograma inválido."},
        {"phrase id primary", R"({"phrases":[{"id":"primary","label":"L","text":"T","symbols":[]}]})",
         "format: Identificador inválido."},
        {"phrase id upper case",
         R"({"phrases":[{"id":")" + repeat('A', 32) + R"(","label":"L","text":"T","symbols":[]}]})",
         "format: Identificador inválido."},
        {"phrase without symbols", R"({"phrases":[{"id":")" + idA + R"(","label":"L","text":"T"}]})",
         "format: Cantidad de elementos inválida."},
        {"phrase symbol with space",
         R"({"phrases":[{"id":")" + idA + R"(","label":"L","text":"T","symbols":["a b"]}]})",
         "format: Pictograma inválido."},
        {"phrase text of 3001",
         R"({"phrases":[{"id":")" + idA + R"(","label":"L","text":")" + repeat('t', 3001) +
             R"(","symbols":[]}]})",
         "format: Texto inválido."},
        {"repeated favourite", R"({"favorites":[{"id":"a","label":"x"},{"id":"a","label":"y"}]})",
         "format: Hay identificadores duplicados."},
        {"repeated phrase", R"({"phrases":[)" + phrase + "," + phrase + "]}",
         "format: Hay identificadores duplicados."},
        {"duplicates before history",
         R"({"favorites":[{"id":"a","label":"x"},{"id":"a","label":"y"}],"recent":7})",
         "format: Hay identificadores duplicados."},
        {"no recent", R"({"recent":null})", "format: Cantidad de elementos inválida."},
        {"recent not an object", R"({"recent":["Hola"]})", "format: Registro inválido."},
        {"recent when not a date", R"({"recent":[{"text":"x","when":"ayer"}]})",
         "format: Registro inválido."},
        {"recent when a day that does not exist",
         R"({"recent":[{"text":"x","when":"2023-02-29T10:00:00Z"}]})", "format: Registro inválido."},
        {"recent when of 41",
         R"({"recent":[{"text":"x","when":"2024-03-01T18:05:09.1200000000000000000000Z"}]})",
         "format: Texto inválido."},
        {"recent when a number", R"({"recent":[{"text":"x","when":1709316309}]})", "format: Texto inválido."},
        {"recent with history off", R"({"historyEnabled":false})",
         "format: Hay frases recientes con el historial apagado."},
        {"bad recent before the switch", R"({"historyEnabled":false,"recent":[{"text":" "}]})",
         "format: Texto inválido."},
    };
    for (const Rejection &rejection : cases) {
        // merge_patch changes the document in place, so each case needs a fresh one.
        Json document = libraryDocument();
        // Objects are merged key by key, but arrays are replaced whole. A fragment with favorites
        // therefore swaps that list and leaves phrases and recent valid. A fragment that is not an
        // object, such as [1], replaces the entire document.
        document.merge_patch(Json::parse(rejection.fragment));
        EXPECT_EQ(outcome([&] { (void)decodeLibrary(document); }), rejection.expected) << rejection.what;
    }
}

// Checks run from the inside out: a bad card is reported before a bad id on its board. Within a
// card the colour comes first, then the picture, then the sound, and the media come before the
// card's id. Colours must be JSON integers, so 1.0 is refused although its value is in range.
TEST(LocalContentCodec, BoardRejections)
{
    // A valid board without cards, listed twice below to provoke the duplicate error and nothing
    // else.
    const std::string board = R"({"id":")" + idA + R"(","name":"Casa","cards":[]})";
    // Well-formed base64 whose content is not a JPEG. It passes the text check and reaches the
    // picture check, which has a message of its own.
    const std::string badJpeg = QByteArray("\xFF\xD8\x00\x00").toBase64().toStdString();
    const Rejection cases[] = {
        {"not an object", "7", "format: Registro inválido."},
        {"version 2", R"({"version":2})", "format: Versión de tableros desconocida."},
        {"no version", R"({"version":null})", "format: Versión de tableros desconocida."},
        {"no boards", R"({"boards":null})", "format: Cantidad de elementos inválida."},
        {"board not an object", R"({"boards":[[]]})", "format: Registro inválido."},
        {"board without cards", R"({"boards":[{"id":")" + idA + R"(","name":"Casa"}]})",
         "format: Cantidad de elementos inválida."},
        {"card not an object", R"({"boards":[{"id":")" + idA + R"(","name":"Casa","cards":[null]}]})",
         "format: Registro inválido."},
        {"color 5", card(R"(,"color":5)"), "format: Color de tarjeta inválido."},
        {"color 2.5", card(R"(,"color":2.5)"), "format: Color de tarjeta inválido."},
        {"color 1.0", card(R"(,"color":1.0)"), "format: Color de tarjeta inválido."},
        {"color -1", card(R"(,"color":-1)"), "format: Color de tarjeta inválido."},
        {"color as text", card(R"(,"color":"1")"), "format: Color de tarjeta inválido."},
        {"color before id", card(R"(,"color":null,"id":"primary")"), "format: Color de tarjeta inválido."},
        {"blank image", card(R"(,"image":"  ")"), "format: Texto inválido."},
        {"image not base64", card(R"(,"image":"/9j/2Q=")"), "format: Registro inválido."},
        {"image with a space", card(R"(,"image":"/9j/ 2Q=")"), "format: Registro inválido."},
        {"image url-safe alphabet", card(R"(,"image":"_9j_2Q==")"), "format: Registro inválido."},
        {"image padding inside", card(R"(,"image":"/9==/9j/")"), "format: Registro inválido."},
        {"image with stray pad bits", card(R"(,"image":"/9j/2R==")"), "format: Registro inválido."},
        {"image not a jpeg", card(R"(,"image":")" + badJpeg + R"(")"), "format: Imagen JPEG inválida."},
        {"audio not a wav", card(R"(,"audio":"/9j/2Q==")"),
         "format: Usá audio WAV PCM de hasta 10 segundos."},
        {"picture checked before sound", card(R"(,"image":")" + badJpeg + R"(","audio":"/9j/2Q==")"),
         "format: Imagen JPEG inválida."},
        {"image before id", card(R"(,"image":"!!!!","id":"primary")"), "format: Registro inválido."},
        {"card id primary", card(R"(,"id":"primary")"), "format: Identificador inválido."},
        {"blank card label", card(R"(,"label":"")"), "format: Texto inválido."},
        {"symbol with space", card(R"(,"symbol":"a b")"), "format: Pictograma inválido."},
        {"symbol a number", card(R"(,"symbol":12)"), "format: Texto inválido."},
        {"repeated card",
         R"({"boards":[{"id":")" + idA + R"(","name":"Casa","cards":[{"id":")" + idB +
             R"(","label":"A","color":0},{"id":")" + idB + R"(","label":"B","color":0}]}]})",
         "format: Hay tarjetas duplicadas."},
        {"cards before board id", R"({"boards":[{"id":"x","name":"Casa","cards":[{"color":9}]}]})",
         "format: Color de tarjeta inválido."},
        {"board id primary", R"({"boards":[{"id":"primary","name":"Casa","cards":[]}]})",
         "format: Identificador inválido."},
        {"board name of 41",
         R"({"boards":[{"id":")" + idA + R"(","name":")" + repeat('n', 41) + R"(","cards":[]}]})",
         "format: Texto inválido."},
        {"repeated board", R"({"boards":[)" + board + "," + board + "]}", "format: Hay tableros duplicados."},
    };
    for (const Rejection &rejection : cases) {
        Json document = boardsDocument();
        // A null inside an array is kept as a value, because merging removes keys just in objects
        // that are merged. That is why "color":null within a card reaches the decoder as null.
        document.merge_patch(Json::parse(rejection.fragment));
        EXPECT_EQ(outcome([&] { (void)decodeBoards(document); }), rejection.expected) << rejection.what;
    }
}

// Each limit is tried at its largest accepted size and one above: 100 favourites, 100 symbols in a
// phrase, 50 recent entries, 100 boards and 100 cards on a board.
TEST(LocalContentCodec, ListLimits)
{
    const auto favorites = [](int n) {
        Json document = libraryDocument();
        document["favorites"] = Json::array();
        for (int i = 0; i < n; ++i) {
            // The ids differ, so a list of 100 is not refused as duplicates and 101 fails on its
            // size.
            document["favorites"].push_back({{"id", "arasaac:" + std::to_string(i)}, {"label", "x"}});
        }
        return document;
    };
    // The same symbol is repeated on purpose: a phrase may use one symbol many times, unlike the
    // favourites, whose ids must be unique.
    const auto symbols = [](int n) {
        Json document = libraryDocument();
        document["phrases"][0]["symbols"] = Json::array();
        for (int i = 0; i < n; ++i) {
            document["phrases"][0]["symbols"].push_back("symbol_yes");
        }
        return document;
    };
    // Identical entries are accepted too; the list of recent phrases has a size limit but no rule
    // against repeats.
    const auto recent = [](int n) {
        Json document = libraryDocument();
        document["recent"] = Json::array();
        for (int i = 0; i < n; ++i) {
            document["recent"].push_back({{"text", "x"}, {"when", "2024-03-01T18:05:09.120Z"}});
        }
        return document;
    };
    const auto boards = [](int boardCount, int cardCount) {
        Json document = Json::parse(R"({"version":1,"boards":[]})");
        for (int b = 0; b < boardCount; ++b) {
            // The number in hexadecimal, padded to 32 digits: board 100 is 64 after thirty zeros.
            // Ids must be valid and distinct, or another rule would fail before the size limit.
            Json board = {{"id", QString::number(b, 16).rightJustified(32, u'0').toStdString()},
                          {"name", "Tablero"},
                          {"cards", Json::array()}};
            for (int c = 0; c < cardCount; ++c) {
                // Padding with the letter a still gives valid ids. Cards 0 and 160 would get the
                // same one, well beyond the 101 cards used here.
                board["cards"].push_back(
                    {{"id", QString::number(c, 16).rightJustified(32, u'a').toStdString()},
                     {"label", "x"},
                     {"symbol", nullptr},
                     {"color", 0}});
            }
            document["boards"].push_back(board);
        }
        return document;
    };
    // The lists share one message, so the cases are told apart by which builder made the document.
    const std::string tooMany = "format: Cantidad de elementos inválida.";
    EXPECT_EQ(outcome([&] { (void)decodeLibrary(favorites(100)); }), "ok");
    EXPECT_EQ(outcome([&] { (void)decodeLibrary(favorites(101)); }), tooMany);
    EXPECT_EQ(outcome([&] { (void)decodeLibrary(symbols(100)); }), "ok");
    EXPECT_EQ(outcome([&] { (void)decodeLibrary(symbols(101)); }), tooMany);
    EXPECT_EQ(outcome([&] { (void)decodeLibrary(recent(50)); }), "ok");
    EXPECT_EQ(outcome([&] { (void)decodeLibrary(recent(51)); }), tooMany);
    EXPECT_EQ(outcome([&] { (void)decodeBoards(boards(100, 0)); }), "ok");
    // Boards and cards are varied separately, so a failure points at one limit: here a single
    // board is filled, above there were 100 empty ones.
    EXPECT_EQ(outcome([&] { (void)decodeBoards(boards(1, 100)); }), "ok");
    EXPECT_EQ(outcome([&] { (void)decodeBoards(boards(101, 0)); }), tooMany);
    EXPECT_EQ(outcome([&] { (void)decodeBoards(boards(1, 101)); }), tooMany);
}

// Ids of built-in symbols may contain accented letters in stored records. Decoding replaces those
// letters with plain ones in favourites, in the symbols of phrases and in cards.
TEST(LocalContentCodec, BuiltInIdsStoredWithTheirAccentsAreReadAsNowWritten)
{
    // «Él puede ver.»: earlier versions gave the card ÉL the id "symbol_expanded_6480_él".
    const Json library = Json::parse(R"({"version":1,"historyEnabled":false,"recent":[],
        "favorites":[{"id":"symbol_expanded_7152_mañana","label":"MAÑANA"}],
        "phrases":[{"id":")" + idA +
                                     R"(","label":"Él","text":"Él puede ver.",
            "symbols":["symbol_expanded_6480_él","symbol_expanded_35949_poder","symbol_expanded_6564_ver"]}]})");
    const ProfileLibrary decoded = decodeLibrary(library);
    ASSERT_EQ(decoded.favorites().size(), 1);
    EXPECT_EQ(decoded.favorites().front().id(), u"symbol_expanded_7152_manana"_s);
    ASSERT_EQ(decoded.phrases().size(), 1);
    // The ids without accents pass through unchanged and the order of the symbols is kept.
    EXPECT_EQ(decoded.phrases().front().symbols(),
              (QStringList{u"symbol_expanded_6480_el"_s, u"symbol_expanded_35949_poder"_s,
                           u"symbol_expanded_6564_ver"_s}));
    // Once folded, an id is written in its plain form and read back the same, so a record changes
    // at most once.
    EXPECT_EQ(decodeLibrary(encodeLibrary(decoded)), decoded);

    Json stored = boardsDocument();
    // The patch replaces the whole list of boards, so the picture and symbol of the base card are
    // gone and the accented symbol is the one being read.
    stored.merge_patch(Json::parse(card(R"(,"symbol":"symbol_expanded_5590_sueño")")));
    const PersonalBoards boards = decodeBoards(stored);
    ASSERT_EQ(boards.boards().size(), 1);
    EXPECT_EQ(boards.boards().front().cards().front().symbol(), u"symbol_expanded_5590_sueno"_s);

    // Only built-in ids are folded: any other id outside the alphabet stays refused.
    const Json other =
        Json::parse(R"({"version":1,"historyEnabled":false,"favorites":[{"id":"arasaac:12é","label":"X"}]})");
    // The document also lacks phrases and recent. The message is still about the pictogram because
    // favourites are read before those lists are looked for.
    EXPECT_EQ(outcome([&] { (void)decodeLibrary(other); }), "format: Pictograma inválido.");
}

// Labels are kept exactly as stored, and their length is counted in UTF-16 code units, not in
// bytes or visible characters.
TEST(LocalContentCodec, TextsAreReturnedAsStored)
{
    Json document = libraryDocument();
    // A label that is nothing but spaces is refused, yet spaces around real text are neither
    // trimmed nor counted as an error.
    document["favorites"][0]["label"] = "  agua ";
    document["phrases"][0]["label"] = "😀" + repeat('x', 78); // 80 code units
    const ProfileLibrary library = decodeLibrary(document);
    EXPECT_EQ(library.favorites().at(0).label(), u"  agua "_s);
    EXPECT_EQ(library.phrases().at(0).label().size(), 80);

    // The emoji takes two code units, so 2 + 79 = 81, one over the limit of 80.
    document["phrases"][0]["label"] = "😀" + repeat('x', 79);
    EXPECT_EQ(outcome([&] { (void)decodeLibrary(document); }), "format: Texto inválido.");
    // The mark is one code unit, which makes 81. A conversion that silently dropped it would see
    // 80 and accept the label.
    document["phrases"][0]["label"] = "\xEF\xBB\xBF" + repeat('x', 80); // a leading BOM counts
    EXPECT_EQ(outcome([&] { (void)decodeLibrary(document); }), "format: Texto inválido.");
    // Assigned directly because the JSON parser would refuse such bytes. The decoder has to detect
    // them itself and not replace them with another character.
    document["phrases"][0]["label"] = "\xC3"; // invalid UTF-8 in a value built in memory
    EXPECT_EQ(outcome([&] { (void)decodeLibrary(document); }), "format: Texto inválido.");
}

TEST(LocalContentCodec, EncodesTheLibraryWithKeysInOrder)
{
    // Six fractional digits, so the comparison below fails if the time is cut to milliseconds. The
    // result is dereferenced unchecked because the text is a valid date.
    const UtcInstant when = *parseIsoDateTime(u"2024-03-01T18:05:09.120001Z"_s);
    const ProfileLibrary library({FavoritePictogram(u"arasaac:1"_s, u"SÍ"_s)},
                                 {SavedPhrase(QString::fromStdString(idA), u"Saludo"_s, u"Hola"_s, {u"a"_s})},
                                 {RecentPhrase(u"Hola"_s, when)}, true);
    // Comparing the dumped text, not the parsed value, fixes the order of the keys and the exact
    // form of the date.
    EXPECT_EQ(
        encodeLibrary(library).dump(),
        R"({"version":1,"favorites":[{"id":"arasaac:1","label":"SÍ"}],)"
        R"("phrases":[{"id":")" +
            idA +
            R"(","label":"Saludo","text":"Hola","symbols":["a"]}],)"
            R"("historyEnabled":true,"recent":[{"text":"Hola","when":"2024-03-01T18:05:09.120001Z"}]})");
    EXPECT_EQ(decodeLibrary(encodeLibrary(library)), library);
    // An empty library must survive as well, since its lists are written as empty arrays and the
    // decoder refuses a missing list.
    EXPECT_EQ(decodeLibrary(encodeLibrary(ProfileLibrary())), ProfileLibrary());
}

// History can be left out in two ways, by an argument to the encoder or by the switch in the
// library itself. Either way the recent list must be written empty, because the decoder refuses
// entries while history is off.
TEST(LocalContentCodec, LibraryWithoutHistory)
{
    QList<RecentPhrase> recent;
    for (int i = 0; i < 10; ++i) {
        recent << RecentPhrase(u"frase %1"_s.arg(i), utcNow());
    }
    const ProfileLibrary library({}, {}, recent, true);
    // The argument overrides the library, which has history on and ten entries.
    const Json withoutHistory = encodeLibrary(library, false);
    EXPECT_EQ(withoutHistory["historyEnabled"], false);
    EXPECT_EQ(withoutHistory["recent"], Json::array());
    // Favourites and phrases were empty from the start, so what remains without the history equals
    // a default library.
    EXPECT_EQ(decodeLibrary(withoutHistory), ProfileLibrary());

    // History off in memory with leftover entries: nothing of the history is written.
    const ProfileLibrary off = library.copyWith({.historyEnabled = false});
    EXPECT_EQ(encodeLibrary(off)["recent"], Json::array());
    // The copy in memory still holds its ten entries. The round trip drops them and keeps the
    // rest, so the expected value is off with an empty list.
    EXPECT_EQ(decodeLibrary(encodeLibrary(off)), off.copyWith({.recent = QList<RecentPhrase>()}));

    // The rule works in one direction: entries need history on, but history may be on with no
    // entries.
    Json emptyOn = libraryDocument();
    emptyOn["recent"] = Json::array();
    EXPECT_TRUE(decodeLibrary(emptyOn).historyEnabled());
}

// The first card has neither symbol nor media, the second has both, which shows how the two kinds
// of absence are written.
TEST(LocalContentCodec, EncodesBoardsWithKeysInOrderAndMediaOnlyWhenPresent)
{
    const QByteArray image = jpegBytes(6);
    const QByteArray audio = wavBytes(48);
    const PersonalBoards boards(
        {PersonalBoard(QString::fromStdString(idA), u"Casa"_s,
                       {BoardCard({.id = QString::fromStdString(idB), .label = u"Cama"_s, .color = 3}),
                        BoardCard({.id = QString::fromStdString(idA),
                                   .label = u"Perro"_s,
                                   .symbol = u"arasaac:7"_s,
                                   .color = 4,
                                   .media = CardMedia(image, audio)})})});
    const Json document = encodeBoards(boards);
    // A missing symbol is written as null, while missing media leave out their keys altogether.
    // Readers must therefore cope with both forms.
    EXPECT_EQ(document.dump(), R"({"version":1,"boards":[{"id":")" + idA +
                                   R"(","name":"Casa","cards":[)"
                                   R"({"id":")" +
                                   idB +
                                   R"(","label":"Cama","symbol":null,"color":3},)"
                                   R"({"id":")" +
                                   idA + R"(","label":"Perro","symbol":"arasaac:7","color":4,"image":")" +
                                   image.toBase64().toStdString() + R"(","audio":")" +
                                   audio.toBase64().toStdString() + R"("}]}]})");
    EXPECT_EQ(decodeBoards(document), boards);

    // The opposite forms of what the encoder writes: media given as null and the symbol key
    // missing. They read as absent too, so null and a missing key mean the same for these fields.
    Json nullMedia = boardsDocument();
    nullMedia["boards"][0]["cards"][0]["image"] = nullptr;
    nullMedia["boards"][0]["cards"][0]["audio"] = nullptr;
    nullMedia["boards"][0]["cards"][0].erase("symbol");
    const BoardCard plain = decodeBoards(nullMedia).boards().at(0).cards().at(0);
    EXPECT_FALSE(plain.media());
    EXPECT_FALSE(plain.symbol());
}

// Two separate limits apply: the length of each encoded text, and the total of decoded bytes over
// the whole profile.
TEST(LocalContentCodec, MediaTextLengthAndBudget)
{
    const std::string maxImage = jpegBytes(262144).toBase64().toStdString();
    // Base64 writes four characters for each started group of three bytes: 262144 bytes make 87382
    // groups, so 349528 characters.
    ASSERT_EQ(maxImage.size(), 349528u);
    // This patch addresses a single value and returns a changed copy. A merge patch would have to
    // restate the whole list of boards to reach the picture.
    EXPECT_EQ(
        outcome([&] {
            (void)decodeBoards(boardsDocument().patch(Json::parse(
                R"([{"op":"replace","path":"/boards/0/cards/0/image","value":")" + maxImage + R"("}])")));
        }),
        "ok");
    // One character too many is reported as invalid text, not as bad base64, so the length is
    // checked before anything is decoded.
    EXPECT_EQ(
        outcome([&] {
            (void)decodeBoards(boardsDocument().patch(Json::parse(
                R"([{"op":"replace","path":"/boards/0/cards/0/image","value":")" + maxImage + R"(A"}])")));
        }),
        "format: Texto inválido.");
    const std::string maxAudio = wavBytes(1048576).toBase64().toStdString();
    // 1048576 bytes make 349526 groups of three, so 1398104 characters.
    ASSERT_EQ(maxAudio.size(), 1398104u);
    Json longAudio = boardsDocument();
    // Goes over the limit by one group of four characters; again the length is reported first.
    longAudio["boards"][0]["cards"][0]["audio"] = maxAudio + "AAAA";
    EXPECT_EQ(outcome([&] { (void)decodeBoards(longAudio); }), "format: Texto inválido.");

    // Two boards whose media add up to the budget, then to one byte more.
    const auto twoBoards = [&](qsizetype secondImage, qsizetype secondAudio) {
        // The first board uses 2 × 1048576 = 2097152 bytes. Card ids have to be unique within one
        // board, so idA may appear on both boards and may even equal the id of the board itself.
        const PersonalBoards boards(
            {PersonalBoard(QString::fromStdString(idA), u"Uno"_s,
                           {BoardCard({.id = QString::fromStdString(idA),
                                       .label = u"a"_s,
                                       .media = CardMedia(std::nullopt, wavBytes(1048576))}),
                            BoardCard({.id = QString::fromStdString(idB),
                                       .label = u"a"_s,
                                       .media = CardMedia(std::nullopt, wavBytes(1048576))})}),
             PersonalBoard(
                 QString::fromStdString(idB), u"Dos"_s,
                 {BoardCard({.id = QString::fromStdString(idA),
                             .label = u"b"_s,
                             .media = CardMedia(jpegBytes(secondImage), wavBytes(secondAudio))})})});
        return encodeBoards(boards);
    };
    // 4 + 1048572 = 1048576 bytes on the second board bring the total to 3145728, exactly three
    // times 1048576, which is accepted.
    EXPECT_EQ(outcome([&] { (void)decodeBoards(twoBoards(4, 1048572)); }), "ok");
    // One byte more gives 3145729. Each picture and sound is still within its own limit, so it is
    // the sum that fails, and it is raised as a StateError, not a FormatError.
    EXPECT_EQ(outcome([&] { (void)decodeBoards(twoBoards(5, 1048572)); }),
              "state: Los medios del perfil superan los 3 MB.");
}

// The model classes can be built with values the stored form does not allow, as the tables below
// do. Encoding such a value and decoding it again must end in a FormatError, so it cannot come
// back as if it were valid.
TEST(LocalContentCodec, ValuesThatBreakALimitNeverSurviveARoundTrip)
{
    // Distinct ids f0 to f100, one more than the limit of 100. The first is reused below to make a
    // pair of duplicates that is well within that limit.
    QList<FavoritePictogram> favorites;
    for (int i = 0; i < 101; ++i) {
        favorites << FavoritePictogram(u"f%1"_s.arg(i), u"x"_s);
    }
    // Can be held in memory, but lies beyond the years the round trip through text accepts.
    const UtcInstant farFuture = UtcInstant(std::chrono::years(250000));
    const std::pair<const char *, ProfileLibrary> libraries[] = {
        {"101 favourites", ProfileLibrary(favorites, {}, {}, false)},
        {"phrase id primary", ProfileLibrary({}, {SavedPhrase(u"primary"_s, u"L"_s, u"T"_s)}, {}, false)},
        {"blank phrase text",
         ProfileLibrary({}, {SavedPhrase(QString::fromStdString(idA), u"L"_s, u" "_s)}, {}, false)},
        {"repeated favourite", ProfileLibrary({favorites[0], favorites[0]}, {}, {}, false)},
        {"instant beyond the readable years",
         ProfileLibrary({}, {}, {RecentPhrase(u"x"_s, farFuture)}, true)},
    };
    // The libraries are built before this loop, outside the expectation, so the exception has to
    // come from encoding or decoding and not from a constructor.
    for (const auto &[what, library] : libraries) {
        EXPECT_THROW((void)decodeLibrary(encodeLibrary(library)), FormatError) << what;
    }
    // The same for boards: an id of the wrong form, two boards with one id, and a colour outside
    // the accepted range.
    const std::pair<const char *, PersonalBoards> boards[] = {
        {"board id not random", PersonalBoards({PersonalBoard(u"primary"_s, u"Casa"_s)})},
        {"repeated board", PersonalBoards({PersonalBoard(QString::fromStdString(idA), u"Casa"_s),
                                           PersonalBoard(QString::fromStdString(idA), u"Otra"_s)})},
        {"color 7", PersonalBoards({PersonalBoard(
                        QString::fromStdString(idA), u"Casa"_s,
                        {BoardCard({.id = QString::fromStdString(idB), .label = u"x"_s, .color = 7})})})},
    };
    for (const auto &[what, value] : boards) {
        EXPECT_THROW((void)decodeBoards(encodeBoards(value)), FormatError) << what;
    }
}

TEST(LocalContentCodec, BoardsStoredBeforeGridsAndLinksReadAndWriteUnchanged)
{
    // A record as stored before boards had grids, links and exchange fields.
    const Json stored = boardsDocument();
    // Equal text means the newer optional fields are not added as null or as defaults when a board
    // lacks them, and that the keys keep their order.
    EXPECT_EQ(encodeBoards(decodeBoards(stored)).dump(), stored.dump());
}

// Sets the optional fields of a card and a board, checks how they are read, then breaks them one
// at a time.
TEST(LocalContentCodec, GridsLinksAndExchangeFieldsRoundTrip)
{
    Json document = boardsDocument();
    Json &board = document["boards"][0];
    board["cards"][0]["spoken"] = "Quiero ir a la cama";
    // The highest bit is set, so the value, 2164195328, does not fit a signed 32-bit integer and
    // has to be read as unsigned.
    board["cards"][0]["rgb"] = 0x80FF0000u;
    // This is the id of the board that holds the card: a link may point back to its own board.
    board["cards"][0]["link"] = idA;
    board["cards"][0]["action"] = ":clear";
    board["cards"][0]["hidden"] = true;
    board["cards"][0]["externalId"] = "7";
    board["cards"][0]["imageUrl"] = "https://example.org/cama.png";
    // Stored as a string that contains JSON, not as a nested object. The text must itself be an
    // object: an array is refused below.
    board["cards"][0]["extra"] = R"({"button":{"ext_other":1}})";
    board["cards"][0]["voice"] = true;
    // One row by two columns needs exactly two cells. A null is an empty cell, and another entry
    // must be the id of a card on this board.
    board["grid"] = Json{{"rows", 1}, {"columns", 2}, {"cells", Json::array({nullptr, idB})}};
    board["externalId"] = "casa";
    board["extra"] = R"({"locale":"es-AR"})";
    const PersonalBoards boards = decodeBoards(document);
    const BoardCard &card = boards.boards().at(0).cards().at(0);
    // The spoken text is used in place of the label "Cama" when a card has one.
    EXPECT_EQ(card.messageText(), u"Quiero ir a la cama"_s);
    EXPECT_EQ(card.rgb(), 0x80FF0000u);
    EXPECT_EQ(card.linkBoardId(), QString::fromStdString(idA));
    EXPECT_TRUE(card.hidden());
    EXPECT_TRUE(card.voiceInsteadOfAudio());
    // The empty cell is read as a null string and keeps its place, so idB stays in the second
    // column.
    EXPECT_EQ(boards.boards().at(0).grid().cells, (QList<QString>{{}, QString::fromStdString(idB)}));
    EXPECT_EQ(encodeBoards(boards), document);

    // Each call changes one value, found by its path, in a copy of the valid document, so the
    // cases do not affect each other.
    const auto with = [&](const char *pointer, const Json &value) {
        Json changed = document;
        changed[Json::json_pointer(pointer)] = value;
        return outcome([&] { (void)decodeBoards(changed); });
    };
    const std::string badGrid = "format: Cuadrícula de tablero inválida.";
    EXPECT_EQ(with("/boards/0/grid/rows", 13), badGrid);
    // The number of cells is right, but the same card is placed twice.
    EXPECT_EQ(with("/boards/0/grid/cells", Json::array({idB, idB})), badGrid);
    // idA is the board's id, not the id of one of its cards, so the cell points at nothing on this
    // board.
    EXPECT_EQ(with("/boards/0/grid/cells", Json::array({nullptr, idA})), badGrid);
    // One cell for a grid of 1 × 2, where two are needed.
    EXPECT_EQ(with("/boards/0/grid/cells", Json::array({idB})), badGrid);
    EXPECT_EQ(with("/boards/0/cards/0/rgb", -1), "format: Color de tarjeta inválido.");
    // A link must have the form of an id, and a wrong one gives the same message as a wrong id
    // elsewhere.
    EXPECT_EQ(with("/boards/0/cards/0/link", "otro"), "format: Identificador inválido.");
    EXPECT_EQ(with("/boards/0/cards/0/extra", "[1]"), "format: Registro inválido.");
    EXPECT_EQ(with("/boards/0/cards/0/extra", std::string(40, '[') + std::string(40, ']')),
              "format: Registro inválido.");
    // The colon belongs to the value: ":clear" was accepted above and the bare word is not.
    EXPECT_EQ(with("/boards/0/cards/0/action", "clear"), "format: Registro inválido.");
    // The flag has to be a JSON boolean; 1 is not taken as true.
    EXPECT_EQ(with("/boards/0/cards/0/voice", 1), "format: Registro inválido.");
}
