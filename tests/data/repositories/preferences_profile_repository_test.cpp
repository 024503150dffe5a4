// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/data/repositories/preferences_profile_repository.h"
#include "app/data/services/write_preferences_snapshot.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using Json = nlohmann::ordered_json;

namespace {

// Checks how a user profile becomes a JSON snapshot and is read back, how a snapshot is rebuilt
// from older single preferences, and what a failed snapshot write leaves in the store. decoded()
// hands bare values to decodeValues, which does not ask for a schemaVersion, so "{}" gives the
// defaults here while decodeSnapshot refuses the same text. readLegacy returns snapshot text and
// not a profile, so its result goes through decodeSnapshot before the fields are compared.
UserProfile decoded(const char *values)
{
    return PreferencesProfileRepository::decodeValues(Json::parse(values));
}

TEST(PreferencesProfileRepository, WritesTheSnapshotKeysInTheirOrder)
{
    // Compared as exact text, so the order of the keys, the spelling of numbers such as 1.0 and
    // the null for an unset voice are all part of the stored format.
    EXPECT_EQ(PreferencesProfileRepository::encodeSnapshot(UserProfile()),
              u"{\"schemaVersion\":2,\"voiceName\":null,\"voiceEngine\":null,\"voiceRate\":0.46,"
              u"\"voicePitch\":0.78,"
              "\"microphoneConsent\":false,\"externalServicesEnabled\":false,\"recommendationMode\":1,"
              "\"accessibility\":{\"textScale\":1.0,\"highContrast\":false,\"reduceMotion\":false,"
              "\"holdMilliseconds\":0},"
              "\"speaking\":{\"reviewBeforeSpeaking\":true,\"speakEachCard\":false}}"_s);

    // The values lie within the limits shown in the next test (a text scale of 1.2 is under 1.3, a
    // hold of 700 is over 500), so the round trip has to return them unchanged.
    const UserProfile chosen(UserProfile::Fields{
        .accessibility = AccessibilityPreferences(1.2, true, true, 700),
        .voiceRate = 0.8,
        .voicePitch = 0.5,
        .voiceName = u"Sabina"_s,
        .voiceEngine = u"eSpeak NG"_s,
        .externalServicesEnabled = true,
        .microphoneConsent = true,
        .recommendationMode = RecommendationMode::contextualNoMicrophone,
        .speaking = SpeakingPreferences(false, true),
    });
    EXPECT_EQ(
        PreferencesProfileRepository::decodeSnapshot(PreferencesProfileRepository::encodeSnapshot(chosen)),
        chosen);
}

TEST(PreferencesProfileRepository, ReadsMissingValuesLenientlyAndWrongTypesStrictly)
{
    const UserProfile defaults;
    EXPECT_EQ(decoded("{}"), defaults);
    // A voiceRate of the wrong type falls back to 0.46, unlike a voicePitch given as text, which
    // is an error in the list further down.
    EXPECT_EQ(decoded(R"({"voiceRate": "0.5"})").voiceRate(), 0.46);
    EXPECT_EQ(decoded(R"({"voiceRate": 7})").voiceRate(), 1.0);
    EXPECT_EQ(decoded(R"({"voicePitch": null})").voicePitch(), 0.78);
    // Numbers outside the modes go to the nearest end: 9 becomes full and -3 becomes disabled.
    EXPECT_EQ(decoded(R"({"recommendationMode": 9})").recommendationMode(), RecommendationMode::full);
    EXPECT_EQ(decoded(R"({"recommendationMode": -3})").recommendationMode(), RecommendationMode::disabled);
    // This is 2^64 - 1, too large for a signed 64-bit integer. Read as signed it would turn into
    // -1 and end as disabled, the opposite end of the range.
    EXPECT_EQ(decoded(R"({"recommendationMode": 18446744073709551615})").recommendationMode(),
              RecommendationMode::full);
    EXPECT_EQ(decoded(R"({"microphoneConsent": null})").microphoneConsent(), false);

    // This group is lenient throughout: wrong types give the default of that field, and a text
    // scale is held between 1.0 and 1.3. A hold of 400 becomes 0 instead of rising to 500, so a
    // value that is too short turns the hold off.
    const struct
    {
        const char *values;
        AccessibilityPreferences expected;
    } accessibility[] = {
        {R"({"accessibility": {"holdMilliseconds": 400}})", AccessibilityPreferences()},
        {R"({"accessibility": {"holdMilliseconds": 500}})", AccessibilityPreferences(1.0, false, false, 500)},
        {R"({"accessibility": {"textScale": 2}})", AccessibilityPreferences(1.3, false, false, 0)},
        {R"({"accessibility": {"textScale": 0.5}})", AccessibilityPreferences(1.0, false, false, 0)},
        {R"({"accessibility": {"textScale": "1.2", "highContrast": "true", "reduceMotion": 1}})",
         AccessibilityPreferences()},
        {R"({"accessibility": {"highContrast": true, "reduceMotion": true}})",
         AccessibilityPreferences(1.0, true, true, 0)},
        {R"({"accessibility": [1.3]})", AccessibilityPreferences()},
    };
    for (const auto &item : accessibility) {
        EXPECT_EQ(decoded(item.values).accessibility(), item.expected) << item.values;
    }

    // A record written before the speaking preferences existed reviews and does not speak each card.
    const struct
    {
        const char *values;
        SpeakingPreferences expected;
    } speaking[] = {
        {R"({"accessibility": {"textScale": 1.2}})", SpeakingPreferences(true, false)},
        {R"({"speaking": null})", SpeakingPreferences(true, false)},
        {R"({"speaking": {}})", SpeakingPreferences(true, false)},
        {R"({"speaking": {"reviewBeforeSpeaking": false}})", SpeakingPreferences(false, false)},
        {R"({"speaking": {"speakEachCard": true, "reviewBeforeSpeaking": null}})",
         SpeakingPreferences(true, true)},
    };
    // Missing and null switches take their own defaults one by one; in the last row speakEachCard
    // is still read as true beside a null reviewBeforeSpeaking.
    for (const auto &item : speaking) {
        EXPECT_EQ(decoded(item.values).speaking(), item.expected) << item.values;
    }

    // Outside the lenient fields a wrong type is an error. Even 2.0 is refused as a mode, because
    // JSON parsing makes it a floating-point number, and so is a top level that is not an object.
    for (const char *wrong :
         {R"({"speaking": true})", R"({"speaking": {"reviewBeforeSpeaking": "no"}})",
          R"({"speaking": {"speakEachCard": 1}})", R"({"voiceName": 3})", R"({"voiceEngine": true})",
          R"({"recommendationMode": "2"})", R"({"recommendationMode": 2.0})", R"({"voicePitch": "alto"})",
          R"({"microphoneConsent": 1})", R"({"externalServicesEnabled": "no"})", "[]"}) {
        EXPECT_THROW((void)decoded(wrong), FormatError) << wrong;
    }
    // An older version, an array, text that is not JSON and a missing version share one message,
    // which is why the message is compared as well as the type.
    for (const QString &text : {u"{\"schemaVersion\": 1}"_s, u"[]"_s, u"no es JSON"_s, u"{}"_s}) {
        try {
            (void)PreferencesProfileRepository::decodeSnapshot(text);
            ADD_FAILURE() << text.toStdString();
        } catch (const FormatError &error) {
            EXPECT_EQ(error.message(), u"Versión de perfil desconocida."_s);
        }
    }
}

TEST(PreferencesProfileRepository, LegacyReaderTakesTheOldSnapshotOrBuildsOneFromSingleValues)
{
    QTemporaryDir scratch;
    PreferencesStore preferences(scratch.filePath(u"preferences.json"_s));
    // With nothing stored the result is empty and not a snapshot of defaults, so a caller can tell
    // that there is nothing to carry over.
    EXPECT_EQ(PreferencesProfileRepository::readLegacy(preferences), std::nullopt);

    ASSERT_TRUE(preferences.setReal(u"voiceRate"_s, 0.7));
    // 4 is above the highest mode, and decoding the rebuilt snapshot brings it down to full.
    ASSERT_TRUE(preferences.setInteger(u"recommendationMode"_s, 4));
    ASSERT_TRUE(preferences.setString(u"voiceName"_s, u"Sabina"_s));
    const std::optional<QString> rebuilt = PreferencesProfileRepository::readLegacy(preferences);
    // ASSERT ends the test here, since the next line dereferences the optional.
    ASSERT_TRUE(rebuilt);
    const UserProfile profile = PreferencesProfileRepository::decodeSnapshot(*rebuilt);
    EXPECT_EQ(profile.voiceRate(), 0.7);
    EXPECT_EQ(profile.recommendationMode(), RecommendationMode::full);
    EXPECT_EQ(profile.voiceName(), u"Sabina"_s);
    EXPECT_EQ(profile.voicePitch(), 0.78);

    // The old snapshot wins over the single values and is returned as it was written.
    const QString old = u"{\"schemaVersion\": 2, \"voicePitch\": 0.3}"_s;
    // The text has a space after each colon and lacks most keys, so a reader that decoded and
    // encoded it again would return something different.
    ASSERT_TRUE(preferences.setString(u"profile.snapshot.v2"_s, old));
    EXPECT_EQ(PreferencesProfileRepository::readLegacy(preferences), old);
    ASSERT_TRUE(
        preferences.setString(u"profile.snapshot.v2"_s, u"{\"schemaVersion\": 2, \"voiceName\": 1}"_s));
    // A damaged old snapshot is an error even though usable single values are still stored; there
    // is no silent fallback to them.
    EXPECT_THROW((void)PreferencesProfileRepository::readLegacy(preferences), FormatError);
    // The snapshot has to go first, or it would win again and the single value of the wrong type
    // would not be reached.
    ASSERT_TRUE(preferences.remove(u"profile.snapshot.v2"_s));
    ASSERT_TRUE(preferences.setString(u"microphoneConsent"_s, u"sí"_s));
    EXPECT_THROW((void)PreferencesProfileRepository::readLegacy(preferences), FormatError);
}

TEST(WritePreferencesSnapshot, RollsTheCacheBackWhenTheStoreRefuses)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(u"preferences.json"_s);
    PreferencesStore preferences(path);
    writePreferencesSnapshot(preferences, u"llm.configuration.v1"_s, u"{\"a\":1}"_s);
    // Read through a second store, so the value is known to be in the file and not just in the
    // first store's cache.
    EXPECT_EQ(PreferencesStore(path).string(u"llm.configuration.v1"_s), u"{\"a\":1}"_s);

    // A folder in the file's place makes every write fail.
    ASSERT_TRUE(QFile::remove(path));
    // mkpath can make a folder at this path only once the file is gone, and the child "x" keeps
    // the folder from being empty, so a rename cannot replace it.
    ASSERT_TRUE(QDir().mkpath(QDir(path).filePath(u"x"_s)));
    try {
        writePreferencesSnapshot(preferences, u"llm.configuration.v1"_s, u"{\"a\":2}"_s);
        ADD_FAILURE() << "the failed write was reported as stored";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"No se pudieron guardar las preferencias."_s);
    }
    // Neither the refused {"a":2} nor the earlier {"a":1} remains: the cache ends up matching the
    // path, which no longer holds a file.
    EXPECT_EQ(preferences.string(u"llm.configuration.v1"_s), std::nullopt);
}

} // namespace
