// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocabulary_strings.h"

#include "channels/local_documents_channel.h"

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Supplies the words of the pictogram library, the personal boards and the card editor in Spanish
// or English. Fixed texts come from this method, which looks a key up by position in a table built
// once and shared by all objects. The methods after it build texts that depend on a value: most
// fill placeholders through m_language, while others choose between singular and plural, join a
// list or look up a code. Two of them fall back on fixed texts, so a change to those pairs shows
// there too. None changes the object, and a result depends only on its language and the arguments.
QString VocabularyStrings::text(Key key) const
{
    // In the order of Key: Spanish, then English.
    static const auto texts = makeTextTable<Key>({
        {u"Biblioteca de pictogramas"_s, u"Pictogram library"_s}, // catalogTitle
        {u"Vincular pictograma"_s, u"Link a pictogram"_s},        // linkPictogramTitle
        {u"Cerrar"_s, u"Close"_s},                                // close
        {u"Todo el catálogo está guardado en esta computadora y funciona sin conexión."_s,
         u"The whole catalog is stored on this computer and works offline."_s},            // catalogOffline
        {u"Buscar palabra o concepto"_s, u"Search a word or concept"_s},                   // searchLabel
        {u"Ejemplo: bicicleta, parque, arroz…"_s, u"For example: bicycle, park, rice…"_s}, // searchHint
        {u"Buscar palabra o concepto en la biblioteca"_s,
         u"Search a word or concept in the library"_s},                       // searchAccessibleName
        {u"Borrar búsqueda"_s, u"Clear search"_s},                            // clearSearch
        {u"Filtrar por categoría"_s, u"Filter by category"_s},                // filterByCategory
        {u"Todas las categorías"_s, u"All categories"_s},                     // allCategories
        {u"Consultando el índice local…"_s, u"Searching the local index…"_s}, // consultingIndex
        {u"No se pudo consultar la biblioteca local."_s,
         u"Could not search the local library."_s}, // catalogFailed
        {u"Volver a intentar"_s, u"Try again"_s},   // tryAgain
        {u"No se encontraron pictogramas para esta búsqueda."_s,
         u"No pictograms were found for this search."_s},                             // noPictogramsFound
        {u"Mostrar más"_s, u"Show more"_s},                                           // showMore
        {u"En tu tablero"_s, u"On your board"_s},                                     // inYourBoard
        {u"Agregar pictograma"_s, u"Add pictogram"_s},                                // addPictogramTitle
        {u"Editar pictograma"_s, u"Edit pictogram"_s},                                // editPictogramTitle
        {u"Quitar de favoritos"_s, u"Remove from favourites"_s},                      // removeFavorite
        {u"Guardar como favorito"_s, u"Save as favourite"_s},                         // saveFavorite
        {u"Reintentar favorito"_s, u"Retry favourite"_s},                             // retryFavorite
        {u"No se pudo leer el favorito."_s, u"Could not read the favourite."_s},      // favoriteReadFailed
        {u"No se pudo cambiar el favorito."_s, u"Could not change the favourite."_s}, // favoriteChangeFailed
        {u"Texto de la tarjeta"_s, u"Card text"_s},                                   // cardText
        {u"Escribí un texto."_s, u"Write a text."_s},                                 // writeAText
        {u"Categoría"_s, u"Category"_s},                                              // category
        {u"Nueva categoría…"_s, u"New category…"_s},                                  // newCategoryEntry
        {u"Nombre de la categoría"_s, u"Category name"_s},                            // newCategoryName
        {u"Nombre de la nueva categoría"_s, u"Name of the new category"_s},   // newCategoryAccessibleName
        {u"Escribí una categoría."_s, u"Write a category."_s},                // writeACategory
        {u"Tipo de palabra"_s, u"Word type"_s},                               // wordType
        {u"Orden entre tus pictogramas"_s, u"Order among your pictograms"_s}, // orderAmongPictograms
        {u"Al final"_s, u"At the end"_s},                                     // atTheEnd
        {u"No se pudo guardar el cambio. Intentá de nuevo."_s,
         u"Could not save the change. Try again."_s},       // vocabularySaveFailed
        {u"Usar en esta frase"_s, u"Use in this phrase"_s}, // useInPhrase
        {u"Agregar a mi tablero"_s, u"Add to my board"_s},  // addToMyBoard
        {u"Guardar cambios"_s, u"Save changes"_s},          // saveChanges
        {u"Guardando…"_s, u"Saving…"_s},                    // saving
        {u"Este pictograma ya no está en la biblioteca."_s,
         u"This pictogram is no longer in the library."_s}, // pictogramUnavailable
        {u"Mis pictogramas"_s, u"My pictograms"_s},         // myPictograms
        {u"Podés editar, cambiar el orden o quitar tarjetas de tu tablero."_s,
         u"You can edit, reorder or remove the cards of your board."_s}, // vocabularyIntro
        {u"Todavía no agregaste pictogramas a tu tablero."_s,
         u"You have not added pictograms to your board yet."_s}, // noPersonalPictograms
        {u"Tableros propios"_s, u"Personal boards"_s},           // personalBoards
        {u"Volver a tableros"_s, u"Back to boards"_s},           // backToBoards
        {u"Tableros"_s, u"Boards"_s},                            // boards
        {u"Modo edición"_s, u"Editing mode"_s},                  // editMode
        {u"Cerrar búsqueda"_s, u"Close search"_s},               // closeSearch
        {u"Buscar tableros"_s, u"Search boards"_s},              // searchBoards
        {u"Buscar tarjetas"_s, u"Search cards"_s},               // searchCards
        {u"Agregar varias"_s, u"Add several"_s},                 // addSeveral
        {u"Tableros no disponibles"_s, u"Boards unavailable"_s}, // boardsUnavailable
        {u"Reintentar"_s, u"Retry"_s},                           // retry
        {u"Todavía no hay tableros propios."_s, u"There are no personal boards yet."_s}, // noBoardsYet
        {u"No hay tableros que coincidan."_s, u"No boards match."_s},                    // noMatchingBoards
        {u"Este tablero está vacío."_s, u"This board is empty."_s},                      // boardEmpty
        {u"No hay tarjetas que coincidan."_s, u"No cards match."_s},                     // noMatchingCards
        {u"No se pudo completar la operación. Se conservó el tablero anterior."_s,
         u"Could not complete the operation. The previous board was kept."_s}, // boardOperationFailed
        {u"Renombrar tablero"_s, u"Rename board"_s},                           // renameBoard
        {u"Se borrarán este tablero y sus tarjetas."_s,
         u"This board and its cards will be deleted."_s},        // deleteBoardText
        {u"Eliminar tablero"_s, u"Delete board"_s},              // deleteBoard
        {u"Duplicar tablero"_s, u"Duplicate board"_s},           // duplicateBoard
        {u"Nombre de la copia"_s, u"Name of the copy"_s},        // copyName
        {u"Nuevo tablero"_s, u"New board"_s},                    // newBoard
        {u"Nombre del tablero"_s, u"Board name"_s},              // boardName
        {u"Pictograma ausente"_s, u"Missing pictogram"_s},       // missingPictogram
        {u"Mover a otro tablero"_s, u"Move to another board"_s}, // moveToOtherBoard
        {u"No se pudo reproducir el audio de la tarjeta."_s,
         u"Could not play the card's audio."_s},                                  // cardAudioFailed
        {u"Volver al mensaje"_s, u"Back to the message"_s},                       // backToMessage
        {u"Nueva tarjeta"_s, u"New card"_s},                                      // newCard
        {u"Editar tarjeta"_s, u"Edit card"_s},                                    // editCardTitle
        {u"Tarjeta de texto"_s, u"Text card"_s},                                  // textCard
        {u"Conservar pictograma actual"_s, u"Keep the current pictogram"_s},      // keepCurrentPictogram
        {u"Pictograma de la tarjeta"_s, u"Card pictogram"_s},                     // cardPictogram
        {u"Buscar pictograma"_s, u"Find a pictogram"_s},                          // findPictogram
        {u"No se pudo abrir la biblioteca."_s, u"Could not open the library."_s}, // libraryOpenFailed
        {u"Color"_s, u"Colour"_s},                                                // color
        {u"Elegir imagen"_s, u"Choose image"_s},                                  // chooseImage
        {u"Cambiar imagen"_s, u"Change image"_s},                                 // changeImage
        {u"Elegí una imagen PNG o JPEG válida."_s, u"Choose a valid PNG or JPEG image."_s}, // imagePickFailed
        {u"Quitar imagen"_s, u"Remove image"_s},                                            // removeImage
        {u"Vista previa de la imagen"_s, u"Image preview"_s},                               // imagePreview
        {u"No se pudo mostrar la imagen."_s, u"Could not show the image."_s},               // imageNotShown
        {u"Elegir audio WAV"_s, u"Choose WAV audio"_s},                                     // chooseAudio
        {u"Cambiar audio"_s, u"Change audio"_s},                                            // changeAudio
        {u"Elegí un WAV PCM de 16 bits, de hasta 10 segundos y 1 MB."_s,
         u"Choose a 16-bit PCM WAV of up to 10 seconds and 1 MB."_s},            // audioPickFailed
        {u"Quitar audio"_s, u"Remove audio"_s},                                  // removeAudio
        {u"Escuchar vista previa"_s, u"Play preview"_s},                         // listenPreview
        {u"Detener vista previa"_s, u"Stop preview"_s},                          // stopPreview
        {u"No se pudo escuchar este audio."_s, u"Could not play this audio."_s}, // previewFailed
        {u"Guardar tarjeta"_s, u"Save card"_s},                                  // saveCard
        {u"Grabar audio"_s, u"Record audio"_s},                                  // recordAudio
        {u"Detener grabación"_s, u"Stop recording"_s},                           // stopRecording
        {u"Nivel del micrófono"_s, u"Microphone level"_s},                       // recordingLevel
        {u"No se pudo grabar. Revisá que haya un micrófono conectado y volvé a intentar."_s,
         u"Could not record. Check that a microphone is connected and try again."_s}, // recordFailed
        {u"Decir con la voz en lugar del audio"_s,
         u"Say it with the voice instead of the audio"_s}, // useVoiceInstead
        {u"El tablero ya no está en el perfil."_s, u"The board is no longer in the profile."_s}, // boardGone
    });
    // The pair is found by the key's number, and m_language then picks one side of it. The
    // compiler checks the number of pairs, not their order, so a pair moved without its key shows
    // the wrong text with no error.
    return texts.text(key, m_language);
}

