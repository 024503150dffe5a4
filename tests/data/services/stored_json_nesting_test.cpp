// SPDX-License-Identifier: GPL-3.0-or-later
// Every decoder of stored or imported JSON refuses a text nested too deep with its own error, before
// the JSON library builds (and recursively copies) the nested values.
#include "app/core/errors/app_errors.h"
#include "app/data/repositories/encrypted_local_profiles_repository.h"
#include "app/data/repositories/preferences_access_settings_repository.h"
#include "app/data/repositories/preferences_profile_repository.h"
#include "app/data/services/portable_profile.h"
#include "app/data/services/prediction_preference_store.h"
#include "app/data/services/preferences_personal_vocabulary_store.h"

#include <gtest/gtest.h>

#include <functional>

using namespace parlima;

namespace {

/** Objects nested 100,000 deep followed by one more key: about 500 KB, once a stack overflow. */
QByteArray deeplyNested(const QByteArray &prefix)
{
    constexpr int levels = 100'000;
    return "{" + prefix + "\"x\": " + QByteArray("{\"a\":").repeated(levels) + "1" +
           QByteArray("}").repeated(levels) + ", \"b\": 2}";
}

TEST(StoredJsonNesting, EveryDecoderRefusesADeeplyNestedText)
{
    const QByteArray copy = deeplyNested("\"format\": \"parlima.profile\", \"version\": 1, ");
    const QString record = QString::fromUtf8(deeplyNested("\"version\": 1, "));
    EXPECT_THROW((void)PortableProfile::decode(copy), FormatError);
    const struct
    {
        const char *what;
        std::function<void()> decode;
    } throwing[] = {
        {"transition counts", [&] { (void)decodeTransitionCounts(record); }},
        {"personal vocabulary", [&] { (void)decodePersonalVocabulary(record); }},
        {"profile directory", [&] { (void)EncryptedLocalProfilesRepository::decode(record); }},
        {"profile preferences", [&] { (void)PreferencesProfileRepository::decodeSnapshot(record); }},
    };
    for (const auto &item : throwing) {
        EXPECT_THROW(item.decode(), FormatError) << item.what;
    }
    // Access settings fall back to the defaults on any unreadable record.
    EXPECT_EQ(PreferencesAccessSettingsRepository::decode(record), AccessSettings());
}

} // namespace
