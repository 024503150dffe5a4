// SPDX-License-Identifier: GPL-3.0-or-later
#include "saved_phrase_form.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

QString problem(const QString &value, int limit, const QString &whenEmpty)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) {
        return whenEmpty;
    }
    if (trimmed.size() > limit) {
        return u"Escribí hasta "_s + QString::number(limit) + u" caracteres."_s;
    }
    return {};
}

} // namespace

QString SavedPhraseForm::nameProblem(const QString &name)
{
    return problem(name, nameLimit, u"Escribí un nombre."_s);
}

QString SavedPhraseForm::textProblem(const QString &text)
{
    return problem(text, textLimit, u"Escribí la frase."_s);
}

} // namespace parlima