// With 3 and 10 it gives "Grabando: 3 de 10 segundos" or "Recording: 3 of 10 seconds". Neither
// number is checked, so keeping the seconds within the limit is up to the caller.
QString VocabularyStrings::recordingTime(int seconds, int limit) const
{
    // The numbers have to become strings first. QString::arg fills several placeholders at once
    // only from strings; given two integers, it would take the second as a field width and leave
    // "%2" in the text.
    return m_language.withValues(u"Grabando: %1 de %2 segundos"_s, u"Recording: %1 of %2 seconds"_s,
                                 QString::number(seconds), QString::number(limit));
}

// The whole label is one template per language, not a verb glued to a name, so each language is
// free to place the name where its grammar needs it. The methods below with an item argument work
// the same way.
QString VocabularyStrings::linkLabel(const QString &item) const
{
    return m_language.withValues(u"Vincular %1"_s, u"Link %1"_s, item);
}

// Here the name comes first and the state follows: "casa" gives "casa, en tu tablero".
QString VocabularyStrings::inBoardLabel(const QString &item) const
{
    return m_language.withValues(u"%1, en tu tablero"_s, u"%1, on your board"_s, item);
}

QString VocabularyStrings::addLabel(const QString &item) const
{
    return m_language.withValues(u"Agregar %1"_s, u"Add %1"_s, item);
}

