// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/data/repositories/preferences_access_settings_repository.h"
#include "app/data/repositories/preferences_profile_repository.h"
#include "app/data/services/local_content_codec.h"
#include "app/data/services/portable_profile.h"

#include "app/data/repositories/preferences_access_settings_repository.h"
#include "app/data/services/preferences_personal_vocabulary_store.h"
#include "tests/support/error_message.h"
#include "tests/support/media_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::messageOf;
using Json = nlohmann::ordered_json;

namespace {

// Thirty-two lower-case hexadecimal digits, a form decode accepts as a profile id. "primary" is
// accepted too, while "ABCDEF" is refused in the bad id case below.
const QString sourceId = u"0123456789abcdef0123456789abcdef"_s;

// Both consent flags are true on purpose: the round-trip test can only show that a copy drops them
// if the input grants them. The mode is a parameter because the mode test runs all three values
// through the same preferences.
UserProfile chattyPreferences(RecommendationMode mode)
{
    return UserProfile(UserProfile::Fields{.accessibility = AccessibilityPreferences(1.3, true, false, 700),
                                           .voiceRate = 0.7,
                                           .voiceName = u"Sabina"_s,
                                           .externalServicesEnabled = true,
                                           .microphoneConsent = true,
                                           .recommendationMode = mode});
}

PersonalBoards someBoards()
{
    // The card carries both a picture and a sound, so board equality after a round trip covers
    // both kinds of media. The media budget case also clones this card, so it has to stay valid by
    // itself.
    return PersonalBoards({PersonalBoard(
        u"fedcba9876543210fedcba9876543210"_s, u"Casa"_s,
        {BoardCard({.id = u"11111111111111111111111111111111"_s,
                    .label = u"Cama"_s,
                    .symbol = u"arasaac:1"_s,
                    .color = 2,
                    .media = CardMedia(parlima::testing::jpegBytes(16), parlima::testing::wavBytes(48))})})});
}

ProfileLibrary libraryWithHistory()
{
    // History is switched on and holds one recent phrase, which gives the copy something to leave
    // out. The favourite and the saved phrase are the parts expected to survive.
    return ProfileLibrary({FavoritePictogram(u"arasaac:2349"_s, u"AGUA"_s)},
                          {SavedPhrase(u"22222222222222222222222222222222"_s, u"Saludo"_s,
                                       u"Hola, ¿cómo andás?"_s, {u"symbol_yes"_s})},
                          {RecentPhrase(u"Quiero agua"_s, *parseIsoDateTime(u"2024-03-01T18:05:09.120Z"_s))},
                          true);
}

/** A switch user's set-up: two switches on other keys, slower, with dwell times of their own. */
AccessSettings switchUser()
{
    // The two switch keys must differ, since decode refuses settings that use one key for both.
    // The result is compared as a whole after decoding, so a field lost on the way shows up as an
    // inequality when its value here is not the default.
    return AccessSettings().copyWith({.method = AccessMethod::switchScanning,
                                      .scanMode = ScanMode::step,
                                      .intervalMilliseconds = 2000,
                                      .loops = 5,
                                      .firstSwitchKey = 0x31,
                                      .secondSwitchKey = 0x32,
                                      .auditoryScanning = true,
                                      .acceptanceMilliseconds = 300});
}

// The starting point for most tests: every group of allProfileCopySections() has content. That set
// does not include the activity group, which the last test has to insert itself.
PortableProfile fullCopy(RecommendationMode mode = RecommendationMode::full)
{
    return PortableProfile(allProfileCopySections(), LocalProfile(sourceId, u"Sofía"_s),
                           chattyPreferences(mode),
                           {SavedPictogram(u"arasaac:7"_s, u"Mamá"_s, u"Familia"_s, u"noun"_s, 0),
                            SavedPictogram(u"arasaac:9"_s, u"Jugar"_s, u"Acciones"_s, u"verb"_s, 1)},
                           someBoards(), libraryWithHistory(), switchUser());
}

// Encodes a valid copy and parses it back into a tree that the caller may change. Each call builds
// a new one, so an edit made for one check never reaches the next.
Json fullDocument()
{
    const QByteArray bytes = fullCopy().encode();
    return Json::parse(bytes.cbegin(), bytes.cend());
}

QByteArray bytesOf(const Json &document)
{
    // dump() throws on text that is not valid UTF-8, so broken bytes cannot be produced through
    // this helper; the bad UTF-8 check edits the encoded bytes directly instead.
    const std::string text = document.dump();
    // The length is passed explicitly and the bytes are copied, so the result outlives the local
    // string.
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

TEST(PortableProfile, CopyRoundTripsWithoutHistoryConsentsOrExternalServices)
{
    const PortableProfile copy = fullCopy();
    const QByteArray bytes = copy.encode();
    const Json document = Json::parse(bytes.cbegin(), bytes.cend());

    // ordered_json iterates in the order of the text, so the comparison fixes the order in which
    // encode writes the keys as well as their names. A plain nlohmann::json would return them
    // sorted and hide a change of order.
    std::vector<std::string> keys;
    for (const auto &item : document.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"format", "version", "id", "name", "sections", "preferences",
                                              "vocabulary", "boards", "library", "access"}));
    EXPECT_EQ(document["format"], "parlima.profile");
    // Group names and document keys are not the same everywhere: the group "saved" is stored under
    // the key "library".
    EXPECT_EQ(document["sections"], Json::parse(R"(["preferences","vocabulary","boards","saved","access"])"));
    // The access settings as the profile stores them.
    EXPECT_EQ(document["access"],
              Json::parse(PreferencesAccessSettingsRepository::encode(switchUser()).toStdString()));
    EXPECT_EQ(document["preferences"]["schemaVersion"], 2);
    // The fixture has history on and one recent phrase, so these two values prove that encode
    // drops them rather than passing on an empty input.
    EXPECT_EQ(document["library"]["historyEnabled"], false);
    EXPECT_EQ(document["library"]["recent"], Json::array());

