// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice_strings.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Supplies the wording of the voice settings in Spanish or English, following the language the
// object holds. Fixed texts sit in one table indexed by Key, which the getters in the header reach
// through text(). Texts that carry a value are built on each call: both language patterns and the
// value go to withValues on m_language. No method here changes the object, so the same language
// and arguments give the same wording.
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
        {u"Español (EE. UU.)"_s, u"Spanish (US)"_s}, // spanishUnitedStates
    });
    // The static table is built on the first call and shared by all instances; it holds both
    // languages, and m_language picks one of the pair.
    return texts.text(key, m_language);
}

QString VoiceStrings::rateHeading(int percentage) const
{
    // QString::number ignores the locale, so 1000 is inserted as "1000", without a group
    // separator.
    return m_language.withValues(u"Velocidad: %1 %"_s, u"Speed: %1 %"_s, QString::number(percentage));
}

QString VoiceStrings::percent(int percentage) const
{
    // Spells the unit out as a word where rateHeading uses the sign: 120 gives "120 por ciento" or
    // "120 percent".
    return m_language.withValues(u"%1 por ciento"_s, u"%1 percent"_s, QString::number(percentage));
}

QString VoiceStrings::platformSettings(const QString &platform) const
{
    return m_language.withValues(u"Ajustes de voz de %1"_s, u"%1 voice settings"_s, platform);
}

QString VoiceStrings::spanishOther(const QString &tag) const
{
    // The tag is inserted as passed, so "es-CO" gives "Spanish (es-CO)".
    return m_language.withValues(u"Español (%1)"_s, u"Spanish (%1)"_s, tag);
}

QString VoiceStrings::optionTitle(int number, const QString &language) const
{
    // The number fills %1 and the language %2 in both patterns. The language name is not
    // translated here; the caller passes it already worded, as in "Option 2 · Spanish (Spain)".
    return m_language.withValues(u"Opción %1 · %2"_s, u"Option %1 · %2"_s, QString::number(number), language);
}

QString VoiceStrings::stopPreviewOf(int number) const
{
    // The number is used as given, with no offset, so it must be the one passed to optionTitle for
    // both texts to name the same option.
    return m_language.withValues(u"Detener prueba de opción %1"_s, u"Stop the preview of option %1"_s,
                                 QString::number(number));
}

QString VoiceStrings::previewOf(int number) const
{
    return m_language.withValues(u"Probar opción %1"_s, u"Try option %1"_s, QString::number(number));
}

} // namespace parlima