// The item is the card that moves, not the one it is moved in front of: "casa" gives "Mover casa
// antes", or "Move casa earlier" in English.
QString VocabularyStrings::moveBefore(const QString &item) const
{
    return m_language.withValues(u"Mover %1 antes"_s, u"Move %1 earlier"_s, item);
}

// The counterpart of moveBefore; again the item is the card being moved, here towards the end.
QString VocabularyStrings::moveAfter(const QString &item) const
{
    return m_language.withValues(u"Mover %1 después"_s, u"Move %1 later"_s, item);
}

QString VocabularyStrings::editCard(const QString &item) const
{
    return m_language.withValues(u"Editar tarjeta %1"_s, u"Edit card %1"_s, item);
}

QString VocabularyStrings::removeFromBoard(const QString &item) const
{
    return m_language.withValues(u"Quitar %1 de mi tablero"_s, u"Remove %1 from my board"_s, item);
}

// The quotation marks belong to the templates because they differ by language, « » in Spanish and
// “ ” in English. The name is passed bare, or it would be quoted twice.
QString VocabularyStrings::deleteBoardTitle(const QString &item) const
{
    return m_language.withValues(u"¿Eliminar «%1»?"_s, u"Delete “%1”?"_s, item);
}

QString VocabularyStrings::playAudioOf(const QString &item) const
{
    return m_language.withValues(u"Reproducir audio de %1"_s, u"Play audio of %1"_s, item);
}