    const PortableProfile decoded = PortableProfile::decode(bytes);
    // Equality is checked against the copy object, not against the fixtures it was built from.
    // Those still hold the consents, external services and history that the checks below expect to
    // be gone.
    EXPECT_EQ(decoded, copy);
    EXPECT_EQ(decoded.profile(), LocalProfile(sourceId, u"Sofía"_s));
    EXPECT_FALSE(decoded.preferences().microphoneConsent());
    EXPECT_FALSE(decoded.preferences().externalServicesEnabled());
    EXPECT_EQ(decoded.preferences().voiceName(), u"Sabina"_s);
    EXPECT_EQ(decoded.preferences().accessibility(),
              chattyPreferences(RecommendationMode::full).accessibility());
    EXPECT_EQ(decoded.vocabulary(), fullCopy().vocabulary());
    EXPECT_EQ(decoded.boards(), someBoards());
    EXPECT_EQ(decoded.library().favorites(), libraryWithHistory().favorites());
    EXPECT_EQ(decoded.library().phrases(), libraryWithHistory().phrases());
    EXPECT_TRUE(decoded.library().recent().isEmpty());
    EXPECT_FALSE(decoded.library().historyEnabled());
    EXPECT_EQ(decoded.access(), switchUser());
}

TEST(PortableProfile, ACopyWithoutTheAccessSettingsReadsAsBeforeAndAnExportWithoutThemWritesNone)
{
    // A copy made before the access settings travelled: no "access" group, no "access" key.
    Json old = fullDocument();
    // The key and its entry in the group list must go together. With "access" still listed but its
    // key erased, decode refuses the copy with "Registro inválido.", as a case further down shows.
    old.erase("access");
    old["sections"] = Json::parse(R"(["preferences","vocabulary","boards","saved"])");
    const PortableProfile read = PortableProfile::decode(bytesOf(old));
    EXPECT_EQ(read.sections(), unlistedProfileCopySections());
    EXPECT_EQ(read.access(), AccessSettings());
    EXPECT_EQ(read.boards(), someBoards());
    // With no list at all, decode falls back to unlistedProfileCopySections(): preferences,
    // vocabulary, boards and saved.
    old.erase("sections");
    EXPECT_EQ(PortableProfile::decode(bytesOf(old)).sections(), unlistedProfileCopySections());

    // Left out of an export, they are not written; carried but not listed, they are not taken.
    const PortableProfile withoutAccess(unlistedProfileCopySections(), LocalProfile(sourceId, u"Sofía"_s),
                                        UserProfile(), {}, PersonalBoards(), ProfileLibrary(), switchUser());
    const QByteArray bytes = withoutAccess.encode();
    // The copy was built with switchUser(), so the key is absent because the group was not chosen,
    // not because there was nothing to write. Other groups left out are still written, but empty.
    EXPECT_FALSE(Json::parse(bytes.cbegin(), bytes.cend()).contains("access"));
    Json unlisted = fullDocument();
    // The document still holds the full "access" object; only the list changes. Getting defaults
    // back shows that the list, not the presence of a key, decides what is taken.
    unlisted["sections"] = Json::parse(R"(["boards"])");
    EXPECT_EQ(PortableProfile::decode(bytesOf(unlisted)).access(), AccessSettings());
}

