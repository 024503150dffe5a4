// SPDX-License-Identifier: GPL-3.0-or-later
#include "stored_symbol_id.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Checks ids against the stored alphabet and folds accented built-in card ids into it. An id that
// already fits is returned unchanged; folding is tried only after that check fails. An empty id
// passes.
bool isStoredSymbolId(QStringView id)
{
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                             (u >= u'0' && u <= u'9') || u == u'_' || u == u':' || u == u'-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

QString withoutDiacritics(const QString &text)
{
    QString result;
    // Decomposition splits "é" into "e" plus a combining accent, so dropping the marks keeps the
    // base letter.
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing) {
            result.append(c);
        }
    }
    return result.normalized(QString::NormalizationForm_C);
}

std::optional<QString> storedSymbolIdOf(const QString &id)
{
    if (isStoredSymbolId(id)) {
        return id;
    }
    if (id.startsWith(u"symbol_expanded_"_s)) {
        QString folded = withoutDiacritics(id);
        // Folding removes only nonspacing marks, so an id containing a space still fails here.
        if (isStoredSymbolId(folded)) {
            return folded;
        }
    }
    return std::nullopt;
}

} // namespace parlima
