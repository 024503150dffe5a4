// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_profile.h"

#include "app/core/errors/app_errors.h"

#include <QList>
#include <QRandomGenerator>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Creates and checks the two things a profile consists of, its id and its name. An id is either
// the fixed primary one or random hexadecimal text, and isValidId accepts exactly what primaryId
// and newId produce. The functions keep no state; checkedName returns the cleaned name, which
// callers must store instead of their input.
QString LocalProfile::primaryId()
{
    return u"primary"_s;
}

QString LocalProfile::newId()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    const QByteArray bytes(reinterpret_cast<const char *>(words.data()), qsizetype(sizeof(words)));
    return QString::fromLatin1(bytes.toHex());
}

bool LocalProfile::isRandomId(const QString &id)
{
    if (id.size() != 32) {
        return false;
    }
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        // Upper-case A to F is refused, which matches the lower-case output of toHex in newId.
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f'))) {
            return false;
        }
    }
    return true;
}

bool LocalProfile::isValidId(const QString &id)
{
    return id == primaryId() || isRandomId(id);
}

namespace {

/**
 * Whether @p c is kept in a name: no control character, no format character that reorders or hides
 * text (bidirectional overrides, invisible separators) and no non-character. The joiners stay, as
 * emoji sequences need them.
 */
bool keptInName(char32_t c)
{
    if (c == U'\u200C' || c == U'\u200D') {
        return true;
    }
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Other_Control || category == QChar::Other_Format ||
        category == QChar::Other_Surrogate) {
        return c == U'\r' || c == U'\n'; // refused below, with the name's rule
    }
    return !QChar::isNonCharacter(c);
}

} // namespace

QString LocalProfile::checkedName(const QString &name)
{
    QString cleaned;
    cleaned.reserve(name.size());
    for (const char32_t c : name.toUcs4()) {
        if (c == U'\t') {
            cleaned.append(u' ');
        } else if (keptInName(c)) {
            cleaned.append(QString::fromUcs4(&c, 1));
        }
    }
    const QString trimmed = cleaned.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > maxNameLength || trimmed.contains(u'\r') ||
        trimmed.contains(u'\n')) {
        throw ArgumentError(u"Usá un nombre de 1 a 40 caracteres."_s);
    }
    return trimmed;
}

} // namespace parlima
