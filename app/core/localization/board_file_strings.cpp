// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_file_strings.h"

#include "channels/local_documents_channel.h"

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Holds the Spanish and English wording for importing and exporting boards, and turns a key plus
// optional values into the message to show. A call goes from a named method to this lookup,
// directly for a fixed text or through filled() when the text has %1, %2 or %3 to replace. The
// table is built once, on the first call, and all instances share it, so only the language stored
// in the instance decides which column is read. Rows are matched to keys by position: the trailing
// names are just comments, and a row added, removed or moved must change in Key at the same place.
QString BoardFileStrings::text(Key key) const
{
    // In the order of Key: Spanish, then English.
    static const auto texts = makeTextTable<Key>({
        {u"Importar tableros…"_s, u"Import boards…"_s},                  // importBoards
        {u"Exportar este tablero…"_s, u"Export this board…"_s},          // exportBoard
        {u"Exportar tableros…"_s, u"Export boards…"_s},                  // exportAll
        {u"Exportar tablero principal…"_s, u"Export the main board…"_s}, // exportBuiltIn
        {u"Importar tableros"_s, u"Import boards"_s},                    // previewTitle
        {u"Queda afuera:"_s, u"Left out:"_s},                            // leftOutTitle
        {u"No queda nada afuera."_s, u"Nothing is left out."_s},         // nothingLeftOut
        {u"Reemplazar"_s, u"Replace"_s},                                 // replace
        {u"Importar como copia"_s, u"Import as a copy"_s},               // importAsCopy
        {u"Importar"_s, u"Import"_s},                                    // confirmImport
        {u"Cancelar"_s, u"Cancel"_s},                                    // cancel
        {u"No se pudo abrir el archivo de tableros."_s, u"Could not open the boards file."_s},   // openFailed
        {u"No se pudo guardar el archivo de tableros."_s, u"Could not save the boards file."_s}, // saveFailed
        {u"No se pudo importar. El perfil quedó como estaba."_s,
         u"Could not import. The profile was left as it was."_s},          // importFailed
        {u"Tablero ausente"_s, u"Missing board"_s},                        // linkMissing
        {u"Abre «%1»"_s, u"Opens «%1»"_s},                                 // opensBoard
        {u"%1 · %2 tarjetas"_s, u"%1 · %2 cards"_s},                       // boardSummary
        {u"Imágenes: %1 · Sonidos: %2"_s, u"Pictures: %1 · Sounds: %2"_s}, // mediaFound
        {u"Ya hay un tablero «%1» en el perfil."_s,
         u"There is already a board «%1» in the profile."_s},             // sameBoardExists
        {u"Se importaron %1 tableros."_s, u"%1 boards were imported."_s}, // imported
        {u"Se exportaron %1 tableros."_s, u"%1 boards were exported."_s}, // exported
        {u"«%1» no se puede importar: supera los %2 MB permitidos."_s,
         u"«%1» cannot be imported: it is over the %2 MB allowed."_s}, // fileTooLarge
        {u"«%1» no se puede importar: no es un archivo de tableros .obf ni un paquete .obz."_s,
         u"«%1» cannot be imported: it is neither an .obf boards file nor an .obz package."_s}, // notBoardFile
        {u"«%1» no se puede importar: su contenido no es JSON válido."_s,
         u"«%1» cannot be imported: its content is not valid JSON."_s}, // badJson
        {u"«%1» no se puede importar: tiene demasiados niveles anidados."_s,
         u"«%1» cannot be imported: it is nested too deeply."_s}, // tooDeep
        {u"«%1» no se puede importar: tiene un texto o un dato demasiado largo."_s,
         u"«%1» cannot be imported: it holds a text or value that is too long."_s}, // textTooLong
        {u"«%1» no se puede importar: no declara el formato Open Board (open-board-0.1)."_s,
         u"«%1» cannot be imported: it does not declare the Open Board format (open-board-0.1)."_s}, // unknownFormat
        {u"«%1» no se puede importar: no tiene tableros."_s,
         u"«%1» cannot be imported: it holds no boards."_s}, // noBoards
        {u"«%1» no se puede importar: tiene más de %2 tableros."_s,
         u"«%1» cannot be imported: it holds more than %2 boards."_s}, // tooManyBoards
        {u"«%1» no se puede importar: el tablero «%2» tiene más de %3 botones."_s,
         u"«%1» cannot be imported: the board «%2» has more than %3 buttons."_s}, // tooManyButtons
        {u"«%1» no se puede importar: el tablero «%2» tiene demasiadas imágenes o sonidos."_s,
         u"«%1» cannot be imported: the board «%2» has too many pictures or sounds."_s}, // tooManyMedia
        {u"«%1» no se puede importar: la cuadrícula del tablero «%2» supera 12 filas o 12 columnas."_s,
         u"«%1» cannot be imported: the grid of the board «%2» is over 12 rows or 12 columns."_s}, // gridTooLarge
        {u"«%1» no se puede importar: la cuadrícula del tablero «%2» no coincide con sus filas y columnas."_s,
         u"«%1» cannot be imported: the grid of the board «%2» does not match its rows and columns."_s}, // gridMismatch
        {u"«%1» no se puede importar: el tablero «%2» repite el botón «%3»."_s,
         u"«%1» cannot be imported: the board «%2» repeats the button «%3»."_s}, // duplicateButton
        {u"«%1» no se puede importar: repite el tablero «%2»."_s,
         u"«%1» cannot be imported: it repeats the board «%2»."_s}, // duplicateBoard
        {u"«%1» no se puede importar: el tablero «%2» repite la imagen o el sonido «%3»."_s,
         u"«%1» cannot be imported: the board «%2» repeats the picture or sound «%3»."_s}, // duplicateMedia
        {u"«%1» no se puede importar: el botón «%2» abre el tablero «%3», que no está en el paquete."_s,
         u"«%1» cannot be imported: the button «%2» opens the board «%3», which is not in the package."_s}, // missingLink
        {u"«%1» no se puede importar: el tablero «%2» tiene un dato inválido en «%3»."_s,
         u"«%1» cannot be imported: the board «%2» has an invalid value in «%3»."_s}, // badValue
        {u"«%1» no se puede importar: el paquete tiene más de %2 archivos."_s,
         u"«%1» cannot be imported: the package holds more than %2 files."_s}, // tooManyEntries
        {u"«%1» no se puede importar: el paquete se descomprime a mucho más de lo permitido y no se abrió."_s,
         u"«%1» cannot be imported: the package unpacks to far more than allowed and was not opened."_s}, // zipBomb
        {u"«%1» no se puede importar: el paquete tiene una ruta que sale de él («%2»)."_s,
         u"«%1» cannot be imported: the package holds a path that leaves it («%2»)."_s}, // unsafePath
        {u"«%1» no se puede importar: el paquete .obz está dañado."_s,
         u"«%1» cannot be imported: the .obz package is damaged."_s}, // damagedPackage
        {u"«%1» no se puede importar: falta «%2» dentro del paquete."_s,
         u"«%1» cannot be imported: «%2» is missing from the package."_s}, // missingEntry
        {u"«%1» no se puede importar: la imagen «%2» dice ser %3 pero no lo es."_s,
         u"«%1» cannot be imported: the picture «%2» claims to be %3 but is not."_s}, // pictureMismatch
        {u"Los tableros no entran en el perfil: quedarían más de %1 tableros."_s,
         u"The boards do not fit in the profile: there would be more than %1 boards."_s}, // profileFull
        {u"Los tableros no entran en el perfil: ocupan más de lo que el perfil puede guardar."_s,
         u"The boards do not fit in the profile: they take more than the profile can store."_s}, // recordTooLarge
        {u"«%1»: la imagen no se guarda porque es %2; Parlima guarda imágenes PNG, JPEG y WebP."_s,
         u"«%1»: the picture is not kept because it is %2; Parlima keeps PNG, JPEG and WebP pictures."_s}, // pictureNotKept
        {u"«%1»: la imagen es una dirección de internet; se guarda la dirección, no se descarga."_s,
         u"«%1»: the picture is an internet address; the address is kept, nothing is downloaded."_s}, // pictureAddressOnly
        {u"«%1»: la imagen no está en el archivo."_s,
         u"«%1»: the picture is not in the file."_s}, // pictureMissing
        {u"«%1»: la imagen no se guarda porque pesa más de 16 MB."_s,
         u"«%1»: the picture is not kept because it is larger than 16 MB."_s}, // pictureTooHeavy
        {u"«%1»: la imagen no se guarda porque no es una imagen PNG, JPEG ni WebP."_s,
         u"«%1»: the picture is not kept because it is not a PNG, JPEG or WebP picture."_s}, // pictureWrongType
        {u"«%1»: la imagen no se guarda porque es demasiado grande: más de 12.000 píxeles de lado o de 40 millones en total."_s,
         u"«%1»: the picture is not kept because it is too large: more than 12,000 pixels a side or 40 million in all."_s}, // picturePixelSize
        {u"«%1»: la imagen no se guarda porque está dañada y no se puede leer."_s,
         u"«%1»: the picture is not kept because it is damaged and cannot be read."_s}, // pictureUnreadable
        {u"1 imagen rechazada"_s, u"1 picture refused"_s},                              // onePictureRefused
        {u"%1 imágenes rechazadas"_s, u"%1 pictures refused"_s},                        // picturesRefused
        {u"«%1»: el sonido no se guarda porque no es un WAV PCM de hasta 10 segundos y 1 MB."_s,
         u"«%1»: the sound is not kept because it is not a PCM WAV of up to 10 seconds and 1 MB."_s}, // soundNotKept
        {u"«%1»: el enlace al tablero «%2» se quita porque ese tablero no está en el archivo ni en el perfil."_s,
         u"«%1»: the link to the board «%2» is removed because that board is neither in the file nor in the profile."_s}, // linkNotKept
        {u"«%1»: el texto se acorta a lo que entra en una tarjeta."_s,
         u"«%1»: the text is shortened to what fits on a card."_s}, // textShortened
        {u"Tablero «%1»: una celda nombra un botón que no existe o que ya está en otra celda; queda vacía."_s,
         u"Board «%1»: a cell names a button that does not exist or is already in another cell; it is left empty."_s}, // cellEmptied
        {u"Sin texto"_s, u"No text"_s},                // unnamedCard
        {u"Tablero importado"_s, u"Imported board"_s}, // unnamedBoard
    });
    // The language is read on each call and not when the table is built, so instances in different
    // languages can use the same static table side by side.
    return texts.text(key, m_language);
}

