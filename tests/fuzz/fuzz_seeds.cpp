// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzz seeds our own encoders make, one folder per harness:
//   parlima-fuzz-seeds FOLDER
#include "app/data/repositories/encrypted_local_profiles_repository.h"
#include "app/data/repositories/preferences_access_settings_repository.h"
#include "app/data/repositories/preferences_profile_repository.h"
#include "app/data/repositories/secure_llm_configuration_repository.h"
#include "app/data/services/activity_record_codec.h"
#include "app/data/services/local_content_codec.h"
#include "app/data/services/open_board_format.h"
#include "app/data/services/portable_profile.h"
#include "app/data/services/prediction_preference_store.h"
#include "app/data/services/preferences_personal_vocabulary_store.h"
#include "app/domain/models/utc_instant.h"
#include "channels/snapshot_vault_channel.h"
#include "channels/standard_method_codec.h"
#include "host/linux/sealed_store_file.h"
#include "host/linux/vault_key.h"
#include "host/snapshot_vault_request.h"
#include "host/vault_store.h"
#include "tests/support/media_fixtures.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <turbojpeg.h>

#include <cstdio>
#include <cstdlib>

using namespace parlima;
using namespace Qt::Literals::StringLiterals;

namespace {

// Set by main() before the first write() and not changed after. A default QDir is the working
// directory, so a seed written any earlier would land there.
QDir top;

// Stores one seed as top/harness/name, so ("wave_sound", "stereo") gives wave_sound/stereo. A name
// used twice within a harness replaces the earlier file. Failures end the program here, which is
// why callers get no result to check.
void write(const QString &harness, const QString &name, const QByteArray &bytes)
{
    // mkpath also makes missing parents and succeeds when the folder is already there, so FOLDER
    // need not exist and later seeds of the same harness pass.
    if (!top.mkpath(harness)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(top.filePath(harness)));
        std::exit(1);
    }
    QFile file(top.filePath(harness + u'/' + name));
    // A short write counts as a failure, because write() returns how many bytes it took, or -1.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// Both ids serve several kinds of record: boardId also names a saved phrase, and phraseId a board,
// a phrase and a profile. Changing one alters seeds in several folders.
const QString boardId = u"fedcba9876543210fedcba9876543210"_s;
const QString phraseId = u"0123456789abcdef0123456789abcdef"_s;

// Covers a card with picture and sound, one with neither and one with a picture only. boardFiles()
// takes the second card of the first board and the second board by position, so keep at least two
// of each, in this order.
PersonalBoards boards()
{
    return PersonalBoards(
        {PersonalBoard(
             boardId, u"Casa"_s,
             {BoardCard({.id = u"11111111111111111111111111111111"_s,
                         .label = u"Cama"_s,
                         .symbol = u"arasaac:1"_s,
                         .color = 1,
                         .media = CardMedia(testing::jpegBytes(8), testing::wavBytes(52))}),
              BoardCard({.id = u"22222222222222222222222222222222"_s, .label = u"Perro"_s, .color = 4})}),
         PersonalBoard(phraseId, u"Escuela"_s,
                       {BoardCard({.id = u"33333333333333333333333333333333"_s,
                                   .label = u"Lápiz"_s,
                                   .media = CardMedia(testing::jpegBytes(4))})})});
}

// One phrase has symbols and one has none, and the two instants carry three and six fractional
// digits. The parsed instants are dereferenced without a check, so both texts must be ones
// parseIsoDateTime accepts.
ProfileLibrary library()
{
    return ProfileLibrary(
        {FavoritePictogram(u"arasaac:2349"_s, u"AGUA"_s), FavoritePictogram(u"symbol_yes"_s, u"SÍ"_s)},
        {SavedPhrase(phraseId, u"Saludo"_s, u"Hola, ¿cómo estás?"_s, {u"symbol_yes"_s, u"arasaac:1"_s}),
         SavedPhrase(boardId, u"Pedido"_s, u"Quiero agua"_s, {})},
        {RecentPhrase(u"Quiero agua"_s, *parseIsoDateTime(u"2024-03-01T18:05:09.120Z"_s)),
         RecentPhrase(u"Hola"_s, *parseIsoDateTime(u"2024-02-28T07:00:00.000001Z"_s))},
        true);
}

UserProfile preferences()
{
    return UserProfile(UserProfile::Fields{.voiceRate = 0.8,
                                           .voiceName = u"Sabina"_s,
                                           .voiceEngine = u"espeak"_s,
                                           .keepExplicitPronoun = false,
                                           .microphoneConsent = true,
                                           .recommendationMode = RecommendationMode::disabled});
}

// The ids arasaac:7 and arasaac:9 are the same two that the transition counts in records() link.
QList<SavedPictogram> vocabulary()
{
    return {SavedPictogram(u"arasaac:7"_s, u"Mamá"_s, u"Familia"_s, u"noun"_s, 0),
            SavedPictogram(u"arasaac:9"_s, u"Jugar"_s, u"Acciones"_s, u"verb"_s, 3)};
}

// For the encoders that return a QString. Those that return JSON go through dump() and
// QByteArray::fromStdString instead.
QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

void messages()
{
    // The byte array is given its length because it starts with a zero byte, where a plain literal
    // would end. The 64-bit value is 2^40, too large for 32 bits, and is widened before the shift.
    // The text has characters of one, two and four bytes, 12 in UTF-8. -0.0 equals 0.0 in a
    // comparison but has other bits.
    const EncodableValue everyKind = EncodableList{
        EncodableValue(),
        true,
        false,
        std::int32_t(-7),
        std::int64_t(1) << 40,
        2.5,
        u"mañana 🙂"_s,
        QByteArray("\x00\x01\xff", 3),
        std::vector<std::int32_t>{1, -2},
        std::vector<std::int64_t>{3},
        std::vector<float>{0.5F},
        std::vector<double>{1.0, -0.0},
        EncodableMap{{u"id"_s, u"local.directory.v1"_s}, {std::int32_t(3), EncodableList{}}},
    };
    write(u"standard_message_codec"_s, u"every_kind"_s, StandardMessageCodec::encode(everyKind));
    // In Flutter's standard message encoding a length up to 253 fits in one byte, so 300
    // characters need the longer size form.
    write(u"standard_message_codec"_s, u"long_string"_s, StandardMessageCodec::encode(QString(300, u'x')));
    EncodableMap intKeys;
    for (std::int32_t i = 0; i < 40; ++i) {
        // Integer keys instead of the usual strings, each with its double as the value: the last
        // pair is 39 and 78.
        intKeys.append(i, i * 2);
    }
    write(u"standard_message_codec"_s, u"int_keys"_s, StandardMessageCodec::encode(intKeys));

    const MethodCall speak{u"speak"_s, EncodableMap{{u"text"_s, u"Hola"_s}, {u"rate"_s, 0.5}}};
    write(u"standard_method_codec"_s, u"call"_s, StandardMethodCodec::encodeMethodCall(speak));
    // Wraps the same list as the every_kind seed, so the envelope reader meets each of those kinds
    // too.
    write(u"standard_method_codec"_s, u"success"_s, StandardMethodCodec::encodeSuccessEnvelope(everyKind));
    write(u"standard_method_codec"_s, u"error"_s,
          StandardMethodCodec::encodeErrorEnvelope(
              MethodError{u"unavailable"_s, u"Sin voz"_s, std::int32_t(2)}));
}

void vault()
{
    VaultStore store;
    // The directory lists the profile "primary", and the two records below carry that id in their
    // keys, so the three entries belong together.
    store.set(channels::vault::directoryId.toString().toUtf8(),
              utf8(EncryptedLocalProfilesRepository::encode(
                  LocalProfiles(u"primary"_s, {LocalProfile(u"primary"_s, u"Sofía"_s)}))));
    store.set("local.primary.v1.library.v1", QByteArray::fromStdString(encodeLibrary(library()).dump()));
    store.set("local.primary.v1.profile.snapshot.v2",
              utf8(PreferencesProfileRepository::encodeSnapshot(preferences())));
    write(u"vault_store"_s, u"store"_s, store.plainForm()->bytes());
    // The temporary store and its plain form live until the end of this statement, so the bytes
    // are still valid while write() uses them.
    write(u"vault_store"_s, u"empty"_s, VaultStore().plainForm()->bytes());
    // Texts that end in a character of several bytes: a cut one must be refused by both readers.
    VaultStore accented;
    // The é takes two bytes in UTF-8 and the emoji below takes four, so dropping just the last
    // byte of either value leaves an incomplete character.
    accented.set("id", u"café"_s.toUtf8());
    accented.set("name", u"Sofía 🙂"_s.toUtf8());
    write(u"vault_store"_s, u"accented"_s, accented.plainForm()->bytes());

    // Gives local.0123456789abcdef0123456789abcdef.v1.boards.v1, a record of the profile that the
    // remove_profile seed names.
    const QString profileRecord = u"local."_s + phraseId + u".v1.boards.v1"_s;
    // Fixes the method name, so the three write seeds differ only in their arguments: a single
    // record, the directory with further records, and the directory with a profile to remove.
    const auto writeCall = [](EncodableMap arguments) {
        return StandardMethodCodec::encodeMethodCall(
            MethodCall{u"write"_s, EncodableValue(std::move(arguments))});
    };
    write(u"snapshot_vault_request"_s, u"write_record"_s,
          writeCall(EncodableMap{{u"id"_s, profileRecord}, {u"value"_s, u"{}"_s}}));
    write(u"snapshot_vault_request"_s, u"directory_with_records"_s,
          writeCall(EncodableMap{{u"id"_s, channels::vault::directoryId.toString()},
                                 {u"value"_s, u"{\"version\":1}"_s},
                                 {u"records"_s, EncodableMap{{profileRecord, u"{}"_s}}}}));
    write(u"snapshot_vault_request"_s, u"remove_profile"_s,
          writeCall(EncodableMap{{u"id"_s, channels::vault::directoryId.toString()},
                                 {u"value"_s, u"{}"_s},
                                 {u"removeProfile"_s, u"0123456789abcdef0123456789abcdef"_s}}));
    write(
        u"snapshot_vault_request"_s, u"read"_s,
        StandardMethodCodec::encodeMethodCall(MethodCall{u"read"_s, EncodableMap{{u"id"_s, profileRecord}}}));
}

void records()
{
    write(u"local_content_codec"_s, u"library"_s, QByteArray::fromStdString(encodeLibrary(library()).dump()));
    write(u"local_content_codec"_s, u"boards"_s, QByteArray::fromStdString(encodeBoards(boards()).dump()));
    write(u"local_content_codec"_s, u"no_boards"_s,
          QByteArray::fromStdString(encodeBoards(PersonalBoards()).dump()));
    // One event of each of four kinds, in time order: the first number grows by 1000 from event to
    // event.
    const ActivityRecord activity(
        true, {ActivityEvent::selection(1772409600000, -180, u"symbol_want"_s, u"querer"_s,
                                        ActivitySource::suggestion, ActivityAccessMethod::twoSwitches),
               ActivityEvent::undo(1772409601000, -180), ActivityEvent::clear(1772409602000, -180),
               ActivityEvent::utterance(1772409603000, -180, u"Quiero."_s, 1, 3000)});
    write(u"activity_record"_s, u"events"_s,
          QByteArray::fromStdString(encodeActivityRecord(activity).dump()));

    const PortableProfile copy(allProfileCopySections(), LocalProfile(u"primary"_s, u"Sofía"_s),
                               preferences(), vocabulary(), boards(), library());
    write(u"portable_profile"_s, u"everything"_s, copy.encode());
    // Only the boards section is listed, so the other parts are passed as defaults or empty.
    const PortableProfile boardsOnly({ProfileCopySection::boards}, LocalProfile(u"primary"_s, u"Ana"_s),
                                     UserProfile(), {}, boards(), ProfileLibrary());
    write(u"portable_profile"_s, u"boards_only"_s, boardsOnly.encode());

    write(u"preferences_profile_record"_s, u"changed"_s,
          utf8(PreferencesProfileRepository::encodeSnapshot(preferences())));
    write(u"preferences_profile_record"_s, u"defaults"_s,
          utf8(PreferencesProfileRepository::encodeSnapshot(UserProfile())));
    // The first key has no preceding symbol (nullopt), the second joins two symbols, so both forms
    // of key are in the record.
    const TransitionCounts counts({{transitionKey(std::nullopt, u"arasaac:7"_s), 3},
                                   {transitionKey(u"arasaac:7"_s, u"arasaac:9"_s), 1}});
    write(u"transition_counts_record"_s, u"counts"_s, utf8(encodeTransitionCounts(counts)));
    write(u"personal_vocabulary_record"_s, u"vocabulary"_s, utf8(encodePersonalVocabulary(vocabulary())));
    // The first argument is the id of the second profile, unlike the directory in vault(), where
    // it is that of the only one.
    write(u"local_profiles_record"_s, u"two_profiles"_s,
          utf8(EncryptedLocalProfilesRepository::encode(LocalProfiles(
              phraseId, {LocalProfile(u"primary"_s, u"Sofía"_s), LocalProfile(phraseId, u"Tomás"_s)}))));
}

/**
 * Texts nested far deeper than any record (objects about 100,000 deep followed by one more key, and
 * arrays as deep): what once overflowed the stack while decoding, for every decoder of JSON.
 */
void deepNesting()
{
    constexpr int levels = 100'000;
    // With two levels this would read {"version": 1, "x": {"a":{"a":1}}, "b": 2}. Each level costs
    // five bytes to open and one to close, so the text is about 600,000 bytes long. The key "b"
    // comes after the nest, so a reader has to climb all the way back out before it meets it.
    const QByteArray objects = "{\"version\": 1, \"x\": " + QByteArray("{\"a\":").repeated(levels) + "1" +
                               QByteArray("}").repeated(levels) + ", \"b\": 2}";
    const QByteArray arrays = QByteArray("[").repeated(levels) + QByteArray("]").repeated(levels);
    // Has the format and version keys ahead of the nest and puts the nest under "preferences",
    // where the general deep_objects seed has only a version and an "x".
    const QByteArray copy = "{\"format\": \"parlima.profile\", \"version\": 1, \"preferences\": " +
                            QByteArray("{\"a\":").repeated(levels) + "1" + QByteArray("}").repeated(levels) +
                            ", \"b\": 2}";
    // A new harness that decodes JSON has to be added here to get the deep seeds. The names must
    // match the folders used elsewhere, since write() makes a new folder for any other spelling.
    for (const QString &harness :
         {u"local_content_codec"_s, u"activity_record"_s, u"preferences_profile_record"_s,
          u"transition_counts_record"_s, u"personal_vocabulary_record"_s, u"local_profiles_record"_s,
          u"access_settings_record"_s, u"llm_configuration_record"_s, u"preferences_store"_s,
          u"portable_profile"_s}) {
        write(harness, u"deep_objects"_s, objects);
        write(harness, u"deep_arrays"_s, arrays);
    }
    write(u"portable_profile"_s, u"deep_copy"_s, copy);
    // The nest sits under "values", the key that holds the entries in a preferences file.
    write(u"preferences_store"_s, u"deep_values"_s,
          "{\"version\": 1, \"values\": " + QByteArray("{\"a\":").repeated(levels) + "1" +
              QByteArray("}").repeated(levels) + ", \"b\": 2}");
}

void settings()
{
    write(u"access_settings_record"_s, u"defaults"_s,
          utf8(PreferencesAccessSettingsRepository::encode(AccessSettings())));
    write(u"access_settings_record"_s, u"scanning"_s,
          utf8(PreferencesAccessSettingsRepository::encode(
              AccessSettings().copyWith({.method = AccessMethod::switchScanning}))));
    // Only the encoded configuration is written, not a preferences file: the harness puts its
    // input into such a file itself, under the configuration key.
    write(u"llm_configuration_record"_s, u"groq"_s,
          utf8(SecureLlmConfigurationRepository::encodeConfiguration(
              LlmConfiguration::forProvider(LlmProviderType::groq))));
    write(u"llm_configuration_record"_s, u"defaults"_s,
          utf8(SecureLlmConfigurationRepository::encodeConfiguration(LlmConfiguration())));
}

/** The portal's answers: response code, mode (save when odd), then the URIs one per line. */
void portalAnswers()
{
    write(u"portal_response"_s, u"opened"_s, QByteArray("\x00\x00file:///home/ana/perro.jpg", 28));
    write(u"portal_response"_s, u"saved"_s, QByteArray("\x00\x01file:///home/ana/copia", 24));
    // Two bytes are the least the harness reads on from. The first gives response 1, which it
    // expects to come out as cancelled, and the explicit length keeps the zero byte that follows.
    write(u"portal_response"_s, u"cancelled"_s, QByteArray("\x01\x00", 2));
}

void sealedFiles()
{
    // The array has exactly VaultKey::size bytes, and the key is dereferenced below without a
    // check. The fixed byte gives the same key on every run.
    const std::optional<VaultKey> key = VaultKey::fromBytes(QByteArray(VaultKey::size, '\x5a'));
    VaultStore store;
    store.set("local.directory.v1", "{}");
    write(u"sealed_store_file"_s, u"store"_s, SealedStoreFile::seal(*store.plainForm(), *key));
    // Seals no bytes at all, unlike the empty seed of vault_store, which is the plain form of a
    // store without entries.
    write(u"sealed_store_file"_s, u"empty"_s, SealedStoreFile::seal(WipedBytes(), *key));
}

/** A small real JPEG of @p width × @p height in the given subsampling, from libjpeg-turbo. */
QByteArray jpeg(int width, int height, int subsampling, int pixelFormat)
{
    const int channels = tjPixelSize[pixelFormat];
    // Rows are packed without padding: 16 × 16 in RGB takes 16 × 16 × 3 = 768 bytes. The width is
    // widened first so that the product is not computed as int.
    QByteArray pixels(qsizetype(width) * height * channels, '\0');
    for (qsizetype i = 0; i < pixels.size(); ++i) {
        // Gives 0, 37, 74 and so on, wrapping at the eighth byte (259 - 251 = 8) and repeating
        // after 251 bytes, so the picture has detail and is the same on every run.
        pixels[i] = char((i * 37) % 251);
    }
    tjhandle handle = tjInitCompress();
    unsigned char *out = nullptr;
    unsigned long size = 0;
    // The zero after the width is the row pitch and means tightly packed rows. As out is null and
    // no flag forbids it, the library allocates the output itself. 80 is the quality.
    const int failed = tjCompress2(handle, reinterpret_cast<const unsigned char *>(pixels.constData()), width,
                                   0, height, pixelFormat, &out, &size, subsampling, 80, 0);
    QByteArray bytes;
    // The bytes are copied out before tjFree releases the library's buffer. If compression fails,
    // the array stays empty.
    if (failed == 0) {
        bytes = QByteArray(reinterpret_cast<const char *>(out), qsizetype(size));
    }
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

void media()
{
    write(u"jpeg_image_check"_s, u"color_420"_s, jpeg(16, 16, TJSAMP_420, TJPF_RGB));
    // Neither 9 nor 7 is a multiple of the 8-pixel JPEG block, so the blocks at the edges are only
    // partly filled.
    write(u"jpeg_image_check"_s, u"color_444"_s, jpeg(9, 7, TJSAMP_444, TJPF_RGB));
    write(u"jpeg_image_check"_s, u"gray"_s, jpeg(8, 8, TJSAMP_GRAY, TJPF_GRAY));
    write(u"card_picture_reading"_s, u"color_420"_s, jpeg(16, 16, TJSAMP_420, TJPF_RGB));
    write(u"card_picture_reading"_s, u"gray"_s, jpeg(8, 8, TJSAMP_GRAY, TJPF_GRAY));
    // The harness fits this into 112 × 112 keeping its proportions, which gives 112 × 65.
    write(u"card_picture_reading"_s, u"largest"_s, jpeg(512, 300, TJSAMP_444, TJPF_RGB));
    write(u"jpeg_image_check"_s, u"markers_only"_s, testing::jpegBytes(8));
    write(u"card_picture"_s, u"jpeg"_s, jpeg(600, 40, TJSAMP_420, TJPF_RGB));
    for (const char *format : {"PNG", "WEBP"}) {
        QImage picture(40, 24, QImage::Format_ARGB32);
        // An alpha of 120 out of 255 makes the picture partly transparent, which JPEG cannot hold.
        picture.fill(QColor(200, 30, 30, 120));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, format);
        write(u"card_picture"_s, QString::fromLatin1(format).toLower(), bytes);
    }

    write(u"wave_sound"_s, u"stereo"_s, testing::wavBytes(52));
    // Mono 8 kHz with an odd-sized chunk before the samples.
    QByteArray mono = testing::wavBytes(52);
    // Offsets 22, 24, 28 and 32 are the channel count, sample rate, byte rate and block size of a
    // canonical WAV header. They must agree: one channel of two-byte samples gives blocks of 2
    // bytes, and 8000 × 2 = 16000 bytes a second.
    qToLittleEndian<quint16>(1, mono.data() + 22);
    qToLittleEndian<quint32>(8000, mono.data() + 24);
    qToLittleEndian<quint32>(16000, mono.data() + 28);
    qToLittleEndian<quint16>(2, mono.data() + 32);
    // Four bytes of name, four of length, three of content and one of padding make 12. The length
    // says 3 because RIFF leaves the padding out of it. The literal is split because "abc" are hex
    // digits and would otherwise be read as part of the escape before them.
    QByteArray extra("LIST\x03\x00\x00\x00"
                     "abc\x00",
                     12);
    // In a canonical header the RIFF part takes 12 bytes and the format chunk 24, so the data
    // chunk starts at 36. The fields changed above lie before that point and do not move.
    mono.insert(36, extra);
    // The RIFF size counts everything after its own first 8 bytes, so it is set only once the
    // extra chunk is in.
    qToLittleEndian<quint32>(quint32(mono.size() - 8), mono.data() + 4);
    write(u"wave_sound"_s, u"mono_with_chunk"_s, mono);
}

void dates()
{
    for (const QString &text : {u"2024-03-01T18:05:09.120Z"_s, u"2024-02-28T07:00:00.000001Z"_s}) {
        // The first ten characters are the date, which becomes the file name, so two texts of the
        // same day would overwrite each other.
        write(u"utc_instant"_s, text.left(10), utf8(text));
    }
    // This is -62,135,596,800 seconds, which counted from the Unix epoch is 0001-01-01T00:00:00Z.
    write(u"utc_instant"_s, u"far"_s,
          utf8(isoUtcText(UtcInstant(std::chrono::microseconds(-62135596800000000LL)))));
}

/** Boards as exchange files: one .obf, and a linked set as .obz, written by our own writer. */
void boardFiles()
{
    QList<PersonalBoard> linked = boards().boards();
    QList<BoardCard> cards = linked.first().cards();
    // The card is rebuilt from an edited copy of its fields. Its id stays as it was, so the grid
    // below can still refer to it.
    BoardCard::Fields link = cards.at(1).fields();
    link.linkBoardId = linked.at(1).id();
    link.rgb = 0x80FF8000u;
    link.spoken = u"quiero el perro"_s;
    cards[1] = BoardCard(std::move(link));
    // Two rows of two columns need four cells. The cards take the first and the last, and the two
    // between are left empty.
    linked[0] = linked.first().withCards(cards).withGrid(
        {.rows = 2, .columns = 2, .cells = {cards.at(0).id(), {}, {}, cards.at(1).id()}});
    // Written alone, this board still has a card linking to the second board, which is only in the
    // set below.
    write(u"open_board_file"_s, u"board.obf"_s, writeBoardFile({linked.first()}, false));
    write(u"board_package"_s, u"set.obz"_s, writeBoardFile(linked, true));
}

} // namespace

int main(int argc, char **argv)
{
    // A wrong call ends with 2, a failed write with 1, so a script can tell them apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: parlima-fuzz-seeds FOLDER\n");
        return 2;
    }
    top = QDir(QString::fromLocal8Bit(argv[1]));
    // The order of these calls does not matter: each builds its own values and they share only top
    // and the fixed ids. Reaching the end means that no write() reported a failure.
    messages();
    vault();
    records();
    deepNesting();
    settings();
    sealedFiles();
    portalAnswers();
    media();
    dates();
    boardFiles();
    return 0;
}
