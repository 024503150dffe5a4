// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace parlima {

/**
 * @brief How a built-in voice sounds: eSpeak's own voice (an adult man), or one of the few variants
 * chosen because they sound clearly different from it and from each other (measured on the preview
 * sentence with es-419: the voice itself about 100 Hz, "f3" about 210 Hz, "anika" about 260 Hz).
 */
enum class EspeakVariant {
    male,   /**< the voice as eSpeak ships it */
    female, /**< variant "f3" */
    child,  /**< variant "anika": high and light, the nearest eSpeak has to a child */
};

/** @brief One installed eSpeak NG voice that speaks Spanish, possibly with a variant. */
struct EspeakVoice
{
    QString id;     /**< eSpeak's voice name: "roa/es-419", or with a variant "roa/es-419+f3" */
    QString locale; /**< such as "es-ES" or "es-419" */
    EspeakVariant variant = EspeakVariant::male;
    bool operator==(const EspeakVoice &) const = default;
};

/** The wire name of a variant: "male", "female" or "child". */
[[nodiscard]] QString variantName(EspeakVariant variant);

/**
 * The voices offered for one installed Spanish voice: the voice itself (its id unchanged, so stored
 * choices keep resolving), then its female and child variants, each when @p variantInstalled says
 * eSpeak has that variant's file (by its name under the variants folder, such as "f3").
 */
[[nodiscard]] std::vector<EspeakVoice>
withVariants(const EspeakVoice &voice, const std::function<bool(const QString &)> &variantInstalled);

/**
 * The locale name of an eSpeak language code when it is Spanish: "es" (eSpeak's Castilian voice)
 * gives "es-ES", "es-419" stays as it is, a two-letter region is upper-cased ("es-mx" gives "es-MX").
 * Nothing for any other language.
 */
[[nodiscard]] std::optional<QString> spanishLocaleOf(const QString &languageCode);

/**
 * Picks the voice of an utterance. With @p voiceName, the voice whose id equals it exactly, or none.
 * Otherwise, with @p locale, the first voice whose locale equals it ignoring ASCII case; failing
 * that, a Latin-American locale (such as "es-AR") takes the "es-419" voice when there is one, since
 * its pronunciation (seseo, Latin-American stress) is far closer than Spain's; else the first voice.
 * Without either, the first voice. None when @p voices is empty.
 */
[[nodiscard]] std::optional<EspeakVoice> chooseVoice(const std::vector<EspeakVoice> &voices,
                                                     const std::optional<QString> &voiceName,
                                                     const std::optional<QString> &locale);

} // namespace parlima