// The guillemets belong to the stored text, so the caller passes the bare name: "Food" gives
// "Opens «Food»" in English and "Abre «Food»" in Spanish.
QString BoardFileStrings::opensBoard(const QString &a1) const
{
    return filled(Key::opensBoard, a1);
}

// The name comes first and the card count second, already turned into text: "Food" and "12" give
// "Food · 12 cards".
QString BoardFileStrings::boardSummary(const QString &a1, const QString &a2) const
{
    return filled(Key::boardSummary, a1, a2);
}

// Pictures come before sounds, and both are counts passed as text: "3" and "1" give "Pictures: 3 ·
// Sounds: 1". Swapping them would still read as a valid sentence, so the order needs care at the
// call.
QString BoardFileStrings::mediaFound(const QString &a1, const QString &a2) const
{
    return filled(Key::mediaFound, a1, a2);
}

// The argument is a board name, not a file name as in the messages about a file that cannot be
// imported.
QString BoardFileStrings::sameBoardExists(const QString &a1) const
{
    return filled(Key::sameBoardExists, a1);
}

// The count arrives as text, ready to insert, whereas picturesRefused() takes a number and
// converts it itself.
QString BoardFileStrings::imported(const QString &a1) const
{
    return filled(Key::imported, a1);
}

QString BoardFileStrings::exported(const QString &a1) const
{
    return filled(Key::exported, a1);
}

