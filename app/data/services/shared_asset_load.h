// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/async/background.h"
#include "app/data/services/asset_bundle.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>
#include <optional>

namespace parlima {

/**
 * @brief One bundled text asset, read and parsed once and shared by every caller.
 *
 * The first call reads the asset and parses it on a worker thread; calls made meanwhile wait for the
 * same result. A missing asset gives the fallback value and the next call tries again; any other
 * failure is passed on to every waiting caller and kept.
 *
 * The owner keeps this object alive until the task it returned has finished.
 */
template <typename Value>
class SharedAssetLoad
{
public:
    using Parse = std::function<Value(const QString &)>;

    [[nodiscard]] QCoro::Task<Value> run(std::shared_ptr<AssetBundle> assets, QString key, Parse parse,
                                         Value missing)
    {
        if (m_pending) {
            QFuture<Value> pending = *m_pending;
            co_return co_await pending;
        }

        // This call drives the load; later callers wait on the shared future.
        QPromise<Value> promise;
        promise.start();
        m_pending = promise.future();
        const quint64 attempt = ++m_attempt;
        try {
            auto reading = assets->loadString(key, false);
            const QString text = co_await std::move(reading);
            auto parseText = [parse, text] { return parse(text); };
            auto parsing = runInBackground(std::move(parseText));
            Value value = co_await std::move(parsing);
            promise.addResult(value);
            promise.finish();
            co_return value;
        } catch (const AssetNotFound &) {
            if (m_attempt == attempt) {
                m_pending.reset();
            }
            promise.addResult(missing);
            promise.finish();
            co_return missing;
        } catch (...) {
            promise.setException(std::current_exception());
            promise.finish();
            throw;
        }
    }

private:
    std::optional<QFuture<Value>> m_pending;
    quint64 m_attempt = 0;
};

} // namespace parlima
