// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_content_codec.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"
#include "app/data/services/json_fields.h"
#include "app/domain/models/local_profile.h"
#include "app/domain/models/stored_symbol_id.h"

#include <QSet>
#include <QStringDecoder>

#include <array>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

using Json = nlohmann::ordered_json;

// Turns the saved-items library and the personal boards into JSON and back. The encode functions
// write what they are given; the decode functions do the checking and throw at the first
// violation. Decoding works inwards from the document to its lists, items and members: memberOf
// fetches a member, giving null for a missing one, and a checked function judges it. The functions
// share no mutable state. Both directions must change together, because a freshly encoded value is
// decoded again before it is stored, and a member the decoder refuses makes that update fail.
constexpr qsizetype maxBoardNameLength = 40;
// Like the other length limits here, this is counted in UTF-16 code units, because checkedText
// compares it with QString::size().
constexpr qsizetype maxExternalIdLength = 200;
constexpr qsizetype maxImageUrlLength = 2048;
constexpr qsizetype maxExtraLength = 16384;
// Counts nested objects and arrays with the outermost one as level 1: 16 containers inside one
// another pass, a 17th is refused.
constexpr int maxExtraDepth = 16;
constexpr qsizetype maxWhenLength = 40;

// Because it is [[noreturn]], callers can dereference an optional right after the branch that
// fails, with no return of their own.
[[noreturn]] void fail(const QString &message)
{
    throw FormatError(message);
}

// The general message, for violations without a sentence of their own, such as an unreadable time
// or bad base64.
[[noreturn]] void failRecord()
{
    fail(StorageStrings().invalidRecord());
}

// memberOf answers null for a value that is not an object, so without this check a number or a
// string would look like an object whose members are missing.
const Json &checkedObject(const Json &value)
{
    if (!value.is_object()) {
        failRecord();
    }
    return value;
}

// Passes the byte count along, so a text with an embedded NUL character keeps what follows it.
std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// nlohmann has no conversion from QString, so texts go in as UTF-8 strings, the form checkedText
// reads back.
Json text(const QString &value)
{
    return utf8(value);
}

// A missing version arrives as null and fails the type test, as does the string "1". The
// comparison is numeric, so 1.0 is accepted along with 1.
bool isVersionOne(const Json &value)
{
    return value.is_number() && value == 1;
}

/** Strict RFC 4648 base64: standard alphabet, length a multiple of four, padding only at the end. */
std::optional<QByteArray> strictBase64(const std::string &encoded)
{
    // Built once, on first use, and indexed by byte value. Bytes outside the alphabet stay at -1;
    // that includes '=', which is how padding in a wrong place is caught.
    static const std::array<signed char, 256> alphabet = [] {
        std::array<signed char, 256> table{};
        table.fill(-1);
        const char *digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) {
            table[static_cast<unsigned char>(digits[i])] = static_cast<signed char>(i);
        }
        return table;
    }();

    const std::size_t length = encoded.size();
    // After this test the text has at least four characters, so the looks at length - 1 and length
    // - 2 below stay inside it.
    if (length == 0 || length % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (encoded[length - 1] == '=') {
        // At most two '=' count as padding. In "A===" the second character is therefore still
        // significant, and the table refuses it.
        padding = encoded[length - 2] == '=' ? 2 : 1;
    }
    QByteArray out;
    out.reserve(qsizetype(length / 4 * 3));
    for (std::size_t i = 0; i < length; i += 4) {
        const bool last = i + 4 == length;
        // Only the last group may be short: two significant characters carry one byte, three carry
        // two and four carry three.
        const std::size_t significant = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            std::uint32_t digit = 0;
            if (j < significant) {
                // The cast keeps bytes from 0x80 up from becoming negative indexes where char is
                // signed.
                const signed char value = alphabet[static_cast<unsigned char>(encoded[i + j])];
                if (value < 0) {
                    return std::nullopt;
                }
                digit = std::uint32_t(value);
            }
            // Padding places shift in as zero, so a group has 24 bits whatever its length. "TQ=="
            // gives the digits 19 and 16, thus 0x4D0000 and the single byte 0x4D. "TR==" gives
            // 0x4D1000, whose leftover bits are not zero, and is refused below.
            group = (group << 6) | digit;
        }
        // Bits beyond the last whole byte must be zero, so that one byte string has one text.
        if ((significant == 2 && (group & 0xFFFF) != 0) || (significant == 3 && (group & 0xFF) != 0)) {
            return std::nullopt;
        }
        out.append(char((group >> 16) & 0xFF));
        if (significant > 2) {
            out.append(char((group >> 8) & 0xFF));
        }
        if (significant > 3) {
            out.append(char(group & 0xFF));
        }
    }
    return out;
}

