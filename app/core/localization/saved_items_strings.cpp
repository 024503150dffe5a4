// SPDX-License-Identifier: GPL-3.0-or-later
#include "saved_items_strings.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Provides the wording for saved favourites, phrases and recent items. Fixed texts sit in one
// table with a row per key, and the header's accessors read them through text(). Texts that
// include an item's label or a limit are built from patterns next to their methods: most pass a
// Spanish and an English pattern to the language object, while the row of the position chooser
// uses one pattern for both. Labels are inserted as they come, so the quotation marks and
// punctuation around them belong to the patterns.
QString SavedItemsStrings::text(Key key) const
{
    // In the order of Key: Spanish, then English.
    static const auto texts = makeTextTable<Key>({
        {u"Guardados"_s, u"Saved"_s},                                               // title
        {u"Sin guardados"_s, u"Nothing saved"_s},                                   // noSavedItems
        {u"Reintentar"_s, u"Retry"_s},                                              // retry
        {u"Buscar en Guardados"_s, u"Search saved items"_s},                        // search
        {u"Borrar búsqueda de Guardados"_s, u"Clear the search of saved items"_s},  // clearSearch
        {u"Favoritos"_s, u"Favourites"_s},                                          // favoritesTab
        {u"Frases"_s, u"Phrases"_s},                                                // phrasesTab
        {u"Recientes"_s, u"Recent"_s},                                              // recentTab
        {u"Guardar pictogramas del mensaje"_s, u"Save the message's pictograms"_s}, // saveMessagePictograms
        {u"Pictograma ausente. Se conservó su referencia."_s,
         u"Pictogram missing. Its reference was kept."_s},                        // missingPictogram
        {u"Renombrar favorito"_s, u"Rename favourite"_s},                         // renameFavorite
        {u"Nueva frase"_s, u"New phrase"_s},                                      // newPhrase
        {u"Revisar y guardar mensaje"_s, u"Review and save the message"_s},       // reviewAndSave
        {u"Mover a posición"_s, u"Move to position"_s},                           // moveToPosition
        {u"Duplicar frase"_s, u"Duplicate phrase"_s},                             // duplicatePhrase
        {u"Usar como mensaje nuevo"_s, u"Use as a new message"_s},                // useAsNewMessage
        {u"¿Reemplazar el mensaje actual?"_s, u"Replace the current message?"_s}, // replaceMessageTitle
        {u"Podés recuperar lo anterior con Deshacer."_s,
         u"You can get the previous one back with Undo."_s},                     // replaceMessageText
        {u"Reemplazar mensaje"_s, u"Replace message"_s},                         // replaceMessage
        {u"Historial de frases reproducidas"_s, u"History of spoken phrases"_s}, // history
        {u"Apagarlo también borra las frases recientes."_s,
         u"Turning it off also clears the recent phrases."_s}, // historyNote
        {u"¿Activar el historial de este perfil?"_s,
         u"Turn on this profile's history?"_s}, // historyConfirmTitle
        {u"Se guardará texto de hasta 50 frases que se reproduzcan, durante 30 días. Podés apagarlo y vaciarlo en cualquier momento."_s,
         u"The text of up to 50 spoken phrases will be kept for 30 days. You can turn it off and clear it at any time."_s}, // historyConfirmText
        {u"Activar historial"_s, u"Turn on history"_s}, // enableHistory
        {u"Vaciar recientes"_s, u"Clear recent"_s},     // clearRecent
        {u"No se pudieron leer o guardar los cambios."_s,
         u"Could not read or save the changes."_s},           // changeFailed
        {u"Cerrar"_s, u"Close"_s},                            // close
        {u"Cancelar"_s, u"Cancel"_s},                         // cancel
        {u"Editar"_s, u"Edit"_s},                             // edit
        {u"Subir"_s, u"Move up"_s},                           // moveUp
        {u"Bajar"_s, u"Move down"_s},                         // moveDown
        {u"Eliminar"_s, u"Delete"_s},                         // remove
        {u"Nombre"_s, u"Name"_s},                             // name
        {u"Guardar"_s, u"Save"_s},                            // save
        {u"Editar frase guardada"_s, u"Edit saved phrase"_s}, // editPhrase
        {u"Nombre de la frase"_s, u"Phrase name"_s},          // phraseName
        {u"Texto de la frase"_s, u"Phrase text"_s},           // phraseText
        {u"Guardar frase"_s, u"Save phrase"_s},               // savePhrase
        {u"Escribí un nombre."_s, u"Write a name."_s},        // writeAName
        {u"Escribí la frase."_s, u"Write the phrase."_s},     // writeThePhrase
        {u"Posición actual"_s, u"Current position"_s},        // currentPosition
        {u"Se alcanzó el máximo de favoritos."_s,
         u"The most favourites are already saved."_s},                              // favoritesFull
        {u"El elemento ya no está guardado."_s, u"The item is no longer saved."_s}, // itemGone
    });
    // Rows carry no key at run time; the names beside them are only comments. A row inserted or
    // removed without the same change in Key shifts the texts after it, so check both lists
    // together.
    return texts.text(key, m_language);
}

// The label ends the phrase in both languages: for "Agua" the patterns read "Opciones de Agua" and
// "Options for Agua".
QString SavedItemsStrings::optionsOf(const QString &label) const
{
    return m_language.withValues(u"Opciones de %1"_s, u"Options for %1"_s, label);
}

// The label stands in the middle of the sentence, so the two patterns place %1 themselves; joining
// fixed pieces around the label would tie both languages to one word order. "Agua" reads "Mover
// «Agua» a la posición" or “Agua” in curly marks in English.
QString SavedItemsStrings::moveToPositionTitle(const QString &label) const
{
    return m_language.withValues(u"Mover «%1» a la posición"_s, u"Move “%1” to position"_s, label);
}

// Takes no account of m_language, as a number, a full stop and a label read the same in both
// languages. The number is printed as given, so a caller with an index that starts at 0 must add 1
// first.
QString SavedItemsStrings::positionRow(int number, const QString &label) const
{
    // The number is made a string so that both values fit the arg() overload that replaces all
    // markers in one pass: 3 and "Agua" give "3. Agua", and a label such as "50%1" stays as it is.
    return u"%1. %2"_s.arg(QString::number(number), label);
}

// The limit is an argument, so the message follows whatever limit the caller applies: 80 reads
// "Escribí hasta 80 caracteres." or "Write up to 80 characters."
QString SavedItemsStrings::upToCharacters(int limit) const
{
    return m_language.withValues(u"Escribí hasta %1 caracteres."_s, u"Write up to %1 characters."_s, limit);
}

} // namespace parlima
