// SPDX-License-Identifier: GPL-3.0-or-later
#include "home_strings.h"

#include "channels/snapshot_vault_channel.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Produces the wording of the communication screen in Spanish or English. Fixed texts come from a
// table indexed by Key, built on the first call and shared by all instances. Sentences that carry
// a value skip that table: their methods hold both language versions themselves and let m_language
// choose one and insert the value. The reasons why nothing can be saved follow a third path, a
// small list searched by the name of the reason, with a general sentence when no name matches.
QString HomeStrings::text(Key key) const
{
    // In the order of Key: Spanish, then English.
    static const auto texts = makeTextTable<Key>({
        {u"Perfiles"_s, u"Profiles"_s},                                // profiles
        {u"Tableros"_s, u"Boards"_s},                                  // boards
        {u"Guardados"_s, u"Saved"_s},                                  // saved
        {u"Agregar texto al mensaje"_s, u"Add text to the message"_s}, // addTextToMessage
        {u"Grupos"_s, u"Groups"_s},                                    // groups
        {u"Reintentar preferencias"_s, u"Retry preferences"_s},        // retryPreferences
        {u"Esta parte todavía no está disponible en esta versión."_s,
         u"This part is not available in this version yet."_s},             // notAvailableYet
        {u"Acceso rápido"_s, u"Quick access"_s},                            // quickAccess
        {u"Frase guardada"_s, u"Phrase saved"_s},                           // phraseSaved
        {u"No se pudo guardar la frase"_s, u"Could not save the phrase"_s}, // phraseSaveFailed
        {u"No se pudieron cargar los datos locales."_s,
         u"Could not load the local data."_s},                                // localDataFailed
        {u"Borrando y verificando datos"_s, u"Erasing and verifying data"_s}, // erasingData
        {u"Resaltado del escaneo"_s, u"Scanning highlight"_s},                // scanHighlight
        {u"Volver a grupos"_s, u"Back to groups"_s},                          // backToGroups
        {u"Para cambiar el orden podés usar Ordenar mensaje"_s,
         u"To change the order you can use Arrange message"_s}, // orderHint
        {u"Agregar al mensaje"_s, u"Add to the message"_s},     // addToMessage
        {u"Buscar un pictograma o escribir texto para el mensaje"_s,
         u"Search a pictogram or type text for the message"_s},                           // searchOrTypeLabel
        {u"Buscar o escribir"_s, u"Search or type"_s},                                    // searchOrType
        {u"Buscá un pictograma o escribí texto"_s, u"Search a pictogram or type text"_s}, // searchOrTypeTip
        {u"Resultados"_s, u"Results"_s},                                                  // results
        {u"Cómo comunicarte"_s, u"How to communicate"_s},                                 // helpTitle
        {u"1. Elegí símbolos o escribí texto."_s, u"1. Choose symbols or type text."_s},  // helpChoose
        {u"2. Usá Ordenar mensaje para mover o quitar elementos. También podés arrastrarlos."_s,
         u"2. Use Arrange message to move or remove items. You can also drag them."_s}, // helpOrder
        {u"3. Elegí la bocina para revisar el mensaje."_s,
         u"3. Choose the speaker to review the message."_s},                              // helpReview
        {u"4. Revisá la oración y confirmá."_s, u"4. Check the sentence and confirm."_s}, // helpConfirm
        {u"En Menú están los ajustes y la privacidad. Podés recorrer los controles con Tab y activarlos con Enter o Espacio. Las sugerencias nunca se agregan ni se reproducen solas."_s,
         u"The settings and privacy are in Menu. You can move through the controls with Tab and activate them with Enter or Space. Suggestions are never added or played on their own."_s}, // helpMenu
        {u"Entendido"_s, u"Got it"_s}, // understood
        {u"Con las flechas pasás de una tarjeta a otra (Inicio y Fin van a los extremos de la fila). F6 salta a la zona siguiente y Mayús+F6 a la anterior: Tu mensaje, Acceso rápido, Grupos y Sugerencias. Escape vuelve de un grupo a la lista de grupos."_s,
         u"The arrow keys move from card to card (Home and End go to the ends of the row). F6 jumps to the next zone and Shift+F6 to the previous one: Your message, Quick access, Groups and Suggestions. Escape goes back from a group to the list of groups."_s}, // helpKeyboard
        {u"Ver opciones del mensaje"_s, u"See the message's options"_s},     // messageOptions
        {u"Tocá el mensaje para decirlo"_s, u"Tap the message to say it"_s}, // tapToSpeak
        {u"Reintentar"_s, u"Retry"_s},                                       // retry
        {u"Las preferencias guardadas estaban dañadas: se apartó una copia y se empezó con las preferencias de siempre."_s,
         u"The saved preferences were damaged: a copy was set aside and the usual preferences are in use."_s}, // preferencesSetAside
    });
    // The pairs must follow Key exactly, even where the order looks uneven: understood has the
    // value 26 and helpKeyboard 27, so the button's text stands between two help paragraphs.
    // Swapping only the rows would put the long keyboard help on the button.
    return texts.text(key, m_language);
}

