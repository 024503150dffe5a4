// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/linux/espeak_voices.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

TEST(EspeakVoices, SpanishLanguageCodesBecomeLocaleNames)
{
    // A bare es stands for Spain, and the region is written in capitals whatever the case of the
    // code. The code must be es itself or es with a region: esx merely begins with the same
    // letters and is refused, as is an empty code.
    const std::vector<std::pair<QString, std::optional<QString>>> cases{
        {u"es"_s, u"es-ES"_s},    {u"es-419"_s, u"es-419"_s}, {u"es-mx"_s, u"es-MX"_s},
        {u"ES-es"_s, u"es-ES"_s}, {u"en"_s, std::nullopt},    {u"eo"_s, std::nullopt},
        {u"esx"_s, std::nullopt}, {u""_s, std::nullopt},
    };
    for (const auto &[code, locale] : cases) {
        EXPECT_EQ(spanishLocaleOf(code), locale) << code.toStdString();
    }
}

TEST(EspeakVoices, ChoosesByExactIdThenLocaleThenLatinAmericaThenFirst)
{
    // Spain comes first in the list so that falling back to the first voice and falling back to
    // es-419 give different answers.
    const EspeakVoice spain{u"roa/es"_s, u"es-ES"_s};
    const EspeakVoice latinAmerica{u"roa/es-419"_s, u"es-419"_s};
    const EspeakVoice mexico{u"x/es-mx"_s, u"es-MX"_s};
    const std::vector<EspeakVoice> installed{spain, latinAmerica, mexico};
    const std::nullopt_t none = std::nullopt;

    struct Case
    {
        std::vector<EspeakVoice> voices;
        std::optional<QString> voiceName;
        std::optional<QString> locale;
        std::optional<EspeakVoice> chosen;
    };
    // A given id is final: when nothing matches it, even if it is empty, no voice is chosen and
    // the locale is not consulted. Without an id, es-AR has no voice of its own here and goes to
    // es-419, while fr-FR or no locale gets the first voice. An empty list gives none.
    const std::vector<Case> cases{
        {installed, u"roa/es-419"_s, u"es-ES"_s, latinAmerica}, // the id wins over the locale
        {installed, u"ROA/ES"_s, none, none},                   // ids are exact: no fallback
        {installed, u""_s, none, none},
        {installed, none, u"es-mx"_s, mexico}, // locales ignore ASCII case
        {installed, none, u"es-AR"_s, latinAmerica},
        {installed, none, u"es-uy"_s, latinAmerica},
        {installed, none, u"fr-FR"_s, spain},
        {installed, none, none, spain},
        {{spain, mexico}, none, u"es-AR"_s, spain}, // no Latin-American voice: the first one
        {{}, none, u"es-AR"_s, none},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(chooseVoice(c.voices, c.voiceName, c.locale), c.chosen)
            << c.voiceName.value_or(u"-"_s).toStdString() << " " << c.locale.value_or(u"-"_s).toStdString();
    }
}

TEST(EspeakVoices, EachVoiceIsOfferedWithItsInstalledVariantsAfterIt)
{
    const EspeakVoice voice{u"roa/es-419"_s, u"es-419"_s};
    // The callback is asked about variant names such as anika. The order matters: the plain voice,
    // then the female variant, then the child one.
    EXPECT_EQ(withVariants(voice, [](const QString &) { return true; }),
              (std::vector<EspeakVoice>{voice,
                                        {u"roa/es-419+f3"_s, u"es-419"_s, EspeakVariant::female},
                                        {u"roa/es-419+anika"_s, u"es-419"_s, EspeakVariant::child}}));
    // A variant that is not installed is left out without disturbing the others.
    EXPECT_EQ(withVariants(voice, [](const QString &name) { return name == u"anika"_s; }),
              (std::vector<EspeakVoice>{voice, {u"roa/es-419+anika"_s, u"es-419"_s, EspeakVariant::child}}));
    // A stored choice of the voice itself keeps its id.
    EXPECT_EQ(chooseVoice(withVariants(voice, [](const QString &) { return true; }), u"roa/es-419"_s, {}),
              voice);
    // The variants share the locale es-419 with their voice, so a choice by locale must land on
    // the plain voice ahead of them.
    EXPECT_EQ(
        chooseVoice(withVariants(voice, [](const QString &) { return true; }), std::nullopt, u"es-AR"_s),
        voice);
}
