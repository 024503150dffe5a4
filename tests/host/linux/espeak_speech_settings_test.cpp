// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/linux/espeak_speech_settings.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

TEST(EspeakProsody, MapsNormalizedRateAndPitchToWordsPerMinuteAndPitch)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        std::optional<double> rate;
        std::optional<double> pitch;
        int rateSteps;
        int pitchSteps;
        EspeakProsody prosody;
    };
    // Unset, NaN and infinite settings give the default, and values beyond either end give the
    // same result as the end itself. A pitch step is worth 5: 3 steps give 50 + 15 = 65. The
    // speeds fit 175 x 3^(steps / 10): 8 steps give 421 and -5 give 101, while 10 steps would give
    // 525 and are held at 450.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, 0, 0, {175, 50}},
        {0.46, 0.78, 0, 0, {175, 50}},
        {1.0, 1.0, 8, 3, {421, 65}},
        {0.1, 0.1, -5, -8, {101, 10}},
        {0.0, -3.0, -5, -8, {101, 10}}, // below the range: clamped to 0.1
        {1.25, 1.5, 10, 9, {450, 95}},
        {9.0, 9.0, 10, 9, {450, 95}},
        {nan, infinity, 0, 0, {175, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate.value_or(-1) << " " << c.pitch.value_or(-1));
        EXPECT_EQ(EspeakProsody::rateSteps(c.rate), c.rateSteps);
        EXPECT_EQ(EspeakProsody::pitchSteps(c.pitch), c.pitchSteps);
        EXPECT_EQ(EspeakProsody::fromSettings(c.rate, c.pitch), c.prosody);
    }
    // Every step of the speed slider is heard: the speed keeps growing across the whole range.
    int previous = 0;
    // Steps are whole numbers, so neighbouring percentages may share a speed; a drop is what
    // fails.
    for (int percent = 10; percent <= 100; ++percent) {
        const int speed = EspeakProsody::fromSettings(percent / 100.0, std::nullopt).wordsPerMinute;
        EXPECT_GE(speed, previous);
        previous = speed;
    }
}

TEST(EspeakSpokenText, DropsControlCharactersButKeepsTabsLineFeedsAndMarkupCharacters)
{
    const QString text = u"a\tb\nc\r\nd"_s + QChar(0) + u"e\x01\x1f\x7f<b>&amp;"_s;
    // Dropping the carriage return turns a CR LF pair into one line feed. NUL, 0x01 and 0x1F go,
    // while 0x7F stays.
    EXPECT_EQ(spokenText(text), u"a\tb\nc\nde\x7f<b>&amp;"_s);
}