// The id may come back from checkedSymbol in another spelling than the stored one. decodeLibrary
// compares the returned ids, so two spellings that become one id count as duplicates.
FavoritePictogram decodeFavorite(const Json &value)
{
    checkedObject(value);
    QString id = checkedSymbol(json::memberOf(value, "id"));
    return FavoritePictogram(std::move(id),
                             checkedText(json::memberOf(value, "label"), ProfileLibrary::maxLabelLength));
}

SavedPhrase decodePhrase(const Json &value)
{
    checkedObject(value);
    QString id = checkedId(json::memberOf(value, "id"));
    QString label = checkedText(json::memberOf(value, "label"), ProfileLibrary::maxLabelLength);
    QString phraseText = checkedText(json::memberOf(value, "text"), ProfileLibrary::maxTextLength);
    // Symbols keep their stored order. This loop checks their number and their form, and lets the
    // same symbol occur twice.
    QStringList symbols;
    for (const Json &symbol :
         checkedList(json::memberOf(value, "symbols"), ProfileLibrary::maxPhraseSymbols)) {
        symbols << checkedSymbol(symbol);
    }
    return SavedPhrase(std::move(id), std::move(label), std::move(phraseText), std::move(symbols));
}

// One unreadable time refuses the whole record instead of dropping the entry. encodeLibrary writes
// the time with isoUtcText, so that format and parseIsoDateTime have to agree.
RecentPhrase decodeRecent(const Json &value)
{
    checkedObject(value);
    QString spoken = checkedText(json::memberOf(value, "text"), ProfileLibrary::maxTextLength);
    const std::optional<UtcInstant> when =
        parseIsoDateTime(checkedText(json::memberOf(value, "when"), maxWhenLength));
    if (!when) {
        failRecord();
    }
    return RecentPhrase(std::move(spoken), *when);
}

/** An optional text member: none when missing or null, else checkedText. */
std::optional<QString> optionalText(const Json &value, qsizetype maxLength)
{
    if (value.is_null()) {
        return std::nullopt;
    }
    return checkedText(value, maxLength);
}

/** Kept exchange fields: empty when missing, else a text holding one JSON object of bounded depth. */
QString checkedExtra(const Json &value)
{
    if (value.is_null()) {
        return {};
    }
    // The stored text itself is returned, not a new dump of the parsed value, so its spacing,
    // member order and number spelling survive. The parsing below serves as a check.
    QString extra = checkedText(value, maxExtraLength);
    const std::string &bytes = value.get_ref<const std::string &>();
    int depth = 0;
    bool tooDeep = false;
    // The last argument turns exceptions off: broken JSON comes back as a discarded value and
    // fails with the same message as the other cases.
    const Json parsed = Json::parse(
        bytes,
        [&](int level, Json::parse_event_t event, Json &) {
            if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) {
                // Once set, tooDeep stays set, so closing brackets that lower the depth later
                // cannot undo it. For {"a":[1]} the depth goes to 1, then 2, then back to 0.
                tooDeep = tooDeep || ++depth > maxExtraDepth;
            } else if (event == Json::parse_event_t::object_end || event == Json::parse_event_t::array_end) {
                --depth;
            }
            (void)level;
            // Returning false makes the parser drop the value, so deeper levels are not built up.
            // It does not stop the parsing, which is why the flag is tested again afterwards.
            return !tooDeep;
        },
        false);
    // The object test is needed as well, since texts such as [1] or 5 are valid JSON.
    if (tooDeep || parsed.is_discarded() || !parsed.is_object()) {
        failRecord();
    }
    return extra;
}

