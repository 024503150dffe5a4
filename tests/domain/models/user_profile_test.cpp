// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/models/user_profile.h"

#include <gtest/gtest.h>

#include <QSet>

#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

TEST(UserProfile, NewProfileHasTheDefaults)
{
    const UserProfile profile;
    EXPECT_EQ(profile.accessibility(), AccessibilityPreferences(1.0, false, false, 0));
    // Name and language are asked of the class, so they are the same for every profile.
    EXPECT_EQ(UserProfile::displayName(), u"Perfil principal"_s);
    EXPECT_EQ(UserProfile::languageTag(), u"es-AR"_s);
    EXPECT_DOUBLE_EQ(profile.voiceRate(), 0.46);
    EXPECT_DOUBLE_EQ(profile.voicePitch(), 0.78);
    // No voice and no engine are chosen yet, which differs from an empty name.
    EXPECT_FALSE(profile.voiceName());
    EXPECT_FALSE(profile.voiceEngine());
    EXPECT_TRUE(profile.keepExplicitPronoun());
    // Whatever reaches outside the device or listens starts switched off, and recommendations
    // start local.
    EXPECT_FALSE(profile.externalServicesEnabled());
    EXPECT_FALSE(profile.microphoneConsent());
    EXPECT_EQ(profile.recommendationMode(), RecommendationMode::localOnly);
    EXPECT_TRUE(profile.speaking().reviewBeforeSpeaking());
    EXPECT_FALSE(profile.speaking().speakEachCard());
}

TEST(UserProfile, NormalizeVoiceRate)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Finite rates are clamped to the range 0.1 to 1.0, so 1.7 gives 1.0 and 0.05 gives 0.1.
    // Infinite, NaN and missing rates are not clamped but replaced by the default 0.46; infinity
    // does not become 1.0.
    const std::pair<std::optional<double>, double> cases[] = {
        {1.7, 1.0},  {0.05, 0.1},  {0.5, 0.5},  {1.0, 1.0},           {0.1, 0.1},
        {inf, 0.46}, {-inf, 0.46}, {nan, 0.46}, {std::nullopt, 0.46},
    };
    for (const auto &[rate, expected] : cases) {
        // The -1 appears just in the failure message, for the case without a rate.
        EXPECT_DOUBLE_EQ(UserProfile::normalizeVoiceRate(rate), expected) << rate.value_or(-1);
    }
    // The constructor applies the same limits, so a profile cannot hold a rate out of range.
    EXPECT_DOUBLE_EQ(UserProfile({.voiceRate = 3.0}).voiceRate(), 1.0);
}

TEST(UserProfile, CopyWithKeepsOmittedFieldsAndNormalizesTheRate)
{
    const UserProfile base({.voicePitch = 0.5,
                            .voiceName = u"Lucía"_s,
                            .voiceEngine = u"eSpeak NG"_s,
                            .recommendationMode = RecommendationMode::full});
    const UserProfile faster = base.copyWith({.voiceRate = 7.0});
    EXPECT_DOUBLE_EQ(faster.voiceRate(), 1.0);
    EXPECT_DOUBLE_EQ(faster.voicePitch(), 0.5);
    EXPECT_EQ(faster.voiceName(), u"Lucía"_s);
    EXPECT_EQ(faster.voiceEngine(), u"eSpeak NG"_s);
    EXPECT_EQ(faster.recommendationMode(), RecommendationMode::full);

    // false is a value like any other, not an omitted field, and the profile copied from keeps its
    // own.
    const UserProfile plain = base.copyWith({.keepExplicitPronoun = false});
    EXPECT_FALSE(plain.keepExplicitPronoun());
    EXPECT_TRUE(base.keepExplicitPronoun());
    EXPECT_EQ(plain.copyWith({}), plain);

    const UserProfile direct =
        base.copyWith({.speaking = base.speaking().copyWith({.reviewBeforeSpeaking = false})});
    EXPECT_FALSE(direct.speaking().reviewBeforeSpeaking());
    EXPECT_FALSE(direct.speaking().speakEachCard());
    EXPECT_NE(direct, base);
    EXPECT_EQ(direct.voiceName(), u"Lucía"_s);
}

TEST(UserProfile, ChoosingAVoiceByNameAloneForgetsTheEngine)
{
    const UserProfile base({.voiceName = u"Lucía"_s, .voiceEngine = u"eSpeak NG"_s});
    // The stored engine belonged to "Lucía". Keeping it would pair the new name with an engine
    // that was never chosen for it.
    const UserProfile byName = base.copyWith({.voiceName = u"Mateo"_s});
    EXPECT_EQ(byName.voiceName(), u"Mateo"_s);
    EXPECT_FALSE(byName.voiceEngine());

    // Designated initializers follow the order of declaration, so here the engine comes before the
    // name, the reverse of the constructor's fields.
    const UserProfile both = base.copyWith({.voiceEngine = u"Otro"_s, .voiceName = u"Mateo"_s});
    EXPECT_EQ(both.voiceEngine(), u"Otro"_s);

    // The rule works one way: changing the engine alone keeps the name.
    const UserProfile engineOnly = base.copyWith({.voiceEngine = u"Otro"_s});
    EXPECT_EQ(engineOnly.voiceName(), u"Lucía"_s);
    EXPECT_EQ(engineOnly.voiceEngine(), u"Otro"_s);
}

TEST(AccessibilityPreferences, CopyWithEqualityAndHash)
{
    const AccessibilityPreferences base;
    const AccessibilityPreferences larger = base.copyWith({.textScale = 1.2, .holdMilliseconds = 500});
    EXPECT_DOUBLE_EQ(larger.textScale(), 1.2);
    EXPECT_EQ(larger.holdMilliseconds(), 500);
    EXPECT_FALSE(larger.highContrast());
    EXPECT_NE(larger, base);
    EXPECT_EQ(larger, AccessibilityPreferences(1.2, false, false, 500));
    EXPECT_EQ(qHash(larger), qHash(AccessibilityPreferences(1.2, false, false, 500)));

    // 0.0 and -0.0 compare equal although their bits differ. Equal values must have equal hashes,
    // or a QSet could hold both.
    const AccessibilityPreferences zero(0.0, true, true, 0);
    const AccessibilityPreferences negativeZero(-0.0, true, true, 0);
    EXPECT_EQ(zero, negativeZero);
    EXPECT_EQ(qHash(zero), qHash(negativeZero));

    // Three values go in, but the first and the last are equal, so two remain.
    QSet<AccessibilityPreferences> set{base, larger, AccessibilityPreferences()};
    EXPECT_EQ(set.size(), 2);
}
