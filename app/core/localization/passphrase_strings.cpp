// SPDX-License-Identifier: GPL-3.0-or-later
#include "passphrase_strings.h"

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// The table is a function-local static: it is built on the first call, with initialization that
// C++ guarantees to be thread-safe, and then shared by every instance. That works for both
// languages because each row holds both texts. Rows are matched to Key by position, and the
// trailing names are only comments, so a key that is added or moved needs its row at the same
// place. Long texts rely on adjacent literals being joined. The comma between Spanish and English
// therefore matters: without it the two would become one string.
QString PassphraseStrings::text(Key key) const
{
    // In the order of Key: Spanish, then English.
    static const auto texts = makeTextTable<Key>({
        {u"Escribí la frase de paso"_s, u"Type the passphrase"_s}, // unlockTitle
        {u"Los perfiles de esta computadora están protegidos con una frase de paso. Escribila para abrirlos."_s,
         u"The profiles on this computer are protected with a passphrase. Type it to open them."_s}, // unlockText
        {u"Frase de paso"_s, u"Passphrase"_s},     // passphraseLabel
        {u"Abrir perfiles"_s, u"Open profiles"_s}, // open
        {u"Ahora no"_s, u"Not now"_s},             // notNow
        {u"La frase de paso no es correcta. Probá de nuevo."_s,
         u"The passphrase is not correct. Try again."_s},                      // wrong
        {u"Abriendo los perfiles…"_s, u"Opening the profiles…"_s},             // opening
        {u"Proteger con una frase de paso"_s, u"Protect with a passphrase"_s}, // protectTitle
        {u"No hay un llavero del sistema que guarde la clave de los perfiles. Podés protegerlos con una "
         u"frase de paso: Parlima la va a pedir cada vez que empiece."_s,
         u"There is no system keyring to keep the profiles' key. You can protect them with a passphrase: "
         u"Parlima will ask for it every time it starts."_s}, // protectText
        {u"Anotala en un lugar seguro. Si la olvidás, no hay forma de recuperarla ni de abrir lo guardado."_s,
         u"Write it down somewhere safe. If you forget it, there is no way to recover it or to open what "
         u"was saved."_s},                                          // noRecovery
        {u"Frase de paso nueva"_s, u"New passphrase"_s},            // newLabel
        {u"Repetí la frase de paso"_s, u"Repeat the passphrase"_s}, // repeatLabel
        {u"Proteger"_s, u"Protect"_s},                              // protect
        {u"La frase de paso tiene que tener al menos 8 caracteres."_s,
         u"The passphrase must have at least 8 characters."_s},                              // tooShort
        {u"Las dos frases de paso no coinciden."_s, u"The two passphrases do not match."_s}, // differ
        {u"No se puede usar una frase de paso: ya hay perfiles guardados con la clave del llavero del "
         u"sistema. Abrí el llavero y tocá Reintentar."_s,
         u"A passphrase cannot be used: profiles are already saved with the system keyring's key. Open the "
         u"keyring and press Retry."_s}, // refused
        {u"No se pudieron abrir los perfiles. Probá de nuevo."_s,
         u"The profiles could not be opened. Try again."_s},        // failed
        {u"Escribir la frase de paso"_s, u"Type the passphrase"_s}, // bannerUnlock
        {u"Usar una frase de paso"_s, u"Use a passphrase"_s},       // bannerProtect
    });
    // The language is chosen here, at lookup, not when the table is built. For Key::wrong, whose
    // value is 5, the row is the sixth, and m_language decides which of its two sentences comes
    // back.
    return texts.text(key, m_language);
}

} // namespace parlima