// The cards must be decoded first, because a cell is valid only when it names one of them. A card
// without a cell is not refused here.
BoardGrid decodeGrid(const Json &value, const QList<BoardCard> &cards)
{
    if (value.is_null()) {
        return {};
    }
    checkedObject(value);
    const Json &rows = json::memberOf(value, "rows");
    const Json &columns = json::memberOf(value, "columns");
    const auto fits = [](const Json &count, int max) {
        // The type test refuses 2.0 and the text "2", and the upper bound ensures that get<int>()
        // below cannot overflow.
        return count.is_number_integer() && count >= 1 && count <= max;
    };
    if (!fits(rows, BoardGrid::maxRows) || !fits(columns, BoardGrid::maxColumns)) {
        fail(StorageStrings().invalidBoardGrid());
    }
    BoardGrid grid{.rows = rows.get<int>(), .columns = columns.get<int>(), .cells = {}};
    const Json &cells =
        checkedList(json::memberOf(value, "cells"), BoardGrid::maxRows * BoardGrid::maxColumns);
    // The cells are one flat list that must fill the grid exactly: 2 rows of 3 columns need 6
    // entries, with null for the free places.
    if (qsizetype(cells.size()) != qsizetype(grid.rows) * grid.columns) {
        fail(StorageStrings().invalidBoardGrid());
    }
    QSet<QString> onBoard;
    for (const BoardCard &card : cards) {
        onBoard.insert(card.id());
    }
    QSet<QString> placed;
    for (const Json &cell : cells) {
        if (cell.is_null()) {
            // An empty string marks a free cell in memory, and encodeBoards turns it back into
            // null. checkedId cannot return an empty text, so a free cell is not mistaken for a
            // card.
            grid.cells.append(QString());
            continue;
        }
        QString id = checkedId(cell);
        // Refuses a cell that names a card of another board, and a card that already has a cell.
        if (!onBoard.contains(id) || placed.contains(id)) {
            fail(StorageStrings().invalidBoardGrid());
        }
        placed.insert(id);
        grid.cells.append(std::move(id));
    }
    return grid;
}

// The order of the checks decides which message a card with several violations gives: color first,
// then picture and sound, then the identifier and texts.
BoardCard decodeCard(const Json &value)
{
    checkedObject(value);
    const Json &color = json::memberOf(value, "color");
    // The color is required: a missing one arrives as null, which is not an integer.
    if (!color.is_number_integer() || color < 0 || color > 4) {
        fail(StorageStrings().invalidCardColor());
    }
    std::optional<QByteArray> image = mediaBytes(json::memberOf(value, "image"), CardMedia::maxImageBytes);
    std::optional<QByteArray> audio = mediaBytes(json::memberOf(value, "audio"), CardMedia::maxAudioBytes);
    QString id = checkedId(json::memberOf(value, "id"));
    QString label = checkedText(json::memberOf(value, "label"), ProfileLibrary::maxLabelLength);
    const Json &symbolValue = json::memberOf(value, "symbol");
    std::optional<QString> symbol;
    if (!symbolValue.is_null()) {
        symbol = checkedSymbol(symbolValue);
    }
    std::optional<QString> spoken = optionalText(json::memberOf(value, "spoken"), BoardCard::maxSpokenLength);
    const Json &rgbValue = json::memberOf(value, "rgb");
    std::optional<quint32> rgb;
    if (!rgbValue.is_null()) {
        // Non-negative integers are parsed into the unsigned type, so negative and fractional
        // numbers fail the first test. The second makes the value fit into 32 bits.
        if (!rgbValue.is_number_unsigned() || rgbValue > 0xFFFFFFFFu) {
            fail(StorageStrings().invalidCardColor());
        }
        rgb = rgbValue.get<quint32>();
    }
    const Json &linkValue = json::memberOf(value, "link");
    std::optional<QString> link;
    if (!linkValue.is_null()) {
        // Only the form of the id is checked, because this function sees a single card and cannot
        // tell whether a board with that id exists.
        link = checkedId(linkValue);
    }
    std::optional<QString> action = optionalText(json::memberOf(value, "action"), BoardCard::maxActionLength);
    if (action && !action->startsWith(u':')) {
        failRecord();
    }
    const Json &hidden = json::memberOf(value, "hidden");
    // Missing and null both mean false. Another type, such as 1 or "true", is refused rather than
    // converted.
    if (!hidden.is_null() && !hidden.is_boolean()) {
        failRecord();
    }
    const Json &voice = json::memberOf(value, "voice");
    if (!voice.is_null() && !voice.is_boolean()) {
        failRecord();
    }
    CardExchange exchange{
        .externalId = optionalText(json::memberOf(value, "externalId"), maxExternalIdLength),
        .imageUrl = optionalText(json::memberOf(value, "imageUrl"), maxImageUrlLength),
        .extra = checkedExtra(json::memberOf(value, "extra")),
    };
    std::optional<CardMedia> media;
    // A card with neither picture nor sound gets no CardMedia at all, rather than an empty one.
    if (image || audio) {
        media.emplace(std::move(image), std::move(audio));
    }
    // The two flags may still be null here, and get<bool>() throws on null, so is_boolean() has to
    // stand before it.
    return BoardCard({.id = std::move(id),
                      .label = std::move(label),
                      .symbol = std::move(symbol),
                      .color = color.get<int>(),
                      .media = std::move(media),
                      .spoken = std::move(spoken),
                      .rgb = rgb,
                      .linkBoardId = std::move(link),
                      .action = std::move(action),
                      .hidden = hidden.is_boolean() && hidden.get<bool>(),
                      .exchange = std::move(exchange),
                      .voiceInsteadOfAudio = voice.is_boolean() && voice.get<bool>()});
}

