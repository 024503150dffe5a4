// SPDX-License-Identifier: GPL-3.0-or-later
#include "privacy_strings.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Looks up the fixed texts; the sentences with inserted values are built by the functions below
// and have no row here. The static table is filled once, on the first call from any instance, and
// keeps both languages side by side. Position ties a row to its key: activitySwitch is 28, so its
// row is the twenty-ninth, and activitySection is 52, the last of 53. The names after the rows are
// comments that the compiler does not check, so they have to be kept in step by hand when rows
// move.
QString PrivacyStrings::text(Key key) const
{
    // In the order of Key: Spanish, then English.
    static const auto texts = makeTextTable<Key>({
        {u"Borrado verificado de los grupos indicados"_s,
         u"Erasure of the listed groups verified"_s}, // erasedVerified
        {u"Detención de voz y micrófono verificada"_s,
         u"Voice and microphone stop verified"_s},                                   // stopVerified
        {u"El borrado no se completó"_s, u"The erasure was not completed"_s},        // erasureIncomplete
        {u"Tu comunicación te pertenece"_s, u"Your communication belongs to you"_s}, // heading
        {u"Parlima funciona sin cuenta. El tablero, las frases, las sugerencias y el catálogo se procesan en el dispositivo."_s,
         u"Parlima works without an account. The board, the phrases, the suggestions and the catalog are processed on the device."_s}, // introduction
        {u"Voz del dispositivo"_s, u"Device voice"_s},                        // deviceVoice
        {u"Modelos remotos pausados"_s, u"Remote models paused"_s},           // remotePausedTitle
        {u"Claves y configuración"_s, u"Keys and settings"_s},                // keysTitle
        {u"Copias y transferencias"_s, u"Copies and transfers"_s},            // copiesTitle
        {u"Historial opcional del perfil"_s, u"Optional profile history"_s},  // optionalHistory
        {u"Sin historial de conversaciones"_s, u"No conversation history"_s}, // noHistoryTitle
        {u"Está apagado inicialmente. Se puede activar y borrar desde Guardados → Recientes."_s,
         u"It is off at first. It can be turned on and cleared from Saved → Recent."_s}, // historyOff
        {u"No hay historial de conversaciones. El mensaje, el borrador y el contexto transcripto permanecen en memoria mientras el proceso sigue abierto; se pierden si termina. Se guardan preferencias, tarjetas personales, contadores de sugerencias y la configuración LLM que hayas ingresado."_s,
         u"There is no conversation history. The message, the draft and the transcribed context stay in memory while the process is open; they are lost when it ends. Preferences, personal cards, suggestion counters and any LLM settings you entered are stored."_s}, // noHistory
        {u"Pictogramas ARASAAC"_s, u"ARASAAC pictograms"_s}, // arasaacTitle
        {u"Autor de los pictogramas: Sergio Palao. Origen: ARASAAC (https://arasaac.org). Licencia: CC BY-NC-SA. Propiedad: Gobierno de Aragón (España)."_s,
         u"Pictograms by Sergio Palao. Source: ARASAAC (https://arasaac.org). Licence: CC BY-NC-SA. Owner: Government of Aragon (Spain)."_s}, // arasaacCredit
        {u"Elegí qué borrar. Antes de eliminar los datos, se detiene la voz y se completan los cambios que se estaban guardando."_s,
         u"Choose what to erase. Before the data is deleted, the voice stops and the changes being saved are completed."_s}, // deletionIntro
        {u"Elegir datos para borrar"_s, u"Choose data to erase"_s}, // chooseData
        {u"Borrando y verificando… Podés volver al tablero; la operación continúa. No cierres la app hasta conocer el resultado."_s,
         u"Erasing and verifying… You can go back to the board; the operation goes on. Do not close the app until you know the result."_s}, // erasing
        {u"No se pudo confirmar la detención de voz o micrófono. Reintentá."_s,
         u"Could not confirm that the voice or microphone stopped. Try again."_s}, // stopUnconfirmed
        {u"Reintentar lo pendiente"_s, u"Retry what is pending"_s},                // retryPending
        {u"Elegí qué datos borrar"_s, u"Choose which data to erase"_s},            // dialogTitle
        {u"El borrado es permanente. Revisá la selección antes de confirmar. Conserva las imágenes instaladas y no afecta datos de otras apps."_s,
         u"Erasure is permanent. Check the selection before confirming. The installed pictures are kept and other apps' data is not affected."_s}, // dialogWarning
        {u"Seleccionar todos los grupos"_s, u"Select all groups"_s},             // selectAll
        {u"Borrar selección"_s, u"Erase selection"_s},                           // eraseSelection
        {u"¿Borrar estos datos?"_s, u"Erase this data?"_s},                      // confirmTitle
        {u"Se van a borrar estos grupos:"_s, u"These groups will be erased:"_s}, // confirmIntro
        {u"No se puede deshacer. Si tenés dudas, tocá «Cancelar»."_s,
         u"This cannot be undone. If you are not sure, press «Cancel»."_s}, // confirmWarning
        {u"Sí, borrar"_s, u"Yes, erase"_s},                                 // confirmErase
        {u"Registrar la actividad para ver el progreso"_s,
         u"Record activity to see progress"_s}, // activitySwitch
        {u"Se guardan cifrados en este perfil las tarjetas elegidas, de dónde y cómo se eligieron, y los mensajes dichos con su tiempo; nada sale de la computadora."_s,
         u"The chosen cards, where from and how they were chosen, and the spoken messages with their timing are kept encrypted in this profile; nothing leaves the computer."_s}, // activityKept
        {u"Sin almacenamiento del perfil no se puede registrar la actividad."_s,
         u"Without profile storage, activity cannot be recorded."_s},       // activityUnavailable
        {u"Exportar la actividad"_s, u"Export activity"_s},                 // exportActivity
        {u"Exportar para terapia (LAM)"_s, u"Export for therapy (LAM)"_s},  // exportLam
        {u"Exportar como Open Board Log"_s, u"Export as Open Board Log"_s}, // exportObl
        {u"Anonimizar (fechas corridas, palabras propias ocultas)"_s,
         u"Anonymise (dates shifted, own words hidden)"_s},   // exportAnonymised
        {u"Actividad exportada."_s, u"Activity exported."_s}, // activityExported
        {u"No se pudo exportar la actividad."_s,
         u"The activity could not be exported."_s}, // activityNotExported
        {u"Progreso"_s, u"Progress"_s},             // progressTitle
        {u"Último día"_s, u"Last day"_s},           // lastDay
        {u"Última semana"_s, u"Last week"_s},       // lastWeek
        {u"Último mes"_s, u"Last month"_s},         // lastMonth
        {u"El registro de actividad está apagado. Se enciende en Privacidad y datos."_s,
         u"Activity recording is off. It is turned on in Privacy and data."_s}, // progressOff
        {u"No se pudo leer el registro de actividad."_s,
         u"The activity record could not be read."_s},                  // progressUnreadable
        {u"Las 20 palabras más usadas"_s, u"The 20 most used words"_s}, // topWordsTitle
        {u"Todavía no hay mensajes dichos en este período."_s,
         u"No messages were spoken in this period yet."_s},                   // noWords
        {u"Por método de acceso"_s, u"By access method"_s},                   // byMethodTitle
        {u"Mensajes por método de acceso"_s, u"Messages by access method"_s}, // messagesPerMethod
        {u"Toque"_s, u"Touch"_s},                                             // methodTouch
        {u"Teclado"_s, u"Keyboard"_s},                                        // methodKeyboard
        {u"Un pulsador"_s, u"One switch"_s},                                  // methodOneSwitch
        {u"Dos pulsadores"_s, u"Two switches"_s},                             // methodTwoSwitches
        {u"Puntero detenido"_s, u"Dwell"_s},                                  // methodDwell
        {u"Registro de actividad (solo si lo elegís)"_s,
         u"Activity record (only if you choose it)"_s}, // activitySection
    });
    // The key picks the row and m_language picks the Spanish or the English half, so objects of
    // different languages can share the one table.
    return texts.text(key, m_language);
}

