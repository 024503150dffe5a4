// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice_strings.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Holds the fixed texts as Spanish and English pairs and fills values into sentence templates. A
// text is found by the position of its Key in the table, so a row added, removed or moved here
// needs the same change in the enum, or later keys show the wrong sentence. The table is a
// function static, built at the first call and shared by all instances; m_language alone decides
// which half of a pair comes back. The methods with arguments hand both templates to
// m_language.withValues, and builtInVoice first fetches its parts through text().
QString VoiceStrings::text(Key key) const
{
    // In the order of Key: Spanish, then English.
    static const auto texts = makeTextTable<Key>({
        {u"Probá una voz antes de elegirla. Se muestran sólo voces españolas sin conexión."_s,
         u"Try a voice before choosing it. Only offline Spanish voices are shown."_s}, // introduction
        {u"Tono de voz"_s, u"Voice pitch"_s},                                          // pitch
        {u"Más grave"_s, u"Lower"_s},                                                  // lower
        {u"Natural"_s, u"Natural"_s},                                                  // natural
        {u"El tono más grave modifica la voz instalada; no determina su género."_s,
         u"The lower pitch changes the installed voice; it does not set its gender."_s}, // pitchNote
        {u"Más lenta"_s, u"Slower"_s},                                                   // slower
        {u"Velocidad de voz"_s, u"Voice speed"_s},                                       // rateName
        {u"Más rápida"_s, u"Faster"_s},                                                  // faster
        {u"Guardando ajustes…"_s, u"Saving settings…"_s},                                // savingSettings
        {u"Voces españolas instaladas"_s, u"Installed Spanish voices"_s},                // installedVoices
        {u"Actualizar voces"_s, u"Refresh voices"_s},                                    // refreshVoices
        {u"Disponible sin conexión"_s, u"Available offline"_s},                          // availableOffline
        {u"Detener prueba"_s, u"Stop preview"_s},                                        // stopPreview
        {u"Probar"_s, u"Try"_s},                                                         // preview
        {u"Español (Argentina)"_s, u"Spanish (Argentina)"_s},                            // spanishArgentina
        {u"Español (España)"_s, u"Spanish (Spain)"_s},                                   // spanishSpain
        {u"Español (México)"_s, u"Spanish (Mexico)"_s},                                  // spanishMexico
        {u"Español (EE. UU.)"_s, u"Spanish (US)"_s},                          // spanishUnitedStates
        {u"Voces incluidas en Parlima"_s, u"Voices included with Parlima"_s}, // builtInVoices
        {u"Para tener más voces, instalá el servicio de voz del escritorio con los paquetes de Debian "
         u"speech-dispatcher y speech-dispatcher-espeak-ng (u otro módulo speech-dispatcher con voces en "
         u"español) y después tocá «Actualizar voces»."_s,
         u"For more voices, install the desktop speech service with the Debian packages speech-dispatcher "
         u"and speech-dispatcher-espeak-ng (or another speech-dispatcher module with Spanish voices), then "
         u"press «Refresh voices»."_s}, // moreVoicesHint
        {u"La voz elegida no está en esta computadora; se usa la voz incluida."_s,
         u"The chosen voice is not on this computer; the included voice is used."_s}, // voiceMissingNotice
        {u"El servicio de voz del escritorio no responde; se usa la voz incluida."_s,
         u"The desktop speech service does not answer; the included voice is used."_s}, // serviceUnavailable
        {u"La voz del servicio de voz falló; se usa la voz incluida."_s,
         u"The speech service's voice failed; the included voice is used."_s}, // moduleFailedNotice
        {u"La voz del servicio de voz no empezó a hablar; se usa la voz incluida."_s,
         u"The speech service's voice did not start speaking; the included voice is used."_s}, // silent
        {u"El servicio de voz se detuvo mientras hablaba; se usa la voz incluida."_s,
         u"The speech service stopped while speaking; the included voice is used."_s}, // serviceLostNotice
        {u"Voz femenina"_s, u"Female voice"_s},                                        // femaleVoice
        {u"Voz infantil"_s, u"Child voice"_s},                                         // childVoice
        {u"Voz masculina"_s, u"Male voice"_s},                                         // maleVoice
        {u"Latinoamérica"_s, u"Latin America"_s},                                      // latinAmerica
        {u"España"_s, u"Spain"_s},                                                     // spain
        {u"Voz elegida"_s, u"Chosen voice"_s},                                         // chosenVoice
        {u"Hola. Esta es mi voz para comunicarme."_s,
         u"Hello. This is my voice for communicating."_s}, // previewSentence
    });
    // The language is chosen at each lookup, not when the table is built, so instances with
    // different languages can use the same table. Key::lower, the third entry, gives "Más grave"
    // or "Lower".
    return texts.text(key, m_language);
}