TEST(PortableProfile, RecommendationModeStaysOffOtherwiseBecomesLocal)
{
    // Each pair is the mode exported and the mode expected after decoding. Only full changes, to
    // localOnly; disabled must not be raised to localOnly by the same rule.
    const std::pair<RecommendationMode, RecommendationMode> cases[] = {
        {RecommendationMode::disabled, RecommendationMode::disabled},
        {RecommendationMode::localOnly, RecommendationMode::localOnly},
        {RecommendationMode::full, RecommendationMode::localOnly},
    };
    for (const auto &[given, expected] : cases) {
        EXPECT_EQ(PortableProfile::decode(fullCopy(given).encode()).preferences().recommendationMode(),
                  expected)
            << int(given);
    }
}

TEST(PortableProfile, OnlyListedGroupsAreTakenFromTheFile)
{
    Json document = fullDocument();
    // Only the list is narrowed. The preferences, vocabulary and library stay in the document with
    // content, so the default and empty results below come from decode skipping them.
    document["sections"] = Json::parse(R"(["boards"])");
    const PortableProfile boardsOnly = PortableProfile::decode(bytesOf(document));
    EXPECT_EQ(boardsOnly.sections(), ProfileCopySections{ProfileCopySection::boards});
    EXPECT_EQ(boardsOnly.boards(), someBoards());
    EXPECT_EQ(boardsOnly.preferences(), UserProfile());
    EXPECT_TRUE(boardsOnly.vocabulary().isEmpty());
    EXPECT_TRUE(boardsOnly.library().favorites().isEmpty());
    EXPECT_TRUE(boardsOnly.library().phrases().isEmpty());

    document.erase("sections");
    // The "access" object is still present here, yet the fallback set does not contain that group:
    // a missing list is never filled in from the keys found.
    EXPECT_EQ(PortableProfile::decode(bytesOf(document)).sections(), unlistedProfileCopySections());

    // Groups left out of an export are written with their empty content.
    const PortableProfile saved({ProfileCopySection::saved}, LocalProfile(u"primary"_s, u"Yo"_s),
                                chattyPreferences(RecommendationMode::full), fullCopy().vocabulary(),
                                someBoards(), libraryWithHistory());
    const QByteArray bytes = saved.encode();
    const Json written = Json::parse(bytes.cbegin(), bytes.cend());
    // written is const, and operator[] on a const Json must not be given a missing key. These
    // lookups therefore rely on encode writing the unchosen groups in their empty form.
    EXPECT_EQ(written["vocabulary"]["pictograms"], Json::array());
    EXPECT_EQ(written["boards"]["boards"], Json::array());
    // The constructor was given preferences with the microphone consent granted, but the group was
    // not chosen, so the value written is false.
    EXPECT_EQ(written["preferences"]["microphoneConsent"], false);
    EXPECT_EQ(PortableProfile::decode(bytes).profile().id(), u"primary"_s);
}

TEST(PortableProfile, RecordsAreWhatTheStoresRead)
{
    const PortableProfile copy = fullCopy();
    const QMap<QString, QString> records = copy.records();
    // QMap returns its keys in ascending order, hence the alphabetical list. The access group is
    // part of this copy but has no entry among these records.
    EXPECT_EQ(records.keys(), (QStringList{u"boards.v1"_s, u"library.v1"_s, u"profile.snapshot.v2"_s,
                                           u"vocabulary.personal.v1"_s}));
    // Each record is read back with the decoder for its stored form, so a change of format on
    // either side fails here before an imported profile becomes unreadable.
    EXPECT_EQ(PreferencesProfileRepository::decodeSnapshot(records.value(u"profile.snapshot.v2"_s)),
              copy.preferences());
    EXPECT_EQ(decodePersonalVocabulary(records.value(u"vocabulary.personal.v1"_s)), copy.vocabulary());
    EXPECT_EQ(decodeBoards(Json::parse(records.value(u"boards.v1"_s).toStdString())), copy.boards());
    EXPECT_EQ(decodeLibrary(Json::parse(records.value(u"library.v1"_s).toStdString())), copy.library());
}