// Cards come before the grid because decodeGrid needs their ids. Duplicates are refused in
// between, so that an id in a cell means exactly one card.
PersonalBoard decodeBoard(const Json &value)
{
    checkedObject(value);
    QList<BoardCard> cards;
    QSet<QString> cardIds;
    for (const Json &card : checkedList(json::memberOf(value, "cards"), PersonalBoard::maxCards)) {
        cards.append(decodeCard(card));
    }
    for (const BoardCard &card : std::as_const(cards)) {
        if (cardIds.contains(card.id())) {
            fail(StorageStrings().duplicateCards());
        }
        cardIds.insert(card.id());
    }
    QString id = checkedId(json::memberOf(value, "id"));
    QString name = checkedText(json::memberOf(value, "name"), maxBoardNameLength);
    BoardGrid grid = decodeGrid(json::memberOf(value, "grid"), cards);
    BoardExchange exchange{
        .externalId = optionalText(json::memberOf(value, "externalId"), maxExternalIdLength),
        .extra = checkedExtra(json::memberOf(value, "extra")),
    };
    return PersonalBoard(std::move(id), std::move(name), std::move(cards), std::move(grid),
                         std::move(exchange));
}

// Compares ids within one list as exact strings. An empty list counts as distinct, and T needs no
// more than an id() that gives a QString.
template <typename T>
bool idsAreDistinct(const QList<T> &items)
{
    QSet<QString> seen;
    for (const T &item : items) {
        if (seen.contains(item.id())) {
            return false;
        }
        seen.insert(item.id());
    }
    return true;
}

} // namespace

// Tests the type, then a cheap byte limit, then the decoded text. An empty string is refused too,
// so callers with an optional text must handle null before they come here.
QString checkedText(const Json &value, qsizetype maxLength)
{
    if (!value.is_string()) {
        fail(StorageStrings().invalidText());
    }
    // For a limit of 40 the byte limit is 120: forty euro signs take exactly 120 bytes and pass,
    // while 121 bytes cannot decode to 40 code units or fewer.
    const std::string &bytes = value.get_ref<const std::string &>();
    // UTF-8 never takes fewer bytes than UTF-16 code units, so a long text is refused before decoding.
    if (qsizetype(bytes.size()) > 3 * maxLength) {
        fail(StorageStrings().invalidText());
    }
    // Stateless turns a sequence cut off at the end into an error instead of leaving it pending.
    // ConvertInitialBom keeps a leading byte order mark as a character instead of dropping it.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    // decode() gives a lazy result, and the conversion to QString does the work. With auto here,
    // hasError() would be asked before anything was decoded.
    QString decoded = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError() || decoded.size() > maxLength || decoded.trimmed().isEmpty()) {
        fail(StorageStrings().invalidText());
    }
    return decoded;
}

QString checkedId(const Json &value)
{
    if (!value.is_string() || value.get_ref<const std::string &>().size() != 32) {
        fail(StorageStrings().invalidIdentifier());
    }
    // Any byte outside ASCII becomes a Latin-1 letter here, which is not a hexadecimal digit.
    const QString id = QString::fromLatin1(value.get_ref<const std::string &>());
    if (!LocalProfile::isRandomId(id)) {
        fail(StorageStrings().invalidIdentifier());
    }
    return id;
}

