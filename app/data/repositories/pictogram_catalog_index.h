// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/models/curated_pictogram_metadata.h"
#include "app/data/models/offline_pictogram_record.h"
#include "app/domain/models/aac_symbol.h"
#include "app/domain/models/pictogram_search_context.h"
#include "app/domain/models/pictogram_search_page.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace parlima {

/** @brief One catalog pictogram with the normalised strings every query is matched against. */
struct IndexedPictogram
{
    OfflinePictogramRecord record;
    QString lemma;                      /**< first keyword, trimmed, case kept */
    std::optional<QStringList> aliases; /**< only for pictograms with curated metadata */
    QStringList searchTerms;            /**< normalised; the first comes from the lemma */
    QStringList tagSet;                 /**< normalised tags, categories and curated tags, each once */
    QString category;
    QString partOfSpeech;
    const CuratedPictogramMetadata *curated = nullptr;
    QString searchText; /**< search terms and tag set joined with spaces, for multi-word queries */
};

/** @brief A query as the index compares it: normalised once, with its words. */
struct CatalogQuery
{
    explicit CatalogQuery(const QString &text);

    QString normalized;
    QStringList words;
};

/**
 * @brief The searchable form of the whole catalog, built once from the parsed records: per
 * pictogram its lemma, search terms, tags, board category and part of speech.
 */
class PictogramCatalogIndex
{
public:
    explicit PictogramCatalogIndex(const QList<OfflinePictogramRecord> &records);

    /**
     * Index and query normalisation: trimmed, lower-cased, accents folded, every character other than
     * a-z, 0-9, "ñ" and space made a space, runs of spaces made one. There is no final trim.
     */
    [[nodiscard]] static QString normalize(const QString &text);
    /** Board category from tags (first matching rule by substring), "Otros" when none matches. */
    [[nodiscard]] static QString categoryFor(const QStringList &tags);
    /** Part of speech from tags (first matching substring), "noun" when none matches. */
    [[nodiscard]] static QString partOfSpeechFor(const QStringList &tags);
    /** How well @p pictogram matches @p query; nothing when it does not match at all. */
    [[nodiscard]] static std::optional<double> queryScore(const IndexedPictogram &pictogram,
                                                          const CatalogQuery &query);
    /** The catalog card of an indexed pictogram. */
    [[nodiscard]] static AacSymbol toSymbol(const IndexedPictogram &pictogram);

    /**
     * The ranked matches of @p query, favouring what @p context names; @p limit of them from @p offset
     * become symbols.
     */
    [[nodiscard]] PictogramSearchPage search(const QString &query, const std::optional<QString> &category,
                                             qsizetype offset, qsizetype limit,
                                             const PictogramSearchContext &context = {}) const;

    [[nodiscard]] const QList<IndexedPictogram> &pictograms() const { return m_pictograms; }

private:
    QList<IndexedPictogram> m_pictograms;
};

} // namespace parlima
