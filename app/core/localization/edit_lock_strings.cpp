// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_lock_strings.h"

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Supplies the wording of the edit lock from one table of Spanish and English pairs, built on
// first use and shared by all instances. The fixed texts go from a getter through a Key to their
// row, and the object's language decides which half of the pair comes back. The waiting notice
// takes the same path but leaves the table with a placeholder still in it, which waitSeconds fills
// before returning the sentence.
QString EditLockStrings::text(Key key) const
{
    // In the order of Key: Spanish, then English.
    static const auto texts = makeTextTable<Key>({
        {u"La edición está bloqueada. Para cambiar esto, elegí «Desbloquear edición» en el Menú."_s,
         u"Editing is locked. To change this, choose «Unlock editing» in the Menu."_s}, // locked
        {u"Escribí el PIN de edición"_s, u"Type the editing PIN"_s},                    // pinTitle
        {u"Para desbloquear la edición, escribí el PIN que eligió quien te acompaña."_s,
         u"To unlock editing, type the PIN your caregiver chose."_s}, // pinText
        {u"PIN"_s, u"PIN"_s},                                         // pinLabel
        {u"Desbloquear"_s, u"Unlock"_s},                              // unlock
        {u"Cancelar"_s, u"Cancel"_s},                                 // cancel
        {u"El PIN no es correcto."_s, u"The PIN is not correct."_s},  // wrongPin
        {u"No se pudo comprobar el PIN. Probá de nuevo en un momento."_s,
         u"The PIN could not be checked. Try again in a moment."_s}, // checkFailed
        {u"Para desbloquear hace falta el PIN de edición."_s,
         u"Unlocking needs the editing PIN."_s}, // pinNeeded
        {u"PIN de edición"_s, u"Editing PIN"_s}, // pinMenu
        {u"PIN de edición"_s, u"Editing PIN"_s}, // pinSetupTitle
        {u"Con un PIN, solo quien lo sabe puede desbloquear la edición. Tiene de 4 a 8 números."_s,
         u"With a PIN, only who knows it can unlock editing. It has 4 to 8 digits."_s}, // pinSetupText
        {u"Ahora no hay PIN: desbloquear pide solo una confirmación."_s,
         u"There is no PIN now: unlocking only asks for a confirmation."_s}, // pinSetupNone
        {u"Hay un PIN puesto: desbloquear lo pide."_s,
         u"A PIN is set: unlocking asks for it."_s}, // pinSetupActive
        {u"PIN nuevo"_s, u"New PIN"_s},              // newPin
        {u"Repetí el PIN"_s, u"Repeat the PIN"_s},   // repeatPin
        {u"Guardar PIN"_s, u"Save PIN"_s},           // savePin
        {u"Quitar PIN"_s, u"Remove PIN"_s},          // removePin
        {u"Cerrar"_s, u"Close"_s},                   // close
        {u"El PIN tiene que tener de 4 a 8 números."_s, u"The PIN must have 4 to 8 digits."_s}, // pinInvalid
        {u"Los dos PIN no coinciden."_s, u"The two PINs do not match."_s},                      // pinsDiffer
        {u"PIN guardado."_s, u"PIN saved."_s},                                                  // pinSaved
        {u"PIN quitado."_s, u"PIN removed."_s},                                                 // pinRemoved
        {u"No se pudo guardar el PIN. Probá de nuevo."_s,
         u"The PIN could not be saved. Try again."_s}, // pinSaveFailed
        {u"No se pudo quitar el PIN. Probá de nuevo."_s,
         u"The PIN could not be removed. Try again."_s},    // pinRemoveFailed
        {u"Comprobando el PIN…"_s, u"Checking the PIN…"_s}, // checking
        {u"Demasiados intentos. Esperá %1 segundos y probá de nuevo."_s,
         u"Too many tries. Wait %1 seconds and try again."_s}, // waitSeconds
    });
    // Key and row are matched by position alone, and the names beside the rows are only comments.
    // The lookup returns the waitSeconds row with its %1 untouched, so that key should be read
    // through waitSeconds(int) and not shown directly.
    return texts.text(key, m_language);
}

// Builds the notice in two steps: the sentence is looked up in the object's language, then the
// number replaces its marker. The value is not checked, so zero or a negative number would be
// printed as given.
QString EditLockStrings::waitSeconds(int seconds) const
{
    // With 30 in English, "Wait %1 seconds" becomes "Wait 30 seconds". Both halves of the row have
    // to keep their %1, or the number has nowhere to go.
    return text(Key::waitSeconds).arg(seconds);
}

} // namespace parlima
