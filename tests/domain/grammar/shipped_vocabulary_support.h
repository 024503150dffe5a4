// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/repositories/pictogram_catalog_index.h"
#include "app/data/services/asset_bundle.h"
#include "app/data/services/bundled_spanish_morphology.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/data/services/offline_pictogram_catalog_service.h"
#include "app/domain/use_cases/local_sentence_realizer.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace parlima::testing {

/**
 * @brief The vocabulary a person has: the built-in cards, the ARASAAC catalog and the lexicon and
 * verbs built beside the tests, loaded once for the test program.
 */
class ShippedVocabulary
{
public:
    static const ShippedVocabulary &instance()
    {
        static const ShippedVocabulary vocabulary;
        return vocabulary;
    }

    /** The built-in card whose lemma (or label) is @p word. */
    [[nodiscard]] std::optional<AacSymbol> builtInCard(const QString &word) const
    {
        for (const SymbolRecord &record : builtInSymbolRecords()) {
            const AacSymbol symbol = toSymbol(record);
            const QString said = symbol.lemma().isEmpty() ? symbol.label() : symbol.lemma();
            if (said.compare(word, Qt::CaseInsensitive) == 0) {
                return symbol;
            }
        }
        return std::nullopt;
    }

    /** The catalog pictogram whose lemma is @p word, as a caregiver adds it. */
    [[nodiscard]] std::optional<AacSymbol> catalogCard(const QString &word) const
    {
        for (const IndexedPictogram &pictogram : m_index->pictograms()) {
            if (pictogram.lemma == word) {
                return PictogramCatalogIndex::toSymbol(pictogram);
            }
        }
        return std::nullopt;
    }

    [[nodiscard]] std::shared_ptr<LocalSentenceRealizer> realizer() const { return m_realizer; }

private:
    ShippedVocabulary()
    {
        auto assets = std::make_shared<FileAssetBundle>(QStringLiteral(PARLIMA_BUILD_DATA_DIR));
        m_morphology = std::make_shared<BundledSpanishMorphology>(assets);
        auto catalog = std::make_shared<OfflinePictogramCatalogService>(
            assets, QStringLiteral("assets/arasaac/catalog/es.compact.tsv"));
        m_index = std::make_shared<const PictogramCatalogIndex>(runTask(catalog->loadAll()));
        auto morphology = m_morphology;
        m_realizer = std::make_shared<LocalSentenceRealizer>(
            [morphology] { return morphology->load(); }, [morphology] { return morphology->loadVerbs(); });
    }

    std::shared_ptr<BundledSpanishMorphology> m_morphology;
    std::shared_ptr<const PictogramCatalogIndex> m_index;
    std::shared_ptr<LocalSentenceRealizer> m_realizer;
};

/**
 * A message written the way a person makes it: words separated by spaces, each a typed word, or a card
 * when it carries a prefix — «b:» a built-in card, «c:» a catalog pictogram («c:perro»); «_» joins the
 * words of one card («b:por_favor»). A card that is not in the shipped vocabulary fails the test.
 */
inline CommunicationSequence vocabularyMessage(const QString &message)
{
    QList<ElementPtr> elements;
    const QStringList words = message.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString id = QStringLiteral("element-%1").arg(i + 1);
        QString word = words[i];
        word.replace(u'_', u' ');
        std::optional<AacSymbol> card;
        if (word.startsWith(u"b:")) {
            card = ShippedVocabulary::instance().builtInCard(word.mid(2));
        } else if (word.startsWith(u"c:")) {
            card = ShippedVocabulary::instance().catalogCard(word.mid(2));
        } else {
            elements.append(TextElement::create(id, word));
            continue;
        }
        if (!card) {
            ADD_FAILURE() << "no card «" << word.toStdString() << "» in the shipped vocabulary";
            continue;
        }
        elements.append(SymbolElement::create(id, *card));
    }
    return CommunicationSequence(elements);
}

/** @brief One message of the shipped vocabulary, what it must give, and its alternatives when given. */
struct VocabularyCase
{
    QString message;
    QString text;
    std::optional<QStringList> alternatives{};
};

/** Realises every case with the shipped vocabulary, naming the message of each failure. */
inline void expectVocabulary(const QList<VocabularyCase> &cases, bool keepExplicitPronoun = true)
{
    const UserProfile profile = UserProfile().copyWith({.keepExplicitPronoun = keepExplicitPronoun});
    for (const VocabularyCase &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const RealizedSentence sentence =
            runTask(ShippedVocabulary::instance().realizer()->realize(vocabularyMessage(c.message), profile));
        EXPECT_EQ(sentence.text(), c.text);
        if (c.alternatives) {
            EXPECT_EQ(sentence.alternatives(), *c.alternatives);
        }
    }
}

} // namespace parlima::testing