TEST(PortableProfile, EncodingRefusesAnEmptyChoiceAndAnOversizedCopy)
{
    // An empty choice can be constructed; it is encode that refuses it. Code that builds a copy
    // from a selection must therefore expect the error at export.
    const PortableProfile none({}, LocalProfile(sourceId, u"Sofía"_s), UserProfile(), {}, PersonalBoards(),
                               ProfileLibrary());
    EXPECT_EQ(messageOf<FormatError>([&] { (void)none.encode(); }),
              u"Elegí al menos un grupo para exportar."_s);

    // 20,000 long two-byte labels make well over 5 MB of text.
    QList<SavedPictogram> many;
    // Each card holds 100 letters of two bytes, so 20,000 cards give 4,000,000 bytes before ids,
    // key names and punctuation, which push the text over the limit. The counter keeps every
    // catalogue id distinct, as repeated ones are refused for a different reason.
    for (int i = 0; i < 20'000; ++i) {
        many.append(SavedPictogram(u"arasaac:"_s + QString::number(i), QString(60, u'ñ'), QString(40, u'ñ'),
                                   u"noun"_s, i));
    }
    const PortableProfile huge({ProfileCopySection::vocabulary}, LocalProfile(sourceId, u"Sofía"_s),
                               UserProfile(), many, PersonalBoards(), ProfileLibrary());
    EXPECT_EQ(messageOf<FormatError>([&] { (void)huge.encode(); }), u"La copia supera los 5 MB."_s);

    // What the copy could not import again is never written.
    const PortableProfile unreadable(
        {ProfileCopySection::vocabulary}, LocalProfile(sourceId, u"Sofía"_s), UserProfile(),
        {SavedPictogram(u"symbol_yes"_s, u"Sí"_s, u"x"_s, u"noun"_s, 0)}, PersonalBoards(), ProfileLibrary());
    // "symbol_yes" is not accepted as a catalogue id. The message is the same one decode gives for
    // such a card, so the problem surfaces at export and not at a later import.
    EXPECT_EQ(messageOf<FormatError>([&] { (void)unreadable.encode(); }),
              u"Tarjeta de vocabulario inválida."_s);
}

