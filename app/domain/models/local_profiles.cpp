// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_profiles.h"

#include "app/core/errors/app_errors.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Keeps a directory of profiles as a value: each change copies the entry list, edits the copy and
// passes it to the constructor, which checks the rules again. Names are compared by a key that
// ignores case and the width of white space, and a clash is settled by adding a number instead of
// failing. Name checks come from LocalProfile and throw its error, while damaged lists throw the
// format error. An existing directory is not altered, so a failed operation leaves the caller's
// value usable.
QString defaultProfileName()
{
    return u"Perfil principal"_s;
}

[[noreturn]] void throwInvalidList()
{
    throw FormatError(u"Lista de perfiles inválida."_s);
}

bool keyTaken(const QString &key, const QSet<QString> &taken)
{
    return taken.contains(key);
}

QString availableAmongKeys(const QString &name, const QSet<QString> &takenKeys)
{
    const QString checked = LocalProfile::checkedName(name);
    if (!keyTaken(LocalProfiles::nameKey(checked), takenKeys)) {
        return checked;
    }
    // Every name in use blocks at most one suffix number, so this ends within |taken| + 1 rounds.
    for (qsizetype n = 2;; ++n) {
        const QString suffix = u" ("_s + QString::number(n) + u')';
        // The suffix counts towards the limit: for a 40-unit name " (2)" takes 4 units and leaves
        // 36, and " (10)" leaves 35.
        qsizetype length = std::min(checked.size(), LocalProfile::maxNameLength - suffix.size());
        // Never split a surrogate pair.
        if (length > 0 && length < checked.size() && checked.at(length - 1).isHighSurrogate() &&
            checked.at(length).isLowSurrogate()) {
            --length;
        }
        QString prefix = checked.left(length);
        // A cut can land just after a space; without this the result would have two spaces before
        // the bracket.
        while (!prefix.isEmpty() && prefix.back().isSpace()) {
            prefix.chop(1);
        }
        const QString candidate = prefix + suffix;
        if (!keyTaken(LocalProfiles::nameKey(candidate), takenKeys)) {
            return candidate;
        }
    }
}

} // namespace

LocalProfiles::LocalProfiles(QString activeId, QList<LocalProfile> profiles)
    : m_activeId(std::move(activeId))
{
    // Counted before the names are distinguished: a damaged record with a huge list must not cost
    // quadratic work before it is refused.
    if (profiles.size() > maxProfiles) {
        throwInvalidList();
    }
    // Ids pass through unchanged here, so the checks below can run on the stored list.
    m_profiles = distinguished(profiles);
    QSet<QString> ids;
    for (const LocalProfile &profile : std::as_const(m_profiles)) {
        if (ids.contains(profile.id())) {
            throwInvalidList();
        }
        ids.insert(profile.id());
    }
    // This also refuses an empty list, since no id can be found in it.
    if (!ids.contains(m_activeId)) {
        throwInvalidList();
    }
    for (const LocalProfile &profile : std::as_const(m_profiles)) {
        if (!LocalProfile::isValidId(profile.id())) {
            throwInvalidList();
        }
    }
}

LocalProfiles LocalProfiles::initial()
{
    return LocalProfiles(LocalProfile::primaryId(),
                         {LocalProfile(LocalProfile::primaryId(), defaultProfileName())});
}

const LocalProfile &LocalProfiles::active() const
{
    for (const LocalProfile &profile : m_profiles) {
        if (profile.id() == m_activeId) {
            return profile;
        }
    }
    // The constructor guarantees that the active id is one of the entries.
    Q_UNREACHABLE();
}

LocalProfiles LocalProfiles::create(const QString &name, const std::optional<QString> &restoredId) const
{
    if (m_profiles.size() >= maxProfiles) {
        throw StateError(u"Se alcanzó el máximo de perfiles."_s);
    }
    QStringList names;
    QSet<QString> ids;
    for (const LocalProfile &profile : m_profiles) {
        names << profile.name();
        ids.insert(profile.id());
    }
    // The name is settled before the id, so an invalid name throws first. With "Ana" present,
    // asking for "ana" gives "ana (2)".
    const QString newName = availableName(name, names);
    const bool keepRestored = restoredId && *restoredId != LocalProfile::primaryId() &&
                              LocalProfile::isValidId(*restoredId) && !ids.contains(*restoredId);
    QString id = keepRestored ? *restoredId : LocalProfile::newId();
    // A restored id is already known to be unused and skips this loop; only a fresh id that
    // happens to collide is drawn again.
    while (ids.contains(id)) {
        id = LocalProfile::newId();
    }
    QList<LocalProfile> next = m_profiles;
    next.append(LocalProfile(id, newName));
    return LocalProfiles(id, std::move(next));
}

LocalProfiles LocalProfiles::rename(const QString &id, const QString &name) const
{
    QList<LocalProfile> next = m_profiles;
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (next.at(i).id() != id) {
            continue;
        }
        // The entry's own name is left out, so renaming "Ana" to "ANA" gives "ANA" and not "ANA
        // (2)".
        QStringList others;
        for (qsizetype j = 0; j < next.size(); ++j) {
            if (j != i) {
                others << next.at(j).name();
            }
        }
        next[i] = LocalProfile(id, availableName(name, others));
        return LocalProfiles(m_activeId, std::move(next));
    }
    return *this;
}

LocalProfiles LocalProfiles::remove(const QString &id) const
{
    QList<LocalProfile> next;
    for (const LocalProfile &profile : m_profiles) {
        if (profile.id() != id) {
            next.append(profile);
        }
    }
    // Nothing was dropped, so the id is unknown.
    if (next.size() == m_profiles.size()) {
        return *this;
    }
    // This must come before the active id is chosen, because first() needs an entry. The
    // replacement gets a random id, not the primary one.
    if (next.isEmpty()) {
        next.append(LocalProfile(LocalProfile::newId(), defaultProfileName()));
    }
    QString active = m_activeId == id ? next.first().id() : m_activeId;
    return LocalProfiles(std::move(active), std::move(next));
}

LocalProfiles LocalProfiles::select(const QString &id) const
{
    // The constructor does the membership check, so an unknown id throws there.
    return LocalProfiles(id, m_profiles);
}

QString LocalProfiles::nameKey(const QString &name)
{
    const QString lower = name.toLower();
    QString key;
    key.reserve(lower.size());
    bool inSpace = false;
    for (const QChar c : lower) {
        if (c.isSpace()) {
            if (!inSpace) {
                key.append(u' ');
            }
            inSpace = true;
        } else {
            key.append(c);
            inSpace = false;
        }
    }
    return key;
}

QString LocalProfiles::availableName(const QString &name, const QStringList &others)
{
    QSet<QString> keys;
    for (const QString &other : others) {
        keys.insert(nameKey(other));
    }
    return availableAmongKeys(name, keys);
}

QList<LocalProfile> LocalProfiles::distinguished(const QList<LocalProfile> &profiles)
{
    QList<LocalProfile> out;
    out.reserve(profiles.size());
    QSet<QString> keys;
    for (const LocalProfile &profile : profiles) {
        const QString name = availableAmongKeys(profile.name(), keys);
        // The key of the final name is recorded, not that of the original, so later entries also
        // avoid generated names. "Ana", "ana", "Ana (2)" becomes "Ana", "ana (2)", "Ana (2) (2)".
        keys.insert(nameKey(name));
        out.append(LocalProfile(profile.id(), name));
    }
    return out;
}

} // namespace parlima
