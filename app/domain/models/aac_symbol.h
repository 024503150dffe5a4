// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace parlima {

/** Locale of every card. */
inline QString symbolLocale()
{
    return QStringLiteral("es-AR");
}
/** Licence of the ARASAAC pictograms. */
inline QString symbolLicense()
{
    return QStringLiteral("CC BY-NC-SA 4.0");
}
/** Credit line of the ARASAAC pictograms, as their licence names the author. */
inline QString symbolAttribution()
{
    return QStringLiteral("Autor: Sergio Palao. Procedencia: ARASAAC. Propiedad: Gobierno de Aragón.");
}

/**
 * @brief One pictogram card. Two symbols are equal when their ids are equal.
 */
class AacSymbol
{
public:
    /** @brief Every field of a symbol, for designated-initialiser construction. */
    struct Fields
    {
        QString symbolId;
        QString source;
        QString lemma;
        QString label;
        QString locale = symbolLocale();
        QString emoji;
        QString imageAsset;
        QString partOfSpeech;
        QString category;
        QStringList aliases;
        QStringList tags;
        QString license = symbolLicense();
        QString attribution = symbolAttribution();
        bool partOfSpeechOverridden = false;
    };

    explicit AacSymbol(Fields fields)
        : m(std::move(fields))
    {
    }

    [[nodiscard]] const QString &symbolId() const { return m.symbolId; }
    [[nodiscard]] const QString &source() const { return m.source; }
    [[nodiscard]] const QString &lemma() const { return m.lemma; }
    [[nodiscard]] const QString &label() const { return m.label; }
    [[nodiscard]] const QString &locale() const { return m.locale; }
    [[nodiscard]] const QString &emoji() const { return m.emoji; }
    [[nodiscard]] const QString &imageAsset() const { return m.imageAsset; }
    [[nodiscard]] const QString &partOfSpeech() const { return m.partOfSpeech; }
    [[nodiscard]] const QString &category() const { return m.category; }
    [[nodiscard]] const QStringList &aliases() const { return m.aliases; }
    [[nodiscard]] const QStringList &tags() const { return m.tags; }
    [[nodiscard]] const QString &license() const { return m.license; }
    [[nodiscard]] const QString &attribution() const { return m.attribution; }
    [[nodiscard]] bool partOfSpeechOverridden() const { return m.partOfSpeechOverridden; }
    [[nodiscard]] const Fields &fields() const { return m; }

    /**
     * A copy with the given label, category and part of speech. Locale, licence and credit are reset
     * to their fixed values; the override flag, once set, stays set.
     */
    [[nodiscard]] AacSymbol copyWith(std::optional<QString> label = std::nullopt,
                                     std::optional<QString> category = std::nullopt,
                                     std::optional<QString> partOfSpeech = std::nullopt) const;

    bool operator==(const AacSymbol &other) const { return m.symbolId == other.m.symbolId; }

private:
    Fields m;
};

} // namespace parlima