// The second argument is the limit, not the size of the file, and the unit is already in the text:
// "food.obz" and "50" end in "it is over the 50 MB allowed."
QString BoardFileStrings::fileTooLarge(const QString &a1, const QString &a2) const
{
    return filled(Key::fileTooLarge, a1, a2);
}

// The file name opens the sentence here and in the other refusals of a file, so the message still
// makes sense when several files are reported together.
QString BoardFileStrings::notBoardFile(const QString &a1) const
{
    return filled(Key::notBoardFile, a1);
}

QString BoardFileStrings::badJson(const QString &a1) const
{
    return filled(Key::badJson, a1);
}

// No limit is shown for the nesting, so the caller passes just the file name; a limit would need a
// %2 in both languages as well as a second argument.
QString BoardFileStrings::tooDeep(const QString &a1) const
{
    return filled(Key::tooDeep, a1);
}

QString BoardFileStrings::textTooLong(const QString &a1) const
{
    return filled(Key::textTooLong, a1);
}

// The format identifier open-board-0.1 is written into both translations, so accepting another one
// means editing the text as well as the check.
QString BoardFileStrings::unknownFormat(const QString &a1) const
{
    return filled(Key::unknownFormat, a1);
}

QString BoardFileStrings::noBoards(const QString &a1) const
{
    return filled(Key::noBoards, a1);
}

