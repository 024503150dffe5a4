// SPDX-License-Identifier: GPL-3.0-or-later
#include "communication_strings.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Turns a Key into a message in the language this object was made for. Seven fixed Spanish and
// English pairs sit in a table that is built on the first call and then shared by every instance,
// so the language is applied at lookup and not when the table is built. The public getters in the
// class reach their text through here, each passing its own Key.
QString CommunicationStrings::text(Key key) const
{
    // In the order of Key: Spanish, then English.
    static const auto texts = makeTextTable<Key>({
        {u"No se pudo generar la oración. Podés seguir usando el tablero."_s,
         u"The sentence could not be made. You can keep using the board."_s}, // realizationFailed
        {u"No se pudo reproducir la voz. Abrí Elegir voz para revisar el motor TTS y elegir una voz "
         u"instalada; "
         u"luego volvé a intentar. Podés seguir usando el tablero y el texto."_s,
         u"The voice could not be played. Open Choose voice to check the TTS engine and choose an installed "
         u"voice; then try again. You can keep using the board and the text."_s}, // playbackFailed
        {u"No se pudo detener la voz del dispositivo. Volvé a intentar."_s,
         u"The device's voice could not be stopped. Try again."_s}, // stopFailed
        {u"No se pudieron leer las preferencias guardadas. El tablero sigue disponible."_s,
         u"The saved preferences could not be read. The board is still available."_s}, // preferencesUnreadable
        {u"No se pudieron guardar las preferencias. Volvé a intentar."_s,
         u"The preferences could not be saved. Try again."_s},                    // preferencesNotSaved
        {u"El perfil está ocupado."_s, u"The profile is busy."_s},                // profileBusy
        {u"El perfil no está disponible."_s, u"The profile is not available."_s}, // profileUnavailable
    });
    // A row is found by its place: profileBusy has the value 5, so it needs the sixth pair.
    // Inserting a pair anywhere but at its Key's place would shift the messages after it.
    return texts.text(key, m_language);
}

} // namespace parlima
