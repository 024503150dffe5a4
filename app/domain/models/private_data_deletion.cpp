// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_data_deletion.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** @p areas without repeats, first occurrence kept. */
QList<PrivateDataArea> distinct(const QList<PrivateDataArea> &areas)
{
    // Order matters because results are compared list by list: {boards, saved, boards} becomes
    // {boards, saved}, not {saved, boards}.
    QList<PrivateDataArea> unique;
    for (const PrivateDataArea area : areas) {
        if (!unique.contains(area)) {
            unique.append(area);
        }
    }
    return unique;
}

} // namespace

// The list is written out by hand in the order of the enum. Nothing derives it from the enum, so a
// new area has to be added here as well, or code that walks this list will pass over it.
QList<PrivateDataArea> allPrivateDataAreas()
{
    return {PrivateDataArea::preferences, PrivateDataArea::vocabulary, PrivateDataArea::learning,
            PrivateDataArea::llm,         PrivateDataArea::message,    PrivateDataArea::boards,
            PrivateDataArea::saved,       PrivateDataArea::history,    PrivateDataArea::activity};
}

// The switch has no default, which lets a compiler with the usual warnings point out an area that
// has no label yet.
QString privateDataAreaLabel(PrivateDataArea area)
{
    switch (area) {
    case PrivateDataArea::preferences:
        return u"Preferencias y consentimiento"_s;
    case PrivateDataArea::vocabulary:
        return u"Tarjetas personales"_s;
    case PrivateDataArea::learning:
        return u"Aprendizaje de sugerencias"_s;
    case PrivateDataArea::llm:
        return u"Configuración y claves LLM"_s;
    case PrivateDataArea::message:
        return u"Mensaje y borrador actuales"_s;
    case PrivateDataArea::boards:
        return u"Tableros personalizados"_s;
    case PrivateDataArea::saved:
        return u"Favoritos y frases guardadas"_s;
    case PrivateDataArea::history:
        return u"Historial de frases"_s;
    case PrivateDataArea::activity:
        return u"Registro de actividad"_s;
    }
    // Reached only by a value outside the enumerators, such as a cast integer; the caller then
    // gets a null string.
    return QString();
}

// This only supplies wording and erases nothing, so a change in what erasing an area does needs
// its text changed here too.
QString privateDataAreaDescription(PrivateDataArea area)
{
    switch (area) {
    case PrivateDataArea::preferences:
        // Adjacent literals join into one string before the suffix applies, so the space that ends
        // the first piece is what separates the two words at the break.
        return u"Restablece voz, motor, tono y velocidad; revoca el consentimiento del micrófono y las "
               u"preferencias de servicios externos."_s;
    case PrivateDataArea::vocabulary:
        return u"Borra las tarjetas agregadas, sus etiquetas, categorías y orden. Conserva el tablero "
               u"inicial y el catálogo ARASAAC."_s;
    case PrivateDataArea::learning:
        return u"Borra el aprendizaje del uso. Las sugerencias vuelven a su estado inicial."_s;
    case PrivateDataArea::llm:
        return u"Borra la configuración, las condiciones aceptadas y las claves de todos los proveedores, "
               u"también los que no están seleccionados."_s;
    case PrivateDataArea::message:
        return u"Vacía la frase, el texto todavía no agregado, las opciones generadas, el contexto "
               u"transcripto y deshacer/rehacer. No se pueden recuperar con Deshacer."_s;
    case PrivateDataArea::boards:
        return u"Tableros propios y su contenido."_s;
    case PrivateDataArea::saved:
        return u"Pictogramas favoritos y frases guardadas a pedido."_s;
    case PrivateDataArea::history:
        return u"Frases recientes del perfil. También se desactiva el historial."_s;
    case PrivateDataArea::activity:
        return u"Las tarjetas elegidas, cómo se eligieron y los mensajes dichos. También se desactiva el "
               u"registro."_s;
    }
    return QString();
}

// Each list loses its repeats on its own, so an area passed in both stays in both, and its place
// among the failed ones is enough to make successful() false. Repeats therefore do not affect
// equality, but order does: {boards, saved} and {saved, boards} compare unequal.
PrivateDataDeletionResult::PrivateDataDeletionResult(QList<PrivateDataArea> erasedAreas,
                                                     QList<PrivateDataArea> failedAreas, bool stopVerified,
                                                     bool earlierCopiesSealed)
    : m_erasedAreas(distinct(erasedAreas))
    , m_failedAreas(distinct(failedAreas))
    , m_stopVerified(stopVerified)
    , m_earlierCopiesSealed(earlierCopiesSealed)
{
}

} // namespace parlima