// Pairs with playAudioOf: given the same item, the two labels name the same card and differ only
// in the action.
QString VocabularyStrings::stopAudioOf(const QString &item) const
{
    return m_language.withValues(u"Detener audio de %1"_s, u"Stop audio of %1"_s, item);
}

QString VocabularyStrings::moveCardTitle(const QString &item) const
{
    return m_language.withValues(u"Mover «%1»"_s, u"Move “%1”"_s, item);
}

QString VocabularyStrings::noRoom(const QString &item) const
{
    return m_language.withValues(u"%1 · Sin lugar"_s, u"%1 · No room"_s, item);
}

// Takes the position as text already, so "3" gives "Posición 3"; no number is formatted or shifted
// by one here.
QString VocabularyStrings::placeNumber(const QString &item) const
{
    return m_language.withValues(u"Posición %1"_s, u"Position %1"_s, item);
}

// The count is used as given: 1 gives "1 tarjeta agregada", 4 gives "4 tarjetas agregadas", and 0
// takes the plural as well.
QString VocabularyStrings::cardsAdded(int count) const
{
    // In Spanish both the noun and the participle change in the singular, so the whole phrase is
    // replaced and not just an ending.
    if (count == 1) {
        return m_language.pick(u"1 tarjeta agregada"_s, u"1 card added"_s);
    }
    // The space that separates number and words is part of each literal; without it the result
    // would read "4tarjetas agregadas".
    return QString::number(count) + m_language.pick(u" tarjetas agregadas"_s, u" cards added"_s);
}

// Describes what a search covers, from the chosen category and the categories it is narrowed to.
// Either may be empty, which gives four forms, from "Todas las categorías" to "Comida, solo lo
// relacionado con Lugares". The names are inserted as received, so they have to be in the display
// language already.
QString VocabularyStrings::catalogScope(const QString &filter, const QStringList &narrowedTo) const
{
    // This return has to come first: the code after it calls last(), which must not be used on an
    // empty list.
    if (narrowedTo.isEmpty()) {
        return filter.isEmpty() ? allCategories() : filter;
    }
    // "Lugares", "Personas y Comida", "Personas, Comida y Lugares".
    QString categories = narrowedTo.last();
    // A single category is already complete as it stands and skips the joining.
    if (narrowedTo.size() > 1) {
        // All names but the last are joined with commas, then the last follows the conjunction.
        // For Personas, Comida and Lugares, first(2) gives "Personas, Comida", and " y Lugares"
        // completes it. With two names the first part is one name and no comma appears.
        categories = narrowedTo.first(narrowedTo.size() - 1).join(u", "_s) +
                     m_language.pick(u" y "_s, u" and "_s) + narrowedTo.last();
    }
    // With no category chosen, the sentence has to open by itself, hence the capital in "Solo";
    // the form below continues after the category's name in lower case.
    if (filter.isEmpty()) {
        return m_language.withValues(u"Solo lo relacionado con %1"_s, u"Only what relates to %1"_s,
                                     categories);
    }
    // Both values go in during one pass, so a category name that contains "%2" is not filled with
    // the list.
    return m_language.withValues(u"%1, solo lo relacionado con %2"_s, u"%1, only what relates to %2"_s,
                                 filter, categories);
}

// With "Comida", 120 and 30 it gives "Comida · 120 opciones · 30 visibles". The first part is any
// text the caller passes, and the two counts are not compared with each other.
QString VocabularyStrings::catalogStatus(const QString &filter, int total, int shown) const
{
    // QString::number writes plain digits without a thousands separator, so 12000 appears as
    // "12000" in both languages.
    return m_language.withValues(u"%1 · %2 opciones · %3 visibles"_s, u"%1 · %2 options · %3 shown"_s, filter,
                                 QString::number(total), QString::number(shown));
}

