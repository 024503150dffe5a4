// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_library.h"

#include "app/core/errors/app_errors.h"
#include "local_profile.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Derives changed copies of a profile library, leaving the original untouched. Each operation
// works on copied lists and returns through copyWith, which carries over the parts it isn't given.
// Added and edited phrases pass the same length check, and both kinds of move share one template.
// Recording a sentence prunes the history first, then puts the new entry on top.
SavedPhrase checkedPhrase(QString id, const QString &label, const QString &text, QStringList symbols)
{
    const QString trimmedLabel = label.trimmed();
    const QString trimmedText = text.trimmed();
    // Lengths are measured after trimming, in UTF-16 code units, and the limits are inclusive: a
    // label of 80 passes, one of 81 throws.
    if (trimmedLabel.isEmpty() || trimmedLabel.size() > ProfileLibrary::maxLabelLength ||
        trimmedText.isEmpty() || trimmedText.size() > ProfileLibrary::maxTextLength) {
        throw ArgumentError(u"La frase o el nombre están fuera de los límites."_s);
    }
    return SavedPhrase(std::move(id), trimmedLabel, trimmedText, std::move(symbols));
}

qsizetype indexOfPhrase(const QList<SavedPhrase> &phrases, const QString &id)
{
    for (qsizetype i = 0; i < phrases.size(); ++i) {
        if (phrases.at(i).id() == id) {
            return i;
        }
    }
    return -1;
}

template <typename T>
QList<T> moved(const QList<T> &items, const QString &id, qsizetype position)
{
    qsizetype from = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).id() == id) {
            from = i;
            break;
        }
    }
    // Tested before the position, so an empty list reports the missing item rather than a bad
    // index.
    if (from < 0) {
        throw StateError(u"El elemento ya no está guardado."_s);
    }
    if (position < 0 || position >= items.size()) {
        throw std::out_of_range("position is not an index of the list");
    }
    // Removal shortens the list by one, so the last valid position becomes an append: moving a to
    // 2 in [a, b, c] leaves [b, c], then gives [b, c, a].
    QList<T> out = items;
    T item = out.takeAt(from);
    out.insert(position, std::move(item));
    return out;
}

} // namespace

ProfileLibrary ProfileLibrary::copyWith(const Changes &changes) const
{
    // An empty list inside the optional still counts as a replacement; only an unset optional
    // keeps the current value. Clearing the history relies on this.
    return ProfileLibrary(changes.favorites.value_or(m_favorites), changes.phrases.value_or(m_phrases),
                          changes.recent.value_or(m_recent),
                          changes.historyEnabled.value_or(m_historyEnabled));
}

ProfileLibrary ProfileLibrary::addPhrase(const QString &label, const QString &text,
                                         const QStringList &symbolIds) const
{
    // Checked before the texts, so a full library reports the limit even when the label is invalid
    // too.
    if (m_phrases.size() >= maxPhrases) {
        throw StateError(u"Se alcanzó el límite de frases guardadas."_s);
    }
    QList<SavedPhrase> phrases = m_phrases;
    phrases.append(checkedPhrase(LocalProfile::newId(), label, text, symbolIds));
    return copyWith({.phrases = std::move(phrases)});
}

ProfileLibrary ProfileLibrary::editPhrase(const QString &id, const QString &label, const QString &text) const
{
    const qsizetype index = indexOfPhrase(m_phrases, id);
    if (index < 0) {
        throw StateError(u"La frase ya no está guardada."_s);
    }
    QList<SavedPhrase> phrases = m_phrases;
    // Writing through the index detaches the copied list from m_phrases, which Qt shares until
    // then.
    phrases[index] = checkedPhrase(id, label, text, m_phrases.at(index).symbols());
    return copyWith({.phrases = std::move(phrases)});
}

ProfileLibrary ProfileLibrary::duplicatePhrase(const QString &id, const QString &label,
                                               const QString &text) const
{
    const qsizetype index = indexOfPhrase(m_phrases, id);
    if (index < 0) {
        throw StateError(u"La frase ya no está guardada."_s);
    }
    // Going through addPhrase applies the limit and the length check, gives the copy its own id
    // and places it at the end, not beside its source.
    return addPhrase(label, text, m_phrases.at(index).symbols());
}

ProfileLibrary ProfileLibrary::movePhrase(const QString &id, qsizetype position) const
{
    return copyWith({.phrases = moved(m_phrases, id, position)});
}

ProfileLibrary ProfileLibrary::moveFavorite(const QString &id, qsizetype position) const
{
    return copyWith({.favorites = moved(m_favorites, id, position)});
}

ProfileLibrary ProfileLibrary::prune(UtcInstant now) const
{
    if (!m_historyEnabled) {
        return copyWith({.recent = QList<RecentPhrase>()});
    }
    const UtcInstant oldest = now - historyWindow;
    QList<RecentPhrase> kept;
    // The cap counts entries examined, not entries kept: with 60 entries and the first 10 expired,
    // at most 40 remain. An entry exactly as old as the window passes the >= test.
    for (qsizetype i = 0; i < m_recent.size() && i < maxRecent; ++i) {
        if (m_recent.at(i).when() >= oldest) {
            kept.append(m_recent.at(i));
        }
    }
    return copyWith({.recent = std::move(kept)});
}

ProfileLibrary ProfileLibrary::record(const QString &text, UtcInstant now) const
{
    // Only the blank test trims. The length check and the stored entry use the text as given.
    if (!m_historyEnabled || text.trimmed().isEmpty() || text.size() > maxTextLength) {
        return *this;
    }
    const QList<RecentPhrase> pruned = prune(now).recent();
    QList<RecentPhrase> recent{RecentPhrase(text, now)};
    // One slot is left for the new entry: 50 pruned entries become 49 plus this one. The minimum
    // keeps first() within the list when it is shorter. A repeated sentence gets a second entry.
    recent.append(pruned.first(std::min<qsizetype>(pruned.size(), maxRecent - 1)));
    return copyWith({.recent = std::move(recent)});
}

} // namespace parlima
