// SPDX-License-Identifier: GPL-3.0-or-later
#include "review_strings.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Supplies the wording for reviewing sentences and ordering a message, in Spanish or English.
// Fixed texts pass from a getter through this lookup into a static table of pairs, while numbered
// options, positions and item actions are built on each call from a template and the caller's
// values. Both ways end in the same choice by m_language, so a dialog that uses one object never
// mixes languages unless a value passed in does.
QString ReviewStrings::text(Key key) const
{
    // In the order of Key: Spanish, then English.
    static const auto texts = makeTextTable<Key>({
        {u"Frase para guardar"_s, u"Phrase to save"_s},       // phraseToSave
        {u"Opciones de revisión"_s, u"Review options"_s},     // reviewOptions
        {u"Restaurar opción"_s, u"Restore option"_s},         // restoreOption
        {u"Usar texto literal"_s, u"Use the literal text"_s}, // useLiteralText
        {u"La revisión se interrumpió o el mensaje cambió. Cerrá esta ventana y volvé a revisar."_s,
         u"The review was interrupted or the message changed. Close this window and review it again."_s}, // reviewInterrupted
        {u"Elegí o editá el texto que querés guardar."_s,
         u"Choose or edit the text you want to save."_s}, // chooseTextToSave
        {u"Elegí la oración más oportuna. Podés editar cualquiera antes de reproducirla."_s,
         u"Choose the most fitting sentence. You can edit any of them before playing it."_s}, // chooseSentence
        {u"Texto literal"_s, u"Literal text"_s},                                              // literalText
        {u"Guardar frase"_s, u"Save phrase"_s},                                               // savePhrase
        {u"El mensaje está vacío."_s, u"The message is empty."_s},                            // messageEmpty
        {u"Aplicar orden"_s, u"Apply order"_s},                                               // applyOrder
        {u"Volver al mensaje"_s, u"Back to the message"_s},                                   // backToMessage
    });
    // C++ guarantees that the static table is initialized once even if several threads make the
    // first call, and it is only read afterwards.
    return texts.text(key, m_language);
}

QString ReviewStrings::optionNumber(int number) const
{
    // Starts with a capital in both languages: 2 gives "Opción 2" or "Option 2".
    return m_language.withValues(u"Opción %1"_s, u"Option %1"_s, QString::number(number));
}

QString ReviewStrings::chooseOption(const QString &caption) const
{
    // The caption is inserted without changing its case or language, so the caller lowers it
    // first: "opción 2" gives "Elegir opción 2".
    return m_language.withValues(u"Elegir %1"_s, u"Choose %1"_s, caption);
}

QString ReviewStrings::editOption(const QString &caption) const
{
    return m_language.withValues(u"Editar %1 antes de reproducir"_s, u"Edit %1 before playing"_s, caption);
}

QString ReviewStrings::position(int position, int count) const
{
    // The numbers must be strings here. Two QString arguments fill %1 and %2 together, but with
    // two ints QString::arg would take the second as a field width and leave "%2" in the text. For
    // 2 and 5 the result is "Posición 2 de 5".
    return m_language.withValues(u"Posición %1 de %2"_s, u"Position %1 of %2"_s, QString::number(position),
                                 QString::number(count));
}

QString ReviewStrings::moveEarlier(const QString &item) const
{
    // The item stands in the middle of both sentences, which a label simply appended to a verb
    // could not give: "agua" becomes "Mover agua antes".
    return m_language.withValues(u"Mover %1 antes"_s, u"Move %1 earlier"_s, item);
}

QString ReviewStrings::moveLater(const QString &item) const
{
    return m_language.withValues(u"Mover %1 después"_s, u"Move %1 later"_s, item);
}

QString ReviewStrings::removeItem(const QString &item) const
{
    return m_language.withValues(u"Quitar %1"_s, u"Remove %1"_s, item);
}

} // namespace parlima
