// SPDX-License-Identifier: GPL-3.0-or-later
#include "bundled_spanish_morphology.h"

#include "app/core/async/background.h"

#include <QCoro/QCoroFuture>
#include <QPromise>

namespace parlima {

BundledSpanishMorphology::BundledSpanishMorphology(std::shared_ptr<AssetBundle> assets)
    : m_assets(std::move(assets))
{
}

QCoro::Task<SpanishMorphologyLexicon> BundledSpanishMorphology::load()
{
    auto self = shared_from_this();
    if (m_pending) {
        QFuture<SpanishMorphologyLexicon> pending = *m_pending;
        co_return co_await pending;
    }

    // This call drives the load; later callers wait on the shared future.
    QPromise<SpanishMorphologyLexicon> promise;
    promise.start();
    m_pending = promise.future();
    const quint64 attempt = ++m_attempt;
    try {
        auto reading = m_assets->loadString(assetKey, false);
        const QString text = co_await std::move(reading);
        auto parse = [text] { return parseSpanishMorphology(text); };
        auto parsing = runInBackground(std::move(parse));
        SpanishMorphologyLexicon lexicon = co_await std::move(parsing);
        promise.addResult(lexicon);
        promise.finish();
        co_return lexicon;
    } catch (const AssetNotFound &) {
        if (m_attempt == attempt) {
            m_pending.reset();
        }
        promise.addResult(SpanishMorphologyLexicon{});
        promise.finish();
        co_return SpanishMorphologyLexicon{};
    } catch (...) {
        promise.setException(std::current_exception());
        promise.finish();
        throw;
    }
}

QCoro::Task<std::shared_ptr<const SpanishVerbLexicon>> BundledSpanishMorphology::loadVerbs()
{
    using Verbs = std::shared_ptr<const SpanishVerbLexicon>;
    auto self = shared_from_this();
    if (m_pendingVerbs) {
        QFuture<Verbs> pending = *m_pendingVerbs;
        co_return co_await pending;
    }

    // This call drives the load; later callers wait on the shared future.
    QPromise<Verbs> promise;
    promise.start();
    m_pendingVerbs = promise.future();
    const quint64 attempt = ++m_verbAttempt;
    try {
        auto reading = m_assets->loadString(verbAssetKey, false);
        const QString text = co_await std::move(reading);
        auto parse = [text] {
            return Verbs(std::make_shared<const SpanishVerbLexicon>(parseSpanishVerbLexicon(text)));
        };
        auto parsing = runInBackground(std::move(parse));
        Verbs verbs = co_await std::move(parsing);
        promise.addResult(verbs);
        promise.finish();
        co_return verbs;
    } catch (const AssetNotFound &) {
        if (m_verbAttempt == attempt) {
            m_pendingVerbs.reset();
        }
        const Verbs tableOnly = std::make_shared<const SpanishVerbLexicon>();
        promise.addResult(tableOnly);
        promise.finish();
        co_return tableOnly;
    } catch (...) {
        promise.setException(std::current_exception());
        promise.finish();
        throw;
    }
}

} // namespace parlima
