// SPDX-License-Identifier: GPL-3.0-or-later
#include "saved_phrase_form.h"

#include "app/core/localization/saved_items_strings.h"

namespace parlima {

namespace {

// Checks a field's trimmed text and returns the message to show, or an empty string when it is
// acceptable; both public checks differ only in limit and message.
QString problem(const QString &value, int limit, const QString &whenEmpty)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) {
        return whenEmpty;
    }
    // The limit itself is allowed: 80 passes for a name, 81 does not.
    if (trimmed.size() > limit) {
        return SavedItemsStrings().upToCharacters(limit);
    }
    return {};
}

} // namespace

QString SavedPhraseForm::nameProblem(const QString &name)
{
    return problem(name, nameLimit, SavedItemsStrings().writeAName());
}

QString SavedPhraseForm::textProblem(const QString &text)
{
    return problem(text, textLimit, SavedItemsStrings().writeThePhrase());
}

} // namespace parlima