// The second argument is the highest number allowed, not the number found: "a.obz" and "100" give
// "it holds more than 100 boards".
QString BoardFileStrings::tooManyBoards(const QString &a1, const QString &a2) const
{
    return filled(Key::tooManyBoards, a1, a2);
}

// The arguments run from the outside in: file, board, then the button limit. "a.obz", "Food" and
// "200" give "the board «Food» has more than 200 buttons".
QString BoardFileStrings::tooManyButtons(const QString &a1, const QString &a2, const QString &a3) const
{
    return filled(Key::tooManyButtons, a1, a2, a3);
}

QString BoardFileStrings::tooManyMedia(const QString &a1, const QString &a2) const
{
    return filled(Key::tooManyMedia, a1, a2);
}

// Takes the file and the board but no limit, because the 12 rows and 12 columns are written into
// both translations. If the accepted grid size changes, this text has to change with it.
QString BoardFileStrings::gridTooLarge(const QString &a1, const QString &a2) const
{
    return filled(Key::gridTooLarge, a1, a2);
}

// Tells of a grid that disagrees with its own declared rows and columns, whatever its size;
// gridTooLarge() covers the one that is over the limit.
QString BoardFileStrings::gridMismatch(const QString &a1, const QString &a2) const
{
    return filled(Key::gridMismatch, a1, a2);
}

// The repeated button is the third argument, after the file and the board that holds it.
QString BoardFileStrings::duplicateButton(const QString &a1, const QString &a2, const QString &a3) const
{
    return filled(Key::duplicateButton, a1, a2, a3);
}

QString BoardFileStrings::duplicateBoard(const QString &a1, const QString &a2) const
{
    return filled(Key::duplicateBoard, a1, a2);
}

// One text serves both kinds of media, so the third argument identifies the repeated item without
// saying whether it is a picture or a sound.
QString BoardFileStrings::duplicateMedia(const QString &a1, const QString &a2, const QString &a3) const
{
    return filled(Key::duplicateMedia, a1, a2, a3);
}

// The second argument is the button and the third the board it opens; unlike in duplicateButton(),
// the second is not a board. This text refuses the whole file, while linkNotKept() reports a link
// that is merely removed.
QString BoardFileStrings::missingLink(const QString &a1, const QString &a2, const QString &a3) const
{
    return filled(Key::missingLink, a1, a2, a3);
}

// The third argument says where in the board the invalid value is, not what the value was:
// "a.obf", "Food" and "grid" end in "has an invalid value in «grid»."
QString BoardFileStrings::badValue(const QString &a1, const QString &a2, const QString &a3) const
{
    return filled(Key::badValue, a1, a2, a3);
}

QString BoardFileStrings::tooManyEntries(const QString &a1, const QString &a2) const
{
    return filled(Key::tooManyEntries, a1, a2);
}

