// SPDX-License-Identifier: GPL-3.0-or-later
#include "open_board_format.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/board_file_strings.h"
#include "app/data/services/board_package.h"
#include "app/data/services/json_fields.h"
#include "app/data/services/local_content_codec.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/domain/models/local_profile.h"
#include "app/domain/models/profile_library.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

using Json = nlohmann::ordered_json;

// Converts between Open Board files, either one JSON board or a package of several, and the
// application's PersonalBoard values. Reading runs through Reader, which checks sizes and
// structure, gathers boards and links in the file's own ids, and joins the links once all boards
// are known. Pictures wait in the import until withCardPictures() adds the converted ones, which
// has to come before importedInto() merges the boards into a profile. Writing runs through Writer,
// and builtInExchangeBoards() makes boards of the built-in symbols for it. Fields the application
// has no place for travel as JSON text in each "extra" and are merged back on writing without
// replacing what the writer has set.
constexpr int maxDepth = 32;
// The limit for one JSON string, in UTF-8 bytes. It also covers pictures and sounds embedded as
// base64, which needs four characters for three bytes, so about 1.5 MiB of media fits into one
// string.
constexpr std::size_t maxStringBytes = 2 * 1024 * 1024;
constexpr std::size_t maxKeyBytes = 256;
// Counts keys and containers as well as plain values: {"a": 1} counts as three, for the object,
// its key and the number.
constexpr std::size_t maxValues = 400'000;
// Applied to the images and to the sounds of a board separately.
constexpr qsizetype maxMediaPerBoard = 2 * PersonalBoard::maxCards;
constexpr qsizetype maxIdLength = 200;
// In UTF-16 units of the JSON text, once for a board's own extra and once for each card's.
constexpr qsizetype maxExtraLength = 16384;
constexpr qsizetype maxBoardNameLength = 40;
/** What one record of the encrypted store holds. */
constexpr qsizetype maxBoardsRecordBytes = 5'242'880;
// What is written. Reading is more lenient and accepts any format that starts with "open-board-".
const char *const formatName = "open-board-0.1";

// The length is passed along, so a text with a null character inside is not cut off there.
std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// A value of another type reads as empty text, so optional fields of the wrong type are treated
// like missing ones and do not end the import.
QString textOf(const Json &value)
{
    return value.is_string() ? json::textOf(value) : QString();
}

/** An id as the file wrote it: a string, or a number read as its decimal text. */
std::optional<QString> idOf(const Json &value)
{
    if (value.is_string()) {
        QString id = json::textOf(value);
        // An empty or overlong id counts as no id. Callers decide what that means: a board or
        // button without one ends the import, while a card's image_id is then ignored.
        if (id.isEmpty() || id.size() > maxIdLength) {
            return std::nullopt;
        }
        return id;
    }
    // dump() prints whole 64-bit numbers digit by digit, so large ids do not lose precision on a
    // way through double. The id 12 and the id "12" become the same text.
    if (value.is_number_integer()) {
        return QString::fromStdString(value.dump());
    }
    // Some writers give whole numbers as 12.0; this becomes "12" and so matches an integer 12. A
    // value such as 1.5 is no id. Below 1e15 a double still holds every whole number exactly, and
    // the cast to qint64 cannot overflow.
    if (value.is_number_float() && std::isfinite(value.get<double>()) &&
        value.get<double>() == std::floor(value.get<double>()) && std::abs(value.get<double>()) < 1e15) {
        return QString::number(qint64(value.get<double>()));
    }
    return std::nullopt;
}

/** Counts nesting, values and string sizes before the document is built. */
class BoundedSax : public nlohmann::json_sax<Json>
{
public:
    // These flags tell a refused limit from broken JSON. All cases make the parser return false,
    // but with a syntax error both flags stay false.
    bool tooDeep = false;
    // Set for an overlong string or key and also when there are too many values.
    bool tooLong = false;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t &) override { return value(); }
    // The text is measured before it is counted, and a refusal ends the parse on the spot.
    bool string(string_t &text) override { return text.size() <= maxStringBytes ? value() : refuseLong(); }
    bool binary(binary_t &) override { return false; }
    bool start_object(std::size_t) override { return open(); }
    bool key(string_t &text) override { return text.size() <= maxKeyBytes ? value() : refuseLong(); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    // Returning false makes sax_parse() report the error through its result, so no parser
    // exception leaves this class.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override
    {
        return false;
    }

private:
    bool value()
    {
        // The count goes up before the comparison, so value number 400,000 is still accepted and
        // the next one is refused.
        if (++m_values > maxValues) {
            return refuseLong();
        }
        return true;
    }
    bool refuseLong()
    {
        tooLong = true;
        return false;
    }
    bool open()
    {
        // The outermost object is depth 1, so 32 nested containers pass and the 33rd is refused. A
        // container that passes also counts as one value.
        if (++m_depth > maxDepth) {
            tooDeep = true;
            return false;
        }
        return value();
    }
    bool close()
    {
        --m_depth;
        return true;
    }

    int m_depth = 0;
    std::size_t m_values = 0;
};

enum class PictureType { jpeg, png, gif, webp, svg, bmp, unknown };

// Judges a picture by its first bytes alone, so that readButton() can hold the result against what
// the file claims.
PictureType sniff(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF")) {
        return PictureType::jpeg;
    }
    if (bytes.startsWith("\x89PNG\r\n\x1A\n")) {
        return PictureType::png;
    }
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) {
        return PictureType::gif;
    }
    // RIFF is a container that WAV files use too, so the form name at offset 8 decides. The size
    // check keeps a file too short to carry that name from matching.
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") {
        return PictureType::webp;
    }
    if (bytes.startsWith("BM")) {
        return PictureType::bmp;
    }
    // SVG is text without a fixed signature. The first 1024 bytes must begin like XML or SVG and
    // contain "<svg"; with a longer preamble the type stays unknown.
    const QByteArray head = bytes.left(1024).trimmed();
    if ((head.startsWith("<?xml") || head.startsWith("<svg") || head.startsWith("<!--")) &&
        head.contains("<svg")) {
        return PictureType::svg;
    }
    return PictureType::unknown;
}

// Tells two cases apart: none when the file claims nothing, and unknown when it claims a type not
// listed here. readButton() compares the second with the actual bytes but not the first.
std::optional<PictureType> claimedType(QString contentType)
{
    contentType = contentType.trimmed().toLower();
    // Parameters do not matter for the kind: "image/svg+xml; charset=utf-8" is read as
    // "image/svg+xml".
    const qsizetype semicolon = contentType.indexOf(u';');
    if (semicolon >= 0) {
        contentType = contentType.left(semicolon).trimmed();
    }
    if (contentType.isEmpty()) {
        return std::nullopt;
    }
    if (contentType == u"image/jpeg"_s || contentType == u"image/jpg"_s || contentType == u"image/pjpeg"_s) {
        return PictureType::jpeg;
    }
    if (contentType == u"image/png"_s) {
        return PictureType::png;
    }
    if (contentType == u"image/gif"_s) {
        return PictureType::gif;
    }
    if (contentType == u"image/webp"_s) {
        return PictureType::webp;
    }
    if (contentType == u"image/svg+xml"_s || contentType == u"image/svg"_s) {
        return PictureType::svg;
    }
    if (contentType == u"image/bmp"_s) {
        return PictureType::bmp;
    }
    return PictureType::unknown;
}

/** The kinds of picture the host turns into card pictures. */
bool isConvertible(PictureType type)
{
    return type == PictureType::jpeg || type == PictureType::png || type == PictureType::webp;
}