// The result can differ from the stored text, so callers must keep what is returned and not the
// JSON value.
QString checkedSymbol(const Json &value)
{
    std::optional<QString> symbol = storedSymbolIdOf(checkedText(value, ProfileLibrary::maxLabelLength));
    if (!symbol) {
        fail(StorageStrings().invalidPictogram());
    }
    return std::move(*symbol);
}

// Returns the reference it was given, so loops walk the elements in place and the document must
// outlive them. An empty array passes.
const Json &checkedList(const Json &value, qsizetype maxCount)
{
    if (!value.is_array() || qsizetype(value.size()) > maxCount) {
        fail(StorageStrings().invalidItemCount());
    }
    return value;
}

std::optional<QByteArray> mediaBytes(const Json &value, qsizetype maxBytes)
{
    if (value.is_null()) {
        return std::nullopt;
    }
    // Base64 takes 4 characters for up to 3 bytes. For maxBytes = 4, (4 + 2) / 3 gives 2 groups
    // and thus 8 characters.
    const qsizetype maxLength = 4 * ((maxBytes + 2) / 3);
    (void)checkedText(value, maxLength);
    // The checkedText call has bounded the length and shown that the value is a string, which
    // get_ref needs. Its decoded result is not used.
    std::optional<QByteArray> bytes = strictBase64(value.get_ref<const std::string &>());
    if (!bytes) {
        failRecord();
    }
    return bytes;
}

Json encodeLibrary(const ProfileLibrary &library, bool includeHistory)
{
    // Starts as an array because a default Json is null: with no favorites it would stay null, and
    // checkedList would refuse it.
    Json favorites = Json::array();
    for (const FavoritePictogram &favorite : library.favorites()) {
        favorites.push_back(Json{{"id", text(favorite.id())}, {"label", text(favorite.label())}});
    }
    Json phrases = Json::array();
    for (const SavedPhrase &phrase : library.phrases()) {
        Json symbols = Json::array();
        for (const QString &symbol : phrase.symbols()) {
            symbols.push_back(text(symbol));
        }
        phrases.push_back(Json{{"id", text(phrase.id())},
                               {"label", text(phrase.label())},
                               {"text", text(phrase.text())},
                               {"symbols", std::move(symbols)}});
    }
    // The history goes out only when both the caller and the library allow it. Otherwise the flag
    // is false and the list stays empty, because decodeLibrary refuses entries under a false flag.
    const bool history = includeHistory && library.historyEnabled();
    Json recent = Json::array();
    if (history) {
        for (const RecentPhrase &entry : library.recent()) {
            recent.push_back(Json{{"text", text(entry.text())}, {"when", text(isoUtcText(entry.when()))}});
        }
    }
    // ordered_json keeps insertion order, so the order of these assignments is the order in the
    // stored text.
    Json document = Json::object();
    document["version"] = 1;
    document["favorites"] = std::move(favorites);
    document["phrases"] = std::move(phrases);
    document["historyEnabled"] = history;
    document["recent"] = std::move(recent);
    return document;
}

ProfileLibrary decodeLibrary(const Json &value)
{
    checkedObject(value);
    const Json &historyEnabled = json::memberOf(value, "historyEnabled");
    // Tested before the lists, so a record of another version gets the version message and not one
    // about a member with a different shape.
    if (!isVersionOne(json::memberOf(value, "version")) || !historyEnabled.is_boolean()) {
        fail(StorageStrings().unknownSavedVersion());
    }
    QList<FavoritePictogram> favorites;
    for (const Json &favorite :
         checkedList(json::memberOf(value, "favorites"), ProfileLibrary::maxFavorites)) {
        favorites.append(decodeFavorite(favorite));
    }
    QList<SavedPhrase> phrases;
    for (const Json &phrase : checkedList(json::memberOf(value, "phrases"), ProfileLibrary::maxPhrases)) {
        phrases.append(decodePhrase(phrase));
    }
    // Favorites and phrases are compared separately, each within its own list.
    if (!idsAreDistinct(favorites) || !idsAreDistinct(phrases)) {
        fail(StorageStrings().duplicateIdentifiers());
    }
    QList<RecentPhrase> recent;
    for (const Json &entry : checkedList(json::memberOf(value, "recent"), ProfileLibrary::maxRecent)) {
        recent.append(decodeRecent(entry));
    }
    const bool history = historyEnabled.get<bool>();
    if (!history && !recent.isEmpty()) {
        fail(StorageStrings().recentPhrasesWithHistoryOff());
    }
    return ProfileLibrary(std::move(favorites), std::move(phrases), std::move(recent), history);
}