// The number is written as it comes, without clamping or digit grouping: 80 gives "Velocidad: 80
// %" or "Speed: 80 %".
QString VoiceStrings::rateHeading(int percentage) const
{
    // Only %1 marks a place for the value; the percent sign after the space is part of the text
    // and must stay apart from any digit.
    return m_language.withValues(u"Velocidad: %1 %"_s, u"Speed: %1 %"_s, QString::number(percentage));
}

// Spells the unit as a word where rateHeading uses the sign: 120 gives "120 por ciento" or "120
// percent".
QString VoiceStrings::percent(int percentage) const
{
    return m_language.withValues(u"%1 por ciento"_s, u"%1 percent"_s, QString::number(percentage));
}

QString VoiceStrings::platformSettings(const QString &platform) const
{
    // The name ends the Spanish text but begins the English one, which is why each language has a
    // whole template instead of a shared prefix.
    return m_language.withValues(u"Ajustes de voz de %1"_s, u"%1 voice settings"_s, platform);
}

// Both templates name the platform once, in the middle of the sentence, so the argument has to
// read well after "en" and "on".
QString VoiceStrings::noVoices(const QString &platform) const
{
    return m_language.withValues(u"No hay voces españolas sin conexión disponibles. Instalá una voz local "
                                 u"en %1 y luego actualizá esta lista."_s,
                                 u"No offline Spanish voices are available. Install a local voice on %1 "
                                 u"and then refresh this list."_s,
                                 platform);
}

QString VoiceStrings::serviceVoices(const QString &module) const
{
    // Only the words before the colon are translated; the module name is inserted as given.
    return m_language.withValues(u"Servicio de voz del escritorio: %1"_s, u"Desktop speech service: %1"_s,
                                 module);
}

// Puts two separately chosen parts together: "female" with "es-419" gives "Voz femenina
// (Latinoamérica)" in Spanish. The language label matters only when the locale matches neither
// known region.
QString VoiceStrings::builtInVoice(const QString &variant, const QString &locale,
                                   const QString &languageLabel) const
{
    // The comparison is exact and case-sensitive. Everything other than "female" and "child", an
    // empty variant included, takes the male text.
    const QString kind = variant == u"female"_s  ? text(Key::femaleVoice)
                         : variant == u"child"_s ? text(Key::childVoice)
                                                 : text(Key::maleVoice);
    // Lower-casing lets "es-ES" and "es-es" match alike, so the literals compared below must
    // themselves be in lower case.
    const QString lower = locale.toLower();
    // The whole tag has to match, not just its beginning: "es-MX" becomes "es-mx", matches neither
    // and shows the language label.
    const QString region = lower == u"es-419"_s  ? text(Key::latinAmerica)
                           : lower == u"es-es"_s ? text(Key::spain)
                                                 : languageLabel;
    // Both templates are the same because kind and region were already put into the chosen
    // language above, apart from a label the caller supplies.
    return m_language.withValues(u"%1 (%2)"_s, u"%1 (%2)"_s, kind, region);
}

QString VoiceStrings::serviceVoice(const QString &name, const QString &language) const
{
    // Neither part is translated here, so one template serves both languages and the name always
    // comes first.
    return m_language.withValues(u"%1 · %2"_s, u"%1 · %2"_s, name, language);
}

QString VoiceStrings::spanishOther(const QString &tag) const
{
    // The tag is shown unchanged, not turned into a country name: "es-CO" gives "Español (es-CO)".
    return m_language.withValues(u"Español (%1)"_s, u"Spanish (%1)"_s, tag);
}

QString VoiceStrings::optionTitle(int number, const QString &language) const
{
    // Number and language fill %1 and %2 in that order. The number is not shifted, so the caller
    // decides where counting starts: 3 is shown as "Opción 3".
    return m_language.withValues(u"Opción %1 · %2"_s, u"Option %1 · %2"_s, QString::number(number), language);
}

// Takes the number as optionTitle does, without adjusting it; both need the same value to speak of
// the same option.
QString VoiceStrings::stopPreviewOf(int number) const
{
    return m_language.withValues(u"Detener prueba de opción %1"_s, u"Stop the preview of option %1"_s,
                                 QString::number(number));
}

QString VoiceStrings::previewOf(int number) const
{
    // Counterpart of stopPreviewOf for an option that is not playing; 2 gives "Probar opción 2" or
    // "Try option 2".
    return m_language.withValues(u"Probar opción %1"_s, u"Try option %1"_s, QString::number(number));
}

} // namespace parlima