// The platform name comes from the caller because the text has to fit whichever system the app
// runs on. It is inserted as given, so it should be a name fit for display.
QString PrivacyStrings::deviceVoiceText(const QString &platform) const
{
    // Both versions are passed together and the language object takes the one it stands for. Each
    // has to keep its %1, although the word order around it may differ.
    return m_language.withValues(
        u"La app lee con las voces locales en español instaladas en %1. Revisás y confirmás el mensaje antes de reproducirlo."_s,
        u"The app reads with the local Spanish voices installed on %1. You review and confirm the message before it is played."_s,
        platform);
}

// Explains the reach of erasure as well as encryption: copies that the user exported lie outside
// what a local erasure removes. A change in where profiles or exports are kept has to be reflected
// in both languages.
QString PrivacyStrings::copiesText(const QString &platform) const
{
    // Here %1 falls in the middle of a phrase, after "cuenta de" in Spanish and before "account"
    // in English, so the name must read well in both places without an article.
    return m_language.withValues(
        u"Los perfiles se cifran con la cuenta de %1. Las copias exportadas se guardan donde elijas. El borrado local no elimina esas copias."_s,
        u"Profiles are encrypted with the %1 account. Exported copies are saved wherever you choose. Local erasure does not delete those copies."_s,
        platform);
}

// The success line for one group of data. Its counterpart is areaFailed(), and the text claims
// verification, so it fits only a group whose erasure has been checked.
QString PrivacyStrings::areaErased(const QString &area) const
{
    // The area goes in front of the colon as it stands and is not translated here. The caller has
    // to supply it in the same language as this object.
    return m_language.withValues(u"%1: Borrado y verificado"_s, u"%1: Erased and verified"_s, area);
}

