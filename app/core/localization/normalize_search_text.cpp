// SPDX-License-Identifier: GPL-3.0-or-later
#include "normalize_search_text.h"

namespace parlima {

namespace {

// Prepares text for searching by trimming it, lower-casing it and then replacing accented vowels
// one UTF-16 unit at a time. This helper lists lower-case forms only, so it relies on toLower
// having run first.
char16_t foldVowel(char16_t c)
{
    switch (c) {
    case u'á':
    case u'à':
    case u'ä':
    case u'â':
        return u'a';
    case u'é':
    case u'è':
    case u'ë':
    case u'ê':
        return u'e';
    case u'í':
    case u'ì':
    case u'ï':
    case u'î':
        return u'i';
    case u'ó':
    case u'ò':
    case u'ö':
    case u'ô':
        return u'o';
    case u'ú':
    case u'ù':
    case u'ü':
    case u'û':
        return u'u';
    default:
        return c;
    }
}

} // namespace

QString normalizeSearchText(const QString &text)
{
    QString result = text.trimmed().toLower();
    // Works on single precomposed characters, so the length stays the same: "canción" becomes
    // "cancion".
    for (QChar &c : result) {
        c = QChar(foldVowel(c.unicode()));
    }
    return result;
}

} // namespace parlima
