// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/asset_bundle.h"
#include "app/data/services/shared_asset_load.h"
#include "app/domain/grammar/spanish_morphology.h"
#include "app/domain/grammar/spanish_verb_lexicon.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace parlima {

/**
 * @brief The shipped morphology lexicon ("assets/language/es.arasaac.tsv") and verb conjugations
 * ("assets/language/es.verbs.tsv"), each loaded once on demand and shared by every profile.
 *
 * The text is parsed on a worker thread. Concurrent first calls share one load. A missing asset gives
 * an empty lexicon and the next call tries again; any other failure is passed on and kept.
 */
class BundledSpanishMorphology : public std::enable_shared_from_this<BundledSpanishMorphology>
{
public:
    static inline const QString assetKey = QStringLiteral("assets/language/es.arasaac.tsv");
    static inline const QString verbAssetKey = QStringLiteral("assets/language/es.verbs.tsv");

    explicit BundledSpanishMorphology(std::shared_ptr<AssetBundle> assets);

    [[nodiscard]] QCoro::Task<SpanishMorphologyLexicon> load();
    /** The verbs beyond the built-in table; without the asset, a lexicon of the table alone. */
    [[nodiscard]] QCoro::Task<std::shared_ptr<const SpanishVerbLexicon>> loadVerbs();

private:
    std::shared_ptr<AssetBundle> m_assets;
    SharedAssetLoad<SpanishMorphologyLexicon> m_lexicon;
    SharedAssetLoad<std::shared_ptr<const SpanishVerbLexicon>> m_verbs;
};

} // namespace parlima