// Position and count are printed as received. The method neither adds one nor checks the range, so
// a caller with an index from zero has to add one first.
QString HomeStrings::elementPosition(const QString &item, int position, int count) const
{
    // For "agua", 2 and 5 the English result is "agua, item 2 of 5". The values are passed in the
    // order of the markers %1, %2 and %3, and QString::number writes plain digits without group
    // separators.
    return m_language.withValues(u"%1, elemento %2 de %3"_s, u"%1, item %2 of %3"_s, item,
                                 QString::number(position), QString::number(count));
}

// Names the item within the action, so several remove buttons can be told apart when read aloud.
QString HomeStrings::removeElement(const QString &item) const
{
    // The label goes in unchanged: "agua" gives "Remove agua" in English, and an empty label
    // leaves only the verb and a space.
    return m_language.withValues(u"Eliminar %1"_s, u"Remove %1"_s, item);
}

// The group's name is inserted as the caller gives it; only the words around it depend on the
// language.
QString HomeStrings::openGroup(const QString &group) const
{
    // A group called "Comida" gives "Abrir grupo Comida" or "Open group Comida".
    return m_language.withValues(u"Abrir grupo %1"_s, u"Open group %1"_s, group);
}

// Puts a word before the label that marks it as a proposal, so it does not sound like something
// already in the message.
QString HomeStrings::suggestion(const QString &label) const
{
    // The label "agua" gives "Sugerencia: agua" or "Suggestion: agua".
    return m_language.withValues(u"Sugerencia: %1"_s, u"Suggestion: %1"_s, label);
}

// Has two outcomes: a complete sentence when there is nothing to read, or the message behind a
// short prefix.
QString HomeStrings::messageNow(const QString &message) const
{
    // Trimming serves only this test. A message of three spaces counts as empty, which avoids
    // announcing "Message:" followed by silence.
    if (message.trimmed().isEmpty()) {
        return m_language.pick(u"El mensaje está vacío."_s, u"The message is empty."_s);
    }
    // Inserts the original text, not the trimmed copy, so outer spaces are kept.
    return m_language.withValues(u"Mensaje: %1"_s, u"Message: %1"_s, message);
}

// Compares the reason with the known names one by one and returns the sentence of the first match.
// It does not look at the store itself: the answer rests entirely on the name it is given.
QString HomeStrings::storageProblem(const QString &reason) const
{
    // Holds views and raw pointers because the list below is constexpr: QString could not be a
    // member of such a constant.
    struct Reason
    {
        // Refers to the vault channel's own constant instead of repeating its spelling, so the
        // name compared here follows that definition.
        QStringView name;
        const char16_t *spanish;
        const char16_t *english;
    };
    // Unlike the Key table, the order here carries no meaning, since entries are found by name. A
    // new reason needs one entry with both sentences; until it has one, it gets the general
    // sentence at the end.
    static constexpr Reason reasons[] = {
        {channels::vault::unavailableReason::storeDamaged,
         u"No se guarda nada: el archivo de perfiles está dañado y no se puede abrir.",
         u"Nothing is saved: the profiles file is damaged and cannot be opened."},
        {channels::vault::unavailableReason::keyMissing,
         u"No se guarda nada: falta en el llavero del sistema la clave que abre los perfiles.",
         u"Nothing is saved: the key that opens the profiles is missing from the system keyring."},
        {channels::vault::unavailableReason::keyringLocked,
         u"No se guarda nada: el llavero del sistema está bloqueado. Desbloquealo y tocá Reintentar.",
         u"Nothing is saved: the system keyring is locked. Unlock it and press Retry."},
        {channels::vault::unavailableReason::keyringAbsent,
         u"No se guarda nada: no hay un llavero del sistema que proteja los perfiles.",
         u"Nothing is saved: there is no system keyring to protect the profiles."},
        {channels::vault::unavailableReason::keyringUnavailable,
         u"No se guarda nada: el llavero del sistema no responde.",
         u"Nothing is saved: the system keyring does not answer."},
        {channels::vault::unavailableReason::folderUnwritable,
         u"No se guarda nada: no se puede escribir en la carpeta de datos de Parlima.",
         u"Nothing is saved: Parlima's data folder cannot be written."},
        {channels::vault::unavailableReason::storeInUse,
         u"No se guarda nada: otra ventana de Parlima está usando los perfiles.",
         u"Nothing is saved: another Parlima window is using the profiles."},
        {channels::vault::unavailableReason::passphraseNeeded,
         u"No se guarda nada hasta que escribas la frase de paso que protege los perfiles.",
         u"Nothing is saved until you type the passphrase that protects the profiles."},
        {channels::vault::unavailableReason::writeFailed,
         u"No se guarda nada: no se pudo escribir el archivo de perfiles. Revisá que haya espacio en el "
         u"disco.",
         u"Nothing is saved: the profiles file could not be written. Check that the disk has space."},
    };
    for (const Reason &known : reasons) {
        // The comparison is exact and case-sensitive, with no trimming, so a name with different
        // capitals counts as unknown.
        if (reason == known.name) {
            // The literals become QString only once a match is found. fromUtf16 gets no length and
            // reads up to the terminating zero that each literal has.
            return m_language.pick(QString::fromUtf16(known.spanish), QString::fromUtf16(known.english));
        }
    }
    // Reached for an empty or unknown reason. It still says that nothing is saved, so a reason
    // added elsewhere does not leave the user without a warning.
    return m_language.pick(u"No se guarda nada: no se pudieron abrir los perfiles guardados."_s,
                           u"Nothing is saved: the saved profiles could not be opened."_s);
}

} // namespace parlima
