// SPDX-License-Identifier: GPL-3.0-or-later
#include "activity_strings.h"

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Finds one text of the activity record in a table that holds both languages side by side; the
// first call builds it and every ActivityStrings object then shares it. A row is tied to its key
// by position alone, so swapping the last two rows would report a failed save as an invalid
// record.
QString ActivityStrings::text(Key key) const
{
    // In the order of Key: Spanish, then English.
    static const auto texts = makeTextTable<Key>({
        {u"CUIDADO: este archivo contiene lo que una persona comunicó. Es información privada: compartilo solo con quien la persona o su familia autorizó."_s,
         u"CAUTION: this file holds what a person communicated. It is private: share it only with someone the person or their family authorised."_s}, // lamCaution
        {u"SMP tarjeta, WPR tarjeta sugerida, SPE texto escrito, SPK mensaje dicho, CTL control"_s,
         u"SMP card, WPR suggested card, SPE typed text, SPK spoken message, CTL control"_s}, // lamCodes
        {u"Contiene lo que una persona comunicó: información privada."_s,
         u"It holds what a person communicated: private information."_s},      // logCaution
        {u"Registro de actividad inválido."_s, u"Invalid activity record."_s}, // invalidRecord
        {u"No se pudo guardar el registro de actividad."_s,
         u"The activity record could not be saved."_s}, // saveFailed
    });
    // The object adds only its language, which picks the column, so objects in different languages
    // can share the table.
    return texts.text(key, m_language);
}

} // namespace parlima
