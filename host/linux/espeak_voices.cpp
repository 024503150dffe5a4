// SPDX-License-Identifier: GPL-3.0-or-later
#include "espeak_voices.h"

#include <QStringList>

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Maps eSpeak language codes to Spanish locales, adds the installed variants of a voice and picks
// one voice from a list. While the engine starts, its voice listing passes each code to
// spanishLocaleOf() and expands a match with withVariants(); chooseVoice() then works on a list of
// that shape and relies on its order. Nothing here keeps state, and codes are compared by folding
// only A to Z, so the system locale has no influence.
bool equalsIgnoringAsciiCase(QStringView a, QStringView b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'A' && x <= u'Z') {
            x = char16_t(x + 32);
        }
        if (y >= u'A' && y <= u'Z') {
            y = char16_t(y + 32);
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

// The Spanish-speaking countries of the Americas (and the United States' Spanish).
constexpr std::array<std::u16string_view, 20> latinAmericanRegions{
    u"ar", u"bo", u"cl", u"co", u"cr", u"cu", u"do", u"ec", u"gt", u"hn",
    u"mx", u"ni", u"pa", u"pe", u"pr", u"py", u"sv", u"us", u"uy", u"ve"};

// Accepts exactly two parts: "es-MX" and "es-419" pass, while "es", "es-ES" and "es-Latn-MX" do
// not.
bool isLatinAmericanSpanish(const QString &locale)
{
    const QStringList parts = locale.split(u'-');
    if (parts.size() != 2 || !equalsIgnoringAsciiCase(parts[0], u"es")) {
        return false;
    }
    if (parts[1] == u"419"_s) {
        return true;
    }
    return std::any_of(
        latinAmericanRegions.begin(), latinAmericanRegions.end(), [&](std::u16string_view region) {
            return equalsIgnoringAsciiCase(parts[1], QStringView(region.data(), qsizetype(region.size())));
        });
}

} // namespace

QString variantName(EspeakVariant variant)
{
    switch (variant) {
    case EspeakVariant::male:
        return u"male"_s;
    case EspeakVariant::female:
        return u"female"_s;
    case EspeakVariant::child:
        return u"child"_s;
    }
    return u"male"_s;
}

std::vector<EspeakVoice> withVariants(const EspeakVoice &voice,
                                      const std::function<bool(const QString &)> &variantInstalled)
{
    struct Offered
    {
        EspeakVariant variant;
        QString file;
    };
    const std::array<Offered, 2> offered{
        {{EspeakVariant::female, u"f3"_s}, {EspeakVariant::child, u"anika"_s}}};
    // The plain voice goes first, so a search that stops at the first match prefers it to its
    // variants, and the result is never empty.
    std::vector<EspeakVoice> voices{voice};
    for (const Offered &variant : offered) {
        if (variantInstalled(variant.file)) {
            // eSpeak reads "voice+variant" as one name, so this id can go straight to
            // espeak_SetVoiceByName().
            voices.push_back(EspeakVoice{voice.id + u'+' + variant.file, voice.locale, variant.variant});
        }
    }
    return voices;
}

std::optional<QString> spanishLocaleOf(const QString &languageCode)
{
    // Splitting yields at least one part even for an empty code, so parts[0] is valid. The whole
    // part must match: "est" is refused.
    QStringList parts = languageCode.split(u'-');
    if (!equalsIgnoringAsciiCase(parts[0], u"es")) {
        return std::nullopt;
    }
    if (parts.size() == 1) {
        return u"es-ES"_s;
    }
    parts[0] = u"es"_s;
    // Only a two-character second part is uppercased: "es-mx" becomes "es-MX", while "es-419"
    // stays as it is.
    if (parts[1].size() == 2) {
        parts[1] = parts[1].toUpper();
    }
    return parts.join(u'-');
}

std::optional<EspeakVoice> chooseVoice(const std::vector<EspeakVoice> &voices,
                                       const std::optional<QString> &voiceName,
                                       const std::optional<QString> &locale)
{
    if (voices.empty()) {
        return std::nullopt;
    }
    if (voiceName) {
        const auto named = std::find_if(voices.begin(), voices.end(),
                                        [&](const EspeakVoice &voice) { return voice.id == *voiceName; });
        // A requested name is binding: if no id matches exactly, the result is empty and the
        // locale is not tried.
        return named == voices.end() ? std::nullopt : std::optional(*named);
    }
    if (locale) {
        const auto same = std::find_if(voices.begin(), voices.end(), [&](const EspeakVoice &voice) {
            return equalsIgnoringAsciiCase(voice.locale, *locale);
        });
        if (same != voices.end()) {
            return *same;
        }
        // With no voice for "es-AR" itself, the first "es-419" voice is taken before the general
        // fallback.
        if (isLatinAmericanSpanish(*locale)) {
            const auto latinAmerican =
                std::find_if(voices.begin(), voices.end(),
                             [](const EspeakVoice &voice) { return voice.locale == u"es-419"_s; });
            if (latinAmerican != voices.end()) {
                return *latinAmerican;
            }
        }
    }
    // Reached without a name when the locale is absent or unmatched, even a non-Spanish one; the
    // empty check above makes front() valid.
    return voices.front();
}

} // namespace parlima