TEST(PortableProfile, DecodingRefusesBadCopiesWithTheirReason)
{
    // One way to spoil a valid document: damage edits the tree in place, message is the exact text
    // expected, and what is printed when the check fails.
    struct Case
    {
        const char *what;
        std::function<void(Json &)> damage;
        QString message;
    };
    // For the group list and the name, a value of the wrong JSON type gives the "fields" message,
    // and one of the right type but outside the accepted values gives the "values" message.
    // Vocabulary cards and access settings have type messages of their own.
    const QString fields = u"La copia contiene campos inválidos."_s;
    const QString values = u"La copia contiene valores inválidos."_s;
    const QString sectionList = u"La lista de grupos de la copia es inválida."_s;
    const QString history = u"El historial no pertenece al formato de copia."_s;
    const QString badCard = u"Tarjeta de vocabulario inválida."_s;
    // Each case makes one kind of damage, so its message can be traced to a single rule. The
    // version cases show both sides: 2 is reported as a newer copy, while 0 counts as unknown.
    const Case cases[] = {
        {"not an object", [](Json &d) { d = Json::array(); }, u"Registro inválido."_s},
        {"other format", [](Json &d) { d["format"] = "other.profile"; }, u"Versión o formato desconocido."_s},
        {"version 2", [](Json &d) { d["version"] = 2; },
         u"La copia es de una versión más nueva de Parlima."_s},
        {"version 0", [](Json &d) { d["version"] = 0; }, u"Versión o formato desconocido."_s},
        {"repeated group",
         [](Json &d) {
             // Both names are known and the count is acceptable, so only the repetition can be the
             // reason for the refusal.
             d["sections"] = {"boards", "boards"};
         },
         sectionList},
        {"no group", [](Json &d) { d["sections"] = Json::array(); }, sectionList},
        {"six groups",
         [](Json &d) {
             // Seven entries, the last not a group name. The expected message is about the count,
             // not the one an unknown name gets, so the length is checked before the names are
             // read.
             d["sections"] = {"boards", "saved", "vocabulary", "preferences", "access", "activity", "x"};
         },
         u"Cantidad de elementos inválida."_s},
        {"group not a string", [](Json &d) { d["sections"] = {1}; }, fields},
        {"unknown group", [](Json &d) { d["sections"] = {"history"}; }, values},
        {"bad id", [](Json &d) { d["id"] = "ABCDEF"; }, u"Identificador de perfil inválido."_s},
        {"preferences schema 1", [](Json &d) { d["preferences"]["schemaVersion"] = 1; },
         u"Versión de preferencias desconocida."_s},
        {"preferences missing", [](Json &d) { d.erase("preferences"); }, u"Registro inválido."_s},
        {"vocabulary version 2", [](Json &d) { d["vocabulary"]["version"] = 2; },
         u"Versión de vocabulario desconocida."_s},
        {"position as text", [](Json &d) { d["vocabulary"]["pictograms"][0]["position"] = "0"; }, badCard},
        {"negative position", [](Json &d) { d["vocabulary"]["pictograms"][0]["position"] = -1; }, badCard},
        {"huge position",
         [](Json &d) {
             // 18446744073709551615 fits no signed 64-bit integer, and a plain conversion would
             // turn it into -1. It must be refused as a bad card instead of being narrowed
             // silently.
             d["vocabulary"]["pictograms"][0]["position"] = std::numeric_limits<std::uint64_t>::max();
         },
         badCard},
        {"not a catalog id", [](Json &d) { d["vocabulary"]["pictograms"][0]["catalogId"] = "symbol_yes"; },
         badCard},
        {"repeated card",
         [](Json &d) {
             // The second card takes the id of the first, giving "arasaac:7" twice while the
             // labels stay different. Duplicates are thus judged by catalogue id alone.
             d["vocabulary"]["pictograms"][1]["catalogId"] = d["vocabulary"]["pictograms"][0]["catalogId"];
         },
         u"Pictogramas de vocabulario duplicados."_s},
        {"history on", [](Json &d) { d["library"]["historyEnabled"] = true; }, history},
        {"recent entries",
         [](Json &d) {
             // The entry is well formed and historyEnabled is still false, so the mere presence of
             // a recent phrase is enough for the refusal.
             d["library"]["recent"] = Json::parse(R"([{"text":"Hola","when":"2024-03-01T18:05:09.120Z"}])");
         },
         history},
        {"bad board", [](Json &d) { d["boards"]["boards"][0]["cards"][0]["color"] = 9; },
         u"Color de tarjeta inválido."_s},
        {"media beyond the budget",
         [](Json &d) {
             // Two limits meet here. Thirteen times maxImageBytes must exceed 3,145,728 bytes, yet
             // the base64 text, four characters for every three bytes, must stay below 5 MB or the
             // size message would come first. If maxImageBytes changes, the count of thirteen may
             // have to change too.
             const std::string image =
                 parlima::testing::jpegBytes(CardMedia::maxImageBytes).toBase64().toStdString();
             Json &cards = d["boards"]["boards"][0]["cards"];
             // Thirteen full pictures are over the 3 MiB budget, and the copy still within its size.
             for (int i = 0; i < 13; ++i) {
                 // A copy, not a reference: push_back can move the array's storage, which would
                 // leave a reference to the first card dangling.
                 Json card = cards[0];
                 // Thirty letters plus two digits make the 32 characters of a card id. For i = 12
                 // the ending is "12", so all thirteen ids differ and none fails as a duplicate.
                 // The casts are needed because adding to '0' yields an int.
                 card["id"] = std::string(30, 'a') + char('0' + i / 10) + char('0' + i % 10);
                 card["image"] = image;
                 card.erase("audio");
                 cards.push_back(card);
             }
         },
         u"La copia supera los límites del perfil."_s},
        {"name too long", [](Json &d) { d["name"] = std::string(41, 'x'); }, values},
        {"name with a line break", [](Json &d) { d["name"] = "Sofía\nB"; }, values},
        {"name not a string", [](Json &d) { d["name"] = 7; }, fields},
        {"access settings listed but missing", [](Json &d) { d.erase("access"); }, u"Registro inválido."_s},
        {"access settings of version 2", [](Json &d) { d["access"]["version"] = 2; },
         u"Versión de la configuración de acceso desconocida."_s},
        {"loops as text", [](Json &d) { d["access"]["loops"] = "5"; },
         u"La configuración de acceso contiene campos inválidos."_s},
        {"interval as a fraction", [](Json &d) { d["access"]["intervalMilliseconds"] = 1500.5; },
         u"La configuración de acceso contiene campos inválidos."_s},
        {"unknown access method", [](Json &d) { d["access"]["method"] = "telepathy"; }, values},
        {"interval out of range", [](Json &d) { d["access"]["intervalMilliseconds"] = 50; }, values},
        {"one key for both switches",
         [](Json &d) { d["access"]["secondSwitchKey"] = d["access"]["firstSwitchKey"]; }, values},
    };
    for (const Case &c : cases) {
        // A new document for each case, so that damage does not pile up and a later case cannot
        // fail for an earlier reason.
        Json document = fullDocument();
        c.damage(document);
        EXPECT_EQ(messageOf<FormatError>([&] { (void)PortableProfile::decode(bytesOf(document)); }),
                  c.message)
            << c.what;
    }

    // The text breaks off after a colon. The JSON library's own parse error must not escape;
    // callers only have to handle FormatError.
    EXPECT_EQ(messageOf<FormatError>([] { (void)PortableProfile::decode("{\"format\": "); }),
              u"La copia no es un texto JSON válido."_s);
    QByteArray badUtf8 = fullCopy().encode();
    // "í" is the byte pair C3 AD. Dropping AD leaves a lead byte followed by the letter "a", which
    // is not valid UTF-8. The replacement finds its target only because encode writes the letter
    // as raw UTF-8, not as an escape.
    badUtf8.replace("Sof\xc3\xad"_ba, "Sof\xc3"_ba);
    EXPECT_EQ(messageOf<FormatError>([&] { (void)PortableProfile::decode(badUtf8); }),
              u"La copia no es un texto JSON válido."_s);
    // Blanks alone are not valid JSON either, so getting the size message shows that the length is
    // checked before any parsing. The input is one byte over the limit, the smallest size that is
    // refused.
    EXPECT_EQ(messageOf<FormatError>(
                  [] { (void)PortableProfile::decode(QByteArray(PortableProfile::maxBytes + 1, ' ')); }),
              u"La copia supera los 5 MB."_s);
}