QString BoardFileStrings::zipBomb(const QString &a1) const
{
    return filled(Key::zipBomb, a1);
}

// The second argument is the offending path inside the package, shown in parentheses and
// guillemets so that it stands apart from the package name.
QString BoardFileStrings::unsafePath(const QString &a1, const QString &a2) const
{
    return filled(Key::unsafePath, a1, a2);
}

QString BoardFileStrings::damagedPackage(const QString &a1) const
{
    return filled(Key::damagedPackage, a1);
}

// Here the second argument is the absent entry and the first the package that should hold it:
// "a.obz" and "b.obf" give "«b.obf» is missing from the package."
QString BoardFileStrings::missingEntry(const QString &a1, const QString &a2) const
{
    return filled(Key::missingEntry, a1, a2);
}

// The third argument is the type the picture claims, inserted without guillemets, so it should
// read as a word in the sentence: "PNG" gives "claims to be PNG but is not."
QString BoardFileStrings::pictureMismatch(const QString &a1, const QString &a2, const QString &a3) const
{
    return filled(Key::pictureMismatch, a1, a2, a3);
}

// The only argument is the largest number of boards the profile may hold. No file is named,
// because the sentence is about the boards taken together.
QString BoardFileStrings::profileFull(const QString &a1) const
{
    return filled(Key::profileFull, a1);
}

// From here on most texts report something left out of an import and start with the affected item,
// not with a refused file. The second argument completes "because it is %2", so a format name such
// as "GIF" fits; the accepted formats are fixed in the text.
QString BoardFileStrings::pictureNotKept(const QString &a1, const QString &a2) const
{
    return filled(Key::pictureNotKept, a1, a2);
}

QString BoardFileStrings::pictureAddressOnly(const QString &a1) const
{
    return filled(Key::pictureAddressOnly, a1);
}

QString BoardFileStrings::pictureMissing(const QString &a1) const
{
    return filled(Key::pictureMissing, a1);
}

QString BoardFileStrings::pictureRefused(const QString &card, const QString &reason) const
{
    namespace refusal = channels::documents::refusalReason;
    // Three reasons are compared, and the last branch takes everything else, so "unreadable"
    // itself and a reason added later both get the damaged-picture text. A new reason with its own
    // wording needs a branch here, a key and a table row.
    const Key key = reason == refusal::tooLarge    ? Key::pictureTooHeavy
                    : reason == refusal::wrongType ? Key::pictureWrongType
                    : reason == refusal::pixelSize ? Key::picturePixelSize
                                                   : Key::pictureUnreadable;
    // The reason chooses only the key; the four texts share a single %1 for the card, so one call
    // fits whichever was chosen. Their limits, such as 16 MB or 12,000 pixels, are part of the
    // wording.
    return filled(key, card);
}

QString BoardFileStrings::picturesRefused(int count) const
{
    // Exactly one has its own text, since both noun and participle change in Spanish, and that
    // text has no marker, so it skips filled(). Other counts use the plural: 0 gives "0 pictures
    // refused" and 3 gives "3 pictures refused".
    return count == 1 ? text(Key::onePictureRefused) : filled(Key::picturesRefused, QString::number(count));
}

// A single text covers a wrong format, a sound over 10 seconds and one over 1 MB, so the caller
// has no reason to pass.
QString BoardFileStrings::soundNotKept(const QString &a1) const
{
    return filled(Key::soundNotKept, a1);
}

// The first argument is the item that held the link, the second the board it pointed to, which is
// in neither the file nor the profile.
QString BoardFileStrings::linkNotKept(const QString &a1, const QString &a2) const
{
    return filled(Key::linkNotKept, a1, a2);
}

QString BoardFileStrings::textShortened(const QString &a1) const
{
    return filled(Key::textShortened, a1);
}

// Takes the board, not the cell or the button, so several emptied cells of one board give
// identical messages.
QString BoardFileStrings::cellEmptied(const QString &a1) const
{
    return filled(Key::cellEmptied, a1);
}

} // namespace parlima