Json encodeBoards(const PersonalBoards &boards)
{
    Json list = Json::array();
    for (const PersonalBoard &board : boards.boards()) {
        Json cards = Json::array();
        for (const BoardCard &card : board.cards()) {
            Json object = Json::object();
            object["id"] = text(card.id());
            object["label"] = text(card.label());
            object["symbol"] = card.symbol() ? text(*card.symbol()) : Json();
            object["color"] = card.color();
            // Empty bytes would become an empty text, which mediaBytes refuses when the object is
            // read back. By default toBase64() writes the padded standard alphabet that
            // strictBase64 expects.
            if (card.media() && card.media()->image()) {
                object["image"] = card.media()->image()->toBase64().toStdString();
            }
            if (card.media() && card.media()->audio()) {
                object["audio"] = card.media()->audio()->toBase64().toStdString();
            }
            // What boards from exchange files bring; a card made here writes none of it.
            if (card.spoken()) {
                object["spoken"] = text(*card.spoken());
            }
            if (card.rgb()) {
                // The number must go in as unsigned. The read-back before storing works on this
                // very object, without a trip through text, and decodeCard refuses a signed value.
                object["rgb"] = *card.rgb();
            }
            if (card.linkBoardId()) {
                object["link"] = text(*card.linkBoardId());
            }
            if (card.action()) {
                object["action"] = text(*card.action());
            }
            if (card.hidden()) {
                // Written only when true, since decodeCard reads a missing flag as false.
                object["hidden"] = true;
            }
            if (card.exchange().externalId) {
                object["externalId"] = text(*card.exchange().externalId);
            }
            if (card.exchange().imageUrl) {
                object["imageUrl"] = text(*card.exchange().imageUrl);
            }
            if (!card.exchange().extra.isEmpty()) {
                object["extra"] = text(card.exchange().extra);
            }
            if (card.voiceInsteadOfAudio()) {
                object["voice"] = true;
            }
            cards.push_back(std::move(object));
        }
        Json object = Json::object();
        object["id"] = text(board.id());
        object["name"] = text(board.name());
        object["cards"] = std::move(cards);
        if (!board.grid().isEmpty()) {
            Json cells = Json::array();
            for (const QString &cell : board.grid().cells) {
                // A grid of 1 row and 2 columns with one card gives cells such as [id, null], so
                // the list keeps its full length and positions.
                cells.push_back(cell.isEmpty() ? Json() : text(cell));
            }
            object["grid"] = Json{
                {"rows", board.grid().rows}, {"columns", board.grid().columns}, {"cells", std::move(cells)}};
        }
        if (board.exchange().externalId) {
            object["externalId"] = text(*board.exchange().externalId);
        }
        if (!board.exchange().extra.isEmpty()) {
            object["extra"] = text(board.exchange().extra);
        }
        list.push_back(std::move(object));
    }
    Json document = Json::object();
    document["version"] = 1;
    document["boards"] = std::move(list);
    return document;
}

PersonalBoards decodeBoards(const Json &value)
{
    checkedObject(value);
    if (!isVersionOne(json::memberOf(value, "version"))) {
        fail(StorageStrings().unknownBoardsVersion());
    }
    QList<PersonalBoard> boards;
    for (const Json &board : checkedList(json::memberOf(value, "boards"), PersonalBoards::maxBoards)) {
        boards.append(decodeBoard(board));
    }
    if (!idsAreDistinct(boards)) {
        fail(StorageStrings().duplicateBoards());
    }
    // mediaBytes limits one picture or sound at a time, so the sum needs its own check, made
    // before the list is moved away.
    PersonalBoards::checkMediaBudget(boards);
    return PersonalBoards(std::move(boards));
}

} // namespace parlima