QString typeName(PictureType type)
{
    switch (type) {
    case PictureType::jpeg:
        return u"JPEG"_s;
    case PictureType::png:
        return u"PNG"_s;
    case PictureType::gif:
        return u"GIF"_s;
    case PictureType::webp:
        return u"WebP"_s;
    case PictureType::svg:
        return u"SVG"_s;
    case PictureType::bmp:
        return u"BMP"_s;
    case PictureType::unknown:
        break;
    }
    // The switch has no default, so a compiler that checks enums can point out a new type without
    // a name. The text goes into messages shown in Spanish.
    return u"un tipo desconocido"_s;
}

/** A "data:" address: its content type and bytes; none when it is not base64 or not an address. */
std::optional<std::pair<QString, QByteArray>> dataAddress(const QString &address)
{
    if (!address.startsWith(u"data:"_s, Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    const qsizetype comma = address.indexOf(u',');
    if (comma < 0) {
        return std::nullopt;
    }
    // 5 is the length of "data:". In "data:image/png;base64,AAAA" the header is
    // "image/png;base64", and the parts are the type and the encoding.
    const QString header = address.mid(5, comma - 5);
    QStringList parts = header.split(u';');
    // The encoding mark has to be the last part and needs a part before it. That first part may be
    // empty, in which case the content type returned is empty as well.
    const bool base64 =
        parts.size() > 1 && parts.last().trimmed().compare(u"base64"_s, Qt::CaseInsensitive) == 0;
    if (!base64) {
        return std::nullopt;
    }
    // Without this option the decoder would skip characters it does not know and return damaged
    // bytes; with it the whole address is refused.
    const auto decoded = QByteArray::fromBase64Encoding(address.mid(comma + 1).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return std::pair{parts.first().trimmed(), *decoded};
}

/** rgb(r, g, b) or rgba(r, g, b, a) as 0xAARRGGBB. */
std::optional<quint32> parseColor(const QString &text)
{
    // Static, so the pattern is compiled once and not for every button. It takes one to three
    // digits per channel, which leaves the upper range for the code below to check.
    static const QRegularExpression pattern(
        uR"(^\s*rgba?\(\s*(\d{1,3}(?:\.\d+)?)\s*,\s*(\d{1,3}(?:\.\d+)?)\s*,\s*(\d{1,3}(?:\.\d+)?)\s*(?:,\s*(\d*(?:\.\d+)?)\s*)?\)\s*$)"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    quint32 channels[3];
    for (int i = 0; i < 3; ++i) {
        const double channel = match.captured(i + 1).toDouble();
        // The pattern lets values such as 300 through; they make the color unreadable here instead
        // of spilling into the neighbouring channel.
        if (channel > 255) {
            return std::nullopt;
        }
        channels[i] = quint32(std::lround(channel));
    }
    // A color without an alpha part, or with an empty one, is opaque.
    quint32 alpha = 255;
    if (match.hasCaptured(4) && !match.captured(4).isEmpty()) {
        const double a = match.captured(4).toDouble();
        if (a < 0 || a > 1) {
            return std::nullopt;
        }
        // Alpha is a fraction in the text and a byte in the result: 0.5 gives 127.5, which rounds
        // to 128.
        alpha = quint32(std::lround(a * 255));
    }
    // "rgb(255, 241, 186)" gives 0xFFFFF1BA, which is entry 1 of the palette below.
    return (alpha << 24) | (channels[0] << 16) | (channels[1] << 8) | channels[2];
}

QString colorText(quint32 argb)
{
    const quint32 alpha = argb >> 24;
    const QString rgb = QString::number((argb >> 16) & 0xFF) + u", "_s + QString::number((argb >> 8) & 0xFF) +
                        u", "_s + QString::number(argb & 0xFF);
    if (alpha == 255) {
        return u"rgb("_s + rgb + u")"_s;
    }
    // Three significant digits are enough for parseColor() to find the same byte again: 128 is
    // written as 0.502, and 0.502 times 255 rounds back to 128.
    return u"rgba("_s + rgb + u", "_s + QString::number(double(alpha) / 255.0, 'g', 3) + u")"_s;
}

/** The palette of card colors as 0xAARRGGBB, by index. */
constexpr quint32 palette[] = {0xFFFFFFFF, 0xFFFFF1BA, 0xFFD5F0E1, 0xFFD4E9FB, 0xFFFCE0DE};

// Sets the flag when it cuts and leaves it alone otherwise, so one flag can be passed to several
// calls and tells whether any of them shortened something. Lengths are UTF-16 units.
QString cut(const QString &text, qsizetype max, bool *shortened)
{
    if (text.size() <= max) {
        return text;
    }
    *shortened = true;
    QString part = text.left(max);
    // A character outside the basic plane takes two units. If the cut falls between them, the lone
    // first half is dropped too, so the result may be one unit shorter than the maximum.
    if (part.back().isHighSurrogate()) {
        part.chop(1);
    }
    return part;
}

/** Reads boards of one file or package, in the file's terms, then joins them up. */
class Reader
{
public:
    explicit Reader(QString fileName)
        : m_fileName(std::move(fileName))
    {
    }

    // Meant to be called once for each Reader, as boards, links and the result gather in members.
    // Any serious fault leaves as FormatError, so no partial import is returned.
    BoardFileImport readFile(const QByteArray &bytes)
    {
        m_result.fileName = m_fileName;
        // The content decides and not the file name. The two signatures are those of a zip file
        // with entries and of an empty one; the latter then goes through the package checks as
        // well.
        if (bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06")) {
            if (bytes.size() > maxBoardPackageBytes) {
                fail(m_strings.fileTooLarge(m_fileName,
                                            QString::number(maxBoardPackageBytes / (1024 * 1024))));
            }
            readPackage(bytes);
        } else {
            if (bytes.size() > maxBoardFileBytes) {
                fail(m_strings.fileTooLarge(m_fileName, QString::number(maxBoardFileBytes / (1024 * 1024))));
            }
            // Tells a file of another kind from a damaged board before the JSON parser runs, which
            // gives the user a clearer message. A byte order mark before the brace is accepted.
            const QByteArray head = bytes.left(64).trimmed();
            if (!head.startsWith('{') && !bytes.startsWith("\xEF\xBB\xBF{")) {
                fail(m_strings.notBoardFile(m_fileName));
            }
            readBoard(parse(bytes), QString());
        }
        if (m_pending.isEmpty()) {
            fail(m_strings.noBoards(m_fileName));
        }
        // Links can point to boards that come later in the file, so they are resolved after the
        // last board has been read.
        join();
        return m_result;
    }

private:
    // A link as the file states it. Board and card are positions in the lists being built; at
    // least one of id and path is set, because readButton() records no link without either.
    struct PendingLink
    {
        qsizetype board;
        qsizetype card;
        QString label;
        std::optional<QString> id;
        std::optional<QString> path;
    };
    struct PendingBoard
    {
        QString externalId;
        // The path inside the package; empty for a lone file, which join() then leaves out of its
        // lookup by path.
        QString path;
        PersonalBoard board;
    };

    [[noreturn]] void fail(const QString &message) const { throw FormatError(message); }

    // Parses twice: the first pass builds no document and enforces the limits of BoundedSax, the
    // second builds the tree from text known to be within them. Both passes accept comments, so
    // they agree on what is valid.
    Json parse(const QByteArray &bytes) const
    {
        BoundedSax sax;
        const bool fine = Json::sax_parse(bytes.constData(), bytes.constData() + bytes.size(), &sax,
                                          nlohmann::detail::input_format_t::json, true, true);
        // The limits are looked at before the general result, because a refusal also makes the
        // parse fail and would otherwise be reported as broken JSON.
        if (sax.tooDeep) {
            fail(m_strings.tooDeep(m_fileName));
        }
        if (sax.tooLong) {
            fail(m_strings.textTooLong(m_fileName));
        }
        if (!fine) {
            fail(m_strings.badJson(m_fileName));
        }
        // Exceptions are off, so a failure gives a discarded value, which the next check turns
        // into the file's own message. A document that is not an object is refused in the same
        // way.
        Json document =
            Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false, true);
        if (document.is_discarded() || !document.is_object()) {
            fail(m_strings.badJson(m_fileName));
        }
        return document;
    }

    void readPackage(const QByteArray &bytes)
    {
        // Has to be set before any board is read: mediaBytes() uses it to fetch media by path, and
        // join() uses it to tell a package from a lone file.
        m_package.emplace(m_fileName, bytes);
        const QByteArray manifestBytes = m_package->read(u"manifest.json"_s);
        const Json manifest = parse(manifestBytes);
        if (!json::memberOf(manifest, "format").is_string() ||
            !textOf(json::memberOf(manifest, "format")).startsWith(u"open-board-"_s)) {
            fail(m_strings.unknownFormat(m_fileName));
        }
        const Json &root = json::memberOf(manifest, "root");
        const Json &boards = json::memberOf(json::memberOf(manifest, "paths"), "boards");
        QStringList paths;
        // The root goes first so that the starting board is also the first of the import.
        if (root.is_string()) {
            paths.append(json::textOf(root));
        }
        if (boards.is_object()) {
            if (qsizetype(boards.size()) > PersonalBoards::maxBoards) {
                fail(m_strings.tooManyBoards(m_fileName, QString::number(PersonalBoards::maxBoards)));
            }
            for (const auto &[id, path] : boards.items()) {
                (void)id;
                if (!path.is_string()) {
                    fail(m_strings.damagedPackage(m_fileName));
                }
                // The root is usually listed among the boards too. Reading it a second time would
                // end in the duplicate board error.
                if (!paths.contains(json::textOf(path))) {
                    paths.append(json::textOf(path));
                }
            }
        }
        if (paths.isEmpty()) {
            fail(m_strings.noBoards(m_fileName));
        }
        // Boards that links name by path only are read too, as long as the bound allows.
        for (qsizetype i = 0; i < paths.size(); ++i) {
            // The list can grow while the loop runs, so the bound is checked again before each
            // board and not just for the manifest.
            if (m_pending.size() >= PersonalBoards::maxBoards) {
                fail(m_strings.tooManyBoards(m_fileName, QString::number(PersonalBoards::maxBoards)));
            }
            readBoard(parse(m_package->read(paths.at(i))), paths.at(i));
            for (const PendingLink &link : std::as_const(m_links)) {
                // A link that also has an id is left to join(), which looks the id up among the
                // boards read. The contains() check keeps a stray path from ending the import
                // here; join() reports it as a missing link.
                if (link.path && !link.id && !paths.contains(*link.path) && m_package->contains(*link.path)) {
                    paths.append(*link.path);
                }
            }
        }
    }

    // Looks for the media in a fixed order: embedded data, then a path in the package, then a web
    // address. Empty bytes mean nothing usable was found; the flag then tells whether there was at
    // least an address, and the content type lets the caller name what was left out.
    QByteArray mediaBytes(const Json &media, const QString &what, QString *contentType, bool *addressOnly)
    {
        const Json &data = json::memberOf(media, "data");
        const Json &path = json::memberOf(media, "path");
        *contentType = textOf(json::memberOf(media, "content_type"));
        *addressOnly = false;
        if (data.is_string()) {
            const QString address = json::textOf(data);
            const auto decoded = dataAddress(address);
            const qsizetype comma = address.indexOf(u',');
            const QString header = comma > 5 ? address.mid(5, comma - 5) : QString();
            if (!decoded && address.startsWith(u"data:"_s, Qt::CaseInsensitive) && comma > 0 &&
                !header.contains(u";base64"_s, Qt::CaseInsensitive)) {
                // A data address in plain text (an SVG, mostly): nothing Parlima keeps as a picture.
                if (contentType->isEmpty()) {
                    *contentType = header.section(u';', 0, 0).trimmed();
                }
                // Not an error: the caller gets no bytes but does get the content type, so it can
                // say that an SVG, for example, was not kept.
                return {};
            }
            // Damaged base64, or data that is no data address at all, ends the import.
            if (!decoded) {
                fail(m_strings.badValue(m_fileName, what, u"data"_s));
            }
            // A content type written beside the data has priority over the one inside the address.
            if (contentType->isEmpty()) {
                *contentType = decoded->first;
            }
            return decoded->second;
        }
        // In a lone file there is nothing a path could refer to, so it is passed over and the
        // address is considered instead.
        if (path.is_string() && m_package) {
            return m_package->read(json::textOf(path));
        }
        *addressOnly = json::memberOf(media, "url").is_string();
        return {};
    }

    // Reads one board into m_pending with fresh ids for board and cards, and leaves its links in
    // m_links. Media are indexed first because the buttons refer to them, and the grid comes last
    // because its cells refer to the buttons.
    void readBoard(const Json &document, const QString &path)
    {
        const Json &format = json::memberOf(document, "format");
        if (!format.is_string() || !textOf(format).startsWith(u"open-board-"_s)) {
            fail(m_strings.unknownFormat(m_fileName));
        }
        const std::optional<QString> externalId = idOf(json::memberOf(document, "id"));
        const QString rawName = textOf(json::memberOf(document, "name")).simplified();
        bool shortened = false;
        QString name =
            rawName.isEmpty() ? m_strings.unnamedBoard() : cut(rawName, maxBoardNameLength, &shortened);
        const QString where = name;
        // Checked after the name has been read, so that the message can say which board is meant.
        if (!externalId) {
            fail(m_strings.badValue(m_fileName, where, u"id"_s));
        }
        if (shortened) {
            m_result.leftOut.append(m_strings.textShortened(rawName.left(80)));
        }
        for (const PendingBoard &other : std::as_const(m_pending)) {
            // Links name boards by this id, so two boards sharing it would leave a link's target
            // open.
            if (other.externalId == *externalId) {
                fail(m_strings.duplicateBoard(m_fileName, *externalId));
            }
        }
        const Json &buttons = json::memberOf(document, "buttons");
        const Json &images = json::memberOf(document, "images");
        const Json &sounds = json::memberOf(document, "sounds");
        // Missing buttons are accepted and give a board without cards; any other type than an
        // array is refused.
        if (!buttons.is_null() && !buttons.is_array()) {
            fail(m_strings.badValue(m_fileName, where, u"buttons"_s));
        }
        if (qsizetype(buttons.size()) > PersonalBoard::maxCards) {
            fail(m_strings.tooManyButtons(m_fileName, where, QString::number(PersonalBoard::maxCards)));
        }
        if ((!images.is_null() && !images.is_array()) || (!sounds.is_null() && !sounds.is_array()) ||
            qsizetype(images.size()) > maxMediaPerBoard || qsizetype(sounds.size()) > maxMediaPerBoard) {
            fail(m_strings.tooManyMedia(m_fileName, where));
        }
        // Holds pointers into the document instead of copies, as items may carry large embedded
        // media. They are valid while the document lives unchanged, which covers this call.
        QHash<QString, const Json *> imageById;
        QHash<QString, const Json *> soundById;
        for (const auto &[list, index] : {std::pair{&images, &imageById}, std::pair{&sounds, &soundById}}) {
            if (!list->is_array()) {
                continue;
            }
            for (const Json &item : *list) {
                const std::optional<QString> id = idOf(json::memberOf(item, "id"));
                if (!item.is_object() || !id) {
                    fail(m_strings.badValue(m_fileName, where, list == &images ? u"images"_s : u"sounds"_s));
                }
                if (index->contains(*id)) {
                    fail(m_strings.duplicateMedia(m_fileName, where, *id));
                }
                index->insert(*id, &item);
            }
        }

        // The position this board will have once it is appended at the end. Links record it now,
        // so nothing else may be added to m_pending before that.
        const qsizetype boardIndex = m_pending.size();
        QList<BoardCard> cards;
        QHash<QString, QString> cardByButton;
        if (buttons.is_array()) {
            for (const Json &button : buttons) {
                if (!button.is_object()) {
                    fail(m_strings.badValue(m_fileName, where, u"buttons"_s));
                }
                const std::optional<QString> buttonId = idOf(json::memberOf(button, "id"));
                if (!buttonId) {
                    fail(m_strings.badValue(m_fileName, where, u"id"_s));
                }
                if (cardByButton.contains(*buttonId)) {
                    fail(m_strings.duplicateButton(m_fileName, where, *buttonId));
                }
                // The number of cards so far is the position of the new one, which is what its
                // link needs to find it later.
                BoardCard card =
                    readButton(button, *buttonId, where, imageById, soundById, boardIndex, cards.size());
                // The id has to be taken before the card is moved into the list on the next line.
                cardByButton.insert(*buttonId, card.id());
                cards.append(std::move(card));
            }
        }

        BoardGrid grid;
        Json gridExtra = Json::object();
        const Json &gridValue = json::memberOf(document, "grid");
        if (!gridValue.is_null()) {
            const Json &rows = json::memberOf(gridValue, "rows");
            const Json &columns = json::memberOf(gridValue, "columns");
            if (!rows.is_number_integer() || !columns.is_number_integer() || rows < 0 || columns < 0) {
                fail(m_strings.gridMismatch(m_fileName, where));
            }
            // Compared as JSON numbers before the conversion to int, so a huge number is refused
            // and not cut down to a small one.
            if (rows > BoardGrid::maxRows || columns > BoardGrid::maxColumns) {
                fail(m_strings.gridTooLarge(m_fileName, where));
            }
            grid.rows = rows.get<int>();
            grid.columns = columns.get<int>();
            const Json &order = json::memberOf(gridValue, "order");
            // A grid without rows or columns is treated as no grid, and its order is not looked
            // at.
            if (grid.rows == 0 || grid.columns == 0) {
                grid = {};
            } else {
                if (!order.is_array() || qsizetype(order.size()) != grid.rows) {
                    fail(m_strings.gridMismatch(m_fileName, where));
                }
                // Each card may stand in one cell. With the order [["1", "1"]] the second cell is
                // emptied.
                QSet<QString> placed;
                bool emptied = false;
                for (const Json &row : order) {
                    if (!row.is_array() || qsizetype(row.size()) != grid.columns) {
                        fail(m_strings.gridMismatch(m_fileName, where));
                    }
                    for (const Json &cell : row) {
                        const std::optional<QString> buttonId = idOf(cell);
                        const QString cardId = buttonId ? cardByButton.value(*buttonId) : QString();
                        // A null cell is empty on purpose and passes. A cell with an unknown
                        // button or one already placed is emptied too, but noted, so one bad cell
                        // does not cost the user the whole board.
                        if (!cell.is_null() && (cardId.isEmpty() || placed.contains(cardId))) {
                            emptied = true;
                            grid.cells.append(QString());
                            continue;
                        }
                        placed.insert(cardId);
                        grid.cells.append(cardId);
                    }
                }
                // One note for the board, however many cells were emptied.
                if (emptied) {
                    m_result.leftOut.append(m_strings.cellEmptied(where));
                }
            }
            for (const auto &[key, value] : gridValue.items()) {
                if (key != "rows" && key != "columns" && key != "order") {
                    gridExtra[key] = value;
                }
            }
        }

        Json extra = Json::object();
        for (const auto &[key, value] : document.items()) {
            // Spanish is what a board without a locale is written with.
            if (key == "locale" && value == "es") {
                // The writer adds this locale by itself when none is stored, so nothing is lost by
                // leaving it out.
                continue;
            }
            if (key != "format" && key != "id" && key != "name" && key != "buttons" && key != "grid" &&
                key != "images" && key != "sounds") {
                extra[key] = value;
            }
        }
        if (!gridExtra.empty()) {
            // Kept under a key of its own so that Writer::board() can put the values back into the
            // grid and not beside it.
            extra["ext_parlima_grid"] = gridExtra;
        }
        // The file's id is kept next to the fresh one; exchangeId() uses it to recognise the same
        // board in a later import.
        BoardExchange exchange{.externalId = *externalId, .extra = extraText(extra, where)};
        m_pending.append(PendingBoard{*externalId, path,
                                      PersonalBoard(LocalProfile::newId(), name, std::move(cards),
                                                    std::move(grid), std::move(exchange))});
    }

    QString extraText(const Json &extra, const QString &where) const
    {
        // No text at all instead of "{}", so a board or card without extras stores nothing for
        // them.
        if (extra.empty()) {
            return {};
        }
        const QString text = QString::fromStdString(extra.dump());
        // Extras that are too long end the import; cutting JSON text would leave something that no
        // longer parses.
        if (text.size() > maxExtraLength) {
            fail(m_strings.textTooLong(m_fileName));
        }
        (void)where;
        return text;
    }

    // Turns one button into a card. Known fields are checked and taken over, values that do not
    // fit are mostly kept as extras for the next export, and what is really lost is noted in
    // leftOut. Links and pictures are just registered here; join() and withCardPictures() complete
    // them.
    BoardCard readButton(const Json &button, const QString &buttonId, const QString &where,
                         const QHash<QString, const Json *> &images,
                         const QHash<QString, const Json *> &sounds, qsizetype boardIndex,
                         qsizetype cardIndex)
    {
        BoardCard::Fields fields;
        // A fresh id keeps cards apart even when the same file is imported twice; the file's own
        // id remains in the exchange data.
        fields.id = LocalProfile::newId();
        fields.exchange.externalId = buttonId;
        const QString rawLabel = textOf(json::memberOf(button, "label")).simplified();
        const QString rawSpoken = textOf(json::memberOf(button, "vocalization"));
        bool shortened = false;
        // Label first, then the spoken text, then a placeholder, so that a card never ends up
        // without a label.
        fields.label = rawLabel.isEmpty()
                           ? (rawSpoken.trimmed().isEmpty() ? m_strings.unnamedCard()
                                                            : cut(rawSpoken.simplified(), 80, &shortened))
                           : cut(rawLabel, ProfileLibrary::maxLabelLength, &shortened);
        // Uses the text as written, since line breaks and spacing may matter for speech; the label
        // had its white space simplified.
        if (!rawSpoken.trimmed().isEmpty()) {
            fields.spoken = cut(rawSpoken, BoardCard::maxSpokenLength, &shortened);
        }
        if (shortened) {
            m_result.leftOut.append(m_strings.textShortened(fields.label));
        }
        const QString &label = fields.label;
        Json buttonExtra = Json::object();
        Json imageExtra = Json::object();
        Json soundExtra = Json::object();
        Json loadExtra = Json::object();
        std::optional<QByteArray> audio;

        const Json &symbol = json::memberOf(button, "ext_parlima_symbol");
        if (symbol.is_string()) {
            try {
                fields.symbol = checkedSymbol(symbol);
            } catch (const FormatError &) {
                // A symbol that does not pass the check leaves the card without one but goes back
                // into the file on export.
                buttonExtra["ext_parlima_symbol"] = symbol;
            }
        }
        const Json &paletteIndex = json::memberOf(button, "ext_parlima_color");
        bool paletteColor = false;
        // The index is used to look into the palette below, so just 0 to 4 are accepted.
        if (paletteIndex.is_number_integer() && paletteIndex >= 0 && paletteIndex <= 4) {
            fields.color = paletteIndex.get<int>();
            paletteColor = true;
        }
        const Json &background = json::memberOf(button, "background_color");
        if (background.is_string()) {
            const std::optional<quint32> rgb = parseColor(json::textOf(background));
            if (!rgb) {
                // An unreadable color is kept word for word. Writer::button() sees it there and
                // then writes no color of its own.
                buttonExtra["background_color"] = background;
            } else if (!paletteColor || *rgb != palette[fields.color]) {
                // A file written here carries the index and its color together. When they agree
                // the card keeps just the palette index: index 1 with "rgb(255, 241, 186)" sets no
                // color of its own. A color changed elsewhere differs and wins.
                fields.rgb = rgb;
            }
        }
        const Json &hidden = json::memberOf(button, "hidden");
        fields.hidden = hidden.is_boolean() && hidden.get<bool>();
        const Json &action = json::memberOf(button, "action");
        // Actions in the format begin with a colon, such as ":clear". Others, and overlong ones,
        // are kept as extras and not as the card's action.
        if (action.is_string() && textOf(action).startsWith(u':') &&
            textOf(action).size() <= BoardCard::maxActionLength) {
            fields.action = textOf(action);
        } else if (!action.is_null()) {
            buttonExtra["action"] = action;
        }
        const Json &load = json::memberOf(button, "load_board");
        if (load.is_object()) {
            PendingLink link{boardIndex, cardIndex, label, idOf(json::memberOf(load, "id")), std::nullopt};
            if (json::memberOf(load, "path").is_string()) {
                link.path = textOf(json::memberOf(load, "path"));
            }
            for (const auto &[key, value] : load.items()) {
                if (key != "id" && key != "path") {
                    loadExtra[key] = value;
                }
            }
            if (link.id || link.path) {
                // The target may not have been read yet, so the link waits for join().
                m_links.append(link);
            } else {
                // With neither id nor path there is no board to look for, so the link is dropped
                // and its address, if it has one, goes into the note.
                m_result.leftOut.append(m_strings.linkNotKept(label, textOf(json::memberOf(load, "url"))));
            }
        } else if (!load.is_null()) {
            buttonExtra["load_board"] = load;
        }

        const std::optional<QString> imageId = idOf(json::memberOf(button, "image_id"));
        if (imageId) {
            // Gives a null pointer when the board has no image with this id, which the check below
            // relies on.
            const Json *picture = images.value(*imageId);
            // The catalog's own pictogram, written on export, is shown by the card's symbol instead.
            const bool catalog = picture != nullptr &&
                                 json::memberOf(*picture, "ext_parlima_catalogue").is_boolean() &&
                                 fields.symbol.has_value();
            if (picture == nullptr) {
                m_result.leftOut.append(m_strings.pictureMissing(label));
            } else if (!catalog) {
                QString contentType;
                bool addressOnly = false;
                const QByteArray bytes = mediaBytes(*picture, where, &contentType, &addressOnly);
                // Everything about the picture besides its source and type, such as a licence, is
                // kept and goes back into the file on export.
                for (const auto &[key, value] : picture->items()) {
                    if (key != "id" && key != "data" && key != "path" && key != "url" &&
                        key != "content_type") {
                        imageExtra[key] = value;
                    }
                }
                if (addressOnly) {
                    // The address is stored and not fetched, so the card shows no picture from it
                    // but the export can name it again.
                    fields.exchange.imageUrl = cut(textOf(json::memberOf(*picture, "url")), 2048, &shortened);
                    if (!contentType.isEmpty()) {
                        imageExtra["content_type"] = utf8(contentType);
                    }
                    m_result.pictureAddresses += 1;
                    m_result.leftOut.append(m_strings.pictureAddressOnly(label));
                } else if (bytes.isEmpty() && claimedType(contentType) &&
                           !isConvertible(*claimedType(contentType))) {
                    // Reached for plain-text data addresses: there are no bytes, but the claimed
                    // type is known and is one that cannot be converted, so the note can name it.
                    m_result.leftOut.append(
                        m_strings.pictureNotKept(label, typeName(*claimedType(contentType))));
                } else if (bytes.isEmpty()) {
                    m_result.leftOut.append(m_strings.pictureMissing(label));
                } else {
                    const PictureType actual = sniff(bytes);
                    const std::optional<PictureType> claimed = claimedType(contentType);
                    // A claim that contradicts the bytes ends the import, for example "image/png"
                    // over JPEG data. Without a claim the bytes alone decide, and they must be of
                    // a kind that sniff() knows.
                    if ((claimed && *claimed != actual) || (!claimed && actual == PictureType::unknown)) {
                        fail(m_strings.pictureMismatch(m_fileName, *imageId,
                                                       claimed ? typeName(*claimed) : typeName(actual)));
                    }
                    if (isConvertible(actual)) {
                        // The card itself gets no picture yet; its id is what ties it to the
                        // converted picture later.
                        waitForConversion(fields.id, label, bytes);
                    } else {
                        // A correctly declared GIF, SVG or BMP ends up here: the card is imported
                        // without its picture.
                        m_result.leftOut.append(m_strings.pictureNotKept(label, typeName(actual)));
                    }
                }
            }
        }
        const std::optional<QString> soundId = idOf(json::memberOf(button, "sound_id"));
        if (soundId) {
            const Json *sound = sounds.value(*soundId);
            QString contentType;
            bool addressOnly = false;
            const QByteArray bytes =
                sound == nullptr ? QByteArray() : mediaBytes(*sound, where, &contentType, &addressOnly);
            // A sound that is missing, too large or not an accepted WAV costs the card just its
            // sound. Bytes that are not empty also mean that the sound was found, so the pointer
            // used below is not null.
            if (!bytes.isEmpty() && bytes.size() <= CardMedia::maxAudioBytes &&
                CardMedia::isValidWav(bytes)) {
                audio = bytes;
                m_result.sounds += 1;
                for (const auto &[key, value] : sound->items()) {
                    if (key != "id" && key != "data" && key != "path" && key != "url" &&
                        key != "content_type") {
                        soundExtra[key] = value;
                    }
                }
            } else {
                m_result.leftOut.append(m_strings.soundNotKept(label));
            }
        }
        if (audio) {
            // Media with a sound and no picture yet; withCardPictures() keeps this sound when it
            // adds one.
            fields.media.emplace(std::nullopt, std::move(audio));
        }

        // The keys handled above. One that is read there but missing here would be kept as an
        // extra as well and would come back on export even after the card had changed.
        static const QSet<QString> known{u"id"_s,
                                         u"label"_s,
                                         u"vocalization"_s,
                                         u"image_id"_s,
                                         u"sound_id"_s,
                                         u"background_color"_s,
                                         u"load_board"_s,
                                         u"action"_s,
                                         u"hidden"_s,
                                         u"ext_parlima_symbol"_s,
                                         u"ext_parlima_color"_s};
        for (const auto &[key, value] : button.items()) {
            if (!known.contains(QString::fromStdString(key))) {
                buttonExtra[key] = value;
            }
        }
        Json extra = Json::object();
        // The four names are what Writer looks for when it merges the extras back into the button,
        // its image, its sound and its link.
        for (const auto &[part, value] : {std::pair{"button", &buttonExtra}, std::pair{"image", &imageExtra},
                                          std::pair{"sound", &soundExtra}, std::pair{"load", &loadExtra}}) {
            if (!value->empty()) {
                extra[part] = *value;
            }
        }
        fields.exchange.extra = extraText(extra, where);
        return BoardCard(std::move(fields));
    }

    /** Turns the file's board ids of links into the fresh ids of the boards read. */
    void join()
    {
        QHash<QString, QString> byId;
        QHash<QString, QString> byPath;
        for (const PendingBoard &pending : std::as_const(m_pending)) {
            // The fresh board ids exist by now, so the file's ids can be mapped to them.
            byId.insert(pending.externalId, pending.board.id());
            if (!pending.path.isEmpty()) {
                byPath.insert(pending.path, pending.board.id());
            }
        }
        for (const PendingLink &link : std::as_const(m_links)) {
            // The id goes first, and the path helps when there is no id or when the id is not
            // among the boards read.
            QString target = link.id ? byId.value(*link.id) : QString();
            if (target.isEmpty() && link.path) {
                target = byPath.value(*link.path);
            }
            PendingBoard &pending = m_pending[link.board];
            if (target.isEmpty()) {
                // One of the two is set, as readButton() records no other links, so the path can
                // be read when there is no id.
                const QString named = link.id ? *link.id : *link.path;
                // A package should bring its linked boards along, so a gap is an error. A lone
                // file often points to boards elsewhere; such links are handed on for
                // importedInto() to look for in the profile.
                if (m_package) {
                    fail(m_strings.missingLink(m_fileName, link.label, named));
                }
                m_result.outsideLinks.append(
                    {pending.board.id(), pending.board.cards().at(link.card).id(), named});
                continue;
            }
            QList<BoardCard> cards = pending.board.cards();
            // Cards and boards are changed by building new ones from their fields. The id is among
            // those fields, so notes already made for the card still apply.
            BoardCard::Fields fields = cards.at(link.card).fields();
            fields.linkBoardId = target;
            cards[link.card] = BoardCard(std::move(fields));
            pending.board = pending.board.withCards(std::move(cards));
        }
        for (const PendingBoard &pending : std::as_const(m_pending)) {
            m_result.boards.append(pending.board);
        }
    }

    /** Sets a card's picture file aside for the host to convert; a file used twice is converted once. */
    void waitForConversion(const QString &cardId, const QString &label, const QByteArray &bytes)
    {
        // The bytes themselves are the key, so equal pictures are found even when the file stores
        // them under different ids.
        auto known = m_pictureFileIndex.constFind(bytes);
        if (known == m_pictureFileIndex.constEnd()) {
            // The size before the append is the position the file is about to take.
            known = m_pictureFileIndex.insert(bytes, m_result.pictureFiles.size());
            m_result.pictureFiles.append(bytes);
        }
        m_result.pictureCards.append({cardId, label, *known});
    }

    QString m_fileName;
    BoardFileStrings m_strings;
    QHash<QByteArray, qsizetype> m_pictureFileIndex;
    // Set for packages and empty for a lone file; several methods use this to tell the two apart.
    std::optional<BoardPackage> m_package;
    QList<PendingBoard> m_pending;
    QList<PendingLink> m_links;
    BoardFileImport m_result;
};

// ---- Writing ------------------------------------------------------------------------------------

const char *arasaacPrefix = "arasaac:";

// The attribution that accompanies each ARASAAC pictogram in an exported file, since its licence
// asks for the source to be named.
Json arasaacLicense()
{
    return Json{{"type", "CC BY-NC-SA"},
                {"copyright_notice_url", "https://creativecommons.org/licenses/by-nc-sa/4.0/"},
                {"source_url", "https://arasaac.org"},
                {"author_name", "Sergio Palao"},
                {"author_url", "https://arasaac.org"},
                {"ext_copyright_holder", "Gobierno de Aragón"}};
}

// Text that does not parse, or is not an object, counts as no extras, so a damaged record does not
// stop an export.
Json parsedExtra(const QString &text)
{
    if (text.isEmpty()) {
        return Json::object();
    }
    Json value = Json::parse(utf8(text), nullptr, false);
    return value.is_object() ? value : Json::object();
}

void mergeExtra(Json &object, const Json &extra)
{
    for (const auto &[key, value] : extra.items()) {
        // What the writer has set wins. Extras are merged after the real fields for this reason,
        // so an old stored value cannot undo a later change.
        if (!object.contains(key)) {
            object[key] = value;
        }
    }
}

// Writes one set of boards. It keeps references to the board list and the picture source, so both
// must outlive it; writeBoardFile() uses it within a single expression. Media and their paths
// gather in members while boards are written, so write() is to be called once.
class Writer
{
public:
    Writer(const QList<PersonalBoard> &boards, bool package, const PictureSource &pictures,
           const QList<PersonalBoard> &others)
        : m_boards(boards)
        , m_package(package)
        , m_pictures(pictures)
    {
        // Boards that are not exported are entered too, so a link to one of them is written with
        // its exchange id and can be found again on import. The exported boards follow and win for
        // the same id.
        for (const PersonalBoard &other : others) {
            m_idOf.insert(other.id(), exchangeId(other));
        }
        for (qsizetype i = 0; i < boards.size(); ++i) {
            m_idOf.insert(boards.at(i).id(), exchangeId(boards.at(i)));
            // Paths use the position and not the name, which avoids clashes and awkward
            // characters: the first board is "boards/1.obf".
            m_pathOf.insert(boards.at(i).id(), u"boards/"_s + QString::number(i + 1) + u".obf"_s);
        }
    }

    QByteArray write()
    {
        if (!m_package) {
            return QByteArray::fromStdString(board(m_boards.first()).dump(2));
        }
        QList<std::pair<QString, QByteArray>> files;
        Json paths = Json::object();
        Json boardPaths = Json::object();
        QList<std::pair<QString, QByteArray>> boardFiles;
        for (const PersonalBoard &each : m_boards) {
            boardPaths[utf8(m_idOf.value(each.id()))] = utf8(m_pathOf.value(each.id()));
            // board() also fills the image paths, the sound paths and the media list, so all
            // boards have to be written before those are used below.
            boardFiles.append({m_pathOf.value(each.id()), QByteArray::fromStdString(board(each).dump(2))});
        }
        paths["boards"] = boardPaths;
        paths["images"] = m_imagePaths;
        paths["sounds"] = m_soundPaths;
        // The first board of the list is the one the package opens with.
        const Json manifest{
            {"format", formatName}, {"root", utf8(m_pathOf.value(m_boards.first().id()))}, {"paths", paths}};
        files.append({u"manifest.json"_s, QByteArray::fromStdString(manifest.dump(2))});
        files.append(boardFiles);
        files.append(m_media);
        return BoardPackage::write(files);
    }

private:
    Json board(const PersonalBoard &value)
    {
        const Json extra = parsedExtra(value.exchange().extra);
        Json object = Json::object();
        object["format"] = formatName;
        object["id"] = utf8(exchangeId(value));
        // "es" stands in when the import stored no locale, which mirrors what readBoard() leaves
        // out.
        object["locale"] = extra.contains("locale") ? extra["locale"] : Json("es");
        object["name"] = utf8(value.name());
        Json buttons = Json::array();
        Json images = Json::array();
        Json sounds = Json::array();
        QHash<QString, QString> buttonIds;
        QSet<QString> used;
        for (const BoardCard &card : value.cards()) {
            QString id = card.exchange().externalId.value_or(card.id());
            // Cards from different sources can share an id once they are on one board. Button ids
            // have to be unique in the file, so the later card falls back to its own id.
            if (used.contains(id)) {
                id = card.id();
            }
            used.insert(id);
            buttonIds.insert(card.id(), id);
            // Also appends the card's picture and sound to the two lists, which is why they are
            // set on the board after this loop.
            buttons.push_back(button(card, id, images, sounds));
        }
        object["buttons"] = std::move(buttons);
        Json grid = Json::object();
        if (!value.grid().isEmpty()) {
            grid["rows"] = value.grid().rows;
            grid["columns"] = value.grid().columns;
            Json order = Json::array();
            for (int row = 0; row < value.grid().rows; ++row) {
                Json cells = Json::array();
                for (int column = 0; column < value.grid().columns; ++column) {
                    // Cells are stored row by row: with four columns, row 1 and column 2 is cell
                    // 6.
                    const QString &cell = value.grid().cells.at(row * value.grid().columns + column);
                    cells.push_back(cell.isEmpty() ? Json() : Json(utf8(buttonIds.value(cell))));
                }
                order.push_back(std::move(cells));
            }
            grid["order"] = std::move(order);
        } else {
            // Without a grid of its own the cards flow in rows of up to six.
            const int count = int(value.cards().size());
            // Eight cards give six columns and (8 + 5) / 6 = 2 rows, with four empty cells at the
            // end. No cards give one row with one empty cell, and at least one column keeps the
            // division valid.
            const int columns = std::max(1, std::min(6, count));
            const int rows = std::max(1, (count + columns - 1) / columns);
            grid["rows"] = rows;
            grid["columns"] = columns;
            Json order = Json::array();
            for (int row = 0; row < rows; ++row) {
                Json cells = Json::array();
                for (int column = 0; column < columns; ++column) {
                    const int index = row * columns + column;
                    cells.push_back(index < count ? Json(utf8(buttonIds.value(value.cards().at(index).id())))
                                                  : Json());
                }
                order.push_back(std::move(cells));
            }
            grid["order"] = std::move(order);
            // Marks this grid as calculated and not laid out by the user.
            grid["ext_parlima_flow"] = true;
        }
        if (extra.contains("ext_parlima_grid")) {
            mergeExtra(grid, extra["ext_parlima_grid"]);
        }
        object["grid"] = std::move(grid);
        object["images"] = std::move(images);
        object["sounds"] = std::move(sounds);
        Json rest = extra;
        // Its values already stand in the grid; left here they would be written a second time at
        // the top of the board.
        rest.erase("ext_parlima_grid");
        mergeExtra(object, rest);
        return object;
    }

    Json button(const BoardCard &card, const QString &id, Json &images, Json &sounds)
    {
        const Json extra = parsedExtra(card.exchange().extra);
        const Json &buttonExtra = json::memberOf(extra, "button");
        Json object = Json::object();
        object["id"] = utf8(id);
        object["label"] = utf8(card.label());
        if (card.spoken()) {
            object["vocalization"] = utf8(*card.spoken());
        }
        // Counts up for every card over all boards, so ids and the file names made from them do
        // not clash within a package. Cards without media leave gaps. A card's picture and sound
        // share the id, as they sit in different lists and folders.
        const QString mediaId = u"m"_s + QString::number(++m_mediaCount);
        std::optional<ExportPicture> picture;
        // The card's own picture comes before the one of its symbol.
        if (card.media() && card.media()->image()) {
            picture = ExportPicture{*card.media()->image(), u"image/jpeg"_s};
        }
        const bool fromCatalog = !picture && card.symbol() &&
                                 card.symbol()->startsWith(QLatin1String(arasaacPrefix)) && m_pictures;
        if (fromCatalog) {
            // The source may have no picture for the symbol. The card is then written without one,
            // or with the address it was imported with.
            picture = m_pictures(*card.symbol());
        }
        if (picture || card.exchange().imageUrl) {
            Json image = Json::object();
            image["id"] = utf8(mediaId);
            if (picture) {
                image["content_type"] = utf8(picture->contentType);
                addMedia(image, mediaId, picture->bytes, picture->contentType, m_imagePaths);
            } else {
                image["url"] = utf8(*card.exchange().imageUrl);
            }
            if (fromCatalog) {
                image["license"] = arasaacLicense();
                image["ext_parlima_catalogue"] = true;
            }
            mergeExtra(image, json::memberOf(extra, "image"));
            images.push_back(std::move(image));
            object["image_id"] = utf8(mediaId);
        }
        if (card.media() && card.media()->audio()) {
            Json sound = Json::object();
            sound["id"] = utf8(mediaId);
            sound["content_type"] = "audio/wav";
            addMedia(sound, mediaId, *card.media()->audio(), u"audio/wav"_s, m_soundPaths);
            mergeExtra(sound, json::memberOf(extra, "sound"));
            sounds.push_back(std::move(sound));
            object["sound_id"] = utf8(mediaId);
        }
        // Exactly one of three cases applies: the card's own color, its palette color, or an
        // unreadable one from the import, which the merge at the end puts back.
        if (card.rgb()) {
            object["background_color"] = utf8(colorText(*card.rgb()));
        } else if (!buttonExtra.contains("background_color")) {
            // Written as a plain color for other programs and as an index for reading it back
            // here. The clamp keeps the lookup inside the five palette entries.
            object["background_color"] = utf8(colorText(palette[std::clamp(card.color(), 0, 4)]));
            object["ext_parlima_color"] = card.color();
        }
        if (card.linkBoardId()) {
            Json load = Json::object();
            // An id that belongs to none of the known boards is written as it is.
            load["id"] = utf8(m_idOf.value(*card.linkBoardId(), *card.linkBoardId()));
            // A path is given just for boards that are in this package.
            if (m_package && m_pathOf.contains(*card.linkBoardId())) {
                load["path"] = utf8(m_pathOf.value(*card.linkBoardId()));
            }
            mergeExtra(load, json::memberOf(extra, "load"));
            object["load_board"] = std::move(load);
        }
        if (card.action()) {
            object["action"] = utf8(*card.action());
        }
        if (card.hidden()) {
            object["hidden"] = true;
        }
        if (card.symbol()) {
            object["ext_parlima_symbol"] = utf8(*card.symbol());
        }
        // Cards without extras have no such part, so there may be nothing to merge. It comes last
        // so that every field set above keeps its value.
        if (buttonExtra.is_object()) {
            mergeExtra(object, buttonExtra);
        }
        return object;
    }

    void addMedia(Json &object, const QString &id, const QByteArray &bytes, const QString &contentType,
                  Json &paths)
    {
        // A lone file has nowhere else to put media, so the bytes are embedded in the form that
        // dataAddress() reads.
        if (!m_package) {
            object["data"] =
                utf8(u"data:"_s + contentType + u";base64,"_s + QString::fromLatin1(bytes.toBase64()));
            return;
        }
        const QString extension = contentType == u"image/jpeg"_s   ? u"jpg"_s
                                  : contentType == u"image/webp"_s ? u"webp"_s
                                  : contentType == u"audio/wav"_s  ? u"wav"_s
                                                                   : u"bin"_s;
        const QString folder = contentType.startsWith(u"audio/"_s) ? u"sounds/"_s : u"images/"_s;
        // An image with id "m3" and type "image/jpeg" becomes "images/m3.jpg". The path goes into
        // the object and the manifest, and the bytes wait for write().
        const QString path = folder + id + u"."_s + extension;
        object["path"] = utf8(path);
        paths[utf8(id)] = utf8(path);
        m_media.append({path, bytes});
    }

    const QList<PersonalBoard> &m_boards;
    bool m_package;
    const PictureSource &m_pictures;
    QHash<QString, QString> m_idOf;
    QHash<QString, QString> m_pathOf;
    Json m_imagePaths = Json::object();
    Json m_soundPaths = Json::object();
    QList<std::pair<QString, QByteArray>> m_media;
    int m_mediaCount = 0;
};

} // namespace

BoardFileImport readBoardFile(const QString &fileName, const QByteArray &bytes)
{
    return Reader(fileName).readFile(bytes);
}

// The outcomes belong to import.pictureFiles by position, so they have to be in the same order.
// Works on its own copy of the import and returns it with the pictures set and the waiting lists
// emptied.
BoardFileImport withCardPictures(BoardFileImport import, const QList<CardPictureOutcome> &outcomes)
{
    const BoardFileStrings strings;
    QHash<QString, QByteArray> pictureOf;
    for (const BoardFileImport::PictureCard &card : std::as_const(import.pictureCards)) {
        // A missing outcome gives an empty one, which counts as a refusal, so a short list cannot
        // lead to a read past its end.
        const CardPictureOutcome outcome = outcomes.value(card.file, CardPictureOutcome{{}, {}});
        // What the host hands back is checked as any stored card picture is.
        if (outcome.jpeg && outcome.jpeg->size() <= CardMedia::maxImageBytes &&
            CardMedia::isValidJpeg(*outcome.jpeg)) {
            pictureOf.insert(card.cardId, *outcome.jpeg);
            import.pictures += 1;
        } else {
            import.picturesRefused += 1;
            import.leftOut.append(strings.pictureRefused(card.label, outcome.refusal));
        }
    }
    for (PersonalBoard &board : import.boards) {
        QList<BoardCard> cards = board.cards();
        bool changed = false;
        for (BoardCard &card : cards) {
            const auto picture = pictureOf.constFind(card.id());
            if (picture == pictureOf.constEnd()) {
                continue;
            }
            BoardCard::Fields fields = card.fields();
            // The media value is replaced as a whole, so the sound set by readButton() has to be
            // carried over or it would be lost.
            fields.media.emplace(*picture, fields.media ? fields.media->audio() : std::nullopt);
            card = BoardCard(std::move(fields));
            changed = true;
        }
        if (changed) {
            board = board.withCards(std::move(cards));
        }
    }
    import.pictureFiles.clear();
    import.pictureCards.clear();
    return import;
}

/**
 * The built-in board as exchange boards: the first lists its groups, each opening a board of the
 * group's cards (one board with every card for a lone .obf).
 */
QList<PersonalBoard> builtInExchangeBoards(bool package)
{
    // Remembers the groups in the order they first appear, which the hash does not keep.
    QList<QString> groups;
    QHash<QString, QList<BoardCard>> byGroup;
    QList<BoardCard> all;
    for (const SymbolRecord &record : builtInSymbolRecords()) {
        // Each card takes the record's id as its exchange id. A record with a pictogram is shown
        // by that number, one with 0 by its own symbol id.
        BoardCard card(BoardCard::Fields{
            .id = LocalProfile::newId(),
            .label = record.label,
            .symbol = record.pictogram > 0
                          ? std::optional<QString>(u"arasaac:"_s + QString::number(record.pictogram))
                          : std::optional<QString>(record.identifier),
            .spoken = record.lemma,
            .exchange = {.externalId = record.identifier},
        });
        if (!byGroup.contains(record.category)) {
            groups.append(record.category);
        }
        byGroup[record.category].append(card);
        all.append(card);
    }
    if (!package) {
        return {PersonalBoard(LocalProfile::newId(), u"Tablero principal"_s, all, {},
                              {.externalId = u"parlima-builtin"_s, .extra = {}})};
    }
    QList<PersonalBoard> boards;
    QList<BoardCard> home;
    for (const QString &group : std::as_const(groups)) {
        // Made ahead of the board because the card on the first board needs it as its link target.
        const QString id = LocalProfile::newId();
        boards.append(PersonalBoard(
            id, group.left(40), byGroup.value(group), {},
            {.externalId = u"parlima-builtin-"_s + QString::number(boards.size() + 1), .extra = {}}));
        home.append(BoardCard(
            BoardCard::Fields{.id = LocalProfile::newId(), .label = group.left(80), .linkBoardId = id}));
    }
    // Put in front after the loop, so the group boards are numbered from 1 and this one becomes
    // the root of the package.
    boards.prepend(PersonalBoard(LocalProfile::newId(), u"Tablero principal"_s, home, {},
                                 {.externalId = u"parlima-builtin"_s, .extra = {}}));
    return boards;
}

QString exchangeId(const PersonalBoard &board)
{
    // A board that never came from a file, or was imported as a copy, has no outside id and is
    // known by its own.
    return board.exchange().externalId.value_or(board.id());
}

// Tells which of the profile's boards the import would meet, so that the caller can choose between
// replacing and copying. The names are those in the profile; each incoming board adds at most one.
QStringList sameBoardNames(const PersonalBoards &current, const BoardFileImport &import)
{
    QStringList names;
    for (const PersonalBoard &incoming : import.boards) {
        for (const PersonalBoard &existing : current.boards()) {
            if (exchangeId(existing) == exchangeId(incoming)) {
                names.append(existing.name());
                break;
            }
        }
    }
    return names;
}

// Builds the profile's boards with the import added. The current boards are const and a throw
// comes before any result, so a failed import changes nothing.
PersonalBoards importedInto(const PersonalBoards &current, const BoardFileImport &import, bool replaceSame,
                            QStringList *leftOut)
{
    const BoardFileStrings strings;
    QHash<QString, QString> idFor;
    QHash<QString, QString> byExchangeId;
    for (const PersonalBoard &existing : current.boards()) {
        byExchangeId.insert(exchangeId(existing), existing.id());
    }
    qsizetype added = 0;
    for (const PersonalBoard &incoming : import.boards) {
        const QString same = byExchangeId.value(exchangeId(incoming));
        // Ids are settled for every incoming board before the first is built, because links may
        // point to boards further on. Replacing takes over the existing id, so links from the rest
        // of the profile still lead to it.
        idFor.insert(incoming.id(), replaceSame && !same.isEmpty() ? same : LocalProfile::newId());
        // A replaced board takes no new place, so just the others count towards the limit.
        added += replaceSame && !same.isEmpty() ? 0 : 1;
    }
    if (current.boards().size() + added > PersonalBoards::maxBoards) {
        throw StateError(strings.profileFull(QString::number(PersonalBoards::maxBoards)));
    }
    QHash<QString, QString> outside;
    for (const BoardFileImport::OutsideLink &link : import.outsideLinks) {
        // Board and card id together form the key, which finds a card's outside link again in the
        // loop below.
        outside.insert(link.boardId + u'/' + link.cardId, link.target);
    }
    QList<PersonalBoard> boards;
    for (const PersonalBoard &incoming : import.boards) {
        const QString id = idFor.value(incoming.id());
        const bool copy = !replaceSame && byExchangeId.contains(exchangeId(incoming));
        QList<BoardCard> cards;
        for (const BoardCard &card : incoming.cards()) {
            BoardCard::Fields fields = card.fields();
            if (fields.linkBoardId) {
                // Links between imported boards follow the ids chosen above.
                fields.linkBoardId = idFor.value(*fields.linkBoardId, *fields.linkBoardId);
            }
            const QString target = outside.value(incoming.id() + u'/' + card.id());
            if (!target.isEmpty()) {
                // A link that led out of a lone file may still find its board in the profile,
                // under the same exchange id. If not, it is dropped and noted.
                const QString joined = byExchangeId.value(target);
                if (joined.isEmpty()) {
                    if (leftOut) {
                        leftOut->append(strings.linkNotKept(card.label(), target));
                    }
                } else {
                    fields.linkBoardId = joined;
                }
            }
            cards.append(BoardCard(std::move(fields)));
        }
        BoardExchange exchange = incoming.exchange();
        if (copy) {
            // Without this the copy would share its exchange id with the original, and a later
            // import could not tell which of the two to replace.
            exchange.externalId.reset();
        }
        boards.append(
            PersonalBoard(id, incoming.name(), std::move(cards), incoming.grid(), std::move(exchange)));
    }
    PersonalBoards next = current.saveAll(boards);
    // Measured on the encoded form, as that is what has to fit into one record.
    if (qsizetype(encodeBoards(next).dump().size()) > maxBoardsRecordBytes) {
        throw StateError(strings.recordTooLarge());
    }
    return next;
}

QByteArray writeBoardFile(const QList<PersonalBoard> &boards, bool package, const PictureSource &pictures,
                          const QList<PersonalBoard> &others)
{
    // A lone file holds exactly one board, and Writer takes the first board without checking, so
    // an empty list must not get that far.
    if (boards.isEmpty() || (!package && boards.size() != 1)) {
        throw StateError(BoardFileStrings().saveFailed());
    }
    return Writer(boards, package, pictures, others).write();
}

} // namespace parlima
