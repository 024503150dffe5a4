// SPDX-License-Identifier: GPL-3.0-or-later
#include "spanish_morphology.h"

#include <QStringView>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Turns tab-separated lexicon text into a hash from word to morphology entry.
// parseSpanishMorphology() cuts the text into lines and splits each at its first tab, and
// parseFlags() reads the letters after it into an entry, leaving gender and number absent when no
// letter gives them.
SpanishWordMorphology parseFlags(QStringView flags)
{
    SpanishWordMorphology entry;
    entry.noun = flags.contains(u'n');
    if (flags.contains(u'f')) {
        entry.gender = SpanishGender::feminine;
    } else if (flags.contains(u'm')) {
        entry.gender = SpanishGender::masculine;
    }
    if (flags.contains(u'p')) {
        entry.plural = true;
    } else if (flags.contains(u's')) {
        entry.plural = false;
    }
    entry.place = flags.contains(u'l');
    entry.variableGender = flags.contains(u'v');
    // A variable-gender word counts as an adjective even without the letter «a».
    entry.adjective = entry.variableGender || flags.contains(u'a');
    return entry;
}

} // namespace

SpanishMorphologyLexicon parseSpanishMorphology(const QString &text)
{
    SpanishMorphologyLexicon lexicon;
    const QStringView all(text);
    qsizetype start = 0;
    while (start <= all.size()) {
        // Lines end at "\n", "\r\n" or "\r".
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\n' && all[end] != u'\r') {
            ++end;
        }
        const QStringView line = all.mid(start, end - start);
        const qsizetype tab = line.indexOf(u'\t');
        // A tab at 0 would give an empty word; -1 means no tab.
        if (tab > 0) {
            lexicon.insert(line.left(tab).toString(), parseFlags(line.mid(tab + 1)));
        }
        if (end >= all.size()) {
            break;
        }
        // Steps over both characters of "\r\n".
        start = end + ((all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n') ? 2 : 1);
    }
    return lexicon;
}

} // namespace parlima
