// SPDX-License-Identifier: GPL-3.0-or-later
#include "bundled_spanish_morphology.h"

namespace parlima {

// Loads the two language assets on demand, each through its own SharedAssetLoad, which receives
// the bundle, the key, the parser and an empty lexicon as the fallback value.
BundledSpanishMorphology::BundledSpanishMorphology(std::shared_ptr<AssetBundle> assets)
    : m_assets(std::move(assets))
{
}

QCoro::Task<SpanishMorphologyLexicon> BundledSpanishMorphology::load()
{
    // Keeps this object, and the load state inside it, alive while the caller waits.
    auto self = shared_from_this();
    auto loading = m_lexicon.run(m_assets, assetKey, parseSpanishMorphology, SpanishMorphologyLexicon{});
    co_return co_await std::move(loading);
}

QCoro::Task<std::shared_ptr<const SpanishVerbLexicon>> BundledSpanishMorphology::loadVerbs()
{
    using Verbs = std::shared_ptr<const SpanishVerbLexicon>;
    auto self = shared_from_this();
    // Captures nothing, so parsing does not depend on this object.
    const auto parse = [](const QString &text) {
        return Verbs(std::make_shared<const SpanishVerbLexicon>(parseSpanishVerbLexicon(text)));
    };
    auto loading = m_verbs.run(m_assets, verbAssetKey, parse, std::make_shared<const SpanishVerbLexicon>());
    co_return co_await std::move(loading);
}

} // namespace parlima
