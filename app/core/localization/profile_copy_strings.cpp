// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_copy_strings.h"

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Picks one message about exporting or importing a profile from a two-language table, and fills in
// the messages that carry a name or a count. Each public method that takes arguments passes its
// own key and values to filled(), which calls text() for the sentence in the object's language and
// then replaces the %1 and %2 markers. The accessors without arguments, written in the header,
// call text() directly. Rows are found by their place in the table, so rows and keys must stay in
// the same order.
QString ProfileCopyStrings::text(Key key) const
{
    // In the order of Key: Spanish, then English.
    static const auto texts = makeTextTable<Key>({
        {u"La copia supera los 5 MB."_s, u"The copy is over 5 MB."_s},                      // tooLarge
        {u"La copia no es un texto JSON válido."_s, u"The copy is not valid JSON text."_s}, // notJson
        {u"La copia es de una versión más nueva de Parlima."_s,
         u"The copy is from a newer version of Parlima."_s},                    // newerVersion
        {u"Versión o formato desconocido."_s, u"Unknown version or format."_s}, // unknownVersionOrFormat
        {u"La lista de grupos de la copia es inválida."_s,
         u"The copy's list of groups is invalid."_s},                               // invalidSectionList
        {u"Grupo desconocido."_s, u"Unknown group."_s},                             // unknownSection
        {u"Identificador de perfil inválido."_s, u"Invalid profile identifier."_s}, // invalidProfileId
        {u"Versión de preferencias desconocida."_s,
         u"Unknown preferences version."_s},                                    // unknownPreferencesVersion
        {u"Tarjeta de vocabulario inválida."_s, u"Invalid vocabulary card."_s}, // invalidVocabularyCard
        {u"Pictogramas de vocabulario duplicados."_s,
         u"Duplicate vocabulary pictograms."_s}, // duplicateVocabularyPictograms
        {u"El historial no pertenece al formato de copia."_s,
         u"The history is not part of the copy format."_s},                               // historyNotInCopy
        {u"La copia contiene valores inválidos."_s, u"The copy holds invalid values."_s}, // invalidValues
        {u"La copia contiene campos inválidos."_s, u"The copy holds invalid fields."_s},  // invalidFields
        {u"La copia supera los límites del perfil."_s,
         u"The copy is over the profile's limits."_s}, // overProfileLimits
        {u"Elegí al menos un grupo para exportar."_s,
         u"Choose at least one group to export."_s},                               // chooseASection
        {u"Importar «%1»"_s, u"Import «%1»"_s},                                    // importTitle
        {u"Se creará el perfil «%1»."_s, u"The profile «%1» will be created."_s},  // importCreates
        {u"Tarjetas personales: %1"_s, u"Personal cards: %1"_s},                   // importVocabulary
        {u"Tableros: %1 · Tarjetas: %2"_s, u"Boards: %1 · Cards: %2"_s},           // importBoards
        {u"Imágenes: %1 · Audios: %2"_s, u"Pictures: %1 · Sounds: %2"_s},          // importMedia
        {u"Favoritos: %1 · Frases: %2"_s, u"Favourites: %1 · Phrases: %2"_s},      // importSaved
        {u"Registro de actividad: %1 eventos"_s, u"Activity record: %1 events"_s}, // importActivity
        {u"Copia guardada."_s, u"Copy saved."_s},                                  // copySaved
        {u"El archivo está dañado o su formato no es compatible."_s,
         u"The file is damaged or its format is not supported."_s}, // damagedFile
        {u"El archivo está vacío: no es una copia de Parlima."_s,
         u"The file is empty: it is not a Parlima copy."_s}, // emptyFile
        {u"Eso no es un archivo. Elegí una copia de Parlima."_s,
         u"That is not a file. Choose a Parlima copy."_s},                    // notAFile
        {u"No se pudo leer el archivo."_s, u"The file could not be read."_s}, // unreadableFile
        {u"No se pudo completar la copia. Revisá el formato y el almacenamiento."_s,
         u"The copy could not be completed. Check the format and the storage."_s}, // copyFailed
    });
    // The table is a function-local static: it is built on the first call, in a thread-safe way,
    // and then shared by all objects of the class. It therefore holds both languages, and
    // m_language has to be applied here on each call; building it from m_language would fix the
    // language of the first caller for everyone.
    return texts.text(key, m_language);
}

// The argument goes between the quotation marks already in the text: "Casa" gives "Importar
// «Casa»" or "Import «Casa»".
QString ProfileCopyStrings::importTitle(const QString &a1) const
{
    return filled(Key::importTitle, a1);
}

// The sentence announces a profile that does not exist yet, so a1 should be the name the new
// profile will get.
QString ProfileCopyStrings::importCreates(const QString &a1) const
{
    return filled(Key::importCreates, a1);
}

// The count arrives as a string, so the caller decides how the number is written: "12" gives
// "Personal cards: 12".
QString ProfileCopyStrings::importVocabulary(const QString &a1) const
{
    return filled(Key::importVocabulary, a1);
}

// The order of the arguments matters, as both are strings and a swap would still compile: boards
// first, then cards. "3" and "40" give "Boards: 3 · Cards: 40".
QString ProfileCopyStrings::importBoards(const QString &a1, const QString &a2) const
{
    return filled(Key::importBoards, a1, a2);
}

// Pictures fill %1 and sounds fill %2, in both languages.
QString ProfileCopyStrings::importMedia(const QString &a1, const QString &a2) const
{
    return filled(Key::importMedia, a1, a2);
}

// Favourites come first and phrases second: "5" and "2" give "Favourites: 5 · Phrases: 2".
QString ProfileCopyStrings::importSaved(const QString &a1, const QString &a2) const
{
    return filled(Key::importSaved, a1, a2);
}

// Only the number is passed; the word for events is part of the text in each language.
QString ProfileCopyStrings::importActivity(const QString &a1) const
{
    return filled(Key::importActivity, a1);
}

} // namespace parlima
