// SPDX-License-Identifier: GPL-3.0-or-later
#include "curated_pictogram_metadata.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Looks up fixed corrections for a few pictograms by their number. The table is built once, on the
// first lookup, and is then only read; callers get a pointer into it instead of a copy.
const QHash<qint64, CuratedPictogramMetadata> &curatedTable()
{
    static const QHash<qint64, CuratedPictogramMetadata> table{
        {21818,
         {u"Acciones"_s,
          u"verb"_s,
          {u"prender"_s, u"encender la luz"_s, u"prender la luz"_s},
          {u"iluminación"_s}}},
        {21365, {u"Acciones"_s, u"verb"_s, {u"apagar la luz"_s}, {u"iluminación"_s}}},
        {8619, {u"Objetos"_s, u"noun"_s, {u"luces"_s}, {u"iluminación"_s}}},
        {16597, {u"Objetos"_s, u"noun"_s, {u"cargador de celular"_s}, {u"teléfono"_s}}},
        {2260, {u"Lugares"_s, u"noun"_s, {u"elevador"_s}, {u"acceso físico"_s}}},
        {22799, {u"Lugares"_s, u"noun"_s, {u"rampa de acceso"_s}, {u"acceso físico"_s}}},
        {31328, {u"Lugares"_s, u"noun"_s, {u"recepción del hospital"_s}, {u"orientación"_s, u"salud"_s}}},
        {6212, {u"Objetos"_s, u"noun"_s, {u"silla de ruedas manual"_s}, {u"acceso físico"_s}}},
    };
    return table;
}

} // namespace

// The pointer refers to an entry of the static table, so the caller must not delete it and can
// keep it while the program runs. A number without an entry, such as 1, gives nullptr, so test the
// result before use.
const CuratedPictogramMetadata *curatedPictogramMetadata(qint64 pictogram)
{
    const auto &table = curatedTable();
    const auto found = table.constFind(pictogram);
    return found == table.constEnd() ? nullptr : &*found;
}

} // namespace parlima
