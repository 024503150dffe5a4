// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "utc_instant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace parlima {

/** @brief A favourite card: its symbol id and its label. */
class FavoritePictogram
{
public:
    FavoritePictogram(QString id, QString label)
        : m_id(std::move(id))
        , m_label(std::move(label))
    {
    }

    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] const QString &label() const { return m_label; }

    bool operator==(const FavoritePictogram &other) const = default;

private:
    QString m_id;
    QString m_label;
};

/** @brief A saved phrase: a random id, a label, the text and the symbol ids it was built from. */
class SavedPhrase
{
public:
    SavedPhrase(QString id, QString label, QString text, QStringList symbols = {})
        : m_id(std::move(id))
        , m_label(std::move(label))
        , m_text(std::move(text))
        , m_symbols(std::move(symbols))
    {
    }

    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] const QString &label() const { return m_label; }
    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] const QStringList &symbols() const { return m_symbols; }

    bool operator==(const SavedPhrase &other) const = default;

private:
    QString m_id;
    QString m_label;
    QString m_text;
    QStringList m_symbols;
};

/** @brief A spoken sentence of the history and when it was spoken. */
class RecentPhrase
{
public:
    RecentPhrase(QString text, UtcInstant when)
        : m_text(std::move(text))
        , m_when(when)
    {
    }

    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] UtcInstant when() const { return m_when; }

    bool operator==(const RecentPhrase &other) const = default;

private:
    QString m_text;
    UtcInstant m_when;
};

/**
 * @brief The saved items of one profile: favourites, saved phrases and, when history is on, the
 * recently spoken sentences (newest first).
 *
 * The constructor takes any lists, so a library that breaks a limit can be built in memory; the
 * content codec refuses to read one back, and every store round-trips through it.
 */
class ProfileLibrary
{
public:
    static constexpr qsizetype maxFavorites = 100;
    static constexpr qsizetype maxPhrases = 100;
    static constexpr qsizetype maxRecent = 50;
    static constexpr qsizetype maxPhraseSymbols = 100;
    static constexpr qsizetype maxLabelLength = 80;
    static constexpr qsizetype maxTextLength = 3000;
    static constexpr std::chrono::seconds historyWindow{2'592'000};

    /** @brief Optional replacements for copyWith; an omitted part keeps its value. */
    struct Changes
    {
        std::optional<QList<FavoritePictogram>> favorites{};
        std::optional<bool> historyEnabled{};
        std::optional<QList<SavedPhrase>> phrases{};
        std::optional<QList<RecentPhrase>> recent{};
    };

    /** The library of a profile that has never saved anything. */
    ProfileLibrary() = default;
    ProfileLibrary(QList<FavoritePictogram> favorites, QList<SavedPhrase> phrases, QList<RecentPhrase> recent,
                   bool historyEnabled)
        : m_favorites(std::move(favorites))
        , m_phrases(std::move(phrases))
        , m_recent(std::move(recent))
        , m_historyEnabled(historyEnabled)
    {
    }

    [[nodiscard]] const QList<FavoritePictogram> &favorites() const { return m_favorites; }
    [[nodiscard]] const QList<SavedPhrase> &phrases() const { return m_phrases; }
    [[nodiscard]] const QList<RecentPhrase> &recent() const { return m_recent; }
    [[nodiscard]] bool historyEnabled() const { return m_historyEnabled; }

    [[nodiscard]] ProfileLibrary copyWith(const Changes &changes) const;

    /**
     * Appends a phrase with a fresh id. StateError "Se alcanzó el límite de frases guardadas." at 100;
     * ArgumentError "La frase o el nombre están fuera de los límites." for a label (80) or text (3000)
     * that is empty or too long after trimming.
     */
    [[nodiscard]] ProfileLibrary addPhrase(const QString &label, const QString &text,
                                           const QStringList &symbolIds = {}) const;

    /** New label and text, same id, symbols and place; StateError "La frase ya no está guardada.". */
    [[nodiscard]] ProfileLibrary editPhrase(const QString &id, const QString &label,
                                            const QString &text) const;

    /** Adds a phrase with the given label and text and the symbols of the phrase with that id. */
    [[nodiscard]] ProfileLibrary duplicatePhrase(const QString &id, const QString &label,
                                                 const QString &text) const;

    /**
     * Moves the item to `position`, an index of the list before the move (std::out_of_range otherwise);
     * StateError "El elemento ya no está guardado." for an unknown id.
     */
    [[nodiscard]] ProfileLibrary movePhrase(const QString &id, qsizetype position) const;
    [[nodiscard]] ProfileLibrary moveFavorite(const QString &id, qsizetype position) const;

    /**
     * Puts a spoken sentence at the top of the history, after pruning; unchanged when history is off or
     * the text is blank or longer than 3000 code units.
     */
    [[nodiscard]] ProfileLibrary record(const QString &text, UtcInstant now) const;

    /** Keeps the first 50 entries that are at most 30 days old; empties the history when it is off. */
    [[nodiscard]] ProfileLibrary prune(UtcInstant now) const;

    bool operator==(const ProfileLibrary &other) const = default;

private:
    QList<FavoritePictogram> m_favorites;
    QList<SavedPhrase> m_phrases;
    QList<RecentPhrase> m_recent;
    bool m_historyEnabled = false;
};

} // namespace parlima