// Maps an English word-class code such as "verb" to its name, "Verbo" or "Verb". The comparison is
// exact and case-sensitive, so "Verb" is not found as a code.
QString VocabularyStrings::partOfSpeechName(const QString &partOfSpeech) const
{
    // Each row is code, Spanish, English. The size is written out, so a new row needs it raised; a
    // size larger than the rows would leave empty entries at the end, and an empty code would
    // match them.
    static const std::array<std::tuple<QString, QString, QString>, 9> names = {{
        {u"noun"_s, u"Sustantivo"_s, u"Noun"_s},
        {u"verb"_s, u"Verbo"_s, u"Verb"_s},
        {u"adjective"_s, u"Adjetivo"_s, u"Adjective"_s},
        {u"adverb"_s, u"Adverbio"_s, u"Adverb"_s},
        {u"pronoun"_s, u"Pronombre"_s, u"Pronoun"_s},
        {u"preposition"_s, u"Preposición"_s, u"Preposition"_s},
        {u"conjunction"_s, u"Conjunción"_s, u"Conjunction"_s},
        {u"determiner"_s, u"Determinante"_s, u"Determiner"_s},
        {u"interjection"_s, u"Interjección"_s, u"Interjection"_s},
    }};
    // A linear scan is enough for nine rows, and the references avoid copying three strings for
    // each row.
    for (const auto &[key, spanish, english] : names) {
        if (key == partOfSpeech) {
            return m_language.pick(spanish, english);
        }
    }
    // An unknown code comes back unchanged, so the caller gets the raw code to show and not a
    // blank.
    return partOfSpeech;
}

// Names a card colour by its number: 0 is "Blanco" or "White" and 4 is "Rosa" or "Pink".
QString VocabularyStrings::colorName(int index) const
{
    // The position is the colour's number, so reordering the rows renames colours, and a new one
    // belongs at the end with the size raised to match.
    static const std::array<SpanishEnglish, 5> names = {{
        {u"Blanco"_s, u"White"_s},
        {u"Amarillo"_s, u"Yellow"_s},
        {u"Verde"_s, u"Green"_s},
        {u"Azul"_s, u"Blue"_s},
        {u"Rosa"_s, u"Pink"_s},
    }};
    // Comes before the conversion to an unsigned index, where -1 would turn into a huge number and
    // make at() throw. With five names, -1 and 5 both give an empty string.
    if (index < 0 || index >= static_cast<int>(names.size())) {
        return {};
    }
    return m_language.pick(names.at(static_cast<std::size_t>(index)));
}

// Turns the reason an image was refused into a sentence that says what is wrong and, for most
// reasons, what to choose instead. Codes come from the documents channel's constants, so a renamed
// constant breaks the build here and does not silently miss.
QString VocabularyStrings::imageProblem(const QString &reason) const
{
    // Holds views and pointers, not QStrings, so that the table can be constexpr and needs no
    // construction at run time.
    struct Reason
    {
        QStringView name;
        // Points to a literal that ends in a null character, which fromUtf16 relies on when it is
        // called without a length.
        const char16_t *spanish;
        const char16_t *english;
    };
    // The limits in these sentences, 16 MB, 12,000 pixels a side and 40 million in all, are plain
    // text. They do not follow a limit set elsewhere, so a change to one has to be repeated here
    // in both languages.
    static constexpr Reason reasons[] = {
        {channels::documents::refusalReason::tooLarge, u"La imagen pesa más de 16 MB. Elegí una más liviana.",
         u"The image is larger than 16 MB. Choose a lighter one."},
        {channels::documents::refusalReason::empty,
         u"El archivo está vacío. Elegí una imagen PNG, JPEG o WebP.",
         u"The file is empty. Choose a PNG, JPEG or WebP image."},
        {channels::documents::refusalReason::notAFile,
         u"Eso no es un archivo. Elegí una imagen PNG, JPEG o WebP.",
         u"That is not a file. Choose a PNG, JPEG or WebP image."},
        {channels::documents::refusalReason::wrongType, u"El archivo no es una imagen PNG, JPEG ni WebP.",
         u"The file is not a PNG, JPEG or WebP image."},
        {channels::documents::refusalReason::pixelSize,
         u"La imagen es demasiado grande: más de 12.000 píxeles de lado o de 40 millones en total. "
         u"Elegí una más chica.",
         u"The image is too large: more than 12,000 pixels a side or 40 million in all. Choose a smaller "
         u"one."},
        {channels::documents::refusalReason::unreadable,
         u"No se pudo leer la imagen: el archivo está dañado o no se puede abrir.",
         u"The image could not be read: the file is damaged or cannot be opened."},
    };
    for (const Reason &known : reasons) {
        if (reason == known.name) {
            // Only the matching row is turned into QStrings; both of its languages are converted
            // before pick() keeps one.
            return m_language.pick(QString::fromUtf16(known.spanish), QString::fromUtf16(known.english));
        }
    }
    // A reason not in the table, such as one added to the channel later, still gives a usable
    // message: the general request for a valid PNG or JPEG image.
    return imagePickFailed();
}

} // namespace parlima
