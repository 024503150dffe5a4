// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_strings.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Builds the application's main text catalog and answers its lookups. A constructor keeps the
// locale and derives the text language from it; each text getter then passes its key to text(),
// which reads a bilingual table shared by all catalogs. The delegate's check tells which locales
// have texts in their own language, while the catalog itself can be built for the others too. The
// default constructor delegates with Spanish (Argentina), so both constructors set the fields in
// the same place.
AppStrings::AppStrings()
    : AppStrings(QLocale(QLocale::Spanish, QLocale::Argentina))
{
}

// The parameter is taken by value and moved into m_locale, so the language is derived from the
// member and not from the moved-from parameter. This relies on m_locale being declared before
// m_language in the class, because members are initialised in declaration order whatever order is
// written here. For en_GB the locale is kept whole, territory included, while the language comes
// out as English.
AppStrings::AppStrings(QLocale locale)
    : m_locale(std::move(locale))
    , m_language(m_locale)
{
}

// The table is a function-local static: it is built once, on the first call from any catalog, and
// C++ makes that initialisation thread-safe. Rows are in the order of Key, Spanish first and
// English second, and the trailing key names are only comments that nothing checks. Key::redo is
// 34 and Key::undo is 35, counting from 0; swapping their two rows would keep the row count right
// and still put the wrong label on both. A new text therefore needs its row at the same place as
// its enumerator.
QString AppStrings::text(Key key) const
{
    // In the order of Key.
    static const auto texts = makeTextTable<Key>({
        {u"Menú"_s, u"Menu"_s},                                // menu
        {u"Ayuda"_s, u"Help"_s},                               // help
        {u"Privacidad y datos"_s, u"Privacy and data"_s},      // privacyAndData
        {u"Configurar modelos"_s, u"Configure models"_s},      // configureModels
        {u"Accesibilidad"_s, u"Accessibility"_s},              // accessibility
        {u"Elegir voz"_s, u"Choose voice"_s},                  // chooseVoice
        {u"Bloquear edición"_s, u"Lock editing"_s},            // lockEditing
        {u"Desbloquear edición"_s, u"Unlock editing"_s},       // unlockEditing
        {u"¿Desbloquear la edición?"_s, u"Unlock editing?"_s}, // unlockEditingTitle
        {u"Con la edición desbloqueada se pueden cambiar perfiles, tableros y tarjetas. Para volver a bloquearla, elegí «Bloquear edición» en el menú."_s,
         u"With editing unlocked, profiles, boards and cards can be changed. To lock it again, choose «Lock editing» in the menu."_s}, // unlockEditingText
        {u"Sí, desbloquear"_s, u"Yes, unlock"_s},                                      // unlockEditingConfirm
        {u"Modo local"_s, u"Local mode"_s},                                            // localMode
        {u"Cancelar"_s, u"Cancel"_s},                                                  // cancel
        {u"Guardar"_s, u"Save"_s},                                                     // save
        {u"Restablecer"_s, u"Restore defaults"_s},                                     // restoreDefaults
        {u"No se pudieron guardar los ajustes."_s, u"Could not save the settings."_s}, // settingsSaveFailed
        {u"Probá la pulsación acá"_s, u"Try a touch here"_s},                          // touchPreview
        {u"Tarjeta seleccionada"_s, u"Card selected"_s},                               // touchSelected
        {u"Seleccionar al tocar"_s, u"Select immediately"_s},                          // noTouchHold
        {u"Mantener pulsado para elegir tarjetas"_s, u"Touch and hold to select cards"_s}, // touchHold
        {u"Reducir movimiento"_s, u"Reduce motion"_s},                                     // reduceMotion
        {u"Contraste alto"_s, u"High contrast"_s},                                         // highContrast
        {u"Tamaño del texto"_s, u"Text size"_s},                                           // textSize
        {u"Micrófono activo"_s, u"Microphone active"_s},                                   // microphoneActive
        {u"Solicitando permiso de micrófono"_s,
         u"Requesting microphone permission"_s},                         // requestingMicrophonePermission
        {u"Detener escucha"_s, u"Stop listening"_s},                     // stopListening
        {u"Tu mensaje"_s, u"Your message"_s},                            // phrase
        {u"Reproducir mensaje"_s, u"Speak message"_s},                   // speak
        {u"Detener voz"_s, u"Stop voice"_s},                             // stop
        {u"Pausar voz"_s, u"Pause voice"_s},                             // pauseVoice
        {u"Reanudar desde el inicio"_s, u"Resume from the beginning"_s}, // resumeVoice
        {u"Reanudar voz"_s, u"Resume voice"_s},                          // continueVoice
        {u"Limpiar mensaje"_s, u"Clear message"_s},                      // clear
        {u"Borrar último"_s, u"Delete last"_s},                          // deleteLast
        {u"Rehacer"_s, u"Redo"_s},                                       // redo
        {u"Deshacer"_s, u"Undo"_s},                                      // undo
        {u"Reproducir"_s, u"Play"_s},                                    // play
        {u"Oración para reproducir"_s, u"Sentence to speak"_s},          // generatedSentence
        {u"Mis tarjetas"_s, u"My cards"_s},                              // personalCards
        {u"Biblioteca"_s, u"Library"_s},                                 // library
        {u"Sugerencias"_s, u"Suggestions"_s},                            // suggestions
        {u"Acceso"_s, u"Access"_s},                                      // access
        {u"Tocar"_s, u"Touch"_s},                                        // accessTouch
        {u"Escaneo con pulsadores"_s, u"Switch scanning"_s},             // accessScanning
        {u"Selección por permanencia"_s, u"Dwell selection"_s},          // accessDwell
        {u"Automático: un pulsador elige"_s, u"Automatic: one switch selects"_s}, // scanAutomatic
        {u"Paso a paso: un pulsador avanza y el otro elige"_s,
         u"Step by step: one switch moves, the other selects"_s},   // scanStep
        {u"Intervalo del escaneo"_s, u"Scan interval"_s},           // scanInterval
        {u"Vueltas antes de pausar"_s, u"Rounds before pausing"_s}, // scanLoops
        {u"Pulsador 1"_s, u"Switch 1"_s},                           // firstSwitch
        {u"Pulsador 2"_s, u"Switch 2"_s},                           // secondSwitch
        {u"Apretá la tecla nueva"_s, u"Press the new key"_s},       // pressNewKey
        {u"Usar los botones del mouse como pulsadores"_s,
         u"Use the mouse buttons as switches"_s}, // mouseSwitches
        {u"Escaneo auditivo: leer cada opción en voz baja"_s,
         u"Auditory scanning: read each option quietly"_s},         // auditoryScanning
        {u"Tiempo de permanencia"_s, u"Dwell time"_s},              // dwellTime
        {u"Tiempo de aceptación"_s, u"Acceptance time"_s},          // acceptanceTime
        {u"Sin tiempo de aceptación"_s, u"No acceptance time"_s},   // noAcceptanceTime
        {u"Volver"_s, u"Back"_s},                                   // scanBack
        {u"Desplazar"_s, u"Scroll"_s},                              // scroll
        {u"Cerrar"_s, u"Close"_s},                                  // close
        {u"Volver a intentar"_s, u"Try again"_s},                   // tryAgain
        {u"Volver"_s, u"Back"_s},                                   // back
        {u"Ordenar mensaje"_s, u"Arrange message"_s},               // orderMessage
        {u"Teclado"_s, u"Keyboard"_s},                              // keyboard
        {u"Espacio"_s, u"Space"_s},                                 // keyboardSpace
        {u"Borrar la última letra"_s, u"Delete the last letter"_s}, // keyboardDeleteLast
        {u"Borrar todo"_s, u"Clear all"_s},                         // keyboardClear
        {u"Listo"_s, u"Done"_s},                                    // keyboardDone
        {u"Coincidencias"_s, u"Matches"_s},                         // keyboardMatches
        {u"Más"_s, u"More"_s},                                      // adjustMore
        {u"Menos"_s, u"Less"_s},                                    // adjustLess
        {u"Listo"_s, u"Done"_s},                                    // adjustDone

        {u"Revisar antes de hablar"_s, u"Review before speaking"_s},           // reviewBeforeSpeaking
        {u"Decir cada tarjeta al elegirla"_s, u"Say each card when chosen"_s}, // speakEachCard
    });
    // The key selects the row and m_language the column. Key::menu, value 0, gives «Menú» in a
    // Spanish catalog and «Menu» in an English one. The language was fixed at construction, so the
    // same catalog gives the same text for a key on every call.
    return texts.text(key, m_language);
}

// Answers from the language alone and keeps no state. It does not guard load(), which builds a
// catalog for any locale, so a caller that wants to avoid the Spanish fallback has to ask here
// first.
bool AppStringsDelegate::isSupported(const QLocale &locale) const
{
    // Territory is ignored: es_MX and en_GB are accepted as well as es_AR, and pt_BR is not. A
    // third language would need a change here, in TextLanguage and in the rows of every text
    // table, or this answer and the texts would disagree.
    return locale.language() == QLocale::Spanish || locale.language() == QLocale::English;
}

} // namespace parlima
