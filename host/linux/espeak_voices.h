// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace parlima {

/** @brief One installed eSpeak NG voice that speaks Spanish. */
struct EspeakVoice
{
    QString id;     /**< eSpeak's voice identifier, such as "roa/es-419" */
    QString locale; /**< such as "es-ES" or "es-419" */
    bool operator==(const EspeakVoice &) const = default;
};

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
