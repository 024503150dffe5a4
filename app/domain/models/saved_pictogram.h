// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace parlima {

/**
 * The parts of speech a personal pictogram may carry, with the Spanish names the editor shows, in
 * the editor's order.
 */
[[nodiscard]] const QList<std::pair<QString, QString>> &partOfSpeechNames();

/**
 * @brief One catalog pictogram of the personal vocabulary, with its own label, category and part of
 * speech, at a position of the list.
 */
class SavedPictogram
{
public:
    /** Longest label, in UTF-16 code units of the untrimmed text. */
    static constexpr qsizetype maximumLabelLength = 60;
    /** Longest category, in UTF-16 code units of the untrimmed text. */
    static constexpr qsizetype maximumCategoryLength = 40;

    SavedPictogram(QString catalogId, QString label, QString category, QString partOfSpeech, qint64 position)
        : m_catalogId(std::move(catalogId))
        , m_label(std::move(label))
        , m_category(std::move(category))
        , m_partOfSpeech(std::move(partOfSpeech))
        , m_position(position)
    {
    }

    [[nodiscard]] const QString &catalogId() const { return m_catalogId; }
    [[nodiscard]] const QString &label() const { return m_label; }
    [[nodiscard]] const QString &category() const { return m_category; }
    [[nodiscard]] const QString &partOfSpeech() const { return m_partOfSpeech; }
    [[nodiscard]] qint64 position() const { return m_position; }

    /**
     * A catalog id ("arasaac:" and decimal digits), a label and a category that are not blank and not
     * too long, a known part of speech and a position of 0 or more.
     */
    [[nodiscard]] bool isValid() const;

    [[nodiscard]] SavedPictogram atPosition(qint64 position) const;

    bool operator==(const SavedPictogram &) const = default;

private:
    QString m_catalogId;
    QString m_label;
    QString m_category;
    QString m_partOfSpeech;
    qint64 m_position;
};

} // namespace parlima
