// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage_strings.h"

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Turns a key into the sentence for it, in the language the object holds. The table is a
// function-local static, built on the first call and shared by every object of the class, so later
// calls only index into it. Each public getter in the header passes its own key here, and nothing
// else reads the table. The link between key and pair is position alone: a missing or extra pair
// stops the build, but two swapped pairs compile and give the wrong sentence. A new text therefore
// needs its pair at the same place as its enumerator.
QString StorageStrings::text(Key key) const
{
    // In the order of Key: Spanish, then English.
    static const auto texts = makeTextTable<Key>({
        {u"Registro inválido."_s, u"Invalid record."_s},                         // invalidRecord
        {u"Versión de perfiles desconocida."_s, u"Unknown profiles version."_s}, // unknownProfilesVersion
        {u"Lista de perfiles inválida."_s, u"Invalid profile list."_s},          // invalidProfileList
        {u"Versión de perfil desconocida."_s, u"Unknown profile version."_s},    // unknownProfileVersion
        {u"Versión de la configuración de acceso desconocida."_s,
         u"Unknown access settings version."_s}, // unknownAccessVersion
        {u"La configuración de acceso contiene campos inválidos."_s,
         u"The access settings hold invalid fields."_s}, // accessInvalidFields
        {u"La configuración de acceso contiene valores inválidos."_s,
         u"The access settings hold invalid values."_s}, // accessInvalidValues
        {u"No se pudo guardar la configuración de acceso."_s,
         u"The access settings could not be saved."_s}, // accessSaveFailed
        {u"No se pudo borrar la configuración de acceso."_s,
         u"The access settings could not be erased."_s}, // accessEraseFailed
        {u"No se pudieron guardar las preferencias."_s,
         u"The preferences could not be saved."_s}, // preferencesSaveFailed
        {u"No se pudieron borrar las preferencias dañadas guardadas aparte."_s,
         u"The damaged preferences kept apart could not be erased."_s},      // damagedPreferencesEraseFailed
        {u"No se pudo guardar el PIN."_s, u"The PIN could not be saved."_s}, // pinSaveFailed
        {u"No se pudo preparar la protección del PIN."_s,
         u"The PIN protection could not be prepared."_s}, // pinProtectionFailed
        {u"La configuración del modelo guardada no es válida."_s,
         u"The saved model settings are not valid."_s}, // modelSettingsInvalid
        {u"No se completó el borrado de modelos."_s,
         u"The erasure of models did not complete."_s}, // modelErasureIncomplete
        {u"No se pudo acceder al almacenamiento seguro."_s,
         u"The secure storage could not be reached."_s}, // secureStorageUnreachable
        {u"El almacenamiento del perfil está inaccesible."_s,
         u"The profile's storage cannot be reached."_s}, // storageUnreachable
        {u"No se pudo confirmar el registro local."_s,
         u"The local record could not be confirmed."_s}, // recordNotConfirmed
        {u"No se pudieron retirar los datos anteriores."_s,
         u"The previous data could not be removed."_s},                  // previousDataNotRemoved
        {u"Persisten datos anteriores."_s, u"Previous data remains."_s}, // previousDataRemains
        {u"No se pudo confirmar el cambio de perfil."_s,
         u"The profile change could not be confirmed."_s},                     // profileChangeNotConfirmed
        {u"Cuadrícula de tablero inválida."_s, u"Invalid board grid."_s},      // invalidBoardGrid
        {u"Color de tarjeta inválido."_s, u"Invalid card color."_s},           // invalidCardColor
        {u"Hay tarjetas duplicadas."_s, u"There are duplicate cards."_s},      // duplicateCards
        {u"Texto inválido."_s, u"Invalid text."_s},                            // invalidText
        {u"Identificador inválido."_s, u"Invalid identifier."_s},              // invalidIdentifier
        {u"Pictograma inválido."_s, u"Invalid pictogram."_s},                  // invalidPictogram
        {u"Cantidad de elementos inválida."_s, u"Invalid number of items."_s}, // invalidItemCount
        {u"Versión de guardados desconocida."_s, u"Unknown saved items version."_s},   // unknownSavedVersion
        {u"Hay identificadores duplicados."_s, u"There are duplicate identifiers."_s}, // duplicateIdentifiers
        {u"Hay frases recientes con el historial apagado."_s,
         u"There are recent phrases while the history is off."_s},             // recentPhrasesWithHistoryOff
        {u"Versión de tableros desconocida."_s, u"Unknown boards version."_s}, // unknownBoardsVersion
        {u"Hay tableros duplicados."_s, u"There are duplicate boards."_s},     // duplicateBoards
        {u"Versión de vocabulario desconocida."_s,
         u"Unknown vocabulary version."_s}, // unknownVocabularyVersion
        {u"Configuración de pictograma inválida."_s,
         u"Invalid pictogram settings."_s}, // invalidPictogramSettings
        {u"El pictograma no pertenece al catálogo local."_s,
         u"The pictogram is not in the local catalog."_s},                // pictogramNotInCatalog
        {u"Conteos locales desconocidos."_s, u"Unknown local counts."_s}, // unknownLocalCounts
        {u"La lista de voces del sistema no es válida."_s,
         u"The system's list of voices is not valid."_s}, // systemVoicesInvalid
        {u"La respuesta de voz del sistema no es válida."_s,
         u"The system's speech reply is not valid."_s}, // speechReplyInvalid
        {u"La respuesta de documentos del sistema no es válida."_s,
         u"The system's documents reply is not valid."_s}, // documentsReplyInvalid
    });
    // The language goes in with each call and is not stored in the table, so one table serves
    // Spanish and English objects side by side. The key's number is the row: accessSaveFailed is
    // 7, so the eighth pair is taken, and an English object gives "The access settings could not
    // be saved." Key::count is 40, one past the last row, 39, and the bounds-checked at() inside
    // the table throws for it. The table returns a reference to its own string; returning by value
    // here gives the caller a QString that shares those characters.
    return texts.text(key, m_language);
}

} // namespace parlima
