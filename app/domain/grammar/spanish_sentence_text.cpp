// SPDX-License-Identifier: GPL-3.0-or-later
#include "spanish_sentence_text.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Gives an assembled sentence its final spelling through a fixed order of replacements. Two small
// helpers undo parts of that result: one drops an end mark, the other lowers the first letter. All
// three return a new text and accept an empty one.
QString finishSentenceText(const QString &text)
{
    static const QRegularExpression spaceBeforeMark(u"\\s+([,;:.!?])"_s,
                                                    QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression contraction(u"(^|\\s)(a|A|de|De) el(?=$|[^\\w])"_s,
                                                QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression withMe(u"(?<!\\w)con mí(?!\\w)"_s,
                                           QRegularExpression::UseUnicodePropertiesOption |
                                               QRegularExpression::CaseInsensitiveOption);
    // Must run first: the patterns for «de el» and «con mí» expect exactly one space between the
    // words.
    QString finished = text.simplified();
    finished.replace(spaceBeforeMark, u"\\1"_s);
    finished.replace(contraction, u"\\1\\2l"_s);
    // The replacement is lower case even for «Con mí», so the capital has to be set afterwards.
    finished.replace(withMe, u"conmigo"_s);
    if (finished.isEmpty()) {
        return finished;
    }
    finished[0] = finished[0].toUpper();
    if (!finished.endsWith(u'.') && !finished.endsWith(u'!') && !finished.endsWith(u'?')) {
        finished.append(u'.');
    }
    return finished;
}

QString withoutFinalMark(const QString &text)
{
    if (text.endsWith(u'.') || text.endsWith(u'!') || text.endsWith(u'?')) {
        return text.chopped(1);
    }
    return text;
}

QString withLowerFirst(const QString &text)
{
    if (text.isEmpty()) {
        return text;
    }
    QString lowered = text;
    lowered[0] = lowered[0].toLower();
    return lowered;
}

} // namespace parlima