// Takes the count as a number, unlike the other progress figures, because a whole count needs no
// choice of decimals.
QString PrivacyStrings::messagesSpoken(int messages) const
{
    // Putting the number after a colon avoids a singular and a plural form: the same wording
    // serves 0, 1 and 12, as in "Messages spoken: 12".
    return m_language.withValues(u"Mensajes dichos: %1"_s, u"Messages spoken: %1"_s, messages);
}

// The rate arrives as text, so rounding, the decimal separator and what to show when there is no
// rate are decided by the caller.
QString PrivacyStrings::wordsPerMinute(const QString &value) const
{
    // With the value "8.5" the English line reads "Words per minute: 8.5".
    return m_language.withValues(u"Palabras por minuto: %1"_s, u"Words per minute: %1"_s, value);
}

// Takes finished text for the same reason as wordsPerMinute(); an average of this kind is seldom a
// whole number.
QString PrivacyStrings::selectionsPerWord(const QString &value) const
{
    // The value is not parsed or checked, so an empty string leaves the label with nothing after
    // the colon.
    return m_language.withValues(u"Selecciones por palabra: %1"_s, u"Selections per word: %1"_s, value);
}

// The share has to bring its own unit, because neither version adds a percent sign.
QString PrivacyStrings::cardsFromSuggestions(const QString &share) const
{
    // Given "40%", the result is "Cards from suggestions: 40%"; given a bare "40", it would look
    // like a number of cards.
    return m_language.withValues(u"Tarjetas desde sugerencias: %1"_s, u"Cards from suggestions: %1"_s, share);
}

// Follows the same rule as cardsFromSuggestions(): the caller passes a share that already carries
// its sign.
QString PrivacyStrings::coreVocabulary(const QString &share) const
{
    // No calculation happens here; the label is joined to the figure as received.
    return m_language.withValues(u"Vocabulario núcleo: %1"_s, u"Core vocabulary: %1"_s, share);
}

// Builds one full sentence from five values, where the functions above give one labelled figure
// each. The method is a display name such as methodTouch() returns, so it should come from an
// object of the same language.
QString PrivacyStrings::methodFigures(const QString &method, int messages, const QString &rate,
                                      const QString &selections, const QString &share) const
{
    // Spanish needs "mensaje" for exactly one and "mensajes" otherwise, zero included. Whole
    // sentences are kept for each form, so a change of wording has to be made in both. The numbers
    // %1 to %5 follow the order of the arguments passed below.
    const QString spanish =
        messages == 1
            ? u"%1: %2 mensaje, %3 palabras por minuto, %4 selecciones por palabra, %5 de las tarjetas desde sugerencias."_s
            : u"%1: %2 mensajes, %3 palabras por minuto, %4 selecciones por palabra, %5 de las tarjetas desde sugerencias."_s;
    // The same choice for English, with the same five places in the same order. Both languages are
    // prepared before one is picked, which keeps the choice of language in a single place.
    const QString english =
        messages == 1
            ? u"%1: %2 message, %3 words per minute, %4 selections per word, %5 of the cards from suggestions."_s
            : u"%1: %2 messages, %3 words per minute, %4 selections per word, %5 of the cards from suggestions."_s;
    // The count is turned into text so that all five values are strings. QString::number adds no
    // thousands separators, so 1234 stays "1234". With "Touch", 1, "8", "1.5" and "40%", the
    // English sentence is "Touch: 1 message, 8 words per minute, 1.5 selections per word, 40% of
    // the cards from suggestions."
    return m_language.withValues(spanish, english, method, QString::number(messages), rate, selections,
                                 share);
}

// Used when erasing or checking a group did not succeed. The text covers both cases, so the caller
// need not tell them apart.
QString PrivacyStrings::areaFailed(const QString &area) const
{
    // The second sentence warns that data may remain, since a failed check does not show how much
    // was removed.
    return m_language.withValues(u"%1: No se pudo borrar y verificar. Pueden quedar datos de este grupo."_s,
                                 u"%1: Could not erase and verify. Data of this group may remain."_s, area);
}

// Returns a list of lines, not one joined text, and leaves it to the caller to lay them out. The
// labels are display names, already in the language of this object.
QStringList PrivacyStrings::erasureLines(const QStringList &labels) const
{
    // The introduction goes first because it ends in a colon and leads into the list of groups.
    QStringList lines{confirmIntro()};
    // Order and duplicates are kept as given. An empty list adds nothing here, so the result would
    // be just the introduction and the warning; callers should ask for confirmation only when
    // something is selected.
    for (const QString &label : labels) {
        // The bullet is part of the text, so whatever shows the lines should not add a marker of
        // its own.
        lines.append(u"• "_s + label);
    }
    // The warning closes the list, so that it is read last, after the groups it applies to. Two
    // labels give four lines in all.
    lines.append(confirmWarning());
    return lines;
}

} // namespace parlima
