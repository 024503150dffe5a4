// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_strings.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Supplies the wording of the profile and export dialogs in the language the object was built
// with. Fixed texts come from a table indexed by key, which the header's accessors reach through
// text(). The three texts that include a profile's name bypass the table: each hands its Spanish
// and English patterns, with the name, straight to the language object. In both routes Spanish
// comes first and English second, and a swapped pair would compile and show the wrong language.
QString ProfileStrings::text(Key key) const
{
    // In the order of Key: Spanish, then English.
    static const auto texts = makeTextTable<Key>({
        {u"Borrar perfil"_s, u"Delete profile"_s}, // deleteProfile
        {u"Se borrarán sus ajustes, tarjetas y otros datos locales."_s,
         u"Its settings, cards and other local data will be deleted."_s}, // deleteProfileText
        {u"Importar perfil"_s, u"Import profile"_s},                      // importProfile
        {u"Para crear, renombrar o borrar perfiles, desbloqueá la edición desde el menú."_s,
         u"To create, rename or delete profiles, unlock editing from the menu."_s},  // editingLockedHint
        {u"Perfil activo"_s, u"Active profile"_s},                                   // activeProfile
        {u"Exportar copia"_s, u"Export a copy"_s},                                   // exportCopy
        {u"Importar copia"_s, u"Import a copy"_s},                                   // importCopy
        {u"Crear perfil"_s, u"Create profile"_s},                                    // createProfile
        {u"Renombrar perfil"_s, u"Rename profile"_s},                                // renameProfile
        {u"Nombre del perfil"_s, u"Profile name"_s},                                 // profileName
        {u"Ingresá un nombre."_s, u"Enter a name."_s},                               // enterName
        {u"Guardar perfil"_s, u"Save profile"_s},                                    // saveProfile
        {u"No se pudieron cargar los perfiles"_s, u"Could not load the profiles"_s}, // unavailableTitle
        {u"Podés usar el catálogo principal mientras se recupera el acceso a las preferencias."_s,
         u"You can use the main catalog while access to the preferences is restored."_s}, // unavailableText
        {u"Reintentar perfiles"_s, u"Retry profiles"_s},                                  // retryProfiles
        {u"Preferencias de voz y accesibilidad"_s,
         u"Voice and accessibility preferences"_s},                             // preferencesSection
        {u"Tarjetas personales"_s, u"Personal cards"_s},                        // vocabularySection
        {u"Tableros, imágenes y audios"_s, u"Boards, pictures and sounds"_s},   // boardsSection
        {u"Favoritos y frases guardadas"_s, u"Favourites and saved phrases"_s}, // savedSection
        {u"Exportar copia del perfil activo"_s, u"Export a copy of the active profile"_s}, // exportTitle
        {u"La copia es legible. Elegí qué datos incluir y guardala en una carpeta privada."_s,
         u"The copy is readable. Choose which data to include and save it in a private folder."_s}, // exportIntro
        {u"Elegir destino"_s, u"Choose destination"_s}, // chooseDestination
        {u"Acceso: pulsadores, escaneo y permanencia"_s,
         u"Access: switches, scanning and dwell"_s}, // accessSection
        {u"No se pudo guardar el cambio de perfil. Volvé a intentar."_s,
         u"The profile change could not be saved. Try again."_s}, // changeFailed
    });
    // The language is applied at lookup because the static table is built once and serves objects
    // of either language.
    return texts.text(key, m_language);
}

// Differs from renameProfile(), which is the general label: this one says which profile is meant.
// For "Casa" the patterns read "Renombrar Casa" and "Rename Casa".
QString ProfileStrings::renameProfileNamed(const QString &name) const
{
    return m_language.withValues(u"Renombrar %1"_s, u"Rename %1"_s, name);
}

// The short form without a question, "Borrar Casa" or "Delete Casa"; deleteProfileTitle() holds
// the question.
QString ProfileStrings::deleteProfileNamed(const QString &name) const
{
    return m_language.withValues(u"Borrar %1"_s, u"Delete %1"_s, name);
}

// The quotation marks belong to each pattern and differ by language, so the caller passes the bare
// name: "Casa" reads "¿Borrar el perfil «Casa»?" in Spanish and “Casa” in curly marks in English.
// The warning about what is lost is a separate text, deleteProfileText().
QString ProfileStrings::deleteProfileTitle(const QString &name) const
{
    return m_language.withValues(u"¿Borrar el perfil «%1»?"_s, u"Delete the profile “%1”?"_s, name);
}

} // namespace parlima
