// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include <array>
#include <cstddef>
#include <utility>

namespace parlima {

/** @brief One text of the interface in Spanish (Rioplatense voseo) and in English. */
struct SpanishEnglish
{
    QString spanish;
    QString english;
};

/**
 * @brief The language every group of texts is shown in: English when the locale's language is English
 * (after the mapping of legacy codes such as "iw"), Spanish for every other language, supported or not.
 */
class TextLanguage
{
public:
    /** Spanish, the application's own language. */
    TextLanguage() = default;
    explicit TextLanguage(const QLocale &locale)
        : m_english(locale.language() == QLocale::English)
    {
    }

    [[nodiscard]] bool isEnglish() const { return m_english; }

    /** The text of this language. */
    [[nodiscard]] const QString &pick(const SpanishEnglish &texts) const
    {
        return m_english ? texts.english : texts.spanish;
    }
    [[nodiscard]] QString pick(const QString &spanish, const QString &english) const
    {
        return m_english ? english : spanish;
    }
    /**
     * The text of this language with its placeholders "%1", "%2", … replaced by @p values in one pass,
     * so a value that itself holds "%1" is shown as written.
     */
    template <typename... Values>
    [[nodiscard]] QString withValues(const QString &spanish, const QString &english,
                                     const Values &...values) const
    {
        return pick(spanish, english).arg(values...);
    }

    bool operator==(const TextLanguage &other) const = default;

private:
    bool m_english = false;
};

/**
 * @brief The texts of one group, one pair per key in the order of the group's `Key` enum, whose last
 * member `count` is not a text. A table with a pair too few or too many does not compile.
 */
template <typename Key, std::size_t Size>
class TextTable
{
    static_assert(Size == static_cast<std::size_t>(Key::count),
                  "one pair of texts per key, in the keys' order");

public:
    explicit TextTable(std::array<SpanishEnglish, Size> texts)
        : m_texts(std::move(texts))
    {
    }

    [[nodiscard]] const QString &text(Key key, TextLanguage language) const
    {
        return language.pick(m_texts.at(static_cast<std::size_t>(key)));
    }

private:
    std::array<SpanishEnglish, Size> m_texts;
};

/** A group's table from its pairs: `static const auto texts = makeTextTable<Key>({{...}, ...});` */
template <typename Key, std::size_t Size>
[[nodiscard]] TextTable<Key, Size> makeTextTable(SpanishEnglish (&&texts)[Size])
{
    return TextTable<Key, Size>(std::to_array(std::move(texts)));
}

} // namespace parlima