namespace {

TEST(PortableProfileActivity, TheActivityRecordTravelsOnlyWhenChosenAndAlwaysArrivesSwitchedOff)
{
    // The record is built switched on, so that arriving switched off is a visible change.
    const ActivityRecord activity(
        true, {ActivityEvent::selection(1772453700000, -180, u"symbol_water"_s, u"agua"_s,
                                        ActivitySource::suggestion, ActivityAccessMethod::oneSwitch),
               ActivityEvent::utterance(1772453702000, -180, u"Agua."_s, 1, 2000)});
    // Apart from the chosen groups and the activity, everything passed is empty or default, so the
    // results below depend on the set of groups alone.
    const auto copyWith = [&activity](ProfileCopySections sections) {
        return PortableProfile(std::move(sections), LocalProfile(sourceId, u"Sofía"_s), UserProfile(), {},
                               PersonalBoards(), ProfileLibrary(), AccessSettings(), activity);
    };

    // Not chosen (the usual groups): neither in the file nor among the records of the new profile.
    const QByteArray usual = copyWith(allProfileCopySections()).encode();
    // The search runs over the raw text, so it rules out both a key and a group name containing
    // the word.
    EXPECT_FALSE(usual.contains("activity"));
    EXPECT_FALSE(copyWith(allProfileCopySections()).records().contains(u"activity.v1"_s));

    ProfileCopySections chosen = allProfileCopySections();
    chosen.insert(ProfileCopySection::activity);
    const QByteArray bytes = copyWith(chosen).encode();
    const PortableProfile read = PortableProfile::decode(bytes);
    EXPECT_EQ(read.sections(), chosen);
    // The events must arrive unchanged and only the flag may differ. Whoever imports the copy has
    // to switch recording on again.
    EXPECT_EQ(read.activity(), activity.withEnabled(false));
    // The record meant for storage is checked as well as the object, since a flag left on there
    // would take effect when the new profile is loaded. The match expects compact JSON without a
    // space after the colon.
    const QString stored = read.records().value(u"activity.v1"_s);
    EXPECT_TRUE(stored.contains(u"\"enabled\":false"_s)) << stored.toStdString();

    // A file that carries a record without listing the group gives none.
    Json document = Json::parse(bytes.cbegin(), bytes.cend());
    document["sections"] = Json::parse(R"(["boards"])");
    EXPECT_TRUE(PortableProfile::decode(bytesOf(document)).activity().isEmpty());
    // A damaged record in a copy that lists it is refused.
    document = Json::parse(bytes.cbegin(), bytes.cend());
    // The document was parsed again first because its list had been narrowed to boards; the
    // activity group must be listed for its damage to matter. Only the error type is checked here,
    // not the message.
    document["activity"]["events"][0]["k"] = "jump";
    EXPECT_THROW((void)PortableProfile::decode(bytesOf(document)), FormatError);
}

} // namespace
